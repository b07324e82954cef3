#include "shell/loaders.h"

#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/image_archive.h"
#include "platform/log.h"
#include "platform/textfile.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

constexpr int kLoadingFps = 80;
constexpr int kUncappedFps = 1000000;

// The loaders run one after another (the start-up archives, then one per level start). Each
// is kept until the next is made, whose arrival joins and frees it, so a long session holds
// one loader thread and not one per level; the last is joined at shutdown.
std::unique_ptr<TThread>& LoaderThread() {
  static std::unique_ptr<TThread> thread;
  return thread;
}

template <class T>
T* KeepLoader(std::unique_ptr<T> t) {
  T* raw = t.get();
  // Joined before it goes: the base destructor's join comes after the loader's own members.
  if (LoaderThread()) LoaderThread()->Join();
  LoaderThread() = std::move(t);
  return raw;
}

// Loads the archive's images on this worker thread. Answers the failure reason, empty on success.
// A damaged archive or image is logged, naming the file; the images before it stay.
std::string LoadInto(TASDb& archive, const std::string& archivePath, bool existsWhenOpen) {
  archive.FileName = ResolvePath(archivePath);
  std::string error;
  try {
    archive.OpenArchive();
    // An update-mode archive that could not be created is open and empty.
    if (!FileExists(archivePath) && !existsWhenOpen) return "file not exists";
    Form1->Images.LoadArchive(archive, true);
    return {};
  } catch (const EDataError& e) {
    error = e.what();
  } catch (const EInOutError& e) {
    error = e.what();
  }
  // The file's existence decides the reason, whatever the open said (a pipe or a folder in its
  // place is no file); the log has the error either way.
  LogLine(error);
  return FileExists(archivePath) ? "file not loaded" : "file not exists";
}

// Dialogs, closing and termination belong to the main thread.
void ReportFailure(const std::string& title, const std::string& reason) {
  const std::string message = title + "\r" + reason;
  Application.PostToMain([message] {
    Form1->Images.DrainPending();  // images added before the failing entry stay
    FatalExitAndClose(message);
  });
}

void ReportException(const char* what) {
  if (what) LogFormat("loader: %s", what);
  FatalExitFromWorker("Fatal error in level loading!");
}

}  // namespace

void TImageLoader::Execute() {
  try {
    if (Mode == 1) {
      const std::string reason = LoadInto(Form1->Archive2, ArchivePath, false);
      if (!reason.empty()) {
        ReportFailure("Failed to load level!", reason);
        return;  // the cap stays: the program is ending
      }
      // Queued images are drained before the flag is raised, all on the main thread.
      Application.PostToMain([] {
        Form1->Images.DrainPending();
        Form1->KeysDown.fill(false);  // a key held during loading does not count
        LevelLoaded = true;
      });
    }
    Application.PostToMain([] { Form1->Timer.MaxFPS = kUncappedFps; });
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException(nullptr);
  }
}

void TImagePreLoader::Execute() {
  std::atomic<bool>* flag = Mode == 1 ? &DataPreloading : Mode == 2 ? &GDataPreloading : nullptr;
  if (!flag) return;
  try {
    TASDb& archive = Mode == 1 ? Form1->Archive : Form1->Archive4;
    // "gdata.xqa" is opened in update mode: an archive that could not be created is empty.
    const std::string reason = LoadInto(archive, ArchivePath, Mode == 2);
    if (!reason.empty()) {
      ReportFailure("Failed to load graphic!", reason);  // the flag stays set
      return;
    }
    Application.PostToMain([flag] {
      Form1->Images.DrainPending();
      *flag = false;
    });
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException(nullptr);
  }
}

TImageLoader* StartLevelLoader(const std::string& name) {
  auto t = std::make_unique<TImageLoader>();
  t->Mode = 1;
  t->ArchivePath = ProgramFolder() + "data\\" + name;
  Form1->Timer.MaxFPS = kLoadingFps;
  TImageLoader* raw = KeepLoader(std::move(t));
  raw->Start();
  return raw;
}

TImagePreLoader* StartPreloader(const std::string& name) {
  auto t = std::make_unique<TImagePreLoader>();
  TImagePreLoader* raw = KeepLoader(std::move(t));
  if (name == "data.xqa")
    raw->Mode = 1;
  else if (name == "gdata.xqa")
    raw->Mode = 2;
  else
    return nullptr;  // such a thread never runs
  raw->ArchivePath = ProgramFolder() + "data\\" + name;
  raw->Start();
  return raw;
}
