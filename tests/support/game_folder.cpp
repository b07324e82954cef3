/*
 * Gives each test its own folder, filled by default from a data set that is generated once and
 * shared between test programs. A file lock serialises the generation and a stamp file marks it
 * complete; later set-ups just copy the result.
 */
#include "tests/support/game_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#if !defined(VORPEL_BUILD_DIR) || !defined(VORPEL_STANDIN)
#error "tests are built with VORPEL_BUILD_DIR and VORPEL_STANDIN"
#endif

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {
// Test programs run side by side: the first to find the data missing or stale makes it while
// the others wait on the lock.
std::string MakeStandinFolder() {
  const std::string dir = std::string(VORPEL_BUILD_DIR) + "/e2e_standin";
  const std::string stamp = dir + ".stamp";
  // The lock and stamp lie beside the data folder, so remove_all below leaves them alone.
  const int lock = open((dir + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return {};
  std::error_code ec;
  // Data stamped at the same time as the generator, or later, counts as fresh.
  const bool fresh = fs::exists(stamp) && fs::exists(VORPEL_STANDIN) &&
                     fs::last_write_time(stamp, ec) >= fs::last_write_time(VORPEL_STANDIN, ec);
  bool ok = fresh;
  if (!fresh) {
    // The stamp goes first and returns only after the generator exits with 0, so an interrupted
    // run leaves data that the next program makes again.
    fs::remove(stamp, ec);
    fs::remove_all(dir, ec);
    const std::string cmd = "'" + std::string(VORPEL_STANDIN) + "' '" + dir + "' >/dev/null";
    const int raw = std::system(cmd.c_str());
    ok = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    if (ok) ok = static_cast<bool>(std::ofstream(stamp) << "made by " << VORPEL_STANDIN << "\n");
  }
  flock(lock, LOCK_UN);
  close(lock);
  return ok ? dir : std::string();
}
}  // namespace

const std::string& StandinFolder() {
  // Made once per process; a failure is remembered too, as an empty path.
  static const std::string folder = MakeStandinFolder();
  return folder;
}

void TGameFolder::SetUp() {
  // Both switches are read here, so a derived test has to set them before this set-up runs.
  if (WorkingFolder)
    Folder = std::make_unique<TWorkingFolder>("vorpel_e2e");
  else
    Folder = std::make_unique<TTempFolder>("vorpel_e2e");
  Dir = Folder->Path().string();
  if (!StandinData) return;
  ASSERT_FALSE(StandinFolder().empty()) << "the generator did not write the stand-in data: " << VORPEL_STANDIN;
  fs::copy(StandinFolder(), Dir, fs::copy_options::recursive);
}

void TGameFolder::TearDown() { Folder.reset(); }

std::string TGameFolder::ReadFile(const std::string& relative) const { return Folder->Read(relative); }

void TGameFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
  Folder->Write(relative, bytes);
}

bool TGameFolder::Exists(const std::string& relative) const { return fs::exists(Folder->File(relative)); }
