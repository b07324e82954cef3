/*
 * Holds JSON as a tree of typed values and converts it to and from text through nlohmann's
 * ordered_json. Values are made by the static factories and filled with Set and Push, and reading
 * one as the wrong type throws instead of converting. Dump copies the tree into a library value
 * and prints that; Parse lets the library read the text under a nesting limit and then copies the
 * result back. Object members stay in insertion order both ways.
 */
#include "tools/lib/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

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

// A linear search. A missing key gives null, but a value that is not an object throws. The pointer
// refers into the member vector, so adding a member can invalidate it.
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

// Replacing a value keeps the member's position: setting "a" again in {a, b} leaves a first. A new
// key goes to the end. The returned reference lasts only until a later addition makes the vector
// grow.
TJson& TJson::Set(std::string key, TJson value) {
  if (FType != TType::Object) WrongType("an object");
  for (auto& [k, v] : FMembers)
    if (k == key) return v = std::move(value);
  FMembers.emplace_back(std::move(key), std::move(value));
  return FMembers.back().second;
}

// As with Set, the returned reference can be invalidated by the next Push to the same array.
TJson& TJson::Push(TJson value) {
  if (FType != TType::Array) WrongType("an array");
  FItems.push_back(std::move(value));
  return FItems.back();
}

namespace {

using TOrdered = nlohmann::ordered_json;

// Deep enough for a GUI layout nested to its limit (two JSON levels per control level).
constexpr int kMaxDepth = 200;

TOrdered ToLibrary(const TJson& v) {
  switch (v.Type()) {
    case TJson::TType::Null: return nullptr;
    case TJson::TType::Bool: return v.AsBool();
    case TJson::TType::Number: {
      // Numbers are held as double, so 3.0 prints as 3 and 2.5 as it is. Below 1e15 a whole double
      // is exact and fits int64_t; larger ones stay real, which keeps the cast in range.
      const double d = v.AsNumber();
      if (!std::isfinite(d)) throw std::runtime_error("JSON cannot hold a non-finite number");
      // Whole numbers print without a fraction; the sign of zero needs the real form.
      if (d == std::floor(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
        return static_cast<int64_t>(d);
      return d;
    }
    case TJson::TType::String: return v.AsString();
    case TJson::TType::Array: {
      TOrdered a = TOrdered::array();
      for (const TJson& item : v.Items()) a.push_back(ToLibrary(item));
      return a;
    }
    case TJson::TType::Object: {
      TOrdered o = TOrdered::object();
      // The ordered variant of the library keeps this insertion order; its default object type
      // would sort the keys.
      for (const auto& [key, item] : v.Members()) o[key] = ToLibrary(item);
      return o;
    }
  }
  return nullptr;
}

// Recurses once per nesting level, with the root at depth 0. Integers become double here, so those
// beyond 2^53 may be rounded.
TJson FromLibrary(const TOrdered& v, int depth) {
  if (depth > kMaxDepth) throw std::runtime_error("JSON: nesting too deep");
  switch (v.type()) {
    case TOrdered::value_t::null: return TJson();
    case TOrdered::value_t::boolean: return TJson::Bool(v.get<bool>());
    case TOrdered::value_t::number_integer:
    case TOrdered::value_t::number_unsigned:
    case TOrdered::value_t::number_float: return TJson::Number(v.get<double>());
    case TOrdered::value_t::string: return TJson::String(v.get<std::string>());
    case TOrdered::value_t::array: {
      TJson a = TJson::Array();
      for (const TOrdered& item : v) a.Push(FromLibrary(item, depth + 1));
      return a;
    }
    case TOrdered::value_t::object: {
      TJson o = TJson::Object();
      for (auto it = v.begin(); it != v.end(); ++it) o.Set(it.key(), FromLibrary(it.value(), depth + 1));
      return o;
    }
    default: throw std::runtime_error("JSON: binary values are not JSON text");
  }
}

}  // namespace

std::string TJson::Dump() const {
  try {
    // The library throws on strings that are not valid UTF-8, among other things; callers see
    // std::runtime_error instead.
    return ToLibrary(*this).dump(2);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("JSON: ") + e.what());
  }
}

TJson TJson::Parse(std::string_view text) {
  // The library's parser keeps its own stack, so deep input cannot exhaust ours; the depth
  // is bounded before our recursive conversion.
  int depth = 0, deepest = 0;
  // Called by the parser at each start, end and value, so depth follows the currently open
  // containers and deepest the maximum so far.
  auto limit = [&](int, TOrdered::parse_event_t event, TOrdered&) {
    if (event == TOrdered::parse_event_t::object_start || event == TOrdered::parse_event_t::array_start)
      deepest = std::max(deepest, ++depth);
    else if (event == TOrdered::parse_event_t::object_end || event == TOrdered::parse_event_t::array_end)
      --depth;
    // Allows 201 nested containers, since the innermost then converts at depth 200. A value inside
    // that one would be at 201 and is refused by FromLibrary. This exception is not a parse_error,
    // so it passes the catch below unchanged.
    if (deepest > kMaxDepth + 1) throw std::runtime_error("JSON: nesting too deep");
    // Returning false would make the parser drop the value.
    return true;
  };
  TOrdered v;
  try {
    v = TOrdered::parse(text.begin(), text.end(), limit);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("JSON: ") + e.what() + " at byte " + std::to_string(e.byte));
  }
  return FromLibrary(v, 0);
}
