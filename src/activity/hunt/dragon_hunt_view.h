// The dragon hunt: with a hero chosen beforehand the player shoots arrows from the bottom-left
// corner at dragons that fly across the sky from right to left. Kills earn dragon medals, raised
// by the hero's bonus, and titles; a dragon that gets away costs the hunter health. When the time
// runs out, the health is gone or the player quits, the kills go to the server and the result
// opens.
//
//   OpenFull(ViewId::DragonTrainerActivityView, huntBag);  // the start reply does this
//
// Threads: main thread only: frames, the second's tick, timers, tweens and the physics triggers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "config/tables/event_games.h"
#include "engine/behaviour.h"
#include "engine/cosmetic_seed.h"
#include "engine/node.h"
#include "engine/physics.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/gestures.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// One title as a hunt tracks it; the result lists those earned.
struct TitleConfig {
  std::map<std::string, int> dragonNeedDic;  // config dragon id to the kills it needs
  std::string titleName;
  int awardCount = 0;
  bool hasGet = false;
};

// The hunt's two names of each dragon kind.
const std::map<std::string, std::string>& configGidDict();
const std::map<std::string, std::string>& configTrainDict();

// A dragon's health; an arrow that enters its trigger scores on the open hunt.
class DragonTrainerGetScore : public engine::Behaviour {
 public:
  float maxHP = 100;
  float HP = 100;

  void ResetHp() { HP = maxHP; }

 private:
  void Awake() override;
  void OnEnter(engine::SphereTrigger& other);
};

struct UIDragonTrainerModel : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "DragonTrainerModel"};
  using Component::Component;

  toolkit::Holder& modelHolder = Child("modelHolder");
  toolkit::Holder& eventHolder = Child("eventHolder");
};

struct UIDragonTrainerModelPanel : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "DragonTrainerModelPanel"};
  using Component::Component;

  UIDragonTrainerModel& Dragon(int index) {
    return GetChild("modelPanel" + std::to_string(index)).As<UIDragonTrainerModel>();
  }
  UIDragonTrainerModel& Arrow(int index) {
    return GetChild("arrowModelPanel" + std::to_string(index)).As<UIDragonTrainerModel>();
  }
};

struct UIDragonTrainerActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DragonTrainerActivity"};
  using Window::Window;

  toolkit::Controller& confirmVisible = Child("confirmVisible");
  toolkit::Loader& background = Child("background");
  toolkit::Button& returnButton = Child("returnButton");
  toolkit::Text& time = Child("time");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Text& moonCakeNum = Child("moonCakeNum");
  UIThingIcon& moonIcon = Child("moonIcon");
  UIDragonTrainerModelPanel& modelPanel = Child("modelPanel");
  UIResourceIcon& ArrowIcon(int index) {
    return GetChild("elvenArrowIcon" + std::to_string(index)).As<UIResourceIcon>();
  }
  UIDragonIcon& DragonIcon(int index) {
    return GetChild("dragonIcon" + std::to_string(index)).As<UIDragonIcon>();
  }
  toolkit::Text& DragonCount(int index) {
    return GetChild("dragonCount" + std::to_string(index)).As<toolkit::Text>();
  }
  toolkit::Text& upLabel = Child("upLabel");
  toolkit::Widget& upGroup = Child("upGroup");
  toolkit::ProgressBar& hpBar = Child("hpBar");
  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& heroRate = Child("heroRate");
  toolkit::Widget& boow = Child("boow");
  toolkit::Button& closeButtonConfirm = Child("closeButtonConfirm");
  toolkit::Button& yesBtn = Child("yesBtn");
  toolkit::Button& noBtn = Child("noBtn");
};

class DragonTrainerActivityView : public BaseView<UIDragonTrainerActivity> {
 public:
  static constexpr ViewId kId = ViewId::DragonTrainerActivityView;
  static constexpr int kArrows = 5;
  static constexpr int kDragonSlots = 20;

  // The hunt covers the whole screen: the scene behind it is not drawn, for the frame rate.
  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override;
  void OnClose() override;
  // While the hunt runs, the back key asks whether to leave it, as its return button does, so that
  // the hunt and its kills are not lost.
  void CloseMySelf() override;

  void GetHurt();
  void OnGetScore(engine::Node& dragon, engine::SphereTrigger& arrow, DragonTrainerGetScore& score);
  void OnGameEnd();
  void PanCallback(const PanGesture& gesture);

  // The play box for a screen of that aspect: x to the right edge, y down to the bottom (negative).
  static Vector2 GetScreenBox(float aspect);
  // The force of a shot released at that touch, in pixels from the bottom left of a screen.
  static Vector2 AimVector(Vector2 touch, Vector2 screen);
  // The total that the screen shows for these kills.
  static int MedalAllCount(float medalScaleRate, int medalKillCount, int medalTitleCount);

  // What a journey and a test read.
  bool IsWaiting() const { return isGamewaiting; }
  bool IsRunning() const { return isGameRunning; }
  int LeftTime() const { return gameLeftTime; }
  float Hp() const { return hp; }
  int MedalAll() const { return medalAllCount; }
  int ArrowsInQuiver() const { return canUseArrow; }
  const std::map<std::string, int>& Kills() const { return scoreDic; }
  const std::vector<Ref<engine::Node>>& FlyingDragons() const { return useList; }
  Vector2 ScreenBox() const { return screenBox; }
  // Where an arrow shot with that force stands so many seconds later, if nothing stops it.
  Vector3 ArrowPositionAfter(Vector2 force, float seconds) const;
  // Where a point of the play box shows, in the root's coordinates.
  Vector2 BoxToRoot(Vector3 local) const;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void Update() override;
  void OnDispose() override;

  void InitSuitScreen();
  void OnWaitEnd();
  void CountKill(engine::Node& dragon, DragonTrainerGetScore& score,
                 const config::FlyingDragon& row);

  // The dragons.
  void InitDragon();
  void InitWithGid(const std::string& gid, int slot);
  void RandomTimeFly();
  void FlyOnce();
  Ref<engine::Node> GetFormPoolConfig();
  Ref<engine::Node> GetFormPoolRandom();
  void FlyFunction0(engine::Node& model);
  void FlyFunction1(engine::Node& model);
  void FlyFunction2(engine::Node& model);
  void FlyFunction3(engine::Node& model);
  void StartFlight(engine::Node& model);
  float FlightTime(const engine::Node& model);
  float FlightHeight();
  engine::Tween& TweenX(engine::Node& model, float x, float time);
  engine::Tween& TweenY(engine::Node& model, float y, float time);
  void FlyAcross(engine::Node& model);
  void ClimbThrough(engine::Node& model, const std::vector<float>& heights);
  void GetThrough(engine::Node& model);
  void ReturnToPool(engine::Node& model);
  bool LaunchesNow() const;

  // The bow and arrows.
  void InitArrow();
  void RotateArrow();
  Ref<engine::Node> GetArrow();
  void ReturnArrow(engine::Node& arrow);
  void RefreshArrowIcon();
  void ShowHolder(const engine::Node& node, bool shown);
  void NextArrowOnBow();
  void Park(engine::Node& arrow);
  Vector3 BowPosition() const { return {40, screenBox.y + 40, 1000}; }
  Vector3 ParkPosition() const { return {-50, screenBox.y - 50, 1000}; }

  Params bag_;
  int gameMaxTime = 60;
  int gameLeftTime = 8;
  bool isGamewaiting = false;
  bool isGameRunning = false;
  bool ended_ = false;
  float maxhp = 100, hp = 100;
  proto::Hero selectDataHero;
  float medalScaleRate = 1;
  Vector2 screenBox{1700, -710};
  std::map<std::string, int> scoreDic;
  std::map<std::string, toolkit::Text*> dragonCountLabelDic;
  std::vector<TitleConfig> cangetTitleList;
  std::vector<TitleConfig> titleConfigs;
  int medalKillCount = 0;
  int medalTitleCount = 0;
  int medalAllCount = 0;

  std::vector<toolkit::Holder*> modelHolderList;
  std::vector<Ref<engine::Node>> noUseList;
  std::vector<Ref<engine::Node>> useList;
  // In the group's order: a kind's place in the weighted choice.
  std::vector<std::pair<std::string, int>> countDic;
  float dragonFlyHeight = 0;
  float dragonFlyHeightRandom = 0;

  std::vector<UIResourceIcon*> arrowIconList;
  std::vector<toolkit::Holder*> arrowModelHolderList;
  std::vector<Ref<engine::Node>> noUseArrowModelList;
  std::vector<Ref<engine::Node>> useArrowModelList;
  std::vector<float> arrowCoolTimeList;
  int canUseArrow = kArrows;
  float arrowCoolTime = 2;
  bool isCanFire = true;
  float firaRate = 0.1f;
  float firaRateMax = 0.1f;
  Vector3 arrowDefaultRotation{-50, 90, 0};
  // The aim's force per unit, its caps, the bounds of the touch's share of the screen, its scale.
  static constexpr float arrowFlyForceX = 1000, arrowFlyForceY = 1000;
  static constexpr float arrowFlyForceMaxX = 750, arrowFlyForceMaxY = 690;
  static constexpr float minX = 0.1f, maxX = 0.8f, minY = 0.4f, maxY = 0.8f;
  static constexpr float offsetXY = 0.8f;
  Vector3 savedGravity_{0};
  Random dice_{engine::CosmeticSeed()};
};

}  // namespace torvane::activity
