// The start-up loading screen, in its least form: the loading picture with its moving dot while
// the first two archives load. The start-up loading issue adds the finishing tick (fonts, layout,
// long-lived objects) and the opening of the logo.
#include <cstdio>
#include <string>

#include "menus/game_menu.h"
#include "platform/image_archive.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/loaders.h"

void TGameMenu::EnterLoading() {
  GameState = gsLoading;
  DataPreloading = true;
  GDataPreloading = true;
  if (Form1) {
    // The loading pictures come first, on this thread, so that they show at once. Spelled as
    // the loaders spell the data folder, so that the same folder is found.
    const std::string name = ProgramFolder() + "data\\data1.xqa";
    Form1->Archive3.FileName = ResolvePath(name);
    if (FileExists(name) && Form1->Archive3.OpenArchive()) {
      std::string error;
      if (!LoadArchiveImages(Form1->Images, Form1->Archive3, &error, false))
        std::fprintf(stderr, "%s\n", error.c_str());
    }
  }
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
}
