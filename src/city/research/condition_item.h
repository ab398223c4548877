// The research screen's needs are the shared requirement rows; a needed technology's go-to leads
// through the research tree.
#pragma once

#include <string>

#include "ui/widgets/requirement_row.h"

namespace torvane::city {

using UIConditionItem = UIRequirementRow;

// Points at `tid` in the research tree: the tree that is open, when the technology is of its type
// `typeId`, or else the tree of the technology's own type.
void GotoTechnology(const std::string& tid, const std::string& typeId);

}  // namespace torvane::city
