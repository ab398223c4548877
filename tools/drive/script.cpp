/*
 * Runs a text script against the driver, one line at a time. RunScript hands each line to
 * RunCommand, which takes the first word through an Arguments cursor, picks the driver call by it
 * and reads the operands from what is left. A bad operand throws a Failure from inside the cursor,
 * so the command code has no error paths of its own, and RunScript turns the exception into one
 * report line. A flag shared between the log listener and the loop makes a logged error end the
 * script in the same way.
 */
#include "tools/drive/script.h"

#include <atomic>
#include <istream>
#include <ostream>

#include "base/log.h"
#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"

namespace torvane::drive {
namespace {

// The rest of a line, taken word by word.
class Arguments {
 public:
  // Keeps a view and not a copy, so the line must outlive this object and the words taken from it.
  explicit Arguments(std::string_view text) : rest_(TrimView(text)) {}

  // Takes the next word off the front. Rest() throws when nothing is left, so a returned word is
  // never empty. Without a space find() gives npos and the word is all that remains. From "drag
  // knob 0 -50" it returns "drag" and leaves "knob 0 -50".
  std::string_view Word() {
    const std::string_view word = Rest().substr(0, rest_.find(' '));
    rest_ = TrimView(rest_.substr(word.size()));
    return word;
  }

  float Number() {
    const std::string_view word = Word();
    const auto number = ParseFloat(word);
    if (!number) throw Failure(Format("'{0}' is not a number", word));
    return *number;
  }

  // Zero passes, a negative number does not.
  int64_t Whole() {
    const std::string_view word = Word();
    const auto number = ParseLong(word);
    if (!number || *number < 0) throw Failure(Format("'{0}' is not a whole number", word));
    return *number;
  }

  Vector2 Point() {
    const float x = Number();
    return {x, Number()};
  }

  std::string_view Rest() const {
    if (rest_.empty()) throw Failure("an argument is missing");
    return rest_;
  }
  // What is left, perhaps nothing.
  std::string_view Remainder() const { return rest_; }

  // Peeks without taking the word, and reads rest_ directly because Rest() would throw at the end
  // of the line. Tap, Drag and wheel use it to tell coordinates from a name, so a name whose first
  // word parses as a number is read as a point.
  bool StartsWithNumber() const { return ParseFloat(rest_.substr(0, rest_.find(' '))).has_value(); }

 private:
  std::string_view rest_;
};

void Tap(Driver& driver, Arguments arguments) {
  if (arguments.StartsWithNumber()) return driver.TapAt(arguments.Point());
  // The name is the whole rest of the line, so it may contain spaces.
  const std::string_view name = arguments.Rest();
  // More than two characters means at least one between the quotes. For "OK" with its quotes the
  // size is 4, and substr(1, 2) leaves OK.
  const bool isQuoted = name.size() > 2 && name.front() == '"' && name.back() == '"';
  isQuoted ? driver.TapText(name.substr(1, name.size() - 2)) : driver.Tap(name);
}

void Drag(Driver& driver, Arguments arguments) {
  if (arguments.StartsWithNumber()) {
    // Read in a statement of its own: C++ does not fix the order in which call arguments are
    // evaluated, and each Point() takes words off the line. The second pair is an offset, so "drag
    // 100 200 0 -50" ends at 100, 150.
    const Vector2 from = arguments.Point();
    return driver.Drag(from, from + arguments.Point());
  }
  // Just one word here, unlike in Tap, because the offset follows it.
  const std::string_view name = arguments.Word();
  driver.Drag(name, arguments.Point());
}

}  // namespace

void RunCommand(Driver& driver, std::string_view line, std::ostream& out) {
  // Must come before Word(), which throws on an empty line.
  if (IsBlank(line) || TrimView(line).starts_with('#')) return;
  Arguments arguments(line);
  const std::string_view command = arguments.Word();
  // Added commands are looked up first, so one with a built-in name replaces the built-in. It gets
  // Remainder() and not Rest(), since it may need no arguments.
  if (const auto added = driver.commands.find(command); added != driver.commands.end()) {
    return added->second(arguments.Remainder());
  }
  if (command == "tap") return Tap(driver, arguments);
  if (command == "drag") return Drag(driver, arguments);
  if (command == "type") return driver.Type(arguments.Rest());
  if (command == "back") return driver.Back();
  if (command == "enter") return driver.Press(engine::Key::Enter);
  if (command == "wait") return driver.Wait(arguments.Number());
  if (command == "see") return driver.See(arguments.Rest());
  if (command == "miss") {
    const std::string_view text = arguments.Rest();
    if (driver.Sees(text)) throw Failure(Format("\"{0}\" is on the screen", text));
    return;
  }
  if (command == "shot") return driver.Shot(std::string(arguments.Rest()));
  if (command == "tree") {
    out << driver.Tree() << std::flush;
  } else if (command == "fill") {
    // The name is taken before the call for the same reason as in Drag: both operands move or read
    // the same cursor. The text after it may contain spaces.
    const std::string_view name = arguments.Word();
    driver.Fill(name, arguments.Rest());
  } else if (command == "seek") {
    const std::string_view list = arguments.Word();
    driver.Seek(list, arguments.Rest());
  } else if (command == "hold") {
    const std::string_view name = arguments.Word();
    driver.Hold(name, arguments.Number());
  } else if (command == "wheel") {
    if (arguments.StartsWithNumber()) {
      const Vector2 point = arguments.Point();
      return driver.WheelAt(point, arguments.Number());
    }
    const std::string_view name = arguments.Word();
    driver.Wheel(name, arguments.Number());
  } else if (command == "screen") {
    // Another size of screen, in pixels, as a phone's or a monitor's.
    Inst<engine::Loop>().SetScreenSize(arguments.Point());
    driver.Wait(0.5f);
  } else if (command == "monkey") {
    const int64_t seed = arguments.Whole();
    driver.Monkey(seed, Saturate<int>(arguments.Whole()));
  } else {
    throw Failure(Format("unknown command '{0}'", command));
  }
}

bool RunScript(Driver& driver, std::istream& script, std::ostream& out) {
  std::atomic<bool> errorLogged = false;
  // Declared after the flag it captures by reference, so it is destroyed first. mayLogErrors is
  // read at each message, so a change to it during the script takes effect at once.
  const LogListener listener([&](LogLevel level, std::string_view) {
    if (level == LogLevel::Error && !driver.mayLogErrors) errorLogged = true;
  });
  std::string line;
  // Blank lines and remarks are counted too, so the number matches the line in the script.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      RunCommand(driver, line, out);
      // Thrown inside the try so that it is reported with the line number like any other failure.
      if (errorLogged) throw Failure("an error was logged");
    } catch (const std::exception& failure) {
      out << "line " << number << ": " << Trim(line) << ": " << failure.what() << std::endl;
      return false;
    }
  }
  // The flag is read once more for an error logged after the last check, or when the script had no
  // lines.
  return !errorLogged;
}

}  // namespace torvane::drive
