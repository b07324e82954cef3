#include "tests/support/menu_fixture.h"

#include <unistd.h>

#include <map>

#include "gui/gui_base.h"
#include "gui/gui_registry.h"
#include "menus/menu_controls.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

// Keeps the named number properties a screen writes and reads back.
class TPropertyDouble : public TGuiControl {
 public:
  TPropertyDouble(TGuiControl* parent, const char* title, std::vector<std::string> names)
      : TGuiControl(parent), ClassName(title), Names(std::move(names)) {}
  TGuiVariant GetProperty(int32_t id) override {
    const auto it = Values.find(id);
    if (it != Values.end()) return it->second;
    return IsOwn(id) ? TGuiVariant(0) : TGuiControl::GetProperty(id);
  }
  void SetProperty(int32_t id, const TGuiVariant& v) override {
    if (IsOwn(id))
      Values[id] = v;
    else
      TGuiControl::SetProperty(id, v);
  }

 protected:
  void DescribeProperties() override {
    TGuiControl::DescribeProperties();
    Title = ClassName;
    for (const char* k : {"font", "bkgrnd", "border", "selected", "disabledfont"}) AddStandardProperty(k);
    for (size_t i = 0; i < Names.size(); ++i) AddProperty(Names[i], pkInteger, "", gpOwnBase + static_cast<int32_t>(i));
  }

 private:
  bool IsOwn(int32_t id) const { return id >= gpOwnBase && id < gpOwnBase + static_cast<int32_t>(Names.size()); }
  std::string ClassName;
  std::vector<std::string> Names;
  std::map<int32_t, TGuiVariant> Values;
};

// Puts a double in place of a class whose controls lack the property the screens use.
void StandInWhereMissing(const char* className, const char* probe, std::vector<std::string> names) {
  TGuiControl root(nullptr);
  TGuiControl* c = GuiRegistry().CreateControl(className, &root);
  const bool missing = c && c->IndexOfProperty(probe) < 0;
  if (!missing) return;
  GuiRegistry().SetFactory(className, [className, names](TGuiControl* parent) -> TGuiControl* {
    return new TPropertyDouble(parent, className, names);
  });
}

}  // namespace

void MenuFixture::SetUp() {
  SetBackend(TBackendKind::Headless);
  StandInWhereMissing("TGuiButton", "NormalGlyph",
                      {"Caption", "ImageIndex", "NormalGlyph", "ClickedGlyph", "DisabledGlyph"});
  StandInWhereMissing("TGuiGauge", "Theta", {"Caption", "Theta", "MinValue", "MaxValue", "ShowText"});
  Dir = fs::temp_directory_path() / ("menu_fixture_" + std::to_string(getpid()));
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  Previous = fs::current_path();
  fs::current_path(Dir);
  ResetGlobals();
  Application.ResetForTests();
  CapturedDialogs().clear();
  CapturedShellOpens().clear();
  form = std::make_unique<TForm1>();
  Form1 = form.get();
  form->MyCanvas = &canvas;
  form->GuiBase = new TGuiBase(form.get());
  static const std::string layout = BuildStandinData().Files.at("data/gfx.xqa");
  ASSERT_TRUE(LoadGuiFromMemory(form->GuiBase->Root(), layout, "gfx.xqa")) << GuiLayoutLastError();
  form->GameMenu = new TGameMenu();
  Menu().PlayEffect = [this](const std::string& key) { Sounds.push_back(key); };
  Menu().BindControls();
  Menu().ResetHighScores();
  SetSceneServices(&music);
}

void MenuFixture::TearDown() {
  SetSceneServices(nullptr);
  delete form->GameMenu;
  delete form->GuiBase;
  form.reset();
  Form1 = nullptr;
  ResetGlobals();
  Application.ResetForTests();
  fs::current_path(Previous);
  fs::remove_all(Dir);
}

TGuiControl* MenuFixture::Control(const std::string& name) { return form->GuiBase->FindControl(name); }

void MenuFixture::Click(const std::string& name) {
  TGuiControl* c = Control(name);
  ASSERT_NE(c, nullptr) << name;
  ASSERT_TRUE(c->OnClick) << name;
  c->OnClick(c);
}

void MenuFixture::Tick(float dt) {
  FrameTime = dt;
  Menu().TransitionTime += Menu().TransitionDir * dt;
  Menu().Update(GameState);
  form->ClearKeysReleased();
}

void MenuFixture::Settle() {
  for (int i = 0; i < 200 && Menu().Transitioning; ++i) Tick();
}

void MenuFixture::Release(int key) {
  form->KeysReleased[key] = true;
  Tick();
}

void MenuFixture::StartIdleIn(TScreenState s) {
  Menu().OpenScreen(s);
  Settle();
  Sounds.clear();
}

int32_t MenuFixture::Property(const std::string& control, const std::string& name) {
  return ControlProperty(control, name);
}
