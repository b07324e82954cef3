#pragma once
// Pictures read from loose files (PNG, JPEG or BMP, told apart by their first bytes), for the
// few screens whose pictures come from outside the archives.
#include <memory>
#include <string>

#include "platform/images.h"
#include "platform/png_file.h"  // kMaxPictureSide

// Decodes the file (a real path) into RGBA8. A file that cannot be opened raises EInOutError;
// one that is not a picture, is damaged or too large raises EDataError naming the file.
TImageSheet ReadPictureFile(const std::string& path);

// An image of one pattern of patternW x patternH: the top-left of the picture, see-through where
// the picture is smaller. A pattern of no size (or over kMaxPictureSide) gives an image that
// draws nothing. Raises as ReadPictureFile when the file does not decode.
std::unique_ptr<TAsphyreImage> LoadPictureImage(const std::string& path, const std::string& name, int patternW,
                                                int patternH);
