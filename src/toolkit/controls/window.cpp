#include "toolkit/window.h"

#include "engine/xml.h"
#include "toolkit/attributes.h"
#include "toolkit/button.h"
#include "toolkit/layout/builder.h"
#include "toolkit/text.h"
#include "toolkit/tree/state.h"

namespace torvane::toolkit {
namespace {

constexpr std::string_view kTitleName = "windowTitle";
constexpr std::string_view kCloseName = "closeButton";

}  // namespace

Window::Window() { AddParts(std::string(kTitleName), true); }

// The parts exist before a class binds its members.
Window::Window(const Blueprint& blueprint) : Component(blueprint) {
  const engine::XmlElement& element = blueprint.element;
  AddParts(element.Text("title-name", kTitleName), element.Flag("close", true));
}

const std::string& Window::GetText() const {
  return title_ ? title_->GetText() : Widget::GetText();
}

void Window::SetText(std::string text) {
  if (title_) title_->SetText(std::move(text));
}

// After the children that the layout writes, so that the close button lies in front.
void Window::AddParts(const std::string& titleName, bool withClose) {
  const auto add = [this](Widget& part, std::string_view name, std::string_view style) {
    part.SetName(std::string(name));
    StateOf(part).mirrored = IsMirrored();
    part.SetStyle(style);
    Enrol(part, *this, nullptr);
    return &part;
  };
  title_ = FindChild(titleName);
  if (!title_) title_ = add(Create<Text>(this), titleName, "title");
  if (!FindChild(kCloseName) && withClose) {
    add(Create<Button>(this), kCloseName, "close");
  }
}

void Window::Configure(const Attributes& attributes) {
  Component::Configure(attributes);
  // The parts have been made from these.
  static_cast<void>(attributes.Has("title-name"));
  static_cast<void>(attributes.Has("close"));
  if (auto title = attributes.Translated("title")) SetText(std::move(*title));
}

}  // namespace torvane::toolkit
