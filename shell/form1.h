#pragma once
// The main form: the root of the object graph and, with shell/globals.h, the shared game
// state that every part of the game reads and writes directly.
//
// Its member functions need nothing above the shell; the form's events, the frame and the scene
// drawing are the screens' routines (menus/form_main.h, frame_tick.h, scene_render.h).
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/asdb.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/handle.h"
#include "platform/images.h"
#include "platform/input.h"
#include "shell/game_types.h"
#include "shell/globals.h"

class TGameMenu;
class TSpriteEngine;
class TCursor;
class TGameLevel;
class TActor;
class TShaman;
class TBonus;
class TPortal;
class TBack;
class TGuiBase;
class TAnimatedSprite;
class TSprite;

using TKeySet = std::bitset<256>;

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- components, in the order the form creates them ---
  TAsphyreDevice Device;
  TAsphyreTimer Timer;
  TAsphyreCanvas* MyCanvas = nullptr;  // the device's canvas (or a test's recording canvas)
  TAsphyreImages Images;
  TAsphyreFonts Fonts;
  TASDb Archive;   // "Data\data.xqa"
  TGuiBase* GuiBase = nullptr;  // not owned: GuiBase, GameMenu, SpriteEngine and GameLevel belong to the game session
  TASDb Archive2;  // "Data\gdata.xqa", later each level archive
  TASDb Archive3;  // "Data\data1.xqa"
  TAsphyreMouse AsphyreMouse1;
  TTimer Timer1;   // 100 ms
  TASDb Archive4;  // update mode: "gdata.xqa" is created empty when missing

  // --- shared state ---
  // Sprites that the engine may free are held through TRef handles (platform/handle.h).
  std::array<bool, 256> KeysDown{};
  std::array<bool, 256> KeysReleased{};
  std::array<TProfile, 10> Profiles{};
  // The profile of CurrentProfile; an index outside 0..9 (a bad settings file, a deleted last
  // profile) reads slot 0 rather than past the array.
  TProfile& CurrentProfileSlot();
  const TProfile& CurrentProfileSlot() const;
  TGameMenu* GameMenu = nullptr;
  int32_t HelpPage = 0, HelpPageCount = 0;
  std::array<THighScoreRow, 11> HighScores{};  // rows 1..10
  std::vector<TSoundEntry> Sounds;
  int32_t SoundCount = 0;
  TSpriteEngine* SpriteEngine = nullptr;
  TRef<TCursor> MouseCursor;
  TKeySet FreeCharKeys, FreeSpecialKeys;
  float ScreenTimer = 0;
  float TallyTimer1 = 0, TallyTimer2 = 0, TallyTimer3 = 0, TallyStep = 0;
  bool LevelComplete = false;
  bool LifeLost = false, GameOver = false, GameFinished = false;
  std::string LivesText, ScoreText;
  float ShownScore = 0;
  int32_t HowToPlayPage = 0, StoryPage = 0;
  int32_t BaseImageCount = 0;
  std::array<std::string, 5> ConsoleLines;
  int32_t ConsoleAction = -1;
  TGameLevel* GameLevel = nullptr;
  TRef<TActor> Hero;
  TRef<TShaman> Boss;
  double CameraDeltaX = 0, CameraDeltaY = 0;
  double CameraX = 0, CameraY = 0;
  int32_t CrystalsLeft = 0, CrystalsTotal = 0, FruitsLeft = 0, FruitsTotal = 0;
  TRef<TBonus> ExitPortal;
  bool HasExitPortal = false;
  std::array<TRef<TPortal>, 10> Portals{};
  // The device runs the 800 x 600 window because the chosen mode would not start; saving
  // keeps the player's own full-screen choice.
  bool DeviceFallback = false;
  double RespawnX = 0, RespawnY = 0, RespawnZ = 0;
  bool HeroAlive = false, BossPresent = false, ShineEnabled = false, MouseControl = false;
  float CursorIdleTime = 0;
  TRef<TBack> StaticBack;
  TRef<TBack> ParallaxBack;
  double HintAlpha = 0;
  bool HintShown = false;
  int32_t LevelOverride = -1;
  std::string MapOverride = "0";
  TRef<TSprite> BonusIconPanel;
  TRef<TSprite> BonusBarPanel;
  TRef<TAnimatedSprite> HeroFace;
  TRef<TSprite> BonusBar;
  TRef<TSprite> LogoSprite;  // the logo screen's picture while it is open
  bool FadingIn = false, FadingOut = false;
  double FadeInSpeed = 0, FadeOutSpeed = 0, FadeDuration = 0, FadeTimer = 0;
  double ArrivalTimer = 0;
  bool ArrivalRunning = false;
  bool HowToPlayPending = false;
  double DifficultyFactor = 0, WeaponDamage = 0, ContactDamage = 0;
  int32_t AllFruitsBonus = 0;
  double BossDefeatDelay = 0;
  double EndPhase = 0, EndWait = 0;
  double PressEndAlpha = 0;
  int32_t CurrentTrack = 0;
  double PreloadDot = 0, PreloadTimer = 0;

  // --- state helpers ---
  void AdvanceScreenTimer();  // the screens' clock: ScreenTimer += FrameTime
  void AddConsoleLine(const std::string& line);  // newest first, the oldest dropped
  void ClearKeysReleased();

  // --- sound effects and music (shell/sound.cpp) ---
  void LoadSounds();
  void AddSound(const std::string& file, const std::string& key);
  void PlaySound(const std::string& key);
  void PlayMusic(int track);
  void PauseMusic();
  void ResumeMusic();

  // --- encoded score and lives (shell/codec.cpp) ---
  void SetScore(int32_t score);
  int32_t GetScore();
  void SetLives(int32_t lives);
  int32_t GetLives();
};

extern TForm1* Form1;
