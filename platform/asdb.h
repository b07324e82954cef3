#pragma once
// Reader of the game's data archives (".xqa"). Minimal declaration; the archive work
// fills in the format.
#include <cstdint>
#include <string>
#include <vector>

class TASDb {
 public:
  enum TOpenMode { opReadOnly, opUpdate };
  std::string FileName;  // a real path (already resolved)
  TOpenMode OpenMode = opReadOnly;
  bool OpenArchive();
};
