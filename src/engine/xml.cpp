/*
 * Parses XML with pugixml and copies it into a tree of XmlElement, whose accessors turn attributes
 * into text, flags, numbers and words. The tree owns its strings, so it outlives the parser's
 * document. Every copied element carries its file and line, so a failure found long after parsing
 * still names the place. An absent attribute yields the caller's default or an empty list, unless
 * it is required, while a malformed number or flag throws AssetError.
 */
#include "engine/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace torvane::engine {
namespace {

// Bounds the recursion of Copy. The root has depth 0, so depth 64 still passes and 65 fails.
constexpr int kMaxDepth = 64;
constexpr std::string_view kBlanks = " \t\r\n";

class TreeCopier {
 public:
  TreeCopier(std::string_view text, std::string_view fileName)
      : file_(std::make_shared<const std::string>(fileName)) {
    for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) {
      lineEnds_.push_back(static_cast<ptrdiff_t>(at));
    }
  }

  int LineAt(ptrdiff_t offset) const {
    return static_cast<int>(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin()) + 1;
  }

  XmlElement Copy(pugi::xml_node node, int depth) const {
    // Built with file and line first, so that the checks below can already report their place. The
    // text is the first run only: "x<b/>y" keeps "x".
    XmlElement element{node.name(), {}, {}, node.child_value(), file_, LineAt(node.offset_debug())};
    if (depth > kMaxDepth) element.Fail("elements are nested too deeply");
    for (const pugi::xml_attribute attribute : node.attributes()) {
      // The parser accepts duplicates, and Find would quietly use the first.
      if (element.Has(attribute.name())) {
        element.Fail(std::string("'") + attribute.name() + "' is given twice");
      }
      element.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) element.children.push_back(Copy(child, depth + 1));
    }
    return element;
  }

 private:
  std::shared_ptr<const std::string> file_;
  std::vector<ptrdiff_t> lineEnds_;
};

float ToNumber(const XmlElement& element, std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one finite number: "1.5x", " 2", "+3" and an empty string fail, and so
  // does "inf", which from_chars itself accepts.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    element.Fail("'" + std::string(text) + "' is not a number");
  }
  return value;
}

// Takes the first word off `text`; empty when none is left.
std::string_view TakeWord(std::string_view& text) {
  // With only blanks left the search gives npos, which the minimum turns into the full length, so
  // the word comes out empty. From "  a b" this takes "a" and leaves " b".
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
  text.remove_prefix(word.size());
  return word;
}

}  // namespace

// The pointer is into this element, so it holds only while the attributes stay unchanged.
const std::string* XmlElement::Find(std::string_view attribute) const {
  for (const Attribute& candidate : attributes) {
    if (candidate.name == attribute) return &candidate.value;
  }
  return nullptr;
}

const std::string& XmlElement::Required(std::string_view attribute) const {
  const std::string* value = Find(attribute);
  // Fail throws, so the line below never sees null.
  if (!value) Fail("<" + name + "> needs '" + std::string(attribute) + "'");
  return *value;
}

std::string XmlElement::Text(std::string_view attribute, std::string_view otherwise) const {
  const std::string* value = Find(attribute);
  return value ? *value : std::string(otherwise);
}

// The default stands in only for an absent attribute; one that is present but empty fails.
float XmlElement::Number(std::string_view attribute, float otherwise) const {
  const std::string* value = Find(attribute);
  return value ? ToNumber(*this, *value) : otherwise;
}

bool XmlElement::Flag(std::string_view attribute, bool otherwise) const {
  const std::string* value = Find(attribute);
  if (!value) return otherwise;
  // Case counts, and an empty value fails too, since IsAmong never accepts an empty word.
  if (!IsAmong(*value, "true 1 false 0")) Fail("'" + *value + "' is neither true nor false");
  return IsAmong(*value, "true 1");
}

std::vector<std::string> XmlElement::Words(std::string_view attribute) const {
  std::vector<std::string> words;
  if (const std::string* value = Find(attribute)) {
    std::string_view rest = *value;
    for (auto word = TakeWord(rest); !word.empty(); word = TakeWord(rest)) words.emplace_back(word);
  }
  return words;
}

// Gives an empty list for an absent or blank attribute; a single bad word fails the whole list.
std::vector<float> XmlElement::Numbers(std::string_view attribute) const {
  std::vector<float> numbers;
  for (const std::string& word : Words(attribute)) numbers.push_back(ToNumber(*this, word));
  return numbers;
}

// Catches misspelt names, which would otherwise go unnoticed as the accessors fell back on their
// defaults.
void XmlElement::AllowOnly(std::string_view names) const {
  for (const Attribute& attribute : attributes) {
    if (!IsAmong(attribute.name, names)) Fail("<" + name + "> has no '" + attribute.name + "'");
  }
}

void XmlElement::Fail(std::string_view problem) const {
  // An element that was not made by the parser may have no file.
  throw AssetError(file ? *file : "", line, problem);
}

XmlElement ParseXml(std::string_view text, std::string_view fileName) {
  // Made before parsing, since a syntax error needs its line numbers too.
  const TreeCopier copier(text, fileName);
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw AssetError(fileName, copier.LineAt(result.offset), result.description());
  return copier.Copy(document.document_element(), 0);
}

XmlElement LoadXml(std::string_view resourcePath) {
  const auto text = Resources::Read(resourcePath);
  if (!text) throw AssetError(resourcePath, 0, "no such file");
  return ParseXml(*text, resourcePath);
}

// Layouts ask this of every attribute they build a widget from, so it looks for the word itself
// rather than cutting the list into words.
bool IsAmong(std::string_view word, std::string_view words) {
  // A word with a blank inside could match across two neighbours, as "true 1" would in "true 1
  // false 0".
  if (word.empty() || word.find_first_of(kBlanks) != word.npos) return false;
  const auto isBlank = [](char c) { return kBlanks.find(c) != kBlanks.npos; };
  // A hit inside a longer word does not end the search: "size" in "maxsize size" fails at 3, after
  // the x, and succeeds at 8.
  for (size_t at = words.find(word); at != words.npos; at = words.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || isBlank(words[at - 1])) && (end == words.size() || isBlank(words[end]))) {
      return true;
    }
  }
  return false;
}

}  // namespace torvane::engine
