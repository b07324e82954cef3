/*
 * Turns a binary layout into a tree of controls. Loading from a file or from memory ends in
 * LoadControls, which for each entry reads a class name, has the one shared registry create the
 * control, lets ReadProperties apply its records, and then recurses into its child list. The
 * reader only moves forward, so these steps must keep the order of the fields in the layout. The
 * nesting depth is passed down as an argument, while the number of controls is kept in a
 * per-thread counter for the whole load.
 */
#include "gui/gui_registry.h"

#include "gui/gui_button.h"
#include "gui/gui_check_box.h"
#include "gui/gui_edit.h"
#include "gui/gui_form.h"
#include "gui/gui_gauge.h"
#include "gui/gui_label.h"
#include "gui/gui_list_box.h"
#include "platform/system.h"
#include "platform/whole_file.h"

namespace {

// Gives the factory of a concrete class; the lambda captures nothing, so one copy serves any
// number of controls.
template <class T>
TGuiControlFactory Make() {
  return [](TGuiControl* parent) -> TGuiControl* { return new T(parent); };
}

}  // namespace

TGuiRegistry::TGuiRegistry() {
  Classes = {{"TGuiForm", Make<TGuiForm>()},
             {"TGuiEdit", Make<TGuiEdit>()},
             {"TGuiLabel", Make<TGuiLabel>()},
             {"TGuiListBox", Make<TGuiListBox>()},
             {"TGuiRadioButton", Make<TGuiRadioButton>()},
             {"TGuiCheckBox", Make<TGuiCheckBox>()},
             {"TGuiButton", Make<TGuiButton>()},
             {"TGuiGauge", Make<TGuiGauge>()},
             {"TGuiPaint", Make<TGuiPaint>()},
             // There is no class of this name: it makes a button.
             {"TGuiButtonEdit", Make<TGuiButton>()}};
}

// Lowers both sides before comparing, so "tguibutton" finds TGuiButton.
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

// An empty factory is refused because CreateControl calls the entry without testing it. Only the
// factory changes, so the class keeps its index and name.
bool TGuiRegistry::SetFactory(std::string_view name, TGuiControlFactory factory) {
  const int i = IndexOfClass(name);
  if (i < 0 || !factory) return false;
  Classes[static_cast<size_t>(i)].Create = std::move(factory);
  return true;
}

// Built at the first call; a factory replaced through SetFactory then holds for later loads too.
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
    // The kind byte in the record, not the kind in the property table, decides how many bytes
    // follow: a fill, a font, or a length and text for every other kind.
    if (kind == pkFill) {
      TGuiFill* f = control->GetFillByName(name);
      if (!f) r.Fail("fill record on \"" + name + "\", which is no fill of " + control->ClassTitle());
      f->ReadFromStream(r);
    } else if (kind == pkFont) {
      TGuiFont* f = control->GetFontByName(name);
      if (!f) r.Fail("font record on \"" + name + "\", which is no font of " + control->ClassTitle());
      f->ReadFromStream(r);
    } else {
      // The text is consumed before the name is looked up, so an unknown property is passed over
      // and the next record still starts at the right byte.
      const std::string value = r.ReadString();
      try {
        control->SetPropByName(name, TGuiVariant(value));
      } catch (const EGuiError& e) {
        // A conversion error knows only the value; failing through the reader adds the property
        // name and the place in the layout.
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
  // Level 32 still loads and level 33 fails, which bounds the recursion on damaged data.
  if (depth > kGuiMaxNesting) r.Fail("controls nested deeper than " + std::to_string(kGuiMaxNesting) + " levels");
  const int32_t count = r.ReadInt32();
  for (int32_t i = 0; i < count; ++i) {
    // Tested before creation, so control 20000 is made and the entry after it fails.
    if (ControlsCreated >= kGuiMaxControls)
      r.Fail("more than " + std::to_string(kGuiMaxControls) + " controls in one layout");
    const std::string className = r.ReadString();
    // Under a parent named "spec1" every child becomes a TGuiButtonEdit entry whatever its class
    // name says; the name has been read by then, so the reader stands at the properties either
    // way.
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

void LoadGuiFromStream(TGuiControl* root, TGuiReader& stream) { LoadControls(root, nullptr, stream); }

void LoadGuiFromMemory(TGuiControl* root, std::string_view bytes, const std::string& sourceName) {
  TGuiReader r(bytes.data(), bytes.size(), sourceName);
  LoadGuiFromStream(root, r);
}

void LoadGuiFromFile(TGuiControl* root, const std::string& fileName) {
  const std::string bytes = ReadWholeFile(ResolvePath(fileName), kGuiMaxLayoutBytes, ThrowGuiError);
  LoadGuiFromMemory(root, bytes, fileName);
}
