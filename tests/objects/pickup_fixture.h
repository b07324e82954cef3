#pragma once
// A fresh running-game world per test, with the pictures and effects the pickups and hazards
// look up, a hero to collect them and a log of the sounds.
#include <gtest/gtest.h>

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

  TPlayWorld World;
  TRecordingCanvas& Canvas = World.Canvas;
  TSpriteEngine* const Engine = World.Engine;
  TGameLevel* const Level = World.Level;
  std::vector<std::string> Sounds;
};
