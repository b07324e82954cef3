/*
 * Draws the level-start pictures and the heads-up numbers on Form1's canvas, and drives the hint
 * panel without touching it directly. ShowHint and HideHint only switch HintShown, with ShowHint
 * also sending the texts through SetHintTexts; UpdateHintFade then moves HintAlpha toward that
 * state call by call and has ApplyHintFade pass it on. The state lives in Form1, and the functions
 * that use it return at once when there is no form.
 */
#include "levels/game_procedures.h"

#include "levels/game_level.h"
#include "platform/numbers.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"

std::function<void(const std::array<std::string, 5>& lines)> SetHintTexts;

namespace {

// Name is the key looked up in Form1->Images; X and Y go to DrawImage unchanged.
struct TPicture {
  const char* Name;
  int X, Y;
};

// The pictures of each level, in drawing order.
const std::vector<TPicture>& LevelPictures(int level) {
  // Row N - 1 belongs to level N, so a new level needs its row in order, and both the size here
  // and the range test below must follow.
  static const std::vector<TPicture> table[30] = {
      {{"1-1", 63, 358}, {"1-2", 412, 230}},
      {{"2-1", 63, 90}, {"2-2", 63, 353}, {"2-3", 412, 248}},
      {{"3-1", 63, 328}, {"3-2", 412, 140}},
      {{"4-1", 63, 100}, {"4-2", 412, 329}},
      {{"5-1", 63, 324}},
      {{"6-1", 63, 80}, {"6-2", 63, 354}, {"6-3", 412, 244}},
      {{"7-1", 412, 225}},
      {{"8-1", 62, 334}, {"8-2", 412, 109}},
      {{"9-1", 63, 100}, {"9-2", 63, 294}, {"9-3", 412, 164}},
      {{"10-1", 63, 342}, {"10-2", 412, 211}},
      {{"11-1", 63, 90}, {"11-2", 63, 320}, {"11-3", 412, 248}},
      {{"12-1", 63, 342}, {"12-2", 412, 211}},
      {{"13-1", 63, 320}, {"13-2", 412, 240}},
      {{"14-1", 63, 100}, {"14-2", 412, 320}},
      {{"15-1", 63, 300}, {"15-2", 412, 146}},
      {{"16-1", 63, 100}, {"16-2", 412, 244}},
      {{"17-1", 412, 125}, {"17-2", 63, 334}},
      {{"18-1", 62, 320}, {"18-2", 412, 119}},
      {{"19-1", 63, 100}, {"19-2", 412, 219}},
      {{"20-1", 63, 320}, {"20-2", 412, 171}},
      {{"21-1", 63, 90}, {"21-2", 63, 320}, {"21-3", 412, 248}},
      {{"22-1", 63, 320}, {"22-2", 412, 111}},
      {{"23-1", 63, 320}, {"23-2", 412, 111}},
      {{"24-1", 63, 320}, {"24-2", 412, 111}},
      {{"25-1", 63, 320}, {"25-2", 412, 111}},
      {{"26-1", 63, 320}, {"26-2", 412, 111}},
      {{"27-1", 412, 225}},
      {{"28-1", 412, 225}},
      {{"29-1", 63, 320}, {"29-2", 412, 100}},
      {{"30-1", 63, 90}, {"30-2", 412, 211}},
  };
  static const std::vector<TPicture> none;
  // The range is tested before indexing: level 30 reads table[29], while 0 or 31 gets the empty
  // list. Both are static, so the returned reference stays valid.
  return level >= 1 && level <= 30 ? table[level - 1] : none;
}

// Lines 1 to 4 of each kind; line 5 is always empty.
const char* const kHints[19][4] = {
    {"", "Собирай фрукты и ягоды, чтобы,  набрать больше", "очков! Каждый раз, набирая 50000 очков, ты будешь",
     "получать дополнительную жизнь!"},
    {"", "Когда все темные кристаллы разрушены, портал", "активируется. Подойди к активированному порталу,",
     "чтобы перейти на следующий уровень!"},
    {"", "Используй прыгалку, чтобы запрыгивать на высокие", "стены! Просто подойди к ней или прыгни сверху,",
     "и увидишь, как она работает!"},
    {"", "Это - воздуходувка! Она поможет тебе забраться", "на высокие уступы! Встань в поток воздуха, и он",
     "поднимет тебя наверх!"},
    {"", "Чтобы спуститься вниз через поток воздуха -", "запрыгни на него сверху!", ""},
    {"Табличка впереди указывает верную дорогу. Когда", "ты подойдешь ближе, она активируется. Если орки",
     "поймают тебя, то, потеряв одну жизнь, ты ", "продолжишь играть от такой таблички!"},
    {"", "Это летающая платформа. Запрыгни на нее, и", "она переместит тебя по карте!", ""},
    {"", "Волшебный лес таит в себе много опасностей!", "Колючий пень впереди может ранить тебя, если",
     "ты дотронешься до его колючек!"},
    {"", "Орки построили деревянные пушки! Будь внимателен,", "уворачивайся от летящих ядер, ведь", "очень опасны!"},
    {"", "Ты можешь запрыгнуть на облачко, когда оно", "появиться в воздухе, но скоро оно пропадет, поэтому",
     "прыгай быстрее, чтобы найти скрытые призы!"},
    {"", "Пушка впереди стреляет орехами во все стороны!", "Чтобы орех в тебя не попал, нужно пробежать мимо",
     "нее, пока пушка не выстрелила вновь."},
    {"", "Подожди, пока прилетит платформа! Без неё ты не", "доберешься до противоположной стороны.", ""},
    {"", "Будь осторожен, не попадайся под острие", "топора на цепи.", ""},
    {"", "Собирай такие бонусы, чтобы восстановить свое", "здоровье.", ""},
    {"", "Орки построили деревянный лук! Будь внимателен,", "увернись от его стрел, ведь они очень опасны!", ""},
    {"", "Собирай эти призы, чтобы приобрести возможность", "стрелять огненными шарами. Попав таким снарядом",
     "в орка, ты мгновенно его обезвредишь!"},
    {"", "Найди этот приз и ты сможешь прыгать на большие", "расстояния! Но помни, что волшебная сила приза",
     "закончиться через некоторое время."},
    {"Этот приз даст тебе возможность стрелять синими,", "самонаводящимися шарами. Тебе достаточно",
     "выстрелить в направлении противника, чтобы", "его обезвредить!"},
    {"", "Волшебные сердца восстанавливают", "твое здоровье.", ""},
};

constexpr TColor32 kHudColor = 0xFF1FFBFC;

// Centres across only: a text 60 wide at cx 400 starts at 370, while y is passed on as given.
void CentredText(TAsphyreFont& f, TAsphyreCanvas& canvas, const std::string& text, double cx, double y) {
  f.TextOut(canvas, text, static_cast<float>(cx - f.TextWidthReal(text) / 2), static_cast<float>(y), kHudColor,
            fxBlend);
}

}  // namespace

bool HintTexts(int32_t kind, std::array<std::string, 5>& lines) {
  // kHints has 19 rows, so 18 is the last kind; on false the caller's lines are left untouched.
  if (kind < 0 || kind > 18) return false;
  for (int i = 0; i < 4; ++i) lines[i] = W1251(kHints[kind][i]);
  // Cleared explicitly, since the caller's array may still hold an earlier text.
  lines[4].clear();
  return true;
}

void DrawLevelPictures() {
  if (!Form1 || !Form1->MyCanvas) return;
  // A picture that is not in the image list is skipped, so this can be called before the level's
  // archive has been loaded.
  for (const TPicture& p : LevelPictures(CurrentLevel))
    if (TAsphyreImage* img = Form1->Images.ImageByName(p.Name))
      Form1->MyCanvas->DrawImage(img, static_cast<float>(p.X), static_cast<float>(p.Y), 0, fxBlend);
}

void ShowHint(int32_t kind) {
  if (!Form1) return;
  Form1->HintShown = true;
  std::array<std::string, 5> lines;
  // HintTexts has to come first in the condition, because it fills the lines that the hook is
  // given.
  if (HintTexts(kind, lines) && SetHintTexts) SetHintTexts(lines);
}

// The panel does not vanish here; UpdateHintFade takes the alpha down over the following calls.
void HideHint() {
  if (Form1) Form1->HintShown = false;
}

void UpdateHintFade() {
  if (!Form1) return;
  // When FrameTime x 75 is 1 the step is 5, so a full fade takes 255 / 5 = 51 calls. Longer frames
  // take larger steps.
  const double step = static_cast<double>(FrameTime) * 75 * 5;
  double& a = Form1->HintAlpha;
  if (Form1->HintShown) {
    // The step may overshoot, so the end value is clamped: 253 + 5 = 258 becomes 255, and when
    // closing 3 - 5 = -2 becomes 0.
    if (a < 255) a += step;
    if (a > 255) a = 255;
  } else {
    if (a > 0) a -= step;
    if (a < 0) a = 0;
  }
  if (ApplyHintFade) ApplyHintFade();
}

void DrawHud() {
  if (!Form1) return;
  TForm1& f = *Form1;
  // ShownScore climbs toward the real score by FrameTime x 75 a call. It may pass it by a
  // fraction: 99.5 with a step of 1 becomes 100.5 for a score of 100, and the next call sets it to
  // exactly 100. A score that drops is shown at once.
  const int32_t score = f.GetScore();
  // The score is compared exactly (a single cannot hold every score), and the step is added in
  // extended precision, where the sum of a single and FrameTime x 75 is exact: one rounding.
  if (static_cast<double>(score) > f.ShownScore)
    f.ShownScore = static_cast<float>(static_cast<long double>(f.ShownScore) + FrameTime * 75.0L);
  else
    f.ShownScore = static_cast<float>(score);
  // Tested only after the counting, so the shown score keeps moving even without a canvas.
  if (!f.MyCanvas) return;
  TAsphyreCanvas& canvas = *f.MyCanvas;
  if (TAsphyreFont* big = f.Fonts.FontAt(6)) {
    if (GameState != gsStageComplete) CentredText(*big, canvas, std::to_string(RoundHalfEven(f.ShownScore)), 400, 20);
    CentredText(*big, canvas, std::to_string(f.GetLives()), 65, 65);
  }
  // Build uses the same limit: from level 30 on it creates neither panel 0 nor the radar arrow.
  if (CurrentLevel < 30) {
    TAsphyreFont* small = f.Fonts.FontAt(15);
    TAsphyreFont* big = f.Fonts.FontAt(6);
    if (small) {
      // Half the big font's height lifts the counter: a height of 20 puts it at y 75, and without
      // that font it stays at 85.
      const double h = big ? big->TextHeightReal("0XHW") : 0;
      // Collected over total: 12 crystals with 5 left reads "7/12".
      const std::string text =
          std::to_string(f.CrystalsTotal - f.CrystalsLeft) + "/" + std::to_string(f.CrystalsTotal);
      CentredText(*small, canvas, text, 750, 85 - h / 2);
    }
  }
}
