#pragma once
// A fresh running-game world per test, with the pictures and effects the pickups and hazards
// look up, a hero to collect them and a log of the sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "objects/actor.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/support/play_world.h"
#include "tests/support/recording_canvas.h"

class PickupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameState = gsPlaying;
    Form1->SetScore(0);
    Form1->SetLives(3);
    Form1->WeaponDamage = 20;
    AddImage("actor_stand", 40, 100);
    OnEffectPlayed = [this](const std::string& key) { Sounds.push_back(key); };
  }
  void TearDown() override { OnEffectPlayed = nullptr; }

  void AddImage(const std::string& name, int w, int h, int patterns = 1) { World.Image(name, w, h, patterns); }
  // A particle definition that emits for a quarter of a second.
  void AddEffect(const std::string& name) {
    TParticleSettings s = ZeroParticleSettings();
    s.Duration = 0.25f;
    ParticleManager->AddDefinition(s, name);
  }
  // A particle definition whose particles are drawn: 100 a second for half a second, each
  // staying half a second where it was born, with the 8 x 8 picture "particles".
  void AddDrawnEffect(const std::string& name) {
    if (!ParticleImage) ParticleImage = MakeTestImage("particles", 8, 8);
    ParticleManager->Image = ParticleImage.get();
    TParticleSettings s = ZeroParticleSettings();
    s.EmitRate = 100;
    s.Duration = 0.5f;
    s.LifeMin = s.LifeMax = 0.5f;
    s.ScaleStart = s.ScaleMiddle = s.ScaleEnd = 1;
    s.ColorStart = s.ColorMiddle = s.ColorEnd = 0xFFFFFFFF;
    s.MiddleTime = 0.5f;
    ParticleManager->AddDefinition(s, name);
  }
  // The centres of the particles drawn on the canvas so far.
  std::vector<TPoint2> ParticlesDrawn() const {
    std::vector<TPoint2> out;
    for (const TDrawCall& c : Canvas.Calls)
      if (c.Image == "particles")
        out.push_back({(c.Corners[0].x + c.Corners[2].x) / 2, (c.Corners[0].y + c.Corners[2].y) / 2});
    return out;
  }
  // The hero at a screen point with a contact box of w x h there.
  TActor* MakeHero(float x, float y, float w = 40, float h = 100) {
    auto* hero = new TActor(Engine, x, y, 10);
    hero->X = x;
    hero->Y = y;
    hero->Quad = QuadBox(x, y, w, h);
    Form1->Hero = hero;
    Form1->HeroAlive = true;
    return hero;
  }
  int CountAlive(const std::string& name) const {
    int n = 0;
    for (TSprite* s : Engine->Sprites())
      if (!s->Dead() && s->Name == name) ++n;
    return n;
  }
  int CountPlayed(const std::string& key) const {
    int n = 0;
    for (const auto& s : Sounds) n += s == key;
    return n;
  }

  std::unique_ptr<TAsphyreImage> ParticleImage;  // outlives the manager that points at it
  TPlayWorld World;
  TRecordingCanvas& Canvas = World.Canvas;
  TSpriteEngine* const Engine = World.Engine;
  TGameLevel* const Level = World.Level;
  std::vector<std::string> Sounds;
};
