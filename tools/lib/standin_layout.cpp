// The stand-in GUI layout "Data\gfx.xqa" (written as data/gfx.xqa): every screen form "scr_*" with the buttons the screens
// bind, hidden until their screen opens, with visible fills and captions.
#include <string>
#include <vector>

#include "tools/lib/layout_json.h"
#include "tools/lib/standin.h"

namespace {

// Fills are given as four colours: one constant repeated four times makes a flat fill, and two of
// Top followed by two of Bottom make a shaded one. Every builder below draws on this palette, so a
// change here recolours the whole layout.
constexpr uint32_t kFormTop = 0xF0603818, kFormBottom = 0xF0301808, kEdge = 0xFFE0C090;
constexpr uint32_t kButtonTop = 0xFF905828, kButtonBottom = 0xFF603010, kText = 0xFFFFFFFF, kTextLow = 0xFFC0E0FF;

// Form names the screen, and the order of Buttons is their order down the form: AddStandinLayout
// puts button i at y = 60 + 44 * i.
struct TScreen {
  const char* Form;
  std::vector<const char*> Buttons;
};

// The table is built on the first call and shared afterwards. Its order is the order of the forms
// in the layout, and an empty button list is allowed: "scr_gameover" then becomes a form 70 px
// high. "scr_back" and "scr_cl" are missing here because they have builders of their own.
const std::vector<TScreen>& Screens() {
  static const std::vector<TScreen> screens = {
      {"scr_mainmenu",
       {"b_mainmenu_startgame", "b_mainmenu_highscore", "b_mainmenu_options", "b_mainmenu_help", "b_mainmenu_exit",
        "b_mainmenu_presshere", "b_mainmenu_logo"}},
      {"scr_exitgame", {"b_exit_yes", "b_exit_no"}},
      {"scr_help", {"b_help_back", "b_help_previous", "b_help_next"}},
      {"scr_highscore",
       {"b_highscore_back", "b_highscore_clear", "b_highscore_view", "b_highscore_easy", "b_highscore_medium",
        "b_highscore_hard"}},
      {"scr_clear", {"b_clear_yes", "b_clear_no"}},
      {"scr_change", {"b_change_back", "b_change_delete", "b_change_create"}},
      {"scr_create", {"b_create_create"}},
      {"scr_delete", {"b_delete_yes", "b_delete_no"}},
      {"scr_entername", {"b_entername_create"}},
      {"scr_options",
       {"b_options_back", "b_options_graphics", "b_options_sound", "b_options_controls", "b_options_tips",
        "b_options_Story"}},
      {"scr_sound", {"b_sound_back", "b_sound_musicmin", "b_sound_musicmax", "b_sound_fxmin", "b_sound_fxmax"}},
      {"scr_graphics",
       {"b_graphics_back", "b_graphics_fullscreen", "b_graphics_antialias", "b_graphics_vsync",
        "b_graphics_resolution_prev", "b_graphics_resolution_next"}},
      {"scr_controls", {"b_controls_back", "b_controls_default"}},
      {"scr_exittomm", {"b_exitmm_yes", "b_exitmm_no"}},
      {"scr_yourscoreis", {"b_yourscore_next"}},
      {"scr_ycountry", {"b_ycountry_next"}},
      {"scr_sendscore", {"b_sendscore_yes", "b_sendscore_no"}},
      {"scr_choosedif", {"b_choosedif_back", "b_choosedif_easy", "b_choosedif_medium", "b_choosedif_hard"}},
      {"scr_stagecomplete", {"b_stagecomplete_next"}},
      {"scr_howtoplay", {"b_howtoplay_ok", "b_howtoplay_tips", "b_howtoplay_left", "b_howtoplay_right"}},
      {"scr_story", {"b_story_next", "b_story_check"}},
      {"scr_gameover", {}},
      {"scr_question", {}},
      {"scr_console", {}},
  };
  return screens;
}

// The caption: the name after its screen prefix ("b_mainmenu_startgame" -> "startgame").
std::string CaptionOf(const std::string& name) {
  // Searching from index 2 steps over the underscore of a "b_" prefix. In "b_mainmenu_startgame"
  // the search finds the one at index 10, and the rest is the caption; "b_cl_1_2" gives "1_2", and
  // "bar_music" gives "music".
  const size_t p = name.find('_', 2);
  return p == std::string::npos ? name : name.substr(p + 1);
}

// Picture indexes in the game's image list, computed once from the start-up order.
struct TPictureIndexes {
  // -1 is also what StandinImageIndex returns for a picture it can't find, so an unset index and a
  // missing picture look the same in the written layout.
  int Button = -1, Ornament = -1, Toggle = -1;
  // Borrowed, not owned: it points at the caller's data only while AddStandinLayout runs.
  const TStandinData* Data = nullptr;
  // Dereferences Data without a check, so a form may be built only after AddStandinLayout has set
  // the pointer.
  int Form(const std::string& name) const { return StandinImageIndex(*Data, StandinFormPictureName(name)); }
};
// Shared state that Button and Form read instead of taking the indexes as parameters. Both must be
// called between the lines of AddStandinLayout that fill it and the one that resets it.
TPictureIndexes Pictures;

// The tabs and toggles change their glyphs from 0 to 3; their picture numbers its looks.
bool IsToggle(const std::string& name) {
  // Names are compared whole and with their case, so "b_options_Story" needs its capital S just as
  // in Screens. A new tab or toggle has to be added here too, or it gets the plain menu button
  // picture.
  for (const char* t : {"b_highscore_easy", "b_highscore_medium", "b_highscore_hard", "b_options_tips", "b_options_Story",
                        "b_graphics_fullscreen", "b_graphics_antialias", "b_graphics_vsync"})
    if (name == t) return true;
  return false;
}

TLayoutNode Button(const std::string& name, int left, int top, int width, int height) {
  // Every builder puts Name first. AddGameScreenControls takes the first property of a node as its
  // name without looking at the property's own name.
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutText("DrawFx", "1284", 6));
  props.push_back(LayoutFill("Bkgrnd", {kButtonTop, kButtonTop, kButtonBottom, kButtonBottom}));
  props.push_back(LayoutFill("Border", {kEdge, kEdge, kEdge, kEdge}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", CaptionOf(name)));
  // A toggle gets the picture with four numbered looks, any other button the one with three.
  props.push_back(LayoutText("ImageIndex", std::to_string(IsToggle(name) ? Pictures.Toggle : Pictures.Button), 0));
  // The glyph numbers are patterns within the picture chosen above. In the menu button, 0 is drawn
  // as the normal look, 1 as the hovered and 2 as the pressed one.
  props.push_back(LayoutText("NormalGlyph", "0", 0));
  props.push_back(LayoutText("DisabledGlyph", "1", 0));
  props.push_back(LayoutText("ClickedGlyph", "2", 0));
  // The value is the ornament's picture index, not a distance in pixels.
  props.push_back(LayoutText("GlyphSpacer", std::to_string(Pictures.Ornament), 0));
  return LayoutNode("TGuiButton", props);
}

TLayoutNode Form(const std::string& name, int left, int top, int width, int height,
                 std::vector<TLayoutNode> children) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutText("DrawFx", "1284", 6));
  props.push_back(LayoutFill("Bkgrnd", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFE0E0E0, 0xFFE0E0E0}));
  props.push_back(LayoutFill("Border", {kEdge, kEdge, kEdge, kEdge}));
  props.push_back(LayoutFill("CaptActive", {kFormTop, kFormTop, kFormBottom, kFormBottom}));
  props.push_back(LayoutFill("CaptUnactive", {kFormBottom, kFormBottom, kFormBottom, kFormBottom}));
  props.push_back(LayoutText("CaptSize", "8", 0));
  props.push_back(LayoutText("ShadowSize", "0", 0));
  // The added "s_" gives the form name the two-character prefix that CaptionOf skips: "s_scr_help"
  // becomes "help", and "s_cl_page1" becomes "page1". Without it "scr_help" would still work, but
  // "cl_page1" would keep its "cl_", as the underscore at index 2 is where the search starts.
  props.push_back(LayoutText("Caption", CaptionOf("s_" + name)));
  props.push_back(LayoutText("ImageIndex", std::to_string(Pictures.Form(name)), 0));
  // Must stay the last property: ChooseLevelForm removes it with pop_back to show its first page.
  props.push_back(LayoutText("Visible", "False", 3));
  return LayoutNode("TGuiForm", props, std::move(children));
}

// Takes its text as an argument, unlike the shorter overload below, which shows the label's own
// name. The console and question rows pass an empty text and so start blank.
TLayoutNode Label(const std::string& name, int left, int top, int width, int height, const std::string& text) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Text", text));
  return LayoutNode("TGuiLabel", props);
}

TLayoutNode Gauge(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", CaptionOf(name)));
  props.push_back(LayoutText("DrawFx", "1284", 6));
  return LayoutNode("TGuiGauge", props);
}

// The class name decides between check box and radio button, since both take the same properties.
// The size is fixed at 200 x 20, and checked is the text "True" or "False".
TLayoutNode Checkable(const char* cls, const std::string& name, int left, int top, const std::string& caption,
                      const char* checked) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, 200, 20)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", caption));
  props.push_back(LayoutText("Checked", checked, 3));
  return LayoutNode(cls, props);
}

TLayoutNode LineEdit(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFill("Bkgrnd", {kFormBottom, kFormBottom, kFormBottom, kFormBottom}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Text", ""));
  return LayoutNode("TGuiEdit", props);
}

// Controls of a screen other than its buttons, placed below them, with the height they take.
struct TExtra {
  // Positions are relative to the form, like those of the buttons, so the nodes can be appended to
  // the same child list.
  std::vector<TLayoutNode> Nodes;
  int Height = 0;
};

// The top argument is the first free y below the last button. A form without a branch here gets no
// nodes and height 0, which leaves its size to the buttons alone.
TExtra ExtraControls(const std::string& form, int top) {
  TExtra e;
  if (form == "scr_sound") {
    e.Nodes.push_back(Gauge("bar_music", 40, top, 320, 24));
    e.Nodes.push_back(Gauge("bar_fx", 40, top + 32, 320, 24));
    e.Height = 64;
  } else if (form == "scr_options") {
    // Read by no screen.
    e.Nodes.push_back(Checkable("TGuiCheckBox", "cb_options_sample", 40, top, "check box", "True"));
    e.Nodes.push_back(Checkable("TGuiRadioButton", "rb_options_one", 40, top + 26, "radio one", "True"));
    e.Nodes.push_back(Checkable("TGuiRadioButton", "rb_options_two", 200, top + 26, "radio two", "False"));
    e.Height = 52;
  } else if (form == "scr_console") {
    e.Nodes.push_back(LineEdit("con_edit", 10, top, 680, 26));
    // Counting from 1 leaves room for the edit: it ends at top + 26 and the first label starts at
    // top + 32. The fifth ends at top + 150, inside the 154 px reported below.
    for (int i = 1; i <= 5; ++i)
      e.Nodes.push_back(Label("con_label" + std::to_string(i), 10, top + 8 + i * 24, 680, 22, ""));
    e.Height = 34 + 5 * 24;
  } else if (form == "scr_question") {
    for (int i = 1; i <= 5; ++i)
      e.Nodes.push_back(Label("qtext_" + std::to_string(i), 10, top + (i - 1) * 22, 580, 22, ""));
    // Five rows of 22 px without gaps, the same step as in the loop above; change both together.
    e.Height = 5 * 22;
  }
  return e;
}

// The level choice: three page panels of ten level buttons, the page tabs and the back button.
TLayoutNode ChooseLevelForm() {
  std::vector<TLayoutNode> children;
  for (int page = 1; page <= 3; ++page)
    children.push_back(Button("b_cl_page" + std::to_string(page), 20 + (page - 1) * 130, 40, 120, 30));
  for (int page = 1; page <= 3; ++page) {
    std::vector<TLayoutNode> levels;
    // Places run in two rows of five. Place 7 has column 6 % 5 = 1 and row 6 / 5 = 1, so it stands
    // at x = 100, y = 70. The tenth button ends at 450 x 120, inside the 460 x 130 panel.
    for (int place = 1; place <= 10; ++place)
      levels.push_back(Button("b_cl_" + std::to_string(page) + "_" + std::to_string(place),
                              10 + ((place - 1) % 5) * 90, 10 + ((place - 1) / 5) * 60, 80, 50));
    TLayoutNode panel = Form("cl_page" + std::to_string(page), 20, 80, 460, 130, std::move(levels));
    // Relies on Form adding Visible "False" last. Dropping it leaves the panel without that
    // property, while pages 2 and 3 keep theirs.
    if (page == 1) panel.Props.pop_back();  // the first page starts shown
    children.push_back(std::move(panel));
  }
  children.push_back(Button("b_cl_back", 180, 230, 140, 36));
  return Form("scr_cl", 150, 150, 500, 290, std::move(children));
}

// The menus' backdrop behind every screen, and the main menu's greeting above its buttons.
TLayoutNode BackdropForm() { return Form("scr_back", 0, 0, 800, 600, {}); }

// Shows its own name as text, so a label that nothing has filled in can be recognised on a
// screenshot.
TLayoutNode Label(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Text", name));
  return LayoutNode("TGuiLabel", props);
}

// Searches the top-level forms only, not their children, and returns the first match or nullptr.
// The pointer leads into layout.Controls, so adding another form there can invalidate it.
TLayoutNode* FindForm(TLayoutFile& layout, const std::string& name) {
  for (TLayoutNode& form : layout.Controls)
    for (const TLayoutProp& p : form.Props)
      if (p.Name.Bytes == "Name" && p.Value.Bytes == name) return &form;
  return nullptr;
}

// Overwrites the values of the bounds properties in place, which keeps the property order and so
// the name at the front. A bound the node doesn't have yet is not added.
void SetBounds(TLayoutNode& node, int left, int top, int width, int height) {
  const std::vector<TLayoutProp> bounds = LayoutBounds(left, top, width, height);
  for (TLayoutProp& p : node.Props)
    for (const TLayoutProp& b : bounds)
      if (p.Name.Bytes == b.Name.Bytes) p.Value = b.Value;
}

TLayoutNode Control(const std::string& className, const std::string& name, int left, int top, int width, int height,
                    std::vector<TLayoutProp> extra) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  // The extra properties follow the common ones, so callers pass only what is special to their
  // control.
  if (className != "TGuiPaint") props.push_back(LayoutFont("Font", 0, kText, kTextLow));  // a paint surface has none
  for (auto& p : extra) props.push_back(p);
  return LayoutNode(className, props);
}

// The high-score rows and colour panels, the volume gauges, the resolution label and the six
// key-binding boxes, to the right of their screens' buttons.
void AddOptionAndScoreControls(TLayoutFile& layout) {
  if (TLayoutNode* f = FindForm(layout, "scr_highscore")) {
    SetBounds(*f, 40, 100, 720, 400);
    // Row 10 starts at y = 340 and ends at 366, within the form's height of 400.
    for (int row = 1; row <= 10; ++row) {
      f->Children.push_back(Label("name" + std::to_string(row), 380, 40 + row * 30, 200, 26));
      f->Children.push_back(Label("score" + std::to_string(row), 590, 40 + row * 30, 110, 26));
    }
    // The panels stand at x = 380, 480 and 580, each 90 px wide with a gap of 10, in two strips
    // above the first score row at y = 70.
    for (int k = 1; k <= 3; ++k) {
      const std::vector<TLayoutProp> fill = {LayoutFill("Bkgrnd", {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080})};
      f->Children.push_back(Control("TGuiPaint", "hs_t_" + std::to_string(k), 280 + k * 100, 16, 90, 12, fill));
      f->Children.push_back(Control("TGuiPaint", "hs_z_" + std::to_string(k), 280 + k * 100, 34, 90, 12, fill));
    }
  }
  if (TLayoutNode* f = FindForm(layout, "scr_sound")) {
    SetBounds(*f, 100, 160, 600, 290);
    const std::vector<TLayoutProp> range = {LayoutText("MinValue", "0", 0), LayoutText("MaxValue", "250", 0),
                                            LayoutText("ShowText", "True", 3),
                                            LayoutFill("Selected", {kEdge, kEdge, kEdge, kEdge})};
    f->Children.push_back(Control("TGuiGauge", "bar_music", 380, 82, 200, 30, range));
    f->Children.push_back(Control("TGuiGauge", "bar_fx", 380, 170, 200, 30, range));
  }
  if (TLayoutNode* f = FindForm(layout, "scr_graphics")) {
    SetBounds(*f, 100, 150, 600, 334);
    // Sits beside the two resolution buttons, the fifth and sixth of the screen, which start at y
    // = 236 and 280. Reordering that screen's buttons would part them from the label.
    f->Children.push_back(Label("resolution", 380, 258, 200, 30));
  }
  if (TLayoutNode* f = FindForm(layout, "scr_controls")) {
    SetBounds(*f, 100, 130, 600, 340);
    // The boxes run from y = 64 for the first to 318 for the end of the sixth, which fits the
    // height of 340 set above.
    for (int k = 1; k <= 6; ++k)
      f->Children.push_back(Control("TGuiEdit", "spec" + std::to_string(k), 380, 20 + k * 44, 180, 34,
                                    {LayoutText("Tag", "1"), LayoutText("Text", ""), LayoutText("MaxLength", "16", 0),
                                     LayoutFill("Bkgrnd", {kFormBottom, kFormBottom, kFormBottom, kFormBottom})}));
  }
}

// Pushes into Children while looping over Props. These are separate vectors, so the loop stays
// valid. The label ends at y = 44, above the first button at 60.
void AddMainMenuLabels(TLayoutFile& layout) {
  for (TLayoutNode& form : layout.Controls)
    for (const TLayoutProp& p : form.Props)
      if (p.Name.Bytes == "Name" && p.Value.Bytes == "scr_mainmenu") form.Children.push_back(Label("hello", 40, 14, 320, 30));
}

// Starts with an empty text, so only the position and alignment are fixed here.
TLayoutNode GameLabel(const std::string& name, int left, int top, int width, int height, int alignment) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Alignment", std::to_string(alignment), 7));
  props.push_back(LayoutText("Text", ""));
  return LayoutNode("TGuiLabel", props);
}

// The stage complete panel: its title, the score and fruit lines and the button, hidden until
// the count-up has run.
TLayoutNode StageCompleteForm() {
  std::vector<TLayoutNode> children = {
      GameLabel("scompl_1", 0, 30, 400, 30, 2),      GameLabel("word_score", 91, 80, 90, 24, 0),
      GameLabel("sc_score", 188, 80, 180, 24, 0),    GameLabel("word_fruits", 91, 120, 90, 24, 0),
      GameLabel("sc_fruits", 188, 120, 200, 24, 0),
  };
  TLayoutNode next = Button("b_stagecomplete_next", 40, 200, 320, 36);
  // Button sets no Visible property itself, so this adds the only one. The button is hidden
  // separately from its form and stays so when just the form is shown.
  next.Props.push_back(LayoutText("Visible", "False", 3));
  children.push_back(std::move(next));
  return Form("scr_stagecomplete", 200, 150, 400, 260, std::move(children));
}

// Ends at y = 56, just above the screen's button at 60.
TLayoutNode CountryEdit() {
  std::vector<TLayoutProp> props = {LayoutText("Name", "e_ycountry")};
  for (auto& p : LayoutBounds(40, 30, 320, 26)) props.push_back(p);
  props.push_back(LayoutFill("Bkgrnd", {kFormBottom, kFormBottom, kFormBottom, kFormBottom}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Text", ""));
  props.push_back(LayoutText("MaxLength", "16", 0));
  return LayoutNode("TGuiEdit", props);
}

// The game screens' own controls: the stage complete panel in place of the plain one, the
// final score's label and the country's edit.
void AddGameScreenControls(TLayoutFile& layout) {
  for (TLayoutNode& node : layout.Controls) {
    // A copy rather than a reference, because the next line may replace the node that holds the
    // text.
    const std::string name = node.Props.empty() ? "" : node.Props[0].Value.Bytes;
    // Assigning through the reference keeps the form's place in the list but discards the plain
    // form with its children. Anything added to this screen before this point is lost.
    if (name == "scr_stagecomplete") node = StageCompleteForm();
    if (name == "scr_yourscoreis") node.Children.push_back(GameLabel("yourscore", 40, 30, 320, 24, 2));
    if (name == "scr_ycountry") node.Children.push_back(CountryEdit());
  }
}

}  // namespace

// Has to run after the pictures of the three archives that StandinImageIndex counts are in place.
// The indexes are written into the layout as numbers, so a picture inserted later ahead of a used
// one would shift them.
void AddStandinLayout(TStandinData& data) {
  Pictures.Data = &data;
  Pictures.Button = StandinImageIndex(data, "menubutton");
  Pictures.Ornament = StandinImageIndex(data, "ornament");
  Pictures.Toggle = StandinImageIndex(data, "togglebutton");
  TLayoutFile layout;
  // Added first, ahead of all the screens it lies behind.
  layout.Controls.push_back(BackdropForm());
  for (const TScreen& s : Screens()) {
    const int n = static_cast<int>(s.Buttons.size());
    // Each button takes 44 px: 36 for itself and 8 for the gap. With the 60 px above the first, n
    // buttons leave the next free y at 60 + 44 * n.
    TExtra extra = ExtraControls(s.Form, 60 + n * 44);
    // Form is a plain C string, so std::string is needed to compare the text and not the pointers.
    // The two wider forms make room for rows of 580 and 680 px.
    const int width = s.Form == std::string("scr_question") ? 600 : s.Form == std::string("scr_console") ? 700 : 400;
    // For "scr_exitgame" with two buttons this is 60 + 88 + 0 + 10 = 158, and centring on the 600
    // px screen puts the form at y = 221.
    const int height = 60 + n * 44 + extra.Height + 10;
    std::vector<TLayoutNode> children;
    for (int i = 0; i < n; ++i) children.push_back(Button(s.Buttons[i], 40, 60 + i * 44, 320, 36));
    for (auto& c : extra.Nodes) children.push_back(std::move(c));
    layout.Controls.push_back(Form(s.Form, (800 - width) / 2, (600 - height) / 2, width, height, std::move(children)));
  }
  layout.Controls.push_back(ChooseLevelForm());
  // The additions come after the loop because they look up forms by name and would find nothing in
  // an empty layout.
  AddMainMenuLabels(layout);
  AddOptionAndScoreControls(layout);
  AddGameScreenControls(layout);
  AddStandinPlayerControls(layout);
  data.Files["data/gfx.xqa"] = WriteLayoutBinary(layout);
  // Drops the pointer to the caller's data, which may not outlive this call, and sets the indexes
  // back to -1.
  Pictures = {};
}
