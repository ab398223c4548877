// The jungle: the list of difficulties before a run, then the 5 by 5 board of the current floor
// with the army below it, the buff stones, the log and the way down to the next floor. The server
// decides every outcome; the screen turns stones, routes taps by the element's kind and animates
// what comes back.
//
//   OpenFull(ViewId::JungleView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "jungle/board_panel.h"
#include "jungle/components.h"
#include "jungle/item_data.h"
#include "jungle/jungle_item.h"
#include "proto/battle.h"
#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/window.h"
#include "ui/ports/jungle_board.h"
#include "ui/view.h"

namespace torvane::jungle {

class UIbuffcarditem;

struct UIJungleMain : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "JungleMain"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Controller& isShowFinger = Child("isShowFinger");
  toolkit::Button& exitButton = Child("exitButton");
  toolkit::List& tileList = Child("tileList");
  toolkit::List& buffList = Child("buffList");
  toolkit::Widget& buffGp = Child("buffGp");
  UIDifficultyMain& diffmain = Child("diffmain");
  toolkit::Text& floorLabel = Child("floorLabel");
  toolkit::Button& detailButton = Child("detailButton");
  UIBuffs& buffs = Child("buffs");
  toolkit::Button& recordButton = Child("recordButton");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Widget& broadmask = Child("broadmask");
  UIEnemyBroad& enemyBoard = Child("enemyBoard");
  UIDragonBroad& dragonBroad = Child("dragonBroad");
  UIArmBroad& armBroad = Child("armBroad");
  UIbroad& broad = Child("broad");
  toolkit::Widget& entergamemask = Child("entergamemask");
  toolkit::Widget& entergamem = Child("entergamem");
  toolkit::List& diffList = Child("diffList");
  toolkit::Widget& diffSelGroup = Child("diffSelGroup");
  toolkit::Widget& finger = Child("finger");
  toolkit::Text& fingerText = Child("fingerText");
  toolkit::Transition& Shake = Child("Shake");
};

class JungleView : public BaseView<UIJungleMain>, public JungleBoard {
 public:
  static constexpr ViewId kId = ViewId::JungleView;

  JungleView();
  // Both the list and the board cover the screen: the city behind them is not drawn.
  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // The difficulty list.
  void TryInitChallengData(const std::string& jid);
  static int GetMaxPage();

  // The replies.
  void EnterFirstGame();
  void EnterGameAfterNextFloor();
  void HideStone(UIJungleItem& item, int xy);
  void GetAward(int xy, UIJungleItem* item, int buffIndex, const std::vector<std::string>& things,
                const std::vector<std::pair<std::string, int>>& amounts);
  void Attackreward(int xy, UIJungleItem& item, bool canTwice, bool isMagic);
  void AttackFail(UIJungleItem& item, Ptr<JungleItemData> data,
                  const std::vector<Ptr<proto::RoundBattleResultData>>& rounds);
  void UseTrickRefresh(const std::string& type, UIJungleItem& item, int xy,
                       const std::vector<std::string>& openKeys);
  // The request failed: take off what the tap had put over the board.
  void RequestRefused();

  // From the cells and the windows.
  void TurnOverStone(int xy, UIJungleItem& item);
  void OnClickTileItem(UIJungleItem& item, Ptr<JungleItemData> data, const std::string& direct);
  void CheckItemType(UIJungleItem& item, Ptr<JungleItemData> data, const std::string& direct);
  void ChessChoose(const std::string& xy, int index, UIJungleItem* item, UIbuffcarditem* card);
  void PlayFight();
  void GetWrongPass();
  void SoliderGrowUp();
  void BossGrowUp();
  void HideGuide();
  void SetBroadMaskVisable(bool visible);
  void GetGameRewardLog(const std::string& thingId, int amount, const std::string& type, bool won);
  void NextFloor(int xy);
  void DragonLanded() override;
  UIJungleItem* GetUIitem(const std::string& type);
  std::vector<UIJungleItem*> Cells() const;

  // Shared by every instance of the screen for as long as the app runs; emptied at login.
  static std::vector<Ptr<RecordLog>>& recordDic();
  const std::vector<Ptr<JungleItemData>>& Items() const { return jungleItemList; }
  bool IsEnter() const { return isEnter; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::JUNGLE_RULE, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnOpen() override;

  void FirstRefresh();
  void InitLevelData();
  void EnterGame();
  void SetUpBroad();
  void InitBroad();
  void EnterGameEffect(int xy);
  void OnLongPress(Ptr<JungleItemData> data);
  void OnBroadMask();
  void OpenRecord();

  // Board actions.
  void SelectArms(int xy, UIJungleItem& item);
  void OpenChest(UIJungleItem& item);
  void PrisonPunish(UIJungleItem& item);
  void GetResourceTimePass(UIJungleItem& item);
  void RefreshTimePlay();
  void RefreshTimeKill();
  void HitLine(UIJungleItem& trick, bool column, int line, bool canTwice);
  void HitOpen(UIJungleItem& tower, const std::vector<std::string>& openKeys);
  void SetExit(bool canExit);

  // Awards.
  void RefreshReward(int xy, UIJungleItem& item);
  void BuffShow();
  void JungleGame();
  void RecordLogs(const std::string& eid, const std::string& type, int buffIndex, bool won,
                  bool useTrick);
  void GetAwardFly(UIJungleItem& item, const std::string& ids);
  void FlyOne(UIJungleItem& item, const std::string& id, bool buff, bool hero);
  void GetHeroFly(UIJungleItem& item, const config::JungleRuleElement& element);
  void GetBuffFly(UIJungleItem& item, const config::JungleRuleElement& element, int buffIndex);

  // The guide.
  void GuideCallLater(const std::string& id);
  void CheckGuide(const std::string& id);
  Ref<toolkit::Widget> FindGuideObject(const std::string& id);

  std::vector<int64_t>* heroId;
  int record = 0;
  Ptr<JungleItemData> jdata;
  std::vector<Ptr<JungleItemData>> jungleItemList;
  Ref<engine::Node> wrapper;
  bool isEnter = false;
  int page = 0;
  Ref<UIJungleItem> exitItem;
  std::vector<std::pair<std::string, int>> thingInfos;
  // The held buffs summed by buff id, in the order they first came.
  std::vector<std::pair<std::string, int>> buffIdDic;
  std::vector<Ptr<const config::JungleRule>> diffRows;
  float slidFrom = 0;
};

}  // namespace torvane::jungle
