#pragma once
// Shared pieces of the fuzz targets: a scratch file for readers that open a path, a canvas
// that draws nothing, and the entry point each target defines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// This process's scratch path (in /dev/shm when it can be written), with the suffix.
std::string ScratchPath(const std::string& suffix = "");
// Writes the input to this process's scratch file and answers its path.
std::string WriteScratchFile(const uint8_t* data, size_t size, const std::string& suffix = "");

// A canvas that keeps nothing; a textured draw finds its pattern as the real canvas does and
// reads the pattern's corner pixels, so a pattern placed outside its sheet is found.
class TNullCanvas : public TAsphyreCanvas {
 public:
  void TexMap(TAsphyreImage* image, int pattern, const TPoint4&, const TColor4&, uint32_t, bool, bool,
              const TRect*) override;
  void FillTriangle(const TPoint2&, const TPoint2&, const TPoint2&, TColor32, TColor32, TColor32, uint32_t) override {}
  void FillQuad(const TPoint4&, const TColor4&, uint32_t) override {}
  void Line(float, float, float, float, TColor32, TColor32, uint32_t) override {}
  void PutPixel(float, float, TColor32, uint32_t) override {}
  void SetClipRect(const TRect& r) override { Clip = r; }
  TRect GetClipRect() const override { return Clip; }

 private:
  TRect Clip{0, 0, 800, 600};
};

// A finding of a round-trip check: reported like a crash, so the fuzzer keeps the input.
[[noreturn]] void FuzzFinding(const std::string& what);
