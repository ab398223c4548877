/*
 * Tells the player that all march queues are in use and which noble rank would give more. SetData
 * shows the full count and the current rank, then either names the next useful rank or switches to
 * the state without a way; the button leads to the nobility view.
 */
#include "world/views/march_queue_lack_view.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "config/tables/lord.h"
#include "core/locale.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/troops_common.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::world {

// Returns the first rank in id order whose limit is above most: with 3 queues and limits 2, 3, 4,
// 5 it is the third. Empty when no rank gives more.
std::string MarchQueueLackView::NextRankName(int most) {
  std::vector<Ptr<const config::Nobility>> ranks(Config::NobilityHash().Values().begin(),
                                                 Config::NobilityHash().Values().end());
  // By id as text, as the ranks are listed everywhere.
  std::ranges::stable_sort(ranks, {}, &config::Nobility::Id);
  for (const auto& rank : ranks) {
    if (MilitaryBuff::MarchingLimit(rank->MarchNumber) > most) return rank->Name;
  }
  return "";
}

void MarchQueueLackView::SetData() {
  // It opens only when every queue is taken.
  const int most = TroopsCommon::MaxTroopQueue();
  UI->queueCountTxt.SetText(UIUitls::OfLimit(most, most));
  // A rank id missing from the table shows as an empty name.
  const auto own = Config::NobilityHash().Find(Data::User()->nobility);
  UI->currentNobility.SetText(own ? own->Name : "");
  const std::string next = NextRankName(TroopsCommon::MaxTroopQueue());
  if (next.empty()) return UI->wayState.Select("noway");
  UI->wayState.Select("way");
  UI->nobilityWayTxt.SetText(
      LocaleText(LocaleKey::Common_nobilityUpgrade, Format("[color=#3D43C1]{0}[/color]", next)));
}

void MarchQueueLackView::Handle() {
  UI->nobilityGotoBtn.onClick.Set(this, [] {
    CloseCurrent();
    UICommon::GotoView(ViewId::MainNobilityView);
  });
}

}  // namespace torvane::world
