#pragma once
// The exit screen: a full-screen picture, the publisher's link buttons and an exit button that
// becomes usable after a countdown, all described by "kresd\config.ini" (read once at start-up).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/images.h"

class TAsphyreCanvas;

struct TButtonRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// A picture button of the exit screen (not a GUI control).
class TButton {
 public:
  TButton(const TButtonRect& hover, const TButtonRect& normal, const TButtonRect& disabled, const std::string& target,
          const std::string& normalPicture, const std::string& hoverPicture, const std::string& disabledPicture);

  uint8_t Hover = 0;
  uint8_t Enabled = 1;
  uint8_t Visible = 1;
  std::unique_ptr<TButton> Next;
  int32_t HoverX, HoverY, HoverHeight, HoverWidth;
  int32_t NormalX, NormalY, NormalHeight, NormalWidth;
  int32_t DisabledX, DisabledY, DisabledHeight, DisabledWidth;
  std::string Target;  // a file to open, or "exit"
  bool RefusalLogged = false;  // a target the desktop may not get is reported at the first click only
  std::string HoverPicture, NormalPicture, DisabledPicture;
  // The three pictures, loaded once, each one pattern of the normal size.
  std::unique_ptr<TAsphyreImage> NormalImage, HoverImage, DisabledImage;

  bool IsExit() const { return Target == "exit"; }
  // Raises as LoadPictureImage when one of the pictures does not decode.
  void LoadPictures();
  // Hover from the pointer in logical space, edges included.
  void HitTest(double px, double py);
  void Draw(TAsphyreCanvas& canvas);
  void Click();
};

class TShareScreen {
 public:
  TShareScreen() = default;
  ~TShareScreen();
  TShareScreen(const TShareScreen&) = delete;
  TShareScreen& operator=(const TShareScreen&) = delete;

  uint8_t Active = 1;       // 0: no usable settings file; entering the screen ends the program
  int32_t ButtonCount = 0;  // as the file gives it (the last one is the exit button)
  std::unique_ptr<TButton> Buttons;
  std::string BackgroundFile;
  int32_t Countdown = 0;  // tenths of a second still to wait
  bool FontSizeGiven = false;
  int32_t FontSize = 0;
  std::unique_ptr<TAsphyreImage> Background;
  int32_t CountdownX = 0, CountdownY = 0;
  uint32_t CountdownColour = 0xFF000000;
  // The font "sharetext" is there and measures: the number can be drawn.
  bool CountdownFontOk = false;

  // Reads "kresd\config.ini" and loads its pictures; any failure switches the screen off.
  void LoadConfig();
  void AddButton(const TButtonRect& hover, const TButtonRect& normal, const TButtonRect& disabled,
                 const std::string& target, const std::string& normalPicture, const std::string& hoverPicture,
                 const std::string& disabledPicture);
  void UpdateHover();
  void Draw();
  void DrawCountdown();
  // The number the countdown shows now; empty once it has run out.
  std::string CountdownText() const;
  // A left press in the window: clicks every button whose Hover is set, in list order. The
  // pixels are not needed, Hover already follows the pointer.
  void ClickAt(int x, int y);

 private:
  TButton* Last = nullptr;
  void Clear();
  void SetFontScale();
};

class TGameMenu;
// The handlers of gsExitScreen.
void InstallShareScreenHandlers(TGameMenu& menu);
