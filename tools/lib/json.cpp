#include "tools/lib/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

TJson TJson::Bool(bool v) {
  TJson j;
  j.FType = TType::Bool;
  j.FBool = v;
  return j;
}
TJson TJson::Number(double v) {
  TJson j;
  j.FType = TType::Number;
  j.FNumber = v;
  return j;
}
TJson TJson::String(std::string v) {
  TJson j;
  j.FType = TType::String;
  j.FString = std::move(v);
  return j;
}
TJson TJson::Array() {
  TJson j;
  j.FType = TType::Array;
  return j;
}
TJson TJson::Object() {
  TJson j;
  j.FType = TType::Object;
  return j;
}

namespace {
[[noreturn]] void WrongType(const char* wanted) {
  throw std::runtime_error(std::string("JSON value is not ") + wanted);
}
}  // namespace

bool TJson::AsBool() const {
  if (FType != TType::Bool) WrongType("a boolean");
  return FBool;
}
double TJson::AsNumber() const {
  if (FType != TType::Number) WrongType("a number");
  return FNumber;
}
const std::string& TJson::AsString() const {
  if (FType != TType::String) WrongType("a string");
  return FString;
}
const std::vector<TJson>& TJson::Items() const {
  if (FType != TType::Array) WrongType("an array");
  return FItems;
}
const std::vector<std::pair<std::string, TJson>>& TJson::Members() const {
  if (FType != TType::Object) WrongType("an object");
  return FMembers;
}

const TJson* TJson::Find(std::string_view key) const {
  for (const auto& [k, v] : Members())
    if (k == key) return &v;
  return nullptr;
}

const TJson& TJson::At(std::string_view key) const {
  const TJson* v = Find(key);
  if (!v) throw std::runtime_error("JSON object has no member \"" + std::string(key) + "\"");
  return *v;
}

TJson& TJson::Set(std::string key, TJson value) {
  if (FType != TType::Object) WrongType("an object");
  for (auto& [k, v] : FMembers)
    if (k == key) return v = std::move(value);
  FMembers.emplace_back(std::move(key), std::move(value));
  return FMembers.back().second;
}

TJson& TJson::Push(TJson value) {
  if (FType != TType::Array) WrongType("an array");
  FItems.push_back(std::move(value));
  return FItems.back();
}

namespace {

void DumpString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void DumpNumber(std::string& out, double v) {
  if (!std::isfinite(v)) throw std::runtime_error("JSON cannot hold a non-finite number");
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    out += buf;
    return;
  }
  // The shortest text that reads back the same double (the sign of zero included).
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    const double back = std::strtod(buf, nullptr);
    if (back == v && std::signbit(back) == std::signbit(v)) break;
  }
  out += buf;
}

}  // namespace

void TJson::DumpTo(std::string& out, int indent) const {
  const std::string pad(size_t(indent + 2), ' ');
  switch (FType) {
    case TType::Null: out += "null"; break;
    case TType::Bool: out += FBool ? "true" : "false"; break;
    case TType::Number: DumpNumber(out, FNumber); break;
    case TType::String: DumpString(out, FString); break;
    case TType::Array:
      if (FItems.empty()) {
        out += "[]";
        break;
      }
      out += "[\n";
      for (size_t i = 0; i < FItems.size(); ++i) {
        out += pad;
        FItems[i].DumpTo(out, indent + 2);
        out += i + 1 < FItems.size() ? ",\n" : "\n";
      }
      out += std::string(size_t(indent), ' ') + "]";
      break;
    case TType::Object:
      if (FMembers.empty()) {
        out += "{}";
        break;
      }
      out += "{\n";
      for (size_t i = 0; i < FMembers.size(); ++i) {
        out += pad;
        DumpString(out, FMembers[i].first);
        out += ": ";
        FMembers[i].second.DumpTo(out, indent + 2);
        out += i + 1 < FMembers.size() ? ",\n" : "\n";
      }
      out += std::string(size_t(indent), ' ') + "}";
      break;
  }
}

std::string TJson::Dump() const {
  std::string out;
  DumpTo(out, 0);
  out += '\n';
  return out;
}

namespace {

class TParser {
 public:
  explicit TParser(std::string_view t) : T(t) {}

  TJson Document() {
    TJson v = Value(0);
    Space();
    if (P != T.size()) Fail("text after the JSON value");
    return v;
  }

 private:
  // Deep enough for a GUI layout nested to its limit (two JSON levels per control level).
  static constexpr int MaxDepth = 200;
  std::string_view T;
  size_t P = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(P));
  }
  void Space() {
    while (P < T.size() && (T[P] == ' ' || T[P] == '\t' || T[P] == '\n' || T[P] == '\r')) ++P;
  }
  bool Eat(char c) {
    Space();
    if (P < T.size() && T[P] == c) {
      ++P;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Eat(c)) Fail(std::string("expected '") + c + "'");
  }
  bool Word(std::string_view w) {
    if (T.substr(P, w.size()) == w) {
      P += w.size();
      return true;
    }
    return false;
  }

  TJson Value(int depth) {
    if (depth > MaxDepth) Fail("nesting too deep");
    Space();
    if (P >= T.size()) Fail("unexpected end");
    const char c = T[P];
    if (c == '{') {
      ++P;
      TJson o = TJson::Object();
      if (Eat('}')) return o;
      do {
        Space();
        std::string key = Str();
        Expect(':');
        o.Set(std::move(key), Value(depth + 1));
      } while (Eat(','));
      Expect('}');
      return o;
    }
    if (c == '[') {
      ++P;
      TJson a = TJson::Array();
      if (Eat(']')) return a;
      do a.Push(Value(depth + 1));
      while (Eat(','));
      Expect(']');
      return a;
    }
    if (c == '"') return TJson::String(Str());
    if (Word("true")) return TJson::Bool(true);
    if (Word("false")) return TJson::Bool(false);
    if (Word("null")) return TJson();
    return Num();
  }

  TJson Num() {
    const size_t start = P;
    if (P < T.size() && T[P] == '-') ++P;
    auto digits = [&] {
      const size_t s = P;
      while (P < T.size() && T[P] >= '0' && T[P] <= '9') ++P;
      return P > s;
    };
    if (!digits()) Fail("bad number");
    if (P < T.size() && T[P] == '.' && (++P, !digits())) Fail("bad number");
    if (P < T.size() && (T[P] == 'e' || T[P] == 'E')) {
      ++P;
      if (P < T.size() && (T[P] == '+' || T[P] == '-')) ++P;
      if (!digits()) Fail("bad number");
    }
    const std::string text(T.substr(start, P - start));
    return TJson::Number(std::strtod(text.c_str(), nullptr));
  }

  unsigned Hex4() {
    if (T.size() - P < 4) Fail("short \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = T[P++];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= unsigned(h - '0');
      else if (h >= 'a' && h <= 'f') v |= unsigned(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v |= unsigned(h - 'A' + 10);
      else Fail("bad \\u escape");
    }
    return v;
  }

  static void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | cp >> 6);
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | cp >> 12);
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | cp >> 18);
      out += char(0x80 | (cp >> 12 & 0x3F));
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  std::string Str() {
    if (P >= T.size() || T[P] != '"') Fail("expected a string");
    ++P;
    std::string out;
    for (;;) {
      if (P >= T.size()) Fail("unterminated string");
      const char c = T[P++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (P >= T.size()) Fail("unterminated string");
      const char e = T[P++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00) {
            if (!Word("\\u")) Fail("lone surrogate");
            const unsigned lo = Hex4();
            if (lo < 0xDC00 || lo >= 0xE000) Fail("lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            Fail("lone surrogate");
          }
          PutUtf8(out, cp);
          break;
        }
        default: Fail("bad escape");
      }
    }
  }
};

}  // namespace

TJson TJson::Parse(std::string_view text) { return TParser(text).Document(); }
