// The player screens' own controls in the stand-in layout: the name edits, the list of players
// (seven rows, so an eighth player scrolls) with the level and score of the row under the
// pointer, and the name of the player to delete.
#include <string>
#include <vector>

#include "tools/lib/layout_json.h"
#include "tools/lib/standin.h"

namespace {

constexpr uint32_t kText = 0xFFFFFFFF, kTextLow = 0xFFC0E0FF, kBox = 0xFF301808, kEdge = 0xFFE0C090;
constexpr uint32_t kRowHover = 0xFF605030, kRowSelected = 0xFF906030;

TLayoutNode* FindForm(TLayoutFile& layout, const std::string& name) {
  for (TLayoutNode& form : layout.Controls)
    for (const TLayoutProp& p : form.Props)
      if (p.Name.Bytes == "Name" && p.Value.Bytes == name) return &form;
  return nullptr;
}

std::vector<TLayoutProp> Placed(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  return props;
}

TLayoutNode NameEdit(const std::string& name, int left, int top) {
  std::vector<TLayoutProp> props = Placed(name, left, top, 320, 30);
  props.push_back(LayoutFill("Bkgrnd", {kBox, kBox, kBox, kBox}));
  props.push_back(LayoutFill("Border", {kEdge, kEdge, kEdge, kEdge}));
  props.push_back(LayoutText("Tag", "0", 0));
  props.push_back(LayoutText("Text", ""));
  props.push_back(LayoutText("MaxLength", "16", 0));
  return LayoutNode("TGuiEdit", props);
}

TLayoutNode TextLabel(const std::string& name, int left, int top, int width) {
  std::vector<TLayoutProp> props = Placed(name, left, top, width, 26);
  props.push_back(LayoutText("Text", ""));
  return LayoutNode("TGuiLabel", props);
}

// Height 128: (128 - 2) div 18 = 7 rows.
TLayoutNode PlayerList(int left, int top) {
  std::vector<TLayoutProp> props = Placed("players", left, top, 200, 128);
  props.push_back(LayoutFill("Bkgrnd", {kBox, kBox, kBox, kBox}));
  props.push_back(LayoutFill("Selected", {kRowHover, kRowHover, kRowHover, kRowHover}));
  props.push_back(LayoutFill("Indexed", {kRowSelected, kRowSelected, kRowSelected, kRowSelected}));
  props.push_back(LayoutFont("IndexedFont", 0, kText, kText));
  props.push_back(LayoutText("ItemSize", "18", 0));
  props.push_back(LayoutText("Items", ""));
  return LayoutNode("TGuiListBox", props);
}

void SetBounds(TLayoutNode& node, int left, int top, int width, int height) {
  const std::vector<TLayoutProp> bounds = LayoutBounds(left, top, width, height);
  for (TLayoutProp& p : node.Props)
    for (const TLayoutProp& b : bounds)
      if (p.Name.Bytes == b.Name.Bytes) p.Value = b.Value;
}

}  // namespace

void AddStandinPlayerControls(TLayoutFile& layout) {
  // The edits and the name sit above their screens' buttons (which start at y 60).
  if (TLayoutNode* f = FindForm(layout, "scr_entername")) f->Children.push_back(NameEdit("edit_name1", 40, 22));
  if (TLayoutNode* f = FindForm(layout, "scr_create")) f->Children.push_back(NameEdit("edit_name", 40, 22));
  if (TLayoutNode* f = FindForm(layout, "scr_delete")) f->Children.push_back(TextLabel("delete_name", 40, 22, 320));
  // The list to the right of the three buttons, the hovered player's figures below it.
  if (TLayoutNode* f = FindForm(layout, "scr_change")) {
    SetBounds(*f, 100, 150, 600, 280);
    f->Children.push_back(PlayerList(380, 60));
    f->Children.push_back(TextLabel("player_level", 380, 196, 200));
    f->Children.push_back(TextLabel("player_score", 380, 226, 200));
  }
}
