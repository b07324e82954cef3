// Tiles: placement, collision quads, the attached decoration, animations and particle effects.
#include <cmath>

#include "engine/depth.h"
#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/kind_table.h"
#include "objects/game_classes.h"
#include "objects/tile_shapes.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Builds a terrain tile with whatever its kind or picture calls for (eyes, lid, machine parts,
// lights, fountain, sparkle) and keeps it all together while the level scrolls. The constructor
// stores an offset for each attached sprite, and DoMove recomputes the tile's screen position from
// the camera, then its collision quads, then the followers, so that order matters. DoDraw paints
// the lights and particle systems after the tile itself and also ends a finished sparkle, which
// lets DoMove start the next. A tile that leaves the active area kills itself, takes its
// attachments along and clears the created mark it set in the map loader.
constexpr double Ticks = 75.0;  // object timers count ticks of 1/75 s

struct TEyeSetup {
  int32_t Kind;     // the tile kind
  int32_t EyeKind;
  // At is only the offset at which the eye is created; Rest and Range are copied into the eye and
  // stay with it for aiming. The 1 and 2 sets belong to the two eyes of the tile.
  float At1[2], Rest1[2], Range1[2];
  float At2[2], Rest2[2], Range2[2];
};

// clang-format off
const TEyeSetup EyeSetups[] = {
    {401, 0, {49, 44}, {49, 44}, {4, 3}, {56, 44}, {56, 44}, {2, 3}},
    {402, 1, {37, 10}, {37, 8}, {3, 2}, {43, 5}, {42, 4}, {2, 2}},
    {403, 2, {154, 150}, {152, 147}, {3, 6}, {162, 150}, {162, 147}, {4, 6}},
    {404, 3, {168, 173}, {168, 140}, {2, 3}, {140, 139}, {173, 139}, {2, 3}},
    {405, 3, {132, 150}, {132, 150}, {2, 3}, {138, 148}, {136, 148}, {2, 2}},
    {406, 5, {107, 76}, {105, 73}, {2, 4}, {113, 76}, {111, 73}, {2, 4}},
    {407, 5, {107, 125}, {105, 124}, {3, 2}, {115, 124}, {113, 124}, {3, 2}},
    {408, 6, {109, 95}, {108, 93}, {3, 2}, {114, 99}, {114, 96}, {2, 3}},
    {409, 7, {110, 128}, {110, 127}, {3, 3}, {118, 127}, {118, 127}, {3, 3}},
    {410, 8, {150, 155}, {148, 155}, {5, 5}, {167, 155}, {165, 154}, {6, 8}},
    {411, 9, {114, 78}, {114, 77}, {2, 2}, {117, 83}, {117, 82}, {2, 2}},
    {413, 6, {67, 47}, {67, 47}, {1, 3}, {71, 45}, {71, 45}, {1, 3}},
    {414, 6, {104, 67}, {104, 67}, {2, 2}, {109, 68}, {109, 68}, {2, 2}},
    {415, 7, {134, 132}, {134, 132}, {3, 3}, {143, 132}, {143, 132}, {2, 3}},
    {416, 7, {128, 126}, {128, 126}, {3, 3}, {137, 126}, {137, 126}, {3, 3}},
    {417, 8, {151, 175}, {151, 175}, {5, 5}, {168, 174}, {168, 174}, {6, 8}},
    {418, 8, {151, 174}, {151, 174}, {5, 5}, {168, 172}, {168, 172}, {6, 8}},
    {419, 7, {112, 117}, {111, 116}, {2, 2}, {119, 117}, {118, 116}, {2, 2}},
    {420, 7, {112, 117}, {111, 116}, {2, 2}, {119, 117}, {118, 116}, {2, 2}},
    {421, 7, {112, 117}, {111, 116}, {2, 2}, {119, 117}, {118, 116}, {2, 2}},
};
// clang-format on

const TEyeSetup* FindEyeSetup(int32_t kind) {
  for (const TEyeSetup& e : EyeSetups)
    if (e.Kind == kind) return &e;
  return nullptr;
}

bool IsPadKind(int32_t kind) { return kind == 30 || kind == 1030 || kind == 2030; }
// Kind 25 and 401 to 413 start a sparkle at creation.
bool SparklesAtOnce(int32_t kind) { return kind == 25 || (kind >= 401 && kind <= 413); }
// Wider than SparklesAtOnce: kinds 414 to 499 get no sparkle at creation and wait for the
// ShineTimer set in the constructor, at least 50 ticks or about 0.67 s.
bool Sparkles(int32_t kind) { return kind == 25 || (kind >= 401 && kind <= 499); }

// Null while there is no form or no level, so callers test the result before touching the map.
TMapLoader* CurrentMap() { return Form1 && Form1->GameLevel ? &Form1->GameLevel->MapLoader : nullptr; }

// toOther looks the name up in the first column and returns the second; false goes the other way.
// A name not found in the column searched comes back unchanged.
std::string SwappedSpiderImage(const std::string& name, bool toOther) {
  static const char* const pairs[][2] = {
      {"pauk1_stay", "pauk1_other"}, {"pauk2_stay", "pauk2_other"}, {"pauk3_stay", "pauk3_other"}};
  for (const auto& p : pairs)
    if (name == p[toOther ? 0 : 1]) return p[toOther ? 1 : 0];
  return name;
}

}  // namespace

bool SpriteInActiveArea(const TSprite& s) {
  // The bounds are outside here, while TTile::DoMove kills only beyond them: at X = -350 exactly
  // this returns false, yet a tile survives.
  return s.X > -350 && s.X < 1150 && s.Y > -300 && s.Y < 900;
}

TTile::TTile(TSpriteEngine* engine, const std::string& imageName, int32_t kind, int32_t index,
             double screenX, double screenY, double z, int32_t mapIndex, int32_t gridX, int32_t gridY,
             double worldX, double worldY)
    : TSprite(engine), Kind(kind) {
  // The picture comes first because the collision quads, fountain and sparkle below all use its
  // pattern size.
  SetImageName(imageName);
  SetX(static_cast<float>(screenX));
  SetY(static_cast<float>(screenY));
  SetZ(RoundHalfEven(z));
  GridX = gridX;
  GridY = gridY;
  WorldX = worldX;
  WorldY = worldY;
  UpdateCollisionQuads();
  MapIndex = mapIndex;
  // Marks the map entry as having a live tile; Kill clears the same mark through MapIndex. The
  // lookup of the pad's map object below uses index instead.
  if (TMapLoader* map = CurrentMap()) map->SetCreated(mapIndex, true);
  CullRect = {-500, -500, 1300, 1100};
  ShineTimer = Random(100) + 50;

  const int32_t depth = Z();
  if (IsPadKind(kind)) {
    const TObjectInfo* o = CurrentMap() ? CurrentMap()->Object(index) : nullptr;
    // The rise from the tile to its first checkpoint: a pad at WorldY 600 with the checkpoint at
    // 450 gets 150. -1 stands for a pad with no object or no checkpoint.
    PadHeight = o && !o->CheckPoints.empty() ? WorldY - o->CheckPoints[0].Y : -1;
  }
  if (kind == 2030) {
    // The offsets are kept as well as used here, since DoMove places the parts from them again
    // after every scroll.
    PartOffsets[0] = {86, 41};
    PartOffsets[1] = {74, 43};
    Parts[0] = new TMehanizmPart(engine, 11, double(X) + 86, double(Y) + 41, DepthAbove(depth, 1));
    Parts[1] = new TMehanizmPart(engine, 12, double(X) + 74, double(Y) + 43, DepthAbove(depth, 1));
    PartCount = 2;
  }
  if (const TEyeSetup* e = FindEyeSetup(kind)) {
    const float* at[2] = {e->At1, e->At2};
    const float* rest[2] = {e->Rest1, e->Rest2};
    const float* range[2] = {e->Range1, e->Range2};
    for (int i = 0; i < 2; ++i) {
      TEye* eye = new TEye(engine, e->EyeKind, double(X) + at[i][0], double(Y) + at[i][1], DepthAbove(depth, 1));
      eye->RestX = rest[i][0];
      eye->RestY = rest[i][1];
      eye->RangeX = range[i][0];
      eye->RangeY = range[i][1];
      if (i == 1 && kind != 406 && kind != 413 && kind != 414) eye->MirrorX = 1;
      Eyes[size_t(i)] = eye;
    }
    HasEyes = true;
    EyeCount = 2;
  }
  if (kind == 402) {
    // Two depth steps above the tile, where the eyes are one, so the lid can cover them.
    TVeki* lid = new TVeki(engine, 1, double(X) + 33, double(Y) + 1, DepthAbove(depth, 2), 250, 45);
    lid->OffsetX = 33;
    lid->OffsetY = 1;
    Lid = lid;
    HasLid = true;
  }
  if (kind == 412) {
    static const int32_t partKinds[4] = {13, 14, 15, 16};
    static const TPoint2 offsets[4] = {{113, 77}, {15, 139}, {15, 139}, {2, 60}};
    for (size_t i = 0; i < 4; ++i) {
      PartOffsets[i] = offsets[i];
      Parts[i] = new TMehanizmPart(engine, partKinds[i], double(X) + offsets[i].x,
                                   double(Y) + offsets[i].y, DepthAbove(depth, 1));
    }
    PartCount = 4;
  }
  // For kinds 423 and 424 AnimValue is a speed factor drawn per tile, so neighbours do not animate
  // in step. For kind 425 it is a countdown in ticks.
  if (kind == 423) AnimValue = Random(50) / 100.0 + 0.5;
  if (kind == 424) AnimValue = Random(20) / 100.0 + 0.4;
  if (kind == 425) {
    SpiderActive = false;
    AnimValue = Random(100) + 100;
  }

  // The fountain is spawned in world coordinates, so DoDraw adds the camera when it paints it. The
  // sparkle is spawned in screen coordinates and is painted with no offset.
  if (imageName == "fontan" && ParticleManager)
    FountainSystem = ParticleManager->SpawnTagged(
        "fontan.pss", static_cast<float>(WorldX + PatternWidth() / 2.0 + 2), static_cast<float>(WorldY),
        TagDontPaint);

  if (Form1 && Form1->ShineEnabled) {
    if (SparklesAtOnce(kind)) {
      ShineTimer = Random(300) + 150;
      StartShine();
    }
    if (imageName == "trees1") {
      static const TPoint2 offsets[2] = {{21, 118}, {173, 107}};
      for (size_t i = 0; i < 2; ++i) {
        LightOffsets[i] = offsets[i];
        Lights[i] = new TLight(engine, "light1", double(X) + offsets[i].x, double(Y) + offsets[i].y,
                               DepthAbove(depth, 1));
      }
      LightCount = 2;
    }
  }
}

void TTile::StartShine() {
  const int32_t w = PatternWidth(), h = PatternHeight();
  // The x offset is drawn before the y offset.
  const int32_t dx = Random(w - 10);
  const int32_t dy = Random(h - 20);
  const float px = static_cast<float>(double(X) + 10 + dx);
  const float py = static_cast<float>(double(Y) + 10 + dy);
  TXParticleSystem* p = ParticleManager ? ParticleManager->SpawnTagged("shine.pss", px, py, TagMoveMeDontPaint) : nullptr;
  ShineSystem = p;
  // Records that a system really started. Without it DoDraw could not tell a failed start from a
  // system the manager has since freed, as both read back as null.
  ShineHeld = p != nullptr;
  // Set even when the start failed: with no system to finish, this tile sparkles no more.
  ShineActive = true;
}

void TTile::UpdateCollisionQuads() {
  const TTileShape* shape = FindTileShape(Kind);
  // A kind without a shape leaves its quads as they were.
  if (!shape) return;
  const int32_t w = PatternWidth(), h = PatternHeight();
  MainQuad = ShapeQuad(shape->Main, X, Y, w, h);
  if (shape->HasSecond) SecondQuad = ShapeQuad(shape->Second, X, Y, w, h);
}

void TTile::Place() {
  // Free kinds sit at their exact world position, others on the 75-pixel grid: GridX 4 with
  // CameraX -120 gives X = 4 * 75 - 120 = 180. Both are computed afresh from the camera, so no
  // rounding error builds up.
  if (IsFreeTileKind(Kind)) {
    SetX(static_cast<float>(Form1->CameraX + WorldX));
    SetY(static_cast<float>(Form1->CameraY + WorldY));
  } else {
    SetX(static_cast<float>(GridX * 75.0 + Form1->CameraX));
    SetY(static_cast<float>(GridY * 75.0 + Form1->CameraY));
  }
}

void TTile::AnimateFrames() {
  // Plays pictures 0 to 5 and back to 0, then stops. Turning round at 5 uses up one step without
  // changing the picture. PadDirection is left at -1, so a new run needs it set to 1 along with
  // PadAnimating.
  if (AnimTimer > 2) {
    if (PadDirection == 1) {
      if (PatternIndex < 5)
        SetPatternIndex(PatternIndex + 1);
      else
        PadDirection = -1;
    } else {
      if (PatternIndex > 0)
        SetPatternIndex(PatternIndex - 1);
      else
        PadAnimating = false;
    }
    AnimTimer = 0;
  }
  AnimTimer += double(FrameTime) * Ticks;
  if (Kind == 2030) {
    // Turns false as soon as the picture is back at 0, while PadAnimating still holds. The parts
    // must get their -1 then, because this method is no longer called once the flag drops.
    const bool turning = PadDirection == 1 || (PadDirection == -1 && PatternIndex > 0);
    for (int32_t i = 0; i < PartCount && i < 4; ++i)
      if (TMehanizmPart* p = Parts[size_t(i)].Get()) p->SetMode(turning ? 1 : -1);
  }
}

void TTile::AnimateDecoration(float dt) {
  const double ticks = double(dt) * Ticks;
  switch (Kind) {
    case 421:
    case 422:
    case 423:
    case 424: {
      const int32_t last = Kind == 421 ? 6 : 11;
      // A picture changes once the timer passes 6. With an AnimValue of 0.5 that takes over 12
      // ticks, about 0.16 s.
      if (AnimTimer > 6) {
        SetPatternIndex(PatternIndex < last ? PatternIndex + 1 : 0);
        AnimTimer = 0;
      }
      if (Kind == 421)
        AnimTimer += ticks;
      else if (Kind == 422)
        AnimTimer += ticks / 1.6;
      else
        AnimTimer += ticks * AnimValue;
      break;
    }
    case 425:
      // While waiting, the spider loops pictures 0 to 5 and AnimValue runs down. The swap is
      // tested only on a picture step, so it can come slightly after zero. The other image then
      // plays once up to picture 32 before the first returns with a new countdown.
      if (!SpiderActive) {
        if (AnimTimer > 6) {
          SetPatternIndex(PatternIndex < 5 ? PatternIndex + 1 : 0);
          if (!(AnimValue > 0)) {
            SetPatternIndex(0);
            SetImageName(SwappedSpiderImage(ImageName(), true));
            SpiderActive = true;
          }
          AnimTimer = 0;
        }
        AnimValue -= ticks;
      } else if (AnimTimer > 6) {
        if (PatternIndex < 32) {
          SetPatternIndex(PatternIndex + 1);
        } else {
          // The index is reset before the image changes, because the two images use different
          // numbers of pictures.
          SetPatternIndex(0);
          SetImageName(SwappedSpiderImage(ImageName(), false));
          SpiderActive = false;
          AnimValue = Random(100) + 100;
        }
        AnimTimer = 0;
      }
      AnimTimer += ticks;
      break;
    default:
      break;
  }
}

void TTile::DoMove(float dt) {
  TSprite::DoMove(dt);
  if (PadAnimating) AnimateFrames();
  if (Form1->ShineEnabled && Sparkles(Kind)) {
    // From the position of the previous frame.
    if (ShineTimer < 0 && !ShineActive) {
      // At least 150 ticks, or 2 s, to the next start. If the timer drops below zero while the old
      // sparkle still runs, the new one waits until DoDraw clears ShineActive.
      ShineTimer = Random(300) + 150;
      StartShine();
    }
    if (ShineTimer > 0) ShineTimer -= double(dt) * Ticks;
  }
  Place();
  UpdateCollisionQuads();
  // The eyes are aimed from the position just placed; with no living hero they are left alone.
  if (HasEyes && Form1->HeroAlive)
    for (int32_t i = 0; i < EyeCount && i < 2; ++i)
      if (TEye* eye = Eyes[size_t(i)].Get()) AimEyeAtHero(*eye, X, Y);
  if (HasLid)
    if (TVeki* lid = Lid.Get()) {
      lid->SetX(static_cast<float>(double(X) + lid->OffsetX));
      lid->SetY(static_cast<float>(double(Y) + lid->OffsetY));
    }
  AnimateDecoration(dt);
  for (int32_t i = 0; i < LightCount && i < 2; ++i)
    if (TLight* l = Lights[size_t(i)].Get()) {
      // Centres the light on its offset. The constructor put its corner there, so the first move
      // shifts it by half its size.
      l->SetX(static_cast<float>(double(X) + LightOffsets[size_t(i)].x - l->PatternWidth() / 2.0));
      l->SetY(static_cast<float>(double(Y) + LightOffsets[size_t(i)].y - l->PatternHeight() / 2.0));
    }
  for (int32_t i = 0; i < PartCount && i < 4; ++i)
    if (TMehanizmPart* p = Parts[size_t(i)].Get()) {
      p->SetX(static_cast<float>(double(X) + PartOffsets[size_t(i)].x));
      p->SetY(static_cast<float>(double(Y) + PartOffsets[size_t(i)].y));
    }
  // The bounds themselves are inside.
  if (X < -350 || X > 1150 || Y > 900 || Y < -300) Kill();
}

void TTile::DoDraw() {
  TSprite::DoDraw();
  for (int32_t i = 0; i < LightCount && i < 2; ++i)
    if (TLight* l = Lights[size_t(i)].Get()) l->DoDraw();
  TAsphyreCanvas* engineCanvas = Engine()->Canvas;
  if (TXParticleSystem* f = FountainSystem.Get(); f && engineCanvas)
    f->Draw(*engineCanvas, Trunc(Form1->CameraX), Trunc(Form1->CameraY));
  if (ShineActive && ShineHeld) {
    TXParticleSystem* s = ShineSystem.Get();
    // A system the manager has freed has finished too.
    if (!s || (!s->Emitting() && s->Count() <= 0)) {
      ShineActive = false;
      ShineHeld = false;
      ShineSystem = nullptr;
    } else if (Form1->MyCanvas) {
      s->Draw(*Form1->MyCanvas, 0, 0);
    }
  }
}

void TTile::Kill() {
  // A repeated call must not clear the created mark again, since the map entry may by then belong
  // to a new tile.
  if (Dead()) return;
  if (TMapLoader* map = CurrentMap()) map->SetCreated(MapIndex, false);
  // Attached sprites are separate engine sprites and would outlive the tile. Each handle is
  // checked because its sprite may already be gone.
  for (int32_t i = 0; i < EyeCount && i < 2; ++i)
    if (TEye* eye = Eyes[size_t(i)].Get()) eye->Kill();
  if (HasLid)
    if (TVeki* lid = Lid.Get()) lid->Kill();
  if (TXParticleSystem* f = FountainSystem.Get()) f->Stop(true);
  if (TXParticleSystem* s = ShineSystem.Get()) s->Stop(true);
  for (int32_t i = 0; i < LightCount && i < 2; ++i)
    if (TLight* l = Lights[size_t(i)].Get()) l->Kill();
  for (int32_t i = 0; i < PartCount && i < 4; ++i)
    if (TMehanizmPart* p = Parts[size_t(i)].Get()) p->Kill();
  TSprite::Kill();
}
