#pragma once
// A fresh running-game world for object tests: the form with a recording canvas, the sprite
// engine on the form's images, a level with the game's object factory, a particle manager,
// and both random generators reset. Freed in reverse at the end of the test.
#include <string>

#include "tests/support/form_scope.h"
#include "tests/support/recording_canvas.h"

class TSpriteEngine;
class TGameLevel;

class TPlayWorld {
 public:
  TPlayWorld();
  ~TPlayWorld();
  TPlayWorld(const TPlayWorld&) = delete;
  TPlayWorld& operator=(const TPlayWorld&) = delete;

  // A picture of w x h per pattern (no pixels) in the form's image list.
  void Image(const std::string& name, int w, int h, int patterns = 1);
  // A short particle effect under the name ("shine.pss").
  void Effect(const std::string& name);
  // n engine moves of dt seconds.
  void Frames(int n, float dt);

  TRecordingCanvas Canvas;  // made first and freed last: the form draws into it
  TFormScope Scope;
  TSpriteEngine* Engine = nullptr;
  TGameLevel* Level = nullptr;
};
