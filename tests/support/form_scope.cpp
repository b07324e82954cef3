/*
 * Creates a form over freshly reset globals and publishes it as Form1 for as long as the scope
 * lives.
 */
#include "tests/support/form_scope.h"

#include "platform/backend.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"

TFormScope::TFormScope() {
  SetBackend(TBackendKind::Headless);
  ResetGlobals();
  CapturedDialogs().clear();
  Owned = new TForm1();
  Form1 = Owned;
}

TFormScope::~TFormScope() {
  delete Owned;
  Form1 = nullptr;
}
