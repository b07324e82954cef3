// Particle definitions: load the entry as the manager does, then run a system of it a few
// frames, moving it, and draw it.
#include "engine/particle_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXParticleManager manager;
  manager.LoadFromEntries({{"fuzz.pss", std::string(reinterpret_cast<const char*>(data), size)}});
  TAsphyreImage image;
  image.PatternWidth = image.PatternHeight = image.VisibleWidth = image.VisibleHeight = 8;
  image.PatternCount = 4;
  TImageSheet sheet;
  sheet.Width = sheet.Height = 16;
  sheet.Rgba.assign(16 * 16 * 4, 0xFF);
  image.Sheets.push_back(std::move(sheet));
  manager.Image = &image;
  TXParticleSystem* sys = manager.Spawn("fuzz.pss", 400, 300);
  TNullCanvas canvas;
  for (int frame = 0; frame < 20 && sys; ++frame) {
    manager.Update(1.0f / 70);
    if (frame == 5) manager.MoveWithCamera(30, -20);
    manager.DrawSystems(canvas);
  }
  return 0;
}
