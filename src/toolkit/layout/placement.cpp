/*
 * Reads size, place and flow attributes into Placement and Box. An attribute that is absent leaves
 * its field alone, so the same readers serve both the first full set and a later set that holds
 * only changes. Going back to a default therefore takes an explicit word such as "auto" or "none".
 */
#include "toolkit/layout/placement.h"

#include <algorithm>

#include "base/text.h"
#include "toolkit/attributes.h"

namespace torvane::toolkit {
namespace {

void ReadLength(const Attributes& attributes, std::string_view name, Length& length) {
  const auto text = attributes.Text(name);
  if (!text) return;
  if (*text == "auto") {
    length = {};
  } else if (*text == "fill") {
    length = {Length::Kind::Fill};
  } else if (*text == "screen") {
    length = {Length::Kind::Screen};
  } else {
    // The flag counts as 1 in the subtraction below, which cuts off the percent sign: "50%"
    // becomes a share of 0.5, and "120" stays 120 units. Shares above 100% are accepted.
    const bool isShare = text->ends_with('%');
    const auto number = ParseFloat(text->substr(0, text->size() - isShare));
    if (!number || *number < 0) {
      attributes.Fail(
          Format("'{0}' is not a {1}: give a number, a percentage, fill or auto", *text, name));
    }
    length =
        isShare ? Length{Length::Kind::Share, *number / 100} : Length{Length::Kind::Units, *number};
  }
}

// Numbers run top, right, bottom, left, and a missing one copies its opposite side, or the top if
// only one is given. "4 8" gives 4 above and below and 8 at both sides.
void ReadEdges(const Attributes& attributes, std::string_view name, Edges& edges) {
  const auto numbers = attributes.Numbers(name);
  if (!numbers) return;
  const std::vector<float>& n = *numbers;
  if (n.empty() || n.size() > 4) attributes.Fail(Format("'{0}' takes one to four numbers", name));
  const float top = n[0];
  const float right = n.size() > 1 ? n[1] : top;
  const float bottom = n.size() > 2 ? n[2] : top;
  const float left = n.size() > 3 ? n[3] : right;
  edges = {{left, top}, {right, bottom}};
}

void ReadAlignment(const Attributes& attributes, std::string_view name, Alignment& alignment) {
  // The index is cast straight to the enum, so these words must keep the order of Alignment.
  if (const auto index = attributes.Choice(name, {"auto", "start", "center", "end", "fill"})) {
    alignment = static_cast<Alignment>(*index);
  }
}

void ReadDock(const Attributes& attributes, std::optional<std::array<Alignment, 2>>& dock) {
  const auto index =
      attributes.Choice("dock", {"none", "top-left", "top", "top-right", "left", "center", "right",
                                 "bottom-left", "bottom", "bottom-right", "fill"});
  if (!index) return;
  using enum Alignment;
  // Pairs are x then y, in the order of the words above but without "none", hence the index less
  // one: "top" is 2 and takes {Auto, Start}.
  static constexpr std::array<Alignment, 2> kDocks[] = {
      {Start, Start}, {Auto, Start}, {End, Start}, {Start, Auto}, {Center, Center},
      {End, Auto},    {Start, End},  {Auto, End},  {End, End},    {Fill, Fill}};
  dock = *index == 0 ? std::nullopt : std::optional(kDocks[*index - 1]);
}

}  // namespace

void Placement::Read(const Attributes& attributes) {
  ReadLength(attributes, "width", size[kX]);
  ReadLength(attributes, "height", size[kY]);
  min = {attributes.Number("min-width").value_or(min.x),
         attributes.Number("min-height").value_or(min.y)};
  max = {attributes.Number("max-width").value_or(max.x),
         attributes.Number("max-height").value_or(max.y)};
  ReadEdges(attributes, "margin", margin);
  grow = std::max(0.f, attributes.Number("grow").value_or(grow));
  ReadAlignment(attributes, "self", self);
  ReadDock(attributes, dock);
  if (const auto text = attributes.Text("at")) {
    // "none" is caught first because it is not a pair of numbers.
    at = *text == "none" ? std::nullopt : attributes.Pair("at");
  }
  keep = attributes.Flag("keep").value_or(keep);
  outside = attributes.Flag("outside").value_or(outside);
  overhang = attributes.Flag("overhang").value_or(overhang);
}

float Placement::Limited(int axis, float length) const {
  if (max[axis] > 0) length = std::min(length, max[axis]);
  // The minimum is applied last and so beats the maximum: a length of 50 with a minimum of 80 and
  // a maximum of 60 becomes 80.
  return std::max(min[axis], length);
}

void Box::ReadPad(const Attributes& attributes) { ReadEdges(attributes, "pad", pad); }

void Box::ReadFlow(const Attributes& attributes) {
  gap = attributes.Pair("gap").value_or(gap);
  ReadAlignment(attributes, "align", align);
  // These words must keep the order of Justify.
  if (const auto index = attributes.Choice("justify", {"start", "center", "end", "between"})) {
    justify = static_cast<Justify>(*index);
  }
  if (const auto count = attributes.Count("columns")) {
    if (*count == 0) attributes.Fail("'columns' must be at least 1");
    columns = *count;
  }
}

}  // namespace torvane::toolkit
