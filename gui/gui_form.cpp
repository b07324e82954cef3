/*
 * Provides a window that can be dragged by its caption, and a surface that lets a handler paint.
 * The window draws a caption bar in the colours of its focus state and, if it has an image, a
 * picture in the area below, keeping both out of a strip of ShadowSize at the right and bottom. A
 * left press on the caption records the starting points, and later moves shift the window until
 * the button is released. Both classes describe their settings as properties; the window reads and
 * writes values, fills and fonts through separate id switches.
 */
#include "gui/gui_form.h"

namespace {
// The values follow from the order, from 0xA000 for fpCaption to 0xA00F for fpShadowColor, so an
// id inserted in the middle shifts those after it.
enum : int32_t {
  fpCaption = gpOwnBase,
  fpCaptSize,
  fpCaptAdjust,
  fpCaptActive,
  fpCaptUnactive,
  fpFontActive,
  fpFontUnactive,
  fpIconFill,
  fpIconIndex,
  fpIconPattern,
  fpIconWidth,
  fpIconHeight,
  fpImageIndex,
  fpImagePattern,
  fpShadowSize,
  fpShadowColor
};

// Turns a size into edges: Box(10, 20, 300, 24) has Right 310 and Bottom 44.
TRect Box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
}  // namespace

TGuiForm::TGuiForm(TGuiControl* parent) : TGuiControl(parent) {
  // The four colours run top-left, top-right, bottom-right, bottom-left, so a pair of equal values
  // followed by another pair makes a gradient from top to bottom.
  CaptActive.Colors = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFF7D3C6, 0xFFF7D3C6};
  CaptUnactive.Colors = {0xFFE8DFDC, 0xFFE8DFDC, 0xFFE0C2B7, 0xFFE0C2B7};
  IconFill.SetAllColors(0xFFE59F79);
  FontActive.Color1 = FontActive.Color2 = 0xFFCE5D29;
  FontUnactive.Color1 = FontUnactive.Color2 = 0xFFB34624;
  Bkgrnd.SetAllColors(0xFFF7DFD6);
  Border.SetAllColors(0xFFFFFFFF);
  SetWidth(300);
  SetHeight(200);
}

void TGuiForm::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiForm";
  Description = "TGuiForm represents a standard window.";
  AddStandardProperty("bkgrnd");
  AddStandardProperty("border");
  AddProperty("Caption", pkString, "Windows' caption", fpCaption);
  AddProperty("CaptSize", pkInteger, "The height of window's caption", fpCaptSize);
  AddProperty("CaptAdjust", pkInteger, "The vertical adjustment of caption text", fpCaptAdjust);
  AddProperty("CaptActive", pkFill, "The caption's fill style in focused window", fpCaptActive);
  AddProperty("CaptUnactive", pkFill, "The caption's fill style in non-focused window", fpCaptUnactive);
  AddProperty("FontActive", pkFont, "The caption's font style in focused window", fpFontActive);
  AddProperty("FontUnactive", pkFont, "The caption's font style in non-focused window", fpFontUnactive);
  AddProperty("IconFill", pkFill, "The fill style of simple window's icon", fpIconFill);
  AddProperty("IconIndex", pkInteger, "The index of window's icon", fpIconIndex);
  AddProperty("IconPattern", pkInteger, "The patern number of window's icon", fpIconPattern);
  AddProperty("IconWidth", pkInteger, "The width of window's icon in pixels", fpIconWidth);
  AddProperty("IconHeight", pkInteger, "The height of window's icon in pixels", fpIconHeight);
  AddProperty("ImageIndex", pkInteger, "The image index of window's background", fpImageIndex);
  AddProperty("ImagePattern", pkInteger, "The pattern number of window's background image", fpImagePattern);
  AddProperty("ShadowSize", pkInteger, "The size of window's shadow (in pixels)", fpShadowSize);
  AddProperty("ShadowColor", pkColor, "The color of window's shadow", fpShadowColor);
}

// Fills and fonts are absent here because they have their own lookups below.
TGuiVariant TGuiForm::GetProperty(int32_t id) {
  switch (id) {
    case fpCaption: return TGuiVariant(Caption);
    case fpCaptSize: return CaptSize;
    case fpCaptAdjust: return CaptAdjust;
    case fpIconIndex: return IconIndex;
    case fpIconPattern: return IconPattern;
    case fpIconWidth: return IconWidth;
    case fpIconHeight: return IconHeight;
    case fpImageIndex: return ImageIndex;
    case fpImagePattern: return ImagePattern;
    case fpShadowSize: return ShadowSize;
    case fpShadowColor: return ShadowColor;
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiForm::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case fpCaption: Caption = v.ToString(); break;
    case fpCaptSize: CaptSize = v.ToInt(); break;
    case fpCaptAdjust: CaptAdjust = v.ToInt(); break;
    case fpIconIndex: IconIndex = v.ToInt(); break;
    case fpIconPattern: IconPattern = v.ToInt(); break;
    case fpIconWidth: IconWidth = v.ToInt(); break;
    case fpIconHeight: IconHeight = v.ToInt(); break;
    case fpImageIndex: ImageIndex = v.ToInt(); break;
    case fpImagePattern: ImagePattern = v.ToInt(); break;
    case fpShadowSize: ShadowSize = v.ToInt(); break;
    // Read as 64 bits because a colour with a high alpha byte, such as 0xFF000000, does not fit a
    // signed 32-bit integer.
    case fpShadowColor: ShadowColor = static_cast<uint32_t>(v.ToInt64()); break;
    default: TGuiControl::SetProperty(id, v);
  }
}

TGuiFill* TGuiForm::GetFillProperty(int32_t id) {
  switch (id) {
    case fpCaptActive: return &CaptActive;
    case fpCaptUnactive: return &CaptUnactive;
    case fpIconFill: return &IconFill;
    default: return TGuiControl::GetFillProperty(id);
  }
}

// Writes through the pointer that GetFillProperty returns, so a new fill needs a case only there;
// an unknown id changes nothing.
void TGuiForm::SetFillProperty(int32_t id, const TGuiFill& fill) {
  if (TGuiFill* f = GetFillProperty(id)) f->Assign(fill);
}

TGuiFont* TGuiForm::GetFontProperty(int32_t id) {
  switch (id) {
    case fpFontActive: return &FontActive;
    case fpFontUnactive: return &FontUnactive;
    default: return TGuiControl::GetFontProperty(id);
  }
}

// Shares the font lookup in the same way as the fills.
void TGuiForm::SetFontProperty(int32_t id, const TGuiFont& font) {
  if (TGuiFont* f = GetFontProperty(id)) f->Assign(font);
}

// The form is raised first because the parent keeps its focus as a child index, and raising can
// change the index of this form.
void TGuiForm::SetFocus() {
  BringToFront();
  TGuiControl::SetFocus();
}

void TGuiForm::DoDraw() {
  const TRect r = GetScreenRect();
  const TRect bar = Box(r.Left, r.Top, Width() - ShadowSize, CaptSize);
  TRect client = Box(r.Left, r.Top, Width() - ShadowSize, Height() - ShadowSize);
  if (CaptSize > 0) {
    const bool focused = IsFocused();
    if (focused && CaptActive.Shown) FillRectWith(bar, CaptActive);
    if (!focused && CaptUnactive.Shown) FillRectWith(bar, CaptUnactive);
    // The area starts on the last row of the caption, and its height gains 1 to make up for it.
    // With height 200, caption 24 and shadow 4 it runs from 23 to 196, just where the shadow strip
    // begins. Without a caption it takes the full height above the strip.
    client = Box(r.Left, bar.Bottom - 1, Width() - ShadowSize, Height() - CaptSize - ShadowSize + 1);
  }
  // The picture is the last thing drawn, so a form without one is finished here.
  if (ImageIndex == -1 || !GuiCanvas || !GuiImages) return;
  // The picture is tinted by the background colours, whether the background is shown or not.
  if (TAsphyreImage* img = GuiImages->Item(ImageIndex))
    GuiCanvas->DrawImageQuad(img,
                             BoxCorners(static_cast<float>(client.Left), static_cast<float>(client.Top),
                                        static_cast<float>(client.Width()), static_cast<float>(client.Height())),
                             ImagePattern, Bkgrnd.Colors, false, false, DrawFx);
}

void TGuiForm::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  if (event == meDown && button == mbtLeft) {
    const TGuiPoint q = ScreenToLocal(p);
    // Only the caption starts a drag, so a form with CaptSize 0 cannot be moved by mouse.
    if (q.X >= 0 && q.X < Width() && q.Y >= 0 && q.Y < CaptSize) {
      DragOrigin = {Left(), Top()};
      // Kept in the coordinates of the event, not of the form, because local coordinates would
      // shift as the form moves.
      DragStart = p;
      Dragging = true;
    }
  } else if (event == meMove && Dragging) {
    // Each position is worked out from the start of the drag, so no error builds up over many
    // moves: a form at 50, pressed at 80 and moved to 95, goes to 95 + 50 - 80 = 65.
    SetLeft(p.X + DragOrigin.X - DragStart.X);
    SetTop(p.Y + DragOrigin.Y - DragStart.Y);
  } else if (event == meUp && button == mbtLeft) {
    // The release is not tested against the caption, so it ends the drag wherever the pointer is.
    Dragging = false;
  }
}

// --- paint surface ---

TGuiPaint::TGuiPaint(TGuiControl* parent) : TGuiControl(parent) {
  Bkgrnd.SetAllColors(0xFFFFFFFF);
  Border.SetAllColors(0xFFB99D7F);
  SetWidth(120);
  SetHeight(120);
}

void TGuiPaint::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiPaint";
  Description = "This component can be used to paint on.";
  AddStandardProperty("bkgrnd");
  AddStandardProperty("border");
}

// The handler paints over the background and under the border, so the border stays visible over
// whatever was painted. It receives the rectangle in screen coordinates and must add Left and Top
// to its own positions.
void TGuiPaint::DoDraw() {
  const TRect r = GetScreenRect();
  if (Bkgrnd.Shown) FillRectWith(r, Bkgrnd);
  if (OnPaint) OnPaint(this, r);
  if (Border.Shown) FrameRectWith(r, Border);
}
