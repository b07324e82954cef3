// The score sequence in its least form: once "your score" has opened, the game's end runs at
// once (menu music, the level cleared, the score into the table, the high scores or the main
// menu with a fade from black). The score-sequence issue replaces it with the count-up, the
// country and the send screens.
#include "menus/score_sequence.h"

#include "levels/game_level.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/scene_links.h"
#include "shell/form1.h"
#include "shell/globals.h"

void InstallScoreSequenceHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsYourScore] = {[] { ShowInFront("scr_yourscoreis"); },
                                [m] {
                                  TGameMenu::RenderAndPresent();
                                  if (m->Transitioning || !Form1) return;
                                  if (!SceneServices().MusicPlaying(0)) SceneServices().PlayMusic(0);
                                  PlayClick(*m);
                                  HideToBack("scr_yourscoreis");
                                  if (!Form1->GameFinished && Form1->GameLevel) Form1->GameLevel->Clear();
                                  if (m->InsertHighScore()) {
                                    HighScoreTab = Difficulty;
                                    m->OpenScreen(gsHighScore);
                                  } else {
                                    m->OpenScreen(gsMainMenu);
                                  }
                                  m->StartFade(false, true, 0, 80, 100);
                                },
                                [] { HideToBack("scr_yourscoreis"); }};
}
