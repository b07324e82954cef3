/*
 * Draws a captioned button over a picture from the image list, flanked by an ornament and its
 * mirror image. Mouse events only set state: MouseEvent tracks Pressed and the base class tracks
 * MouseOver, and DoDraw turns both into a pattern number and a caption shift on the next frame.
 * Clicks are reported by the base class through OnClick and do not depend on Pressed. The property
 * methods answer the button's own ids and hand the rest to TGuiControl.
 */
#include "gui/gui_button.h"

#include <cmath>

#include "platform/numbers.h"

namespace {
// Ids count up from gpOwnBase, where other control classes start too, so an id has a meaning only
// together with its class.
enum : int32_t {
  bpOutFill = gpOwnBase,
  bpCaption,
  bpImageIndex,
  bpNormalGlyph,
  bpDisabledGlyph,
  bpClickedGlyph,
  bpGlyphSpacer,
  bpGlyphWidth,
  bpGlyphHeight,
  bpGlyphPosition
};

// Rounds a measured text size up to whole pixels, so 40.2 becomes 41 and the caption is never
// measured too small.
int32_t Ceil(double v) { return Trunc(std::ceil(v)); }

// An index outside the list, such as the default -1, or an absent list gives nullptr, which DoDraw
// takes as nothing to draw.
TAsphyreImage* ListImage(int32_t index) {
  return (GuiImages && index >= 0 && index < GuiImages->Count()) ? GuiImages->Item(index) : nullptr;
}
}  // namespace

TGuiButton::TGuiButton(TGuiControl* parent) : TGuiControl(parent) {
  OutFill.Colors = {0xFFF6DBD0, 0xFFF7DFD6, 0xFFFCF1ED, 0xFFF7DFD6};
  Bkgrnd.Colors = {0xFFFCFCFC, 0xFFFBFCFC, 0xFFE1E8E9, 0xFFE5EBEB};
  Border.SetAllColors(0xFFB99D7F);
  Font.Color1 = Font.Color2 = 0xFFC65D21;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  SetWidth(90);
  SetHeight(24);
}

// The base call must come first: it sets its own Title and Description, which are then replaced
// here.
void TGuiButton::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiButton";
  Description = "This component is a clickable button.";
  for (const char* k : {"bkgrnd", "border", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("OutFill", pkFill, "The fill style of outer border", bpOutFill);
  AddProperty("Caption", pkString, "The caption of the button", bpCaption);
  AddProperty("ImageIndex", pkInteger, "The index of glyph image", bpImageIndex);
  AddProperty("NormalGlyph", pkInteger, "The number of sub-image for normal state", bpNormalGlyph);
  AddProperty("DisabledGlyph", pkInteger, "The sub-image number for disabled state", bpDisabledGlyph);
  AddProperty("ClickedGlyph", pkInteger, "The sub-image number for clicked glyph", bpClickedGlyph);
  AddProperty("GlyphSpacer", pkInteger, "The space between glyph and the text", bpGlyphSpacer);
  AddProperty("GlyphWidth", pkInteger, "The width of button glyph", bpGlyphWidth);
  AddProperty("GlyphHeight", pkInteger, "The height of button glyph", bpGlyphHeight);
  AddProperty("GlyphPosition", pkGlyphPos, "The position of the glyph in relation to text", bpGlyphPosition);
}

TGuiVariant TGuiButton::GetProperty(int32_t id) {
  switch (id) {
    case bpCaption: return TGuiVariant(Caption);
    case bpImageIndex: return ImageIndex;
    case bpNormalGlyph: return NormalGlyph;
    case bpDisabledGlyph: return DisabledGlyph;
    case bpClickedGlyph: return ClickedGlyph;
    case bpGlyphSpacer: return GlyphSpacer;
    case bpGlyphWidth: return GlyphWidth;
    case bpGlyphHeight: return GlyphHeight;
    // Widened from uint8_t so that the variant is built from an integer of the same type as the
    // other numeric properties.
    case bpGlyphPosition: return int32_t{GlyphPosition};
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiButton::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case bpCaption: Caption = v.ToString(); break;
    case bpImageIndex: ImageIndex = v.ToInt(); break;
    case bpNormalGlyph: NormalGlyph = v.ToInt(); break;
    case bpDisabledGlyph: DisabledGlyph = v.ToInt(); break;
    case bpClickedGlyph: ClickedGlyph = v.ToInt(); break;
    case bpGlyphSpacer: GlyphSpacer = OrnamentImage = v.ToInt(); break;  // the layout picks the ornament here
    case bpGlyphWidth: GlyphWidth = v.ToInt(); break;
    case bpGlyphHeight: GlyphHeight = v.ToInt(); break;
    // The cast keeps the low eight bits, so 257 is stored as 1.
    case bpGlyphPosition: GlyphPosition = static_cast<uint8_t>(v.ToInt64()); break;
    default: TGuiControl::SetProperty(id, v);
  }
}

TGuiFill* TGuiButton::GetFillProperty(int32_t id) {
  // Fills are reached by pointer here and not through GetProperty, which has no case for
  // bpOutFill.
  return id == bpOutFill ? &OutFill : TGuiControl::GetFillProperty(id);
}

void TGuiButton::SetFillProperty(int32_t id, const TGuiFill& fill) {
  // GetFillProperty is virtual and falls back to the base, so this one line serves the inherited
  // fills as well; an id that yields null is ignored.
  if (TGuiFill* f = GetFillProperty(id)) f->Assign(fill);
}

void TGuiButton::DoDraw() {
  const TRect r = GetScreenRect();
  const TGuiFont& font = Enabled() ? Font : DisabledFont;
  if (TAsphyreFont* f = font.GetFont()) {
    const int32_t tw = Ceil(f->TextWidthReal(Caption)), th = Ceil(f->TextHeightReal(Caption));
    // Centres the caption with integer division: edges 100 and 190 with a text width of 41 give
    // (290 - 41) / 2 = 124.
    int32_t x = (r.Left + r.Right - tw) / 2, y = (r.Top + r.Bottom - th) / 2;
    int32_t pattern = NormalGlyph;
    if (MouseOver) pattern = DisabledGlyph;
    // Tested after MouseOver so that a held button shows ClickedGlyph even with the pointer on it.
    // The one-pixel shift moves the caption only; the picture keeps the full button rectangle.
    if (Pressed) {
      pattern = ClickedGlyph;
      ++x;
      ++y;
    }
    if (TAsphyreImage* img = ListImage(ImageIndex))
      GuiCanvas->DrawImageQuad(img,
                               BoxCorners(static_cast<float>(r.Left), static_cast<float>(r.Top),
                                          static_cast<float>(r.Width()), static_cast<float>(r.Height())),
                               pattern, Color4(0xFFFFFFFF), false, false, fxBlend);
    f->DrawTextGradient(*GuiCanvas, Caption, static_cast<float>(x), static_cast<float>(y), font.Color1, font.Color2,
                        fxBlend);
  }
  // Stands outside the font block, so the ornaments are drawn even when the font cannot be found.
  TAsphyreImage* orn = ListImage(OrnamentImage);
  if (!orn || !GuiCanvas) return;
  // The ornaments may lie outside the button; the caller restores the clip.
  GuiCanvas->SetClipRect({0, 0, 800, 600});
  // Takes only the alpha of the first background colour and makes the rest white, so the ornaments
  // keep their own colours and fade with that alpha: 0x80FCFCFC gives 0x80FFFFFF.
  const TColor32 color = (Bkgrnd.Colors[0] & 0xFF000000u) | 0x00FFFFFFu;
  const int pattern = OrnamentOffset == 0 ? 0 : 1;
  const double w = orn->PatternWidth, h = orn->PatternHeight;
  const float y = static_cast<float>(r.Top + (Height() - h) / 2);
  // At offset 0 each ornament starts half its width before a side edge. With Left 100, Width 90, w
  // 20 and an offset of 5, the left one goes to 85 and the right one to 185.
  const float leftX = static_cast<float>(r.Left - w / 2 - OrnamentOffset);
  const float rightX = static_cast<float>(r.Left + Width() - w / 2 + OrnamentOffset);
  GuiCanvas->DrawImageEx(orn, leftX, y, 1, 1, false, pattern, Color4(color), false, false, fxBlend);
  GuiCanvas->DrawImageEx(orn, rightX, y, 1, 1, false, pattern, Color4(color), true, false, fxBlend);
}

// A left release clears Pressed wherever the pointer is, so a press dragged off the button does
// not leave it drawn as held.
void TGuiButton::MouseEvent(TGuiPoint, int event, uint8_t button, uint8_t) {
  if (button != mbtLeft) return;
  if (event == meDown) Pressed = true;
  if (event == meUp) Pressed = false;
}
