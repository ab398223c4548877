/*
 * Turns one JSON value into text, an int or a float, with one converter for each type that gives
 * nullopt when there is no usable value. The plain readers pass that on, while the "NotNull"
 * readers send the same converter through NotNull, which puts an empty value in its place.
 */
#include "config/convert_utils.h"

#include <cmath>
#include <limits>

#include "base/log.h"
#include "base/text.h"

namespace torvane::config::ConvertUtils {
namespace {

std::optional<std::string> TextOf(JsonView value) {
  switch (value.Kind()) {
    case JsonKind::Null:
      return std::nullopt;
    case JsonKind::String:
      return std::string(value.AsString());
    case JsonKind::Bool:
      // Capitalised, so a comparison with "true" or "false" does not match.
      return value.AsBool() ? "True" : "False";
    case JsonKind::Real:
      return Format("{0}", value.AsDouble());
    default:
      // What is left, such as an array, is kept as its JSON text.
      return value.Dump();
  }
}

template <class Number>
bool Fits(double number) {
  // Uses lowest() because min() of a float is its smallest positive normal value, which would
  // refuse 0 and negatives. NaN fails both comparisons and so never fits.
  return number >= std::numeric_limits<Number>::lowest() &&
         number <= std::numeric_limits<Number>::max();
}

std::optional<int> IntOf(JsonView value) {
  if (value.IsString()) return ParseInt(value.AsString());
  const double number = value.AsDouble(NAN);
  // 3.0 gives 3, but 3.5 gives no value instead of being cut to 3. The range is tested before the
  // cast, since casting a double beyond the range of int is undefined.
  if (!Fits<int>(number) || number != std::trunc(number)) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<float> FloatOf(JsonView value) {
  if (value.IsString()) return ParseFloat(value.AsString());
  const double number = value.AsDouble(NAN);
  // Tests the range but not the precision: 0.1 passes and is rounded to the nearest float.
  if (!Fits<float>(number)) return std::nullopt;
  return static_cast<float>(number);
}

template <class T>
T NotNull(std::string_view reader, std::string_view key, JsonView value,
          std::optional<T> (*convert)(JsonView)) {
  if (auto converted = convert(value)) return std::move(*converted);
  if (!value.Exists()) {
    LogDebug("{0}:{1},the key is missing", reader, key);
  } else if (!value.IsNull()) {
    LogDebug("{0}:{1},the value does not parse", reader, key);
  }
  return T();
}

}  // namespace

std::optional<std::string> GetDictString(std::string_view key, JsonView row) {
  return TextOf(row[key]);
}

std::optional<int> GetDictInt(std::string_view key, JsonView row) { return IntOf(row[key]); }

std::optional<float> GetDictFloat(std::string_view key, JsonView row) { return FloatOf(row[key]); }

std::string GetDictStringNotNull(std::string_view key, JsonView row) {
  return NotNull("GetDictStringNotNull", key, row[key], TextOf);
}

int GetDictIntNotNull(std::string_view key, JsonView row) {
  return NotNull("GetDictIntNotNull", key, row[key], IntOf);
}

float GetDictFloatNotNull(std::string_view key, JsonView row) {
  return NotNull("GetDictFloatNotNull", key, row[key], FloatOf);
}

}  // namespace torvane::config::ConvertUtils
