// One cell of the jungle's 5 by 5 board: a stone over what lies beneath, or the element itself.
// The cell decides whether it may be acted on, faces a battery into the board, plays its effects
// and hands taps and long presses to the jungle screen.
//
//   cell.InitMe(data, {this, &JungleView::OnLongPress}, isOpen);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/node.h"
#include "jungle/item_data.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"

namespace torvane::jungle {

class UIJungleItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "JungleItem"};
  using Button::Button;

  static constexpr float shakeTime = 0.1f;
  static constexpr float shakeOffsetX = 4;

  void InitMe(Ptr<JungleItemData> data, Callback<void(Ptr<JungleItemData>)> longPress, bool show);
  void ShowMe();
  void CheckExitEffect();
  void CouldMask();
  void GetBattery();
  bool GetAround() const;
  bool CouldAccess() const;
  void ShakeSelf();

  void PlayOpenBoxEffect();
  void PlayAttackSuccessEffect();
  void PlayAttackFailEffect();
  // False when the effect's art is missing, and nothing shows.
  bool PlayExitEffect();
  void PlayUpEffect();
  void PlayBoomEffect();

  const Ptr<JungleItemData>& Data() const { return data; }
  std::string ItemType() const { return data ? data->Type : ""; }
  std::string Eid() const { return data ? data->Eid : ""; }
  std::string Xy() const { return data ? data->Xy : ""; }
  int Key() const { return data ? data->No() : 0; }
  bool IsCovered() const { return bg.IsVisible(); }
  bool IsMasked() const { return maskk.IsVisible(); }
  bool IsIconShown() const { return typeIcon.IsVisible(); }

  toolkit::Widget& boom = Child("boom");
  toolkit::Widget& cry = Child("cry");
  toolkit::Widget& chestbgGp = Child("chestbgGp");
  toolkit::Loader& typeIcon = Child("typeIcon");
  toolkit::Widget& bg = Child("bg");
  toolkit::Widget& wrong = Child("wrong");
  toolkit::Widget& maskk = Child("maskk");
  toolkit::ProgressBar& clock = Child("clock_");
  toolkit::Widget& caiji = Child("caiji");
  toolkit::Text& caijiTxt = Child("caijiTxt");
  toolkit::Text& jianjinTxt = Child("jianjinTxt");
  toolkit::Widget& clockGp = Child("clockGp");
  toolkit::Holder& boxeffect = Child("boxeffect");
  toolkit::Widget& bossup = Child("bossup");
  toolkit::Holder& openTileEffectArea = Child("openTileEffectArea");
  toolkit::Controller& select_ = Child("select_");
  toolkit::Transition& AttSuccess = Child("AttSuccess");
  toolkit::Transition& BoomTop = Child("BoomTop");
  toolkit::Transition& BoomRight = Child("BoomRight");
  toolkit::Transition& BoomDown = Child("BoomDown");
  toolkit::Transition& BoomLeft = Child("BoomLeft");
  toolkit::Transition& BossUp = Child("BossUp");
  toolkit::Transition& breath = Child("breath");

  std::string direct;
  bool istrick = false;
  bool canExit = true;
  bool beatBigboss = false;
  bool isLongPress = false;

 private:
  void OnTap();
  void OnLongPress();
  // Shows the effect of that name, made the first time it plays.
  bool PlayEffect(Ref<engine::Node>& wrapper, const char* name, float scale, Vector3 offset);

  Ptr<JungleItemData> data;
  Callback<void(Ptr<JungleItemData>)> longPressAction;
  float oldx = -1;
  bool hasGesture = false;
  Ref<engine::Node> openBoxEffectWrapper, attackSuccessWrapper, attackFailWrapper, exitWrapper,
      upWrapper, boomWrapper;
};

}  // namespace torvane::jungle
