/*
 * Decodes a loose picture into one RGBA sheet. ReadPictureFile reads the first 32 bytes, picks the
 * decoder by signature, and lets that decoder open the path again. The JPEG and BMP readers answer
 * false with a reason, which becomes an EDataError, while the PNG reader throws its own errors.
 * LoadPictureImage then copies the top-left part of the result into an image with a single
 * pattern.
 */
#include "platform/picture_file.h"

#include <SDL.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/byte_stream.h"
#include "platform/png_file.h"
#include "platform/textfile.h"

namespace {

// Also true for zero and negative sides. The wide parameters hold any 32-bit header value without
// wrapping.
bool TooLarge(long long w, long long h) { return w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide; }

std::string SizeText(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

struct TJpegError {
  // Must stay the first member: info->err points at it, and JpegErrorExit casts that pointer back
  // to the whole struct.
  jpeg_error_mgr Mgr;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so the text is saved and control jumps back to
// DecodeJpeg. The message outlives the jump because the struct belongs to ReadJpeg's frame.
void JpegErrorExit(j_common_ptr info) {
  TJpegError* e = reinterpret_cast<TJpegError*>(info->err);
  e->Mgr.format_message(info, e->Message);
  std::longjmp(e->Jump, 1);
}

// Nothing with a destructor lives in this frame: the jump out of the library skips none.
bool DecodeJpeg(std::FILE* f, TImageSheet& out, TJpegError& err) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&err.Mgr);
  err.Mgr.error_exit = JpegErrorExit;
  // The jump point is set before the first library call that can fail. An error in any later call
  // lands here with a nonzero value, and the decoder is released.
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // Checked between reading the header and starting decompression, so a huge claimed size
  // allocates no pixels.
  if (TooLarge(info.image_width, info.image_height)) {
    std::snprintf(err.Message, sizeof err.Message, "picture of %u x %u is too large", info.image_width,
                  info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg-turbo's extended colour space writes four bytes per pixel with an opaque alpha, which
  // matches the sheet's layout directly.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.Width = static_cast<int>(info.output_width);
  out.Height = static_cast<int>(info.output_height);
  out.Rgba.assign(static_cast<size_t>(out.Width) * out.Height * 4, 0);
  // Each read advances output_scanline, which both ends the loop and picks the next row's place in
  // the buffer.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.Rgba.data() + static_cast<size_t>(info.output_scanline) * out.Width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool ReadJpeg(const std::string& path, TImageSheet& out, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open";
    return false;
  }
  TJpegError err{};
  const bool ok = DecodeJpeg(f, out, err);
  std::fclose(f);
  if (!ok) error = err.Message;
  return ok;
}

bool ReadBmp(const std::string& path, const unsigned char* head, size_t got, TImageSheet& out, std::string& error) {
  // The size is checked from the header before the decoder allocates anything.
  if (got < 26) {
    error = "truncated header";
    return false;
  }
  TByteReader r(std::string_view(reinterpret_cast<const char*>(head), got), path);
  // Skips the 14-byte file header. The size field and two 32-bit sides then end at byte 26, the
  // minimum asked for above.
  r.Seek(14);
  long long w, h;
  // A 12-byte header is the old form with unsigned 16-bit sides; the later ones store signed
  // 32-bit sides.
  if (r.ReadUInt32("the header size") == 12) {
    w = r.ReadUInt16("the width");
    h = r.ReadUInt16("the height");
  } else {
    w = r.ReadInt32("the width");
    h = r.ReadInt32("the height");
    // Done in long long, so even -2147483648 turns positive and is then refused as too large.
    if (h < 0) h = -h;  // rows stored top to bottom
  }
  if (TooLarge(w, h)) {
    error = "picture of " + SizeText(w, h) + " is too large";
    return false;
  }
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.Width = rgba->w;
  out.Height = rgba->h;
  out.Rgba.resize(static_cast<size_t>(out.Width) * out.Height * 4);
  // Copied row by row because a surface's pitch may be larger than width times 4.
  for (int y = 0; y < out.Height; ++y)
    std::memcpy(out.Rgba.data() + static_cast<size_t>(y) * out.Width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(out.Width) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

TImageSheet ReadPictureFile(const std::string& path) {
  unsigned char head[32] = {};
  size_t got = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
  } else {
    throw EInOutError(path + ": cannot open");
  }
  if (got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return ReadPngFile(path);
  TImageSheet out;
  std::string why;
  bool ok;
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    ok = ReadJpeg(path, out, why);
  } else if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
    ok = ReadBmp(path, head, got, out, why);
  } else {
    ok = false;
    why = "not a PNG, JPEG or BMP picture";
  }
  if (!ok) throw EDataError(path, EDataError::NoOffset, why);
  return out;
}

std::unique_ptr<TAsphyreImage> LoadPictureImage(const std::string& path, const std::string& name, int patternW,
                                                int patternH) {
  // Read before the pattern size is looked at, so a bad file raises even when the pattern has no
  // size.
  const TImageSheet picture = ReadPictureFile(path);
  auto image = std::make_unique<TAsphyreImage>();
  image->Name = name;
  image->PatternWidth = image->VisibleWidth = patternW;
  image->PatternHeight = image->VisibleHeight = patternH;
  if (TooLarge(patternW, patternH)) return image;  // no pattern: draws nothing
  // The sheet holds just the one pattern.
  TImageSheet sheet;
  sheet.Width = patternW;
  sheet.Height = patternH;
  // Zero bytes are fully transparent pixels, which is what the part beyond the picture keeps.
  sheet.Rgba.assign(static_cast<size_t>(patternW) * patternH * 4, 0);
  // A 40 x 100 picture in a 64 x 64 pattern gives w = 40 and h = 64: columns 40 to 63 stay
  // see-through and the lower 36 picture rows are cut off.
  const int w = std::min(patternW, picture.Width), h = std::min(patternH, picture.Height);
  for (int y = 0; y < h; ++y)
    std::memcpy(sheet.Rgba.data() + static_cast<size_t>(y) * patternW * 4,
                picture.Rgba.data() + static_cast<size_t>(y) * picture.Width * 4, static_cast<size_t>(w) * 4);
  image->Sheets.push_back(std::move(sheet));
  image->PatternCount = 1;
  return image;
}
