/*
 * Reads and writes RGBA PNG pictures with libpng's simplified API. Reading goes in two steps,
 * header then pixels, with the size limit checked in between. Writing encodes the whole picture in
 * memory first, so WritePngFile touches the disk only once the encoding has succeeded.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/byte_stream.h"
#include "platform/textfile.h"

namespace {

// The header's width field: where a picture too large is found.
constexpr size_t kWidthOffset = 16;

std::string SizeText(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

// Frees libpng's read state on every way out.
struct TPngRead {
  png_image Image;
  // libpng expects the struct zeroed and its version set before the first call.
  TPngRead() {
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
  }
  ~TPngRead() { png_image_free(&Image); }
};

}  // namespace

TImageSheet ReadPngFile(const std::string& path, int maxSide) {
  // Declared before the read state, so on return or throw libpng's state is freed first and the
  // file closed after it.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) throw EInOutError(path + ": cannot open");
  TPngRead png;
  png_image& img = png.Image;
  if (!png_image_begin_read_from_stdio(&img, f.get()))
    throw EDataError(path, 0, std::string("not a readable PNG picture (") + img.message + ")");
  if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(maxSide) ||
      img.height > static_cast<png_uint_32>(maxSide))
    throw EDataError(path, kWidthOffset, "PNG picture of " + SizeText(img.width, img.height) + " is too large");
  // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
  // PNG_IMAGE_SIZE, which works from the format.
  img.format = PNG_FORMAT_RGBA;
  TImageSheet out;
  out.Width = static_cast<int>(img.width);
  out.Height = static_cast<int>(img.height);
  out.Rgba.assign(PNG_IMAGE_SIZE(img), 0);
  // A row stride of 0 means tightly packed rows, the layout of Rgba.
  if (!png_image_finish_read(&img, nullptr, out.Rgba.data(), 0, nullptr))
    throw EDataError(path, 0, std::string("damaged PNG picture (") + img.message + ")");
  return out;
}

std::string EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba) {
  // Widening before the multiplication keeps the byte count from overflowing int. A longer buffer
  // is accepted and its tail ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    throw std::runtime_error("cannot make a PNG picture of " + SizeText(width, height) + " from " +
                             std::to_string(rgba.size()) + " bytes");
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = PNG_FORMAT_RGBA;
  // Asked once for the size, then written.
  png_alloc_size_t size = 0;
  std::string out;
  // With a null buffer libpng only reports the size needed; a failure leaves out empty and is
  // handled below.
  if (png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) out.clear();
  }
  if (out.empty()) {
    // The message lies inside img, so it is copied before the struct is freed.
    const std::string why = img.message;
    png_image_free(&img);
    throw std::runtime_error("cannot make a PNG picture (" + why + ")");
  }
  out.resize(size);
  return out;
}

void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::string bytes;
  // Only encoding errors get the path added here; those of WriteFileAtomic pass through with their
  // own type.
  try {
    bytes = EncodePngRgba(width, height, rgba);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  WriteFileAtomic(path, bytes);
}
