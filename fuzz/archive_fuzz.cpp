// The data archive reader: open the table, read and verify every entry, decode every picture
// and font the way start-up loading does, and load the particle definitions.
#include <exception>

#include "engine/particle_manager.h"
#include "fuzz/fuzz_support.h"
#include "platform/asdb.h"
#include "platform/font_archive.h"
#include "platform/image_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TASDb db;
  db.FileName = WriteScratchFile(data, size, ".xqa");
  try {
    db.OpenArchive();
  } catch (const EArchiveError&) {
    return 0;
  }
  for (int i = 0; i < db.RecordCount(); ++i) {
    try {
      db.ReadRecordAt(i);
    } catch (const EArchiveError&) {
    }
  }
  TAsphyreImages images;
  try {
    LoadArchiveImages(images, db, false);
  } catch (const EArchiveError&) {
  }
  TAsphyreFonts fonts;
  try {
    LoadArchiveFonts(fonts, db);
  } catch (const EArchiveError&) {
  }
  TXParticleManager particles;
  particles.LoadFromArchive(db);
  return 0;
}
