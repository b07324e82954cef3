/*
 * Runs the options screen and its sound, graphics and controls pages, which edit the global
 * settings. Volumes and toggles change their globals at once, while the display settings are
 * applied on the way out of the graphics page and key bindings are copied from their boxes when
 * the controls page is left. The three pages return to the options screen, whose Back saves the
 * settings. Buttons and Esc lead to the same changes of screen. For the controls page, the bound
 * keys and the free-key sets must stay in step: a key is in one or the other, not both.
 */
#include "menus/options.h"

#include <string>

#include "gui/gui_control.h"
#include "gui/gui_edit.h"
#include "gui/key_names.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "platform/sound.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// The range divides into ten steps, and both ends lie on the grid.
constexpr int32_t kVolumeStep = 25, kMaxVolume = 250;

void Go(TGameMenu& m, TScreenState from, TScreenState to) {
  m.CloseScreen(from);
  m.OpenScreen(to);
}

void SetGlyphs(const char* button, int32_t normal, int32_t clicked, int32_t disabled) {
  SetControlProperty(button, "NormalGlyph", normal);
  SetControlProperty(button, "ClickedGlyph", clicked);
  SetControlProperty(button, "DisabledGlyph", disabled);
}

// Tips and story: 1, 3, 3 when on; 0, 2, 2 when off.
void OptionLook(const char* button, bool on) { on ? SetGlyphs(button, 1, 3, 3) : SetGlyphs(button, 0, 2, 2); }
// The graphics toggles: all 0 when on, all 1 when off.
void GraphicsLook(const char* button, bool on) { on ? SetGlyphs(button, 0, 0, 0) : SetGlyphs(button, 1, 1, 1); }

void SetEnabled(const char* name, bool on) {
  if (TGuiControl* c = MenuControl(name)) c->SetEnabled(on);
}

// --- options (6) ---

void OptionsBack(TGameMenu& m) {
  // Shared by the Back button and Esc. The pages below return here first, so their changes are
  // included in this one save.
  PlayClick(m);
  m.SaveSettings();
  Go(m, gsOptions, gsMainMenu);
}

// --- sound (23) ---

struct TVolumePage {
  // Points at the global volume itself, so a step made through a page changes the setting directly
  // and nothing has to be copied back.
  int32_t* Volume;
  const char *Bar, *Min, *Max;
  bool Music;  // the music channels follow the value
};

TVolumePage MusicPage() { return {&MusicVolume, "bar_music", "b_sound_musicmin", "b_sound_musicmax", true}; }
TVolumePage EffectsPage() { return {&EffectsVolume, "bar_fx", "b_sound_fxmin", "b_sound_fxmax", false}; }

// Brings the gauge and both buttons in line with the stored value on entry; a button is disabled
// when its end of the range has been reached.
void ShowVolume(const TVolumePage& p) {
  SetControlProperty(p.Bar, "Theta", *p.Volume);
  SetEnabled(p.Max, *p.Volume < kMaxVolume);
  SetEnabled(p.Min, *p.Volume > 0);
}

// One step down or up. A value off the 25 grid (an edited file) still stays within 0..250.
void StepVolume(TGameMenu& m, const TVolumePage& p, int dir) {
  int32_t& v = *p.Volume;
  if (dir < 0 && v > 0) {
    // Clamped at the lower end: 10 becomes 0, not -15.
    v = v - kVolumeStep < 0 ? 0 : v - kVolumeStep;
    // Both buttons are enabled after a change, because the step may have moved away from an end;
    // the checks further down then disable the one whose end was reached. From 25 down to 0, min
    // ends up disabled and max enabled.
    SetEnabled(p.Min, true);
    SetEnabled(p.Max, true);
  } else if (dir > 0 && v < kMaxVolume) {
    // Clamped at the upper end: 240 becomes 250, not 265.
    v = v + kVolumeStep > kMaxVolume ? kMaxVolume : v + kVolumeStep;
    SetEnabled(p.Min, true);
    SetEnabled(p.Max, true);
  }
  if (dir < 0 && v <= 0) SetEnabled(p.Min, false);
  if (dir > 0 && v >= kMaxVolume) SetEnabled(p.Max, false);
  // Music may be sounding already, so its channels get the new volume immediately. For effects
  // only the stored value changes here.
  if (p.Music)
    for (const TSoundEntry& track : Music) FSOUND_SetVolume(track.Channel, v);
  SetControlProperty(p.Bar, "Theta", v);
  PlayClick(m);
}

// --- graphics (24) ---

void ShowResolution() {
  // The stored index may not fit the list of modes, for instance when the list is empty; the label
  // is then left blank.
  const bool inside = DisplayModeIndex >= 0 && DisplayModeIndex < static_cast<int32_t>(DisplayModes.size());
  SetLabelText("resolution", inside ? DisplayModes[static_cast<size_t>(DisplayModeIndex)].Text : std::string());
}

// Next is the next larger mode (the list is largest first), prev the next smaller; both wrap.
// With no modes there is nothing to step through.
void StepMode(TGameMenu& m, int dir) {
  PlayClick(m);
  const int32_t n = static_cast<int32_t>(DisplayModes.size());
  if (n == 0) return;
  const int32_t i = DisplayModeIndex;
  // With 4 modes, next from index 0 gives 3 and prev from 3 gives 0. Adding n and taking the
  // remainder again is for a negative stored index: from -6, next gives -3 % 4 = -3, which becomes
  // 1.
  DisplayModeIndex = dir > 0 ? ((i + n - 1) % n + n) % n : ((i + 1) % n + n) % n;
  ShowResolution();
}

void GraphicsBack(TGameMenu& m) {
  // If the display settings cannot be applied, the page stays open and no click is heard, so the
  // player can choose something else.
  if (!Form1 || !ApplyDisplaySettings(*Form1)) return;
  PlayClick(m);
  Go(m, gsGraphics, gsOptions);
}

void ShowGraphicsToggles() {
  GraphicsLook("b_graphics_fullscreen", OptionFullscreen);
  GraphicsLook("b_graphics_antialias", OptionAntialias);
  GraphicsLook("b_graphics_vsync", OptionVSync);
}

// --- controls (25) ---

// The box of binding k (1-based); the loops stop at the first missing one, since the file
// allows more bindings than the page has boxes.
TGuiEdit* BindingBox(int k) { return dynamic_cast<TGuiEdit*>(MenuControl("spec" + std::to_string(k))); }

// Callers use this count to index Keys[k - 1], so it must not exceed the array. A negative count
// becomes 0 and one above the size of Keys becomes 21; that number has to be kept in step with the
// array.
int BindingCount() { return KeyCount < 0 ? 0 : KeyCount > static_cast<int32_t>(Keys.size()) ? 21 : KeyCount; }

void ShowBinding(TGuiEdit& box, int32_t code) {
  // The code in KeyCell is the binding that LeaveControls reads back; the text is only its name
  // for display.
  box.KeyCell = code;
  box.SetText(KeyCodeName(code));
}

void EnterControls() {
  ShowInFront("scr_controls");
  for (int k = 1; k <= BindingCount(); ++k) {
    TGuiEdit* box = BindingBox(k);
    if (!box) break;
    ShowBinding(*box, Keys[k - 1]);
  }
}

// A box clicked and then left without a key has given its key back to the free sets and shows
// nothing; it gets its key back before the cells are copied, so the key is never bound and
// free at once.
void LeaveControls() {
  // Bindings changed in the boxes reach Keys only here. As the Leave handler this covers the Back
  // button and Esc alike, so there is no way out that discards the edits.
  for (int k = 1; k <= BindingCount(); ++k) {
    TGuiEdit* box = BindingBox(k);
    if (!box) break;
    box->RestoreAbandonedCapture();
    box->Hide();
    box->Show();
    Keys[k - 1] = box->KeyCell;
  }
  HideToBack("scr_controls");
}

// Every bound key goes back first, then the defaults are taken: returning and taking key by key
// would free a default that an earlier box had just taken (right and left swapped).
void DefaultControls(TGameMenu& m) {
  PlayClick(m);
  // The boxes are counted once, up to the first missing one, so that both loops cover the same
  // range and can use BindingBox(k) without a null test.
  int boxes = 0;
  while (boxes < BindingCount() && BindingBox(boxes + 1)) ++boxes;
  for (int k = 1; k <= boxes; ++k) {
    TGuiEdit* box = BindingBox(k);
    // An abandoned box must get its key back first, or the cell returned below would not be the
    // key the box really stands for.
    box->RestoreAbandonedCapture();
    ReturnKeyToFreeSets(box->KeyCell);
  }
  for (int k = 1; k <= boxes; ++k) {
    // Keys is written at once as well as the box. LeaveControls later copies the same code back
    // from the cell, so box and array must both be set.
    Keys[k - 1] = DefaultKeys[k - 1];
    ShowBinding(*BindingBox(k), DefaultKeys[k - 1]);
    TakeKeyFromFreeSets(DefaultKeys[k - 1]);
  }
}

}  // namespace

void InstallOptionsHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsOptions] = {[] {
                                ShowInFront("scr_options");
                                // The story choice belongs to the profile and LeaveStory clears it
                                // there, so it is read again on each visit. OptionTips has no such
                                // copy.
                                if (Form1) OptionStory = Form1->CurrentProfileSlot().Story;
                                // OptionLook numbers the glyphs the other way round from
                                // SetToggleLook in logo_story.cpp, although both show these two
                                // options, so the helpers cannot be exchanged.
                                OptionLook("b_options_tips", OptionTips);
                                OptionLook("b_options_Story", OptionStory);
                              },
                              [m] {
                                if (KeyWasReleased(27)) OptionsBack(*m);
                                TGameMenu::RenderAndPresent();
                              },
                              [] { HideToBack("scr_options"); }};
  menu.Handlers[gsSound] = {[] {
                              ShowInFront("scr_sound");
                              ShowVolume(MusicPage());
                              ShowVolume(EffectsPage());
                            },
                            [m] {
                              if (KeyWasReleased(27)) {
                                PlayClick(*m);
                                Go(*m, gsSound, gsOptions);
                              }
                              TGameMenu::RenderAndPresent();
                            },
                            [] { HideToBack("scr_sound"); }};
  menu.Handlers[gsGraphics] = {[] {
                                 ShowInFront("scr_graphics");
                                 ShowResolution();
                                 ShowGraphicsToggles();
                               },
                               [m] {
                                 if (KeyWasReleased(27)) GraphicsBack(*m);
                                 TGameMenu::RenderAndPresent();
                               },
                               [] { HideToBack("scr_graphics"); }};
  menu.Handlers[gsControls] = {EnterControls,
                               [m] {
                                 if (KeyWasReleased(27)) {
                                   PlayClick(*m);
                                   Go(*m, gsControls, gsOptions);
                                 }
                                 TGameMenu::RenderAndPresent();
                               },
                               LeaveControls};
}

std::vector<TMenuButton> OptionsButtons() {
  auto link = [](const char* name, TScreenState from, TScreenState to) {
    // Both states are captured by value, since the handler outlives this call and its parameters.
    return TMenuButton{name, [from, to](TGameMenu& m, TGuiComponent*) {
                         PlayClick(m);
                         Go(m, from, to);
                       }};
  };
  return {
      {"b_options_back", [](TGameMenu& m, TGuiComponent*) { OptionsBack(m); }},
      link("b_options_graphics", gsOptions, gsGraphics),
      link("b_options_sound", gsOptions, gsSound),
      link("b_options_controls", gsOptions, gsControls),
      {"b_options_tips",
       [](TGameMenu&, TGuiComponent*) {
         OptionTips = !OptionTips;
         OptionLook("b_options_tips", OptionTips);
       }},
      {"b_options_Story",
       [](TGameMenu&, TGuiComponent*) {
         OptionStory = !OptionStory;
         // The profile's copy must follow the toggle, or the next visit to this screen would bring
         // the old value back.
         if (Form1) Form1->CurrentProfileSlot().Story = OptionStory;
         OptionLook("b_options_Story", OptionStory);
       }},
      link("b_sound_back", gsSound, gsOptions),
      {"b_sound_musicmin", [](TGameMenu& m, TGuiComponent*) { StepVolume(m, MusicPage(), -1); }},
      {"b_sound_musicmax", [](TGameMenu& m, TGuiComponent*) { StepVolume(m, MusicPage(), +1); }},
      {"b_sound_fxmin", [](TGameMenu& m, TGuiComponent*) { StepVolume(m, EffectsPage(), -1); }},
      {"b_sound_fxmax", [](TGameMenu& m, TGuiComponent*) { StepVolume(m, EffectsPage(), +1); }},
      {"b_graphics_back", [](TGameMenu& m, TGuiComponent*) { GraphicsBack(m); }},
      {"b_graphics_fullscreen",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         // Only the setting and the button change here; ApplyDisplaySettings is not called until
         // the page is left through GraphicsBack.
         OptionFullscreen = !OptionFullscreen;
         GraphicsLook("b_graphics_fullscreen", OptionFullscreen);
       }},
      {"b_graphics_antialias",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         if (Form1 && Form1->MyCanvas) {
           Form1->MyCanvas->SetAntialias(!Form1->MyCanvas->GetAntialias());
           // The value is read back from the canvas, so the option and the button show what the
           // canvas reports and not merely what was asked for. Without a canvas the option keeps
           // its value.
           OptionAntialias = Form1->MyCanvas->GetAntialias();
         }
         GraphicsLook("b_graphics_antialias", OptionAntialias);
       }},
      {"b_graphics_vsync",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         OptionVSync = !OptionVSync;
         // Unlike the fullscreen toggle, this one is passed to the device at once.
         if (Form1) Form1->Device.SetVSync(OptionVSync);
         GraphicsLook("b_graphics_vsync", OptionVSync);
       }},
      {"b_graphics_resolution_next", [](TGameMenu& m, TGuiComponent*) { StepMode(m, +1); }},
      {"b_graphics_resolution_prev", [](TGameMenu& m, TGuiComponent*) { StepMode(m, -1); }},
      link("b_controls_back", gsControls, gsOptions),
      {"b_controls_default", [](TGameMenu& m, TGuiComponent*) { DefaultControls(m); }},
  };
}
