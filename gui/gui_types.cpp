/*
 * Holds the conversions of property values, the readers of the layout's strings, fonts and fills,
 * and the lookup of properties by name. A named access builds the table on first use, finds the
 * entry and passes its ID to a virtual accessor that the concrete class overrides. Conversions and
 * damaged fields report failure by raising EGuiError. Font records draw through shared engine
 * fonts, so a record's settings are written into the engine font each time it is fetched.
 */
#include "gui/gui_types.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/numbers.h"

TAsphyreCanvas* GuiCanvas = nullptr;
TAsphyreImages* GuiImages = nullptr;
TAsphyreFonts* GuiFonts = nullptr;

// --- variant ---

namespace {

// Strips spaces and tabs only; a line break stays and makes the number parsers refuse the text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

[[noreturn]] void ConvertError(const std::string& text, const char* type) {
  throw EGuiError("could not convert \"" + text + "\" to " + type);
}

// A whole-text integer: optional sign, then decimal digits or "$"/"0x" and hexadecimal digits.
bool ParseInteger(std::string_view text, int64_t& out) {
  std::string_view s = Trim(text);
  // The sign is taken off first and the rest parsed as an unsigned magnitude, so "-$10" gives -16,
  // while "--5" fails because an unsigned parse accepts no minus.
  bool neg = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    // A lone "$" leaves nothing and is refused below. A lone "0x" is too short for the hexadecimal
    // branch and fails as decimal, since parsing stops at the x.
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t mag = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), mag, base);
  // Requires the parse to reach the end, so "12px" is refused instead of giving 12; a magnitude
  // past 64 bits arrives here as an error code.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  if (neg) {
    // The negative range reaches one further than the positive: -9223372036854775808 is accepted,
    // the same digits without the minus are not.
    if (mag > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return false;
    // Negated while still unsigned, where wrapping is defined; negating the lowest value as a
    // signed number would overflow.
    out = static_cast<int64_t>(0 - mag);
  } else {
    if (mag > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(mag);
  }
  return true;
}

bool ParseReal(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  // std::from_chars takes a leading minus but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  // std::from_chars also accepts "inf" and "nan", which the finite test turns away. The output may
  // have been written even when the result is false, so use it only on true.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

int64_t TGuiVariant::ToInt64() const {
  return std::visit(
      [](const auto& v) -> int64_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          int64_t r = 0;
          // The integer parse comes first to keep every digit: 9007199254740993 would lose its
          // last digit in a double. Texts such as "1e3" fail there and pass through the real parse
          // to give 1000.
          if (ParseInteger(v, r)) return r;
          double d = 0;
          // The limit lies a little below 2^63, so the rounded result fits in int64_t.
          if (ParseReal(v, d) && std::fabs(d) < 9.2e18) return RoundHalfEven64(d);
          ConvertError(v, "an integer");
        } else if constexpr (std::is_same_v<T, double>) {
          // NaN needs the finite test, because every comparison with it is false and the range
          // test alone would let it through.
          if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) throw EGuiError("real out of the integer range");
          return RoundHalfEven64(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? -1 : 0;  // the variant's own True is all bits set
        } else {
          return static_cast<int64_t>(v);
        }
      },
      V);
}

// Goes through 64 bits so that the range can be checked before narrowing: "$80000000" is
// 2147483648 and raises here instead of wrapping to a negative number, while ToInt64 returns it.
int32_t TGuiVariant::ToInt() const {
  int64_t v = ToInt64();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw EGuiError("value " + std::to_string(v) + " out of the 32-bit integer range");
  return static_cast<int32_t>(v);
}

double TGuiVariant::ToDouble() const {
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          double d = 0;
          // The real parse comes first here, the reverse of ToInt64; the integer parse is left
          // with the hexadecimal forms, so "$10" gives 16.0.
          if (ParseReal(v, d)) return d;
          int64_t i = 0;
          if (ParseInteger(v, i)) return static_cast<double>(i);
          ConvertError(v, "a real");
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? -1.0 : 0.0;
        } else {
          return static_cast<double>(v);
        }
      },
      V);
}

bool TGuiVariant::ToBool() const {
  return std::visit(
      [](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          // The words are tried before the numbers. Any nonzero number is true, "0.5" included,
          // and an empty text raises.
          std::string l = LowerAscii(Trim(v));
          if (l == "true") return true;
          if (l == "false") return false;
          double d = 0;
          int64_t i = 0;
          if (ParseInteger(v, i)) return i != 0;
          if (ParseReal(v, d)) return d != 0;
          ConvertError(v, "a Boolean");
        } else {
          return v != T{};
        }
      },
      V);
}

std::string TGuiVariant::ToString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, double>) {
          char buf[64];
          // This overload of std::to_chars writes the shortest text that reads back as the same
          // double, so 0.1 becomes "0.1" and 1.0 becomes "1".
          auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
          return ec == std::errc() ? std::string(buf, p) : std::string("0");
        } else {
          return std::to_string(v);
        }
      },
      V);
}

bool TGuiVariant::operator==(const TGuiVariant& o) const {
  // Two texts compare character by character without conversion, so "1" and "01" differ although
  // both equal the integer 1.
  if (IsText() && o.IsText()) return std::get<std::string>(V) == std::get<std::string>(o.V);
  // One side is a number or Boolean: a text equals it only when it denotes that very value
  // ("0.6" is not 1); a text that denotes no number is unequal.
  try {
    const bool real = std::holds_alternative<double>(V) || std::holds_alternative<double>(o.V);
    // Handles a text against an integer or Boolean. When the text is no integer it is compared as
    // a real, so "1.0" equals 1; "True" denotes no number and is unequal even to the Boolean.
    if (!real && (IsText() || o.IsText())) {
      const std::string& t = IsText() ? std::get<std::string>(V) : std::get<std::string>(o.V);
      int64_t i = 0;
      if (!ParseInteger(t, i)) {
        double d = 0;
        return ParseReal(t, d) && d == (IsText() ? o : *this).ToDouble();
      }
    }
    // A real on either side is compared before the Boolean rule applies, so a Boolean counts as -1
    // or 0 here.
    if (real) return ToDouble() == o.ToDouble();
    if (std::holds_alternative<bool>(V) || std::holds_alternative<bool>(o.V)) return ToBool() == o.ToBool();
    return ToInt64() == o.ToInt64();
  } catch (const EGuiError&) {
    return false;
  }
}

// --- reader ---

void ThrowGuiError(const std::string& source, size_t offset, const std::string& what) {
  throw EGuiError(source, offset, what);
}

TGuiReader::TGuiReader(const void* data, size_t size, std::string sourceName)
    : TByteReader(std::string_view(static_cast<const char*>(data), size), std::move(sourceName), ThrowGuiError) {}

std::string TGuiReader::ReadString(int32_t* rawLength) {
  // Kept from before the length is read, so the error points at the start of the field.
  const size_t at = Offset();
  const int32_t n = ReadInt32();
  if (rawLength) *rawLength = n;
  // Must come before the cast below, which would turn a negative length into a huge size.
  if (n <= 0) return {};
  if (Remaining() < static_cast<size_t>(n))
    Fail(at, "string length " + std::to_string(n) + " runs past the end of the file (" +
                 std::to_string(Remaining()) + " bytes left)");
  return std::string(ReadBytes(static_cast<size_t>(n), "a string"));
}

// --- font and fill ---

TAsphyreFont* TGuiFont::GetFont() const {
  // Null when the drawing references are not set or the index names no font; TextOut then draws
  // nothing.
  if (!GuiFonts || !GuiCanvas || FontIndex < 0 || FontIndex >= GuiFonts->Count()) return nullptr;
  TAsphyreFont* f = GuiFonts->FontAt(FontIndex);
  if (!f) return nullptr;
  // The engine font is shared by all records with the same index, so these settings last only
  // until another record fetches it. Fetch it again before each use instead of keeping the
  // pointer.
  f->Scale = Scale;
  f->StyleFlags = StyleFlags;
  f->Spacing = Spacing;
  return f;
}

void TGuiFont::TextOut(std::string_view text, double x, double y) const {
  if (TAsphyreFont* f = GetFont())
    f->DrawTextGradient(*GuiCanvas, text, static_cast<float>(x), static_cast<float>(y), Color1, Color2, fxBlend);
}

void TGuiFont::ReadFromStream(TGuiReader& r) {
  // Read the whole record before changing anything, so a short record leaves the font alone.
  TGuiFont f;
  f.FontIndex = r.ReadInt32();
  f.Color1 = r.ReadUInt32();
  f.Color2 = r.ReadUInt32();
  f.Scale = r.ReadF64();
  f.StyleFlags = r.ReadUInt8();
  f.Spacing = r.ReadF64();
  *this = f;
}

// Reads into locals and assigns at the end, so a record cut short leaves the fill as it was. Any
// nonzero flag byte means shown.
void TGuiFill::ReadFromStream(TGuiReader& r) {
  TColor4 c;
  for (auto& x : c) x = r.ReadUInt32();
  bool shown = r.ReadUInt8() != 0;
  Colors = c;
  Shown = shown;
}

// --- property table ---

void TGuiObject::EnsureDescribed() {
  // The table waits for the first lookup because a virtual call from the base constructor would
  // not reach the derived class. The flag is set before the call so that a lookup made inside
  // DescribeProperties does not start it again.
  if (Described) return;
  Described = true;
  DescribeProperties();
}

void TGuiObject::DescribeProperties() {
  Title = "TGuiObject";
  Description = "Unknown TGuiObject-compliant";
}

const std::vector<TGuiPropertyInfo>& TGuiObject::Properties() {
  EnsureDescribed();
  return Table;
}

const std::string& TGuiObject::ClassTitle() {
  EnsureDescribed();
  return Title;
}

const std::string& TGuiObject::ClassDescription() {
  EnsureDescribed();
  return Description;
}

// Returns the position in the table, which is separate from the ID handed to the accessors. Names
// are not checked for duplicates: IndexOfProperty finds the earliest, so a base class's entry
// hides a later one of the same name.
int TGuiObject::AddProperty(const std::string& name, uint8_t kind, const std::string& description, int32_t id) {
  Table.push_back({name, description, kind, id});
  return static_cast<int>(Table.size()) - 1;
}

int TGuiObject::IndexOfProperty(std::string_view name) {
  EnsureDescribed();
  for (size_t i = 0; i < Table.size(); ++i)
    if (SameTextAscii(Table[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// An unknown name is ignored without an error, and the kind in the table is not compared with the
// value; conversion errors from SetProperty pass to the caller.
void TGuiObject::SetPropByName(std::string_view name, const TGuiVariant& value) {
  int i = IndexOfProperty(name);
  if (i >= 0) SetProperty(Table[i].ID, value);
}

// Null both for an unknown name and for a property that is no fill; ReadProperties treats either
// as damage.
TGuiFill* TGuiObject::GetFillByName(std::string_view name) {
  int i = IndexOfProperty(name);
  return i >= 0 ? GetFillProperty(Table[i].ID) : nullptr;
}

TGuiFont* TGuiObject::GetFontByName(std::string_view name) {
  int i = IndexOfProperty(name);
  return i >= 0 ? GetFontProperty(Table[i].ID) : nullptr;
}

// Fallbacks for IDs that no derived class handles: reading gives 0, writing does nothing, and
// there is no fill or font.
TGuiVariant TGuiObject::GetProperty(int32_t) { return TGuiVariant(int32_t{0}); }
void TGuiObject::SetProperty(int32_t, const TGuiVariant&) {}
TGuiFill* TGuiObject::GetFillProperty(int32_t) { return nullptr; }
void TGuiObject::SetFillProperty(int32_t, const TGuiFill&) {}
TGuiFont* TGuiObject::GetFontProperty(int32_t) { return nullptr; }
void TGuiObject::SetFontProperty(int32_t, const TGuiFont&) {}
