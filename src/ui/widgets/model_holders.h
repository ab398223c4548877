// Heroes, soldiers, monsters and dragons in full figure. A model idles, and shows off every few
// seconds or when it is tapped.
//
//   <use name="hero" of="hashicons/HeroModel" size="400"/>
//   UI->hero.InitWithHid(hid);
//
// A holder takes any size and scales its model to fit. Placements are in the units of its stage,
// which is the size that the item has by default.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "base/params.h"
#include "engine/node.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"

namespace torvane {

struct ModelPlacement;

class ModelHolder : public toolkit::Component {
 public:
  using Component::Component;

  // Null while nothing is loaded; the other calls then do nothing.
  Ref<engine::Node> Model() const { return modelHolder.GetNode(); }
  // As a tap does.
  void ShowAction() { eventHolder.Click(); }
  void GrayScale(bool gray);
  void SetModelActive(bool active);

  toolkit::Holder& modelHolder = Child("modelHolder");
  toolkit::Widget& eventHolder = Child("eventHolder");

 protected:
  // Replaces the model, also with none.
  void Host(Ref<engine::Node> model, const ModelPlacement& placement);
  template <class T>
  Ref<T> Part() const {
    return Model() ? Model()->GetComponent<T>() : nullptr;
  }
  void OnConstruct() override;
  void OnResized() override;
};

class UIHeroModel : public ModelHolder {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "HeroModel"};
  using ModelHolder::ModelHolder;

  void InitWithHid(std::string_view hid, bool play = true);
  const std::string& Hid() const { return hid_; }
  void PlayModelAnimation(bool play);
  // It then moves while the game is paused.
  void ChangeUpdateMode2UnScaleTime();
  void HideShadow() { shadow.SetVisible(false); }
  void SetCage(bool caged);
  void AdjustTransformInPrison();
  void AdjustTransformInGuide();

  toolkit::Widget& shadow = Child("shadow");

 private:
  std::string hid_;
};

class UISoldierModel : public ModelHolder {
 public:
  using ModelHolder::ModelHolder;

  virtual void InitWithSid(std::string_view soldierId) = 0;
  void PlayModelAnimation(bool play);

  std::string sid;

 protected:
  void Load(std::string_view soldierId, const ModelPlacement& placement);
};

struct UISoldierModelBig : UISoldierModel {
  static constexpr toolkit::Item kItem{"hashicons", "SoldierModelBig"};
  using UISoldierModel::UISoldierModel;

  void InitWithSid(std::string_view soldierId) override;
};

// It stands still until PlayModelAnimation.
struct UISoldierModelSmall : UISoldierModel {
  static constexpr toolkit::Item kItem{"hashicons", "SoldierModelSmall"};
  using UISoldierModel::UISoldierModel;

  void InitWithSid(std::string_view soldierId) override;
  void SetStayStillScale();
  void ResetScale();
};

// The castle in one of its looks: the very model that the city shows for it.
struct UICastleModel : ModelHolder {
  static constexpr toolkit::Item kItem{"hashicons", "CastleModel"};
  using ModelHolder::ModelHolder;

  // False, with nothing shown, if the look has no model of its own. A look that is fetched when
  // first shown wears the shipped model until its own arrives, as the city's castle does.
  bool InitWithAppearance(std::string_view appearanceId);

 private:
  void Fetched(const Params& params);

  std::string appearanceId_;
};

struct UIMonsterModel : ModelHolder {
  static constexpr toolkit::Item kItem{"hashicons", "MonsterModel"};
  using ModelHolder::ModelHolder;

  void InitWithMid(std::string_view mid);
};

class UIDragonModel : public ModelHolder {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "DragonModel"};
  using ModelHolder::ModelHolder;

  void InitWithGid(std::string_view gid, bool play = true);
  const std::string& Gid() const { return gid_; }
  void PlayModelAnimation(bool play);
  void ChangeModelTramsform(Vector3 position, Vector3 scale);

 private:
  std::string gid_;
};

struct UIEffect3D : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "Effect3D"};
  using Component::Component;

  // If there is no such effect, the earlier one shows again.
  void LoadEffect(std::string_view path, Vector3 position = Vector3(0));
  void ActiveEffect();
  void InActiveEffect();

  toolkit::Holder& effectHolder = Child("effectHolder");
};

}  // namespace torvane
