// The stand-in GUI layout "Data\gfx.xqa" (written as data/gfx.xqa): every screen form "scr_*" with the buttons the screens
// bind, hidden until their screen opens, with visible fills and captions.
#include <string>
#include <vector>

#include "tools/lib/layout_json.h"
#include "tools/lib/standin.h"

namespace {

constexpr uint32_t kFormTop = 0xF0603818, kFormBottom = 0xF0301808, kEdge = 0xFFE0C090;
constexpr uint32_t kButtonTop = 0xFF905828, kButtonBottom = 0xFF603010, kText = 0xFFFFFFFF, kTextLow = 0xFFC0E0FF;

struct TScreen {
  const char* Form;
  std::vector<const char*> Buttons;
};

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
  const size_t p = name.find('_', 2);
  return p == std::string::npos ? name : name.substr(p + 1);
}

TLayoutNode Button(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutText("DrawFx", "1284", 6));
  props.push_back(LayoutFill("Bkgrnd", {kButtonTop, kButtonTop, kButtonBottom, kButtonBottom}));
  props.push_back(LayoutFill("Border", {kEdge, kEdge, kEdge, kEdge}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", CaptionOf(name)));
  return LayoutNode("TGuiButton", props);
}

TLayoutNode Form(const std::string& name, int left, int top, int width, int height,
                 std::vector<TLayoutNode> children) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutText("DrawFx", "1284", 6));
  props.push_back(LayoutFill("Bkgrnd", {kFormTop, kFormTop, kFormBottom, kFormBottom}));
  props.push_back(LayoutFill("Border", {kEdge, kEdge, kEdge, kEdge}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", CaptionOf("s_" + name)));
  props.push_back(LayoutText("Visible", "False", 3));
  return LayoutNode("TGuiForm", props, std::move(children));
}

// The level choice: three page panels of ten level buttons, the page tabs and the back button.
TLayoutNode ChooseLevelForm() {
  std::vector<TLayoutNode> children;
  for (int page = 1; page <= 3; ++page)
    children.push_back(Button("b_cl_page" + std::to_string(page), 20 + (page - 1) * 130, 40, 120, 30));
  for (int page = 1; page <= 3; ++page) {
    std::vector<TLayoutNode> levels;
    for (int place = 1; place <= 10; ++place)
      levels.push_back(Button("b_cl_" + std::to_string(page) + "_" + std::to_string(place),
                              10 + ((place - 1) % 5) * 90, 10 + ((place - 1) / 5) * 60, 80, 50));
    TLayoutNode panel = Form("cl_page" + std::to_string(page), 20, 80, 460, 130, std::move(levels));
    if (page == 1) panel.Props.pop_back();  // the first page starts shown
    children.push_back(std::move(panel));
  }
  children.push_back(Button("b_cl_back", 180, 230, 140, 36));
  return Form("scr_cl", 150, 150, 500, 290, std::move(children));
}

// The menus' backdrop behind every screen, and the main menu's greeting above its buttons.
TLayoutNode BackdropForm() { return Form("scr_back", 0, 0, 800, 600, {}); }

TLayoutNode Label(const std::string& name, int left, int top, int width, int height) {
  std::vector<TLayoutProp> props = {LayoutText("Name", name)};
  for (auto& p : LayoutBounds(left, top, width, height)) props.push_back(p);
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Caption", name));
  return LayoutNode("TGuiLabel", props);
}

void AddMainMenuLabels(TLayoutFile& layout) {
  for (TLayoutNode& form : layout.Controls)
    for (const TLayoutProp& p : form.Props)
      if (p.Name.Bytes == "Name" && p.Value.Bytes == "scr_mainmenu") form.Children.push_back(Label("hello", 40, 14, 320, 30));
}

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
  next.Props.push_back(LayoutText("Visible", "False", 3));
  children.push_back(std::move(next));
  return Form("scr_stagecomplete", 200, 150, 400, 260, std::move(children));
}

TLayoutNode CountryEdit() {
  std::vector<TLayoutProp> props = {LayoutText("Name", "e_ycountry")};
  for (auto& p : LayoutBounds(40, 30, 320, 26)) props.push_back(p);
  props.push_back(LayoutFill("Bkgrnd", {kFormBottom, kFormBottom, kFormBottom, kFormBottom}));
  props.push_back(LayoutFont("Font", 0, kText, kTextLow));
  props.push_back(LayoutText("Text", ""));
  return LayoutNode("TGuiEdit", props);
}

// The game screens' own controls: the stage complete panel in place of the plain one, the
// final score's label and the country's edit.
void AddGameScreenControls(TLayoutFile& layout) {
  for (TLayoutNode& node : layout.Controls) {
    const std::string name = node.Props.empty() ? "" : node.Props[0].Value.Bytes;
    if (name == "scr_stagecomplete") node = StageCompleteForm();
    if (name == "scr_yourscoreis") node.Children.push_back(GameLabel("yourscore", 40, 30, 320, 24, 2));
    if (name == "scr_ycountry") node.Children.push_back(CountryEdit());
  }
}

}  // namespace

void AddStandinLayout(TStandinData& data) {
  TLayoutFile layout;
  layout.Controls.push_back(BackdropForm());
  for (const TScreen& s : Screens()) {
    const int n = static_cast<int>(s.Buttons.size());
    const int height = 60 + n * 44 + 10;
    std::vector<TLayoutNode> buttons;
    for (int i = 0; i < n; ++i) buttons.push_back(Button(s.Buttons[i], 40, 60 + i * 44, 320, 36));
    layout.Controls.push_back(Form(s.Form, 200, (600 - height) / 2, 400, height, std::move(buttons)));
  }
  layout.Controls.push_back(ChooseLevelForm());
  AddMainMenuLabels(layout);
  AddGameScreenControls(layout);
  data.Files["data/gfx.xqa"] = WriteLayoutBinary(layout);
}
