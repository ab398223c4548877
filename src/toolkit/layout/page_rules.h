// What controllers' pages do to one widget: its `show`, `hide` and <when>s.
#pragma once

#include <string>
#include <vector>

#include "toolkit/layout/attribute_set.h"
#include "toolkit/layout/builder.h"

namespace torvane::toolkit {

class PageRules : public Object {
 public:
  // `base` is what the widget has on the other pages. With `check`, every <when> is tried once, so
  // that a mistake in it shows now and not when a player reaches its page.
  static void Attach(Widget& widget, const AttributeSet& base,
                     const std::vector<const engine::XmlElement*>& elements, const Scope& outer,
                     bool check);

  explicit PageRules(Widget& widget) : widget_(widget) {}

 private:
  // Every controller must be on one of its pages.
  struct Condition {
    struct Term {
      Ref<Controller> controller;
      std::vector<int> pages;
    };

    bool Holds() const;

    std::vector<Term> terms;
  };

  struct When {
    Condition condition;
    AttributeSet attributes;
  };

  // An attribute that some page changes.
  struct Varying {
    AttributeSet::Entry base;
    std::string_view applied;
  };

  Condition Parse(const Attributes& attributes, std::string_view name, const Scope& scope);
  void AddWhen(const engine::XmlElement& element, const AttributeSet& base, const Scope& scope);
  void TryEachWhen();
  void Apply();

  Widget& widget_;
  bool isRange_ = false;
  Condition show_, hide_;
  std::vector<When> whens_;
  std::vector<Varying> varying_;
  std::string firstPages_;
};

}  // namespace torvane::toolkit
