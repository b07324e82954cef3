/*
 * Prepares the globals and a game folder for running the game inside the test process, and shuts
 * it down before the folder goes.
 */
#include "tests/support/in_process_game.h"

#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/globals.h"

void TInProcessGame::SetUp() {
  SetBackend(TBackendKind::Headless);
  TGameFolder::SetUp();
  // A failed assertion in the base set-up returns only from there.
  if (HasFatalFailure()) return;
  SetProgramFolder(Dir);
  ResetGlobals();
  Application.ResetForTests();
  CapturedDialogs().clear();
  CapturedShellOpens().clear();
}

void TInProcessGame::TearDown() {
  GameShutdown();
  Application.ResetForTests();
  SetProgramFolder("");
  TGameFolder::TearDown();
}
