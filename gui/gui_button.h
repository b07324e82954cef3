#pragma once
// The clickable menu button: a picture from the image list, a centred caption, and two side
// ornaments (a picture and its mirror image) whose distance the menus animate on hover.
#include <string>

#include "gui/gui_control.h"

class TGuiButton : public TGuiControl {
 public:
  explicit TGuiButton(TGuiControl* parent);

  TGuiFill OutFill;  // stored only
  std::string Caption = "Button1";
  bool Pressed = false;  // the left button went down on it and is not yet released
  int32_t ImageIndex = -1;
  int32_t OrnamentImage = -1;  // chosen through "GlyphSpacer"
  int32_t DisabledGlyph = 1;   // the pattern while the pointer is over it
  int32_t ClickedGlyph = 0;
  int32_t NormalGlyph = 0;
  int32_t GlyphWidth = 18, GlyphHeight = 18;  // stored only
  uint8_t GlyphPosition = 0;                  // stored only
  int32_t GlyphSpacer = 4;
  float OrnamentOffset = 0;  // outward shift of the ornaments, written by the menus each frame

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;
  TGuiFill* GetFillProperty(int32_t id) override;
  void SetFillProperty(int32_t id, const TGuiFill& fill) override;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
};
