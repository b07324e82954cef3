// Text files as the game reads them, line by line with either line end (".url" link files have
// their own target).
#include "fuzz/fuzz_support.h"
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
  return 0;
}
