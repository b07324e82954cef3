#pragma once
// Everything the hero collects in a level: fruit and berries, the dark crystals he smashes by
// landing on them, the timed bonuses, the heart, the extra life, and the level's exit portal
// that opens once the last crystal is smashed. TPointValue is the score text a fruit leaves.
#include <array>
#include <cstdint>
#include <string>

#include "engine/animated_sprite.h"
#include "engine/particle_system.h"
#include "engine/quad.h"
#include "platform/handle.h"

// Points per fruit kind, indexed by kind - 500 (the crystal's entry, 510, is never used).
extern const std::array<int32_t, 13> FruitPoints;
// The pickup effect of a fruit kind; empty for any other kind.
std::string FruitEffect(int32_t kind);

inline bool IsFruitKind(int32_t kind) {
  return (kind >= 500 && kind <= 509) || kind == 511 || kind == 512;
}

class TBonus : public TAnimatedSprite {
 public:
  static constexpr int32_t CrystalKind = 510;
  static constexpr int32_t ExitPortalKind = 550;

  // (x, y) is the first screen position (world plus camera), z the depth (rounded half to
  // even). A kind whose picture is missing raises the engine's "not found".
  TBonus(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x, double y,
         double z, double worldX, double worldY);

  int32_t Kind = 0;
  double WorldX = 0, WorldY = 0;
  TQuad Quad{};       // screen coordinates, rebuilt each frame
  uint8_t Taken = 0;  // fruit scored, crystal smashed, or portal open
  TRef<TSprite> Part;  // the portal's glow
  uint8_t HasPart = 0;
  float PartOffsetX = 0, PartOffsetY = 0;
  double PulseRange = 150, SwingRange = 100;
  int32_t PulseDir = 1, SwingDir = 1;
  double PulsePos = 0, SwingPos = 0;
  TRef<TXParticleSystem> Shards;  // a smashed crystal's splinters, drawn by the crystal only

  void DoMove(float dt) override;
  void DoDraw() override;
  void Kill() override;
  void UpdateQuad();
  void CheckPickup();
  // Opens the exit portal (kind 550 only).
  void ActivatePortal();

 private:
  bool HasPicture() const;
  void MoveGlow(float dt);
};

// A score that rises 30 px/s from where a fruit was taken and fades out over 3 s. X and Y hold
// a world position.
class TPointValue : public TPlayerSprite {
 public:
  // (x, y) is a screen position.
  TPointValue(TSpriteEngine* engine, float x, float y, const std::string& text);
  float Fade = 255;
  std::string Text;
  void DoMove(float dt) override;
  void DoDraw() override;
};
