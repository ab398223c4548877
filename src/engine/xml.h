// XML assets as a plain tree that knows its file and lines, so that every complaint can name them.
//
//   const XmlElement root = LoadXml("models/city.xml");
//   for (const XmlElement& model : root.children) {
//     if (model.name != "model") model.Fail("expected <model>");
//     Add(model.Required("name"), model.Number("scale", 1));
//   }
//
// All failures throw AssetError. LoadXml is for the main thread; the rest for any.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace torvane::engine {

struct XmlElement {
  struct Attribute {
    std::string name, value;
  };

  std::string name;
  std::vector<Attribute> attributes;  // in the order written
  std::vector<XmlElement> children;
  std::string text;
  std::shared_ptr<const std::string> file;
  int line = 0;

  const std::string* Find(std::string_view attribute) const;
  bool Has(std::string_view attribute) const { return Find(attribute) != nullptr; }
  const std::string& Required(std::string_view attribute) const;
  std::string Text(std::string_view attribute, std::string_view otherwise = "") const;
  float Number(std::string_view attribute, float otherwise = 0) const;
  // "true" or "1", "false" or "0".
  bool Flag(std::string_view attribute, bool otherwise = false) const;
  // The parts of the value between blanks; empty when the attribute is missing.
  std::vector<std::string> Words(std::string_view attribute) const;
  std::vector<float> Numbers(std::string_view attribute) const;

  // Fails on an attribute that is not among the blank-separated names: a typing mistake.
  void AllowOnly(std::string_view names) const;
  [[noreturn]] void Fail(std::string_view problem) const;
};

XmlElement ParseXml(std::string_view text, std::string_view fileName);
XmlElement LoadXml(std::string_view resourcePath);

// Whether `word` is one of the blank-separated `words`.
bool IsAmong(std::string_view word, std::string_view words);

}  // namespace torvane::engine
