// How a player's tap opens each view that needs arguments; the survey opens the others bare, full
// screen. Add a view's row where it is registered, with the arguments that its opener gives.
#include "tools/drive/view_survey.h"

namespace torvane::drive {

// Rows name their fields, and C++ wants these in the order in which the struct declares them; a
// field left out takes its default. The view is checked by the compiler, but args is plain text of
// name=value pairs parted by spaces, with strings in escaped quotes, so a misspelt name or a wrong
// type still compiles. A row can carry args, a known remark or both: RallyDetailView has both,
// LoadingView only the remark. The same view may stand in several rows, as HeroDetailView does
// with two values of hid, so a search that stops at the first match sees only one of them.
std::span<const SurveyArgs> SurveyTable() {
  static const SurveyArgs kTable[] = {
      {.view = ViewId::BuildUpgradeView, .args = "buildingId=building:farm type=\"upgrade\""},
      {.view = ViewId::ChatView, .args = "channelIndex=0"},
      {.view = ViewId::CommonShareView, .args = "shareType=2", .window = true},
      {.view = ViewId::HeroDetailView, .args = "hid=\"40000011\""},
      {.view = ViewId::SummonAHeroView, .args = "hid=\"40000011\"", .window = true},
      {.view = ViewId::LoadingView, .known = "belongs to the loading scene, which it leaves"},
      {.view = ViewId::BuildLevelInfoView, .args = "buildingId=building:farm", .window = true},
      {.view = ViewId::BuildUpgradeView, .args = "type=\"upgrade\" buildingId=building:farm"},
      {.view = ViewId::CommonShareView, .args = "shareType=2", .window = true},
      {.view = ViewId::HeroDetailView, .args = "hid=\"40000031\""},
      {.view = ViewId::SummonAHeroView, .args = "hid=\"40000031\"", .window = true},
      {.view = ViewId::TechnologyTreeView, .args = "typeId=\"21000001\""},
      {.view = ViewId::RewardPreview, .args = "tid=\"30500001\"", .window = true},
      {.view = ViewId::OptionalChestView, .args = "gid=\"30500002\" number=1", .window = true},
      {.view = ViewId::QuickBuyView,
       .args = "targetGid=\"30020001\" needNumber=1L",
       .window = true},
      {.view = ViewId::CommonRewardView, .args = "treasurePackId=\"39000001\"", .window = true},
      {.view = ViewId::FuseThingView, .args = "goodsId=goods:30100004", .window = true},
      {.view = ViewId::AltarBoostView, .args = "buildingId=building:altar"},
      {.view = ViewId::FuryBuffView, .args = "title=\"Fury\"", .window = true},
      {.view = ViewId::TechnologyResearchView, .args = "type=\"research\" tId=\"20000101\""},
      {.view = ViewId::TechnologyEffectView, .args = "tid=\"20000101\"", .window = true},
      {.view = ViewId::DefaultNpcDialogView, .args = "dialog=\"Welcome,\"", .window = true},
      {.view = ViewId::UseGoodsView, .args = "targetId=\"30020001\"", .window = true},
      {.view = ViewId::MarchView,
       .args = "task=4 targetMapType=3 targetXy=479521 kingdom=\"001\" militaryAct=true"},
      {.view = ViewId::RallyDetailView,
       .args = "rallyId=1L",
       .known = "opens for a rally under way"},
      {.view = ViewId::RallyTimeChooseView,
       .args = "kingdom=\"001\" targetXy=476523 targetMapType=3",
       .window = true},
      {.view = ViewId::TextActivityView, .args = "eid=\"80000031\" eventId=1004L"},
      {.view = ViewId::LikeMeActivityView, .args = "eid=\"80000023\" eventId=1005L"},
      {.view = ViewId::PointAwardView, .args = "eid=\"80000001\" eventId=1001L"},
      {.view = ViewId::PointSpecialAwardView, .args = "eid=\"80000033\" eventId=1009L"},
      {.view = ViewId::EventRankView,
       .args = "eid=\"80000002\" eventId=1010L rankType=\"unit\" commonTitle=true"},
      {.view = ViewId::RankAwardView,
       .args = "eid=\"80000001\" eventId=1001L rankAward=\"soloRank\""},
      {.view = ViewId::LordRankView, .args = "eid=\"80000026\" eventId=1002L allServer=true"},
      {.view = ViewId::LordPastRankView, .args = "eid=\"80000026\""},
      {.view = ViewId::EventCalendarPopVView,
       .args = "eventid=\"80000031\" startdata=\"20260107\" enddata=\"20260109\"",
       .window = true},
      // A player reaches these only while something runs: a job to speed up, a march, a fight for
      // the kingdom. The established lord has none of them at first.
      {.view = ViewId::BuildSpeedView, .known = "opens for a building under construction"},
      {.view = ViewId::ResearchSpeedView, .known = "opens for a technology under research"},
      {.view = ViewId::TrainSpeedView, .known = "opens for a batch of soldiers in training"},
      {.view = ViewId::HealSpeedView, .known = "opens for a heal under way"},
      {.view = ViewId::TroopsSpeedView, .known = "opens for a marching troop"},
      {.view = ViewId::TrainSpeedView, .known = "opens for soldiers in training"},
      {.view = ViewId::HealSpeedView, .known = "opens for soldiers being healed"},
      {.view = ViewId::KingdomWarAlertView, .known = "opens while the kingdom's fight lasts"},
      {.view = ViewId::WorldMenuView, .known = "floats over a tapped tile of the world map"},
  };
  // The span takes its length from the array, so a new row needs no count to be changed, and rows
  // are seen in the order written. It owns nothing: it stays valid after the return only because
  // the table is static, built once and kept until the program ends. Without static the caller
  // would hold a view of a dead local array. Since the elements are const, callers share one table
  // and cannot alter it for each other.
  return kTable;
}

}  // namespace torvane::drive
