/*
 * Converts a GUI layout between its binary form and JSON text, with a tree of TLayoutNode in the
 * middle. ParseLayoutBinary and LayoutFromJson build the tree; WriteLayoutBinary and LayoutToJson
 * walk it back out. What a plain tree would lose travels beside it: counts and lengths of 0 or
 * less in the Raw fields, reals as their bits, and undecoded bytes in Trailing. The binary reader
 * and writer must visit the fields in the same order, so a change to a record has to be made in
 * both of them and in both JSON walks.
 */
#include "tools/lib/layout_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "gui/gui_registry.h"
#include "platform/ascii.h"
#include "platform/text1251.h"
#include "tools/lib/json.h"

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
  throw std::runtime_error(source + ": " + what);
}

// --- binary ---

// Read through the game's own layout reader, so the tool takes every file the game takes.
TLayoutString ReadStr(TGuiReader& r) {
  TLayoutString s;
  s.Bytes = r.ReadString(&s.RawLength);
  // A prefix of -1 leaves Bytes empty and RawLength at -1, and WriteStr puts the -1 back. With
  // text present the length is cleared, because WriteStr looks at it only when Bytes is empty.
  if (!s.Bytes.empty()) s.RawLength = 0;
  return s;
}

// Declared ahead because ReadNode and ReadList call each other for nested controls.
void ReadList(TGuiReader& r, std::vector<TLayoutNode>& out, int32_t& raw, int depth);

// Reads class, property count, properties and then the child list. A property carries no size of
// its own, so its kind byte alone decides how much follows: 17 bytes for kind 4, 29 for kind 5, a
// length-prefixed string otherwise. Taking the wrong branch would shift everything read after it.
void ReadNode(TGuiReader& r, TLayoutNode& n, int depth) {
  n.Class = ReadStr(r);
  const int32_t count = r.ReadInt32();
  // A count of 0 or less leaves Props empty, so its exact value is kept for WriteNode; a positive
  // one is recovered from Props.size().
  if (count <= 0) n.PropCountRaw = count;
  for (int32_t i = 0; i < count; ++i) {
    TLayoutProp p;
    p.Name = ReadStr(r);
    p.Kind = r.ReadUInt8();
    if (p.Kind == 4) {
      for (auto& c : p.Colors) c = r.ReadUInt32();
      p.Shown = r.ReadUInt8();
    } else if (p.Kind == 5) {
      p.FontIndex = r.ReadInt32();
      p.Color1 = r.ReadUInt32();
      p.Color2 = r.ReadUInt32();
      // Reals stay as raw bits, so a NaN or any other odd pattern is carried through without
      // floating-point handling.
      p.ScaleBits = r.ReadUInt64("a real field");
      p.Style = r.ReadUInt8();
      p.SpacingBits = r.ReadUInt64("a real field");
    } else {
      p.Value = ReadStr(r);
    }
    n.Props.push_back(std::move(p));
  }
  ReadList(r, n.Children, n.ChildCountRaw, depth + 1);
}

void ReadList(TGuiReader& r, std::vector<TLayoutNode>& out, int32_t& raw, int depth) {
  // Tested before the count is read, so even an empty child list uses up a level. It bounds the
  // recursion when the input is damaged.
  if (depth > kGuiMaxNesting) r.Fail("controls nested deeper than " + std::to_string(kGuiMaxNesting) + " levels");
  const int32_t count = r.ReadInt32();
  if (count <= 0) raw = count;
  for (int32_t i = 0; i < count; ++i) {
    TLayoutNode n;
    ReadNode(r, n, depth);
    out.push_back(std::move(n));
  }
}

void WriteStr(TByteWriter& w, const TLayoutString& s) {
  // With no bytes to follow, a positive length would make a reader swallow the next field, so it
  // is written as 0. A stored -1 goes out as -1.
  if (s.Bytes.empty())
    w.Int32(s.RawLength > 0 ? 0 : s.RawLength);
  else
    w.Str(s.Bytes);
}

void WriteNode(TByteWriter& w, const TLayoutNode& n);

void WriteList(TByteWriter& w, const std::vector<TLayoutNode>& list, int32_t raw) {
  // Three nodes write 3 whatever raw holds. An empty list writes raw if that is 0 or less, else 0,
  // so the count cannot promise nodes that do not follow.
  w.Int32(list.empty() ? (raw > 0 ? 0 : raw) : static_cast<int32_t>(list.size()));
  for (const auto& n : list) WriteNode(w, n);
}

// The mirror of ReadNode: same order, same widths, same split on the kind byte.
void WriteNode(TByteWriter& w, const TLayoutNode& n) {
  WriteStr(w, n.Class);
  w.Int32(n.Props.empty() ? (n.PropCountRaw > 0 ? 0 : n.PropCountRaw) : static_cast<int32_t>(n.Props.size()));
  for (const auto& p : n.Props) {
    WriteStr(w, p.Name);
    w.UInt8(p.Kind);
    if (p.Kind == 4) {
      for (auto c : p.Colors) w.UInt32(c);
      w.UInt8(p.Shown);
    } else if (p.Kind == 5) {
      w.Int32(p.FontIndex);
      w.UInt32(p.Color1);
      w.UInt32(p.Color2);
      w.UInt64(p.ScaleBits);
      w.UInt8(p.Style);
      w.UInt64(p.SpacingBits);
    } else {
      WriteStr(w, p.Value);
    }
  }
  WriteList(w, n.Children, n.ChildCountRaw);
}

// Copies the representation, not the value: 1.0 becomes 0x3FF0000000000000. memcpy is used because
// reading a double through an integer pointer breaks the aliasing rules.
uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}
double FromBits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// --- JSON ---

std::string Hex32(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

// A string as readable UTF-8 when it converts back exactly, else as its bytes in hex.
TJson StrToJson(const TLayoutString& s) {
  // Only a negative length needs the object form. A plain "" reads back with RawLength 0, which
  // would turn a stored -1 into 0.
  if (s.Bytes.empty() && s.RawLength < 0) {
    TJson o = TJson::Object();
    o.Set("hex", TJson::String(""));
    o.Set("length", TJson::Number(s.RawLength));
    return o;
  }
  const std::string u = Cp1251ToUtf8(s.Bytes);
  // Converting there and back is the test: if the bytes differ afterwards, text would not rebuild
  // the file, so hex is used.
  if (Utf8ToCp1251(u) == s.Bytes) return TJson::String(u);
  TJson o = TJson::Object();
  o.Set("hex", TJson::String(HexBytes(s.Bytes)));
  return o;
}

// A finite real as a number, anything else as its bits in hex.
TJson RealToJson(uint64_t bits) {
  const double d = FromBits(bits);
  // JSON has no NaN or infinity. Positive infinity goes out as "0x7FF0000000000000", which
  // TJsonLayout::Real turns back into the same bits.
  if (std::isfinite(d)) return TJson::Number(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(bits));
  return TJson::String(buf);
}

// Recurses through the children; the keys set here are the ones TJsonLayout::List looks up, so the
// two must change together.
TJson ListToJson(const std::vector<TLayoutNode>& list) {
  TJson a = TJson::Array();
  for (const TLayoutNode& n : list) {
    TJson o = TJson::Object();
    o.Set("class", StrToJson(n.Class));
    // A count of 0 is left out because it is the field's default on the way back; a negative one
    // would be lost without its own key.
    if (n.Props.empty() && n.PropCountRaw < 0) o.Set("propertyCount", TJson::Number(n.PropCountRaw));
    if (n.Children.empty() && n.ChildCountRaw < 0) o.Set("childCount", TJson::Number(n.ChildCountRaw));
    TJson props = TJson::Array();
    for (const TLayoutProp& p : n.Props) {
      TJson pj = TJson::Object();
      pj.Set("name", StrToJson(p.Name));
      pj.Set("kind", TJson::Number(p.Kind));
      if (p.Kind == 4) {
        TJson cs = TJson::Array();
        for (uint32_t c : p.Colors) cs.Push(TJson::String(Hex32(c)));
        pj.Set("colors", std::move(cs));
        pj.Set("shown", TJson::Number(p.Shown));
      } else if (p.Kind == 5) {
        pj.Set("index", TJson::Number(p.FontIndex));
        pj.Set("color1", TJson::String(Hex32(p.Color1)));
        pj.Set("color2", TJson::String(Hex32(p.Color2)));
        pj.Set("scale", RealToJson(p.ScaleBits));
        pj.Set("style", TJson::Number(p.Style));
        pj.Set("spacing", RealToJson(p.SpacingBits));
      } else {
        pj.Set("value", StrToJson(p.Value));
      }
      props.Push(std::move(pj));
    }
    o.Set("properties", std::move(props));
    o.Set("children", ListToJson(n.Children));
    a.Push(std::move(o));
  }
  return a;
}

// Builds the tree from parsed JSON and checks types and ranges on the way, so the binary writer
// gets fields that fit. It keeps only a reference to the source name, which must outlive the
// object.
class TJsonLayout {
 public:
  explicit TJsonLayout(const std::string& s) : Source(s) {}

  TLayoutFile File(const TJson& j) {
    TLayoutFile f;
    if (!j.IsObject()) Fail(Source, "the top level must be an object");
    f.Controls = List(Req(j, "controls"), 0);
    // Both keys are optional, matching LayoutToJson, which writes them only when they hold
    // something the controls do not show.
    if (const TJson* c = j.Find("count")) f.CountRaw = I32(*c, "count");
    if (const TJson* t = j.Find("trailing")) f.Trailing = Unhex(Text(*t, "trailing"));
    return f;
  }

 private:
  const TJson& Req(const TJson& o, const char* key) {
    const TJson* v = o.Find(key);
    if (!v) Fail(Source, std::string("missing \"") + key + "\"");
    return *v;
  }
  const std::string& Text(const TJson& v, const char* what) {
    if (!v.IsString()) Fail(Source, std::string("\"") + what + "\" must be a string");
    return v.AsString();
  }
  // A whole number, or a "0x..." text of at most 32 bits.
  int64_t Int(const TJson& v, const char* what) {
    if (v.IsNumber()) {
      const double d = v.AsNumber();
      // NaN fails the first comparison. The limit is tested before the cast, since casting a
      // double outside int64_t is undefined; it is wide enough for signed and unsigned 32-bit
      // callers, which narrow it further.
      if (d == std::floor(d) && std::fabs(d) <= 4294967295.0) return static_cast<int64_t>(d);
    } else if (v.IsString()) {
      const std::string& t = v.AsString();
      if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        uint64_t u = 0;
        auto [p, ec] = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
        // The parse must end at the last character, so "0xFF" gives 255 while "0x1G" is refused.
        if (ec == std::errc() && p == t.data() + t.size() && u <= 0xFFFFFFFFull) return static_cast<int64_t>(u);
      }
    }
    Fail(Source, std::string("\"") + what + "\" must be an integer");
  }
  // Hex text is not wrapped into negatives: "0xFFFFFFFF" is 4294967295 and out of range here, so
  // -1 has to be written as -1.
  int32_t I32(const TJson& v, const char* what) {
    const int64_t r = Int(v, what);
    if (r < INT32_MIN || r > INT32_MAX) Fail(Source, std::string("\"") + what + "\" out of range");
    return static_cast<int32_t>(r);
  }
  uint32_t U32(const TJson& v, const char* what) {
    const int64_t r = Int(v, what);
    if (r < 0 || r > 0xFFFFFFFFll) Fail(Source, std::string("\"") + what + "\" out of range");
    return static_cast<uint32_t>(r);
  }
  uint8_t U8(const TJson& v, const char* what) {
    const int64_t r = Int(v, what);
    if (r < 0 || r > 255) Fail(Source, std::string("\"") + what + "\" out of range");
    return static_cast<uint8_t>(r);
  }
  // Returns bits, not a value. Hex text may use all 64 bits here, unlike in Int; more than 16
  // significant digits make from_chars report an error.
  uint64_t Real(const TJson& v, const char* what) {
    if (v.IsNumber()) return Bits(v.AsNumber());
    if (v.IsString()) {
      const std::string& t = v.AsString();
      uint64_t u = 0;
      if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        auto [p, ec] = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
        if (ec == std::errc() && p == t.data() + t.size()) return u;
      }
    }
    Fail(Source, std::string("\"") + what + "\" must be a number");
  }
  std::string Unhex(const std::string& h) {
    if (h.size() % 2) Fail(Source, "odd number of hex digits");
    std::string o;
    if (!UnhexBytes(h, o)) Fail(Source, "bad hex digits");
    return o;
  }
  TLayoutString Str(const TJson& v, const char* what) {
    TLayoutString s;
    if (v.IsString()) {
      s.Bytes = Utf8ToCp1251(v.AsString());
    } else if (v.IsObject() && v.Find("hex")) {
      s.Bytes = Unhex(Text(*v.Find("hex"), "hex"));
      if (const TJson* l = v.Find("length")) {
        s.RawLength = I32(*l, "length");
        // A length next to real bytes would contradict them, and a positive one without bytes
        // would promise text that is not there.
        if (s.RawLength > 0 || !s.Bytes.empty()) Fail(Source, "\"length\" is only for empty strings, 0 or less");
      }
    } else {
      Fail(Source, std::string("\"") + what + "\" must be a string or {\"hex\": ...}");
    }
    if (s.Bytes.size() > INT32_MAX) Fail(Source, "string too long");
    return s;
  }
  // Depth counts as in the binary reader: top-level controls are at 0 and each child list adds
  // one, so both inputs meet the same nesting limit.
  std::vector<TLayoutNode> List(const TJson& v, int depth) {
    if (!v.IsArray()) Fail(Source, "a child list must be an array");
    if (depth > kGuiMaxNesting) Fail(Source, "controls nested deeper than " + std::to_string(kGuiMaxNesting));
    std::vector<TLayoutNode> out;
    for (const TJson& e : v.Items()) {
      if (!e.IsObject()) Fail(Source, "a control must be an object");
      TLayoutNode n;
      n.Class = Str(Req(e, "class"), "class");
      if (const TJson* c = e.Find("propertyCount")) n.PropCountRaw = I32(*c, "propertyCount");
      if (const TJson* c = e.Find("childCount")) n.ChildCountRaw = I32(*c, "childCount");
      const TJson& props = Req(e, "properties");
      if (!props.IsArray()) Fail(Source, "\"properties\" must be an array");
      for (const TJson& pj : props.Items()) {
        if (!pj.IsObject()) Fail(Source, "a property must be an object");
        TLayoutProp p;
        p.Name = Str(Req(pj, "name"), "name");
        p.Kind = U8(Req(pj, "kind"), "kind");
        if (p.Kind == 4) {
          const TJson& cs = Req(pj, "colors");
          // The size is checked before the loop indexes the four entries.
          if (!cs.IsArray() || cs.Items().size() != 4) Fail(Source, "\"colors\" must hold four colours");
          for (int i = 0; i < 4; ++i) p.Colors[i] = U32(cs.Items()[i], "colors");
          p.Shown = U8(Req(pj, "shown"), "shown");
        } else if (p.Kind == 5) {
          p.FontIndex = I32(Req(pj, "index"), "index");
          p.Color1 = U32(Req(pj, "color1"), "color1");
          p.Color2 = U32(Req(pj, "color2"), "color2");
          p.ScaleBits = Real(Req(pj, "scale"), "scale");
          p.Style = U8(Req(pj, "style"), "style");
          p.SpacingBits = Real(Req(pj, "spacing"), "spacing");
        } else {
          p.Value = Str(Req(pj, "value"), "value");
        }
        n.Props.push_back(std::move(p));
      }
      n.Children = List(Req(e, "children"), depth + 1);
      out.push_back(std::move(n));
    }
    return out;
  }
  const std::string& Source;
};

}  // namespace

// Decodes top-level controls one by one until the count is used up or a class is not in the
// registry. Only top-level classes are looked up; ReadNode takes any class name for children.
TLayoutFile ParseLayoutBinary(std::string_view bytes, const std::string& sourceName) {
  TGuiReader r(bytes.data(), bytes.size(), sourceName);
  TLayoutFile f;
  const int32_t count = r.ReadInt32();
  if (count <= 0) f.CountRaw = count;
  for (int32_t i = 0; i < count; ++i) {
    // The game stops at the first class it does not know: the rest stays opaque bytes.
    const size_t start = r.Offset();
    // The class name is only peeked at: the offset goes back to the start of the control, so
    // ReadNode, or Trailing after a stop, begins with the name's length prefix.
    const std::string cls = r.ReadString();
    r.Seek(start);
    if (GuiRegistry().IndexOfClass(cls) < 0) {
      // With a count of 5 and an unknown third class, Controls holds 2, CountRaw 5, and Trailing
      // starts at the third control.
      f.CountRaw = count;
      break;
    }
    TLayoutNode n;
    ReadNode(r, n, 0);
    f.Controls.push_back(std::move(n));
  }
  f.Trailing = std::string(r.ReadRest());
  return f;
}

std::string WriteLayoutBinary(const TLayoutFile& layout) {
  TByteWriter w;
  // The size is cast to signed because CountRaw may be negative; compared as unsigned, -1 would
  // look larger than any list.
  if (layout.CountRaw > static_cast<int32_t>(layout.Controls.size())) {
    // A list cut at an unknown class keeps its count; the rest is in Trailing.
    w.Int32(layout.CountRaw);
    for (const auto& n : layout.Controls) WriteNode(w, n);
  } else {
    WriteList(w, layout.Controls, layout.CountRaw);
  }
  w.Bytes(layout.Trailing);
  // Out is a member, so a plain return would copy the buffer; the move hands it over.
  return std::move(w.Out);
}

std::string LayoutToJson(const TLayoutFile& layout) {
  TJson j = TJson::Object();
  j.Set("controls", ListToJson(layout.Controls));
  // The count is written in the two cases the controls cannot show: an empty list with a negative
  // count, and a list cut short of its count.
  if ((layout.Controls.empty() && layout.CountRaw < 0) || layout.CountRaw > static_cast<int32_t>(layout.Controls.size()))
    j.Set("count", TJson::Number(layout.CountRaw));
  if (!layout.Trailing.empty()) j.Set("trailing", TJson::String(HexBytes(layout.Trailing)));
  return j.Dump();
}

TLayoutFile LayoutFromJson(std::string_view json, const std::string& sourceName) {
  TJson j;
  try {
    // Only the parse is inside the try. Errors from TJsonLayout already start with the source name
    // and would get it twice.
    j = TJson::Parse(json);
  } catch (const std::runtime_error& e) {
    Fail(sourceName, e.what());
  }
  return TJsonLayout(sourceName).File(j);
}

// Bytes are stored as given, with no conversion from UTF-8, so text must already be Windows-1251.
// The kind should not be 4 or 5, since those write their own record and ignore Value.
TLayoutProp LayoutText(const std::string& name, const std::string& value, uint8_t kind) {
  TLayoutProp p;
  p.Name = name;
  p.Kind = kind;
  p.Value = value;
  return p;
}

TLayoutProp LayoutFill(const std::string& name, std::array<uint32_t, 4> colors, bool shown) {
  TLayoutProp p;
  p.Name = name;
  p.Kind = 4;
  p.Colors = colors;
  p.Shown = shown ? 1 : 0;
  return p;
}

// Scale and spacing are stored as bits, so the default scale of 1.0 lands in the file as
// 0x3FF0000000000000.
TLayoutProp LayoutFont(const std::string& name, int32_t index, uint32_t color1, uint32_t color2, double scale,
                       uint8_t style, double spacing) {
  TLayoutProp p;
  p.Name = name;
  p.Kind = 5;
  p.FontIndex = index;
  p.Color1 = color1;
  p.Color2 = color2;
  p.ScaleBits = Bits(scale);
  p.Style = style;
  p.SpacingBits = Bits(spacing);
  return p;
}

// Positions are stored as decimal text under kind 0, so a left of 10 becomes the string "10".
std::vector<TLayoutProp> LayoutBounds(int left, int top, int width, int height) {
  return {LayoutText("Left", std::to_string(left), 0), LayoutText("Top", std::to_string(top), 0),
          LayoutText("Width", std::to_string(width), 0), LayoutText("Height", std::to_string(height), 0)};
}

// The raw counts stay at 0, so an empty property or child list is written with a count of 0.
TLayoutNode LayoutNode(const std::string& className, std::vector<TLayoutProp> props,
                       std::vector<TLayoutNode> children) {
  TLayoutNode n;
  n.Class = className;
  n.Props = std::move(props);
  n.Children = std::move(children);
  return n;
}
