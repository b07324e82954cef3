#pragma once
// Pictures read from loose files (PNG, JPEG or BMP, told apart by their first bytes), for the
// few screens whose pictures come from outside the archives.
#include <memory>
#include <string>

#include "platform/images.h"
#include "platform/png_file.h"  // kMaxPictureSide

// Decodes the file (a real path) into RGBA8; false with the reason in error.
bool ReadPictureFile(const std::string& path, TImageSheet& picture, std::string& error);

// An image of one pattern of patternW x patternH: the top-left of the picture, see-through where
// the picture is smaller. A pattern of no size (or over kMaxPictureSide) gives an image that
// draws nothing. None, with the reason in error, when the file does not decode.
std::unique_ptr<TAsphyreImage> LoadPictureImage(const std::string& path, const std::string& name, int patternW,
                                                int patternH, std::string& error);
