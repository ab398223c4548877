// The city's main screen over the scene: the lord, the stock, the bottom menu and its marks, the
// side buttons, the task worth doing next, the chat strip and the marquee. The scene's panel makes
// it (ui/base_scene_ui.h), and it lives as long as the scene.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/local_cache.h"
#include "hud/ui_main.h"
#include "proto/fwd.h"
#include "ui/ports/main_screen.h"
#include "ui/view.h"
#include "ui/widgets/hud_side_buttons.h"

namespace torvane {
class ShopData;
namespace config {
struct PurchaseCategory;
struct Task;
}  // namespace config
}  // namespace torvane

namespace torvane::hud {

class MainView : public BaseView<UIMain>, public MainScreen {
 public:
  static constexpr ViewId kId = ViewId::MainView;

  void TimeProgress() override;
  void Update() override;

  Ref<toolkit::Widget> Control(std::string_view path) const override;
  std::vector<Ref<toolkit::Widget>> DiamondLabels() override;
  void ShowDiamondLabel(bool visible) override;
  void CheckAlert() override;
  void CheckNpcGuiderVisiable(bool checkAll, const std::vector<std::string>& npcTipIds) override;
  // The tip that the guiding character offers, "" when none.
  const std::string& TipToDo() const { return npcTipIdTodo; }
  void UpdateLazyNotifyData() override;
  void SetRedDot4Bag() override;
  void RefreshActivityState() override;
  void ResetShopIcon(const Records<proto::Store>* stores = nullptr) override;
  void ChatMsgNotify(proto::ChatChannel channel, Ptr<proto::ChatMessage> chatData) override;
  void ResetChatData(proto::ChatChannel channel) override;
  void ChangeChannelIdx() override;
  void RefreshChat() override;
  void EnterMoveState() override;
  void QuitMoveState() override;
  void setArenaCoinVisable(bool isVisable) override;
  void SetRecommendTask() override;
  void CoverRecommendTask(bool covered) override;
  void FingerTip() override;
  void ShowFingerTip2Hero() override;
  void ShowUIArrowTip(bool visible) override;
  bool BarCovers(Vector2 rootPoint, float margin) const override;
  SideReach SideControlsWithin(const engine::Rect& area) const override;
  std::optional<float> TopBarBottomOver(const engine::Rect& area) const override;

 private:
  void WatchData();
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnDispose() override;

  // Elements.
  void SetUser();
  void SetUserRole();
  void SetUserPower();
  void SetCity();
  void refreshArenaCoin();
  void CheckGameNotice();
  void SetUnionChat();
  void ReliefResChange();
  bool HasReliefResource() const;
  void SetBackground(const Params& params);
  void RefreshLazyLoginData(const Params& params);

  // Counters; the side buttons' are in side_.
  void CheckBattlePass();
  void ReliefSupplyTap();
  void CheckVipSupport();
  void SetBuildingQueue();
  void SetExtraBuildingQueue();
  // Each second: the battle pass's countdown.
  void CountDownBattlePass();

  // Pop-ups after login.
  bool _checkOpenUIActively(const Records<proto::ThingInfo>& nobilityAwards);
  void CheckMainCastleUpgrade(bool isClose);
  void CheckReliefRemindEnterUI();
  void CheckAndShowShop();
  std::vector<Ptr<const config::PurchaseCategory>> GetCanUseShopCate();
  // The live packs by the category of their group, the categories in the order first met; packs
  // of a group without a known category are left out.
  std::vector<std::pair<std::string, std::vector<Ptr<ShopData>>>> GetCateGoryDic();

  // The guiding character.
  void CheckNpcGuiderChange();
  // Keeps the tips that a change of `type` may touch, for the next refresh.
  void NoteNpcTips(DataType type);

  // Hints.
  // The campaign's mark, and the guiding character's tip once the idle loot is full.
  void RedDot4Challenge();
  void checkShowArenaTip();
  void CheckShowPowerChestTip();
  bool ShowPowerChest() const;
  // The tip shrinks away, is not shown again in this login, and the camera goes to the building.
  void LeaveTip(UIStatusIconqSquare& tip, bool RunMemory::* clicked, const std::string& building);
  // Over the building while it is in sight; else at the edge of the scene's free part nearest to
  // it, its arrow turned toward it. Each frame, so that it follows a drag or a zoom.
  // One placed before keeps its place, and this one moves along the edge out of its way.
  void PlaceSceneTip(UIStatusIconqSquare& tip, const std::string& building,
                     const UIStatusIconqSquare* before = nullptr);

  // Marks.
  void RedDot4Task();
  void RedDot4CdTask();
  void RedDot4Hero();
  void RedDot4Jungle();
  // The menu's jungle button is there by the jungle's rules alone; the castle's level, which opens
  // the jungle, changes only its mark.
  void CheckShowJungleBtn();
  void RedDot4Alliance();
  void RedDot4Mail();
  void RedDot4Bag();
  void findRecommendTask();
  void ShowRecommendTask();
  void _taskClaim();

  Ptr<const config::Task> recommendTask;
  // Made with the screen, in BeforeData.
  HudSideButtons* side_ = nullptr;
  int battlePassLeftTime = 0;
  Ref<engine::Node> bpVorleWrapper;
  bool lordTaskFinish = false;
  std::string npcTipIdTodo;
  // The tips of each data change since the last check, in the order the changes came.
  std::vector<std::vector<std::string>> changeNpcTipArr;
  // Where a claimed reward starts its flight: the middle of the bar's flag, on the root.
  Vector2 _taskClaimPos{0, 0};
  bool initUserInfo = true;
  Ref<engine::Node> userUpgradeWrapper;
  // The task bar shows unless a building is being moved or the guide's pointer lies over it.
  bool moving_ = false;
  bool covered_ = false;
  // The buildings that the scene's hints lead to, found once rather than in every frame.
  std::map<std::string, Ref<engine::Node>, std::less<>> sceneTipBuildings_;
};

}  // namespace torvane::hud
