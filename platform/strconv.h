#pragma once
// Text to number conversions that fail loudly, as the game expects: a text that is not a
// whole decimal number (optional sign, digits, nothing else) raises EConvertError.
#include <cstdint>
#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "'abc' is not a valid integer value" for text that is not a number or out of int32 range.
int32_t StrToInt(const std::string& text);
