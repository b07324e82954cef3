#pragma once
// The drawn mouse pointer and the still pictures of the menu screens. Both keep fixed
// positions in the logical 800 x 600 space and ignore the camera.
#include <string>

#include "engine/animated_sprite.h"

class TCursor : public TAnimatedSprite {
 public:
  explicit TCursor(TSpriteEngine* engine);
  float HotSpotX = 0, HotSpotY = 0;  // subtracted from the pointer position
  void DoMove(float dt) override;
  // Places the sprite at the pointer (window client pixels to logical space).
  void FollowPointer();
};

class TMenuSprite : public TSprite {
 public:
  TMenuSprite(TSpriteEngine* engine, const std::string& imageName, double x, double y);
  void DoMove(float) override {}
};
