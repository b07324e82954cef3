// The start-up loading screen: the loading picture with its moving dot while the two start-up
// archives load on workers, one after the other; then, in one tick, the fonts, the menu layout,
// the long-lived objects of the game, and the logo.
#include <string>
#include <vector>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "gui/gui_registry.h"
#include "levels/game_level.h"
#include "menus/console.h"
#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/loading_screen.h"
#include "menus/menu_buttons.h"
#include "menus/menu_controls.h"
#include "menus/player_screens.h"
#include "menus/share_screen.h"
#include "objects/cursor.h"
#include "platform/font_archive.h"
#include "platform/image_archive.h"
#include "platform/log.h"
#include "platform/pointer.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/loaders.h"

namespace {

const char kLayoutFile[] = "Data\\gfx.xqa";

// Loads the pictures or fonts of an archive on this thread. A failure only costs what had not
// been loaded yet (what came before the damage stays); a damaged or unreadable archive is
// logged. A missing one is passed over in silence.
void LoadNow(TASDb& archive, const std::string& gameName, void (*load)(TASDb& archive)) {
  archive.FileName = ResolvePath(gameName);
  if (!FileExists(gameName)) return;
  try {
    archive.OpenArchive();
    load(archive);
  } catch (const EDataError& e) {
    LogLine(e.what());
  } catch (const EInOutError& e) {
    LogLine(e.what());
  }
}

void LoadImagesNow(TASDb& archive, const std::string& gameName) {
  LoadNow(archive, gameName, [](TASDb& a) { LoadArchiveImages(Form1->Images, a, false); });
}

void LoadFontsNow(TASDb& archive, const std::string& gameName) {
  LoadNow(archive, gameName, [](TASDb& a) { LoadArchiveFonts(Form1->Fonts, a); });
}

// The controls the screens look up by name, with the class each must have ("" for any). A
// screen that looks up more adds them here.
struct TRequiredControl {
  std::string Name;
  const char* Class;
};

std::vector<TRequiredControl> RequiredControls() {
  std::vector<TRequiredControl> list;
  for (int s = 0; s < kScreenStateCount; ++s) {
    const std::string form = ScreenFormName(static_cast<TScreenState>(s));
    if (!form.empty()) list.push_back({form, ""});
  }
  for (const TMenuButton& b : MenuButtons()) list.push_back({b.Name, "TGuiButton"});
  // The hint panel and its text lines.
  list.push_back({"scr_question", "TGuiForm"});
  for (int i = 1; i <= 5; ++i) list.push_back({"qtext_" + std::to_string(i), "TGuiLabel"});
  // The other controls the game screens look up.
  for (const char* name : {"scompl_1", "word_score", "sc_score", "word_fruits", "sc_fruits", "scr_back", "yourscore",
                           "e_ycountry"})
    list.push_back({name, ""});
  for (const std::string& name : MenuScreenControls()) list.push_back({name, ""});
  for (const TPlayerScreenControl& c : PlayerScreenControls()) list.push_back({c.Name, c.Class});
  for (const std::string& name : ConsoleControls()) list.push_back({name, ""});
  return list;
}

// The first required control that is missing or of another class, described; empty when all
// are there.
std::string FirstMissingControl(TGuiBase& gui) {
  for (const TRequiredControl& r : RequiredControls()) {
    TGuiControl* c = gui.FindControl(r.Name);
    if (!c) return "no control \"" + r.Name + "\"";
    if (*r.Class && c->ClassTitle() != r.Class) return "control \"" + r.Name + "\" is no " + r.Class;
  }
  return {};
}

// The failure report of the start-up loading, as the loader threads give theirs.
void ReportLayoutFailure(const std::string& reason) {
  LogLine(reason);
  FatalExitAndClose("Failed to load graphic!\r" + reason);
}

}  // namespace

void TGameMenu::EnterLoading() {
  GameState = gsLoading;
  DataPreloading = true;
  GDataPreloading = true;
  // The loading pictures come first, on this thread, so that they show at once.
  if (Form1) LoadImagesNow(Form1->Archive3, "Data\\data1.xqa");
  StartPreloader("data.xqa");
  if (Form1) {
    Form1->PreloadDot = 0;
    Form1->PreloadTimer = 0;
  }
  GDataPreloadStarted = false;
}

void TGameMenu::UpdateLoading() {
  RenderAndPresent();
  if (Form1) Form1->Images.DrainPending();
  if (!DataPreloading && !GDataPreloadStarted) {
    GDataPreloadStarted = true;
    GDataPreloading = true;
    StartPreloader("gdata.xqa");
  }
  if (GDataPreloading || !Form1) return;
  FinishLoading();
}

void TGameMenu::FinishLoading() {
  TForm1& f = *Form1;
  // The loading pictures leave the front of the list and come back at its end.
  for (int i = 0; i < 2 && f.Images.Count() > 0; ++i) f.Images.RemoveAt(0);
  LoadImagesNow(f.Archive3, "Data\\data1.xqa");

  // Font indexes of the scenes and the menus follow this order.
  // "data.xqa" as its preloader opened it, under the program folder.
  LoadFontsNow(f.Archive, f.Archive.FileName);
  LoadFontsNow(f.Archive2, "Data\\gdata.xqa");
  LoadFontsNow(f.Archive3, "Data\\data1.xqa");

  f.BaseImageCount = f.Images.Count();
  f.FreeCharKeys = StartFreeCharKeys();
  f.FreeSpecialKeys = StartFreeSpecialKeys();

  if (!f.GuiBase) {
    ReportLayoutFailure(std::string(kLayoutFile) + ": no menu root");
    return;
  }
  if (!FileExists(kLayoutFile)) {
    ReportLayoutFailure(std::string(kLayoutFile) + ": file not exists");
    return;
  }
  // A damaged layout keeps the controls read before the damage; it is fatal only when the
  // screens would miss one of theirs.
  std::string layoutError;
  try {
    LoadGuiFromFile(f.GuiBase->Root(), kLayoutFile);
  } catch (const EDataError& e) {
    layoutError = e.what();
  } catch (const EInOutError& e) {
    layoutError = e.what();
  }
  if (const std::string missing = FirstMissingControl(*f.GuiBase); !missing.empty()) {
    ReportLayoutFailure(layoutError.empty() ? std::string(kLayoutFile) + ": " + missing : layoutError);
    return;
  }
  if (!layoutError.empty()) LogLine(layoutError);
  BindControls();

  for (int i = 0; i < KeyCount && i < static_cast<int>(Keys.size()); ++i) TakeKeyFromFreeSets(Keys[i]);

  TSpriteEngine& engine = GameSession().CreateSpriteEngine();
  engine.Images = &f.Images;
  engine.SetCanvas(f.MyCanvas);

  if (CurrentProfile >= 0 && CurrentProfile < static_cast<int>(f.Profiles.size()))
    PlayerName = f.CurrentProfileSlot().Name;

  ShowSystemPointer(false);

  TXParticleManager& particles = GameSession().CreateParticleManager();
  particles.Canvas = f.MyCanvas;
  particles.Image = f.Images.Item(9);
  particles.LoadFromArchive(f.Archive);
  particles.LoadFromArchive(f.Archive2);

  auto* cursor = new TCursor(&engine);  // the engine owns its sprites
  cursor->HotSpotX = 3;
  cursor->HotSpotY = 3;
  cursor->FollowPointer();
  f.MouseCursor = cursor;

  GameSession().CreateShareScreen().LoadConfig();

  f.ConsoleLines = {};
  f.ConsoleAction = -1;
  ConsoleEnabled = FileExists("console.ini");

  GameSession().CreateGameLevel();

  CurrentLevel = 1;
  f.SetScore(0);
  f.SetLives(1);
  LevelPage = 0;

  OpenScreen(gsLogo);
}
