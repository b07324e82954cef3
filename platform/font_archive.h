#pragma once
// Font entries (type 3) of the data archives.
#include <memory>
#include <string>

#include "platform/asdb.h"
#include "platform/fonts.h"
#include "platform/image_archive.h"

// Bound of the spacing added to every glyph's advance (a font's pictures are far smaller).
constexpr int32_t kMaxGlyphSpacing = 4096;

// Parses the font entry `name` of archive fileName; failures raise EArchiveError naming both.
std::unique_ptr<TAsphyreFont> ParseFontEntry(const std::string& data, const std::string& name,
                                             const std::string& fileName, TDecodeBudget* budget = nullptr);

// Appends every type-3 entry of the open archive, in table order, as a font named by its key.
// Raises EArchiveError at the first entry that fails; the fonts appended before it stay, as
// the images do. Main thread.
void LoadArchiveFonts(TAsphyreFonts& fonts, const TASDb& archive, TDecodeBudget* budget = nullptr);
