// The play values the scripts read: TileCount, CameraX, CameraY. (`play LEVEL` goes through the
// level start: driver/screens.cpp.)
#include "driver/play.h"

#include <charconv>
#include <string>

#include "engine/sprite_engine.h"
#include "objects/game_classes.h"
#include "platform/driver_values.h"
#include "shell/form1.h"

namespace {

// Gives the shortest text that reads back as the same double, such as "12.5"; 64 characters are
// ample for that.
std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// Skips sprites marked dead that are still in the engine's list, and counts classes derived from
// TTile as well.
int32_t LiveTiles() {
  if (!Form1 || !Form1->SpriteEngine) return 0;
  int32_t n = 0;
  for (TSprite* s : Form1->SpriteEngine->Sprites())
    if (!s->Dead() && dynamic_cast<TTile*>(s)) ++n;
  return n;
}

}  // namespace

void RegisterPlayDriverCommands() {
  RegisterDriverValue("TileCount", [] { return std::to_string(LiveTiles()); });
  // Without a form this reads "0", the same as a camera standing at 0.
  RegisterDriverValue("CameraX", [] { return Form1 ? Real(Form1->CameraX) : std::string("0"); });
  RegisterDriverValue("CameraY", [] { return Form1 ? Real(Form1->CameraY) : std::string("0"); });
}

void UnregisterPlayDriverCommands() {
  for (const char* name : {"TileCount", "CameraX", "CameraY"}) UnregisterDriverValue(name);
}
