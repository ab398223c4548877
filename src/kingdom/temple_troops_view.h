// The garrison of an occupied temple: its commander and his dragon, every troop standing in it or
// on the way, the players and soldiers against their limits, and the soldiers by kind. From here
// the player reinforces the temple, calls his troop home, or marches to take command.
//
//   OpenFull(ViewId::TempleTroopsView, {{kElementInfo, Params::Value(worldTemple)}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/rally.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"

namespace torvane::kingdom {

struct UITempleTroops : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleTroops"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& targetControl = Child("targetControl");
  // The player's part here: "commander", "reinforce", "recall" or "reinforced", with "none" only
  // as the step before the last three.
  toolkit::Controller& templeControl = Child("templeControl");
  toolkit::Controller& armyControl = Child("armyControl");
  toolkit::Loader& backImg = Child("backImg");
  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& enemyNameLabel = Child("enemyNameLabel");
  UILocationLabel& enemyLocaltionLabel = Child("enemyLocaltionLabel");
  toolkit::ProgressBar& rallyCountDownPb = Child("rallyCountDownPb");
  toolkit::Text& taskStateLabel = Child("taskStateLabel");
  UIPlayerIcon& allyUserIcon = Child("allyUserIcon");
  toolkit::Text& allyUserName = Child("allyUserName");
  toolkit::Text& armyLimit = Child("armyLimit");
  toolkit::Button& soldierStatisticBtn = Child("soldierStatisticBtn");
  toolkit::Text& playerLimit = Child("playerLimit");
  // Visible only when the garrison has reached its player limit.
  toolkit::Widget& playerLimitGp = Child("playerLimitGp");
  toolkit::List& troopList = Child("troopList");
  // Runs the same recall as recallButton.
  toolkit::Button& dismissButton = Child("dismissButton");
  toolkit::Button& reinforceButton = Child("reinforceButton");
  toolkit::Button& replaceButton = Child("replaceButton");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
  toolkit::Button& recallButton = Child("recallButton");
  toolkit::Button& detailButton = Child("detailButton");
};

class TempleTroopsView : public BaseView<UITempleTroops> {
 public:
  static constexpr ViewId kId = ViewId::TempleTroopsView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // Takes over a whole reply and redraws; the observer passes on only those for TempleId() that
  // succeeded.
  void SetTempleTroops(const proto::TempleTroopsResp& reply);
  int64_t TempleId() const { return templeId_; }
  // The reply's limit plus the commander's own soldiers; 0 until a reply is counted.
  int MaxTroops() const { return maxTroops_; }
  const std::vector<Ptr<proto::TroopsData>>& Troops() const { return troops_; }
  int TotalSoldiers() const { return total_; }
  void TimeProgress() override;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params::Value elementInfo = Read(kElementInfo, Params::Value{});
    // The tile's, which the garrison's reply gives again.
    std::string kingdom = Read(kKingdom, "");
    int32_t targetXy = Read(kTargetXy, 0);
  };

  // Names no data here; Handle watches TROOPSS itself and ties it to OwnTroopChanged, so a change
  // touches one page choice rather than the whole screen.
  std::vector<DataType> DataInterests() const override { return {}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  // Needs troops_ and the first choice of templeControl in place, as SetTempleTroops leaves them.
  void SetReinforceTroops();
  // Refills soldiers_, total_ and maxTroops_ together, so they agree with troops_.
  void CountSoldiers();
  void OwnTroopChanged();
  // The first of the player's troops sent to reinforce this tile and not returning; null without
  // one or before a reply.
  Ptr<proto::Troops> OwnTroopThere() const;
  void Reinforce();
  void Replace();

  // Null when the screen was opened without a tile, and then nothing is requested.
  Ptr<proto::WorldTemple> temple_;
  int64_t templeId_ = 0;
  // Taken from the tile when the screen opens, not from the reply.
  bool inProtection_ = false;
  bool worldBattle_ = false;
  // Null until the first successful answer; the buttons that march check it.
  Ptr<proto::TempleTroopsResp> reply_;
  std::vector<Ptr<proto::TroopsData>> troops_;
  // Soldiers by kind over all troops, the commander's included.
  std::map<std::string, int> soldiers_;
  int total_ = 0;
  int maxTroops_ = 0;
};

}  // namespace torvane::kingdom
