/*
 * Tests reading a whole file into a string under a size cap, with real files and a named pipe. A
 * file within the cap must come back byte for byte, zero bytes included. A larger one raises
 * EDataError, or whatever the caller's callback throws, and a path that is not a readable regular
 * file raises EInOutError.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/textfile.h"
#include "tests/support/temp_folder.h"

namespace {

// Not derived from EDataError, so catching it proves that the callback's error replaced the
// default one.
struct EOwnError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WholeFile : public ::testing::Test {
 protected:
  TTempFolder Folder{"vorpel_whole_file"};
};

TEST_F(WholeFile, ReadsUpToTheCapAndRefusesMore) {
  const std::string bytes("a\0b\r\n", 5);
  const std::string p = Folder.Write("f.bin", bytes);
  // The cap is inclusive: 5 bytes pass under 5, and an empty file passes under 0.
  EXPECT_EQ(ReadWholeFile(p, 5), bytes);
  EXPECT_EQ(ReadWholeFile(Folder.Write("empty", ""), 0), "");
  try {
    ReadWholeFile(p, 4);
    ADD_FAILURE() << "read past the cap";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.FileName, p);
    EXPECT_STREQ(e.what(), (p + ": file larger than 4 bytes").c_str());
  }
  // A format's own error, when it has one.
  EXPECT_THROW(ReadWholeFile(p, 4, [](const std::string& file, size_t, const std::string& what) {
                 throw EOwnError(file + ": " + what);
               }),
               EOwnError);
}

// Nothing that is not a regular file is read, and a pipe is refused without waiting for a writer.
TEST_F(WholeFile, WhatCannotBeReadIsAnInOutErrorNamingIt) {
  const std::string pipe = Folder.File("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& p : {Folder.File("missing"), Folder.Path().string(), pipe}) {
    try {
      ReadWholeFile(p, 1 << 20);
      ADD_FAILURE() << p;
    } catch (const EInOutError& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind(p + ": cannot open", 0), 0u) << e.what();
    }
  }
}

}  // namespace
