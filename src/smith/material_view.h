// The window that turns materials of one kind into each other along their quality chain: fusing
// several into one of the next quality, or dividing one into several of the quality below. The gem
// window runs on the same screen.
//
//   OpenWindow(ViewId::MaterialView, {{kMid, mid}});                    // from the storeroom
//   OpenWindow(ViewId::MaterialView, {{kMid, mid}, {kFixed, true}});    // a missing material
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/indexes.h"
#include "config/tables/gear.h"
#include "engine/node.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::smith {

// One member of the chain, with what is owned, and what is needed while it is the origin.
class UIFuseDivideItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "FuseDivideItem"};
  using Button::Button;

  void InitWithMaterial(const std::string& mid);
  void InitWithGem(const std::string& gid);
  void SetUsual();
  void SetOrigin(int combineNum);
  void HideNumbers();
  void SetLight(bool flag) { lightShow.Select(flag ? "light" : "none"); }
  const std::string& _type() const { return type.SelectedPage(); }

  int ownNumber = 0;
  int needNumber = 0;
  std::string quality;
  std::string mid;
  std::string gid;
  int level = 0;

  toolkit::Controller& numberShow = Child("numberShow");
  toolkit::Controller& type = Child("type");
  toolkit::Controller& lightShow = Child("lightShow");
  UIGemIcon& gemIcon = Child("gemIcon");
  UIMaterialIcon& materialIcon = Child("materialIcon");
  toolkit::Text& curVal = Child("curVal");
  toolkit::Text& needVal = Child("needVal");
};

struct UIFuseDivideTransition : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "FuseDivideTransition"};
  using Component::Component;

  toolkit::Transition& moveRight = Child("moveRight");
  toolkit::Transition& moveLeft = Child("moveLeft");
};

// The storeroom's cell of an owned material.
class UIMaterialItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "MaterialItem"};
  using Button::Button;

  void InitWithMaterial(int64_t materialId);

  int64_t materialId = 0;
  std::string mid;

  UIMaterialIcon& materialIcon = Child("materialIcon");
  toolkit::Text& materialName = Child("materialName");
  toolkit::Text& materialCount = Child("materialCount");
};

// An attribute of a gem: its title and value.
struct UIskillnormal : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "skillnormal"};
  using Label::Label;

  toolkit::Text& skill = Child("skill");
};

// A red gem's extra attribute, which pulses while a polish goods is chosen.
struct UIskillEX : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "skillEX"};
  using Component::Component;

  toolkit::Text& title = Child("title");
  toolkit::Text& skill = Child("skill");
  toolkit::Transition& skillDX = Child("skillDX");
  toolkit::Transition& titleDX = Child("titleDX");
};

// The food gems of a red gem, four cells a row.
struct UIgemlist : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "gemlist"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UIMaterial : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "Material"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& qualityChange = Child("qualityChange");
  toolkit::Controller& titleControl = Child("titleControl");
  UIMaterialIcon& targetMaterial = Child("targetMaterial");
  UIGemIcon& targetGem = Child("targetGem");
  toolkit::Text& materialName = Child("materialName");
  toolkit::Text& materialDesc = Child("materialDesc");
  toolkit::List& gemAttrList = Child("gemAttrList");
  toolkit::List& materialList = Child("materialList");
  UIFuseDivideTransition& fuseTrans = Child("fuseTrans");
  UIFuseDivideTransition& divideTrans = Child("divideTrans");
  toolkit::Button& fuseButton = Child("fuseButton");
  toolkit::Button& fuseAllButton = Child("fuseAllButton");
  toolkit::Holder& fuseHolder = Child("fuseHolder");
  UIgemlist& gemlist = Child("gemlist");
  toolkit::ProgressBar& gemprogress = Child("gemprogress");
  toolkit::Button& chargebutton = Child("chargebutton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& title = Child("title");
  UIGemIcon& redicon = Child("redicon");
  UIskillnormal& skillnormal1 = Child("skillnormal1");
  UIskillnormal& skillnormal2 = Child("skillnormal2");
  UIskillEX& skillex = Child("skillex");
  toolkit::Holder& effecticon = Child("effecticon");
  toolkit::Widget& tab12 = Child("tab12");
  toolkit::Button& n7 = Child("n7");  // the fuse tab
  toolkit::Button& n8 = Child("n8");  // the divide tab
  toolkit::Button& tab3 = Child("tab3");
  toolkit::Button& Gemforging = Child("Gemforging");
};

class MaterialView : public BaseView<UIMaterial> {
 public:
  static constexpr ViewId kId = ViewId::MaterialView;

  // After an accepted fuse (false) or divide (true): the move, the effect, then the new counts.
  void FuseDivideEffect(bool divide);
  UIFuseDivideItem* CurrentMaterialItem() const;
  int64_t GetMaterialId() const;
  const std::string& OriginMid() const { return _originMid; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void OnTabChange();
  void OnQualityChange();
  void SetTargetMaterial(const std::string& mid);
  void SetMaterialOrigin(int combineNum);
  UIFuseDivideItem* FindCurrentTargetItem(bool divide) const;
  void PlayFuseOrDivideEffect(bool divide);
  void Send(bool all);

  std::string _mid;
  bool _targetIsFixed = false;
  std::string _quality;
  // The cell of the chosen quality: the opened material's at first, then the player's choice.
  int selectedIndex_ = -1;
  std::string _originMid;
  config::Rows<config::Material> materialList;
  Ref<engine::Node> fuseWrapper;
};

// Places the fuse effect over a cell of the chain and plays it once.
void PlayChainEffect(Object& owner, toolkit::Holder& holder, toolkit::List& list,
                     UIFuseDivideItem* cell, Ref<engine::Node>& wrapper);

}  // namespace torvane::smith
