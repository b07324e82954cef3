#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/gui_button.h"
#include "gui/gui_form.h"
#include "gui/gui_gauge.h"
#include "gui/gui_label.h"
#include "gui/gui_registry.h"
#include "platform/textfile.h"
#include "tools/lib/layout_json.h"
#include "tools/lib/standin.h"

namespace {

std::string Bytes(std::vector<TLayoutNode> controls) {
  TLayoutFile f;
  f.Controls = std::move(controls);
  return WriteLayoutBinary(f);
}

// Keeps the records of a before those of b. The order matters because the loader applies records
// as it meets them.
std::vector<TLayoutProp> Props(std::vector<TLayoutProp> a, const std::vector<TLayoutProp>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A form with a button and a label, the file's fields of every kind.
std::string SmallLayout() {
  // Other tests address these records by position: the form's Props[0] is its name, and the
  // button's Props[1] and Props[2] are its fill and font. Insert or reorder records here only
  // together with the JSON round-trip test. The lower-case class and the textual Tag are
  // deliberate inputs for the tree test.
  return Bytes({LayoutNode(
      "TGuiForm",
      Props({LayoutText("Name", "scr_main")}, LayoutBounds(10, 20, 300, 200)),
      {LayoutNode("TGuiButton",
                  Props({LayoutText("Name", "b_start"), LayoutFill("Bkgrnd", {1, 2, 3, 4}, false),
                         LayoutFont("Font", 2, 5, 6, 1.5, 4, 0.25), LayoutText("Caption", "Go")},
                        LayoutBounds(1, 2, 3, 4))),
       LayoutNode("tguilabel", {LayoutText("Name", "l_title"), LayoutText("Tag", "1")})})});
}

// What a load raised, empty when it read to the end.
std::string LoadError(TGuiControl* root, const std::string& bytes, const std::string& source) {
  // The empty string stands for success, so a failure is recognised by its message. An exception
  // that is not an EGuiError passes through and fails the calling test.
  try {
    LoadGuiFromMemory(root, bytes, source);
    return {};
  } catch (const EGuiError& e) {
    return e.what();
  }
}

// Each test gets a new fixture and so a new Root, but repeated calls of Load within a test add to
// the same Root. Error is overwritten by every call.
struct Layout : ::testing::Test {
  std::unique_ptr<TGuiControl> Root = std::make_unique<TGuiControl>(nullptr);
  std::string Error;  // of the last Load
  bool Load(const std::string& bytes) {
    Error = LoadError(Root.get(), bytes, "Data\\gfx.xqa");
    return Error.empty();
  }
};

TEST_F(Layout, LoadsTreeWithRecordsInFileOrder) {
  ASSERT_TRUE(Load(SmallLayout())) << Error;
  TGuiControl* form = Root->FindByName("scr_main");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsForm());
  // The layout's four numbers are left, top, width and height, not edges: the right edge here
  // would be 310.
  EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
            (std::vector<int>{10, 20, 300, 200}));
  // The file says "b_start" and the button sits inside the form, so this lookup covers both
  // ignoring case and searching below the first level.
  TGuiControl* b = Root->FindByName("B_START");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(form->GetControl(0), b);  // the first entry is the front
  EXPECT_EQ(b->Bkgrnd.Colors, (TColor4{1, 2, 3, 4}));
  EXPECT_FALSE(b->Bkgrnd.Shown);
  EXPECT_EQ(b->Font, (TGuiFont{2, 5, 6, 1.5, 4, 0.25}));
  EXPECT_EQ(b->GetProperty(b->Properties()[b->IndexOfProperty("Caption")].ID).ToString(), "Go");
  TGuiControl* l = Root->FindByName("l_title");
  ASSERT_NE(l, nullptr);
  // The file holds the text "1", which has to compare equal to the integer 1.
  EXPECT_TRUE(l->Tag == TGuiVariant(int32_t{1}));
}

// Each record acts at once on the bounds left by the one before. In the last case the surface
// spans 0 to 120 vertically; Height 8 makes it 0 to 8, Top -3 moves it to -3 to 5, and Height 2
// ends it at -1.
TEST_F(Layout, BoundsFollowRecordOrder) {
  struct Case {
    std::vector<TLayoutProp> props;
    TRect want;
  };
  auto t = [](const char* n, int v) { return LayoutText(n, std::to_string(v), 0); };
  const std::vector<Case> cases = {
      // A paint surface starts 120 x 120.
      {{t("Left", 5), t("Width", 10)}, {5, 0, 15, 120}},
      {{t("Width", 10), t("Left", 5)}, {5, 0, 15, 120}},  // Left keeps the width
      {{t("Left", 5), t("Left", 7)}, {7, 0, 127, 120}},
      {{t("Height", 8), t("Top", -3), t("Height", 2)}, {0, -3, 120, -1}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A fresh root per case makes child 0 the control just loaded.
    TGuiControl root(nullptr);
    ASSERT_NO_THROW(LoadGuiFromMemory(&root, Bytes({LayoutNode("TGuiPaint", cases[i].props)}), "x"));
    const TRect r = root.GetControl(0)->BoundsRect();
    const TRect w = cases[i].want;
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}))
        << "case " << i;
  }
}

TEST_F(Layout, ClassNamesAndTheSpec1Substitution) {
  ASSERT_TRUE(Load(Bytes({
      LayoutNode("tguibuttonedit", {LayoutText("Name", "x")}),
      LayoutNode("TGuiForm", {LayoutText("Name", "spec1")},
                 {LayoutNode("TGuiLabel", {LayoutFill("OutFill", {7, 7, 7, 7})})}),
      LayoutNode("TGuiForm", {LayoutText("Name", "SPEC1")}, {LayoutNode("TGuiLabel", {})}),
  })));
  EXPECT_EQ(Root->GetControl(0)->ClassTitle(), "TGuiButton");
  // Under "spec1" a label entry becomes a button, so a button's own fill loads on it.
  TGuiControl* sub = Root->GetControl(1)->GetControl(0);
  EXPECT_EQ(sub->ClassTitle(), "TGuiButton");
  EXPECT_EQ(sub->GetFillByName("OutFill")->Colors, Color4(7));
  // The form's name is matched with its case here, unlike class names: "SPEC1" leaves the label a
  // label.
  EXPECT_EQ(Root->GetControl(2)->GetControl(0)->ClassTitle(), "TGuiLabel");
}

TEST_F(Layout, UnknownClassAtTopLevelEndsTheFileWithSuccess) {
  // The unknown class stands between two good labels, so finding "a" but not "b" shows that
  // reading stopped there. The same class inside a form is an error instead, as the damaged-record
  // cases show.
  std::string bytes = Bytes({LayoutNode("TGuiLabel", {LayoutText("Name", "a")}), LayoutNode("TNoSuch", {}),
                             LayoutNode("TGuiLabel", {LayoutText("Name", "b")})});
  EXPECT_TRUE(Load(bytes));
  EXPECT_NE(Root->FindByName("a"), nullptr);
  EXPECT_EQ(Root->FindByName("b"), nullptr);
  EXPECT_TRUE(Load(Bytes({})));  // a count of 0 creates nothing
}

TEST_F(Layout, DamagedRecordsFailAndKeepWhatWasBuilt) {
  struct Case {
    const char* what;
    std::vector<TLayoutNode> controls;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"fill on no fill", {LayoutNode("TGuiLabel", {LayoutFill("Left", {1, 1, 1, 1})})}, "no fill"},
      {"fill on unknown name", {LayoutNode("TGuiLabel", {LayoutFill("NoSuch", {1, 1, 1, 1})})}, "no fill"},
      {"font on a fill", {LayoutNode("TGuiLabel", {LayoutFont("Bkgrnd", 0, 0, 0)})}, "no font"},
      {"unconvertible value", {LayoutNode("TGuiLabel", {LayoutText("Visible", "maybe")})}, "Visible"},
      {"unknown nested class", {LayoutNode("TGuiForm", {}, {LayoutNode("TNoSuch", {})})}, "TNoSuch"},
  };
  for (const auto& c : cases) {
    TGuiControl root(nullptr);
    // A good label goes first in every file, so that the failure comes after something was built
    // and the test can see that it stays.
    std::vector<TLayoutNode> all = {LayoutNode("TGuiLabel", {LayoutText("Name", "kept")})};
    all.insert(all.end(), c.controls.begin(), c.controls.end());
    const std::string error = LoadError(&root, Bytes(all), "Data\\gfx.xqa");
    EXPECT_NE(error.find("Data\\gfx.xqa"), std::string::npos) << c.what;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_NE(root.FindByName("kept"), nullptr) << c.what;
  }
  // An unknown name with a text kind is read and ignored.
  EXPECT_TRUE(Load(Bytes({LayoutNode("TGuiLabel", {LayoutText("NoSuch", "x", 4 + 3), LayoutText("Name", "n")})})));
  // The name comes after the ignored record; finding it shows that the reader skipped exactly that
  // record and stayed in step.
  EXPECT_NE(Root->FindByName("n"), nullptr);
}

TEST_F(Layout, EveryTruncatedPrefixFailsWithoutACrash) {
  const std::string full = SmallLayout();
  // Cuts the file at every length from 0 to one byte short. This needs a layout without trailing
  // bytes or an unknown top-level class, since either would let a shorter file load.
  for (size_t n = 0; n < full.size(); ++n) {
    TGuiControl root(nullptr);
    EXPECT_THROW(LoadGuiFromMemory(&root, full.substr(0, n), "t"), EGuiError) << "prefix " << n;
  }
  TGuiControl root(nullptr);
  EXPECT_NO_THROW(LoadGuiFromMemory(&root, full, "t"));
}

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  // The cast to unsigned comes before the shift so that negative values give their two's
  // complement bytes, lowest first: -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

TEST_F(Layout, HostileLengthsCountsAndNesting) {
  // A huge string length fails before anything is allocated, as damaged data at its field.
  try {
    LoadGuiFromMemory(Root.get(), Le32(1) + Le32(0x7FFFFFFF) + "TGui", "Data\\gfx.xqa");
    ADD_FAILURE() << "a huge string length loaded";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.FileName, "Data\\gfx.xqa");
    // The count fills bytes 0 to 3, so the string length starts at 4. The error points at the
    // length field, not at the text behind it.
    EXPECT_EQ(e.Offset, 4u);
    EXPECT_NE(e.What.find("string length"), std::string::npos) << e.what();
  }
  // Negative counts are no entries; a negative string length is the empty (unknown) class.
  EXPECT_TRUE(Load(Le32(-5)));
  // One entry with a nine-byte class name, then -1 properties and INT32_MIN children; both counts
  // read as none.
  EXPECT_TRUE(Load(Le32(1) + Le32(9) + "TGuiLabel" + Le32(-1) + Le32(INT32_MIN)));
  EXPECT_TRUE(Load(Le32(2) + Le32(-7)));  // empty class name ends the top level
  // A huge count with no entries behind it fails at the end of the file.
  EXPECT_FALSE(Load(Le32(0x7FFFFFFF)));
  // Nesting past the limit fails; at the limit it loads.
  auto nested = [](int depth) {
    TLayoutNode n = LayoutNode("TGuiForm", {});
    // The loop wraps the innermost form depth times, which gives depth + 1 levels. Passing
    // kGuiMaxNesting - 1 therefore lands exactly on the limit.
    for (int i = 0; i < depth; ++i) n = LayoutNode("TGuiForm", {}, {n});
    return Bytes({n});
  };
  EXPECT_TRUE(Load(nested(kGuiMaxNesting - 1)));
  EXPECT_FALSE(Load(nested(kGuiMaxNesting + 5)));
  EXPECT_NE(Error.find("nested"), std::string::npos);
}

TEST_F(Layout, ControlCountIsBoundedWhereverTheControlsSit) {
  // Flat: many siblings of one form (each new child is added without a search).
  auto flat = [](int children) {
    // The enclosing form counts as well, so kGuiMaxControls - 1 labels reach the limit exactly and
    // one more label passes it.
    std::vector<TLayoutNode> kids(static_cast<size_t>(children), LayoutNode("TGuiLabel", {}));
    return Bytes({LayoutNode("TGuiForm", {}, kids)});
  };
  EXPECT_TRUE(Load(flat(kGuiMaxControls - 1))) << Error;
  ASSERT_EQ(Root->ControlCount(), 1);
  EXPECT_EQ(Root->GetControl(0)->ControlCount(), kGuiMaxControls - 1);
  EXPECT_EQ(Root->GetControl(0)->GetControl(kGuiMaxControls - 2)->Parent(), Root->GetControl(0));
  Root = std::make_unique<TGuiControl>(nullptr);
  EXPECT_FALSE(Load(flat(kGuiMaxControls)));
  EXPECT_NE(Error.find("more than 20000 controls"), std::string::npos) << Error;
  // Spread over many top-level forms, the count is the same.
  Root = std::make_unique<TGuiControl>(nullptr);
  // Each form brings one label, so the total is twice the number of forms: with a limit of 20000,
  // 10001 forms make 20002 controls, though no single parent holds many.
  std::vector<TLayoutNode> forms(static_cast<size_t>(kGuiMaxControls / 2 + 1),
                                 LayoutNode("TGuiForm", {}, {LayoutNode("TGuiLabel", {})}));
  EXPECT_FALSE(Load(Bytes(forms)));
  // A new load counts from zero.
  Root = std::make_unique<TGuiControl>(nullptr);
  EXPECT_TRUE(Load(SmallLayout())) << Error;
}

TEST(LayoutFile, MissingFileFailsCreatingNothing) {
  TGuiControl root(nullptr);
  try {
    LoadGuiFromFile(&root, "/nonexistent/gfx.xqa");
    ADD_FAILURE() << "a missing layout loaded";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("gfx.xqa"), std::string::npos) << e.what();
  }
  // The error must come before the root is touched.
  EXPECT_EQ(root.ControlCount(), 0);
}

TEST(LayoutJson, DumpAndBuildGiveBackTheSameBytes) {
  std::string odd = SmallLayout();
  // Oddities a dump must keep: raw negative counts and lengths, a byte with no Unicode
  // counterpart, a NaN scale, a shown flag of 7, trailing bytes.
  TLayoutFile f = ParseLayoutBinary(odd, "t");
  f.Controls[0].Props[0].Value = std::string("scr_\x98\xC0", 6);
  f.Controls[0].Children[0].Props[1].Shown = 7;
  // The scale is set as raw bits so that the NaN keeps its low bits 0x123. JSON has no number for
  // NaN, and a dump that wrote just "NaN" would lose them.
  f.Controls[0].Children[0].Props[2].ScaleBits = 0x7FF8000000000123ull;
  f.Controls[0].Children[1].ChildCountRaw = -3;
  f.Controls[0].Children[1].Props.push_back(LayoutText("Text", ""));
  // The raw length disagrees with the empty text on purpose: the dump has to carry the stored
  // number, not one worked out from the text.
  f.Controls[0].Children[1].Props.back().Value.RawLength = -9;
  f.Controls.push_back(LayoutNode("", {}));
  f.Controls.back().Class.RawLength = -2;
  f.Controls.back().PropCountRaw = -1;
  // The explicit length 2 is needed because the first byte is zero and would otherwise end the
  // literal at once.
  f.Trailing = std::string("\x00\xFF", 2);
  const std::string bytes = WriteLayoutBinary(f);
  const std::string json = LayoutToJson(ParseLayoutBinary(bytes, "t"));
  // Comparing the final bytes covers every field of the format, including any the test does not
  // name.
  EXPECT_EQ(WriteLayoutBinary(LayoutFromJson(json, "j")), bytes);
  EXPECT_NE(json.find("\"b_start\""), std::string::npos);
  // Cyrillic text is readable UTF-8 in the dump.
  const std::string cyr = WriteLayoutBinary(
      TLayoutFile{{LayoutNode("TGuiLabel", {LayoutText("Text", "\xCF\xF0\xE8")})}, 0, ""});
  const std::string cj = LayoutToJson(ParseLayoutBinary(cyr, "t"));
  // The bytes CF F0 E8 are three Cyrillic letters in Windows-1251, U+041F, U+0440 and U+0438,
  // which take two bytes each in UTF-8.
  EXPECT_NE(cj.find("\xD0\x9F\xD1\x80\xD0\xB8"), std::string::npos);
  EXPECT_EQ(WriteLayoutBinary(LayoutFromJson(cj, "j")), cyr);
}

TEST(LayoutJson, LayoutNestedToTheLimitRoundTrips) {
  TLayoutNode n = LayoutNode("TGuiForm", {LayoutText("Name", std::string("\x98", 1))});
  // The first form is one level and the loop adds kGuiMaxNesting - 1 more. The byte without a
  // Unicode counterpart sits in the innermost name, so it is tested at the greatest depth.
  for (int i = 0; i < kGuiMaxNesting - 1; ++i) n = LayoutNode("TGuiForm", {}, {n});
  const std::string bytes = WriteLayoutBinary(TLayoutFile{{n}, 0, ""});
  EXPECT_EQ(WriteLayoutBinary(LayoutFromJson(LayoutToJson(ParseLayoutBinary(bytes, "t")), "j")), bytes);
}

// The inputs go from no text and a cut-off object to well-formed JSON of the wrong shape: a number
// for the control list, a control without its lists, and a kind of 300, more than a byte can hold.
TEST(LayoutJson, BadJsonNamesTheFile) {
  for (const char* j : {"", "{", "{\"controls\": 5}", "{\"controls\": [{\"class\": \"A\"}]}",
                        "{\"controls\": [{\"class\": \"A\", \"properties\": [{\"name\": \"x\", \"kind\": 300, "
                        "\"value\": \"\"}], \"children\": []}]}"}) {
    try {
      LayoutFromJson(j, "in.json");
      ADD_FAILURE() << j;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("in.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

namespace {
TEST(StandinLayout, LoadsWithEveryScreenAndButtonFindable) {
  TStandinData data;
  AddStandinLayout(data);
  ASSERT_EQ(data.Files.count("data/gfx.xqa"), 1u);
  TGuiControl root(nullptr);
  ASSERT_NO_THROW(LoadGuiFromMemory(&root, data.Files["data/gfx.xqa"], "gfx"));
  for (const char* name : {"scr_mainmenu", "b_mainmenu_startgame", "scr_cl", "cl_page2", "b_cl_3_10", "b_cl_back",
                           "b_options_story", "scr_console", "b_graphics_resolution_next"}) {
    TGuiControl* c = root.FindByName(name);
    ASSERT_NE(c, nullptr) << name;
    // The stand-in fill was read: shown, and a top-to-bottom gradient, not the default grey.
    EXPECT_TRUE(c->Bkgrnd.Shown) << name;
    EXPECT_NE(c->Bkgrnd.Colors, TGuiFill().Colors) << name;
    EXPECT_EQ(c->Bkgrnd.Colors[0], c->Bkgrnd.Colors[1]) << name;
    EXPECT_NE(c->Bkgrnd.Colors[0], c->Bkgrnd.Colors[2]) << name;
  }
  // Forms and buttons show the stand-in pictures through their image indexes, which name them
  // in the start-up image order; glowing buttons stay off the pictures 3, 10, 14 and 15.
  const TStandinData all = BuildStandinData();
  // Position in this list is the image index: type 1 entries are numbered straight through the
  // three archives, so changing the archive order or the filter shifts the names.
  std::vector<std::string> images;
  for (const char* archive : {"data/data.xqa", "data/gdata.xqa", "data/data1.xqa"})
    for (const auto& e : all.Archives.at(archive))
      if (e.Type == 1) images.push_back(e.Key);
  // An index outside the list gives "?", so a wrong index shows up as a failed comparison instead
  // of a read past the vector.
  auto named = [&](int i) { return i >= 0 && i < static_cast<int>(images.size()) ? images[i] : std::string("?"); };
  TGuiControl full(nullptr);
  ASSERT_NO_THROW(LoadGuiFromMemory(&full, all.Files.at("data/gfx.xqa"), "gfx"));
  for (const std::string& form : StandinFormNames()) {
    // The cast gives null both when the name is missing and when the control has another class, so
    // one check covers both.
    auto* f = dynamic_cast<TGuiForm*>(full.FindByName(form));
    ASSERT_NE(f, nullptr) << form;
    EXPECT_EQ(named(f->ImageIndex), StandinFormPictureName(form));
  }
  auto* b = dynamic_cast<TGuiButton*>(full.FindByName("b_mainmenu_startgame"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(named(b->ImageIndex), "menubutton");
  EXPECT_EQ(named(b->OrnamentImage), "ornament");
  for (int i : {3, 10, 14, 15}) EXPECT_NE(b->ImageIndex, i);
  EXPECT_NE(dynamic_cast<TGuiLabel*>(full.FindByName("qtext_5")), nullptr);
  EXPECT_NE(dynamic_cast<TGuiGauge*>(full.FindByName("bar_fx")), nullptr);
  // The screen starts hidden, yet the lookup by name still finds it.
  EXPECT_FALSE(root.FindByName("scr_mainmenu")->Visible());
  EXPECT_TRUE(root.FindByName("b_mainmenu_startgame")->Visible());
  // And it survives the data tool's round trip.
  const std::string& bytes = data.Files["data/gfx.xqa"];
  EXPECT_EQ(WriteLayoutBinary(LayoutFromJson(LayoutToJson(ParseLayoutBinary(bytes, "g")), "j")), bytes);
}
}  // namespace
