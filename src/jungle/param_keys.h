// The parameters that the jungle's commands and windows read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "config/tables/jungle.h"

namespace torvane::jungle {

// Declarations are enough here, since the keys hold these types only through Ptr and Ref; users
// that touch their members include the full headers.
struct JungleItemData;
class UIJungleItem;
class UIbuffcarditem;

inline constexpr ParamKey<std::string> kJid{"jid"};
// Shares the name "xy" with kXyText but not its type: NEXT_FLOOR is sent with the number, while
// the buff card window reads the text. Write and read with the same key.
inline constexpr ParamKey<int32_t> kXy{"xy"};
inline constexpr ParamKey<std::string> kXyText{"xy"};
inline constexpr ParamKey<Ref<UIJungleItem>> kObj{"obj"};
inline constexpr ParamKey<Ref<UIJungleItem>> kJitem{"jitem"};
inline constexpr ParamKey<Ref<UIJungleItem>> kItem{"item"};
inline constexpr ParamKey<Ref<UIJungleItem>> kUiItem{"uiItem"};
// The same name as kItem, yet this one carries the cell's data and kItem the cell itself.
inline constexpr ParamKey<Ptr<JungleItemData>> kItemData{"item"};
inline constexpr ParamKey<Ptr<JungleItemData>> kData{"data"};
inline constexpr ParamKey<int32_t> kChooseBuff{"choosebuff"};
inline constexpr ParamKey<Ref<UIbuffcarditem>> kCitem{"citem"};
inline constexpr ParamKey<std::vector<int64_t>> kHeroIds{"heroId"};
inline constexpr ParamKey<int64_t> kDragonId{"dragonId"};
inline constexpr ParamKey<std::string> kLineup{"lineup"};
inline constexpr ParamKey<std::string> kType{"type"};
inline constexpr ParamKey<std::vector<std::string>> kShowXys{"showxys"};
inline constexpr ParamKey<int32_t> kAwardNum{"awardNum"};
inline constexpr ParamKey<std::string> kBuffId{"buffid"};
inline constexpr ParamKey<Ptr<const config::JungleRule>> kRule{"rule"};

}  // namespace torvane::jungle
