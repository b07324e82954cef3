/*
 * Walks the entries of an open archive and turns its image entries into TAsphyreImage objects.
 * LoadArchiveImages drives the path: ForEachArchiveEntry picks entries by type and inflates them,
 * ParseImageEntry checks the header and converts the sheets, and the image goes to the list or to
 * its worker queue. One TDecodeBudget is shared by both steps, so an entry is charged for its
 * inflated bytes and again for its pixels. Failures surface as EArchiveError carrying the archive,
 * the entry key and an offset.
 */
#include "platform/image_archive.h"

#include <cstring>
#include <new>

#include "platform/image_formats.h"

// The key is captured by value, so the handler does not depend on the caller's string staying
// alive.
TByteReader EntryReader(std::string_view data, const std::string& fileName, const std::string& key) {
  return TByteReader(data, fileName, [key](const std::string& file, size_t offset, const std::string& what) {
    throw EArchiveError(file, key, offset, what);
  });
}

std::string OverBudget(uint64_t bytes, const TDecodeBudget& budget) {
  return "decoding " + std::to_string(bytes) + " more bytes exceeds the budget of " + std::to_string(budget.Size()) +
         " bytes for one archive";
}

// The reads follow the stored order of the fields, so they must not be rearranged. The single Need
// covers all 33 bytes, one format byte and eight 32-bit integers, so a short header fails before
// any field is read.
TImageEntryHead ReadImageEntryHead(TByteReader& r) {
  r.Need(1 + 8 * 4, "the image header");
  TImageEntryHead h;
  h.Format = r.ReadUInt8();
  h.PatternWidth = r.ReadInt32();
  h.PatternHeight = r.ReadInt32();
  h.VisibleWidth = r.ReadInt32();
  h.VisibleHeight = r.ReadInt32();
  h.PatternCount = r.ReadInt32();
  h.TextureWidth = r.ReadInt32();
  h.TextureHeight = r.ReadInt32();
  h.TextureCount = r.ReadInt32();
  return h;
}

std::unique_ptr<TAsphyreImage> ParseImageEntry(const std::string& data, size_t& pos, const std::string& name,
                                               const std::string& fileName, TDecodeBudget* budget, bool bgra) {
  TByteReader r = EntryReader(data, fileName, name);
  const size_t start = pos;
  // Reports at the start of the entry, not at the field. The checks below rely on it throwing,
  // since nothing returns after a failed one.
  auto fail = [&](const std::string& why) { r.Fail(start, why); };
  constexpr size_t kHead = 1 + 8 * 4;
  if (pos > data.size() || data.size() - pos < kHead) fail("image header is truncated");
  r.Seek(pos);
  const TImageEntryHead h = ReadImageEntryHead(r);
  const int format = h.Format;
  const int32_t pw = h.PatternWidth, ph = h.PatternHeight, vw = h.VisibleWidth, vh = h.VisibleHeight;
  const int32_t count = h.PatternCount, tw = h.TextureWidth, th = h.TextureHeight, sheets = h.TextureCount;
  // A size of 0 marks an unknown format.
  const int bpp = PixelFormatBytes(format);
  if (bpp == 0) fail("unknown pixel format " + std::to_string(format));
  if (pw <= 0 || ph <= 0)
    fail("pattern size " + std::to_string(pw) + "x" + std::to_string(ph) + " is not positive");
  if (count < 0 || sheets < 0 || tw < 0 || th < 0 || vw < 0 || vh < 0) fail("negative image field");
  if (sheets > kMaxSheetCount)
    fail(std::to_string(sheets) + " texture sheets are more than " + std::to_string(kMaxSheetCount));
  if (tw > kMaxSheetSide || th > kMaxSheetSide)
    fail("texture sheet of " + std::to_string(tw) + "x" + std::to_string(th) + " is larger than " +
         std::to_string(kMaxSheetSide) + "x" + std::to_string(kMaxSheetSide));

  // Sizes in 64 bits: tw * th * bpp * sheets cannot overflow there from 31-bit factors
  // once each product is checked against what the entry holds.
  const uint64_t rowBytes = static_cast<uint64_t>(tw) * bpp;
  // Example: two 256x128 sheets of R5G6B5 give rowBytes 512, sheetBytes 65536 and allBytes 131072,
  // while rgbaBytes is 262144, because every decoded pixel takes 4 bytes. With sides up to 4096, 4
  // bytes per pixel and 65536 sheets, the largest product is 2^42.
  const uint64_t sheetBytes = rowBytes * static_cast<uint64_t>(th);
  const uint64_t left = r.Remaining();
  if (sheets > 0 && sheetBytes > left) fail("texture sheet runs past the end of the entry");
  const uint64_t allBytes = sheetBytes * static_cast<uint64_t>(sheets);
  if (allBytes > left) fail("texture sheets run past the end of the entry");
  // More patterns than the sheets hold, or sheets of zero size, are allowed: drawing a pattern
  // that is not there draws nothing.

  const uint64_t rgbaBytes = static_cast<uint64_t>(tw) * static_cast<uint64_t>(th) * 4 * static_cast<uint64_t>(sheets);
  // Charged by decoded size, since a one-byte format grows fourfold. It comes after the size
  // checks, so a malformed header takes nothing from the budget here.
  if (budget && !budget->Take(rgbaBytes)) fail(OverBudget(rgbaBytes, *budget));

  auto img = std::make_unique<TAsphyreImage>();
  img->Name = name;
  img->PatternWidth = pw;
  img->PatternHeight = ph;
  img->VisibleWidth = vw;
  img->VisibleHeight = vh;
  img->PatternCount = count;
  img->Sheets.resize(static_cast<size_t>(sheets));
  const auto* src =
      reinterpret_cast<const uint8_t*>(r.ReadBytes(static_cast<size_t>(allBytes), "the texture sheets").data());
  const size_t pixels = static_cast<size_t>(tw) * static_cast<size_t>(th);
  // Each sheet has the same size, and src steps by the stored sheet size, which differs from the
  // decoded size for narrower formats.
  for (TImageSheet& s : img->Sheets) {
    s.Width = tw;
    s.Height = th;
    s.Bgra = bgra;
    if (bgra && format == pfA8R8G8B8) {
      s.Rgba.assign(src, src + pixels * 4);  // the stored bytes as they are
    } else {
      s.Rgba.resize(pixels * 4);
      if (bgra)
        PixelsToBgra(format, src, pixels, s.Rgba.data());
      else
        PixelsToRgba(format, src, pixels, s.Rgba.data());
    }
    src += sheetBytes;
  }
  // Moved only on success; after a failure the caller's pos still points at the start of the
  // entry.
  pos = r.Offset();
  return img;
}

void ForEachArchiveEntry(const TASDb& archive, uint16_t type, bool damagedMayBeOfType, TDecodeBudget& budget,
                         const std::function<void(const std::string& key, const std::string& data)>& use) {
  if (!archive.IsOpen()) throw EArchiveError(archive.FileName, EDataError::NoOffset, "archive is not open");
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const TASDb::TRecord& rec = archive.Record(i);
    const size_t at = EntryOffset(rec);
    // Tested before the type, because a damaged record's type cannot be relied on to skip it.
    if (archive.RecordDamaged(i)) {
      if (damagedMayBeOfType) throw EArchiveError(archive.FileName, rec.Key, at, rec.Damage);
      continue;
    }
    if (rec.Type != type) continue;
    // The declared size is taken before inflating: a bomb fails before it goes off.
    if (!budget.Take(static_cast<uint64_t>(rec.UncompressedSize)))
      throw EArchiveError(archive.FileName, rec.Key, at, OverBudget(rec.UncompressedSize, budget));
    // Covers both inflating and the callback, so running out of memory in either is reported
    // against this entry. Other exceptions pass through unchanged.
    try {
      use(rec.Key, archive.ReadRecordAt(i));
    } catch (const std::bad_alloc&) {
      throw EArchiveError(archive.FileName, rec.Key, at, "out of memory");
    }
  }
}

// Without a caller's budget a fresh one lasts for this call; passing one lets several loads share
// a single limit.
void LoadArchiveImages(TAsphyreImages& images, const TASDb& archive, bool fromWorker, TDecodeBudget* budget) {
  TDecodeBudget own;
  if (!budget) budget = &own;
  // An entry whose type is unknown may be a picture: the load fails there.
  ForEachArchiveEntry(archive, 1, true, *budget, [&](const std::string& key, const std::string& data) {
    size_t pos = 0;
    std::unique_ptr<TAsphyreImage> img = ParseImageEntry(data, pos, key, archive.FileName, budget, true);
    if (fromWorker)
      images.QueueFromWorker(std::move(img));
    else
      images.Add(std::move(img));
  });
}

void TAsphyreImages::LoadArchive(const TASDb& archive, bool fromWorker) { LoadArchiveImages(*this, archive, fromWorker); }
