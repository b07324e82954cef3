/*
 * Shows a text on one line or wrapped, and can type it out bit by bit. SetText stores the text,
 * restarts the typing and has SplitWords cut it into Words; while Progressive is on, DoUpdate
 * lengthens the revealed part and splits again. DoDraw just reads this state: wrapped and
 * justified output is built from Words, the other single-line alignments from Text. Text and Words
 * must change together, which is why the Text property is set through SetText and not by plain
 * assignment.
 */
#include "gui/gui_label.h"

#include <algorithm>

#include "platform/numbers.h"

namespace {
enum : int32_t {
  lpText = gpOwnBase,
  lpWordWrap,
  lpTextAdjust,
  lpAlignment,
  lpLineSpacing,
  lpProgressive,
  lpShowDelay
};

// A line feed (10) does not separate: "one\r\ntwo" splits at the carriage return into "one" and
// "\ntwo", and DrawWrapped looks for that line feed to end a line.
bool IsSeparator(char c) { return c == 8 || c == 13 || c == 32; }

const char kSampleText[] =
    "This label shows #c1coloured#c0 text and wraps it over several lines. More at http://www.example.com";
}  // namespace

TGuiLabel::TGuiLabel(TGuiControl* parent) : TGuiControl(parent) {
  Bkgrnd.SetAllColors(0xFFFFFFFF);
  Bkgrnd.Shown = false;
  Border.SetAllColors(0xFFB99D7F);
  Border.Shown = false;
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  DrawFx = fxBlend;
  SetWidth(100);
  SetHeight(20);
  SetText(kSampleText);
}

void TGuiLabel::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiLabel";
  Description = "TGuiLabel is an advanced component that displays text.";
  for (const char* k : {"bkgrnd", "border", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("Text", pkString, "The text that will be displayed", lpText);
  AddProperty("WordWrap", pkBoolean, "Whether the text can be wrapped to appear on multiple lines.", lpWordWrap);
  AddProperty("TextAdjust", pkInteger, "The vertical adjustment of visible text", lpTextAdjust);
  AddProperty("Alignment", pkAlign, "The horizontal alignment of text", lpAlignment);
  AddProperty("LineSpacing", pkInteger, "The space in pixels between text lines", lpLineSpacing);
  AddProperty("Progressive", pkBoolean, "Whether to show text as if it was typed by machine", lpProgressive);
  AddProperty("ShowDelay", pkInteger, "The typing delay for displaying progressive text", lpShowDelay);
}

TGuiVariant TGuiLabel::GetProperty(int32_t id) {
  switch (id) {
    case lpText: return TGuiVariant(Text);
    case lpWordWrap: return WordWrap;
    case lpTextAdjust: return TextAdjust;
    case lpAlignment: return int32_t{Alignment};
    case lpLineSpacing: return LineSpacing;
    case lpProgressive: return Progressive;
    case lpShowDelay: return ShowDelay;
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiLabel::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case lpText: SetText(v.ToString()); break;
    case lpWordWrap: WordWrap = v.ToBool(); break;
    case lpTextAdjust: TextAdjust = v.ToInt(); break;
    case lpAlignment: Alignment = static_cast<uint8_t>(v.ToInt64()); break;
    case lpLineSpacing: LineSpacing = v.ToDouble(); break;
    case lpProgressive: Progressive = v.ToBool(); break;
    case lpShowDelay: ShowDelay = v.ToInt(); break;
    default: TGuiControl::SetProperty(id, v);
  }
}

// Typing starts over even when the same text is set again. With Progressive on, Words is empty
// after this call, as no character is revealed yet, and fills through DoUpdate.
void TGuiLabel::SetText(const std::string& text) {
  Text = text;
  TickCount = 0;
  RevealCount = 0;
  SplitWords();
}

// In "ab cd", p goes from 1 to 3 with "ab", then to 6 with "cd"; the next call returns false and
// leaves word as it was.
bool TGuiLabel::NextWord(const std::string& source, size_t& p, std::string& word) const {
  // p is 1-based; a line feed is no separator and stays inside its word.
  while (p <= source.size() && IsSeparator(source[p - 1])) ++p;
  if (p > source.size()) return false;
  const size_t start = p;
  while (p <= source.size() && !IsSeparator(source[p - 1])) ++p;
  word = source.substr(start - 1, p - start);
  return true;
}

void TGuiLabel::SplitWords() {
  // The cut may fall inside a word: 4 revealed characters of "ab cd" give "ab" and "c". The last
  // word thus grows from split to split and may move to the next line once it no longer fits.
  Words.clear();
  // The revealed part is cut at the text's length: the count grows on after the whole is shown.
  const std::string source =
      Progressive ? Text.substr(0, static_cast<size_t>(std::clamp<int64_t>(RevealCount, 0, Text.size()))) : Text;
  size_t p = 1;
  std::string w;
  while (NextWord(source, p, w)) Words.push_back(w);
}

void TGuiLabel::DoUpdate() {
  if (!Progressive) return;
  // With ShowDelay at 2, one update in two reveals a character; at 1 or less, each update does.
  if (++TickCount >= ShowDelay) {
    TickCount = 0;
    if (RevealCount < INT32_MAX) ++RevealCount;
    SplitWords();
  }
}

void TGuiLabel::DoDraw() {
  const TRect r = GetScreenRect();
  if (Bkgrnd.Shown) FillRectWith(r, Bkgrnd);
  const TGuiFont& font = Enabled() ? Font : DisabledFont;
  if (TAsphyreFont* f = font.GetFont()) {
    if (WordWrap)
      DrawWrapped(*f, font, r);
    else
      DrawSingleLine(*f, font, r);
  }
  if (Border.Shown) FrameRectWith(r, Border);
}

void TGuiLabel::DrawSingleLine(TAsphyreFont& f, const TGuiFont& font, const TRect& r) {
  const int32_t w = r.Width();
  const int32_t y = r.Top + (r.Height() - RoundHalfEven(f.TextHeightReal(Text))) / 2 + TextAdjust;
  const int32_t tw = RoundHalfEven(f.TextWidthReal(Text));
  auto out = [&](const std::string& s, double x) {
    f.DrawTextGradient(*GuiCanvas, s, static_cast<float>(x), static_cast<float>(y), font.Color1, font.Color2, DrawFx);
  };
  switch (Alignment) {
    case 0: out(Text, r.Left + 4); break;
    case 1: out(Text, r.Right - tw - 4); break;
    case 2: out(Text, r.Left + (w - tw) / 2); break;
    case 3: {
      double x = r.Left + 4, gap = 0, sum = 0;
      for (const std::string& word : Words) sum += f.TextWidthReal(word);
      // Spreads the room left between the 4-pixel margins over the gaps: a width of 100 with three
      // words totalling 62 gives (100 - 8 - 62) / 2 = 15. A lone word has no gap, and the test
      // avoids dividing by zero.
      if (Words.size() >= 2) gap = (w - 8 - sum) / static_cast<double>(Words.size() - 1);
      for (const std::string& word : Words) {
        out(word, x);
        x += f.TextWidthReal(word) + gap;
      }
      break;
    }
    default: break;
  }
}

void TGuiLabel::DrawWrapped(TAsphyreFont& f, const TGuiFont& font, const TRect& r) {
  if (Words.empty()) return;
  const int32_t w = r.Width();
  const double space = f.TextWidthReal(" ");
  const double step = (f.GlyphImage ? f.GlyphImage->VisibleHeight : 0) + LineSpacing;
  double y = r.Top + TextAdjust;
  size_t n = 0;
  bool more = false;
  do {
    const size_t first = n;
    size_t count = 0;
    double s = 0;
    bool forced = false;
    while (n < Words.size() && !forced) {
      // Set before the fit test: a line feed word that does not fit still ends justification.
      forced = Words[n].find('\n') != std::string::npos && n != first;
      const double ww = f.TextWidthReal(Words[n]) + (n + 1 < Words.size() ? space : 0);
      // The width tried includes the space after the word, unless it is the last of all, and must
      // stay strictly below the label's width. A word with a line feed is still taken when it
      // fits; the line then ends after it.
      if (w > s + ww) {
        s += ww;
        ++n;
        ++count;
      } else {
        break;
      }
    }
    // A first word too wide for the label leaves count at 0, which ends the drawing there. Without
    // that test the loop would come back to the same word, for ever if step is 0.
    more = count > 0 && n < Words.size();
    auto out = [&](const std::string& t, double x) {
      f.DrawTextGradient(*GuiCanvas, t, static_cast<float>(x), static_cast<float>(y), font.Color1, font.Color2,
                         DrawFx);
    };
    // The last line and one ended by a line feed are set from the left instead of being stretched
    // over the full width.
    if (Alignment == 3 && more && !forced) {
      double x = r.Left + 4, gap = 0, sum = 0;
      for (size_t i = first; i < first + count; ++i) sum += f.TextWidthReal(Words[i]);
      if (count > 1) gap = (w - 8 - sum) / static_cast<double>(count - 1);
      for (size_t i = first; i < first + count; ++i) {
        out(Words[i], x);
        x += f.TextWidthReal(Words[i]) + gap;
      }
    } else {
      std::string line;
      for (size_t i = first; i < first + count; ++i) line += (i > first ? " " : "") + Words[i];
      switch (Alignment) {
        case 0:
        case 3: out(line, r.Left + 4); break;
        case 1: out(line, r.Right - RoundHalfEven(f.TextWidthReal(line)) - 4); break;
        case 2: out(line, (w - f.TextWidthReal(line)) / 2 + r.Left); break;
        default: break;
      }
    }
    // A line is drawn if it starts above the bottom edge, so the lowest one may reach past it.
    y += step;
  } while (more && y < r.Bottom);
}
