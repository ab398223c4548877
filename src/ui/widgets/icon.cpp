/*
 * Turns ids from tables and records into picture addresses, each made of a folder and a name by
 * IconPath. Widgets either call ShowPicture, which puts the address on the icon at once, or take
 * an address from IconUrls and set it themselves. Goods and the longer ShowPicture prefer the
 * picture that a table row names and fall back to the id. Nothing is kept between calls.
 */
#include "ui/widgets/icon.h"

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/soldiers.h"
#include "data/local_cache.h"
#include "proto/config_data.h"
#include "proto/military_records.h"
#include "rules/map_type.h"
#include "ui/ui_uitls.h"

namespace torvane {

using UIUitls::IconPath;

void Icon::ShowPicture(std::string_view folder, std::string_view name) {
  SetIcon(IconPath(folder, name));
}

void Icon::ShowPicture(std::string_view folder, std::string_view rowIcon, std::string_view id) {
  ShowPicture(folder, rowIcon.empty() ? id : rowIcon);
}

namespace IconUrls {
namespace {

using TroopTask = proto::Troops::TroopTask;

// The picture of a task that has none of its own.
std::optional<std::string> SharedTaskPicture(TroopTask task) {
  switch (task) {
    case TroopTask::TASK_ATTACK_CITY:
    case TroopTask::TASK_ATTACK_BARBARIAN:
    case TroopTask::TASK_ATTACK_VORTEX:
    case TroopTask::TASK_ATTACK_TRIAL:
      return "task_attack_city";
    case TroopTask::TASK_OCCUPY_TEMPLE:
    case TroopTask::TASK_OCCUPY_UNION_CASTLE:
      return "task_occupy";
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Resource(std::string_view rid) { return IconPath("BasicResources", rid); }

std::string Goods(std::string_view gid) {
  const auto goods = Config::GoodsHash()[gid];
  return IconPath("Goods", goods->Icon.empty() ? gid : goods->Icon);
}

std::string Soldier(std::string_view sid) {
  // Named by type, so soldiers of one type share a picture.
  return IconPath("Soldiers", Config::SoldierHash()[sid]->Type);
}

std::string HeroBody(std::string_view hid) { return IconPath("Heros/Body", hid); }

std::string ProfileFrame(std::string_view frameId) {
  return IconPath("HeadCircle/" + Config::Indexes().profileFrameGroupDict[frameId], frameId);
}

std::string Vassal(std::string_view titleId) {
  const bool ofWorld =
      Config::VassalTitleHash()[titleId]->OwnerTemple == Config::TempleIds().WorldCapitalTempleId;
  return IconPath(ofWorld ? "VassalsWorld" : "Vassals", titleId);
}

std::string CityBoost(std::string_view name) {
  return IconPath(Config::TempleDecreeHash().Contains(name) ? "Decrees" : "Citybuffs", name);
}

std::string BarbarianGoods() {
  const auto event =
      Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().BarbarianGoodsId);
  // Diamonds as the event's parameter count as no theme, so they give the plain picture, like a
  // missing event or an empty parameter.
  const bool isThemed =
      event && !event->params.empty() && event->params != Config::ResourceIds().DiamondId;
  return IconPath("BarbarianGoods", isThemed ? event->params : "barbarian");
}

std::string MapType(EnumNumber type, std::string_view configId) {
  const std::string name = ToLower(EnumName(static_cast<MAP_TYPE>(type.value)));
  // A member named TOWN would give "town", and with the config id 3, "town-3".
  return IconPath("MapTypes", configId.empty() ? name : Format("{0}-{1}", name, configId));
}

std::string TroopsTask(EnumNumber task) {
  const auto member = static_cast<TroopTask>(task.value);
  return IconPath("TroopsTask", SharedTaskPicture(member).value_or(ToLower(EnumName(member))));
}

// Text that names no task is used as it stands, and so is a task with no shared picture; unlike
// the overload above, nothing is lower-cased here.
std::string TroopsTask(std::string_view task) {
  const auto member = ParseEnum<TroopTask>(task);
  const auto shared = member ? SharedTaskPicture(*member) : std::nullopt;
  return IconPath("TroopsTask", shared ? *shared : task);
}

}  // namespace IconUrls

std::string UICommon::GetKingdomIconUrl(std::string_view kingdom, bool inKingdomClash) {
  constexpr int KINGDOM_ICON_COUNT = 2;
  constexpr std::string_view kFolder = "KingdomBuildings";
  if (inKingdomClash) return IconPath(kFolder, "1");
  if (kingdom == Config::Constants().WorldBattleKingdom) return IconPath(kFolder, "world");
  // The remainder keeps the sign of a negative number, hence the abs. Kingdom 7 leaves 1 and gets
  // picture 2, kingdom 8 leaves 0 and gets picture 1, and text that is no number counts as 0.
  const int variant = std::abs(ParseInt(kingdom).value_or(0) % KINGDOM_ICON_COUNT) + 1;
  return IconPath(kFolder, std::to_string(variant));
}

}  // namespace torvane
