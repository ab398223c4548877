// The layouts that have been read, and the classes that their items are made as.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/xml.h"
#include "toolkit/component.h"

namespace torvane::toolkit {

// A <component>. Whatever is made from it shares it, so that it outlives its package.
struct Definition {
  std::string package, name;
  engine::XmlElement element;
  // Its <when>s have all been tried once.
  mutable bool wasChecked = false;
};

// Reads the package if need be. Null if there is no such item.
std::shared_ptr<const Definition> FindDefinition(Item item);
// "package/Name", or "Name" in the given package.
Item ParseItem(std::string_view text, std::string_view package);
// Null for an item without a class.
detail::Factory FindFactory(const Definition& definition);

// In the current language. A text that two files translate apart takes the translation of the file
// that knows most of the package's texts.
std::string Translate(std::string_view english, std::string_view package = {});

}  // namespace torvane::toolkit
