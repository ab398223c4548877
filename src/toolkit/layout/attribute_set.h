// Attributes gathered from styles and elements, later ones over earlier ones. It only points at
// their texts, and remembers which were read so that a misspelt one can be refused.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/xml.h"
#include "toolkit/attributes.h"

namespace torvane::toolkit {

class AttributeSet : public Attributes {
 public:
  struct Entry {
    std::string_view name, value;
    const engine::XmlElement* element;  // where it, or its style, is written
    bool isStyled;
    mutable bool wasRead = false;
  };

  // In a progress bar or a slider a lone number in `min` or `max` is a value, not a size.
  explicit AttributeSet(bool isRange = false) : isRange_(isRange) {}

  // The style named after a kind of element, if the theme has one.
  void AddDefaults(std::string_view kind);
  void AddStyles(std::string_view styles);
  // Its styles, then its own attributes.
  void AddElement(const engine::XmlElement& element);
  void Add(const Entry& entry);

  // What is meant for a built-in part: the attributes "<part>-...", and those named in `plain`. A
  // part that a layout has written itself takes nothing from styles.
  static AttributeSet ForPart(const Attributes& whole, std::string_view part, bool withStyled,
                              std::string_view plain = {});

  std::optional<std::string> Text(std::string_view name) const override;
  [[noreturn]] void Fail(std::string_view problem) const override;
  std::string Package(std::string_view name) const override;

  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(std::string_view name) const;
  bool IsRange() const { return isRange_; }
  // Fails on an attribute written in a layout that nobody has read.
  void RefuseUnread() const;

 private:
  void AddPair(const Entry& entry, std::string_view first, std::string_view second);

  std::vector<Entry> entries_;
  // A bit for each name among the entries, so that looking up one that is absent, as most are,
  // rarely goes through them.
  uint64_t names_ = 0;
  const engine::XmlElement* element_ = nullptr;
  mutable const engine::XmlElement* lastRead_ = nullptr;
  bool isRange_;
};

}  // namespace torvane::toolkit
