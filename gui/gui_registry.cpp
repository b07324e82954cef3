#include "gui/gui_registry.h"

#include <fstream>
#include <map>

#include "gui/gui_button.h"
#include "gui/gui_check_box.h"
#include "gui/gui_form.h"
#include "gui/gui_gauge.h"
#include "gui/gui_label.h"
#include "platform/system.h"

namespace {

// Stands in for the edit and the list box until their own classes exist (a minimal version): it registers the standard fills and fonts and the class's own fill and font
// names, so a whole layout loads with every name findable, and draws its background, border and
// caption so the screens are visible.
class TGuiStandinControl : public TGuiControl {
 public:
  struct TShape {
    const char* Title;
    std::vector<const char*> Fills, Fonts;
    bool Form = false;
  };
  TGuiStandinControl(TGuiControl* parent, const TShape& shape) : TGuiControl(parent), Shape(shape) {}

  bool IsForm() const override { return Shape.Form; }
  std::string Caption;

  TGuiFill* GetFillProperty(int32_t id) override {
    int n = id - kFillBase;
    if (n >= 0 && n < static_cast<int>(Shape.Fills.size())) return &ExtraFills[n];
    return TGuiControl::GetFillProperty(id);
  }
  TGuiFont* GetFontProperty(int32_t id) override {
    int n = id - kFontBase;
    if (n >= 0 && n < static_cast<int>(Shape.Fonts.size())) return &ExtraFonts[n];
    return TGuiControl::GetFontProperty(id);
  }
  TGuiVariant GetProperty(int32_t id) override {
    return id == kCaption ? TGuiVariant(Caption) : TGuiControl::GetProperty(id);
  }
  void SetProperty(int32_t id, const TGuiVariant& v) override {
    if (id == kCaption)
      Caption = v.ToString();
    else
      TGuiControl::SetProperty(id, v);
  }

 protected:
  void DescribeProperties() override {
    TGuiControl::DescribeProperties();
    Title = Shape.Title;
    Description = "Stand-in control";
    for (const char* k : {"font", "bkgrnd", "border", "selected", "disabledfont"}) AddStandardProperty(k);
    for (size_t i = 0; i < Shape.Fills.size(); ++i)
      AddProperty(Shape.Fills[i], pkFill, "", kFillBase + static_cast<int32_t>(i));
    for (size_t i = 0; i < Shape.Fonts.size(); ++i)
      AddProperty(Shape.Fonts[i], pkFont, "", kFontBase + static_cast<int32_t>(i));
    AddProperty("Caption", pkString, "", kCaption);
    AddProperty("Text", pkString, "", kCaption);
  }

  void DoDraw() override {
    const TRect r = GetScreenRect();
    if (Bkgrnd.Shown) FillRectWith(r, Bkgrnd);
    if (Border.Shown) FrameRectWith(r, Border);
    if (Caption.empty()) return;
    const TGuiFont& f = Enabled() ? Font : DisabledFont;
    if (TAsphyreFont* ef = f.GetFont()) {
      const int w = ef->TextWidth(Caption), h = ef->TextHeight(Caption);
      const double y = Shape.Form ? r.Top + 4 : r.Top + (r.Height() - h) / 2.0;
      f.TextOut(Caption, r.Left + (r.Width() - w) / 2.0, y);
    }
  }

 private:
  static constexpr int32_t kFillBase = 0xB000, kFontBase = 0xB100, kCaption = 0xB200;
  const TShape& Shape;
  TGuiFill ExtraFills[8];
  TGuiFont ExtraFonts[8];
};

const TGuiStandinControl::TShape kEdit{"TGuiEdit", {"Selector"}, {}};
const TGuiStandinControl::TShape kListBox{
    "TGuiListBox", {"Indexed", "ScrollButton", "ScrollFill", "ScrollPressed"}, {"IndexedFont"}};

template <class T>
TGuiControlFactory Make() {
  return [](TGuiControl* parent) -> TGuiControl* { return new T(parent); };
}

TGuiControlFactory Standin(const TGuiStandinControl::TShape& shape) {
  return [&shape](TGuiControl* parent) -> TGuiControl* { return new TGuiStandinControl(parent, shape); };
}

std::string LastError;

}  // namespace

TGuiRegistry::TGuiRegistry() {
  Classes = {{"TGuiForm", Make<TGuiForm>()},
             {"TGuiEdit", Standin(kEdit)},
             {"TGuiLabel", Make<TGuiLabel>()},
             {"TGuiListBox", Standin(kListBox)},
             {"TGuiRadioButton", Make<TGuiRadioButton>()},
             {"TGuiCheckBox", Make<TGuiCheckBox>()},
             {"TGuiButton", Make<TGuiButton>()},
             {"TGuiGauge", Make<TGuiGauge>()},
             {"TGuiPaint", Make<TGuiPaint>()},
             // There is no class of this name: it makes a button.
             {"TGuiButtonEdit", Make<TGuiButton>()}};
}

int TGuiRegistry::IndexOfClass(std::string_view name) const {
  const std::string key = LowerAscii(name);
  for (size_t i = 0; i < Classes.size(); ++i)
    if (LowerAscii(Classes[i].Name) == key) return static_cast<int>(i);
  return -1;
}

TGuiControl* TGuiRegistry::CreateControl(std::string_view name, TGuiControl* parent) const {
  const int i = IndexOfClass(name);
  return i < 0 ? nullptr : Classes[static_cast<size_t>(i)].Create(parent);
}

bool TGuiRegistry::SetFactory(std::string_view name, TGuiControlFactory factory) {
  const int i = IndexOfClass(name);
  if (i < 0 || !factory) return false;
  Classes[static_cast<size_t>(i)].Create = std::move(factory);
  return true;
}

TGuiRegistry& GuiRegistry() {
  static TGuiRegistry registry;
  return registry;
}

// --- the layout reader ---

void ReadProperties(TGuiControl* control, TGuiReader& r) {
  const int32_t count = r.ReadInt32();
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = r.ReadString();
    const uint8_t kind = r.ReadUInt8();
    if (kind == pkFill) {
      TGuiFill* f = control->GetFillByName(name);
      if (!f) r.Fail("fill record on \"" + name + "\", which is no fill of " + control->ClassTitle());
      f->ReadFromStream(r);
    } else if (kind == pkFont) {
      TGuiFont* f = control->GetFontByName(name);
      if (!f) r.Fail("font record on \"" + name + "\", which is no font of " + control->ClassTitle());
      f->ReadFromStream(r);
    } else {
      const std::string value = r.ReadString();
      try {
        control->SetPropByName(name, TGuiVariant(value));
      } catch (const EGuiError& e) {
        r.Fail("property \"" + name + "\": " + e.what());
      }
    }
  }
}

namespace {
thread_local int ControlsCreated = 0;  // by the layout being loaded
}  // namespace

void LoadControls(TGuiControl* root, TGuiControl* parent, TGuiReader& r, int depth) {
  if (!parent) parent = root;
  if (depth == 0) ControlsCreated = 0;
  if (depth > kGuiMaxNesting) r.Fail("controls nested deeper than " + std::to_string(kGuiMaxNesting) + " levels");
  const int32_t count = r.ReadInt32();
  for (int32_t i = 0; i < count; ++i) {
    if (ControlsCreated >= kGuiMaxControls)
      r.Fail("more than " + std::to_string(kGuiMaxControls) + " controls in one layout");
    const std::string className = r.ReadString();
    TGuiControl* c = parent->Name == "spec1" ? GuiRegistry().CreateControl("TGuiButtonEdit", parent)
                                             : GuiRegistry().CreateControl(className, parent);
    if (!c) {
      // At the top level an unknown class ends the file; inside a child list the rest of the
      // entry cannot be skipped (the format has no entry lengths), so the load fails.
      if (depth == 0) return;
      r.Fail("unknown class \"" + className + "\" in the children of \"" + parent->Name + "\"");
    }
    ++ControlsCreated;
    ReadProperties(c, r);
    LoadControls(root, c, r, depth + 1);
  }
}

bool LoadGuiFromStream(TGuiControl* root, TGuiReader& stream) {
  LastError.clear();
  try {
    LoadControls(root, nullptr, stream);
    return true;
  } catch (const std::exception& e) {
    LastError = e.what();
    return false;
  }
}

bool LoadGuiFromMemory(TGuiControl* root, std::string_view bytes, const std::string& sourceName) {
  TGuiReader r(bytes.data(), bytes.size(), sourceName);
  return LoadGuiFromStream(root, r);
}

bool LoadGuiFromFile(TGuiControl* root, const std::string& fileName) {
  // A layout is a few kilobytes; anything past this is no layout.
  constexpr std::streamoff kMaxLayoutSize = 64 << 20;
  std::ifstream in(ResolvePath(fileName), std::ios::binary);
  if (!in) {
    LastError = fileName + ": cannot be opened";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || size > kMaxLayoutSize) {
    LastError = fileName + ": size " + std::to_string(size) + " is no layout's size";
    return false;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) {
    LastError = fileName + ": read error";
    return false;
  }
  return LoadGuiFromMemory(root, bytes, fileName);
}

const std::string& GuiLayoutLastError() { return LastError; }
