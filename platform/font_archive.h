#pragma once
// Font entries (type 3) of the data archives.
#include <memory>
#include <string>

#include "platform/asdb.h"
#include "platform/fonts.h"
#include "platform/image_archive.h"

// Bound of the spacing added to every glyph's advance (a font's pictures are far smaller).
constexpr int32_t kMaxGlyphSpacing = 4096;

// Parses a font entry; `where` (archive and key) goes into the EArchiveError message.
std::unique_ptr<TAsphyreFont> ParseFontEntry(const std::string& data, const std::string& name,
                                             const std::string& where, TDecodeBudget* budget = nullptr);

// Appends every type-3 entry of the open archive, in table order, as a font named by its key.
// Answers false at the first entry that fails (error says why); fonts appended before stay.
// Main thread.
bool LoadArchiveFonts(TAsphyreFonts& fonts, const TASDb& archive, std::string* error,
                      TDecodeBudget* budget = nullptr);
