#include "tools/lib/layout_json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "gui/gui_registry.h"
#include "platform/text1251.h"

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
  throw std::runtime_error(source + ": " + what);
}

// --- binary ---

class TReader {
 public:
  TReader(std::string_view b, const std::string& s) : B(b), Source(s) {}
  uint32_t U32() {
    Need(4, "a 32-bit field");
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(B[Pos + i]);
    Pos += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() {
    uint64_t lo = U32();
    uint64_t hi = U32();
    return lo | (hi << 32);
  }
  uint8_t U8() {
    Need(1, "a byte field");
    return static_cast<uint8_t>(B[Pos++]);
  }
  TLayoutString Str() {
    TLayoutString s;
    const int32_t n = I32();
    if (n <= 0) {
      s.RawLength = n;
      return s;
    }
    if (B.size() - Pos < static_cast<size_t>(n))
      Fail(Source, "string length " + std::to_string(n) + " at offset " + std::to_string(Pos - 4) +
                       " runs past the end of the file");
    s.Bytes = std::string(B.substr(Pos, static_cast<size_t>(n)));
    Pos += static_cast<size_t>(n);
    return s;
  }
  std::string Rest() {
    std::string r(B.substr(Pos));
    Pos = B.size();
    return r;
  }
  void Need(size_t n, const char* what) const {
    if (B.size() - Pos < n) Fail(Source, std::string("file ends inside ") + what + " at offset " + std::to_string(Pos));
  }
  const std::string& Src() const { return Source; }

 private:
  std::string_view B;
  size_t Pos = 0;
  const std::string& Source;
};

void ReadList(TReader& r, std::vector<TLayoutNode>& out, int32_t& raw, int depth);

void ReadNode(TReader& r, TLayoutNode& n, int depth) {
  n.Class = r.Str();
  const int32_t count = r.I32();
  if (count <= 0) n.PropCountRaw = count;
  for (int32_t i = 0; i < count; ++i) {
    TLayoutProp p;
    p.Name = r.Str();
    p.Kind = r.U8();
    if (p.Kind == 4) {
      for (auto& c : p.Colors) c = r.U32();
      p.Shown = r.U8();
    } else if (p.Kind == 5) {
      p.FontIndex = r.I32();
      p.Color1 = r.U32();
      p.Color2 = r.U32();
      p.ScaleBits = r.U64();
      p.Style = r.U8();
      p.SpacingBits = r.U64();
    } else {
      p.Value = r.Str();
    }
    n.Props.push_back(std::move(p));
  }
  ReadList(r, n.Children, n.ChildCountRaw, depth + 1);
}

void ReadList(TReader& r, std::vector<TLayoutNode>& out, int32_t& raw, int depth) {
  if (depth > kGuiMaxNesting) Fail(r.Src(), "controls nested deeper than " + std::to_string(kGuiMaxNesting));
  const int32_t count = r.I32();
  if (count <= 0) raw = count;
  for (int32_t i = 0; i < count; ++i) {
    TLayoutNode n;
    ReadNode(r, n, depth);
    out.push_back(std::move(n));
  }
}

class TWriter {
 public:
  std::string Out;
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void U8(uint8_t v) { Out.push_back(static_cast<char>(v)); }
  void Str(const TLayoutString& s) {
    if (s.Bytes.empty()) {
      I32(s.RawLength > 0 ? 0 : s.RawLength);
      return;
    }
    I32(static_cast<int32_t>(s.Bytes.size()));
    Out += s.Bytes;
  }
  void List(const std::vector<TLayoutNode>& list, int32_t raw) {
    I32(list.empty() ? (raw > 0 ? 0 : raw) : static_cast<int32_t>(list.size()));
    for (const auto& n : list) {
      Str(n.Class);
      I32(n.Props.empty() ? (n.PropCountRaw > 0 ? 0 : n.PropCountRaw) : static_cast<int32_t>(n.Props.size()));
      for (const auto& p : n.Props) {
        Str(p.Name);
        U8(p.Kind);
        if (p.Kind == 4) {
          for (auto c : p.Colors) U32(c);
          U8(p.Shown);
        } else if (p.Kind == 5) {
          I32(p.FontIndex);
          U32(p.Color1);
          U32(p.Color2);
          U64(p.ScaleBits);
          U8(p.Style);
          U64(p.SpacingBits);
        } else {
          Str(p.Value);
        }
      }
      List(n.Children, n.ChildCountRaw);
    }
  }
};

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

// --- JSON values ---

struct TJson {
  enum TType { Null, Bool, Number, String, Array, Object } Type = Null;
  bool B = false;
  std::string Text;  // number token or string value (UTF-8)
  std::vector<TJson> Items;
  std::vector<std::pair<std::string, TJson>> Fields;
  const TJson* Get(const std::string& key) const {
    for (const auto& f : Fields)
      if (f.first == key) return &f.second;
    return nullptr;
  }
};

class TJsonParser {
 public:
  TJsonParser(std::string_view s, const std::string& src) : S(s), Source(src) {}
  TJson Parse() {
    TJson v = Value(0);
    Ws();
    if (P != S.size()) Error("text after the JSON value");
    return v;
  }

 private:
  [[noreturn]] void Error(const std::string& what) const {
    Fail(Source, what + " at offset " + std::to_string(P));
  }
  void Ws() {
    while (P < S.size() && (S[P] == ' ' || S[P] == '\n' || S[P] == '\r' || S[P] == '\t')) ++P;
  }
  bool Eat(char c) {
    Ws();
    if (P < S.size() && S[P] == c) {
      ++P;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Eat(c)) Error(std::string("expected '") + c + "'");
  }
  TJson Value(int depth) {
    if (depth > 200) Error("JSON nested too deeply");
    Ws();
    if (P >= S.size()) Error("unexpected end");
    TJson v;
    const char c = S[P];
    if (c == '{') {
      ++P;
      v.Type = TJson::Object;
      if (Eat('}')) return v;
      do {
        Ws();
        std::string k = Str();
        Expect(':');
        v.Fields.emplace_back(std::move(k), Value(depth + 1));
      } while (Eat(','));
      Expect('}');
    } else if (c == '[') {
      ++P;
      v.Type = TJson::Array;
      if (Eat(']')) return v;
      do v.Items.push_back(Value(depth + 1));
      while (Eat(','));
      Expect(']');
    } else if (c == '"') {
      v.Type = TJson::String;
      v.Text = Str();
    } else if (S.substr(P, 4) == "true" || S.substr(P, 5) == "false") {
      v.Type = TJson::Bool;
      v.B = S[P] == 't';
      P += v.B ? 4 : 5;
    } else if (S.substr(P, 4) == "null") {
      P += 4;
    } else {
      v.Type = TJson::Number;
      const size_t b = P;
      while (P < S.size() && (std::isdigit(static_cast<unsigned char>(S[P])) || S[P] == '-' || S[P] == '+' ||
                              S[P] == '.' || S[P] == 'e' || S[P] == 'E'))
        ++P;
      if (P == b) Error("unexpected character");
      v.Text = std::string(S.substr(b, P - b));
    }
    return v;
  }
  unsigned Hex4() {
    if (S.size() - P < 4) Error("short \\u escape");
    unsigned v = 0;
    auto [p, ec] = std::from_chars(S.data() + P, S.data() + P + 4, v, 16);
    if (ec != std::errc() || p != S.data() + P + 4) Error("bad \\u escape");
    P += 4;
    return v;
  }
  static void PutUtf8(std::string& o, char32_t cp) {
    if (cp < 0x80) {
      o.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      o.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      o.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      o.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      o.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      o.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      o.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  std::string Str() {
    if (P >= S.size() || S[P] != '"') Error("expected a string");
    ++P;
    std::string o;
    while (true) {
      if (P >= S.size()) Error("unterminated string");
      const char c = S[P++];
      if (c == '"') return o;
      if (c != '\\') {
        o.push_back(c);
        continue;
      }
      if (P >= S.size()) Error("unterminated string");
      const char e = S[P++];
      switch (e) {
        case '"': o.push_back('"'); break;
        case '\\': o.push_back('\\'); break;
        case '/': o.push_back('/'); break;
        case 'b': o.push_back('\b'); break;
        case 'f': o.push_back('\f'); break;
        case 'n': o.push_back('\n'); break;
        case 'r': o.push_back('\r'); break;
        case 't': o.push_back('\t'); break;
        case 'u': {
          char32_t cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && S.substr(P, 2) == "\\u") {
            P += 2;
            const char32_t lo = Hex4();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          PutUtf8(o, cp);
          break;
        }
        default: Error("bad escape");
      }
    }
  }
  std::string_view S;
  size_t P = 0;
  const std::string& Source;
};

// --- JSON writing ---

void Quote(std::string& o, std::string_view s) {
  o.push_back('"');
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      o.push_back('\\');
      o.push_back(static_cast<char>(c));
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      o += buf;
    } else {
      o.push_back(static_cast<char>(c));
    }
  }
  o.push_back('"');
}

std::string HexBytes(std::string_view b) {
  static const char* d = "0123456789abcdef";
  std::string o;
  for (unsigned char c : b) {
    o.push_back(d[c >> 4]);
    o.push_back(d[c & 15]);
  }
  return o;
}

std::string Hex32(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

// A string as readable UTF-8 when it converts back exactly, else as its bytes in hex.
void WriteStr(std::string& o, const TLayoutString& s) {
  if (s.Bytes.empty() && s.RawLength < 0) {
    o += "{\"hex\": \"\", \"length\": " + std::to_string(s.RawLength) + "}";
    return;
  }
  const std::string u = Cp1251ToUtf8(s.Bytes);
  if (Utf8ToCp1251(u) == s.Bytes) {
    Quote(o, u);
  } else {
    o += "{\"hex\": \"" + HexBytes(s.Bytes) + "\"}";
  }
}

void WriteReal(std::string& o, uint64_t bits) {
  const double d = FromBits(bits);
  if (!std::isfinite(d)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"0x%016llX\"", static_cast<unsigned long long>(bits));
    o += buf;
    return;
  }
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
  o.append(buf, p);
}

void Indent(std::string& o, int n) { o.append(static_cast<size_t>(n) * 2, ' '); }

void WriteList(std::string& o, const std::vector<TLayoutNode>& list, int ind);

void WriteNode(std::string& o, const TLayoutNode& n, int ind) {
  Indent(o, ind);
  o += "{\"class\": ";
  WriteStr(o, n.Class);
  if (n.Props.empty() && n.PropCountRaw < 0) o += ", \"propertyCount\": " + std::to_string(n.PropCountRaw);
  if (n.Children.empty() && n.ChildCountRaw < 0) o += ", \"childCount\": " + std::to_string(n.ChildCountRaw);
  o += ",\n";
  Indent(o, ind + 1);
  o += "\"properties\": [";
  for (size_t i = 0; i < n.Props.size(); ++i) {
    const TLayoutProp& p = n.Props[i];
    o += i ? ",\n" : "\n";
    Indent(o, ind + 2);
    o += "{\"name\": ";
    WriteStr(o, p.Name);
    o += ", \"kind\": " + std::to_string(p.Kind);
    if (p.Kind == 4) {
      o += ", \"colors\": [";
      for (int c = 0; c < 4; ++c) o += (c ? ", \"" : "\"") + Hex32(p.Colors[c]) + "\"";
      o += "], \"shown\": " + std::to_string(p.Shown);
    } else if (p.Kind == 5) {
      o += ", \"index\": " + std::to_string(p.FontIndex) + ", \"color1\": \"" + Hex32(p.Color1) +
           "\", \"color2\": \"" + Hex32(p.Color2) + "\", \"scale\": ";
      WriteReal(o, p.ScaleBits);
      o += ", \"style\": " + std::to_string(p.Style) + ", \"spacing\": ";
      WriteReal(o, p.SpacingBits);
    } else {
      o += ", \"value\": ";
      WriteStr(o, p.Value);
    }
    o += "}";
  }
  if (!n.Props.empty()) {
    o += "\n";
    Indent(o, ind + 1);
  }
  o += "],\n";
  Indent(o, ind + 1);
  o += "\"children\": ";
  WriteList(o, n.Children, ind + 1);
  o += "}";
}

void WriteList(std::string& o, const std::vector<TLayoutNode>& list, int ind) {
  if (list.empty()) {
    o += "[]";
    return;
  }
  o += "[\n";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) o += ",\n";
    WriteNode(o, list[i], ind + 1);
  }
  o += "\n";
  Indent(o, ind);
  o += "]";
}

// --- JSON reading ---

class TJsonLayout {
 public:
  explicit TJsonLayout(const std::string& s) : Source(s) {}

  TLayoutFile File(const TJson& j) {
    TLayoutFile f;
    if (j.Type != TJson::Object) Fail(Source, "the top level must be an object");
    f.Controls = List(Req(j, "controls"), 0);
    if (const TJson* c = j.Get("count")) f.CountRaw = static_cast<int32_t>(Int(*c, "count"));
    if (const TJson* t = j.Get("trailing")) f.Trailing = Unhex(Text(*t, "trailing"));
    return f;
  }

 private:
  const TJson& Req(const TJson& o, const char* key) {
    const TJson* v = o.Get(key);
    if (!v) Fail(Source, std::string("missing \"") + key + "\"");
    return *v;
  }
  const std::string& Text(const TJson& v, const char* what) {
    if (v.Type != TJson::String) Fail(Source, std::string("\"") + what + "\" must be a string");
    return v.Text;
  }
  int64_t Int(const TJson& v, const char* what) {
    int64_t r = 0;
    const std::string& t = v.Text;
    bool ok = false;
    if (v.Type == TJson::Number) {
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
      ok = ec == std::errc() && p == t.data() + t.size();
    } else if (v.Type == TJson::String && t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
      uint64_t u = 0;
      auto [p, ec] = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
      ok = ec == std::errc() && p == t.data() + t.size() && u <= 0xFFFFFFFFull;
      r = static_cast<int64_t>(u);
    }
    if (!ok) Fail(Source, std::string("\"") + what + "\" must be an integer");
    return r;
  }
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
  uint64_t Real(const TJson& v, const char* what) {
    if (v.Type == TJson::String) {
      const std::string& t = v.Text;
      uint64_t u = 0;
      if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        auto [p, ec] = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
        if (ec == std::errc() && p == t.data() + t.size()) return u;
      }
    } else if (v.Type == TJson::Number) {
      double d = 0;
      auto [p, ec] = std::from_chars(v.Text.data(), v.Text.data() + v.Text.size(), d);
      if (ec == std::errc() && p == v.Text.data() + v.Text.size()) return Bits(d);
    }
    Fail(Source, std::string("\"") + what + "\" must be a number");
  }
  std::string Unhex(const std::string& h) {
    if (h.size() % 2) Fail(Source, "odd number of hex digits");
    std::string o;
    for (size_t i = 0; i < h.size(); i += 2) {
      unsigned v = 0;
      auto [p, ec] = std::from_chars(h.data() + i, h.data() + i + 2, v, 16);
      if (ec != std::errc() || p != h.data() + i + 2) Fail(Source, "bad hex digits");
      o.push_back(static_cast<char>(v));
    }
    return o;
  }
  TLayoutString Str(const TJson& v, const char* what) {
    TLayoutString s;
    if (v.Type == TJson::String) {
      s.Bytes = Utf8ToCp1251(v.Text);
    } else if (v.Type == TJson::Object && v.Get("hex")) {
      s.Bytes = Unhex(Text(*v.Get("hex"), "hex"));
      if (const TJson* l = v.Get("length")) {
        s.RawLength = I32(*l, "length");
        if (s.RawLength > 0 || !s.Bytes.empty()) Fail(Source, "\"length\" is only for empty strings, 0 or less");
      }
    } else {
      Fail(Source, std::string("\"") + what + "\" must be a string or {\"hex\": ...}");
    }
    if (s.Bytes.size() > INT32_MAX) Fail(Source, "string too long");
    return s;
  }
  std::vector<TLayoutNode> List(const TJson& v, int depth) {
    if (v.Type != TJson::Array) Fail(Source, "a child list must be an array");
    if (depth > kGuiMaxNesting) Fail(Source, "controls nested deeper than " + std::to_string(kGuiMaxNesting));
    std::vector<TLayoutNode> out;
    for (const TJson& e : v.Items) {
      if (e.Type != TJson::Object) Fail(Source, "a control must be an object");
      TLayoutNode n;
      n.Class = Str(Req(e, "class"), "class");
      if (const TJson* c = e.Get("propertyCount")) n.PropCountRaw = I32(*c, "propertyCount");
      if (const TJson* c = e.Get("childCount")) n.ChildCountRaw = I32(*c, "childCount");
      const TJson& props = Req(e, "properties");
      if (props.Type != TJson::Array) Fail(Source, "\"properties\" must be an array");
      for (const TJson& pj : props.Items) {
        if (pj.Type != TJson::Object) Fail(Source, "a property must be an object");
        TLayoutProp p;
        p.Name = Str(Req(pj, "name"), "name");
        p.Kind = U8(Req(pj, "kind"), "kind");
        if (p.Kind == 4) {
          const TJson& cs = Req(pj, "colors");
          if (cs.Type != TJson::Array || cs.Items.size() != 4) Fail(Source, "\"colors\" must hold four colours");
          for (int i = 0; i < 4; ++i) p.Colors[i] = U32(cs.Items[i], "colors");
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

TLayoutFile ParseLayoutBinary(std::string_view bytes, const std::string& sourceName) {
  TReader r(bytes, sourceName);
  TLayoutFile f;
  ReadList(r, f.Controls, f.CountRaw, 0);
  f.Trailing = r.Rest();
  return f;
}

std::string WriteLayoutBinary(const TLayoutFile& layout) {
  TWriter w;
  w.List(layout.Controls, layout.CountRaw);
  w.Out += layout.Trailing;
  return w.Out;
}

std::string LayoutToJson(const TLayoutFile& layout) {
  std::string o = "{\n  \"controls\": ";
  WriteList(o, layout.Controls, 1);
  if (layout.Controls.empty() && layout.CountRaw < 0) o += ",\n  \"count\": " + std::to_string(layout.CountRaw);
  if (!layout.Trailing.empty()) o += ",\n  \"trailing\": \"" + HexBytes(layout.Trailing) + "\"";
  o += "\n}\n";
  return o;
}

TLayoutFile LayoutFromJson(std::string_view json, const std::string& sourceName) {
  TJsonParser p(json, sourceName);
  const TJson j = p.Parse();
  return TJsonLayout(sourceName).File(j);
}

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

std::vector<TLayoutProp> LayoutBounds(int left, int top, int width, int height) {
  return {LayoutText("Left", std::to_string(left), 0), LayoutText("Top", std::to_string(top), 0),
          LayoutText("Width", std::to_string(width), 0), LayoutText("Height", std::to_string(height), 0)};
}

TLayoutNode LayoutNode(const std::string& className, std::vector<TLayoutProp> props,
                       std::vector<TLayoutNode> children) {
  TLayoutNode n;
  n.Class = className;
  n.Props = std::move(props);
  n.Children = std::move(children);
  return n;
}
