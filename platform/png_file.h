#pragma once
// PNG pictures through libpng, as RGBA8 with rows top to bottom: the one reader and writer for
// loose pictures, screenshots and the data tools.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/images.h"

// Larger pictures are refused before any pixels are made.
constexpr int kMaxPictureSide = 4096;

// Raises EInOutError when the file cannot be opened, EDataError naming the file when it is not a
// PNG, is damaged or has a side over maxSide.
TImageSheet ReadPngFile(const std::string& path, int maxSide = kMaxPictureSide);

// The file's bytes for width x height pixels; raises std::runtime_error when rgba is too short
// or libpng refuses.
std::string EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba);
// Written through a temporary file renamed over the old one (EInOutError when that fails).
void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
