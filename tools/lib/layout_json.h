#pragma once
// The GUI layout file as a tree, its binary reader and writer, and its JSON form for the
// gamedata tool. Every field the file holds is kept, so dump and build give back the same bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A length-prefixed string; a length of 0 or less reads as empty and is kept in RawLength.
struct TLayoutString {
  std::string Bytes;
  int32_t RawLength = 0;  // written when Bytes is empty (0 or less)
  TLayoutString() = default;
  TLayoutString(std::string b) : Bytes(std::move(b)) {}  // NOLINT: implicit from text on purpose
  TLayoutString(const char* b) : Bytes(b) {}             // NOLINT
};

struct TLayoutProp {
  TLayoutString Name;
  uint8_t Kind = 2;
  TLayoutString Value;  // kinds other than 4 and 5
  // kind 4: the fill record
  std::array<uint32_t, 4> Colors{};
  uint8_t Shown = 1;
  // kind 5: the font record (reals kept as their bits)
  int32_t FontIndex = 0;
  uint32_t Color1 = 0, Color2 = 0;
  uint64_t ScaleBits = 0;
  uint8_t Style = 0;
  uint64_t SpacingBits = 0;
};

struct TLayoutNode {
  TLayoutString Class;
  std::vector<TLayoutProp> Props;
  int32_t PropCountRaw = 0;  // written when Props is empty (0 or less)
  std::vector<TLayoutNode> Children;
  int32_t ChildCountRaw = 0;  // written when Children is empty
};

struct TLayoutFile {
  std::vector<TLayoutNode> Controls;
  int32_t CountRaw = 0;
  std::string Trailing;  // bytes after the top-level list
};

// Raise std::runtime_error naming the source and what is wrong.
TLayoutFile ParseLayoutBinary(std::string_view bytes, const std::string& sourceName);
std::string WriteLayoutBinary(const TLayoutFile& layout);
std::string LayoutToJson(const TLayoutFile& layout);
TLayoutFile LayoutFromJson(std::string_view json, const std::string& sourceName);

// Builders for fixtures and the stand-in layout.
TLayoutProp LayoutText(const std::string& name, const std::string& value, uint8_t kind = 2);
TLayoutProp LayoutFill(const std::string& name, std::array<uint32_t, 4> colors, bool shown = true);
TLayoutProp LayoutFont(const std::string& name, int32_t index, uint32_t color1, uint32_t color2,
                       double scale = 1.0, uint8_t style = 0, double spacing = 0.0);
// Left, Top, Width, Height in that order.
std::vector<TLayoutProp> LayoutBounds(int left, int top, int width, int height);
TLayoutNode LayoutNode(const std::string& className, std::vector<TLayoutProp> props,
                       std::vector<TLayoutNode> children = {});
