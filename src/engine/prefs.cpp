#include "engine/prefs.h"

#include <bit>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <variant>

#include "base/files.h"
#include "base/log.h"
#include "base/registry.h"

namespace torvane::engine::Prefs {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Between these two lines stands one line a value: its kind, its quoted key, and the value. A float
// is written as its bits, so that it comes back exactly. The last line shows a file cut short.
constexpr std::string_view kFirstLine = "torvane-prefs-1";
constexpr std::string_view kLastLine = "end";

std::string Serialize(const Values& values) {
  std::ostringstream out;
  out << kFirstLine << '\n';
  for (const auto& [key, value] : values) {
    if (const int* whole = std::get_if<int>(&value)) {
      out << "int " << std::quoted(key) << ' ' << *whole << '\n';
    } else if (const float* real = std::get_if<float>(&value)) {
      out << "float " << std::quoted(key) << ' ' << std::bit_cast<uint32_t>(*real) << '\n';
    } else {
      out << "text " << std::quoted(key) << ' ' << std::quoted(get<std::string>(value)) << '\n';
    }
  }
  out << kLastLine << '\n';
  return std::move(out).str();
}

std::optional<Values> Parse(std::istream& in) {
  std::string word, key;
  if (!(in >> word) || word != kFirstLine) return std::nullopt;
  Values values;
  while (in >> word) {
    if (word == kLastLine) return values;
    in >> std::quoted(key);
    if (int whole; word == "int" && in >> whole) {
      values[key] = whole;
    } else if (uint32_t bits; word == "float" && in >> bits) {
      values[key] = std::bit_cast<float>(bits);
    } else if (std::string text; word == "text" && in >> std::quoted(text)) {
      values[key] = std::move(text);
    } else {
      break;
    }
  }
  return std::nullopt;
}

struct Store {
  ~Store() { Flush(); }

  void Flush() {
    if (!std::exchange(changed, false) || file.empty()) return;
    if (!WriteFileAtomic(file, Serialize(values), FileAccess::OwnerOnly)) {
      LogWarning("Cannot write the preferences to {0}", file.string());
    }
  }

  fs::path file;
  Values values;
  bool changed = false;
};

template <class T>
T Get(std::string_view key, T otherwise) {
  const Values& values = Inst<Store>().values;
  const auto entry = values.find(key);
  const T* value = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
  return value ? *value : otherwise;
}

void Set(std::string_view key, Value value) {
  Store& store = Inst<Store>();
  const auto [entry, isNew] = store.values.try_emplace(std::string(key));
  if (!isNew && entry->second == value) return;
  entry->second = std::move(value);
  store.changed = true;
}

}  // namespace

void Open(const fs::path& file) {
  Store& store = Inst<Store>();
  store.Flush();
  store.file = file;
  store.values.clear();
  std::error_code error;
  if (!fs::exists(file, error)) return;
  std::ifstream in(file, std::ios::binary);
  if (auto values = Parse(in)) {
    store.values = std::move(*values);
    return;
  }
  const std::string aside = file.string() + ".damaged";
  fs::rename(file, aside, error);
  LogWarning("The preferences are damaged; starting afresh and keeping them as {0}", aside);
}

void Save() { Inst<Store>().Flush(); }

int GetInt(std::string_view key, int otherwise) { return Get(key, otherwise); }
float GetFloat(std::string_view key, float otherwise) { return Get(key, otherwise); }
std::string GetString(std::string_view key, std::string_view otherwise) {
  return Get(key, std::string(otherwise));
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return Inst<Store>().values.contains(key); }

void DeleteKey(std::string_view key) {
  Store& store = Inst<Store>();
  if (store.values.erase(std::string(key))) store.changed = true;
}

void DeleteAll() {
  Store& store = Inst<Store>();
  store.values.clear();
  store.changed = true;
}

}  // namespace torvane::engine::Prefs
