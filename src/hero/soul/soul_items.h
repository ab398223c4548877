// What the soul screens share: a hero's soul slot, the lines between souls of one suit, a soul's
// attribute lines, and the pop-ups that tell what a soul or a hero's souls give.
//
//   slot.Reset(heroId, position);
//   slot.InitMe(std::to_string(soulId));
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "proto/item_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/item_icons.h"

namespace torvane::hero {

// An attribute and its value; none for a row that its pop-up leaves as it was made.
using SoulPopRow = std::optional<std::pair<std::string, float>>;
// A soul's rows as its pop-ups list them: row 0 the main attribute, row k sub slot k, one row for
// each of the first four sub slots that is filled. The server fills the slots from the first, so
// an empty slot before a filled one stays an empty row and the last filled slot is not listed.
std::vector<SoulPopRow> SoulSlotLines(const proto::Soul& soul);
// Fills a pop-up's list with those rows: row 0 is marked main, and with `marksSubRows` the filled
// sub rows are marked as such.
void FillAttributes(toolkit::List& list, Object* owner, const proto::Soul& soul, bool marksSubRows);
// "+5", or "5+" in Arabic.
std::string SoulLevelText(int level);
// A soul's two-piece bonus into `name` and `value`, and its four-piece bonuses as one text.
std::string SuitTexts(std::string_view sid, toolkit::Text& name, toolkit::Text& value);

class UISoulItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"hero", "SoulItem"};
  using Button::Button;

  // Empties it for a hero's position; a tap then opens the soul change screen.
  void Reset(int64_t heroId, int position);
  void InitMe(const std::string& soulIdText);
  void ShowEffect();

  int64_t heroId = 0;
  int pos = 0;
  int64_t soulId = 0;
  std::string sid;

  toolkit::Controller& state = Child("state");
  UISoulIcon& soulIcon = Child("soulIcon");
  toolkit::Holder& effectHolder = Child("effectHolder");

 private:
  void OnClickHandler();

  bool isLongPress = false;
  bool hasLongPress_ = false;
  Ref<engine::Node> fuseWrapper;
};

struct UISoulLine : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SoulLine"};
  using Component::Component;

  toolkit::Controller& state = Child("state");
};

struct UISoulState : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "SoulState"};
  using Button::Button;

  toolkit::Controller& state = Child("state");
};

// An attribute and its value, red when it lowers something.
struct UIBuffLable : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "BuffLable"};
  using Component::Component;

  void InitWithId(std::string_view id, float value);

  toolkit::Controller& colorState = Child("colorState");
  toolkit::Controller& mainState = Child("mainState");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffValue = Child("buffValue");
};

struct UIAttributeItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "AttributeItem"};
  using Component::Component;

  void InitWithId(std::string_view id, float value);

  toolkit::Controller& mainState = Child("mainState");
  toolkit::Text& name = Child("name");
  toolkit::Text& value = Child("value");
};

// One soul's attributes and suit, from a long press on its slot.
struct UIBasicAttributePop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "BasicAttributePop"};
  using Component::Component;

  void Init(int64_t soulId);

  toolkit::Text& title = Child("title");
  toolkit::Text& level = Child("level");
  toolkit::Text& suitBuff = Child("suitBuff");
  toolkit::List& AttributeList = Child("AttributeList");
  UIAttributeItem& attributeBuff = Child("attributeBuff");
};

// What all the souls of a hero give, and the suits that they make.
struct UISoulAttrbutePop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SoulAttrbutePop"};
  using Component::Component;

  void Init(int64_t heroId);

  toolkit::List& AttributeList = Child("AttributeList");
  toolkit::Text& suitBuff = Child("suitBuff");
};

struct UISoulDescPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SoulDescPop"};
  using Component::Component;

  void InitMe(int64_t soulId);

  toolkit::Text& description = Child("description");
};

// The suit texts that a hero's worn souls make: a line for each tier reached.
std::string HeroSuitText(const proto::Hero& hero);

// The panel of one soul in the change and the intensify windows: its icon, which describes the soul
// when tapped, its place, level, name, suit and attributes, the main attribute first.
struct SoulPanel {
  template <class Ui>
  static SoulPanel Of(Ui& ui) {
    return {ui.soulIcon, ui.soulState, ui.levelNum, ui.buffName,
            ui.suitBuff, ui.name,      ui.value,    ui.buffList};
  }

  UISoulIcon& icon;
  UISoulState& state;
  toolkit::Text& level;
  toolkit::Text& name;
  toolkit::Text& suit;
  toolkit::Text& suitName;
  toolkit::Text& suitValue;
  toolkit::List& buffs;
};
void ShowSoulPanel(Object* owner, const SoulPanel& panel, const proto::Soul& soul);

}  // namespace torvane::hero
