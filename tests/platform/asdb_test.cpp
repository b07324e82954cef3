#include "platform/asdb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/md5.h"
#include "platform/textfile.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"

namespace fs = std::filesystem;

namespace {

class AsdbTest : public ::testing::Test {
 protected:
  // A test leaves the folder read-only; it must be writable again to go.
  void TearDown() override { chmod(Dir.c_str(), 0755); }
  std::string Write(const std::string& name, const std::string& bytes) { return Folder.Write(name, bytes); }
  static std::string SmallArchive() {
    TArchiveWriter w;
    w.Add("Back", 1, std::string(300, 'x') + "tail");
    w.Add("fireball.pss", 0, "particles");
    w.Add("empty", 3, "");
    return w.Build();
  }
  TTempFolder Folder{"asdb_test"};
  const std::string Dir = Folder.Path().string();
};

TEST_F(AsdbTest, ReadsEntriesByKeyCaseInsensitively) {
  TASDb db;
  db.FileName = Write("a.xqa", SmallArchive());
  ASSERT_NO_THROW(db.OpenArchive());
  ASSERT_EQ(db.RecordCount(), 3);
  EXPECT_EQ(db.RecordKey(0), "Back");
  EXPECT_EQ(db.RecordType(0), 1);
  EXPECT_EQ(db.RecordType(1), 0);
  EXPECT_EQ(db.RecordType(2), 3);
  EXPECT_EQ(db.ReadRecord("bACK"), std::string(300, 'x') + "tail");
  EXPECT_EQ(db.ReadRecord("FIREBALL.PSS"), "particles");
  EXPECT_EQ(db.ReadRecord("empty"), "");
  EXPECT_THROW(db.ReadRecord("missing"), EArchiveError);
}

// An archive laid out by hand, independent of the writer: one entry "k" holding "hi".
TEST_F(AsdbTest, ReadsAHandMadeArchive) {
  const std::string data = "hi";
  std::string z = {'\x78', '\x9c', '\xcb', '\xc8', '\x04', '\x00', '\x01', '\x3b', '\x00', '\xd2'};
  std::string f = "ASDb";
  auto i32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f += static_cast<char>(v >> (8 * i)); };
  i32(1);
  i32(12 + 44 + static_cast<uint32_t>(z.size()));
  f += '\x01';
  f += '\x00';
  i32(2);
  i32(static_cast<uint32_t>(z.size()));
  f.append(8, '\0');
  f += Md5Digest(data);
  f.append(10, '\0');
  f += z;
  i32(1);
  f += "k";
  i32(12);
  TASDb db;
  db.FileName = Write("hand.xqa", f);
  ASSERT_NO_THROW(db.OpenArchive());
  EXPECT_EQ(db.ReadRecord("K"), "hi");
}

TEST_F(AsdbTest, EveryPrefixFailsCleanly) {
  const std::string whole = SmallArchive();
  for (size_t n = 0; n < whole.size(); ++n) {
    TASDb db;
    db.FileName = Write("p.xqa", whole.substr(0, n));
    try {
      db.OpenArchive();
    } catch (const EArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(db.FileName), std::string::npos) << e.what();
      EXPECT_EQ(db.RecordCount(), 0);
      continue;
    }
    // Only a table that still parses may open; reading must then fail or be right.
    for (int i = 0; i < db.RecordCount(); ++i) EXPECT_ANY_THROW(db.ReadRecordAt(i)) << n;
  }
}

TEST_F(AsdbTest, DamagedEntriesFailNamingArchiveAndKey) {
  const std::string good = SmallArchive();
  // Entry 0's header is at 12: uncompressed size at +2, digest at +18, data at +44.
  struct Case {
    const char* what;
    size_t at;
    char value;
    const char* expect;
  } cases[] = {
      {"digest", 12 + 18, '\x55', "wrong digest"},
      {"declared size smaller", 12 + 2, '\x10', "past its declared size"},
      {"declared size larger", 12 + 3, '\x02', "inflates to"},
      {"stream bytes", 12 + 44 + 5, '\x7f', "Back"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad[c.at] = c.value;
    TASDb db;
    db.FileName = Write("bad.xqa", bad);
    ASSERT_NO_THROW(db.OpenArchive()) << c.what;
    try {
      db.ReadRecord("back");
      ADD_FAILURE() << c.what << ": read succeeded";
    } catch (const EArchiveError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(db.FileName), std::string::npos) << m;
      EXPECT_NE(m.find("\"Back\""), std::string::npos) << m;
      EXPECT_NE(m.find(c.expect), std::string::npos) << c.what << ": " << m;
    }
    EXPECT_EQ(db.ReadRecord("fireball.pss"), "particles") << c.what;
  }
}

TEST_F(AsdbTest, HugeCountsAndOffsetsAreRejectedBeforeAllocating) {
  const std::string good = SmallArchive();
  struct Case {
    size_t at;
    std::string bytes;
  } cases[] = {
      {4, std::string("\xff\xff\xff\x7f", 4)},  // entry count
      {4, std::string("\xff\xff\xff\xff", 4)},  // negative count
      {8, std::string("\x00\x00\x00\x7f", 4)},  // table offset
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad.replace(c.at, 4, c.bytes);
    TASDb db;
    db.FileName = Write("huge.xqa", bad);
    // Damaged data in the header: the one data error, naming the file and the field.
    try {
      db.OpenArchive();
      ADD_FAILURE() << c.at << ": opened";
    } catch (const EDataError& e) {
      EXPECT_EQ(e.FileName, db.FileName);
      EXPECT_EQ(e.Offset, 4u) << c.at;
    }
  }
  // A damaged entry header fails that entry when it is read; the others stay readable.
  const Case entryCases[] = {
      {12 + 6, std::string("\xff\xff\xff\x7f", 4)},  // stored size of entry 0
      {12 + 2, std::string("\xff\xff\xff\xff", 4)},  // negative uncompressed size
  };
  for (const Case& c : entryCases) {
    std::string bad = good;
    bad.replace(c.at, 4, c.bytes);
    TASDb db;
    db.FileName = Write("huge.xqa", bad);
    ASSERT_NO_THROW(db.OpenArchive()) << c.at;
    EXPECT_TRUE(db.RecordDamaged(0)) << c.at;
    EXPECT_THROW(db.ReadRecordAt(0), EArchiveError) << c.at;
    EXPECT_NO_THROW(db.ReadRecordAt(1)) << c.at;
  }
  // A key length as large as the format allows.
  std::string bad = good;
  const int32_t table = *reinterpret_cast<const int32_t*>(good.data() + 8);
  bad.replace(static_cast<size_t>(table), 4, std::string("\xf0\xff\xff\x7f", 4));
  TASDb db;
  db.FileName = Write("key.xqa", bad);
  EXPECT_THROW(db.OpenArchive(), EArchiveError);
}

// Bytes this process has read from files so far (the kernel's count); -1 when it does not say.
int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string line; std::getline(io, line);)
    if (line.rfind("rchar:", 0) == 0) return std::stoll(line.substr(6));
  return -1;
}

// A pipe or a folder in the archive's place is no archive: refused at once in either mode,
// where a plain open of the pipe would wait for a writer.
TEST_F(AsdbTest, APipeOrAFolderIsRefusedWithoutWaiting) {
  const std::string pipe = Dir + "/pipe.xqa";
  ASSERT_TRUE(MakePipe(pipe));
  fs::create_directory(Dir + "/folder.xqa");
  for (const std::string& path : {pipe, Dir + "/folder.xqa"})
    for (TASDb::TOpenMode mode : {TASDb::opReadOnly, TASDb::opUpdate}) {
      SCOPED_TRACE(path + (mode == TASDb::opUpdate ? " (update)" : ""));
      TASDb db;
      db.OpenMode = mode;
      db.FileName = path;
      std::string error;
      EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
        try {
          db.OpenArchive();
        } catch (const EInOutError& e) {
          error = e.what();
        }
      }));
      EXPECT_EQ(error, path + ": cannot open (not a regular file)");
      EXPECT_FALSE(db.IsOpen());
    }
}

// The header gives no table size: the table is read as far as its entries go, not to the end
// of a file padded far beyond it.
TEST_F(AsdbTest, TheTableIsReadOnlyAsFarAsItsEntriesGo) {
  const std::string p = Dir + "/padded.xqa";
  WriteSparse(p, SmallArchive(), uint64_t{64} << 20);
  const int64_t before = BytesReadSoFar();
  if (before < 0) GTEST_SKIP() << "no /proc/self/io";
  TASDb db;
  db.FileName = p;
  ASSERT_NO_THROW(db.OpenArchive());
  EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
  ASSERT_EQ(db.RecordCount(), 3);
  EXPECT_EQ(db.ReadRecord("fireball.pss"), "particles");
}

// Far above any real archive, a table's entry count and key lengths have caps of their own.
TEST_F(AsdbTest, EntryCountAndKeyLengthHaveCaps) {
  const std::string good = SmallArchive();
  const int32_t table = *reinterpret_cast<const int32_t*>(good.data() + 8);
  struct Case {
    int32_t Count;
    bool Opens;
  } counts[] = {{kMaxArchiveEntries, true}, {kMaxArchiveEntries + 1, false}};
  for (const Case& c : counts) {
    SCOPED_TRACE(c.Count);
    // Room for every entry: those past the third are zeros (empty keys naming offset 0).
    std::string bytes = good;
    bytes.replace(4, 4, std::string(reinterpret_cast<const char*>(&c.Count), 4));
    TASDb db;
    db.FileName = Dir + "/many.xqa";
    WriteSparse(db.FileName, bytes, static_cast<uint64_t>(table) + uint64_t{8} * static_cast<uint64_t>(c.Count) + 64);
    if (c.Opens) {
      ASSERT_NO_THROW(db.OpenArchive());
      EXPECT_EQ(db.RecordCount(), c.Count);
      EXPECT_EQ(db.ReadRecord("back").size(), 304u);
    } else {
      try {
        db.OpenArchive();
        ADD_FAILURE() << "opened";
      } catch (const EArchiveError& e) {
        EXPECT_EQ(e.Offset, 4u);
        EXPECT_NE(std::string(e.what()).find("above 65536"), std::string::npos) << e.what();
      }
    }
  }
  for (const size_t keyLength : {size_t{1024}, size_t{1025}}) {
    SCOPED_TRACE(keyLength);
    TArchiveWriter w;
    w.Add(std::string(keyLength, 'k'), 1, "data");
    TASDb db;
    db.FileName = Write("key.xqa", w.Build());
    if (keyLength <= static_cast<size_t>(kMaxKeyLength)) {
      ASSERT_NO_THROW(db.OpenArchive());
      EXPECT_EQ(db.ReadRecordAt(0), "data");
    } else {
      try {
        db.OpenArchive();
        ADD_FAILURE() << "opened";
      } catch (const EArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("key length 1025 of entry 0 is above 1024"), std::string::npos)
            << e.what();
      }
    }
  }
}

TEST_F(AsdbTest, UpdateModeCreatesTheEmptyArchive) {
  TASDb db;
  db.OpenMode = TASDb::opUpdate;
  db.FileName = Dir + "/gdata.xqa";
  ASSERT_NO_THROW(db.OpenArchive());
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_EQ(Folder.Read("gdata.xqa"), std::string("ASDb\0\0\0\0\x0c\0\0\0", 12));
  // An existing archive is left as it is.
  const std::string full = Write("full.xqa", SmallArchive());
  db.FileName = full;
  ASSERT_NO_THROW(db.OpenArchive());
  EXPECT_EQ(db.RecordCount(), 3);
}

TEST_F(AsdbTest, ReadOnlyFolderOpensAndUpdateModeGoesOnEmpty) {
  const std::string p = Write("ro.xqa", SmallArchive());
  chmod(p.c_str(), 0444);
  chmod(Dir.c_str(), 0555);
  TASDb ro;
  ro.FileName = p;
  ASSERT_NO_THROW(ro.OpenArchive());
  EXPECT_EQ(ro.ReadRecord("back").size(), 304u);

  TASDb up;
  up.OpenMode = TASDb::opUpdate;
  up.FileName = Dir + "/gdata.xqa";
  EXPECT_NO_THROW(up.OpenArchive());
  EXPECT_TRUE(up.IsOpen());
  EXPECT_EQ(up.RecordCount(), 0);
  if (geteuid() != 0) {
    EXPECT_FALSE(fs::exists(up.FileName));  // root may write anyway
  }
}

// A failed open, missing file or damaged table, leaves the archive as it was.
TEST_F(AsdbTest, AFailedOpenKeepsTheOldTable) {
  TASDb db;
  db.FileName = Write("a.xqa", SmallArchive());
  ASSERT_NO_THROW(db.OpenArchive());
  db.FileName = Dir + "/none.xqa";
  try {
    db.OpenArchive();
    ADD_FAILURE() << "a missing file opened";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("none.xqa"), std::string::npos) << e.what();
  }
  db.FileName = Write("bad.xqa", std::string("ASDb\x05\x00\x00\x00\x0c\x00\x00\x00", 12));
  EXPECT_THROW(db.OpenArchive(), EArchiveError);
  EXPECT_TRUE(db.IsOpen());
  ASSERT_EQ(db.RecordCount(), 3);
  EXPECT_EQ(db.ReadRecord("fireball.pss"), "particles");
}

}  // namespace
