#pragma once
// The loader threads: the start-up preloader and the level loader. Each decodes an archive's
// images on its own thread and hands them to the main thread, which also runs the completion
// (flags, keys, frame cap) and any failure report.
#include <cstdint>
#include <string>

#include "platform/thread.h"

class TImageLoader : public TThread {
 public:
  int32_t Mode = 0;         // 1: load the level archive into Archive2
  std::string ArchivePath;  // program folder + "data\" + archive name

 protected:
  void Execute() override;
};

class TImagePreLoader : public TThread {
 public:
  int32_t Mode = 0;  // 1: "data.xqa" into Archive, 2: "gdata.xqa" into Archive4
  std::string ArchivePath;

 protected:
  void Execute() override;
};

// Both answer the started thread, or none for a name the preloader does not know. The thread is
// kept until the next loader starts (which first waits for it) or until shutdown.
TImageLoader* StartLevelLoader(const std::string& name);
TImagePreLoader* StartPreloader(const std::string& name);
