/*
 * Shows whether a city can move to another kingdom and starts the move. BeforeData draws
 * everything known locally, including the blocking checks, with a provisional need of one
 * teleport; the server's reply then replaces the need and redraws the goods line. The outcome is
 * kept in pass_, enoughProp_ and notPassTypes_, which Confirm reads to start the placement or to
 * tell the player the reason it can't.
 */
#include "world/views/teleport_info_view.h"

#include "base/format.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/kingdom.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "rules/city_boosts.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "toolkit/component.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string gid = Read(kGid);
  int32_t xy = Read(kXy);
};

constexpr const char* kTroop = "troop";
constexpr const char* kFury = "fury";

}  // namespace

bool TeleportInfoView::IsTroopOut() { return !TroopsCommon::GetOutCityTroops().empty(); }

// A boost whose end time equals the current second no longer counts. One running entry with the
// fury id is enough.
bool TeleportInfoView::IsFuryState() {
  const std::string& fury = Config::CityBoostIds().FuryId;
  const int now = GameUtils::NowUTC();
  for (const auto& boost : MainCommon::GetCityBoostEffectDic()) {
    if (boost.bufId == fury && boost.endtime > now) return true;
  }
  return false;
}

std::string TeleportInfoView::GoodsText(int own, int need) {
  const std::string held = GameUtils::FormatNumber(own);
  // Holding 3 of 5 colours the 3 red; holding 5 of 5 leaves it plain. Only the held number is
  // shortened by FormatNumber, the needed one is written in full.
  return UIUitls::OfLimit(own < need ? Format("[color=#DF2500]{0}[/color]", held) : held,
                          std::to_string(need));
}

void TeleportInfoView::BeforeData() {
  const auto args = ReadArgs<Args>();
  gid_ = args.gid;
  xy_ = args.xy;
  ownNumber_ = UICommon::GetGoodsOwnCount(gid_);
  // One is assumed until the server answers, so the button has a sensible count from the start.
  needNumber_ = 1;
  UI->confirmButton.icon.InitWithTid(gid_);
  UI->propIcon.InitWithTid(gid_);
  UI->ownNumTxt.SetText(std::to_string(ownNumber_));

  const int protection = BuildingCommon::TotalResourceProtection();
  UI->maxCapacityTxt.SetText(GameUtils::FormatThousandNumber(protection));
  const auto& ids = Config::ResourceIds();
  idList_.clear();
  valueList_.clear();
  for (const auto& id : {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId, ids.CrystalId}) {
    const int64_t stock = UICommon::GetCityResById(id);
    // Only resources above the protected amount are listed: with 10000 protected, a stock of 10000
    // is left out and 10001 is shown, as the whole stock and not the 1 in excess.
    if (stock <= protection) continue;
    idList_.push_back(id);
    valueList_.push_back(stock);
  }
  // The renderer looks up both lists by row index, so they must be filled together, in the same
  // order, and before the item count is set.
  UI->resList.SetRenderer<UITeleportResItem>(this, [this](int index, UITeleportResItem& row) {
    row.resIcon.InitWithRid(idList_[index]);
    row.numberLabel.SetText(GameUtils::FormatNumber(valueList_[index]));
  });
  UI->resList.SetNumItems(static_cast<int>(idList_.size()));
  UI->resState.Select(idList_.empty() ? "hide" : "show");
  InitCheckTeleport();
  // This first draw uses the provisional need and no portal; the request below draws again when
  // its reply comes.
  SetGoodsNumber(false);
  GetImmigrantGoodsNumber();
}

// Troops are tested before fury, and Confirm names only the first entry, so the order here decides
// which reason the player is told. The strings double as page names of the row's descState and
// must match them.
void TeleportInfoView::InitCheckTeleport() {
  notPassTypes_.clear();
  if (IsTroopOut()) notPassTypes_.push_back(kTroop);
  if (IsFuryState()) notPassTypes_.push_back(kFury);
  pass_ = notPassTypes_.empty();
  std::vector<std::string> pages = notPassTypes_;
  // With nothing in the way a single "pass" row is shown, so the list isn't left empty.
  if (pass_) pages.push_back("pass");
  UI->checkList.Show<UICheckItem>(this, pages, [](UICheckItem& item, const std::string& page) {
    item.state.Select(page == "pass" ? "pass" : "fail");
    item.descState.Select(page);
  });
}

void TeleportInfoView::GetImmigrantGoodsNumber() {
  const auto scene = Find<WorldScene>();
  // The kingdom on the map decides the need; the city's own is asked about only when no world
  // scene is found.
  const std::string kingdom = scene ? scene->Kingdom() : Data::City()->kingdom;
  HandleProcess<proto::GetImmigrantGoodsResp>(MsgId::ID_GET_IMMIGRANT_GOODS,
                                              proto::GetImmigrantGoodsReq{.kingdom = kingdom},
                                              [this](const proto::GetImmigrantGoodsResp& reply) {
                                                needNumber_ = reply.number;
                                                portal_ = reply.portal;
                                                SetGoodsNumber(reply.openPortal);
                                              });
}

// Called once with provisional values and again after the reply. It reads ownNumber_, needNumber_
// and portal_, so those must be set before the call.
void TeleportInfoView::SetGoodsNumber(bool openPortal) {
  enoughProp_ = ownNumber_ >= needNumber_;
  UI->confirmButton.label.SetText(GoodsText(ownNumber_, needNumber_));
  UI->confirmButton.n0.SetGrayed(!enoughProp_);
  const auto personal = Data::UserPersonalData();
  const bool cooling = personal && GameUtils::NowUTC() < personal->portalCoolDownEndTime;
  // The first match wins. A portal in use hides the other states; with an open portal, a need of 1
  // shows "lowneed" even during the cooldown, while a need of 3 shows "cooldown" until the end
  // time and "none" after it.
  UI->portalTxtState.Select(portal_            ? "using"
                            : !openPortal      ? "none"
                            : needNumber_ == 1 ? "lowneed"
                            : cooling          ? "cooldown"
                                               : "none");
}

void TeleportInfoView::SetData() {
  const auto colosseum = Data::Colosseum();
  // A rank of 0 or absent colosseum data hides the arena rank notice.
  UI->arenaRankState.Select(colosseum && colosseum->rank > 0 ? "show" : "hide");
}

void TeleportInfoView::Handle() {
  UI->confirmButton.onClick.Set(this, &TeleportInfoView::Confirm);
  UI->propIcon.onClick.Set(this, [this] {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(gid_), UI->propIcon);
  });
}

void TeleportInfoView::Confirm() {
  // Everything needed is copied out before the window closes, so nothing below reads the view's
  // fields after CloseMySelf.
  const bool pass = pass_, enough = enoughProp_;
  const int xy = xy_, need = needNumber_;
  const std::string blocked = notPassTypes_.empty() ? "" : notPassTypes_.front();
  CloseMySelf();
  // A blocked move is reported before missing goods: with troops out and no teleports held, the
  // player hears about the troops.
  if (pass && enough) {
    if (const auto scene = Find<WorldScene>()) scene->Transfer(xy, need);
  } else if (pass) {
    Tips(MessageKey::TeleportInfo_lackProp, TIPSICON::ALERT);
  } else if (blocked == kTroop) {
    ReportNetError(RetCode::TRANSFER_TROOPS_NOT);
  } else {
    Tips(MessageKey::WorldScene_transferInFury, TIPSICON::ALERT);
  }
}

}  // namespace torvane::world
