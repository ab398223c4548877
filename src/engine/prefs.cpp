#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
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

// What a file gives: every entry that reads whole. A line that does not is passed over, so that one
// flaw costs only the value on it, and a file cut short keeps all that stands before the cut.
struct Reading {
  Values values;
  int passedOver = 0;  // lines
  bool whole = false;
};

Reading Parse(const std::string& bytes) {
  Reading reading;
  std::istringstream in(bytes);
  const auto endsLine = [&] {
    const int next = in.get();
    return next == '\n' || next == std::char_traits<char>::eof();
  };
  size_t at = 0;
  std::string word, key;
  in >> word;
  const bool headed = word == kFirstLine && in.get() == '\n';
  if (headed) {
    at = static_cast<size_t>(in.tellg());
  } else {
    ++reading.passedOver;
    at = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
  }
  while (at < bytes.size()) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    if (!(in >> word)) break;  // blanks to the end
    if (word == kLastLine && endsLine()) {
      reading.whole = headed && reading.passedOver == 0;
      break;
    }
    std::optional<Value> value;
    if (in.get() == ' ' && in >> std::quoted(key) && in.get() == ' ') {
      if (int whole; word == "int" && in >> whole && in.get() == '\n') {
        value = whole;
      } else if (uint32_t bits; word == "float" && in >> bits && in.get() == '\n') {
        value = std::bit_cast<float>(bits);
      } else if (std::string text; word == "text" && in >> std::quoted(text) && in.get() == '\n') {
        value = std::move(text);
      }
    }
    if (value) {
      reading.values[key] = std::move(*value);
      at = static_cast<size_t>(in.tellg());
    } else {
      ++reading.passedOver;
      at = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
    }
  }
  return reading;
}

// The bytes of the file, or nothing when there is none. What stands there but cannot be read is
// an error, so that the player's passport is never taken for missing and written over.
std::optional<std::string> ReadIfThere(const fs::path& file) {
  const auto fail = [&](std::string_view why) {
    throw std::runtime_error(Format("Cannot read the preferences {0}: {1}", file.string(), why));
  };
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (error) fail(error.message());
  const int handle = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) fail(std::strerror(errno));
  std::string bytes;
  struct stat about{};
  const bool regular = fstat(handle, &about) == 0 && S_ISREG(about.st_mode);
  char chunk[1 << 14];
  ssize_t got = 0;
  while (regular && (got = read(handle, chunk, sizeof chunk)) != 0) {
    if (got > 0) {
      bytes.append(chunk, static_cast<size_t>(got));
    } else if (errno != EINTR) {
      break;
    }
  }
  const int readError = got < 0 ? errno : 0;
  close(handle);
  if (!regular) fail("it is not a file");
  if (readError) fail(std::strerror(readError));
  return bytes;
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
  store.file.clear();
  store.values.clear();
  const std::optional<std::string> bytes = ReadIfThere(file);
  store.file = file;
  if (!bytes) return;
  Reading reading = Parse(*bytes);
  store.values = std::move(reading.values);
  if (reading.whole) return;
  // The file as it was stays beside the one that is written again with what it kept.
  const std::string aside = file.string() + ".damaged";
  std::error_code error;
  fs::rename(file, aside, error);
  store.changed = !error;
  LogWarning(
      "The preferences {0} are damaged: {1} lines could not be read and {2} values were "
      "kept; the file as it was is {3}",
      file.string(), reading.passedOver, store.values.size(), aside);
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
