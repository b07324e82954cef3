// gamedata pss: particle definitions (".pss" entries) dumped and packed by field name.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/asdb.h"
#include "platform/textfile.h"
#include "tools/lib/commands.h"
#include "tools/lib/file_io.h"
#include "tools/lib/pss.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: gamedata pss dump FILE KEY | pss dump FILE.entry | pss pack OUT.entry NAME=VALUE...\n");
  return 2;
}

void Report(const std::string& where, const std::string& bytes) {
  // A short entry reads with a zero tail in the game; say so rather than hide it.
  if (bytes.size() != ParticleSettingsSize)
    std::fprintf(stderr, "gamedata: %s: %zu bytes, a particle definition has %zu\n", where.c_str(), bytes.size(),
                 ParticleSettingsSize);
  std::fputs(PssDump(ParticleSettingsFromBytes(bytes)).c_str(), stdout);
}
}  // namespace

int CmdPss(const TArgs& a) {
  if (a.size() == 3 && a[0] == "dump") {
    TASDb db;
    db.FileName = a[1];
    db.OpenArchive();
    Report(a[1] + ": " + a[2], db.ReadRecord(a[2]));
    return 0;
  }
  if (a.size() == 2 && a[0] == "dump") {
    Report(a[1], ReadWholeFile(a[1], kMaxToolInputBytes));
    return 0;
  }
  if (a.size() >= 2 && a[0] == "pack") {
    const TParticleSettings s = PssFromAssignments(TArgs(a.begin() + 2, a.end()));
    try {
      WriteFileAtomic(a[1], ParticleSettingsToBytes(s));
    } catch (const EInOutError& e) {
      throw std::runtime_error(a[1] + ": cannot write (" + e.what() + ")");
    }
    return 0;
  }
  return Usage();
}
