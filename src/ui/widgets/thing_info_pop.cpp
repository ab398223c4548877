/*
 * Finds what an id stands for by asking the config tables in turn, and fills an info card with its
 * name, description and, for countable things, the number owned. InitWithTid sets the wrap width
 * and direction, then Fill picks the table and hands its texts to Show, ShowCounted or ShowGem.
 * Show writes the page, title and description, and the other two add the count or the attribute
 * lines after it. The free functions at the end create such a card for a target widget and pop it
 * up, at once or on a tap.
 */
#include "ui/widgets/thing_info_pop.h"

#include "base/text.h"
#include "config/all_tables.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "proto/event_records.h"
#include "rules/activity_common.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/cells.h"

namespace torvane {
namespace {

constexpr float kAttributeFontSize = 20;
constexpr const char* kRedGemColor = "#d46300";

// The tables write a line break as a backslash followed by an n, two characters that are turned
// into one real break here.
std::string WithLineBreaks(std::string_view text) { return ReplaceAll(text, "\\n", "\n"); }

std::string ArmorText(const config::Armor& armor) {
  std::string text =
      LocaleText(LocaleKey::ThingInfoPop_armorUserLevel,
                 toolkit::Markup::Highlight(GameUtils::FormatLevel(armor.UserLevelLimit)));
  // Armor without an expiry has only the level line; a positive time adds the duration on a second
  // line.
  if (armor.ExpiredTime <= 0) return text;
  const std::string duration = GameUtils::FormatTimeInCityBuff(armor.ExpiredTime);
  return text + "\n" +
         LocaleText(LocaleKey::Common_durationTime, toolkit::Markup::Highlight(duration));
}

std::string DecreeText(const config::TempleDecree& decree) {
  const auto& ids = Config::TempleDecreeIds();
  std::string text = WithLineBreaks(decree.Description);
  // These two decrees return their description as it stands, without filling in numbers. The
  // others get the buff value, the lasting time and the cooldown, in that order, so their texts
  // must place the arguments to match.
  if (decree.Id == ids.AmnestyId || decree.Id == ids.KingdomPortalId) return text;
  return Format(text, decree.BuffValue, decree.LastTime, decree.CoolDown);
}

std::string MagicText(const config::Magic& magic, int point) {
  const std::string& text = magic.Description.empty()
                                ? Config::UserBuffHash()[magic.Buffs]->DescriptionWithPlaceholder
                                : magic.Description;
  return Format(text, HeroCommon::FormatMagicNumber(static_cast<float>(point) * magic.EffectValue));
}

void AddAttribute(toolkit::List& list, std::string_view buff, float value, const char* color) {
  auto& line = list.AddRow<UICommonAttrLabel>();
  line.SetTitleLabelFormat(UICommon::GetColorByVaule(color), kAttributeFontSize);
  line.SetValueLabelFontSize(kAttributeFontSize);
  line.InitWithAttr(buff, value);
}

}  // namespace

UIThingInfoPop& UIThingInfoPop::InitWithTid(std::string_view tid, bool isHeroFragment,
                                            const Params& argsParams, int descInitWidth) {
  // Width and direction are set before the texts, and the card is returned so that creating and
  // filling can be chained.
  WrapAt(descInitWidth);
  SetDirection();
  Fill(tid, isHeroFragment, argsParams);
  return *this;
}

UIThingInfoPop& UIThingInfoPop::InitRedWithTid(std::string_view tid, const std::string& buff,
                                               std::string_view value, int descInitWidth) {
  WrapAt(descInitWidth);
  SetDirection();
  // Shows the gem with a count of 1, then adds one more attribute line in its own colour. ShowGem
  // has already decided whether the list is visible, so the line is added only when the gem has
  // lines of its own. A value that does not parse counts as 0.
  ShowGem(tid, 1);
  if (attrList.NumItems() > 0) {
    AddAttribute(attrList, buff, ParseFloat(value).value_or(0), kRedGemColor);
  }
  return *this;
}

UIThingInfoPop& UIThingInfoPop::InitWithText(std::string textString) {
  // The one text goes into both the title and the description of the "res" page.
  Show("res", textString, textString);
  return *this;
}

UIThingInfoPop& UIThingInfoPop::InitWithText(std::string titleText, std::string descriptionText) {
  Show("other", std::move(titleText), std::move(descriptionText));
  return *this;
}

// The first table that holds the id decides, so the order of the branches matters when an id is in
// several. `isHeroFragment` changes only the hero and soldier branches, where it asks for a count.
// An id found nowhere still clears the title and description, so a reused card does not keep the
// last thing's texts.
void UIThingInfoPop::Fill(std::string_view tid, bool isHeroFragment, const Params& argsParams) {
  using namespace UICommon;
  if (const auto goods = Config::GoodsHash().Find(tid)) {
    ShowCounted(goods->Name, goods->Description, GetGoodsOwnCount(tid));
  } else if (const auto soul = Config::SoulHash().Find(tid)) {
    ShowCounted(soul->Name, HeroCommon::GetSoulDescribe(tid), 1);
  } else if (const auto resource = Config::ResourceHash().Find(tid)) {
    Show("res", resource->Name, WithLineBreaks(resource->TipDescription));
  } else if (const auto hero = Config::HeroHash().Find(tid)) {
    if (isHeroFragment) return ShowCounted(hero->FragmentName, "", GetHeroFragmentOwnCount(tid));
    Show("other", hero->Name, hero->Description);
  } else if (const auto material = Config::MaterialHash().Find(tid)) {
    ShowCounted(material->Name, material->Description, GetMaterialOwnCount(tid));
  } else if (Config::GemHash().Contains(tid)) {
    ShowGem(tid, GetGemOwnCount(tid));
  } else if (const auto armor = Config::ArmorHash().Find(tid)) {
    ShowCounted(toolkit::Markup::Quality(GetQualityGrade(armor->Quality), armor->Name),
                ArmorText(*armor), GetArmorOwnCount(tid));
  } else if (const auto treasure = Config::TreasureHash().Find(tid)) {
    ShowCounted(treasure->FragmentName, treasure->Description, GetTreasureFragOwnCount(tid));
  } else if (const auto decree = Config::TempleDecreeHash().Find(tid)) {
    Show("other", decree->Name, DecreeText(*decree));
  } else if (const auto gift = Config::UnionGiftHash().Find(tid)) {
    Show("other", gift->Name, PopupText(PopupKey::UnionGift_shopTip));
  } else if (const auto soldier = Config::SoldierHash().Find(tid)) {
    if (isHeroFragment) {
      return ShowCounted(soldier->Name, soldier->Description, GetSoldierOwnCount(tid));
    }
    // A soldier without a description has its name put in the description's place, under an empty
    // title.
    if (IsBlank(soldier->Description)) return Show("res", "", soldier->Name);
    Show("other", soldier->Name, soldier->Description);
  } else if (const auto dragon = Config::DragonHash().Find(tid)) {
    Show("other", dragon->Name, dragon->Description);
  } else if (const auto monster = Config::MonsterHash().Find(tid)) {
    Show("other", monster->Name, monster->Description);
  } else if (const auto frame = Config::ProfileFrameHash().Find(tid)) {
    InitWithText(LocaleText(LocaleKey::Common_headBorder, frame->Name));
  } else if (const auto fragment = Config::ProfileFrameFragmentHash().Find(tid)) {
    // False keeps the count in the ordinary label even in a right-to-left layout; puzzles below do
    // the same.
    ShowCounted(fragment->Name, "", GetProfileFrameFragCount(tid), false);
  } else if (const auto unlock = Config::PurchaseUnlockHash().Find(tid)) {
    Show("other", unlock->Name, unlock->Description);
  } else if (const auto magic = Config::MagicHash().Find(tid)) {
    Show("other", magic->Name, MagicText(*magic, argsParams.Get(kPoint)));
  } else if (const auto puzzle = Config::PuzzleHash().Find(tid)) {
    // Pieces are counted only while the puzzle's event is open; outside it the card has no count.
    // During the event, a piece the player lacks counts as 0.
    if (!ActivityCommon::PuzzleEventIsOpen(puzzle->EventId)) {
      return Show("other", puzzle->Name, puzzle->Description);
    }
    const auto piece = ActivityCommon::GetPuzzle(tid);
    ShowCounted(puzzle->Name, puzzle->Description, piece ? piece->number : 0, false);
  } else {
    Show("things", "", "");
  }
}

void UIThingInfoPop::Show(std::string_view page, std::string titleText,
                          std::string descriptionText) {
  typeState.Select(page);
  title.SetText(std::move(titleText));
  // The emptiness test has to come before the next line, which moves the string away.
  description.SetVisible(!descriptionText.empty());
  description.SetText(std::move(descriptionText));
}

void UIThingInfoPop::ShowCounted(std::string titleText, std::string descriptionText, int owned,
                                 bool switched) {
  Show("things", std::move(titleText), std::move(descriptionText));
  ShowCount(owned, switched);
}

// Exactly one of the two labels is visible, and the number goes into that one. The mirrored label
// needs both `switched` and a right-to-left layout.
void UIThingInfoPop::ShowCount(int owned, bool switched) {
  const bool rightToLeft = switched && IsZhongdong();
  zdLabel.SetVisible(rightToLeft);
  ownLabel.SetVisible(!rightToLeft);
  UIUitls::Set(rightToLeft ? zdLabel : ownLabel, owned);
}

void UIThingInfoPop::ShowGem(std::string_view gemId, int owned) {
  const auto gem = Config::GemHash()[gemId];
  Show("gem", gem->Name, "");
  ShowCount(owned);
  // Rows of an earlier gem go back to the pool first; otherwise a reused card would list both
  // gems' attributes. A gem that yields no pairs leaves the list empty, and it is then hidden.
  attrList.RemoveChildrenToPool();
  for (const auto& [buff, value] : PairLists<float>(gem->Buffs, gem->EffectValues)) {
    AddAttribute(attrList, buff, value, "#ffffff");
  }
  attrList.SetVisible(attrList.NumItems() > 0);
}

void UIThingInfoPop::WrapAt(int width) {
  // A width of 0 or less leaves the description's present limit as it is.
  if (width > 0) description.SetMaxSize({width, 0});
}

void UIThingInfoPop::SetDirection() { zdState.Select(IsZhongdong()); }

UIThingInfoPop& CreateThingInfo(Object* owner, std::string_view tid) {
  return toolkit::Create<UIThingInfoPop>(owner).InitWithTid(tid);
}

void ShowThingInfo(toolkit::Widget& target, std::string_view tid) {
  PopupV(CreateThingInfo(&target, tid), target);
}

void ShowThingInfoOnTap(toolkit::Widget& target, std::string tid) {
  // The handler belongs to the target's own click event, which is why it can hold the target by
  // reference. The id is moved into it, so the caller's string need not live until the tap.
  target.onClick.Set(&target, [&target, tid = std::move(tid)] { ShowThingInfo(target, tid); });
}

}  // namespace torvane
