// The collision quads of every terrain kind, written as the corner offsets from the picture's
// top-left corner: "box a b c d" is the box x a..b, y c..d; otherwise four "x y" corners. W and
// H stand for the pattern width and height.
#include "objects/tile_shapes.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// One row of the table. Kind is the key FindTileShape looks up, and both texts use the notation
// that ParseQuad reads.
struct TShapeText {
  int32_t Kind;
  const char* Main;
  const char* Second;  // empty: no second quad
};

// clang-format off
const TShapeText ShapeTexts[] = {
    {0, "box 0 W 0 H", ""},
    {1, "box 0 W 46 H", ""},
    {1001, "box 0 W 50 H+30", ""},
    {2001, "-2 42, W+2 42, W H, 0 H", ""},
    {3001, "-2 48, W+2 48, W H, 0 H", ""},
    {2, "box 36 W 46 H", ""},
    {1002, "box 30 W 50 H", ""},
    {2002, "box 26 W 42 H", ""},
    {3, "box 0 W-36 46 H", ""},
    {1003, "box 0 W-30 50 H", ""},
    {2003, "box 0 W-30 42 H", ""},
    {4, "box 36 W 0 H", ""},
    {1004, "box 30 W 0 H", ""},
    {2004, "box 20 W 0 H", ""},
    {3004, "box 18 W 0 H", ""},
    {6, "box 0 W-36 0 H", ""},
    {1006, "box 0 W-30 0 H", ""},
    {2006, "box 0 W-30 0 H", ""},
    {3006, "box 0 W-33 0 H", ""},
    {7, "box 0 W 46 H", "box 36 W 0 H"},
    {1007, "box 0 W 50 H", "box 30 W 0 H"},
    {2007, "box 0 W 42 H", "box 20 W 0 H"},
    {3007, "box 0 W 48 H", "box 18 W 0 H"},
    {8, "box 36 W 46 H", "box 0 W-36 0 H"},
    {1008, "box 30 W 50 H", "box 0 W-30 0 H"},
    {2008, "box 0 W 42 H", "box 0 W-30 0 H"},
    {3008, "box 0 W 48 H", "box 0 W-33 0 H"},
    {9, "box 0 W-35 46 H", "box 0 W-34 47 H"},
    {1009, "box 0 W-31 50 H", "box 0 W-30 51 H"},
    {2009, "box 0 W-32 42 H", "box 0 W-30 43 H"},
    {3009, "box 0 W-34 48 H", "box 0 W-33 49 H"},
    {10, "box 37 W 46 H", "box 36 W 47 H"},
    {1010, "box 32 W 50 H", "box 30 W 51 H"},
    {2010, "box 22 W 42 H", "box 20 W 51 H"},
    {3010, "box 19 W 48 H", "box 18 W 49 H"},
    {11, "0 46, W 10, W H, 0 H", ""},
    {1011, "0 50, W+3 16, W+3 H, 0 H", ""},
    {2011, "0 42, W+3 16, W+3 H, 0 H", ""},
    {12, "75 160, W-62 67, W-62 H, 75 H", ""},
    {1012, "-7 70, W+2 50, W+2 H, -2 H", ""},
    {2012, "-2 67, W+2 42, W+2 H, -2 H", ""},
    {13, "-15 83, W 46, W H, 0 H", ""},
    {1013, "72 168, 240 60, 225 H+20, 72 H+20", ""},
    {2013, "0 166, 150 67, 150 H+20, 0 H+20", ""},
    {15, "box 0 W 0 H-36", ""},
    {1015, "box 0 W 0 H-17", ""},
    {2015, "box 0 W 0 H-26", ""},
    {3015, "box 0 W 0 H-33", ""},
    {16, "box 0 W-35 0 H-36", "box 0 W-35 0 H-36"},
    {1016, "box 0 W-30 0 H-17", "box 0 W-30 0 H-17"},
    {2016, "box 0 W-30 0 H-26", "box 0 W-30 0 H-26"},
    {3016, "box 0 W-33 0 H-33", "box 0 W-33 0 H-33"},
    {17, "box 36 W 0 H-36", "box 36 W 0 H-36"},
    {1017, "box 30 W 0 H-17", "box 30 W 0 H-17"},
    {2017, "box 20 W 0 H-26", "box 20 W 0 H-26"},
    {3017, "box 18 W 0 H-33", "box 18 W 0 H-33"},
    {18, "box 0 W 0 H-36", "box 0 W-35 0 H"},
    {1018, "box 0 W 0 H-17", "box 0 W-30 0 H"},
    {2018, "box 0 W 0 H-26", "box 20 W 0 H"},
    {3018, "box 0 W 0 H-33", "box 0 W-33 0 H"},
    {19, "box 0 W 0 H-36", "box 36 W 0 H"},
    {1019, "box 0 W 0 H-17", "box 30 W 0 H"},
    {2019, "box 0 W 0 H-26", "box 0 W-30 0 H"},
    {3019, "box 0 W 0 H-33", "box 18 W 0 H"},
    {20, "box 0 W 46 H", ""},
    {1020, "-3 50, W+2 50, W H, 0 H", ""},
    {2020, "-3 42, W+2 42, W H, 0 H", ""},
    {21, "-2 46, W-75 153, W-75 H+10, 0 H+10", ""},
    {1021, "-2 6, W+2 50, W H, 0 H", ""},
    {2021, "-2 6, W+2 42, W H, 0 H", ""},
    {22, "0 3, W+2 40, W H, 0 H", ""},
    {1022, "-2 50, 227 157, 227 H, 0 H", ""},
    {2022, "-2 42, 227 157, 227 H, 0 H", ""},
    {30, "box 6 W 17 H+10", ""},
    {1030, "box 15 W-40 17 H+10", ""},
    {2030, "box 0 W-10 17 H+30", ""},
    {41, "-5 41, W+5 41, W H, 0 H", ""},
    {1041, "-5 50, W+5 50, W H, 0 H", ""},
    {2041, "-5 40, W+5 40, W H, 0 H", ""},
    {3041, "-5 41, W+5 41, W H, 0 H", ""},
    {42, "36 41, W+5 41, W H, 36 H", ""},
    {1042, "box 30 W 50 H", ""},
    {2042, "box 30 W+5 40 H", ""},
    {3042, "box 18 W+5 41 H", ""},
    {43, "-5 41, W-36 41, W-36 H, 0 H", ""},
    {1043, "box 0 W-40 50 H", ""},
    {2043, "box -5 W-30 40 H", ""},
    {3043, "box -5 W-33 41 H", ""},
};
// clang-format on

// "W-36", "H+30", "W", "-2", "227": the size it counts from (0 none) and the constant.
TShapeOffset ParseOffset(const std::string& word, char size) {
  // Strips a leading size letter, then reads what is left as a signed number. "W-36" becomes
  // FromSize with Add -36, "227" leaves FromSize unset, and a bare "W" has nothing left to read,
  // so Add keeps its initial value.
  TShapeOffset o;
  std::string rest = word;
  if (!rest.empty() && rest[0] == size) {
    o.FromSize = true;
    rest = rest.substr(1);
  }
  if (!rest.empty()) {
    char* end = nullptr;
    o.Add = static_cast<int32_t>(std::strtol(rest.c_str(), &end, 10));
    // The whole rest must be a number. A "W" where a height is expected is not stripped, strtol
    // stops at once on the letter, and the text is rejected instead of silently counting as 0.
    if (*end != '\0') throw std::logic_error("bad shape offset " + word);
  }
  return o;
}

// Reads either notation into four corners, and the number of words decides which. Any other count
// throws, so a mistyped row shows up when the table is first parsed rather than as a wrong
// collision.
std::array<TShapeCorner, 4> ParseQuad(const std::string& text) {
  std::string words = text;
  // Commas only help the reader; as blanks they let the stream split both notations in the same
  // way.
  for (char& c : words)
    if (c == ',') c = ' ';
  std::istringstream in(words);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  std::array<TShapeCorner, 4> q{};
  if (w.size() == 5 && w[0] == "box") {
    const TShapeOffset a = ParseOffset(w[1], 'W'), b = ParseOffset(w[2], 'W');
    const TShapeOffset c = ParseOffset(w[3], 'H'), d = ParseOffset(w[4], 'H');
    // Corners go clockwise from the top left, as in the four-corner rows. "box 0 W 46 H" becomes
    // (0, 46), (W, 46), (W, H), (0, H).
    q = {TShapeCorner{a, c}, TShapeCorner{b, c}, TShapeCorner{b, d}, TShapeCorner{a, d}};
  } else if (w.size() == 8) {
    // Words come in x, y pairs, so even positions count from the width and odd ones from the
    // height.
    for (size_t i = 0; i < 4; ++i) q[i] = {ParseOffset(w[2 * i], 'W'), ParseOffset(w[2 * i + 1], 'H')};
  } else {
    throw std::logic_error("bad shape " + text);
  }
  return q;
}

// Parses the whole table on first use and keeps it for the rest of the run. If a row throws, the
// static stays uninitialised and the next call tries again.
const std::map<int32_t, TTileShape>& Shapes() {
  static const std::map<int32_t, TTileShape> shapes = [] {
    std::map<int32_t, TTileShape> m;
    for (const TShapeText& t : ShapeTexts) {
      TTileShape s;
      s.Main = ParseQuad(t.Main);
      // Second stays unset for a row with an empty second text, so HasSecond must be checked
      // before it is used.
      s.HasSecond = t.Second[0] != '\0';
      if (s.HasSecond) s.Second = ParseQuad(t.Second);
      // The kind is the map key: if two rows had the same kind, the later one would replace the
      // earlier.
      m[t.Kind] = s;
    }
    return m;
  }();
  return shapes;
}

// Resolves one offset against the picture's corner. With an origin of 100 and a width of 128,
// "W-36" gives 100 + 128 - 36 = 192, while a plain "36" ignores the size and gives 136.
float Coord(float origin, const TShapeOffset& o, int32_t size) {
  // Summed in double, stored as a single.
  return static_cast<float>(double(origin) + (o.FromSize ? double(size) : 0.0) + double(o.Add));
}

}  // namespace

// Returns null for a kind without a row, such as 5 or 14, so callers must test the result. The
// pointer leads into the static map, which is not changed once built, so it stays valid and must
// not be freed.
const TTileShape* FindTileShape(int32_t kind) {
  const auto& m = Shapes();
  const auto it = m.find(kind);
  return it == m.end() ? nullptr : &it->second;
}

// Places a parsed shape, main or second, at a picture's top-left corner: x offsets count from w
// and y offsets from h. Kind 2, "box 36 W 46 H", on a 128 by 128 picture at (200, 300) gives (236,
// 346), (328, 346), (328, 428), (236, 428). The corner order is kept, so the first two corners are
// the top edge of a box.
TQuad ShapeQuad(const std::array<TShapeCorner, 4>& corners, float x, float y, int32_t w, int32_t h) {
  TQuad q;
  q.X1 = Coord(x, corners[0].X, w);
  q.Y1 = Coord(y, corners[0].Y, h);
  q.X2 = Coord(x, corners[1].X, w);
  q.Y2 = Coord(y, corners[1].Y, h);
  q.X3 = Coord(x, corners[2].X, w);
  q.Y3 = Coord(y, corners[2].Y, h);
  q.X4 = Coord(x, corners[3].X, w);
  q.Y4 = Coord(y, corners[3].Y, h);
  return q;
}
