// The small components of the jungle's package: the element pop-ups and their reward items, the
// log pop-up, the buff stones and lines, the difficulty buttons and banner, and the rows and slots
// of the army panel and its boards.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/jungle.h"
#include "jungle/item_data.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::jungle {

class UIArmBroad;
class UIDragonBroad;

// What an element is: its title and description.
class UILongPressPop2 : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "LongPressPop2"};
  using Component::Component;

  void InitWitnData(Ptr<JungleItemData> model);
  void InitWithNameAndDesc(const std::string& name, const std::string& desc);

  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& title1 = Child("title1");
  toolkit::Text& descTxt = Child("descTxt");

 private:
  Ptr<JungleItemData> data;
  Ptr<const config::JungleRuleElement> cfg;
};

// One thing, hero or dragon that an element gives.
class UIJuangleItemPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "JuangleItemPop"};
  using Component::Component;

  void InitWithTidAndNum(const std::string& tid, const std::string& num, const std::string& kind);

  toolkit::Button& rewardItem = Child("rewardItem");
};

// What an element is and what it gives.
class UILongPressPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "LongPressPop"};
  using Component::Component;

  void InitWitnData(Ptr<JungleItemData> model);

  toolkit::Controller& isOnce = Child("isOnce");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& title1 = Child("title1");
  toolkit::Text& descTxt = Child("descTxt");
  toolkit::Text& title2 = Child("title2");
  toolkit::List& rewardList = Child("rewardList");

 private:
  void ShowList(std::vector<std::string> ids, std::vector<std::string> amounts, std::string kind);

  Ptr<JungleItemData> data;
  Ptr<const config::JungleRuleElement> cfg;
};

// The pop-up that fits an element: the full one when it gives something.
toolkit::Component& CreateElementPop(Object* owner, const Ptr<JungleItemData>& model);

class UIRecordItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "RecordItem"};
  using Component::Component;

  void InitRecord(const std::vector<Ptr<RecordLog>>& logs, int index);

  toolkit::Text& descTxt = Child("descTxt");
};

class UIRecordPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "RecordPop"};
  using Component::Component;

  void InitMe(int count, const std::vector<Ptr<RecordLog>>& logs);

  toolkit::List& recordList = Child("recordList");

 private:
  std::vector<Ptr<RecordLog>> logs_;
};

class UIBuffitem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "Buffitem"};
  using Component::Component;

  void Init(const std::string& buffId, int value);

  toolkit::Text& buffname = Child("buffname");
  toolkit::Text& buffvalue = Child("buffvalue");
};

class UIBuffstone : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "Buffstone"};
  using Component::Component;

  void Init(const std::string& quality, int count);

  toolkit::Controller& select = Child("select");
  toolkit::Controller& colorselect = Child("colorselect");
  toolkit::Controller& wordselect = Child("wordselect");
  toolkit::Text& numtitle = Child("numtitle");
};

class UIBuffs : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "Buffs"};
  using Component::Component;

  UIBuffstone& bluebutton = Child("bluebutton");
  UIBuffstone& purplebutton = Child("purplebutton");
  UIBuffstone& goldbutton = Child("goldbutton");
};

// The difficulty of the run, over the board.
class UIDifficultyMain : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "DifficultyMain"};
  using Component::Component;

  toolkit::Controller& levelControl = Child("levelControl");
  toolkit::Text& diffLabel = Child("diffLabel");
};

class UIDifficultyBtn : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "DifficultyBtn"};
  using Button::Button;

  void InitMe(Ptr<const config::JungleRule> row, UIDifficultyMain& banner, int page);

  toolkit::Controller& levelControl = Child("levelControl");
  toolkit::Controller& lockControl = Child("lockControl");
  toolkit::Text& diffLabel = Child("diffLabel");

 private:
  void OnTap();

  Ptr<const config::JungleRule> row_;
  Ref<UIDifficultyMain> banner_;
  int page_ = 0;
};

// The completed level plus one: every difficulty up to it is open.
int OpenDifficultyLevel();

// A squad: of the army panel, or of a garrison.
class UIBattleDetailItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "BattleDetailItem"};
  using Component::Component;

  void InitSoilder(const std::string& sid, int num);
  void InitDragon(const std::string& did, int level);

  toolkit::Controller& isShowOrderBtn = Child("isShowOrderBtn");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Text& survivalNum = Child("survivalNum");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Button& upButton = Child("upButton");

  std::string Sid;
  int Num = 0;
};

class UIHeroSkillItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "HeroSkillItem"};
  using Component::Component;

  UISkillIcon& skillIcon = Child("skillIcon");
  toolkit::Text& skillName = Child("skillName");
  toolkit::Text& descLabel = Child("descLabel");
};

// A row of the hero board or of the dragon board.
class UIMarchChooseItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "MarchChooseItem"};
  using Button::Button;

  void InitExHero(UIArmBroad& board, int64_t id, const std::vector<Ptr<proto::Hero>>& offer);
  void InitExDragon(UIDragonBroad& board, int64_t id, const std::vector<Ptr<proto::Dragon>>& offer);
  bool Selected() const;
  void SetSelected(bool selected);
  bool IsLeader() const;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& selectState = Child("selectState");
  toolkit::Widget& onSelect = Child("onSelect");
  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Widget& herostate = Child("herostate");

  int64_t heroId = 0;
  std::string hid;
  int64_t dragonId = 0;
  std::string did;
};

class UIJungleHeroAloneNameItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "JungleHeroAloneNameItem"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& selectTip = Child("selectTip");
  toolkit::Widget& lockTip = Child("lockTip");
  toolkit::Widget& selectedFlag = Child("selectedFlag");
  toolkit::Widget& herostate = Child("herostate");
  bool canselect = true;
  int index = 0;
};

class UIJungleDragonAloneItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "JungleDragonAloneItem"};
  using Button::Button;

  void HideHighLight() { highLight.SetVisible(false); }

  toolkit::Controller& type = Child("type");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Widget& highLight = Child("highLight");
  toolkit::Text& selectTip = Child("selectTip");
  // The level is the dragon icon's own, in its corner.
  toolkit::Widget& level = dragonIcon.level;
};

// A hero of the army, as the package keeps it for the line-up's look.
class UIJungleHeroArmItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "JungleHeroArmItem"};
  using Button::Button;

  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Widget& herostate = Child("herostate");
  toolkit::Widget& selectedFlag = Child("selectedFlag");
};

// Binds every component of the package to its class.
void BindAll();

}  // namespace torvane::jungle
