// Strengthening a soul by feeding it others: the soul and its experience, the souls that may be
// eaten with four ways to sort them, what the choice costs in hero soul and what it would bring.
// The intensify plays its experience and a fuse before the request goes.
//
//   OpenWindow(ViewId::IntensifySoulView, {{"soulId", id}, {"heroId", heroId}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "data/data.h"
#include "hero/soul/change_soul_view.h"
#include "toolkit/range.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hero {

// A soul's experience as food: its own, and more for its level.
int FoodValue(const proto::Soul& food);
// The experience inside the soul's level.
int ExpInLevel(const proto::Soul& soul);
// The main attribute's value at a level.
float MainValueAt(const proto::Soul& soul, int level);

// One way to sort, whose arrow shows the direction.
struct UISoulSortTab : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "IntensifyButton"};
  using Button::Button;

  toolkit::Controller& state = Child("state");
};

// A soul's attributes, with a lock, beside the food list.
struct UISoulAttrPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SoulAttrPop"};
  using Component::Component;

  void InitWithId(int64_t soulId);

  toolkit::Controller& lockState = Child("lockState");
  toolkit::Text& title = Child("title");
  toolkit::Text& level = Child("level");
  toolkit::Text& suitBuff = Child("suitBuff");
  toolkit::List& AttributeList = Child("AttributeList");
  UIAttributeItem& attributeBuff = Child("attributeBuff");
  UISoulIcon& soulIcon = Child("soulIcon");
  toolkit::Button& lockButton = Child("lockButton");
  toolkit::Button& unlockButton = Child("unlockButton");

 private:
  int64_t soulId_ = 0;
};

struct UIIntensifySoul : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "IntensifySoul"};
  using Window::Window;

  toolkit::Controller& bagState = Child("bagState");
  toolkit::Controller& levelState = Child("levelState");
  toolkit::Controller& levelMax = Child("levelMax");
  UISoulIcon& soulIcon = Child("soulIcon");
  UISoulState& soulState = Child("soulState");
  toolkit::Text& levelNum = Child("levelNum");
  toolkit::Text& buffName = Child("buffName");
  toolkit::ProgressBar& experienceBar = Child("experienceBar");
  toolkit::Text& expTitle = Child("expTitle");
  toolkit::List& buffList = Child("buffList");
  toolkit::Text& nextLevelNum = Child("nextLevelNum");
  toolkit::Text& name = Child("name");
  toolkit::Text& value = Child("value");
  toolkit::Text& suitBuff = Child("suitBuff");
  toolkit::List& soulList = Child("soulList");
  UISoulSortTab& levelButton = Child("levelButton");
  UISoulSortTab& seatButton = Child("seatButton");
  UISoulSortTab& qualityButton = Child("qualityButton");
  UISoulSortTab& typeButton = Child("typeButton");
  toolkit::Widget& soulListPop = Child("soulListPop");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Controller& heroSoulColor = Child("heroSoulColor");
  toolkit::Text& heroSoulTopLabel = Child("heroSoulTopLabel");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  toolkit::Button& plusButton = Child("plusButton");
  toolkit::Button& intensifyButton = Child("intensifyButton");
  toolkit::Holder& effectHolder = Child("effectHolder");
  toolkit::Widget& gameMask = Child("gameMask");
};

class IntensifySoulView : public BaseView<UIIntensifySoul> {
 public:
  static constexpr ViewId kId = ViewId::IntensifySoulView;
  static constexpr int kMinCells = 15;

  void GetLockSoul(bool locked, int64_t lockedSoulId);
  // Asks to lock or unlock a soul; they need no screen, so that its pop-up can ask too.
  static void LockMessage(int64_t id);
  static void UnlockMessage(int64_t id);

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::SOULS, DataType::HEROS, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void BeforeOpen() override;

  Ptr<proto::Soul> Target() const { return Data::SoulById(soulId); }
  void ClearList();
  void SortBy(UISoulSortTab& tab, const std::string& type);
  void GetSoulList();
  void InitExp();
  void OnCell(int64_t id);
  void SetSoulState(int64_t id, bool add);
  void GetExpBarValue(int value);
  bool ShowHeroSoul();
  void ShowLevelUp(int value);
  void ShowSoulAttr();
  void Pop(int64_t id);
  void Intensify();

  // The animation (intensify_effect.cpp).
  void ExpBarEffect(Params params);
  void ExpEffect(int step, int fill, Params params);
  void SendCommandIntensify(int endValue, float seconds, Params params);
  void ShowEffect(Params params);

  int64_t soulId = 0;
  int64_t heroId = 0;
  std::vector<Ptr<proto::Soul>> soulList;
  std::vector<int64_t> foodList;
  int expValue = 0;
  int expBarEffectValue = 0;
  int heroSoulValue = 0;
  int levelNum = 0;
  bool canOnclick = true;
  double oldValue = 0;
  float preMainValue = 0;
  std::vector<std::string> preSubAttr;
  std::vector<std::string> preSubValue;
  std::string sortType = "level";
  Ref<engine::Node> fuseWrapper;
};

// What an intensify changed on the soul.
struct UILevelAttributeItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "LevelAttributeItem"};
  using Component::Component;

  void InitWithId(std::string_view previousId, std::string_view id, float before, float after);

  toolkit::Controller& colorState = Child("colorState");
  toolkit::Text& name = Child("name");
  toolkit::Text& bfValue = Child("bfValue");
  toolkit::Text& afValue = Child("afValue");
  toolkit::Widget& icon_new = Child("icon_new");
};

struct UILevelUp : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "LevelUp"};
  using Window::Window;

  UISoulIcon& soulIcon = Child("soulIcon");
  toolkit::Text& preLevel = Child("preLevel");
  toolkit::Text& afterLevel = Child("afterLevel");
  toolkit::List& AttributeList = Child("AttributeList");
  toolkit::Holder& effectHolder = Child("effectHolder");
};

class LevelUpView : public BaseView<UILevelUp> {
 public:
  static constexpr ViewId kId = ViewId::LevelUpView;

 private:
  void BeforeData() override;
  void SetData() override;
  void BeforeOpen() override;

  int64_t soulId = 0;
  int levelNum = 0;
  int level = 0;
  float preMainValue = 0;
  std::vector<std::string> preSubAttr;
  std::vector<std::string> preSubValue;
  bool hasPre_ = false;
};

}  // namespace torvane::hero
