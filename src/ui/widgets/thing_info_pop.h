// The card that tells what a thing is, and how many the player owns.
//
//   ShowThingInfoOnTap(UI->rewardIcon, reward->tid);
//   Popup(toolkit::Create<UIThingInfoPop>(this).InitWithText(title, text), UI->icon);
//
// A card is made for one showing; the bubble takes it over.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/list.h"
#include "toolkit/text.h"

namespace torvane {

class UIThingInfoPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "ThingInfoPop"};
  using Component::Component;

  // Without `isHeroFragment`, a hero or a soldier is described and not counted. A magic reads its
  // "point" from `argsParams`. The text wraps at `descInitWidth`, unless that is 0.
  UIThingInfoPop& InitWithTid(std::string_view tid, bool isHeroFragment = true,
                              const Params& argsParams = {}, int descInitWidth = 0);
  // A gem with a red gem's attribute after its own.
  UIThingInfoPop& InitRedWithTid(std::string_view tid, const std::string& buff,
                                 std::string_view value, int descInitWidth = 0);
  UIThingInfoPop& InitWithText(std::string textString);
  UIThingInfoPop& InitWithText(std::string titleText, std::string descriptionText);

  toolkit::Controller& typeState = Child("typeState");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Text& title = Child("title");
  toolkit::Text& description = Child("description");
  toolkit::Text& zdLabel = Child("zdLabel");
  toolkit::Text& ownLabel = Child("ownLabel");
  toolkit::List& attrList = Child("attrList");

 private:
  void Fill(std::string_view tid, bool isHeroFragment, const Params& argsParams);
  void Show(std::string_view page, std::string titleText, std::string descriptionText);
  // In a right-to-left language the count goes to `zdLabel`, unless `switched` is false.
  void ShowCounted(std::string titleText, std::string descriptionText, int owned,
                   bool switched = true);
  void ShowCount(int owned, bool switched = true);
  void ShowGem(std::string_view gemId, int owned);
  void WrapAt(int width);
  void SetDirection();
};

// A new card for the thing.
UIThingInfoPop& CreateThingInfo(Object* owner, std::string_view tid);
// Shows it above or below the target.
void ShowThingInfo(toolkit::Widget& target, std::string_view tid);
// Replaces the target's click handlers.
void ShowThingInfoOnTap(toolkit::Widget& target, std::string tid);

}  // namespace torvane
