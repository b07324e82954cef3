// The exit screen's settings file "kresd\config.ini": read it as the start-up does, in a scratch
// folder with a picture "a.png" and a target "t.txt" for it to name, then hover, draw and click:
// only files of that folder reach the opener.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "menus/share_screen.h"
#include "platform/ascii.h"
#include "platform/backend.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "tools/lib/image_entry.h"

namespace fs = std::filesystem;

namespace {
struct TScratchGame {
  TNullCanvas Canvas;
  std::unique_ptr<TForm1> Form;
  TScratchGame() {
    SetBackend(TBackendKind::Headless);  // the shell's opens are only recorded
    const fs::path dir = fs::temp_directory_path() / ("vorpel_fuzz_exit_" + std::to_string(getpid()));
    fs::create_directories(dir / "kresd");
    fs::current_path(dir);
    WritePng("a.png", TRgbaPicture(8, 8, 0xFF0000FF));
    std::ofstream("t.txt") << "target";
    Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    Form->MyCanvas = &Canvas;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TScratchGame game;
  std::ofstream("kresd/config.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TShareScreen screen;
  screen.LoadConfig();
  // Tenths of whole seconds, unless S x 10 had to stop at a 32-bit bound.
  const int32_t tenths = screen.Countdown;
  if (tenths % 10 != 0 && tenths != std::numeric_limits<int32_t>::max() && tenths != std::numeric_limits<int32_t>::min())
    FuzzFinding("countdown neither whole seconds nor a 32-bit bound");
  if (!screen.Active && tenths != 0) FuzzFinding("a countdown with the screen off");
  if (screen.CountdownText().empty() != (tenths <= 0)) FuzzFinding("countdown number shown after the end or missing before it");
  if (!screen.Active && screen.Buttons) FuzzFinding("buttons kept with the screen off");
  size_t buttons = 0;
  for (TButton* b = screen.Buttons.get(); b; b = b->Next.get()) {
    // Every button takes at least five lines of at least two bytes.
    if (++buttons * 10 > size) FuzzFinding("more buttons than the file holds");
    b->Hover = 1;
  }
  screen.Draw();
  screen.ClickAt(0, 0);
  // Whatever the file names, the opener gets only files of the scratch folder, never a desktop
  // entry (a ".url" gives its http or https address instead).
  const fs::path folder = fs::canonical(fs::current_path());
  for (const auto& args : CapturedShellOpens()) {
    const std::string what = LowerAscii(args.back());
    if (what.rfind("http://", 0) == 0 || what.rfind("https://", 0) == 0) continue;
    std::error_code ec;
    const fs::path inside = fs::canonical(args.back(), ec).lexically_relative(folder);
    if (ec || inside.empty() || *inside.begin() == "..") FuzzFinding("opened outside the folder: " + args.back());
    if (what.size() >= 8 && what.compare(what.size() - 8, 8, ".desktop") == 0)
      FuzzFinding("opened a desktop entry: " + args.back());
  }
  CapturedShellOpens().clear();
  return 0;
}
