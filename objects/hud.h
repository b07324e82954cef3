#pragma once
// The heads-up display: the panels and bars of the hero's health, the running bonus and the
// boss's health, and the radar arrow that points to the next crystal or the open exit portal.
// They keep fixed positions in the 800 x 600 space and ignore the camera.
#include <cstdint>
#include <string>

#include "engine/animated_sprite.h"

class TBar : public TSprite {
 public:
  // Kind 0 hero health, 1 bonus energy, 2 boss health; (x, y) is where the bar's left end
  // rests when full.
  TBar(TSpriteEngine* engine, int32_t kind, double x, double y);
  int32_t Kind = 0;
  double MaxValue = 100;
  double Value = 0;  // the bonus bar's shown value
  double BaseX = 0;
  double RunDown = 0.5;  // per frame, bonus bar only
  void DoMove(float dt) override;

 private:
  void Scale(double fraction, int32_t side);
};

class TGamePanel : public TAnimatedSprite {
 public:
  // 0 radar, 1 health frame, 3 bonus frame, 4 bonus icon, 5 hero head, 6 hero face, 7 the boss
  // level's hero head, 8 boss head, 9 boss health frame. Panels 0, 1, 3 and 9 make their parts.
  TGamePanel(TSpriteEngine* engine, int32_t kind);
  int32_t Kind = 0;
  void DoMove(float dt) override;
};

class TRadarArrow : public TSprite {
 public:
  // (x, y): the centre of the circle the arrow runs on.
  TRadarArrow(TSpriteEngine* engine, double x, double y);
  uint8_t Active = 1;
  double CentreX = 0, CentreY = 0;
  double RadiusX = 42, RadiusY = 42;
  void DoMove(float dt) override;
};

// Plays a look of the hero's face on the heads-up display (Form1->HeroFace) once from its first
// frame; the look already showing runs on.
void SetHeroFace(const std::string& name);
