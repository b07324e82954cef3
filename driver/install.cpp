/*
 * Ties the parts of the driver together and hands them to the program as a pair of start-up and
 * shutdown callbacks. Installing registers the game state, the screenshot function and then each
 * part's values and commands; removing undoes the same list in the same order, not in reverse. A
 * part added to one function needs its counterpart in the other.
 */
#include "driver/install.h"

#include <string>

#include "driver/campaign.h"
#include "driver/console.h"
#include "driver/core.h"
#include "driver/enemies.h"
#include "driver/exit.h"
#include "driver/gui.h"
#include "driver/hero.h"
#include "driver/pickups.h"
#include "driver/play.h"
#include "driver/screens.h"
#include "driver/settings.h"
#include "driver/soak.h"
#include "menus/program_entry.h"
#include "platform/driver_values.h"
#include "shell/form1.h"
#include "shell/game_types.h"
#include "shell/globals.h"

void UseGameDriver() { SetStartupHook({InstallGameDriver, RemoveGameDriver}); }

void InstallGameDriver() {
  RegisterDriverValue("GameState", [] { return std::string(ScreenStateName(GameState)); });
  // Reports failure instead of touching the device when there is no form.
  SetDriverScreenshot([](const std::string& path) { return Form1 && Form1->Device.SaveScreenshotPng(path); });
  RegisterScreenDriverValues();
  RegisterCoreDriverValues();
  RegisterSettingsDriver();
  RegisterPickupDriverValues();
  RegisterPlayDriverCommands();
  RegisterEnemyDriverValues();
  RegisterHeroDriverValues();
  RegisterExitDriverValues();
  RegisterConsoleDriverValues();
  RegisterSoakDriver();
  RegisterGuiDriver();
  // Last: it wraps the form's timers as they are now.
  RegisterCampaignDriver();
}

void RemoveGameDriver() {
  UnregisterDriverValue("GameState");
  SetDriverScreenshot(nullptr);
  UnregisterScreenDriverValues();
  UnregisterCoreDriverValues();
  UnregisterSettingsDriver();
  UnregisterPickupDriverValues();
  UnregisterPlayDriverCommands();
  UnregisterEnemyDriverValues();
  UnregisterHeroDriverValues();
  UnregisterExitDriverValues();
  UnregisterConsoleDriverValues();
  UnregisterSoakDriver();
  UnregisterGuiDriver();
  // The campaign driver is undone last, so it cannot count on the other parts still being
  // registered.
  UnregisterCampaignDriver();
}
