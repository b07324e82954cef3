#pragma once
// The values every GUI control shares: the variant through which properties pass, the font and
// fill records, the property table, and the bounded reader of the layout file's fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ascii.h"
#include "platform/byte_stream.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/images.h"

// A point in the logical 800 x 600 space.
struct TGuiPoint {
  int X = 0, Y = 0;
  bool operator==(const TGuiPoint&) const = default;
};

// Mouse event codes, buttons and key event codes as the controls receive them.
enum : int { meDown = 0, meUp = 1, meMove = 2, meClick = 3, meDblClick = 4, meEnter = 5, meLeave = 6 };
enum : uint8_t { mbtLeft = 0, mbtRight = 1, mbtMiddle = 2, mbtNone = 3 };
enum : int { keDown = 0, keUp = 1, keChar = 2 };

// Raised when the layout file is damaged (naming the file and the offset), or when a value
// cannot be converted (what alone: the layout reader adds where the value came from).
class EGuiError : public EDataError {
 public:
  using EDataError::EDataError;
  explicit EGuiError(const std::string& what) : EDataError("", NoOffset, what) {}
};
// The fail hook of the layout's readers.
[[noreturn]] void ThrowGuiError(const std::string& source, size_t offset, const std::string& what);

// A tagged value: integer (signed or unsigned 32-bit, or 64-bit), real, Boolean or text.
// Text converts to a number when it is a plain decimal (or "$"/"0x" hexadecimal) integer or a
// decimal real, and to a Boolean when it is "True"/"False" (any case) or a number.
class TGuiVariant {
 public:
  using TValue = std::variant<int32_t, uint32_t, int64_t, double, bool, std::string>;
  TGuiVariant() : V(int32_t{0}) {}
  TGuiVariant(int32_t v) : V(v) {}    // NOLINT: implicit, like the variant it stands for
  TGuiVariant(uint32_t v) : V(v) {}   // NOLINT
  TGuiVariant(int64_t v) : V(v) {}    // NOLINT
  TGuiVariant(double v) : V(v) {}     // NOLINT
  TGuiVariant(bool v) : V(v) {}       // NOLINT
  TGuiVariant(std::string v) : V(std::move(v)) {}  // NOLINT
  TGuiVariant(const char* v) : V(std::string(v)) {}  // NOLINT

  bool IsText() const { return std::holds_alternative<std::string>(V); }
  const TValue& Value() const { return V; }

  int32_t ToInt() const;    // raises EGuiError out of range or not a number
  int64_t ToInt64() const;  // raises EGuiError when not a number
  double ToDouble() const;
  bool ToBool() const;
  std::string ToString() const;

  // Equal after conversion: a text that denotes a number equals that number.
  bool operator==(const TGuiVariant& other) const;

 private:
  TValue V;
};

// The layout file's fields over the one byte reader; every field must be complete. Failures
// raise EGuiError naming the source and the offset.
class TGuiReader : public TByteReader {
 public:
  TGuiReader(const void* data, size_t size, std::string sourceName);
  // int32 length, then that many bytes; a length of 0 or less is the empty string (rawLength,
  // when given, receives the length as it is in the file). The length is checked against the
  // bytes that remain before anything is allocated.
  std::string ReadString(int32_t* rawLength = nullptr);
};

// The drawing references shared by every control; set by the root component, never owned.
extern TAsphyreCanvas* GuiCanvas;
extern TAsphyreImages* GuiImages;
extern TAsphyreFonts* GuiFonts;

class TGuiFont {
 public:
  int32_t FontIndex = 0;
  TColor32 Color1 = 0xFFA0A0A0;  // top of the glyphs
  TColor32 Color2 = 0xFFFFFFFF;  // bottom of the glyphs
  double Scale = 1.0;
  uint8_t StyleFlags = 0;  // 1 bold, 2 italic, 4 shadow, 8 raised
  double Spacing = 0.0;

  // The engine font with this record's scale, style and spacing written into it, or none.
  TAsphyreFont* GetFont() const;
  void TextOut(std::string_view text, double x, double y) const;
  void Assign(const TGuiFont& source) { *this = source; }
  void AssignTo(TGuiFont& target) const { target = *this; }
  // The 29-byte font record: index, two colours, scale, style flags, spacing.
  void ReadFromStream(TGuiReader& r);
  bool operator==(const TGuiFont&) const = default;
};

class TGuiFill {
 public:
  bool Shown = true;
  TColor4 Colors{0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0};  // TL, TR, BR, BL

  TColor32 GetColor(int i) const { return (i >= 0 && i < 4) ? Colors[i] : 0; }
  void SetAllColors(TColor32 c) { Colors = Color4(c); }
  void Assign(const TGuiFill& source) { *this = source; }
  void AssignTo(TGuiFill& target) const { target = *this; }
  // The 17-byte fill record: four colours, then the shown flag.
  void ReadFromStream(TGuiReader& r);
  bool operator==(const TGuiFill&) const = default;
};

// Property kinds of the table.
enum : uint8_t {
  pkInteger = 0,
  pkString = 2,
  pkBoolean = 3,
  pkFill = 4,
  pkFont = 5,
  pkDrawFx = 6,
  pkAlign = 7,
  pkColor = 8,
  pkStrings = 9,
  pkGlyphPos = 10
};

struct TGuiPropertyInfo {
  std::string Name;  // compared ignoring ASCII case
  std::string Description;
  uint8_t Kind = 0;
  int32_t ID = 0;
};

// Keeps the property table through which the layout file sets a control's values by name.
// The table is built on first use by the most derived class's DescribeProperties.
class TGuiObject {
 public:
  TGuiObject() = default;
  virtual ~TGuiObject() = default;
  TGuiObject(const TGuiObject&) = delete;
  TGuiObject& operator=(const TGuiObject&) = delete;

  const std::vector<TGuiPropertyInfo>& Properties();
  const std::string& ClassTitle();
  const std::string& ClassDescription();

  int AddProperty(const std::string& name, uint8_t kind, const std::string& description, int32_t id);
  int IndexOfProperty(std::string_view name);
  void SetPropByName(std::string_view name, const TGuiVariant& value);
  TGuiFill* GetFillByName(std::string_view name);
  TGuiFont* GetFontByName(std::string_view name);

  virtual TGuiVariant GetProperty(int32_t id);
  virtual void SetProperty(int32_t id, const TGuiVariant& value);
  virtual TGuiFill* GetFillProperty(int32_t id);
  virtual void SetFillProperty(int32_t id, const TGuiFill& fill);
  virtual TGuiFont* GetFontProperty(int32_t id);
  virtual void SetFontProperty(int32_t id, const TGuiFont& font);

 protected:
  // Each class calls its base's version first, then sets its title and adds its own entries.
  virtual void DescribeProperties();
  std::string Title, Description;

 private:
  void EnsureDescribed();
  bool Described = false;
  std::vector<TGuiPropertyInfo> Table;
};
