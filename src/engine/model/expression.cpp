/*
 * Evaluates the expressions in the attributes of model elements. The methods of Scope that take an
 * attribute hand its text, whole or in pieces, to Evaluate, which tries a plain number first and
 * otherwise runs an Evaluator. That one parses and computes in a single pass, without a tree, so
 * even parts that do not affect the result are evaluated. Words that name no variable stay text
 * until AsColor looks them up in the palette. Nested scopes share the random numbers, so the order
 * of evaluation decides which draw goes where.
 */
#include "engine/model/expression.h"

#include <charconv>
#include <cmath>

namespace torvane::engine {
namespace {

// Counts nested calls of Choice, so function arguments and the branches of a `?` use it up as well
// as brackets.
constexpr int kDeepestBrackets = 32;
// Far below the limit of int64_t, so TextOf can convert whole results, and small enough for a
// double to hold whole numbers exactly.
constexpr double kLargestNumber = 1e15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string TextOf(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  char digits[32];
  const double* number = std::get_if<double>(&value);
  if (!number) return "a colour";
  // Whole numbers are written without a decimal point, so "tree{i}" with i at 3.0 gives "tree3";
  // 0.5 stays "0.5".
  if (*number == std::floor(*number)) return std::to_string(static_cast<int64_t>(*number));
  return {digits, std::to_chars(digits, std::end(digits), *number).ptr};
}

uint64_t HashOfText(std::string_view text) {
  uint64_t hash = 0;
  for (const unsigned char c : text) hash = Random(hash + c).Next();
  return hash;
}

// Smooth hills from 0 to 1, about one unit across.
double Noise(double x, double z) {
  const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  // The value is blended from the hashes of the four corners of the unit square around the point.
  // Squares side by side share two corners, so they meet without a seam.
  const double left = std::floor(x), near = std::floor(z);
  const auto row = [&](double at) {
    return std::lerp(HashOfPoint(Vector3(left, 0, at)), HashOfPoint(Vector3(left + 1, 0, at)),
                     smooth(x - left));
  };
  return std::lerp(row(near), row(near + 1), smooth(z - near));
}

Color FromHsv(double hue, double saturation, double value) {
  const auto channel = [&](double offset) {
    // k is the hue's place on a ring of 6, shifted for each channel; the floor wraps it, so hue
    // 1.25 equals 0.25. For hue 0, k is 5, 3 and 1, which at full saturation and value gives 1, 0
    // and 0: red.
    const double k = offset + hue * 6 - 6 * std::floor((offset + hue * 6) / 6);
    return static_cast<float>(value * (1 - saturation * std::clamp(std::min(k, 4 - k), 0.0, 1.0)));
  };
  return {channel(5), channel(3), channel(1)};
}

// Evaluates as it parses; each method is one level of precedence, loosest first.
class Evaluator {
 public:
  Evaluator(const Scope& scope, const XmlElement& element, std::string_view text)
      : scope_(scope), element_(element), whole_(text), rest_(text) {}

  Value Run() {
    const Value value = Choice();
    SkipBlanks();
    // Text left over is an error; otherwise the 3 in `2 3` would be dropped without notice.
    if (!rest_.empty()) Fail();
    return value;
  }

 private:
  Value Choice() {
    if (++depth_ > kDeepestBrackets) Fail();
    Value value = Either();
    if (Take("?")) {
      // Both branches are read, as parsing is the way past their text, so an error or a random
      // draw in the one not chosen counts too. The last being a Choice lets `a ? 1 : b ? 2 : 3`
      // chain.
      Value yes = Choice();
      Expect(":");
      Value no = Choice();
      value = Number(value) != 0 ? std::move(yes) : std::move(no);
    }
    --depth_;
    return value;
  }

  Value Either() {
    // The right side stands first in the `||` so that it is parsed in any case. The other way
    // round, a true left side would skip the call and leave its text unread. The `&&` in Both has
    // the same order for the same reason.
    Value value = Both();
    while (TakeWord("or")) value = Truth(Number(Both()) != 0 || Number(value) != 0);
    return value;
  }

  Value Both() {
    Value value = Comparison();
    while (TakeWord("and")) value = Truth(Number(Comparison()) != 0 && Number(value) != 0);
    return value;
  }

  Value Comparison() {
    // The operand is a whole comparison, so `not a == b` means not (a == b).
    if (TakeWord("not")) return Truth(Number(Comparison()) == 0);
    const Value left = Sum();
    // Values of different kinds are unequal, which is no error: `'1' == 1` gives 0.
    if (Take("==")) return Truth(left == Sum());
    if (Take("!=")) return Truth(left != Sum());
    // Signs of two characters come before `>` and `<`, which would take the first and leave the
    // `=`. Comparisons do not chain: `1 < 2 < 3` fails in Run.
    if (Take(">=")) return Truth(Number(left) >= Number(Sum()));
    if (Take("<=")) return Truth(Number(left) <= Number(Sum()));
    if (Take(">")) return Truth(Number(left) > Number(Sum()));
    if (Take("<")) return Truth(Number(left) < Number(Sum()));
    return left;
  }

  Value Sum() {
    for (Value value = Product();;) {
      if (Take("+")) {
        value = Bounded(Number(value) + Number(Product()));
      } else if (Take("-")) {
        value = Bounded(Number(value) - Number(Product()));
      } else {
        return value;
      }
    }
  }

  Value Product() {
    for (Value value = Atom();;) {
      if (Take("*")) {
        const double factor = Number(Atom());
        if (std::holds_alternative<double>(value)) {
          value = Bounded(Number(value) * factor);
        } else {
          // A colour or its name must stand on the left, as in `red * 0.5`, because the right side
          // has to be a number.
          value = Colour(value).Shaded(static_cast<float>(factor));
        }
      } else if (Take("/")) {
        value = Bounded(Number(value) / Number(Atom()));
      } else if (Take("%")) {
        // The result has the sign of the left side: -1 % 3 is -1. A zero on the right gives 0
        // through Bounded.
        value = Bounded(std::fmod(Number(value), Number(Atom())));
      } else {
        return value;
      }
    }
  }

  Value Atom() {
    if (Take("-")) return -Number(Atom());
    if (Take("(")) {
      const Value value = Choice();
      Expect(")");
      return value;
    }
    if (Take("#")) {
      const auto color = Color::Parse("#" + std::string(Word()));
      if (!color) Fail();
      return *color;
    }
    if (Take("'")) {
      // Without a closing quote this takes all the rest, and Expect then fails. Quoted text is not
      // looked up as a variable.
      const std::string text(rest_.substr(0, rest_.find('\'')));
      rest_.remove_prefix(text.size());
      Expect("'");
      return text;
    }
    if (!rest_.empty() && (IsDigit(rest_[0]) || rest_[0] == '.')) {
      double number = 0;
      const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
      if (error != std::errc()) Fail();
      rest_.remove_prefix(end - rest_.data());
      return Bounded(number);
    }
    const std::string_view word = Word();
    if (word.empty()) Fail();
    if (Take("(")) return Call(word, Arguments());
    const Value* variable = scope_.Find(word);
    // An unknown word stands for itself, which lets colour names be written without quotes.
    return variable ? *variable : std::string(word);
  }

  std::vector<Value> Arguments() {
    std::vector<Value> arguments;
    while (!Take(")")) {
      if (!arguments.empty()) Expect(",");
      arguments.push_back(Choice());
    }
    return arguments;
  }

  Value Call(std::string_view name, const std::vector<Value>& args) {
    const auto is = [&](std::string_view wanted, size_t count) {
      return name == wanted && args.size() == count;
    };
    const auto n = [&](size_t i) { return Number(args[i]); };
    Random& random = scope_.GetRandom();
    if (is("rand", 2)) return std::lerp(n(0), n(1), random.Value());
    if (is("sin", 1)) return std::sin(n(0) * kRadiansPerDegree);
    if (is("cos", 1)) return std::cos(n(0) * kRadiansPerDegree);
    if (is("abs", 1)) return std::abs(n(0));
    if (is("floor", 1)) return std::floor(n(0));
    if (is("min", 2)) return std::min(n(0), n(1));
    if (is("max", 2)) return std::max(n(0), n(1));
    // std::clamp is undefined when the lower limit exceeds the upper. Here the upper one wins:
    // clamp(5, 8, 2) is 2.
    if (is("clamp", 3)) return std::min(std::max(n(0), n(1)), n(2));
    if (is("hypot", 2)) return std::hypot(n(0), n(1));
    if (is("noise", 2)) return Noise(n(0), n(1));
    if (is("hash", 1)) return static_cast<double>(HashOfText(TextOf(args[0])) % 1000);
    if (is("hsv", 3)) return FromHsv(n(0), n(1), n(2));
    if (is("alpha", 2)) return Colour(args[0]).WithAlpha(static_cast<float>(n(1)));
    if (is("mix", 3)) {
      const double t = std::clamp(n(2), 0.0, 1.0);
      if (std::holds_alternative<double>(args[0])) return std::lerp(n(0), n(1), t);
      return Mix(Colour(args[0]), Colour(args[1]), static_cast<float>(t));
    }
    if (name == "any" && !args.empty()) return random.Pick(args);
    if (name == "pick" && args.size() > 1) {
      // The index counts from 0, is kept within the list and loses its fraction: pick(5, a, b)
      // clamps 5 to 1 and gives b.
      return args[1 + static_cast<size_t>(std::clamp(n(0), 0.0, args.size() - 2.0))];
    }
    element_.Fail("no function " + std::string(name) + " takes " + std::to_string(args.size()) +
                  " values");
  }

  static Value Truth(bool holds) { return holds ? 1.0 : 0.0; }
  // Also what a division by zero gives: both sides of a `?` are always evaluated.
  static Value Bounded(double number) { return std::abs(number) < kLargestNumber ? number : 0.0; }
  double Number(const Value& value) const { return scope_.AsNumber(element_, value); }
  Color Colour(const Value& value) const { return scope_.AsColor(element_, value); }

  void SkipBlanks() {
    while (!rest_.empty() && rest_[0] == ' ') rest_.remove_prefix(1);
  }
  bool Take(std::string_view token) {
    SkipBlanks();
    if (rest_.empty() || rest_[0] != token[0] || !rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }
  void Expect(std::string_view token) {
    if (!Take(token)) Fail();
  }
  std::string_view Word() {
    size_t length = 0;
    while (length < rest_.size() && IsWordChar(rest_[length])) ++length;
    return std::exchange(rest_, rest_.substr(length)).substr(0, length);
  }
  // Compares the whole word, so `order` is not taken for `or`, and puts the word back if it
  // differs.
  bool TakeWord(std::string_view wanted) {
    SkipBlanks();
    const std::string_view before = rest_;
    if (Word() == wanted) return true;
    rest_ = before;
    return false;
  }
  [[noreturn]] void Fail() const { element_.Fail("cannot read '" + std::string(whole_) + "'"); }

  const Scope& scope_;
  const XmlElement& element_;
  std::string_view whole_, rest_;
  int depth_ = 0;
};

}  // namespace

Value ValueOfText(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12" is a number, but "12px" stays text, and so do inf and
  // nan, which from_chars accepts.
  if (error == std::errc() && end == text.data() + text.size() &&
      std::abs(number) < kLargestNumber) {
    return number;
  }
  return std::string(text);
}

float HashOfPoint(Vector3 point) {
  constexpr float kStepsPerUnit = 512;  // points that differ only by rounding count as one
  uint64_t hash = 0;
  for (int axis = 0; axis < 3; ++axis)
    hash = Random(hash + std::llround(point[axis] * kStepsPerUnit)).Next();
  return Random(hash).Value();
}

Scope Scope::Inner() const {
  // The inner scope points to this one, which must outlive it and stay where it is.
  Scope inner(*palette_, *random_);
  inner.outer_ = this;
  return inner;
}

void Scope::Set(std::string name, Value value) {
  // An outer variable of the same name is not changed, merely hidden, as Find looks here first.
  for (auto& variable : variables_) {
    if (variable.first != name) continue;
    variable.second = std::move(value);
    return;
  }
  variables_.emplace_back(std::move(name), std::move(value));
}

const Value* Scope::Find(std::string_view name) const {
  for (const auto& variable : variables_) {
    if (variable.first == name) return &variable.second;
  }
  return outer_ ? outer_->Find(name) : nullptr;
}

Value Scope::Evaluate(const XmlElement& element, std::string_view expression) const {
  // Most are plain numbers.
  if (Value plain = ValueOfText(expression); std::holds_alternative<double>(plain)) return plain;
  return Evaluator(*this, element, expression).Run();
}

double Scope::AsNumber(const XmlElement& element, const Value& value) const {
  if (const double* number = std::get_if<double>(&value)) return *number;
  element.Fail("'" + TextOf(value) + "' is not a number");
}

Color Scope::AsColor(const XmlElement& element, const Value& value) const {
  if (const Color* color = std::get_if<Color>(&value)) return *color;
  const auto named = palette_->find(TextOf(value));
  if (named == palette_->end()) element.Fail("unknown colour '" + TextOf(value) + "'");
  return named->second;
}

float Scope::Number(const XmlElement& element, std::string_view attribute, float otherwise) const {
  const std::string* text = element.Find(attribute);
  return text ? static_cast<float>(AsNumber(element, Evaluate(element, *text))) : otherwise;
}

Color Scope::GetColor(const XmlElement& element, std::string_view attribute,
                      Color otherwise) const {
  const std::string* text = element.Find(attribute);
  return text ? AsColor(element, Evaluate(element, *text)) : otherwise;
}

std::vector<float> Scope::Numbers(const XmlElement& element, std::string_view attribute) const {
  std::vector<float> numbers;
  const std::string* found = element.Find(attribute);
  if (!found) return numbers;
  const std::string_view text = *found;
  int depth = 0;
  // The round with `at` at the end closes the last piece. Blanks and commas split only outside
  // brackets: "1 rand(0, 2) 3" is three numbers, and a sum with blanks needs brackets, as in "(1 +
  // 2)".
  for (size_t start = 0, at = 0; at <= text.size(); ++at) {
    if (at < text.size()) {
      depth += (text[at] == '(') - (text[at] == ')');
      if (depth > 0 || (text[at] != ' ' && text[at] != ',')) continue;
    }
    // In "1, 2" the comma and the blank enclose an empty piece, which is skipped.
    if (at > start) {
      const Value value = Evaluate(element, text.substr(start, at - start));
      numbers.push_back(static_cast<float>(AsNumber(element, value)));
    }
    start = at + 1;
  }
  return numbers;
}

Vector3 Scope::Vector(const XmlElement& element, std::string_view attribute,
                      float otherwise) const {
  const std::vector<float> n = Numbers(element, attribute);
  if (n.size() <= 1) return Vector3(n.empty() ? otherwise : n[0]);
  if (n.size() != 3) element.Fail("'" + std::string(attribute) + "' takes one number or three");
  return {n[0], n[1], n[2]};
}

std::string Scope::Text(const XmlElement& element, std::string_view attribute) const {
  std::string text = element.Text(attribute);
  for (size_t open = text.find('{'); open != text.npos;) {
    // The first '}' ends the expression, so it cannot contain one, even in quotes.
    const size_t close = text.find('}', open);
    if (close == text.npos) element.Fail("a '{' is not closed");
    const std::string value = TextOf(Evaluate(element, text.substr(open + 1, close - open - 1)));
    text.replace(open, close - open + 1, value);
    // The search goes on behind the inserted value, so a '{' within it is not evaluated again.
    open = text.find('{', open + value.size());
  }
  return text;
}

}  // namespace torvane::engine
