// The read-only half of json.h, and the only file that knows the parser.
#include <simdjson.h>

#include <bit>

#include "base/json.h"
#include "base/numbers.h"

namespace torvane {
namespace {

namespace dom = simdjson::dom;
using std::bit_cast;

// Reads a cursor as T; false when it is missing or of another kind.
template <class T, class Cursor>
bool Read(Cursor cursor, T& value) {
  return cursor.document && bit_cast<dom::element>(cursor).get(value) == simdjson::SUCCESS;
}

}  // namespace

template <>
JsonView JsonView::Iterator<JsonView>::operator*() const {
  return JsonView(bit_cast<Cursor>(*bit_cast<dom::array::iterator>(cursor_)));
}

template <>
JsonView::Iterator<JsonView>& JsonView::Iterator<JsonView>::operator++() {
  cursor_ = bit_cast<Cursor>(++bit_cast<dom::array::iterator>(cursor_));
  return *this;
}

template <>
JsonView::Member JsonView::Iterator<JsonView::Member>::operator*() const {
  const auto member = bit_cast<dom::object::iterator>(cursor_);
  return {member.key(), JsonView(bit_cast<Cursor>(member.value()))};
}

template <>
JsonView::Iterator<JsonView::Member>& JsonView::Iterator<JsonView::Member>::operator++() {
  cursor_ = bit_cast<Cursor>(++bit_cast<dom::object::iterator>(cursor_));
  return *this;
}

JsonKind JsonView::Kind() const {
  if (!Exists()) return JsonKind::Null;
  switch (bit_cast<dom::element>(cursor_).type()) {
    case dom::element_type::BOOL:
      return JsonKind::Bool;
    case dom::element_type::INT64:
      return JsonKind::Integer;
    case dom::element_type::UINT64:  // Only those too large for int64_t.
    case dom::element_type::DOUBLE:
      return JsonKind::Real;
    case dom::element_type::STRING:
      return JsonKind::String;
    case dom::element_type::ARRAY:
      return JsonKind::Array;
    case dom::element_type::OBJECT:
      return JsonKind::Object;
    default:
      return JsonKind::Null;
  }
}

bool JsonView::AsBool(bool fallback) const {
  bool value = false;
  return Read(cursor_, value) ? value : fallback;
}

int JsonView::AsInt(int fallback) const { return Saturate<int>(AsLong(fallback)); }

int64_t JsonView::AsLong(int64_t fallback) const {
  if (int64_t integer = 0; Read(cursor_, integer)) return integer;
  double real = 0;
  return Read(cursor_, real) ? TruncToLong(real) : fallback;
}

float JsonView::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double JsonView::AsDouble(double fallback) const {
  double value = 0;
  return Read(cursor_, value) ? value : fallback;
}

std::string_view JsonView::AsString(std::string_view fallback) const {
  std::string_view value;
  return Read(cursor_, value) ? value : fallback;
}

JsonView JsonView::operator[](std::string_view key) const {
  dom::object object;
  dom::element value;
  if (!Read(cursor_, object) || object.at_key(key).get(value)) return {};
  return JsonView(bit_cast<Cursor>(value));
}

JsonView JsonView::operator[](size_t index) const {
  dom::array array;
  dom::element value;
  if (!Read(cursor_, array) || array.at(index).get(value)) return {};
  return JsonView(bit_cast<Cursor>(value));
}

size_t JsonView::Size() const {
  if (dom::array array; Read(cursor_, array)) return array.size();
  dom::object object;
  return Read(cursor_, object) ? object.size() : 0;
}

JsonView::Range<JsonView> JsonView::Items() const {
  using At = Iterator<JsonView>;
  dom::array array;
  if (!Read(cursor_, array)) return {At({}), At({})};
  return {At(bit_cast<Cursor>(array.begin())), At(bit_cast<Cursor>(array.end()))};
}

JsonView::Range<JsonView::Member> JsonView::Members() const {
  using At = Iterator<Member>;
  dom::object object;
  if (!Read(cursor_, object)) return {At({}), At({})};
  return {At(bit_cast<Cursor>(object.begin())), At(bit_cast<Cursor>(object.end()))};
}

std::string JsonView::Dump() const { return Json(*this).Dump(); }

struct JsonDocument::Tape {
  dom::document document;
};

JsonDocument::JsonDocument(std::string_view text) : tape_(std::make_unique<Tape>()) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Copying and writing a value recurse, so its depth must be far from the stack's limit.
  constexpr size_t kMaxDepth = 128;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  dom::parser parser;
  dom::element root;
  simdjson::error_code error =
      text.empty() ? simdjson::EMPTY : parser.allocate(text.size(), kMaxDepth);
  if (!error)
    error = parser.parse_into_document(tape_->document, text.data(), text.size()).get(root);
  if (error) {
    error_ = simdjson::error_message(error);
  } else {
    root_ = JsonView(bit_cast<JsonView::Cursor>(root));
  }
}

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

}  // namespace torvane
