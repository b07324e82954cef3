/*
 * Prepares an object world in which a hero can be created and steered by setting key states
 * directly. The constructor loads the pictures, binds the keys and sizes the level; Hero and Hold
 * then work through the global Form1.
 */
#include "tests/support/hero_world.h"

#include "shell/form1.h"
#include "shell/globals.h"

THeroWorld::THeroWorld() : W(std::make_unique<TObjectWorld>()) {
  const struct {
    const char* name;
    int count;
  } pictures[] = {{"actor_stand", 4},    {"actor_walk", 8},  {"actor_flyup", 4},     {"actor_falldown", 4},
                  {"actor_les", 6},      {"actor_dead", 4},  {"actor_dead2", 4},     {"actor_wait", 6},
                  {"actor_wait2", 4},    {"actor_teleport", 8}, {"actor_nextlevel", 15}, {"p_bullet", 1},
                  {"p_bullet2", 1}};
  for (const auto& p : pictures) W->AddImage(p.name, kHeroW, kHeroH, p.count);
  const int keys[6] = {39, 37, 38, 40, 32, 17};
  for (int i = 0; i < 6; ++i) Keys[size_t(i)] = keys[i];
  GameState = gsPlaying;
  W->Level->MapLoader.Info.Width = 3000;
  W->Level->MapLoader.Info.Height = 1000;
}

TActor* THeroWorld::Hero(double x, double y) {
  auto* h = new TActor(W->Engine, x, y, 10);
  Form1->Hero = h;
  return h;
}

// Goes through the binding table: Hold(4) looks up key 32 and marks that key as down.
void THeroWorld::Hold(int binding, bool down) { Form1->KeysDown[size_t(Keys[size_t(binding)])] = down; }
