#pragma once
// A small JSON value for the data tools' dumps, read and written through nlohmann-json.
// Objects keep their keys in insertion order so dumps stay readable and stable.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TJson {
 public:
  enum class TType { Null, Bool, Number, String, Array, Object };

  TJson() = default;
  static TJson Bool(bool v);
  static TJson Number(double v);
  static TJson String(std::string v);  // UTF-8
  static TJson Array();
  static TJson Object();

  TType Type() const { return FType; }
  bool IsNumber() const { return FType == TType::Number; }
  bool IsString() const { return FType == TType::String; }
  bool IsArray() const { return FType == TType::Array; }
  bool IsObject() const { return FType == TType::Object; }

  // Typed access; a wrong type throws std::runtime_error naming what was wanted.
  bool AsBool() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const std::vector<TJson>& Items() const;
  const std::vector<std::pair<std::string, TJson>>& Members() const;

  // Object members: Find answers none when absent, At throws.
  const TJson* Find(std::string_view key) const;
  const TJson& At(std::string_view key) const;
  TJson& Set(std::string key, TJson value);  // appends (or replaces) a member
  TJson& Push(TJson value);                 // appends an array item

  // Two-space indented text; numbers with enough digits to read back the same double.
  std::string Dump() const;
  // Throws std::runtime_error with the byte offset on malformed text (or nesting past 200).
  static TJson Parse(std::string_view text);

 private:
  TType FType = TType::Null;
  bool FBool = false;
  double FNumber = 0;
  std::string FString;
  std::vector<TJson> FItems;
  std::vector<std::pair<std::string, TJson>> FMembers;
};
