#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/encoding.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"

namespace torvane {
namespace {

const Json& Null() {
  static const Json null;
  return null;
}

Json::Object MembersOf(JsonView view) {
  Json::Object members;
  std::unordered_map<std::string_view, size_t> places;
  for (const auto [key, value] : view.Members()) {
    if (const auto [place, isNew] = places.try_emplace(key, members.size()); isNew) {
      members.emplace_back(key, Json(value));
    } else {
      members[place->second].second = Json(value);
    }
  }
  return members;
}

class Writer {
 public:
  explicit Writer(int indent) : indent_(indent) {}

  std::string Take() { return std::move(out_); }

  void Write(const Json& value) {
    switch (value.Kind()) {
      case JsonKind::Null:
        out_ += "null";
        return;
      case JsonKind::Bool:
        out_ += value.AsBool() ? "true" : "false";
        return;
      case JsonKind::Integer:
        out_ += std::to_string(value.AsLong());
        return;
      case JsonKind::Real:
        out_ += std::isfinite(value.AsDouble()) ? ToText(value.AsDouble()) : "null";
        return;
      case JsonKind::String:
        return WriteText(value.AsString());
      case JsonKind::Array:
        return WriteList('[', value.Items(), ']');
      case JsonKind::Object:
        return WriteList('{', value.Members(), '}');
    }
  }

 private:
  void Write(const Json::Object::value_type& member) {
    WriteText(member.first);
    out_ += indent_ > 0 ? ": " : ":";
    Write(member.second);
  }

  template <class List>
  void WriteList(char open, const List& list, char close) {
    out_ += open;
    ++depth_;
    for (const auto& entry : list) {
      if (&entry != list.data()) out_ += ',';
      BreakLine();
      Write(entry);
    }
    --depth_;
    if (!list.empty()) BreakLine();
    out_ += close;
  }

  void WriteText(std::string_view text) {
    constexpr std::string_view kSpecial = "\"\\\n\r\t";
    constexpr std::string_view kEscapes = "\"\\nrt";
    out_ += '"';
    for (const char byte : MakeValidUtf8(text)) {
      if (const size_t special = kSpecial.find(byte); special != kSpecial.npos) {
        out_ += {'\\', kEscapes[special]};
      } else if (static_cast<unsigned char>(byte) < ' ') {
        out_ += "\\u00" + HexEncode({&byte, 1});
      } else {
        out_ += byte;
      }
    }
    out_ += '"';
  }

  void BreakLine() {
    if (indent_ > 0) out_.append("\n").append(static_cast<size_t>(depth_ * indent_), ' ');
  }

  std::string out_;
  int indent_;
  int depth_ = 0;
};

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) {
  const JsonDocument document(text);
  if (!document.IsValid()) return std::nullopt;
  return Json(document.Root());
}

Json::Json() = default;
Json::Json(int64_t value) : value_(value) {}
Json::Json(float value) : value_(ParseDouble(ToText(value)).value_or(value)) {}
Json::Json(double value) : value_(value) {}
Json::Json(std::string text) : value_(std::move(text)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be assigned one of its own members.
Json& Json::operator=(Json other) noexcept {
  value_ = std::move(other.value_);
  return *this;
}

Json::Json(JsonView view) {
  switch (view.Kind()) {
    case JsonKind::Null:
      break;
    case JsonKind::Bool:
      value_ = view.AsBool();
      break;
    case JsonKind::Integer:
      value_ = view.AsLong();
      break;
    case JsonKind::Real:
      value_ = view.AsDouble();
      break;
    case JsonKind::String:
      value_ = std::string(view.AsString());
      break;
    case JsonKind::Array:
      MutableItems().reserve(view.Size());
      for (const JsonView item : view.Items()) Add(Json(item));
      break;
    case JsonKind::Object:
      value_ = MembersOf(view);
      break;
  }
}

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value_) : fallback; }
int Json::AsInt(int fallback) const { return Saturate<int>(AsLong(fallback)); }

int64_t Json::AsLong(int64_t fallback) const {
  if (IsInteger()) return std::get<int64_t>(value_);
  return IsNumber() ? TruncToLong(std::get<double>(value_)) : fallback;
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double Json::AsDouble(double fallback) const {
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(value_));
  return IsNumber() ? std::get<double>(value_) : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
  return IsString() ? std::get<std::string>(value_) : std::string(fallback);
}

const Json& Json::operator[](std::string_view key) const {
  const Json* value = Find(key);
  return value ? *value : Null();
}

const Json& Json::operator[](size_t index) const {
  return index < Items().size() ? Items()[index] : Null();
}

const Json* Json::Find(std::string_view key) const {
  for (const auto& [name, value] : Members()) {
    if (name == key) return &value;
  }
  return nullptr;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

size_t Json::Size() const { return Items().size() + Members().size(); }

const Json::Array& Json::Items() const {
  static const Array none;
  return IsArray() ? std::get<Array>(value_) : none;
}

const Json::Object& Json::Members() const {
  static const Object none;
  return IsObject() ? std::get<Object>(value_) : none;
}

Json& Json::Set(std::string_view key, Json value) {
  if (Json* old = Find(key)) return *old = std::move(value);
  std::string name(key);
  return MutableMembers().emplace_back(std::move(name), std::move(value)).second;
}

Json& Json::Add(Json item) { return MutableItems().emplace_back(std::move(item)); }

Json::Object& Json::MutableMembers() {
  return IsObject() ? std::get<Object>(value_) : value_.emplace<Object>();
}

Json::Array& Json::MutableItems() {
  return IsArray() ? std::get<Array>(value_) : value_.emplace<Array>();
}

bool Json::Remove(std::string_view key) {
  if (!IsObject()) return false;
  Object& members = MutableMembers();
  const auto found = std::find_if(members.begin(), members.end(),
                                  [&](const auto& member) { return member.first == key; });
  if (found == members.end()) return false;
  members.erase(found);
  return true;
}

std::string Json::Dump(int indent) const {
  Writer writer(indent);
  writer.Write(*this);
  return writer.Take();
}

bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace torvane
