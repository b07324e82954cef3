// The options screen and its sound and graphics pages.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/gui_control.h"
#include "gui/gui_edit.h"
#include "menus/loading_screen.h"
#include "menus/menu_controls.h"
#include "platform/sound.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Glyphs = std::vector<int32_t>;

// Two readers on top of the menu fixture. The tests set the option globals before StartIdleIn,
// because the page is checked right after it for what it made of them.
class OptionsTest : public MenuFixture {
 protected:
  // The order is normal, clicked, disabled, and the expected triples below rely on it. On the
  // options page a switch that is on reads {1, 3, 3} and one that is off {0, 2, 2}.
  Glyphs Look(const std::string& button) {
    return {Property(button, "NormalGlyph"), Property(button, "ClickedGlyph"), Property(button, "DisabledGlyph")};
  }
  bool Enabled(const std::string& name) { return Control(name)->Enabled(); }
};

TEST_F(OptionsTest, OptionsTakeTheProfilesStoryAndToggleWithoutASound) {
  ProfileCount = 2;
  CurrentProfile = 1;
  // The profile says false and the global true, so the false read after entering can only have
  // come from the profile.
  form->Profiles[1].Story = false;
  OptionStory = true;
  OptionTips = true;
  StartIdleIn(gsOptions);
  EXPECT_FALSE(OptionStory);
  EXPECT_EQ(Look("b_options_tips"), (Glyphs{1, 3, 3}));
  EXPECT_EQ(Look("b_options_Story"), (Glyphs{0, 2, 2}));
  Click("b_options_tips");
  Click("b_options_Story");
  EXPECT_FALSE(OptionTips);
  EXPECT_TRUE(OptionStory);
  EXPECT_TRUE(form->Profiles[1].Story);
  EXPECT_EQ(Look("b_options_tips"), (Glyphs{0, 2, 2}));
  EXPECT_EQ(Look("b_options_Story"), (Glyphs{1, 3, 3}));
  EXPECT_TRUE(Sounds.empty());
  // Back (Esc) saves even when nothing changed, then the main menu.
  Release(27);
  // Checked before Settle: the file is there as soon as the key's release has been handled, not
  // only once the main menu is reached.
  EXPECT_TRUE(std::filesystem::exists(Dir / "Config.cfg"));
  Settle();
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST_F(OptionsTest, VolumeStepsStayOnTheRangeAndEnableTheirButtons) {
  MusicVolume = 250;
  EffectsVolume = 10;  // off the 25 grid, as an edited file may give
  StartIdleIn(gsSound);
  EXPECT_FALSE(Enabled("b_sound_musicmax"));
  EXPECT_TRUE(Enabled("b_sound_musicmin"));
  EXPECT_EQ(Property("bar_music", "Theta"), 250);
  Click("b_sound_musicmin");
  EXPECT_EQ(MusicVolume, 225);
  EXPECT_TRUE(Enabled("b_sound_musicmax"));
  EXPECT_TRUE(Enabled("b_sound_musicmin"));
  EXPECT_EQ(Property("bar_music", "Theta"), 225);
  // Each click takes off 25, so nine of them bring 225 down to exactly 0.
  for (int i = 0; i < 9; ++i) Click("b_sound_musicmin");
  EXPECT_EQ(MusicVolume, 0);
  EXPECT_FALSE(Enabled("b_sound_musicmin"));
  Click("b_sound_musicmin");  // at 0 it stays there
  EXPECT_EQ(MusicVolume, 0);
  // 1 + 9 + 1 clicks: the one at 0 changes nothing but still plays its sound.
  EXPECT_EQ(Sounds, Strings(11, "check"));

  // A full step from 10 would give -15; the value is held at 0.
  Click("b_sound_fxmin");
  EXPECT_EQ(EffectsVolume, 0);
  EXPECT_FALSE(Enabled("b_sound_fxmin"));
  // Set behind the page's back, so that the step up would reach 265 and has to be held at 250.
  EffectsVolume = 240;
  Click("b_sound_fxmax");
  EXPECT_EQ(EffectsVolume, 250);
  EXPECT_FALSE(Enabled("b_sound_fxmax"));
  EXPECT_EQ(Property("bar_fx", "Theta"), 250);
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsOptions);
}

TEST_F(OptionsTest, TheMusicVolumeReachesTheChannelsOfAllFourTracksAndNoOther) {
  ASSERT_TRUE(FSOUND_Init(44100, 64, 0)) << "SDL_AUDIODRIVER=dummy is expected";
  // Closes the sound library when the test's scope ends. It is declared after the assertion, so a
  // failed start is not closed.
  struct TClose {
    ~TClose() { FSOUND_Close(); }
  } close;
  // The gaps between the channels hold untouched neighbours, so a write to a wrong channel shows.
  // The list needs an entry for each element of Music.
  const std::array<int, 4> channels = {3, 5, 7, 9};
  for (size_t i = 0; i < Music.size(); ++i) Music[i].Channel = channels[i];
  // 255 is above the top music volume of 250, so a channel still at 255 has not been given the
  // music's volume.
  for (int ch = 0; ch < 12; ++ch) FSOUND_SetVolume(ch, 255);
  auto volumes = [] {
    std::vector<int> v;
    for (int ch = 0; ch < 12; ++ch) v.push_back(FSOUND_GetVolume(ch));
    return v;
  };
  MusicVolume = 250;
  EffectsVolume = 100;
  StartIdleIn(gsSound);
  Click("b_sound_musicmin");
  const std::vector<int> music225 = {255, 255, 255, 225, 255, 225, 255, 225, 255, 225, 255, 255};
  EXPECT_EQ(volumes(), music225);
  Click("b_sound_fxmin");
  Click("b_sound_fxmax");
  EXPECT_EQ(volumes(), music225);  // the effects' volume touches no channel
  const std::vector<int> music250 = {255, 255, 255, 250, 255, 250, 255, 250, 255, 250, 255, 255};
  Click("b_sound_musicmax");
  EXPECT_EQ(volumes(), music250);
  // The value is already 250 and will not change; only channels cleared to 0 can show that the
  // click wrote to them again.
  for (int ch : channels) FSOUND_SetVolume(ch, 0);
  Click("b_sound_musicmax");  // at the top the value stays, and still reaches the channels
  EXPECT_EQ(MusicVolume, 250);
  EXPECT_EQ(volumes(), music250);
}

TEST_F(OptionsTest, DisplayModesStepBothWaysAndAnEmptyListDoesNothing) {
  // Each value packs the height into the upper 16 bits and the width into the lower 16.
  DisplayModes = {{"1024x768", 768u << 16 | 1024}, {"800x600", 600u << 16 | 800}, {"640x480", 480u << 16 | 640}};
  DisplayModeIndex = 1;
  StartIdleIn(gsGraphics);
  EXPECT_EQ(LabelText("resolution"), "800x600");
  // "Next" goes down the list and "prev" up it, both wrapping: from 1 to 0, from 0 round to 2,
  // then from 2 round to 0.
  const struct {
    const char* Button;
    int32_t Index;
  } steps[] = {{"b_graphics_resolution_next", 0}, {"b_graphics_resolution_next", 2}, {"b_graphics_resolution_prev", 0}};
  for (const auto& s : steps) {
    Click(s.Button);
    EXPECT_EQ(DisplayModeIndex, s.Index) << s.Button;
    EXPECT_EQ(LabelText("resolution"), DisplayModes[s.Index].Text);
  }
  DisplayModes.clear();
  // Runs the enter handler by hand so that the label is written again from the emptied list. The
  // index is already 0 from the last step, and the clicks must leave it there.
  Menu().Handlers[gsGraphics].Enter();
  EXPECT_EQ(LabelText("resolution"), "");
  Click("b_graphics_resolution_next");
  Click("b_graphics_resolution_prev");
  EXPECT_EQ(DisplayModeIndex, 0);
}

TEST_F(OptionsTest, GraphicsTogglesClickAndShowTheirLook) {
  OptionFullscreen = true;
  OptionAntialias = false;
  OptionVSync = false;
  StartIdleIn(gsGraphics);
  // The glyphs run the other way from the options page: here 0 is on and 1 is off, with the same
  // glyph in all three states.
  EXPECT_EQ(Look("b_graphics_fullscreen"), (Glyphs{0, 0, 0}));
  EXPECT_EQ(Look("b_graphics_vsync"), (Glyphs{1, 1, 1}));
  Click("b_graphics_fullscreen");
  Click("b_graphics_antialias");
  Click("b_graphics_vsync");
  EXPECT_FALSE(OptionFullscreen);
  EXPECT_TRUE(canvas.GetAntialias());  // at once
  EXPECT_TRUE(OptionAntialias);
  EXPECT_TRUE(OptionVSync);
  EXPECT_TRUE(form->Device.VSync());
  EXPECT_EQ(Look("b_graphics_fullscreen"), (Glyphs{1, 1, 1}));
  EXPECT_EQ(Look("b_graphics_antialias"), (Glyphs{0, 0, 0}));
  EXPECT_EQ(Look("b_graphics_vsync"), (Glyphs{0, 0, 0}));
  EXPECT_EQ(Sounds, Strings(3, "check"));
}

// A canvas whose antialias setting fails, so that applying the display settings answers false.
class FailingCanvas : public TRecordingCanvas {
 public:
  void SetAntialias(bool) override { throw std::runtime_error("no antialias here"); }
};

TEST_F(OptionsTest, GraphicsBackStaysSilentlyWhenTheSettingsCannotBeApplied) {
  FailingCanvas failing;
  ASSERT_TRUE(form->Device.Initialize());
  // The form now points at a local object, so the fixture's canvas has to be put back before this
  // test returns.
  form->MyCanvas = &failing;
  StartIdleIn(gsGraphics);
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsGraphics);
  EXPECT_TRUE(Sounds.empty());
  // With a working canvas the same way back succeeds, which shows that only the failed settings
  // kept the page open.
  form->MyCanvas = &canvas;
  Click("b_graphics_back");
  Settle();
  EXPECT_EQ(GameState, gsOptions);
  form->Device.Finalize();
}

TEST_F(OptionsTest, ControlsDefaultsLeaveOnlyTheDefaultsBoundAndAnAbandonedCaptureStaysBound) {
  const std::array<int32_t, 6> defaults = {39, 37, 38, 40, 32, 17};
  KeyCount = 6;
  for (int i = 0; i < 6; ++i) DefaultKeys[i] = Keys[i] = defaults[i];
  // Only the order changes, not the set of bound codes. Box spec1 shows Keys[0], so it now reads
  // "Left".
  std::swap(Keys[0], Keys[1]);  // right and left swapped
  form->FreeCharKeys = StartFreeCharKeys();
  form->FreeSpecialKeys = StartFreeSpecialKeys();
  // A bound key must not be in the free sets; as Keys was filled by hand, the sets are brought
  // into line by hand too.
  for (int i = 0; i < 6; ++i) TakeKeyFromFreeSets(Keys[i]);
  StartIdleIn(gsControls);
  EXPECT_EQ(LabelText("spec1"), "Left");
  EXPECT_EQ(LabelText("spec2"), "Right");

  Click("b_controls_default");
  EXPECT_EQ(Sounds, Strings{"check"});
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Keys[i], defaults[i]);
  // Built from the full set less the six defaults, independently of what the button did.
  TKeySet wantSpecial = StartFreeSpecialKeys();
  for (int32_t code : defaults) wantSpecial.reset(static_cast<size_t>(code));
  EXPECT_EQ(form->FreeSpecialKeys, wantSpecial);  // 39 is bound, so not free
  // None of the defaults is a character key, so that set stays full.
  EXPECT_EQ(form->FreeCharKeys, StartFreeCharKeys());
  EXPECT_EQ(LabelText("spec1"), "Right");

  // A click on the fifth box gives its key back and empties it; Esc leaves before a key came.
  auto* box = dynamic_cast<TGuiEdit*>(Control("spec5"));
  ASSERT_NE(box, nullptr);
  box->SetFocus();
  const TRect r = box->GetScreenRect();
  // The click goes straight to the box, 2 pixels inside its top left corner. Box spec5 belongs to
  // Keys[4], which holds 32.
  box->DoMouseEvent({r.Left + 2, r.Top + 2}, 0, 0, 0);
  EXPECT_TRUE(form->FreeSpecialKeys.test(32));
  EXPECT_EQ(LabelText("spec5"), "");
  // With the key cleared here, the 32 found after Esc must have been written back on leaving, not
  // left over from before.
  Keys[4] = 0;
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsOptions);
  EXPECT_EQ(Keys[4], 32);
  EXPECT_FALSE(form->FreeSpecialKeys.test(32));
  EXPECT_EQ(LabelText("spec5"), "Space");
}

}  // namespace
