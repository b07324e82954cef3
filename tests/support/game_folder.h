#pragma once
// A temporary game folder for one test, holding a copy of the stand-in data that the built
// generator wrote once for the whole build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

class TGameFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file of the game folder, whole; empty when missing.
  std::string ReadFile(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  bool Exists(const std::string& relative) const;

  bool StandinData = true;     // false: the folder starts empty
  bool WorkingFolder = false;  // true: it is the working folder during the test
  std::string Dir;             // the game folder

 private:
  std::unique_ptr<TTempFolder> Folder;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// The stand-in data as the generator wrote it, made when missing or older than the generator;
// empty when it could not be made. Read it, never write into it.
const std::string& StandinFolder();
