// Text files as the game reads them (line by line, either line end), and ".url" link files.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "platform/system.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile(data, size, ".txt");
  try {
    TTextFile f;
    f.Reset(path);
    size_t total = 0;
    while (!f.Eof()) {
      total += f.ReadLine().size();
      if (total > size) FuzzFinding("more text read than the file holds");
    }
    f.Close();
  } catch (const EInOutError&) {
  }
  std::string url = ReadUrlFile(WriteScratchFile(data, size, ".url"));
  for (char& c : url) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    FuzzFinding("a link file gave an address that is neither http nor https");
  return 0;
}
