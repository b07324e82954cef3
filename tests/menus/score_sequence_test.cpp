// The score sequence and the online report: HTTP limits against a local fake server, the
// version reply's field, the report's text and encoding, the count-up, one answer per visit and
// the finish that waits for a running transition.
#include "menus/score_sequence.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "gui/gui_control.h"
#include "menus/frame_tick.h"
#include "menus/game_menu.h"
#include "menus/online.h"
#include "menus/screen_controls.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/system.h"
#include "shell/codec.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/form_fixture.h"

namespace {

TEST(HttpGet, AnswersOnly2xxRepliesWithinItsLimits) {
  TFakeHttpServer server;
  server.AddRoute({"/ok", 200, "hello", 0});
  server.AddRoute({"/error", 500, "oops", 0});
  server.AddRoute({"/moved", 302, "", 0});
  server.AddRoute({"/big", 200, std::string(70 * 1024, 'x'), 0});
  server.AddRoute({"/slow", 200, "late", 2000});
  // The 400 ms total is well below the 2000 ms delay of the slow route, so that request has to
  // fail by timeout.
  THttpLimits limits;
  limits.TotalTimeoutMs = 400;
  EXPECT_EQ(HttpGet(server.BaseUrl() + "/ok", limits), "hello");
  // Each path breaks one rule: an error status, a redirect, a body of 71680 bytes and a late
  // answer. All of them surface as the same exception type.
  for (const char* path : {"/error", "/moved", "/big", "/slow"})
    EXPECT_THROW(HttpGet(server.BaseUrl() + path, limits), EHttpError) << path;
  EXPECT_THROW(HttpGet("ftp://127.0.0.1/x", limits), EHttpError);
  // The redirect was not followed.
  for (const std::string& r : server.Requests()) EXPECT_NE(r, "/elsewhere");
}

TEST(HttpGet, ARefusedConnectionIsAnError) {
  int port = 0;
  {
    // The server lives only in this inner block. Its port was really in use a moment ago and has
    // no listener once the block ends, so connecting to it is refused.
    TFakeHttpServer gone;
    port = gone.Port();
  }
  EXPECT_THROW(HttpGet("http://127.0.0.1:" + std::to_string(port) + "/x"), EHttpError);
}

TEST(HttpGet, PercentEncodeKeepsOnlyTheUnreservedBytes) {
  // The last row passes its length explicitly, since the zero byte would otherwise end the string
  // at once and leave nothing to test.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b#c d+e/f?g=h%", "a%26b%23c%20d%2Be%2Ff%3Fg%3Dh%25"},
      {std::string("\0\x7F\x80\xFF", 4), "%00%7F%80%FF"},
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(PercentEncode(bytes), want) << want;
}

TEST(ScoreReport, VersionReplyFieldIsTheFifthCut) {
  // The value lies between the fourth and fifth bar and counts only when the fifth bar is there:
  // OK|a|b|c|P| gives P, but without the closing bar the result is empty. Text after the fifth bar
  // is ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"OK", ""}, {"OK|a|b|c|P|", "P"}, {"OK|a|b|c|P", ""}, {"OK|a|b|c|d|e|", "d"}};
  for (const auto& [reply, want] : cases) EXPECT_EQ(VersionReplyField(reply), want) << reply;
}

TEST(ScoreReport, FieldsArePaddedWithZerosAndEncodedEightForFive) {
  // 38 characters: two "0" make 40, which encode to 64.
  const std::string report = BuildScoreReport(1, "A", 7, 'Q', "", "");
  EXPECT_EQ(report, "type=1|name=A|score=7|key=Q|p=|add=|z=00");
  // 40 bytes are 320 bits, and at 5 bits a symbol that makes 64 symbols. Padding to a multiple of
  // 5 bytes means no symbol is left partly filled.
  const std::string code = EncodeScoreReport(report);
  EXPECT_EQ(code.size(), 64u);
  EXPECT_EQ(BitStringToBytes(SymbolsToBitString(code)), report);
  // A 23-character text becomes 25, then 40 symbols.
  EXPECT_EQ(EncodeScoreReport(std::string(23, 'a') + "00").size(), 40u);
}

TEST(ScoreReport, SeparatorsAndControlCharactersNeverAddFields) {
  // Bars, line breaks, tabs and the 0x7F byte are dropped from the values, while an equals sign
  // stays: P|x=1 becomes Px=1 and cannot start a field of its own.
  const std::string report = BuildScoreReport(0, "A|n\rn\tx", 5, 'Q', "P|x=1", "R\x7FU|");
  EXPECT_EQ(report.substr(0, report.find("|z=") + 3), "type=0|name=Annx|score=5|key=Q|p=Px=1|add=RU|z=");
}

// Fixture with the score and send-score screens and a local server behind the web host variable,
// so the online code runs over real HTTP without leaving the machine.
class ScoreSequence : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    music.Playing = true;
    AddControl("TGuiLabel", "yourscore", AddControl("TGuiForm", "scr_yourscoreis"));
    AddControl("TGuiButton", "b_yourscore_next", MenuControl("scr_yourscoreis"));
    AddControl("TGuiForm", "scr_sendscore");
    setenv("VORPEL_WEB_HOST", server.BaseUrl().c_str(), 1);
    // The requests carry more query text than these routes, so a route stands for the beginning of
    // a target. The P in this reply is what later shows up as p=P in the report.
    server.AddRoute({"/cgi/version.pl?version", 200, "OK|a|b|c|P|", 0});
    server.AddRoute({"/cgi/version.pl?hs", 200, "thanks", 0});
  }
  void TearDown() override {
    unsetenv("VORPEL_WEB_HOST");
    FormFixture::TearDown();
  }
  // The report the server received, decoded; empty when none came.
  std::string ReceivedReport() {
    const std::string prefix = "/cgi/version.pl?hs&prg=Quillo&inf=";
    // Decodes without undoing percent escapes, which works because the default alphabet needs
    // none; a test with another alphabet has to unescape the value itself.
    for (const std::string& r : server.Requests())
      if (r.rfind(prefix, 0) == 0) return BitStringToBytes(SymbolsToBitString(r.substr(prefix.size())));
    return {};
  }
  int Reports() {
    int n = 0;
    // The comparison yields 0 or 1, so adding it up counts the targets that begin with the report
    // path.
    for (const std::string& r : server.Requests()) n += r.rfind("/cgi/version.pl?hs", 0) == 0;
    return n;
  }

  TFakeHttpServer server;
};

TEST_F(ScoreSequence, CountUpTakesAStepPer20msAndShowsTheButtonAtTheEnd) {
  struct Case {
    int32_t score;
    // Each step adds the largest power of ten that still fits, up to 10000000, so for 12345 the
    // count is the sum of its digits: 1 + 2 + 3 + 4 + 5 = 15. A score of 0 is shown from the
    // start.
    int steps;  // ticks of one step each until the label shows the score
  };
  for (const Case& c : {Case{0, 0}, Case{12345, 15}}) {
    SCOPED_TRACE(c.score);
    form->SetScore(c.score);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsYourScore);
    // Each tick of 0.021 s passes the 0.02 s step once. The surplus of 0.001 s adds up to only
    // 0.016 s over 16 ticks, too little for an extra step. The limit of 100 ends the loop if the
    // label never gets there.
    int ticks = 0;
    while (ControlText("yourscore") != std::to_string(c.score) && ticks < 100) Tick(0.021f), ++ticks;
    EXPECT_EQ(ticks, c.steps);
    EXPECT_FALSE(ControlVisible("b_yourscore_next"));
    // Reaching the score does not show the button; that takes one more step, which finds nothing
    // to add.
    Tick(0.021f);  // the next step finds nothing left
    EXPECT_TRUE(ControlVisible("b_yourscore_next"));
  }
}

TEST_F(ScoreSequence, EnterOrSpaceDuringTheCountShowsTheWholeScoreAndASecondPressGoesOn) {
  for (int key : {13, 32}) {
    SCOPED_TRACE(key);
    form->SetScore(12345);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsYourScore);
    // Two steps bring the label to 11000, so the key press below falls in the middle of the count.
    Tick(0.021f);
    Tick(0.021f);
    ASSERT_NE(ControlText("yourscore"), "12345");
    ASSERT_NE(ControlText("yourscore"), "0");  // the count has begun
    Sounds.clear();
    // The first press only completes the count: the button is still hidden and no click is heard.
    // The same key acts as the button only after the next step has shown it.
    QueueRelease(key);
    Tick(0.021f);
    EXPECT_EQ(ControlText("yourscore"), "12345");
    EXPECT_FALSE(ControlVisible("b_yourscore_next"));
    EXPECT_TRUE(Sounds.empty());
    Tick(0.021f);  // the next step finds nothing left
    ASSERT_TRUE(ControlVisible("b_yourscore_next"));
    QueueRelease(key);
    Tick(0.021f);
    EXPECT_EQ(Played("check"), 1);  // the button's click
    Settle();
    EXPECT_EQ(GameState, gsYourCountry);
  }
}

TEST_F(ScoreSequence, TheCountryScreenKeepsThePreviousCountryAndWantsMoreThanBlanks) {
  TGuiControl* panel = AddControl("TGuiForm", "scr_ycountry");
  AddControl("TGuiEdit", "e_ycountry", panel);
  TGuiControl* next = AddControl("TGuiButton", "b_ycountry_next", panel);
  // Set before the screen opens, because opening is what copies the stored country into the edit
  // field.
  Country = "Narnia";  // the last game's
  Menu().SetTransitionActive(false);
  Menu().OpenScreen(gsYourCountry);
  Settle();
  EXPECT_EQ(ControlText("e_ycountry"), "Narnia");
  EXPECT_TRUE(next->Enabled());
  Sounds.clear();
  // The last row repeats a blank text after an accepted one, to show that the button is disabled
  // again and does not keep its earlier state.
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {{"", false}, {"   ", false}, {" x", true}, {"  ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    SetControlText("e_ycountry", c.text);
    Sounds.clear();
    QueueRelease(13);
    Tick(0.02f);
    EXPECT_EQ(next->Enabled(), c.enabled);
    if (!c.enabled) {
      Settle();
      EXPECT_EQ(GameState, gsYourCountry);  // Enter did nothing
      EXPECT_TRUE(Sounds.empty());
    } else {
      Settle();
      EXPECT_EQ(GameState, gsSendScore);  // Enter acted as the button
      // The leading blank survives: blanks decide only whether the button is enabled, they are not
      // trimmed from the stored text.
      EXPECT_EQ(Country, " x");          // as typed
      // Enter has moved on to the send-score screen, so the country screen is opened again for the
      // row that follows.
      Menu().SetTransitionActive(false);
      Menu().OpenScreen(gsYourCountry);  // the next game's visit
      Settle();
      EXPECT_EQ(ControlText("e_ycountry"), " x");
    }
  }
  EXPECT_EQ(GameState, gsYourCountry);
}

// The count-up of a large score through the frame timer: capped 15 ms ticks and 7 ms ticks. The
// step is 0.02 s, a decimal: the time left after a step is worked out unrounded and rounded once
// to a single, so at 7 ms a step comes now and then a tick later than with single(0.02).
TEST_F(ScoreSequence, CountUpFramesOfALargeScoreAtTheCapAndAt7ms) {
  struct Mark {
    int32_t shown;
    int tick;  // the tick whose step first shows it
  };
  struct Case {
    uint32_t ms;
    std::vector<Mark> marks;
    int button;
  };
  // For 987654321 the count takes 98 steps of 10000000, 7 of 1000000 and then 6 + 5 + 4 + 3 + 2 +
  // 1 smaller ones, 126 in all. The first 98 need 1.96 s: 138 ticks at the cap of about 0.0142857
  // s, where uncapped 15 ms ticks would need 131. At 7 ms, 20 ticks make exactly 0.14 s, or seven
  // steps, yet rounding puts the seventh on tick 21.
  const Case cases[] = {
      {15, {{10000000, 2}, {60000000, 9}, {70000000, 10}, {980000000, 138}, {987000000, 148}, {987654321, 177}}, 178},
      {7, {{10000000, 3}, {60000000, 18}, {70000000, 21}, {980000000, 281}, {987000000, 301}, {987654321, 361}}, 363},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    form->SetScore(987654321);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsYourScore);
    std::vector<Mark> seen;
    int button = 0;
    for (int tick = 1; tick <= 1000 && !button; ++tick) {
      // Both clock values are set anew on each pass, so every tick measures exactly c.ms and no
      // real time enters the result.
      LastTick = 1000;
      HeadlessSetClock(1000 + c.ms);
      TimerTimer(*form);
      const int32_t shown = std::stoi(ControlText("yourscore"));
      // A mark is noted on the first tick that shows it. The check against the last entry matters
      // because a value can stay on the label for several ticks between two steps.
      for (const Mark& m : c.marks)
        if (shown == m.shown && (seen.empty() || seen.back().shown != shown)) seen.push_back({shown, tick});
      if (ControlVisible("b_yourscore_next")) button = tick;
    }
    ASSERT_EQ(seen.size(), c.marks.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].shown, c.marks[i].shown);
      EXPECT_EQ(seen[i].tick, c.marks[i].tick) << c.marks[i].shown;
    }
    EXPECT_EQ(button, c.button);
  }
}

// The time left after a step: single(0.025) less the decimal 0.02, rounded once (less 0.02 as a
// single it would be 0.005000000819563866).
TEST_F(ScoreSequence, AStepTakesTheDecimalTwoHundredthsOffTheGatheredTime) {
  form->SetScore(5);
  Menu().SetTransitionActive(false);
  Menu().OpenScreen(gsYourScore);
  // Puts the gathered time in place directly and then ticks with 0, so the single step comes from
  // this value alone and the remainder is not mixed with a frame time.
  form->TallyStep = 0.025f;
  Tick(0);
  EXPECT_EQ(ControlText("yourscore"), "1");
  EXPECT_EQ(form->TallyStep, 0.005000000353902578f);
}

TEST_F(ScoreSequence, YesSendsTheVersionCheckThenTheReportOnce) {
  PlayerName = "Ann";
  Country = "RU";
  Difficulty = 0;
  form->SetScore(560);
  Menu().OpenScreen(gsSendScore);
  // Enter is released on three frames in a row, but only the first may count; a second answer
  // would show up as more than two requests.
  for (int i = 0; i < 3; ++i) form->KeysReleased[13] = true, Tick(0.02f);
  ASSERT_TRUE(form->FadingOut);
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], "/cgi/version.pl?version&prg=Quillo");
  const std::string report = ReceivedReport();
  // The default difficulty value 0 appears as the type field, and the reply's P as the p field.
  // The comparison stops after z= because the number of padding zeros depends on the length of the
  // rest.
  EXPECT_EQ(report.substr(0, report.find("|z=") + 3),
            std::string("type=0|name=Ann|score=560|key=") + kDefaultReportKey + "|p=P|add=RU|z=");
  EXPECT_EQ(report.size() % 5, 0u);
  // After z= there may be nothing but zeros, or nothing at all when the text already has a length
  // divisible by 5.
  EXPECT_EQ(report.find_first_not_of('0', report.find("|z=") + 3), std::string::npos);
  EXPECT_TRUE(CapturedDialogs().empty());
}

TEST_F(ScoreSequence, NoAlphabetChangesWhatTheReportRequestMeans) {
  // Undoes the escaping of a request's query value.
  auto unescape = [](const std::string& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == '%' && i + 2 < v.size()) {
        out.push_back(static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(v[i]);
      }
    return out;
  };
  // Restores the alphabet in its destructor, so the global setting is put back even when an ASSERT
  // leaves the test early.
  struct TKeepAlphabet {
    std::string Saved = CodecAlphabet();
    ~TKeepAlphabet() { SetCodecAlphabet(Saved); }
  } keep;
  PlayerName = "Ann";
  Country = "RU";
  Difficulty = 2;
  const std::string prefix = "/cgi/version.pl?hs&prg=Quillo&inf=";
  // The second alphabet also has 32 symbols, one for each 5-bit value, but includes characters
  // with a meaning in a URL, such as & and #. Sent raw they would cut the query value short or
  // split it.
  for (const std::string& alphabet : {std::string(kDefaultCodecAlphabet), std::string("& #+/?=0123456789ABCDEFGHJKMNPQR")}) {
    SCOPED_TRACE(alphabet);
    ASSERT_TRUE(SetCodecAlphabet(alphabet));
    // Has to come after the alphabet is changed, otherwise the stored symbols would be read back
    // with the wrong table.
    form->SetScore(12345);  // kept in the alphabet's own symbols
    Menu().SubmitScoreOnline();
    // The version check goes out first, so the last request is the report.
    const std::string target = server.Requests().back();
    ASSERT_EQ(target.rfind(prefix, 0), 0u) << target;
    const std::string value = target.substr(prefix.size());
    EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::string::npos)
        << value;
    const std::string report = BuildScoreReport(2, "Ann", 12345, OnlineReportKey(), "P", "RU");
    EXPECT_EQ(unescape(value), EncodeScoreReport(report));
    EXPECT_EQ(BitStringToBytes(SymbolsToBitString(unescape(value))), report);
    // With the default alphabet escaping must change nothing, so the server sees the same bytes as
    // the encoder produced.
    if (alphabet == kDefaultCodecAlphabet) {
      EXPECT_EQ(value, EncodeScoreReport(report)) << "sent unchanged";
    }
  }
}

TEST_F(ScoreSequence, AFailedVersionCheckSaysSoAndSendsNothing) {
  struct Case {
    const char* what;
    TFakeHttpServer::TRoute route;
    const char* host;  // none: the server's
  };
  // Four ways to fail: a 200 reply that does not begin with OK, an answer after 3 s, a 503 whose
  // body does say OK, and an empty host. All must end in the same single dialog and no report.
  const Case cases[] = {
      {"garbage", {"/cgi/version.pl?version", 200, "<html>NO</html>", 0}, nullptr},
      {"hang", {"/cgi/version.pl?version", 200, "OK|a|b|c|P|", 3000}, nullptr},
      {"error status", {"/cgi/version.pl?version", 503, "OK", 0}, nullptr},
      {"no host", {"/never", 200, "", 0}, ""},
  };
  // Shortens the timeout to 300 ms, so the route with a 3000 ms delay fails quickly. The fixture's
  // teardown does not reset this variable, hence the unsetenv at the end of the test.
  setenv("VORPEL_HTTP_TIMEOUT_MS", "300", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate server per row, because the fixture's own one would answer the version check
    // correctly.
    TFakeHttpServer own;
    own.AddRoute(c.route);
    setenv("VORPEL_WEB_HOST", c.host ? c.host : own.BaseUrl().c_str(), 1);
    CapturedDialogs().clear();
    EXPECT_NO_THROW(Menu().SubmitScoreOnline());
    ASSERT_EQ(CapturedDialogs().size(), 1u);
    EXPECT_EQ(CapturedDialogs()[0], "Can't connect to server!");
    for (const std::string& r : own.Requests()) EXPECT_EQ(r.rfind("/cgi/version.pl?hs", 0), std::string::npos);
  }
  unsetenv("VORPEL_HTTP_TIMEOUT_MS");
}

TEST_F(ScoreSequence, TheFinishWaitsForARunningTransitionAndInsertsTheScoreOnce) {
  PlayerName = "Ann";
  form->SetScore(560);
  form->GameFinished = true;
  Menu().OpenScreen(gsSendScore);
  // Answering no still starts the fade that ends the screen, but no report may reach the server.
  form->KeysReleased[27] = true;  // no
  Tick(0.02f);
  ASSERT_TRUE(form->FadingOut);
  EXPECT_EQ(Reports(), 0);
  // The fade has run out, so the finish is due on the next tick; the active transition is the only
  // thing holding it back.
  form->FadeTimer = 0;
  Menu().SetTransitionActive(true);
  Tick(0.02f);
  EXPECT_TRUE(form->FadingOut);  // kept: the finish is tried again
  EXPECT_EQ(GameState, gsSendScore);
  // Once the transition ends, the very next tick completes the finish: the fade out turns into a
  // fade in on the high score screen, with the tab of the difficulty just played.
  Menu().SetTransitionActive(false);
  Tick(0.02f);
  EXPECT_FALSE(form->FadingOut);
  EXPECT_EQ(GameState, gsHighScore);
  EXPECT_TRUE(form->FadingIn);
  EXPECT_EQ(HighScoreTab, Difficulty);
  EXPECT_FALSE(ControlVisible("scr_sendscore"));
}

}  // namespace
