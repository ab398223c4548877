// JSON, with keys in the order of the text. `Json` is a value to build, change and write:
//
//   const Json request = Json::Object{{"id", 7}, {"to", "en"}};
//   Send(request.Dump());
//   const Json reply = Json::Parse(body).value_or(Json());
//   const int port = reply["server"]["port"].AsInt();
//
// `JsonDocument` only reads, and is many times faster on large texts:
//
//   const JsonDocument table(text);
//   for (const auto [id, row] : table.Root().Members()) Add(id, row["level"].AsInt());
//
// Reading never fails: a missing member or item is null, and a value of another kind gives the
// fallback. Numbers convert to one another (cut toward zero, saturating); texts never convert.
// Any number of threads may read a value that nobody changes.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torvane {

enum class JsonKind : uint8_t { Null, Bool, Integer, Real, String, Array, Object };

// The questions that both forms of a value answer from their Kind().
template <class Value>
struct JsonKindTests {
  bool IsNull() const { return Is(JsonKind::Null); }
  bool IsBool() const { return Is(JsonKind::Bool); }
  bool IsInteger() const { return Is(JsonKind::Integer); }
  bool IsNumber() const { return Is(JsonKind::Integer) || Is(JsonKind::Real); }
  bool IsString() const { return Is(JsonKind::String); }
  bool IsArray() const { return Is(JsonKind::Array); }
  bool IsObject() const { return Is(JsonKind::Object); }
  bool Is(JsonKind kind) const { return static_cast<const Value*>(this)->Kind() == kind; }
};

// A value inside a JsonDocument. Two words, to pass by value; valid while the document lives.
class JsonView : public JsonKindTests<JsonView> {
  // The parser's own handle on a value, kept opaque so that its header stays out of this one.
  struct Cursor {
    const void* document;
    size_t index;
    bool operator==(const Cursor&) const = default;
  };

 public:
  struct Member;

  template <class Element>
  class Iterator {
   public:
    Element operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator&) const = default;

   private:
    friend JsonView;
    explicit Iterator(Cursor cursor) : cursor_(cursor) {}
    Cursor cursor_;
  };

  template <class Element>
  struct Range {
    Iterator<Element> begin() const { return first; }
    Iterator<Element> end() const { return last; }
    Iterator<Element> first, last;
  };

  JsonView() = default;

  JsonKind Kind() const;
  // False for a missing member or item, true for a null that stands in the text.
  bool Exists() const { return cursor_.document != nullptr; }

  bool AsBool(bool fallback = false) const;
  int AsInt(int fallback = 0) const;
  int64_t AsLong(int64_t fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  double AsDouble(double fallback = 0) const;
  std::string_view AsString(std::string_view fallback = {}) const;

  // Both search from the start, so walk Members() or Items() to visit many.
  JsonView operator[](std::string_view key) const;
  JsonView operator[](size_t index) const;
  bool Contains(std::string_view key) const { return (*this)[key].Exists(); }
  // The number of items or members.
  size_t Size() const;
  // Empty for a value of another kind.
  Range<JsonView> Items() const;
  Range<Member> Members() const;

  std::string Dump() const;

 private:
  friend class JsonDocument;
  explicit JsonView(Cursor cursor) : cursor_(cursor) {}

  Cursor cursor_{};
};

struct JsonView::Member {
  std::string_view key;
  JsonView value;
};

template <>
JsonView JsonView::Iterator<JsonView>::operator*() const;
template <>
JsonView::Iterator<JsonView>& JsonView::Iterator<JsonView>::operator++();
template <>
JsonView::Member JsonView::Iterator<JsonView::Member>::operator*() const;
template <>
JsonView::Iterator<JsonView::Member>& JsonView::Iterator<JsonView::Member>::operator++();

// A parsed text. It keeps no reference to the text, and its views survive a move.
class JsonDocument {
 public:
  // A leading byte order mark is skipped.
  explicit JsonDocument(std::string_view text);
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  bool IsValid() const { return root_.Exists(); }
  // Why the text is not valid; empty when it is.
  std::string_view Error() const { return error_; }
  // Null when the text is not valid.
  JsonView Root() const& { return root_; }
  JsonView Root() const&& = delete;

 private:
  struct Tape;
  std::unique_ptr<Tape> tape_;
  JsonView root_;
  std::string_view error_;
};

class Json : public JsonKindTests<Json> {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  // Nothing when the text is not JSON. Of a repeated key the first place and last value are kept.
  static std::optional<Json> Parse(std::string_view text);

  Json();
  Json(std::nullptr_t) : Json() {}
  template <std::same_as<bool> T>
  Json(T value) : Json() {
    value_ = value;
  }
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : Json(static_cast<int64_t>(value)) {}
  Json(int64_t value);
  // Keeps the float's shortest text: 0.1f is written as 0.1.
  Json(float value);
  Json(double value);
  Json(std::string text);
  Json(std::string_view text) : Json(std::string(text)) {}
  Json(const char* text) : Json(std::string(text)) {}
  Json(Array items);
  Json(Object members);
  explicit Json(JsonView view);

  // Out of line, because the variant's own are slow to compile in every file.
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  JsonKind Kind() const { return static_cast<JsonKind>(value_.index()); }

  bool AsBool(bool fallback = false) const;
  int AsInt(int fallback = 0) const;
  int64_t AsLong(int64_t fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  double AsDouble(double fallback = 0) const;
  std::string AsString(std::string_view fallback = {}) const;

  const Json& operator[](std::string_view key) const;
  const Json& operator[](size_t index) const;
  // Null for a missing member.
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  size_t Size() const;
  // Empty for a value of another kind.
  const Array& Items() const;
  const Object& Members() const;

  // These first turn a value of another kind into an empty object or array. Set and Add return the
  // stored value; a key that is already there keeps its place.
  Json& Set(std::string_view key, Json value);
  Json& Add(Json item);
  Object& MutableMembers();
  Array& MutableItems();
  bool Remove(std::string_view key);

  // On one line, or on many with `indent` blanks a level. The result is always valid JSON: NaN and
  // the infinities are written as null, malformed UTF-8 as U+FFFD.
  std::string Dump(int indent = 0) const;

  bool operator==(const Json& other) const;

 private:
  // In the order of JsonKind.
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace torvane
