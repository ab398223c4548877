/*
 * Builds the step tables of the tutorial and answers questions about single steps. The constructor
 * fills guideDict through the Row builder, and steps refer to one another by id text in
 * nextStepId, keyStep and timeTick, so an id without a row makes itself felt at run time, as a
 * guide that closes. Init has to run whenever the guide starts for a login: it resets the progress
 * that steps and dialogs carry and loads the texts of the current language. The condition methods
 * read live player data, whereas the DialogText methods move on by one line per call.
 */
#include "guide/guide_data.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/heroes.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/resources.h"
#include "proto/msg_id.h"
#include "rules/building_common.h"
#include "rules/lists.h"

namespace torvane::guide {
namespace {

using Action = KeyStep::StepAction;
using Tick = TimeTick::TickType;

// Must stay equal to the constant of the same name in guide.cpp, which sorts saved steps into the
// two kinds by it.
constexpr int kLastForcedNumber = 9999;

// Responses are compared with conditionValue as decimal text, so message ids enter the table in
// that form.
std::string Id(MsgId id) { return std::to_string(static_cast<int>(id)); }

// One row of the table, written as the table reads.
struct Row {
  // Finished by the chained setters and copied into the dictionary by Add. The row itself is
  // thrown away.
  GuideData data;

  // The next id may be empty, which ends the guide after this step, or a pair with a bar between,
  // which NextAfterCircleTap splits for 00141. Group -1 keeps the step out of any group.
  Row(std::string id, std::string next, int group, GuideType type) {
    data.stepId = std::move(id);
    data.nextStepId = std::move(next);
    data.group = group;
    data.type = type;
  }
  // The type decides how Trig reads the value: as a building, a static building or a plot of land.
  // It writes the same two fields as View, so a row uses one or the other.
  Row& On(TrigType trigType, std::string value) {
    data.trig.trigType = trigType;
    data.trig.trigValue = std::move(value);
    return *this;
  }
  // For steps inside a view. The value holds the view's name, a colon and the place in it, and the
  // name must match the ViewId exactly or the opened view is not recognised.
  Row& View(std::string value) { return On(TrigType::None, std::move(value)); }
  // What must happen before the step shows. The value is a message id for Responce and a scene
  // name for ChangeScene, and stays empty where the condition needs none.
  Row& When(TrigCond condition, std::string value = {}) {
    data.trig.condition = condition;
    data.trig.conditionValue = std::move(value);
    return *this;
  }
  // Makes the text keys from the id, so the constructor must have set it. Two lines on 0001 give
  // fg0001_1 and fg0001_2, and one line on 100101 gives tg100101_1. The same keys must stand in
  // the language files.
  Row& Lines(int count) {
    const char* prefix = StepNumber(data.stepId) > kLastForcedNumber ? "tg" : "fg";
    for (int n = 1; n <= count; ++n) {
      data.dialogList.push_back(Format("{0}{1}_{2}", prefix, data.stepId, n));
    }
    return *this;
  }
  // Lets the step move on without a tap once the condition holds. An empty next id sends
  // _checkTimeTick to the successor of the group's highest step.
  Row& Ticks(Tick type, std::string key, int value, std::string next) {
    data.timeTick = TimeTick{std::move(key), value, type, std::move(next)};
    return *this;
  }
  // Says where a login resumes if this was the saved step. The target matters for PointGuideId
  // alone.
  Row& Key(Action action, std::string target = {}) {
    data.keyStep = KeyStep{action, std::move(target)};
    return *this;
  }
  Row& Down() {
    data.direct = Direct::DOWN;
    return *this;
  }
  // The step may start again after its tap while fewer than count repeats are done and the
  // question, asked with param, says yes.
  Row& Repeats(int count, IsLoopSelf question, std::string param) {
    data.loopSelfCount = count;
    data.loopCheckAction = std::move(question);
    data.actionParam = std::move(param);
    return *this;
  }
};

// Whether the hero can still be upgraded with the souls that the player has.
bool HeroCanUpgrade(const std::string& hid) {
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return false;
  // Up to level 19 the hero passes whatever the player's level is. From 20 on it must be below the
  // player, so a hero at 25 needs a player at 26 or more.
  if (!(hero->level < 20 || hero->level < Data::User()->level)) return false;
  const auto& levels = Config::HeroUpgradeHashList()[hid];
  // A hero at level 5 is priced by row 4. When no row is left the answer is no, which also ends
  // the repeats of step 100003.
  const auto row = levels.Find(hero->level - 1);
  return row && Data::UserResource()->heroSoul >= row->HeroSoul;
}

}  // namespace

// Leading zeros carry no weight: 0012 is 12 and 00141 is 141. Text that is not a number gives -1,
// which lies outside the ranges that guide.cpp watches.
int StepNumber(std::string_view stepId) { return ParseInt(stepId).value_or(-1); }

// Hands out the current line and moves dialogIndex to the next, so asking twice skips a line. Once
// the lines are used up there is no value until Init resets the step.
std::optional<std::string> GuideData::DialogText() {
  if (!HasDialogText()) return std::nullopt;
  return Inst<GuideDataRepo>().I18NText(dialogList[static_cast<size_t>(dialogIndex++)]);
}

bool GuideData::IsLoopSelfCheck() const {
  // The order matters: the count is cheap, and an empty loopCheckAction must be ruled out before
  // it is called, since calling an empty std::function throws.
  return trigSelfCount < loopSelfCount && loopCheckAction && loopCheckAction(actionParam);
}

// Whether the step's goal is already reached, so that the guide can go on by itself. It is asked
// several times a second by the timer, and once by InitGuide before a resumed step is shown.
bool GuideData::TimeTickNextGuide() const {
  if (!timeTick) return false;
  const int now = GameUtils::NowUTC();
  const TimeTick& tick = *timeTick;
  switch (tick.tickType) {
    case Tick::BuildingComplete:
      // One building of the kind at the wanted level is enough, and a higher level counts as well.
      return std::ranges::any_of(Data::GetBuildingsByBid(tick.tickKey), [&](const auto& building) {
        return building->level >= tick.tickValue;
      });
    case Tick::BuildingToFree: {
      const auto buildings = Data::GetBuildingsByBid(tick.tickKey);
      // The emptiness test must come first, as front on an empty list is undefined. If the free
      // time were 300 seconds, a building with 240 left would pass and one with 301 would not. An
      // end time in the past gives a negative rest and passes too.
      return !buildings.empty() &&
             buildings.front()->stateEndTime - now <= BuildingCommon::GetBuildingFreeTime();
    }
    case Tick::Training: {
      const auto statistic = FirstWhere(Data::UserTaskStatisticss(), [&](const auto& record) {
        return record->sid == tick.tickKey;
      });
      // A player without a record for this soldier starts from zero.
      int64_t count = statistic ? statistic->value : 0;
      for (const auto& recruit : Data::SoldierRecruits()) {
        // Batches that have finished but still stand in the recruit list are added to the
        // statistic. With 12 on record and a finished batch of 8 the count is 20, which meets the
        // goal of 20 in step 0014. A batch that ends in this very second is not counted yet.
        if (recruit->sid == tick.tickKey && recruit->stateEndTime < now) count += recruit->count;
      }
      return count >= tick.tickValue;
    }
    case Tick::Research:
      return false;
  }
  return false;
}

std::optional<std::string> BattleDialog::DialogText() {
  // Running past the end gives no value and leaves the index where it is, so further calls are
  // harmless until Init resets the dialog.
  if (dialogIndex >= static_cast<int>(dialogList.size())) return std::nullopt;
  return Inst<GuideDataRepo>().I18NText(dialogList[static_cast<size_t>(dialogIndex++)]);
}

bool BattleDialog::isHasDialog() const {
  // Looks at the next line without using it up. A missing text still counts, because I18NText then
  // returns the key. A line counts as absent when the file gives it an empty value, for instance
  // by a lone backslash after the equals sign.
  return dialogIndex < static_cast<int>(dialogList.size()) &&
         !Inst<GuideDataRepo>().I18NText(dialogList[static_cast<size_t>(dialogIndex)]).empty();
}

// Looked up on each call rather than stored, so the tip follows the texts that Init loaded last.
std::string BattleMask::TextTip() const { return Inst<GuideDataRepo>().I18NText(_textTip); }

// Fills the tables once. None of this needs the texts, which come later with Init, so the rows
// hold keys and not words.
GuideDataRepo::GuideDataRepo() {
  AddForcedGuide();
  AddTriggeredGuides();
  const auto dialog = [this](const std::string& key, int turn, const std::string& line,
                             std::string hid = {}) {
    // The second value is dialogIndex, so a dialog starts at its first line. The key ends in the
    // turn: "33010001-2" belongs to turn 2. A repeated key would replace the earlier dialog.
    battleDialogDict[key] = BattleDialog{{line}, 0, turn, std::move(hid)};
  };
  dialog("33010001-1", 1, "bg33010001-1_1");
  dialog("33010001-2", 2, "bg33010001-2_1");
  dialog("33010003-1", 1, "bg33010003-1_1", SECOND_HERO);
  dialog("33010004-1", 1, "bg33010004-1_1", SECOND_HERO);
  dialog("33010005-1", 1, "bg33010005-1_1", SECOND_HERO);
  dialog("33010007-1", 1, "bg33010007-1_1", "40000012");
  dialog("33030005-1", 1, "bg33030005-1_1");
  // Shares its line with the dialog above, so a change to that text shows in both places.
  dialog("33040005-1", 1, "bg33030005-1_1");
  battleMaskDict["33010001-4"] = BattleMask{4, "righttop->enemyMorale", "bg33010001-4_1"};
}

void GuideDataRepo::Add(GuideData step) {
  // The id is copied first because the same call below moves the step away, and arguments are
  // evaluated in no fixed order. A second row with the same id replaces the first without a word.
  const std::string id = step.stepId;
  guideDict.insert_or_assign(id, std::move(step));
}

void GuideDataRepo::AddForcedGuide() {
  using enum GuideType;
  using enum TrigCond;
  // Used for both the trigger and the tick of 0005, which have to mean the same building.
  const std::string barracks = "11000017";
  const std::string startBuilding = Id(MsgId::ID_START_BUILDING);
  // The part before the colon is the view and the rest is the way to the object inside it, one
  // arrow for each level down.
  const std::string claimBar = "MainView:recommendTask->claimBtn";
  const std::string buildButton = "BuildUpgradeView:buildButton";
  const std::string train = "13000001";
  // The main chain runs through the four-digit ids, while five-digit ones are detours. Training
  // shows both uses: if 0014 was saved, a login goes on at 00141, and if 20 soldiers are ready
  // while a step waits, the tick jumps to 00151 and on to 00161, past the speed-up. In the same
  // way 00251 leads back into the campaign. MinStepInGroup sends 0012 and 0013 back to 0011, since
  // the menu or view they need is closed after a login.
  const std::vector<Row> rows{
      Row("0001", "0002", 0, Dialog).When(None).Lines(2),
      Row("0002", "0003", 0, City3D)
          .On(TrigType::Land, "10000018")
          .When(Directly)
          .Key(Action::MinStepInGroup),
      Row("0003", "0004", 0, UI)
          .View("BuildView:buildButton")
          .When(OpenUI)
          .Key(Action::MinStepInGroup),
      Row("0004", "0005", 0, UI).View(buildButton).When(OpenUI).Key(Action::MinStepInGroup),
      Row("0005", "0006", 0, City3D)
          .On(TrigType::Building, barracks)
          .When(Responce, startBuilding)
          .Lines(1)
          .Ticks(Tick::BuildingComplete, barracks, 1, "0006")
          .Key(Action::CheckCompleteStep),
      Row("0006", "0010", -1, MainUI)
          .View(claimBar)
          .When(Responce, Id(MsgId::ID_COMPLETE_BUILDING))
          .Lines(1),
      Row("0010", "0011", -1, Dialog).When(None).Lines(1),
      Row("0011", "0012", 2, City3D).On(TrigType::Building, barracks).When(Directly),
      Row("0012", "0013", 2, Menu)
          .View("MenuView:train")
          .When(OpenMenu)
          .Key(Action::MinStepInGroup),
      Row("0013", "0014", 2, UI)
          .View("BarracksView:recruitButton")
          .When(OpenUI)
          .Key(Action::MinStepInGroup),
      Row("0014", "0015", 2, UI)
          .View("BarracksView:speedButton")
          .When(Responce, Id(MsgId::ID_RECRUIT_SOLDIER))
          .Ticks(Tick::Training, train, 20, "00151")
          .Key(Action::PointGuideId, "00141"),
      Row("00141", "00142|00161", 2, City3D).On(TrigType::Building, barracks).When(Directly),
      Row("00142", "0015", 2, Menu)
          .View("MenuView:accelerate")
          .When(OpenMenu)
          .Ticks(Tick::Training, train, 20, "00151")
          .Key(Action::PointGuideId, "00141"),
      Row("0015", "0016", 2, UI)
          .View("TrainSpeedView:goodsList->childAt(1)->useButton")
          .When(OpenUI)
          .Ticks(Tick::Training, train, 20, "00151")
          .Key(Action::PointGuideId, "00141"),
      Row("00151", "00161", 2, City3D).On(TrigType::Building, barracks).When(Directly),
      Row("0016", "0020", -1, MainUI).View(claimBar).When(Responce, Id(MsgId::ID_SPEED_UP_RECRUIT)),
      Row("00161", "0020", -1, MainUI).View(claimBar).When(Responce, Id(MsgId::ID_GET_SOLDIER)),
      Row("0020", "0021", -1, Dialog).When(None).Lines(1),
      Row("0021", "0022", 3, MainUI).View("MainView:challengeBtn").When(Directly).Lines(1).Down(),
      Row("0022", "0023", 3, Challege3D)
          .On(TrigType::Chapter, "33010001")
          .When(ChangeScene, "ChallengeScene")
          .Key(Action::MinStepInGroup),
      Row("0023", "0024", 3, UI)
          .View("ChallengeStageView:attackButton")
          .When(OpenUI)
          .Key(Action::MinStepInGroup),
      Row("0024", "0025", 3, UI)
          .View("ChallengeAtkView:btnMarch")
          .When(OpenUI)
          .Key(Action::MinStepInGroup),
      Row("0025", "0030", 3, UI)
          .View("ChallengeResultView:closeButton")
          .When(OpenUI)
          .Key(Action::PointGuideId, "00251"),
      Row("00251", "0030", 3, MainUI).View("MainView:challengeBtn").When(Directly).Lines(1).Down(),
      Row("0030", "0031", -1, Challege3D)
          .On(TrigType::Chapter, "33010002")
          .When(ChangeScene, "ChallengeScene")
          .Key(Action::PointGuideId, "00251"),
      Row("0031", "0032", -1, UI)
          .View("ChallengeStageView:attackButton")
          .When(OpenUI)
          .Key(Action::PointGuideId, "00251"),
      Row("0032", "0033", -1, UI)
          .View("ChallengeAtkView:btnMarch")
          .When(OpenUI)
          .Key(Action::PointGuideId, "00251"),
      Row("0033", "0034", -1, UI)
          .View("ChallengeResultView:closeButton")
          .When(OpenUI)
          .Key(Action::PointGuideId, "00401"),
      Row("0034", "0040", -1, UI).View("ChallengeMainView:closeButton").When(OpenUI),
      Row("00401", "0041", -1, Dialog).When(Directly).Lines(2),
      Row("0040", "0041", -1, Dialog).When(ChangeScene, "CityScene").Lines(2),
  };
  // The order of the rows has no effect, because the links go by id.
  for (const Row& row : rows) Add(row.data);

  // The four fields after the campaign: a plot, its build button, and the wait for the building.
  struct Field {
    // The plot of land, the building that goes up on it, and the step to follow once it stands.
    std::string land, bid, next;
  };
  // Each next id must be the first step of the following stem, or the chain breaks. The last field
  // leads to 9999, the closing dialog.
  const std::vector<std::pair<std::string, Field>> fields{
      {"004", {"10000043", "11000014", "0051"}},
      {"005", {"10000031", "11000012", "0061"}},
      {"006", {"10000026", "11000011", "0071"}},
      {"007", {"10000039", "11000013", "9999"}},
  };
  // Makes three steps from each stem. For "004" that is 0041 for the plot, 0042 for the build
  // button and 0043 for the wait, which then goes on to 0051. Steps 0040 and 00401 both lead into
  // 0041.
  for (const auto& [stem, field] : fields) {
    const std::string plot = stem + "1";
    const std::string build = stem + "2";
    const std::string wait = stem + "3";
    // Without a key step, a login resumes at this very step, which works because a plot needs no
    // open view.
    Add(Row(plot, build, -1, City3D).On(TrigType::Land, field.land).When(Directly).Lines(1).data);
    // A login cannot resume here, as the build view is closed by then, so it goes back to the plot
    // that opens it.
    Add(Row(build, wait, -1, UI)
            .View(buildButton)
            .When(OpenUI)
            .Key(Action::PointGuideId, plot)
            .data);
    // The target stands twice on purpose: as the next id after a tap and as the tick's jump when
    // the building reaches level 1. If it was finished while the player was away, InitGuide
    // notices through the tick and skips the wait.
    Add(Row(wait, field.next, -1, City3D)
            .On(TrigType::Building, field.bid)
            .When(Responce, startBuilding)
            .Ticks(Tick::BuildingComplete, field.bid, 1, field.next)
            .Key(Action::CheckCompleteStep)
            .data);
  }
  // Its empty next id ends the chain, and once it is saved InitGuide treats the forced part as
  // finished.
  Add(Row("9999", "", -1, Dialog).When(Directly).Lines(1).data);
}

void GuideDataRepo::AddTriggeredGuides() {
  using enum GuideType;
  using enum TrigCond;
  // Ids from the configuration, so that these rows follow its tables. Ids written out in the rows
  // below have to be kept in step by hand.
  const auto& kinds = Config::BuildingIds();
  const std::string castle = kinds.CastleId;
  const std::string startBuilding = Id(MsgId::ID_START_BUILDING);
  // Joined with a building id, this makes values like ">Collect|" plus the id, which go to
  // _pointToBuilding as they are.
  const std::string collect = ">Collect|";
  // The castle steps from 800201 to 800302 jump here as soon as the remaining time is within the
  // free limit, wherever the player is among them.
  const std::string toFree = "800901";
  // Each guide is a short chain of its own. An empty next id ends it, and so does an id without a
  // row: 100102 names 100103, which is not in the table, and Trig then closes the guide. Chains
  // may share an end, as 800302 joins the speed-up steps at 800202. Step 100003 shows up to three
  // repeats while HeroCanUpgrade agrees. Steps in a group from 1001 on can be picked up again by
  // InitGuide, those with -1 cannot.
  const std::vector<Row> rows{
      Row("100101", "100102", -1, UI)
          .View("ChallengeMainView:collectButton")
          .When(Directly)
          .Lines(1)
          .Down(),
      Row("100102", "100103", -1, UI).View("ChallengeMainView:closeButton").When(Directly).Lines(1),
      Row("100000", "100002", -1, UI)
          .View(std::string("HeroView:") + SECOND_HERO)
          .When(OpenUI)
          .Lines(1),
      Row("100002", "100003", -1, Introduce).View("HeroDetailView:attrIcon").When(OpenUI).Lines(1),
      Row("100003", "100004", -1, UI)
          .View("HeroDetailView:upgradeButton")
          .When(Directly)
          .Lines(1)
          .Repeats(3, HeroCanUpgrade, SECOND_HERO),
      Row("100004", "", -1, UI).View("HeroDetailView:closeButton").When(Directly).Lines(1),
      Row("100201", "100202", -1, UI).View("HeroView:findHid").When(OpenUI).Lines(1),
      Row("100202", "", -1, UI).View("HeroDetailView:activeButton").When(OpenUI).Lines(1),
      Row("300000", "300002", -1, Dialog).View("MainRoleView:talentButton").When(OpenUI).Lines(1),
      Row("300002", "300003", 1001, UI).View("MainRoleView:talentButton").When(Directly).Lines(1),
      Row("300003", "300004", 1001, UI)
          .View(std::string("TalentConfigView:") + GUIDE_TALENT)
          .When(OpenUI)
          .Lines(1),
      Row("300004", "300005", 1001, UI)
          .View("TalentDetailView:upgradeButton")
          .When(OpenUI)
          .Lines(1),
      Row("300005", "", -1, Dialog).When(Directly).Lines(1),
      Row("400000", "400001", 1002, Dialog).When(ChangeScene, "CityScene").Lines(1),
      Row("400001", "400002", 1002, City3D).On(TrigType::StaticBuilding, "11000001").When(Directly),
      Row("400002", "400003", 1002, UI)
          .View("SummonView:advSummonButon")
          .When(OpenUI)
          .Key(Action::PointGuideId, "400004"),
      Row("400004", "", 1003, MainUI).View("MainView:menu->heroBtn").When(Directly).Lines(1).Down(),
      Row("500000", "500003", 1003, Dialog).View("0").When(OpenUI).Lines(1),
      Row("500003", "500004", 1003, UI)
          .View("AppointOfficerView:postFirst->mainGroove->plusLoader")
          .When(Directly),
      Row("500004", "", -1, Dialog).View("AppointHerosView:AnyWhere").When(OpenUI).Lines(1),
      Row("500103", "500104", -1, UI).View("AppointOfficerView:militaryTab").When(OpenUI),
      Row("500104", "500105", -1, UI)
          .View("AppointOfficerView:postFirst->mainGroove->plusLoader")
          .When(Directly),
      Row("500105", "", -1, Dialog).View("AppointHerosView:AnyWhere").When(OpenUI).Lines(1),
      Row("600000", "600001", 2000, Dialog).When(ChangeScene, "CityScene").Lines(1),
      Row("600001", "600002", 2000, City3D).On(TrigType::StaticBuilding, "11000002").When(Directly),
      Row("600002", "", 2000, Dialog).View("MarketView:Anywhere").When(OpenUI).Lines(1),
      Row("700000", "700001", 2001, Dialog).When(ChangeScene, "CityScene").Lines(1),
      Row("700001", "700002", 2002, City3D).On(TrigType::StaticBuilding, "11000003").When(Directly),
      Row("700002", "700003", 2003, Menu).View("MenuView:train_dragon").When(OpenMenu),
      Row("700003", "", 2004, Dialog).View("DragonView:Anywhere").When(OpenUI).Lines(1),
      Row("800000", "800001", 2005, Dialog).When(Directly).Lines(1),
      Row("800001", "", -1, MainUI)
          .View("MainView:sceneSwitchButton")
          .When(Directly)
          .Lines(1)
          .Down(),
      Row("800101", "800102", -1, Dialog).When(Directly).Lines(2),
      Row("800102", "", -1, MainUI)
          .View("WorldMainView:sceneSwitchButton")
          .When(Directly)
          .Lines(1)
          .Down(),
      Row("800201", "800202", -1, City3D)
          .On(TrigType::Building, castle)
          .When(Directly)
          .Ticks(Tick::BuildingToFree, castle, 3, toFree),
      Row("800202", "800203", -1, Menu)
          .View("MenuView:accelerate")
          .When(OpenMenu)
          .Ticks(Tick::BuildingToFree, castle, 3, toFree),
      Row("800203", "800901", -1, UI)
          .View("BuildSpeedView:item(1800)")
          .When(OpenUI)
          .Ticks(Tick::BuildingToFree, castle, 3, toFree),
      Row("800901", "800902", -1, City3D)
          .On(TrigType::Building, castle)
          .When(Directly)
          .Lines(1)
          .Ticks(Tick::BuildingComplete, castle, 4, ""),
      Row("800301", "800302", -1, City3D)
          .On(TrigType::Building, castle)
          .When(Directly)
          .Lines(1)
          .Ticks(Tick::BuildingToFree, castle, 3, toFree),
      Row("800302", "800202", -1, City3D)
          .On(TrigType::Building, castle)
          .When(Directly)
          .Lines(1)
          .Ticks(Tick::BuildingToFree, castle, 3, toFree),
      Row("900001", "900002", -1, Dialog).When(Directly).Lines(1),
      Row("900002", "", -1, MainUI).View("MainView:extraBuildingQueue").When(Directly).Lines(1),
      Row("900011", "900012", -1, Dialog).View("ChallengeAtkView:any").When(OpenUI).Lines(1),
      Row("900012", "", -1, UI)
          .View("ChallengeAtkView:heroHole1->heroIcon")
          .When(Directly)
          .Lines(1),
      Row("900013", "900014", -1, UI).When(Directly).Lines(1),
      Row("900014", "", -1, UI)
          .View("ChallengeAtkView:chooseCom->sureButton")
          .When(Directly)
          .Lines(1),
      Row("900021", "900022", -1, Dialog).View("MainRoleView:any").When(OpenUI).Lines(1),
      Row("900022", "900023", -1, UI).View("MainRoleView:LeaderButton").When(Directly).Lines(1),
      Row("900023", "900024", -1, Dialog).View("ChangeLeaderView:any").When(OpenUI).Lines(1),
      Row("900024", "", -1, UI).View("ChangeLeaderView:findHid").When(Directly),
      Row("900031", "900032", -1, Dialog).When(Directly).Lines(1),
      Row("900032", "900033", -1, City3D)
          .On(TrigType::Building, collect + kinds.ResourceRockId)
          .When(Directly)
          .Lines(1),
      Row("900033", "900034", -1, City3D)
          .On(TrigType::Building, collect + kinds.ResourceIronId)
          .When(Directly)
          .Lines(1),
      Row("900034", "", -1, Dialog).When(Directly).Lines(1),
      Row("900041", "900042", -1, Dialog).When(Directly).Lines(1),
      Row("900042", "900043", -1, City3D)
          .On(TrigType::Building, collect + kinds.BarracksId)
          .When(Directly)
          .Lines(1),
      Row("900051", "900052", -1, Dialog).When(Directly).Lines(1),
      Row("900052", "", -1, City3D).On(TrigType::StaticBuilding, kinds.RankId).When(Directly),
      Row("900061", "900062", -1, Dialog).When(Directly).Lines(1),
      Row("900062", "900063", -1, City3D)
          .On(TrigType::StaticBuilding, kinds.RelicId)
          .When(Directly)
          .Lines(1),
      Row("900063", "", -1, Dialog).When(Directly).Lines(1),
      Row("900071", "900072", -1, Dialog).When(Directly).Lines(1),
      Row("900072", "900073", -1, City3D)
          .On(TrigType::Building, kinds.WallId)
          .When(Directly)
          .Lines(1),
      Row("900073", "900074", -1, Menu).View("MenuView:defence").When(OpenMenu),
      Row("900074", "900075", -1, UI).View("WallDefenceView:garrisonButton").When(OpenUI).Lines(1),
      Row("900075", "", -1, Dialog).View("GarrisonInfoView:any").When(OpenUI).Lines(1),
      Row("900081", "900082", -1, Dialog).When(Directly).Lines(1),
      Row("900082", "900083", -1, City3D).On(TrigType::Land, "10000051").When(Directly).Lines(1),
      Row("900083", "900084", -1, UI).View("BuildUpgradeView:buildButton").When(OpenUI),
      Row("900084", "900085", -1, City3D)
          .On(TrigType::Building, kinds.TreasureTroveId)
          .When(Responce, startBuilding)
          .Lines(1)
          .Ticks(Tick::BuildingComplete, kinds.TreasureTroveId, 1, "900085"),
      Row("900085", "900086", -1, Dialog).When(Responce, Id(MsgId::ID_COMPLETE_BUILDING)).Lines(1),
      Row("900086", "900087", -1, City3D)
          .On(TrigType::Building, kinds.TreasureTroveId)
          .When(Directly)
          .Lines(1),
      Row("900087", "900088", -1, Menu).View("MenuView:investment").When(OpenMenu),
      Row("900088", "", -1, Dialog).View("DiamondBankView:any").When(OpenUI).Lines(1),
      Row("900091", "900092", -1, Dialog).When(Directly).Lines(1),
      Row("900092", "900093", -1, City3D)
          .On(TrigType::StaticBuilding, kinds.ArenaId)
          .When(Directly)
          .Lines(1),
      Row("900093", "", -1, UI).View("ArenaMainView:setDefenceBtn").When(OpenUI).Lines(1),
      Row("900094", "", -1, UI).When(Directly).Lines(1),
      Row("900095", "900096", -1, Dialog).When(Directly).Lines(1),
      Row("900096", "900097", -1, Dialog).When(Directly).Lines(1),
      Row("900097", "", -1, Dialog).When(Directly).Lines(1),
  };
  for (const Row& row : rows) Add(row.data);
}

// Brings the repository back to a fresh start. The step table itself outlives a login, so what the
// last player used up of it has to be reset.
void GuideDataRepo::Init() {
  for (auto& [id, step] : guideDict) step.Reset();
  for (auto& [key, dialog] : battleDialogDict) dialog.Reset();
  // Emptied before the early return below, so that texts of a former language never linger. If no
  // file is found, the table stays empty and the keys themselves are shown.
  _i18nTable.clear();
  const std::string& language = Language();
  // The code goes into a path: it must stay one name.
  if (language.empty() || language.find_first_of("./\\") != language.npos) return;
  if (const auto file = engine::Resources::Read(Format("i18n/guide/guide_{0}.txt", language))) {
    _i18nTable = ParseTexts(*file);
  }
}

// Reads one key=value pair per line and skips what does not fit instead of failing. A line such as
// fg0001_1=Hello with a trailing backslash yields the key fg0001_1 and the text Hello.
TextMap<std::string> GuideDataRepo::ParseTexts(std::string_view file) {
  TextMap<std::string> texts;
  for (std::string_view line : Split(file, '\n')) {
    // Blanks before the key are dropped, so an indented comment is still seen as one. Blanks after
    // the key or around the value are kept.
    const size_t start = line.find_first_not_of(" \t");
    if (start == line.npos) continue;
    line.remove_prefix(start);
    if (line.starts_with('#')) continue;
    const size_t equals = line.find('=');
    // At least one character is needed on both sides: "a=" has size 2 and 1 + 2 exceeds it, so it
    // is skipped, while "a=b" passes. The first equals sign splits the line, and later ones belong
    // to the text.
    if (equals == line.npos || equals < 1 || equals + 2 > line.size()) continue;
    // Trailing backslashes and carriage returns are cut off below, in any mix, so files with
    // Windows line ends read the same. What is left may be empty and is stored even so.
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && (value.back() == '\\' || value.back() == '\r')) value.remove_suffix(1);
    // The first of two lines with the same key wins, since try_emplace leaves an existing entry as
    // it is.
    texts.try_emplace(std::string(line.substr(0, equals)), value);
  }
  return texts;
}

std::string GuideDataRepo::I18NText(const std::string& key) const {
  // An unknown key comes back unchanged, so a missing translation shows up on the screen and
  // callers need no error path.
  const auto found = _i18nTable.find(key);
  return found == _i18nTable.end() ? key : found->second;
}

bool GuideDataRepo::IsStartTrigId(std::string_view id) {
  // First steps of guides, plus 400004, where 400002 resumes. The trigger check consults the
  // device's list just for these, so a new guide that begins on a view needs its first id here.
  // Otherwise the server's record alone, read at login, could keep it from starting twice.
  static constexpr std::string_view kStarts[] = {"100000", "100201", "300000", "500000", "500103",
                                                 "100101", "400000", "400004", "600000", "700000",
                                                 "800201", "800301", "800000", "900001", "900011",
                                                 "900021", "900031", "900041", "900061", "900081"};
  return HasItem(kStarts, id);
}

// Null when the table has no such step, which callers must test. The step is handed out for
// changing, because its dialog position and repeat count live in it.
GuideData* GuideDataRepo::Find(std::string_view stepId) { return guideDict.Find(stepId); }

BattleDialog* GuideDataRepo::FindBattleDialog(std::string_view key) {
  // Also open to change, since reading a line moves the dialog on.
  return battleDialogDict.Find(key);
}

const BattleMask* GuideDataRepo::FindBattleMask(std::string_view key) const {
  // Constant, unlike the two above: a mask keeps no progress, and Init has nothing to reset in it.
  return battleMaskDict.Find(key);
}

}  // namespace torvane::guide
