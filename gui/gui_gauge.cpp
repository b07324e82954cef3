/*
 * Draws a horizontal bar whose length shows where Theta lies between MinValue and MaxValue, with a
 * text over it. Properties reach the fields through the ids handed out in DescribeProperties, and
 * ids that are not the gauge's own go on to TGuiControl. Bar and text are worked out afresh from
 * the fields in DoDraw, so a screen may write them directly and the next draw shows it. The
 * painting order is background, bar, text, border.
 */
#include "gui/gui_gauge.h"

#include <algorithm>

#include "platform/numbers.h"

namespace {
enum : int32_t { gaCaption = gpOwnBase, gaTheta, gaMinValue, gaMaxValue, gaShowText, gaAlignment };
}  // namespace

TGuiGauge::TGuiGauge(TGuiControl* parent) : TGuiControl(parent) {
  Bkgrnd.Colors = {0xFFFFEAD5, 0xFFFFEAD5, 0xFFFFFFFF, 0xFFFFFFFF};
  Selected.Colors = {0xFFFFEEDD, 0xFFFFEEDD, 0xFFFFAE5E, 0xFFFFAE5E};
  Border.SetAllColors(0xFFB99D7F);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  SetWidth(120);
  SetHeight(20);
}

void TGuiGauge::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiGauge";
  Description = "This component is a simple progress bar";
  for (const char* k : {"bkgrnd", "border", "selected", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("Caption", pkString, "The caption of gauge", gaCaption);
  AddProperty("Theta", pkInteger, "The current position of gauge", gaTheta);
  AddProperty("MinValue", pkInteger, "The minimal allowed value for the gauge", gaMinValue);
  AddProperty("MaxValue", pkInteger, "The maximum allowed value for the gauge", gaMaxValue);
  AddProperty("ShowText", pkBoolean, "The visible style of text selector", gaShowText);
  AddProperty("Alignment", pkAlign, "The alignment of gauge's caption", gaAlignment);
}

TGuiVariant TGuiGauge::GetProperty(int32_t id) {
  switch (id) {
    case gaCaption: return TGuiVariant(Caption);
    case gaTheta: return Theta;
    case gaMinValue: return MinValue;
    case gaMaxValue: return MaxValue;
    case gaShowText: return ShowText;
    case gaAlignment: return int32_t{Alignment};
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiGauge::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case gaCaption: Caption = v.ToString(); break;
    case gaTheta: Theta = v.ToInt(); break;
    case gaMinValue: MinValue = v.ToInt(); break;
    case gaMaxValue: MaxValue = v.ToInt(); break;
    case gaShowText: ShowText = v.ToBool(); break;
    // Just the low eight bits are kept, so 256 becomes 0 and puts the text on the left, while -1
    // becomes 255 and hides it.
    case gaAlignment: Alignment = static_cast<uint8_t>(v.ToInt64()); break;
    default: TGuiControl::SetProperty(id, v);
  }
}

std::string TGuiGauge::GaugeText() const {
  // The defaults give "Gauge: 50"; an empty caption leaves "50", with no colon.
  return (Caption.empty() ? std::string() : Caption + ": ") + std::to_string(Theta);
}

void TGuiGauge::DoDraw() {
  const TRect r = GetScreenRect();
  if (Bkgrnd.Shown) {
    FillRectWith(r, Bkgrnd);
    FrameRectWith(r, Bkgrnd, DrawFx, true, 1);  // the bevel
  }
  // Equal bounds would divide by zero below, so they draw no bar. Reversed bounds work, since both
  // signs cancel: from 100 to 0 with Theta at 50 the bar is half full.
  if (Selected.Shown && MaxValue != MinValue && GuiCanvas) {
    // In 64 bits: the product overflows 32 bits for large values.
    const int64_t len = (int64_t{Theta} - MinValue) * (int64_t{r.Width()} - 2) / (int64_t{MaxValue} - MinValue);
    // A 120-pixel gauge at 50 of 0 to 100 gets 50 * 118 / 100 = 59 pixels, one column being kept
    // free at each side. With Theta at MinValue the length is 0 and the whole bar, edge lines
    // included, is left out.
    if (len > 0) {
      const int64_t barLeft = r.Left + 1, barRight = barLeft + len;
      // A bar past the gauge is cut to what the clip shows.
      const TRect clip = GuiCanvas->GetClipRect();
      const int32_t shownRight = static_cast<int32_t>(std::min<int64_t>(barRight, clip.Right));
      FillRectWith({r.Left + 1, r.Top, shownRight, r.Bottom}, Selected);
      // The right edge line marks the true end of the bar, so it is left out when the clip has cut
      // that end off.
      if (barRight == shownRight) {
        const float x = static_cast<float>(barRight - 1);
        GuiCanvas->Line(x, static_cast<float>(r.Top), x, static_cast<float>(r.Bottom), Selected.Colors[2],
                        Selected.Colors[2], DrawFx);
      }
      const float x0 = static_cast<float>(barLeft);
      GuiCanvas->Line(x0, static_cast<float>(r.Top), x0, static_cast<float>(r.Bottom), Selected.Colors[0],
                      Selected.Colors[0], DrawFx);
    }
  }
  if (ShowText) {
    const TGuiFont& font = Enabled() ? Font : DisabledFont;
    if (TAsphyreFont* f = font.GetFont()) {
      const std::string text = GaugeText();
      const int32_t tw = RoundHalfEven(f->TextWidthReal(text)), th = RoundHalfEven(f->TextHeightReal(text));
      bool known = true;
      int32_t x = 0;
      switch (Alignment) {
        case 0: x = r.Left + 5; break;
        case 1: x = r.Right - tw - 5; break;
        case 2: x = r.Left + (r.Width() - tw) / 2; break;
        default: known = false;  // no position for other values: no text
      }
      const int32_t y = r.Top + (r.Height() - th) / 2;
      if (known)
        f->DrawTextGradient(*GuiCanvas, text, static_cast<float>(x), static_cast<float>(y), font.Color1, font.Color2,
                            fxBlend);
    }
  }
  // Comes last because the bar fills the full height from r.Top to r.Bottom and would cover the
  // frame.
  if (Border.Shown) FrameRectWith(r, Border);
}
