// The steps of the tutorial guide, and the questions asked about one.
//
//   const GuideData* step = Inst<GuideDataRepo>().Find("0005");
//   if (step && step->TimeTickNextGuide()) ...
//
// The forced guide's ids run from "0001" to "9999"; triggered guides start at "100000". Texts are
// "fg" + id + "_" + n for the forced guide's lines and "tg" + id + "_" + n for the others, from
// i18n/guide/guide_<language>.txt.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/ptr.h"
#include "toolkit/widget.h"
#include "ui/view.h"

namespace torvane::guide {

enum class GuideType { Dialog = 1, Introduce, City3D, Challege3D, UI, MainUI, Menu };
enum class TrigType { None, Land, Building, StaticBuilding, Chapter };
enum class TrigCond { None, OpenUI, Responce, OpenMenu, Directly, ChangeScene };

struct TrigCondition {
  TrigType trigType = TrigType::None;
  // A view's name and a path within it, joined by ":"; or a land, building or chapter id.
  std::string trigValue;
  TrigCond condition = TrigCond::None;
  std::string conditionValue;  // a message id as decimal text, or a scene's name
};

struct KeyStep {
  enum class StepAction {
    PreStep = 1,
    NextStep,
    CheckCompleteStep,
    MinStepInGroup,
    MaxStepInGroup,
    PointGuideId
  };
  StepAction stepAction = StepAction::NextStep;
  std::string pointGuideId;
};

struct TimeTick {
  enum class TickType { BuildingComplete, Research, Training, BuildingToFree };
  std::string tickKey;  // a building's kind, or a soldier's id
  int tickValue = 0;
  TickType tickType = TickType::BuildingComplete;
  std::string nextStepId;  // empty: the next of the group's last step
};

using IsLoopSelf = std::function<bool(const std::string&)>;

class GuideData {
 public:
  std::string stepId;
  std::string nextStepId;  // empty at the end of a chain
  int group = -1;
  GuideType type = GuideType::Dialog;
  TrigCondition trig;
  Direct direct = Direct::UP;
  std::vector<std::string> dialogList;
  int dialogIndex = 0;
  std::optional<TimeTick> timeTick;
  std::optional<KeyStep> keyStep;
  int loopSelfCount = 0;
  IsLoopSelf loopCheckAction;
  std::string actionParam;
  int trigSelfCount = 0;

  // The next line's text, and on to the one after; nothing once all have been taken.
  std::optional<std::string> DialogText();
  bool HasDialogText() const { return dialogIndex < static_cast<int>(dialogList.size()); }
  void Reset() { dialogIndex = 0; }
  void AddSelfTrigCount() { ++trigSelfCount; }
  bool IsLoopSelfCheck() const;
  bool TimeTickNextGuide() const;

  Ref<toolkit::Widget> Button() const { return button_; }
  void AddTrigClick(toolkit::Widget& button) { button_ = &button; }
  void RemoveTrigClick() { button_ = nullptr; }

 private:
  Ref<toolkit::Widget> button_;
};

// A dialog that pauses a campaign battle at the start of a turn.
struct BattleDialog {
  std::vector<std::string> dialogList;
  int dialogIndex = 0;
  int turnRound = 0;
  std::string hid;  // empty: the battle's first attacking hero

  std::optional<std::string> DialogText();
  bool isHasDialog() const;
  void Reset() { dialogIndex = 0; }
};

// A part of the battle screen framed at the start of a turn.
struct BattleMask {
  int turnRound = 0;
  std::string pointWhere;  // parts joined by "->"
  std::string _textTip;

  std::string TextTip() const;
};

class GuideDataRepo {
 public:
  static constexpr const char* TRIG_GUIDE_HERO_UPGRADE_ID = "100000";
  static constexpr const char* TRIG_GUIDE_HERO_UPGRADE_STAR_ID = "100201";
  static constexpr const char* TRIG_GUIDE_TALENT_ID = "300000";
  static constexpr const char* TRIG_GUIDE_APPOINT_RESOURCE_ID = "500000";
  static constexpr const char* TRIG_GUIDE_APPOINT_RECRUIT_ID = "500103";
  static constexpr const char* TRIG_GUIDE_COLLECT_AFK = "100101";
  static constexpr const char* TRIG_GUIDE_SUMMON_ID = "400000";
  static constexpr const char* TRIG_GUIDE_HERO_BTN_MAIN = "400004";
  static constexpr const char* TRIG_GUIDE_MARKET_ID = "600000";
  static constexpr const char* TRIG_GUIDE_DRAGON_ID = "700000";
  static constexpr const char* TRIG_GUIDE_CASTLE_LV4_SPEEDUP = "800201";
  static constexpr const char* TRIG_GUIDE_CASTLE_LV4_SPEEDUP_ALLIANCE = "800301";
  static constexpr const char* TRIG_GUIDE_MAP_ID = "800000";
  static constexpr const char* TRIG_GUIDE_SECOND_BUILD_QUEUE = "900001";
  static constexpr const char* TRIG_GUIDE_EXCHANGE_BATTLE_HERO = "900011";
  static constexpr const char* TRIG_GUIDE_EXCHANGE_LORD_HERO = "900021";
  static constexpr const char* TRIG_GUIDE_EXCHANGE_LORD_HERO_INNER = "900024";
  static constexpr const char* TRIG_GUIDE_COLLECT_RES = "900031";
  static constexpr const char* TRIG_GUIDE_COLLECT_SOLDIER = "900041";
  static constexpr const char* TRIG_GUIDE_RELIC = "900061";
  static constexpr const char* TRIG_SECONDE_HERO_GUARD = "900071";
  static constexpr const char* TRIG_DIAMOND_BANK = "900081";
  static constexpr const char* TRIG_TRIAL = "900095";
  static constexpr const char* TRIG_GUIDE_ARENA = "900091";
  static constexpr const char* JUST_SHOW_GUIDE_EXCHANGE_BATTLE_HERO = "900013";
  static constexpr const char* JUST_SHOW_GUIDE_ARENA_CHALLENGE = "900094";
  static constexpr const char* SPECIAL_BATTLE_SPEEDUP = "10000001";
  static constexpr const char* SECOND_HERO = "40000021";
  static constexpr const char* GUIDE_TALENT = "50002001";
  static constexpr const char* INTRODUCE_BLACKSMITH = "intro_1000";

  GuideDataRepo();

  // Lines back to their first, and the texts of the current language.
  void Init();
  // The key itself when there is no text for it.
  std::string I18NText(const std::string& key) const;
  static bool IsStartTrigId(std::string_view id);
  // The texts of a file, as Init reads it.
  static TextMap<std::string> ParseTexts(std::string_view file);

  GuideData* Find(std::string_view stepId);
  const OrderedMap<std::string, GuideData>& Steps() const { return guideDict; }
  BattleDialog* FindBattleDialog(std::string_view key);
  const BattleMask* FindBattleMask(std::string_view key) const;

 private:
  void Add(GuideData step);
  void AddForcedGuide();
  void AddTriggeredGuides();

  OrderedMap<std::string, GuideData> guideDict;
  OrderedMap<std::string, BattleDialog> battleDialogDict;
  OrderedMap<std::string, BattleMask> battleMaskDict;
  TextMap<std::string> _i18nTable;
};

// A step's number: its id as a number, or -1.
int StepNumber(std::string_view stepId);

// Starts the diamond bank's and the arena's guides once the player can use them.
namespace GuideTrigMgr {
bool CheckDiamondBank();
bool CheckArena();
}  // namespace GuideTrigMgr

}  // namespace torvane::guide
