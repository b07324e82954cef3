#include "shell/form1.h"

#include "shell/globals.h"

TForm1* Form1 = nullptr;

// The form's construction only lays out the components; FormCreate does the start-up.
TForm1::TForm1() {
  Timer.Speed = 70.0;
  Timer.MaxFPS = 1000000;
  Timer.Enabled = false;
  Archive.FileName = "Data\\data.xqa";
  Archive2.FileName = "Data\\gdata.xqa";
  Archive3.FileName = "Data\\data1.xqa";
  Archive4.OpenMode = TASDb::opUpdate;
  Timer1.Interval = 100;
  Timer1.Enabled = false;
}

// The objects its handles point at belong to the game session (menus/game_session.h).
TForm1::~TForm1() = default;

TProfile& TForm1::CurrentProfileSlot() {
  const bool inside = CurrentProfile >= 0 && CurrentProfile < static_cast<int32_t>(Profiles.size());
  return Profiles[inside ? static_cast<size_t>(CurrentProfile) : 0];
}

const TProfile& TForm1::CurrentProfileSlot() const {
  return const_cast<TForm1*>(this)->CurrentProfileSlot();
}

void TForm1::AdvanceScreenTimer() { ScreenTimer += FrameTime; }

void TForm1::AddConsoleLine(const std::string& line) {
  for (size_t i = ConsoleLines.size() - 1; i > 0; --i) ConsoleLines[i] = ConsoleLines[i - 1];
  ConsoleLines[0] = line;
}

void TForm1::ClearKeysReleased() { KeysReleased.fill(false); }
