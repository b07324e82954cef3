/*
 * Gives the fuzz targets scratch files named after the process id and removes them at exit. Its
 * canvas checks the bounds of each textured pattern, and a failed check ends in FuzzFinding, which
 * aborts so the fuzzer records a crash.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string& ScratchBase() {
  static std::string base;
  return base;
}

// Everything this process put under its scratch name goes with it.
void RemoveScratch() {
  const fs::path base = ScratchBase();
  const std::string name = base.filename().string();
  // Collected first, so that nothing is deleted while the folder is being walked.
  std::vector<fs::path> mine;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(base.parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    // The dot keeps process 12 from removing the files of process 123, so a suffix must start with
    // one to be cleaned up.
    if (n == name || n.rfind(name + ".", 0) == 0) mine.push_back(e.path());
  }
  for (const fs::path& p : mine) fs::remove_all(p, ec);
}
}  // namespace

std::string ScratchPath(const std::string& suffix) {
  static const std::string& base = [] {
    const char* shm = "/dev/shm";
    ScratchBase() = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/vorpel_fuzz_" + std::to_string(getpid());
    // Registered after the string in ScratchBase exists, so the handler runs before that string is
    // destroyed.
    std::atexit(RemoveScratch);
    return ScratchBase();
  }();
  return base + suffix;
}

std::string WriteScratchFile(const uint8_t* data, size_t size, const std::string& suffix) {
  const std::string path = ScratchPath(suffix);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return path;
}

void TNullCanvas::TexMap(TAsphyreImage* image, int pattern, const TPoint4&, const TColor4&, uint32_t, bool, bool,
                         const TRect*) {
  int sheet = 0, x = 0, y = 0;
  if (!image || !image->PatternSource(pattern, sheet, x, y)) return;
  const TImageSheet& s = image->Sheets.at(static_cast<size_t>(sheet));
  // Last pixel inclusive: x 0 and width 32 give 31, which fits a sheet 32 wide. The 64-bit sums
  // cannot overflow.
  const int64_t right = int64_t{x} + image->PatternWidth - 1, bottom = int64_t{y} + image->PatternHeight - 1;
  if (x < 0 || y < 0 || right >= s.Width || bottom >= s.Height)
    FuzzFinding("pattern " + std::to_string(pattern) + " lies outside its sheet");
  // The volatile target keeps the read from being optimised away.
  volatile uint8_t sink = s.Rgba.at((static_cast<size_t>(bottom) * static_cast<size_t>(s.Width) + right) * 4);
  (void)sink;
}

void FuzzFinding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}
