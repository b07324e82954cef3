/*
 * Converts a map file between its binary form and JSON through TRawMap, which holds the stored
 * fields without interpreting them. MapToJsonText runs ParseRawMap, then RawMapToJson;
 * MapFromJsonText runs RawMapFromJson, then WriteRawMap. RawMapFromModel is a second way in, from
 * the game's own map and object records. Strings keep their stored length beside their bytes,
 * non-finite reals go through JSON as hex bits, and bytes after the last object are kept in
 * Trailing. The format has no field tags, so reader and writer depend on the same field order.
 */
#include "tools/lib/map_json.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/ascii.h"
#include "platform/text1251.h"

namespace {

// --- raw parsing ---

TRawStrParam ReadStrParam(TMapStream& in) {
  TRawStrParam p;
  p.Name = in.ReadStr("parameter name");
  p.Value = in.ReadStr("parameter value");
  return p;
}

// The list gets its full size from the count first, then each slot is filled in file order.
std::vector<TRawStrParam> ReadStrParams(TMapStream& in, const char* what) {
  std::vector<TRawStrParam> list(size_t(in.ReadCount(what, MinStrParamBytes)));
  for (auto& p : list) p = ReadStrParam(in);
  return list;
}

// The order of these reads is the file format, and WriteRawMap repeats it. Each of the five lists
// starts with its own count, and every waypoint holds a further counted list of reals.
TRawObject ReadObject(TMapStream& in) {
  TRawObject o;
  o.X = in.ReadF64("object X");
  o.Y = in.ReadF64("object Y");
  o.Z = in.ReadF64("object Z");
  o.Kind = in.ReadInt32("object kind");
  o.ImageName = in.ReadStr("image name");
  o.StrParams = ReadStrParams(in, "text parameter count");
  o.IntParams.resize(size_t(in.ReadCount("integer parameter count", MinIntParamBytes)));
  for (auto& p : o.IntParams) {
    p.Name = in.ReadStr("parameter name");
    p.Value = in.ReadInt32("integer parameter value");
  }
  o.RealParams.resize(size_t(in.ReadCount("real parameter count", MinRealParamBytes)));
  for (auto& p : o.RealParams) {
    p.Name = in.ReadStr("parameter name");
    p.Value = in.ReadF64("real parameter value");
  }
  o.Strings.resize(size_t(in.ReadCount("string count", MinStrBytes)));
  for (auto& s : o.Strings) s = in.ReadStr("string");
  o.CheckPoints.resize(size_t(in.ReadCount("waypoint count", MinCheckPointBytes)));
  for (auto& cp : o.CheckPoints) {
    cp.X = in.ReadF64("waypoint X");
    cp.Y = in.ReadF64("waypoint Y");
    cp.Values.resize(size_t(in.ReadCount("waypoint value count", MinRealBytes)));
    for (auto& v : cp.Values) v = in.ReadF64("waypoint value");
  }
  return o;
}

// The count comes from the list itself, so adding or removing entries needs no other change.
void PutStrParams(TByteWriter& out, const std::vector<TRawStrParam>& list) {
  out.Int32(int32_t(list.size()));
  for (const auto& p : list) {
    PutRawStr(out, p.Name);
    PutRawStr(out, p.Value);
  }
}

// Gives a string the length a normal file would have: "abc" gets 3 and empty text gets 0. The
// bytes are taken as they are, already in Windows-1251.
TRawStr Canonical(const std::string& text) {
  TRawStr s;
  s.Length = int32_t(text.size());
  s.Bytes = text;
  return s;
}

// --- JSON ---

std::string Unhex(const std::string& hex, const std::string& where) {
  if (hex.size() % 2) throw std::runtime_error(where + ": odd number of hex digits");
  std::string out;
  if (!UnhexBytes(hex, out)) throw std::runtime_error(where + ": bad hex digit");
  return out;
}

// Uses plain text only when StrFromJson would rebuild the same length and bytes from it. A
// negative length, an embedded NUL or a byte that does not survive conversion to UTF-8 and back
// selects the object form.
TJson StrToJson(const TRawStr& s) {
  const bool plain = (s.Length >= 1 ? size_t(s.Length) == s.Bytes.size() : s.Length == 0) &&
                     s.Bytes.find('\0') == std::string::npos &&
                     Utf8ToCp1251(Cp1251ToUtf8(s.Bytes)) == s.Bytes;
  if (plain) return TJson::String(Cp1251ToUtf8(s.Bytes));
  TJson o = TJson::Object();
  // The "text" key is there for the human reader. StrFromJson looks only at "length" and "bytes",
  // so editing the text in this form changes nothing.
  o.Set("text", TJson::String(Cp1251ToUtf8(s.Text())));
  o.Set("length", TJson::Number(s.Length));
  o.Set("bytes", TJson::String(HexBytes(s.Bytes)));
  return o;
}

int32_t IntFromJson(const TJson& j, const std::string& where) {
  if (!j.IsNumber()) throw std::runtime_error(where + ": not a number");
  const double v = j.AsNumber();
  // The range test is written as a negated "inside", so NaN, for which both comparisons are false,
  // is refused too. It also comes before the cast, which is undefined for values that do not fit;
  // 3.5 fails the floor test.
  if (!(v >= INT32_MIN && v <= INT32_MAX) || v != std::floor(v))
    throw std::runtime_error(where + ": not a 32-bit integer");
  return int32_t(v);
}

TRawStr StrFromJson(const TJson& j, const std::string& where) {
  if (j.IsString()) {
    const std::string bytes = Utf8ToCp1251(j.AsString());
    // Converting back and comparing catches characters that Windows-1251 cannot hold, which would
    // otherwise change silently in the map.
    if (Cp1251ToUtf8(bytes) != j.AsString())
      throw std::runtime_error(where + ": text has characters without a Windows-1251 byte");
    return Canonical(bytes);
  }
  if (!j.IsObject()) throw std::runtime_error(where + ": not a text");
  TRawStr s;
  s.Length = IntFromJson(j.At("length"), where + ".length");
  s.Bytes = Unhex(j.At("bytes").AsString(), where + ".bytes");
  // Length and bytes must agree: length 3 goes with "414243", while 0 or -1 goes with an empty
  // "bytes". Otherwise the written prefix would not match the data after it.
  const size_t want = s.Length >= 1 ? size_t(s.Length) : 0;
  if (s.Bytes.size() != want)
    throw std::runtime_error(where + ": length " + std::to_string(s.Length) + " but " +
                             std::to_string(s.Bytes.size()) + " bytes");
  return s;
}

// Finite values stay readable numbers. Others become "0x" and 16 digits, 18 characters in all,
// which is the exact length RealFromJson asks for; infinity gives "0x7ff0000000000000".
TJson RealToJson(double v) {
  if (std::isfinite(v)) return TJson::Number(v);
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, bits);
  return TJson::String(buf);
}

double RealFromJson(const TJson& j, const std::string& where) {
  if (j.IsNumber()) return j.AsNumber();
  if (j.IsString()) {
    const std::string& s = j.AsString();
    if (s.size() == 18 && s.compare(0, 2, "0x") == 0) {
      const std::string raw = Unhex(s.substr(2), where);
      uint64_t bits = 0;
      // The text has its highest digits first, so each byte is shifted in from the right: 7f, then
      // f0, ends with 0x7ff0 in the top two bytes. This does not depend on the machine's byte
      // order.
      for (unsigned char c : raw) bits = bits << 8 | c;
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
  }
  throw std::runtime_error(where + ": not a number or 0x hex bits");
}

// Returns a reference into j, so the JSON value must stay alive while the list is used. The size
// limit is there because the counts are written as 32-bit integers.
const std::vector<TJson>& ListOf(const TJson& j, std::string_view key, const std::string& where) {
  const TJson* v = j.Find(key);
  if (!v) throw std::runtime_error(where + ": missing \"" + std::string(key) + "\"");
  if (!v->IsArray()) throw std::runtime_error(where + "." + std::string(key) + ": not a list");
  if (v->Items().size() > size_t(INT32_MAX))
    throw std::runtime_error(where + "." + std::string(key) + ": too many entries");
  return v->Items();
}

// One shape for text, integer and real parameters; the caller converts the value first, and the
// readers look for the same two keys.
TJson NamedToJson(const TRawStr& name, TJson value) {
  TJson o = TJson::Object();
  o.Set("name", StrToJson(name));
  o.Set("value", std::move(value));
  return o;
}

std::vector<TRawStrParam> StrParamsFromJson(const TJson& j, std::string_view key,
                                            const std::string& where) {
  std::vector<TRawStrParam> out;
  const auto& items = ListOf(j, key, where);
  for (size_t i = 0; i < items.size(); ++i) {
    // The path names the exact entry, such as "map.params[2].name" or
    // "objects[0].strParams[1].value".
    const std::string at = where + "." + std::string(key) + "[" + std::to_string(i) + "]";
    out.push_back({StrFromJson(items[i].At("name"), at + ".name"),
                   StrFromJson(items[i].At("value"), at + ".value")});
  }
  return out;
}

}  // namespace

// Reads the header, its parameters and the objects in one forward pass.
TRawMap ParseRawMap(std::string_view data, const std::string& fileName) {
  TMapStream in(data, fileName);
  TRawMap m;
  m.Name = in.ReadStr("map name");
  m.Width = in.ReadInt32("map width");
  m.Height = in.ReadInt32("map height");
  m.Value1 = in.ReadInt32("header value 1");
  m.Value2 = in.ReadInt32("header value 2");
  m.Params = ReadStrParams(in, "header parameter count");
  m.Objects.resize(size_t(in.ReadCount("object count", MinObjectBytes)));
  for (auto& o : m.Objects) o = ReadObject(in);
  // Whatever follows the last object is kept undecoded, so WriteRawMap can append it again.
  m.Trailing.assign(in.ReadRest());
  return m;
}

// The mirror of ParseRawMap and ReadObject. All counts are taken from the vectors, while string
// prefixes come from the stored TRawStr.
std::string WriteRawMap(const TRawMap& m) {
  TByteWriter out;
  PutRawStr(out, m.Name);
  out.Int32(m.Width);
  out.Int32(m.Height);
  out.Int32(m.Value1);
  out.Int32(m.Value2);
  PutStrParams(out, m.Params);
  out.Int32(int32_t(m.Objects.size()));
  for (const auto& o : m.Objects) {
    out.F64(o.X);
    out.F64(o.Y);
    out.F64(o.Z);
    out.Int32(o.Kind);
    PutRawStr(out, o.ImageName);
    PutStrParams(out, o.StrParams);
    out.Int32(int32_t(o.IntParams.size()));
    for (const auto& p : o.IntParams) {
      PutRawStr(out, p.Name);
      out.Int32(p.Value);
    }
    out.Int32(int32_t(o.RealParams.size()));
    for (const auto& p : o.RealParams) {
      PutRawStr(out, p.Name);
      out.F64(p.Value);
    }
    out.Int32(int32_t(o.Strings.size()));
    for (const auto& s : o.Strings) PutRawStr(out, s);
    out.Int32(int32_t(o.CheckPoints.size()));
    for (const auto& cp : o.CheckPoints) {
      out.F64(cp.X);
      out.F64(cp.Y);
      out.Int32(int32_t(cp.Values.size()));
      for (double v : cp.Values) out.F64(v);
    }
  }
  out.Bytes(m.Trailing);
  // Out is a member of the writer, so it must be moved explicitly; a plain return would copy the
  // whole map.
  return std::move(out.Out);
}

// Every string goes through Canonical, so unusual length prefixes cannot come from this path, and
// Trailing stays empty. Object order and parameter order are kept.
TRawMap RawMapFromModel(const TMapInfo& info, const std::vector<TObjectInfo>& objects) {
  TRawMap m;
  m.Name = Canonical(info.Name);
  m.Width = info.Width;
  m.Height = info.Height;
  m.Value1 = info.Value1;
  m.Value2 = info.Value2;
  for (const auto& p : info.Params) m.Params.push_back({Canonical(p.Name), Canonical(p.Value)});
  for (const auto& src : objects) {
    TRawObject o;
    o.X = src.X;
    o.Y = src.Y;
    o.Z = src.Z;
    o.Kind = src.Kind;
    o.ImageName = Canonical(src.ImageName);
    for (const auto& p : src.StrParams)
      o.StrParams.push_back({Canonical(p.Name), Canonical(p.Value)});
    for (const auto& p : src.IntParams) o.IntParams.push_back({Canonical(p.Name), p.Value});
    for (const auto& p : src.RealParams) o.RealParams.push_back({Canonical(p.Name), p.Value});
    for (const auto& s : src.Strings) o.Strings.push_back(Canonical(s));
    for (const auto& cp : src.CheckPoints) o.CheckPoints.push_back({cp.X, cp.Y, cp.Values});
    m.Objects.push_back(std::move(o));
  }
  return m;
}

// The keys set here are the ones RawMapFromJson asks for. Integers can go through a double because
// it holds every 32-bit value exactly.
TJson RawMapToJson(const TRawMap& m) {
  TJson j = TJson::Object();
  j.Set("name", StrToJson(m.Name));
  j.Set("width", TJson::Number(m.Width));
  j.Set("height", TJson::Number(m.Height));
  j.Set("value1", TJson::Number(m.Value1));
  j.Set("value2", TJson::Number(m.Value2));
  TJson params = TJson::Array();
  for (const auto& p : m.Params) params.Push(NamedToJson(p.Name, StrToJson(p.Value)));
  j.Set("params", std::move(params));
  TJson objects = TJson::Array();
  for (const auto& o : m.Objects) {
    TJson jo = TJson::Object();
    jo.Set("x", RealToJson(o.X));
    jo.Set("y", RealToJson(o.Y));
    jo.Set("z", RealToJson(o.Z));
    jo.Set("kind", TJson::Number(o.Kind));
    jo.Set("image", StrToJson(o.ImageName));
    TJson sp = TJson::Array(), ip = TJson::Array(), rp = TJson::Array();
    TJson strings = TJson::Array(), cps = TJson::Array();
    for (const auto& p : o.StrParams) sp.Push(NamedToJson(p.Name, StrToJson(p.Value)));
    for (const auto& p : o.IntParams) ip.Push(NamedToJson(p.Name, TJson::Number(p.Value)));
    for (const auto& p : o.RealParams) rp.Push(NamedToJson(p.Name, RealToJson(p.Value)));
    for (const auto& s : o.Strings) strings.Push(StrToJson(s));
    // Coordinates and values go through RealToJson one by one, so a single NaN becomes hex text
    // while its neighbours stay numbers.
    for (const auto& cp : o.CheckPoints) {
      TJson jc = TJson::Object();
      jc.Set("x", RealToJson(cp.X));
      jc.Set("y", RealToJson(cp.Y));
      TJson values = TJson::Array();
      for (double v : cp.Values) values.Push(RealToJson(v));
      jc.Set("values", std::move(values));
      cps.Push(std::move(jc));
    }
    jo.Set("strParams", std::move(sp));
    jo.Set("intParams", std::move(ip));
    jo.Set("realParams", std::move(rp));
    jo.Set("strings", std::move(strings));
    jo.Set("checkPoints", std::move(cps));
    objects.Push(std::move(jo));
  }
  j.Set("objects", std::move(objects));
  // Left out when empty; RawMapFromJson treats a missing key as no trailing bytes.
  if (!m.Trailing.empty()) j.Set("trailing", TJson::String(HexBytes(m.Trailing)));
  return j;
}

// Apart from "trailing", every key is required, even for empty lists: At and ListOf throw when one
// is absent. Unknown keys are ignored.
TRawMap RawMapFromJson(const TJson& j) {
  if (!j.IsObject()) throw std::runtime_error("map: not a JSON object");
  TRawMap m;
  m.Name = StrFromJson(j.At("name"), "name");
  m.Width = IntFromJson(j.At("width"), "width");
  m.Height = IntFromJson(j.At("height"), "height");
  m.Value1 = IntFromJson(j.At("value1"), "value1");
  m.Value2 = IntFromJson(j.At("value2"), "value2");
  m.Params = StrParamsFromJson(j, "params", "map");
  const auto& objects = ListOf(j, "objects", "map");
  for (size_t i = 0; i < objects.size(); ++i) {
    const TJson& jo = objects[i];
    // The index is put into the path before any field is read, so an error in the third object
    // starts with "objects[2]".
    const std::string at = "objects[" + std::to_string(i) + "]";
    if (!jo.IsObject()) throw std::runtime_error(at + ": not an object");
    TRawObject o;
    o.X = RealFromJson(jo.At("x"), at + ".x");
    o.Y = RealFromJson(jo.At("y"), at + ".y");
    o.Z = RealFromJson(jo.At("z"), at + ".z");
    o.Kind = IntFromJson(jo.At("kind"), at + ".kind");
    o.ImageName = StrFromJson(jo.At("image"), at + ".image");
    o.StrParams = StrParamsFromJson(jo, "strParams", at);
    const auto& ip = ListOf(jo, "intParams", at);
    for (size_t k = 0; k < ip.size(); ++k) {
      // Each list entry extends the object's path, giving for example
      // "objects[2].intParams[0].value".
      const std::string pat = at + ".intParams[" + std::to_string(k) + "]";
      o.IntParams.push_back(
          {StrFromJson(ip[k].At("name"), pat + ".name"), IntFromJson(ip[k].At("value"), pat + ".value")});
    }
    const auto& rp = ListOf(jo, "realParams", at);
    for (size_t k = 0; k < rp.size(); ++k) {
      const std::string pat = at + ".realParams[" + std::to_string(k) + "]";
      o.RealParams.push_back(
          {StrFromJson(rp[k].At("name"), pat + ".name"), RealFromJson(rp[k].At("value"), pat + ".value")});
    }
    const auto& strings = ListOf(jo, "strings", at);
    for (size_t k = 0; k < strings.size(); ++k)
      o.Strings.push_back(StrFromJson(strings[k], at + ".strings[" + std::to_string(k) + "]"));
    const auto& cps = ListOf(jo, "checkPoints", at);
    for (size_t k = 0; k < cps.size(); ++k) {
      const std::string cat = at + ".checkPoints[" + std::to_string(k) + "]";
      TRawCheckPoint cp;
      cp.X = RealFromJson(cps[k].At("x"), cat + ".x");
      cp.Y = RealFromJson(cps[k].At("y"), cat + ".y");
      // The list may be empty or of any length; no fixed number of values is expected per
      // waypoint.
      const auto& values = ListOf(cps[k], "values", cat);
      for (size_t v = 0; v < values.size(); ++v)
        cp.Values.push_back(RealFromJson(values[v], cat + ".values[" + std::to_string(v) + "]"));
      o.CheckPoints.push_back(std::move(cp));
    }
    m.Objects.push_back(std::move(o));
  }
  if (const TJson* t = j.Find("trailing")) m.Trailing = Unhex(t->AsString(), "trailing");
  return m;
}

// The file name is handed to the map stream only; it does not appear in the JSON.
std::string MapToJsonText(std::string_view mapBytes, const std::string& fileName) {
  return RawMapToJson(ParseRawMap(mapBytes, fileName)).Dump();
}

// Parsing and checking finish before the first byte is written, so bad JSON throws and yields no
// partial map. No file name is passed in, so messages carry only the JSON path or offset.
std::string MapFromJsonText(std::string_view jsonText) {
  return WriteRawMap(RawMapFromJson(TJson::Parse(jsonText)));
}
