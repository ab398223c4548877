/*
 * Reads a rally's target from the parameters or from a map reply, writes it back, and draws its
 * icon and name. The variant carries one of six kinds of record, or std::monostate when there is
 * none, and the code tells the kinds apart by type alone. Temples differ from the rest in a reply:
 * they are matched by the place in their config row, not by a position in the record.
 */
#include "military/mass/rally_target.h"

#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/map_type.h"
#include "toolkit/text.h"

namespace torvane::military {
namespace {

inline constexpr ParamKey<Params::Value> kElementInfo{"elementInfo"};

// Returns true when the parameter holds a T and leaves `target` untouched otherwise. A value of
// another type may make GetAs throw; that is turned into false here, so the caller can go on to
// the next type.
template <class T>
bool TryRead(const Params& params, RallyTarget& target) {
  try {
    if (auto element = params.GetAs<T>(kElementInfo)) {
      target = std::move(element);
      return true;
    }
  } catch (const std::exception&) {
    // Of another kind.
  }
  return false;
}

// Without a config row the result is -1, so such a temple does not match an ordinary position.
int TempleXy(const proto::WorldTemple& temple) {
  const auto row = Config::TempleHash().Find(temple.tid);
  return row ? GameUtils::EncodeLocation(row->X, row->Y) : -1;
}

std::string MapTypeName(MAP_TYPE type) {
  const auto row = Config::MapTypeNameHash().Find(std::to_string(static_cast<int>(type)));
  return row ? row->Name : "";
}

}  // namespace

RallyTarget ReadRallyTarget(const Params& params) {
  RallyTarget target;
  if (!params.Has(kElementInfo)) return target;
  // The chain stops at the first kind that fits, because || does not evaluate what follows a true
  // operand. If none fits, the target stays std::monostate.
  TryRead<proto::WorldCastle>(params, target) || TryRead<proto::WorldBarbarian>(params, target) ||
      TryRead<proto::WorldUnionCastle>(params, target) ||
      TryRead<proto::WorldVortex>(params, target) || TryRead<proto::WorldTemple>(params, target) ||
      TryRead<proto::WorldTrial>(params, target);
  return target;
}

// The loops run on after a match, and that is what lets a later list win. With no match the result
// is std::monostate.
RallyTarget FindRallyTarget(const proto::GetPureMapElementsResp& reply, int xy) {
  RallyTarget found;
  for (const auto& e : reply.worldCastles)
    if (e->xy == xy) found = e;
  for (const auto& e : reply.worldBarbarians)
    if (e->xy == xy) found = e;
  for (const auto& e : reply.worldUnionCastles)
    if (e->xy == xy) found = e;
  for (const auto& e : reply.worldVortexs)
    if (e->xy == xy) found = e;
  for (const auto& e : reply.worldTemples)
    if (TempleXy(*e) == xy) found = e;
  for (const auto& e : reply.worldTrials)
    if (e->xy == xy) found = e;
  return found;
}

// An unknown target sets nothing, so a value already in `params` under that key stays there.
void PutRallyTarget(Params& params, const RallyTarget& target) {
  std::visit(
      [&params](const auto& element) {
        using T = std::decay_t<decltype(element)>;
        if constexpr (!std::is_same_v<T, std::monostate>) params.Set(kElementInfo, element);
      },
      target);
}

void ShowRallyTarget(const RallyTarget& target, UIPlayerIcon& icon, toolkit::Text& name,
                     bool withKingdom) {
  // With no target the widgets keep what they showed before.
  if (std::holds_alternative<std::monostate>(target)) return;
  icon.SetBgColor("red");
  if (const auto* castle = std::get_if<Ptr<proto::WorldCastle>>(&target)) {
    icon.InitWithLeader((*castle)->leader, (*castle)->lockedFigure, (*castle)->profileFrame);
    return name.SetText(GameUtils::UserNameInfo(withKingdom ? (*castle)->userKingdom : "",
                                                (*castle)->tag, (*castle)->name));
  }
  if (const auto* camp = std::get_if<Ptr<proto::WorldBarbarian>>(&target)) {
    icon.InitWithMapType(MAP_TYPE::BARBARIAN);
    return name.SetText(Format("{0} {1}", GameUtils::FormatLevel((*camp)->level),
                               LocaleText(LocaleKey::Common_barbarian)));
  }
  if (std::holds_alternative<Ptr<proto::WorldUnionCastle>>(target)) {
    icon.InitWithMapType(MAP_TYPE::UNION_CASTLE);
    return name.SetText(MapTypeName(MAP_TYPE::UNION_CASTLE));
  }
  if (std::holds_alternative<Ptr<proto::WorldVortex>>(target)) {
    icon.InitWithMapType(MAP_TYPE::VORTEX);
    return name.SetText(MapTypeName(MAP_TYPE::VORTEX));
  }
  // The icon needs the tid as well as the map type, and the name comes from the temple's own row,
  // where union castles and vortexes share one name for their type.
  if (const auto* temple = std::get_if<Ptr<proto::WorldTemple>>(&target)) {
    icon.InitWithMapType(MAP_TYPE::TEMPLE, (*temple)->tid);
    const auto row = Config::TempleHash().Find((*temple)->tid);
    return name.SetText(row ? row->Name : "");
  }
  // The other kinds have returned by now, so this is the trial. A new kind in the variant needs
  // its own branch above, or it would be drawn as a trial.
  icon.InitWithMapType(MAP_TYPE::TRIAL);
  name.SetText(LocaleText(LocaleKey::Trial_name));
}

}  // namespace torvane::military
