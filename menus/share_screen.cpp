// The exit screen and its settings file. Each line of "kresd\config.ini" loses its leading
// spaces; number lines hold numbers separated by single spaces (the rest of the line is not
// read), file name lines keep their trailing blanks and must name an existing file. Anything
// missing or bad switches the screen off, and entering it then ends the program at once.
#include "menus/share_screen.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "gui/gui_base.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "objects/cursor.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/form.h"
#include "platform/picture_file.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/links.h"

namespace {

const char kConfigFile[] = "kresd\\config.ini";
const char kFontName[] = "sharetext";
// Far above any real line (numbers and file names): a longer one switches the screen off.
constexpr size_t kMaxConfigLine = 64 * 1024;

// The settings file line by line; the first failure is kept and ends the reading.
class TConfigReader {
 public:
  explicit TConfigReader(TTextFile& file) : File(file) {}

  // The next line without its leading spaces; false at the end of the file.
  bool ReadLine(std::string& line) {
    ++LineNo;
    if (File.Eof()) return Fail("missing, the file ends early");
    bool tooLong = false;
    line = File.ReadLine(kMaxConfigLine, tooLong);
    if (tooLong) return Fail("longer than 64 KiB");
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    return true;
  }
  // The first count numbers of the next line.
  bool ReadInts(int count, int32_t* out) {
    std::string line;
    if (!ReadLine(line)) return false;
    if (line.empty()) return Fail("an empty line where numbers belong");
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
      if (pos > line.size()) return Fail("fewer numbers than " + std::to_string(count));
      size_t end = line.find(' ', pos);
      if (end == std::string::npos) end = line.size();
      if (!ToInt32(line.substr(pos, end - pos), out[i]))
        return Fail(LogQuote(line.substr(pos, end - pos)) + " is not a 32-bit decimal number");
      pos = end + 1;
    }
    return true;
  }
  // A file name line: the rest of the line, naming an existing file.
  bool ReadFileName(std::string& name) {
    if (!ReadLine(name)) return false;
    if (name.empty()) return Fail("an empty file name");
    if (!FileExists(name)) return Fail(LogQuote(name) + " is not a file");
    return true;
  }
  bool ReadRect(TButtonRect& r) {
    int32_t v[4];
    if (!ReadInts(4, v)) return false;
    r = {v[0], v[1], v[2], v[3]};
    return true;
  }
  bool Fail(const std::string& what) {
    if (Error.empty()) Error = "line " + std::to_string(LineNo) + ": " + what;
    return false;
  }
  std::string Error;

 private:
  // Decimal with an optional "-"; a value outside 32 bits is bad.
  static bool ToInt32(const std::string& s, int32_t& v) {
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
  }
  TTextFile& File;
  int LineNo = 0;
};

void Report(const std::string& what) { LogFormat("%s: %s", kConfigFile, what.c_str()); }

}  // namespace

TButton::TButton(const TButtonRect& hover, const TButtonRect& normal, const TButtonRect& disabled,
                 const std::string& target, const std::string& normalPicture, const std::string& hoverPicture,
                 const std::string& disabledPicture)
    : HoverX(hover.X),
      HoverY(hover.Y),
      HoverHeight(hover.Height),
      HoverWidth(hover.Width),
      NormalX(normal.X),
      NormalY(normal.Y),
      NormalHeight(normal.Height),
      NormalWidth(normal.Width),
      DisabledX(disabled.X),
      DisabledY(disabled.Y),
      DisabledHeight(disabled.Height),
      DisabledWidth(disabled.Width),
      Target(target),
      HoverPicture(hoverPicture),
      NormalPicture(normalPicture),
      DisabledPicture(disabledPicture) {
  Enabled = IsExit() ? 0 : 1;
}

void TButton::LoadPictures() {
  // Every picture takes the normal size; the files are read here once, not at each draw.
  auto load = [&](const std::string& file) { return LoadPictureImage(ResolvePath(file), file, NormalWidth, NormalHeight); };
  NormalImage = load(NormalPicture);
  HoverImage = load(HoverPicture);
  DisabledImage = load(DisabledPicture);
}

void TButton::HitTest(double px, double py) {
  // In 64 bits: a rectangle at the edge of the 32-bit range must not wrap.
  const double right = static_cast<double>(NormalX) + NormalWidth, bottom = static_cast<double>(NormalY) + NormalHeight;
  Hover = NormalX <= px && px <= right && NormalY <= py && py <= bottom ? 1 : 0;
}

void TButton::Draw(TAsphyreCanvas& canvas) {
  if (!Visible) return;
  TAsphyreImage* image = NormalImage.get();
  int32_t x = NormalX, y = NormalY;
  if (Enabled && Hover) {
    image = HoverImage.get();
    x = HoverX;
    y = HoverY;
  } else if (!Enabled && IsExit()) {
    image = DisabledImage.get();
    x = DisabledX;
    y = DisabledY;
  }
  if (image) canvas.DrawImage(image, static_cast<float>(x), static_cast<float>(y), 0, fxBlend);
}

void TButton::Click() {
  // During the countdown the window refuses to close: the exit button then does nothing.
  if (IsExit())
    Application.RequestClose();
  else
    OpenLinkFile(Form1, Target, &RefusalLogged);
}

TShareScreen::~TShareScreen() { Clear(); }

void TShareScreen::Clear() {
  // Unlinked one by one: a long list must not free itself recursively.
  while (Buttons) Buttons = std::move(Buttons->Next);
  Last = nullptr;
  Background.reset();
}

void TShareScreen::AddButton(const TButtonRect& hover, const TButtonRect& normal, const TButtonRect& disabled,
                             const std::string& target, const std::string& normalPicture,
                             const std::string& hoverPicture, const std::string& disabledPicture) {
  auto b = std::make_unique<TButton>(hover, normal, disabled, target, normalPicture, hoverPicture, disabledPicture);
  TButton* added = b.get();
  if (Last)
    Last->Next = std::move(b);
  else
    Buttons = std::move(b);
  Last = added;
}

void TShareScreen::LoadConfig() {
  Clear();
  Countdown = 0;
  CountdownFontOk = false;
  if (!FileExists(kConfigFile)) {
    Active = 0;
    return;
  }
  Active = 1;
  std::string error;
  int32_t seconds = 0, colour[3] = {};
  try {
    TTextFile file;
    file.Reset(kConfigFile);
    TConfigReader r(file);
    auto read = [&] {
      if (!r.ReadInts(1, &ButtonCount) || !r.ReadFileName(BackgroundFile)) return false;
      // The buttons are only as many as the file holds: nothing is reserved by the count.
      for (int64_t i = 1; i <= ButtonCount; ++i) {
        const bool exit = i == ButtonCount;
        TButtonRect hover, normal, disabled;
        std::string normalPic, hoverPic, third;
        if (!r.ReadRect(hover) || !r.ReadRect(normal)) return false;
        if (exit && !r.ReadRect(disabled)) return false;
        if (!r.ReadFileName(normalPic) || !r.ReadFileName(hoverPic) || !r.ReadFileName(third)) return false;
        if (exit)
          AddButton(hover, normal, disabled, "exit", normalPic, hoverPic, third);
        else
          AddButton(hover, normal, normal, third, normalPic, hoverPic, normalPic);
      }
      int32_t centre[2];
      if (!r.ReadInts(2, centre) || !r.ReadInts(1, &seconds) || !r.ReadInts(3, colour)) return false;
      CountdownX = centre[0];
      CountdownY = centre[1];
      std::string word;
      if (!r.ReadLine(word)) return false;
      FontSizeGiven = word == "TRUE";
      return !FontSizeGiven || r.ReadInts(1, &FontSize);
    };
    if (!read()) error = r.Error;
    file.Close();
  } catch (const EInOutError& e) {
    error = e.what();
  } catch (const EDataError& e) {  // larger than the text files' cap
    error = e.what();
  }
  if (error.empty()) {
    try {
      Background = LoadPictureImage(ResolvePath(BackgroundFile), BackgroundFile, 800, 600);
      for (TButton* b = Buttons.get(); b; b = b->Next.get()) b->LoadPictures();
    } catch (const std::runtime_error& e) {  // unreadable or damaged: names the file
      error = e.what();
    }
  }
  if (!error.empty()) {
    Report(error + "; the exit screen is off");
    Active = 0;
    Clear();
    return;
  }
  // Tenths of the publisher's seconds, however long; only what leaves 32 bits is cut.
  Countdown = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{seconds} * 10, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  CountdownColour = MakeColor(static_cast<uint8_t>(std::clamp(colour[0], 0, 255)),
                              static_cast<uint8_t>(std::clamp(colour[1], 0, 255)),
                              static_cast<uint8_t>(std::clamp(colour[2], 0, 255)));
  SetFontScale();
}

void TShareScreen::SetFontScale() {
  TAsphyreFont* font = Form1 ? Form1->Fonts.FindFont(kFontName) : nullptr;
  const int w = font ? font->TextWidth("A") : 0;
  if (w <= 0) {
    Report(std::string("the font ") + kFontName + (font ? " has no width" : " is missing") + ": no countdown number");
    return;
  }
  CountdownFontOk = true;
  // The digits take the given size, or a size from the exit button's height.
  double size = 0;
  if (FontSizeGiven) {
    size = FontSize;
  } else if (Last && Last->IsExit()) {
    size = 0.6 * Last->NormalHeight;
  }
  if (size > 0) font->Scale = size / w;
}

void TShareScreen::UpdateHover() {
  const TCursor* cursor = Form1 ? Form1->MouseCursor.Get() : nullptr;
  for (TButton* b = Buttons.get(); b; b = b->Next.get()) {
    if (cursor)
      b->HitTest(static_cast<double>(cursor->X) + cursor->HotSpotX, static_cast<double>(cursor->Y) + cursor->HotSpotY);
    else
      b->Hover = 0;
  }
}

void TShareScreen::Draw() {
  if (!Form1 || !Form1->MyCanvas) return;
  TAsphyreCanvas& canvas = *Form1->MyCanvas;
  if (Background) canvas.DrawImage(Background.get(), 0, 0, 0, fxBlend);
  for (TButton* b = Buttons.get(); b; b = b->Next.get()) b->Draw(canvas);
  DrawCountdown();
}

std::string TShareScreen::CountdownText() const {
  return Countdown > 0 ? std::to_string(Countdown / 10 + 1) : std::string();
}

void TShareScreen::DrawCountdown() {
  if (Countdown <= 0)
    for (TButton* b = Buttons.get(); b; b = b->Next.get())
      if (b->IsExit()) b->Enabled = 1;
  if (Countdown <= 0 || !CountdownFontOk || !Form1 || !Form1->MyCanvas) return;
  TAsphyreFont* font = Form1->Fonts.FindFont(kFontName);
  if (!font) return;
  const std::string text = CountdownText();
  font->TextOut(*Form1->MyCanvas, text, static_cast<float>(CountdownX - font->TextWidth(text) / 2.0),
                static_cast<float>(CountdownY - font->TextHeight(text) / 2.0), CountdownColour);
}

void TShareScreen::ClickAt(int, int) {
  for (TButton* b = Buttons.get(); b; b = b->Next.get())
    if (b->Hover) b->Click();
}

void InstallShareScreenHandlers(TGameMenu& menu) {
  menu.Handlers[gsExitScreen] = {
      [] {
        ShowMenuCursor(true);
        if (ShareScreen && ShareScreen->Active) {
          if (Form1) {
            // A fresh interval: the first tenth is a whole tenth, whatever the timer did before.
            Form1->Timer1.Enabled = true;
            Form1->Timer1.LastFire = GetTickCount();
          }
          return;
        }
        if (ShareScreen) ShareScreen->Countdown = 0;
        GameState = gsExitScreen;
        Application.RequestClose();
      },
      [] {
        const bool ended = !ShareScreen || ShareScreen->Countdown <= 0;
        if (ended && (KeyWasReleased(13) || KeyWasReleased(27) || KeyWasReleased(32))) {
          Application.RequestClose();
          return;
        }
        if (Form1 && Form1->GuiBase) Form1->GuiBase->Update();
        TGameMenu::RenderAndPresent();
      },
      {}};
}
