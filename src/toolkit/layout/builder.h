// Makes widgets from layouts.
//
// A component is made in three steps: its constructor builds what is written inside it, so that the
// class's members can bind; then it is configured with its own attributes; then OnConstruct() runs.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/attributes.h"
#include "toolkit/layout/library.h"

namespace torvane::toolkit {

// The components whose controllers an element can name, the innermost first.
using Scope = std::vector<Component*>;

class Blueprint {
 public:
  const engine::XmlElement& element;
  // The <component> that it is, or is written inside.
  std::shared_ptr<const Definition> definition;
  Scope outer;
  bool mirrored = false;
};

void BuildContents(Component& component, const Blueprint& blueprint);

// Makes a widget one of the component's own, as if its layout had it in that group.
void Enrol(Widget& widget, Component& home, Group* group, bool asChild = true);

struct Page {
  Controller* controller;
  int index;
};
// From "controller:page", where a number also picks a page. Fails if there is none.
Page FindPage(const Attributes& attributes, std::string_view text, const Scope& scope);

}  // namespace torvane::toolkit
