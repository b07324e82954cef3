// Text files as the game reads them, line by line with either line end (".url" link files have
// their own target): whole lines, and lines cut at a cap as the settings readers cut them. A
// file past the whole-file cap is refused with the data error.
#include "fuzz/fuzz_support.h"
#include "platform/byte_stream.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile(data, size, ".txt");
  // A cap from the input itself, so that lines on both sides of it come up.
  const size_t cap = size > 0 ? data[0] % 64 : 0;
  try {
    TTextFile whole, cut;
    whole.Reset(path);
    cut.Reset(path);
    if (whole.Contents().size() != size) FuzzFinding("the file read is not the file");
    size_t total = 0;
    while (!whole.Eof()) {
      if (cut.Eof()) FuzzFinding("the capped reader ran out of lines first");
      const std::string line = whole.ReadLine();
      bool tooLong = false;
      const std::string part = cut.ReadLine(cap, tooLong);
      if (tooLong != (line.size() > cap) || part != line.substr(0, cap)) FuzzFinding("a capped line differs");
      total += line.size();
      if (total > size) FuzzFinding("more text read than the file holds");
    }
    if (!cut.Eof()) FuzzFinding("the capped reader has lines left");
    whole.Close();
    cut.Close();
  } catch (const EInOutError&) {
  } catch (const EDataError&) {
    if (size <= kMaxTextFileBytes) FuzzFinding("a file within the cap was refused");
  }
  return 0;
}
