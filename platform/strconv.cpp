/*
 * Parses a whole text as a decimal int32_t with from_chars and turns empty, partly read or
 * out-of-range text into one EConvertError.
 */
#include "platform/strconv.h"

#include <charconv>

int32_t StrToInt(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes only '-'
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || end != last)
    throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}
