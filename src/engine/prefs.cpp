#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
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
#include "base/text.h"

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

Reading Parse(std::string_view original) {
  // A file whose line feeds were all turned into CR LF, by an editor or a copy between machines,
  // is read as it was written, the line feeds inside its texts too.
  const std::string crlf = std::string(kFirstLine) + "\r\n";
  const std::string bytes =
      original.starts_with(crlf) ? ReplaceAll(original, "\r\n", "\n") : std::string(original);
  Reading reading;
  std::istringstream in(bytes);
  // Lines of another writer may end in CR LF all the same, but only where a line ends: a carriage
  // return inside a quoted text is the text's own.
  const auto endsLine = [&](bool orFile) {
    int next = in.get();
    if (next == '\r') next = in.get();
    return next == '\n' || (orFile && next == std::char_traits<char>::eof());
  };
  size_t at = 0;
  std::string word, key;
  in >> word;
  const bool headed = word == kFirstLine && endsLine(false);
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
    if (word == kLastLine && endsLine(true)) {
      reading.whole = headed && reading.passedOver == 0;
      break;
    }
    std::optional<Value> value;
    if (in.get() == ' ' && in >> std::quoted(key) && in.get() == ' ') {
      if (int whole; word == "int" && in >> whole && endsLine(false)) {
        value = whole;
      } else if (uint32_t bits; word == "float" && in >> bits && endsLine(false)) {
        value = std::bit_cast<float>(bits);
      } else if (std::string text; word == "text" && in >> std::quoted(text) && endsLine(false)) {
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

// The last good copy beside the file: what was last written, or last read whole. It is read when
// the file is damaged or gone, so that one spoilt file never costs the player's passport.
fs::path CopyOf(const fs::path& file) { return file.string() + ".backup"; }

// The copy's bytes, or nothing when there is none or it cannot be read; it is only a fallback, so
// what stands in its place is not worth stopping the start for.
std::optional<std::string> ReadCopy(const fs::path& copy) {
  try {
    return ReadIfThere(copy);
  } catch (const std::runtime_error& error) {
    LogWarning("{0}", error.what());
    return std::nullopt;
  }
}

// Renames the damaged file to the first of "<file>.damaged", "<file>.2.damaged" ... that is free,
// so that a second damage never takes the place of the first: each may hold what no other does.
std::optional<fs::path> SetAside(const fs::path& file) {
  constexpr int kMostSetAside = 100;
  for (int count = 1; count <= kMostSetAside; ++count) {
    const fs::path aside = count == 1 ? Format("{0}.damaged", file.string())
                                      : Format("{0}.{1}.damaged", file.string(), count);
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    // A file system that cannot rename without replacing can still refuse to link over a name.
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    if (link(file.c_str(), aside.c_str()) == 0) {
      if (unlink(file.c_str()) == 0) return aside;
      unlink(aside.c_str());
      return std::nullopt;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

struct Store {
  ~Store() {
    // The last chance for what an earlier write could not keep.
    changed = changed || unwritten;
    Flush();
  }

  void Flush() {
    if (!std::exchange(changed, false) || file.empty()) return;
    const std::string bytes = Serialize(values);
    // Every write holds all the values, so the next one that succeeds keeps what this one lost.
    unwritten = !WriteFileAtomic(file, bytes, FileAccess::OwnerOnly);
    if (unwritten) {
      LogWarning("Cannot write the preferences to {0}", file.string());
      writeFailed.Emit();
    } else if (!WriteFileAtomic(CopyOf(file), bytes, FileAccess::OwnerOnly)) {
      LogWarning("Cannot write the copy of the preferences to {0}", CopyOf(file).string());
    }
  }

  fs::path file;
  Values values;
  bool changed = false;
  bool unwritten = false;
  Found found = Found::Whole;
  Event<> writeFailed;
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
  store.unwritten = false;
  store.found = Found::Whole;
  const std::optional<std::string> bytes = ReadIfThere(file);
  const fs::path copy = CopyOf(file);
  const std::optional<std::string> copyBytes = ReadCopy(copy);
  store.file = file;
  if (!bytes && !copyBytes) return;  // a first start

  Reading reading = bytes ? Parse(*bytes) : Reading{};
  store.values = std::move(reading.values);
  if (reading.whole) {
    // Files of older versions have no copy yet, and a copy that failed to be written is behind.
    if (copyBytes != Serialize(store.values) &&
        !WriteFileAtomic(copy, Serialize(store.values), FileAccess::OwnerOnly)) {
      LogWarning("Cannot write the copy of the preferences to {0}", copy.string());
    }
    return;
  }

  // The copy holds what the file held when it was last written whole, so it wins; a line that only
  // the damaged file has is kept too.
  const Reading good = copyBytes ? Parse(*copyBytes) : Reading{};
  for (const auto& [key, value] : good.values) store.values.insert_or_assign(key, value);
  store.found = good.whole ? Found::Restored : Found::Damaged;
  // A damaged copy may hold, in lines that no longer read, what the file lost too: it is kept aside
  // as the file is, before a good copy is written in its place.
  std::optional<fs::path> copyAside;
  if (copyBytes && !good.whole) {
    copyAside = SetAside(copy);
    LogWarning("The copy of the preferences {0} is damaged too; the copy as it was is {1}",
               copy.string(), copyAside ? copyAside->string() : "left where it was");
  }
  const bool copyKept = !copyBytes || good.whole || copyAside;
  const std::string_view from = good.whole  ? ", with those of its last good copy"
                                : copyBytes ? ", with what could be read of its damaged copy"
                                            : "; no good copy stood beside it";
  if (!bytes) {
    store.changed = copyKept;
    LogWarning("The preferences {0} were gone; {1} values were read from their copy {2}{3}",
               file.string(), store.values.size(), copy.string(),
               good.whole ? "" : ", which is damaged too");
    return;
  }
  // The file as it was stays beside the one that is written again with what was kept.
  const std::optional<fs::path> aside = SetAside(file);
  store.changed = aside.has_value() && copyKept;
  LogWarning(
      "The preferences {0} are damaged: {1} lines could not be read, and {2} values were kept{3}; "
      "the file as it was is {4}",
      file.string(), reading.passedOver, store.values.size(), from,
      aside ? aside->string() : "left where it was");
}

Found LastOpened() { return Inst<Store>().found; }

void Save() { Inst<Store>().Flush(); }

Event<>& OnWriteFailed() { return Inst<Store>().writeFailed; }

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
