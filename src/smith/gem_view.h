// The window of one gem type: its levels, fusing gems into the next level and dividing them into
// the level below, and, from the type's level-5 gem, forging its red gem from the energy of other
// gems. It runs on the material window's screen.
//
//   OpenWindow(ViewId::GemView, {{kGemGid, gem->gid}, {kRecordId, gem->id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "config/indexes.h"
#include "config/tables/gear.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "smith/material_view.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/text.h"

namespace torvane::smith {

// What a food cell tells the view when it is chosen (a positive energy each) or let go.
using GemProgress = Callback<void(double value, float count, int64_t gid, toolkit::Text& label)>;

class UIGemFinishButton : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemFinishButton"};
  using Button::Button;

  void InitWithGem(int64_t gemId, GemProgress progress, double energy, const std::string& nextid,
                   bool exfinish);

  std::string gid;
  bool isselect = true;
  bool selectGem = false;
  float num = 0;

  toolkit::Controller& selectcontrol = Child("selectcontrol");
  UIGemIcon& iconframe = Child("iconframe");
  toolkit::Text& gemnum = Child("gemnum");
  toolkit::Text& gemName = Child("gemName");

 private:
  void OnClick();

  int number_ = 0;
  std::string nextid_;
  bool exfinish_ = false;
  GemProgress progress_;
};

class UIGemBoardItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemBoardItem"};
  using Component::Component;

  void InitWithTabType(const std::string& ids, GemProgress progress, double energy,
                       const std::string& nextid, bool finish);
  void ItemBool(bool charge);
  void AllDown();

  toolkit::List& targetDataList = Child("targetDataList");
};

// The storeroom's cell of a gem or a red gem.
class UIGemItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemItem"};
  using Button::Button;

  void InitWithGem(int64_t gemId);
  void InitWithRedGem(int64_t gemId);

  int64_t gemId = 0;
  std::string gid;

  UIGemIcon& gemIcon = Child("gemIcon");
  toolkit::Text& gemName = Child("gemName");
  toolkit::Text& gemCount = Child("gemCount");
};

class GemView : public BaseView<UIMaterial> {
 public:
  static constexpr ViewId kId = ViewId::GemView;

  void FuseDivideEffect(bool divide);
  void PlayRedGemEffect();

  const std::string& Gid() const { return _gid; }
  const std::string& NextGid() const { return _nextgid; }
  double CurrentEnergy() const { return Energy; }
  const std::vector<proto::GemData>& ChosenFood() const { return Gemdata; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::GEMS, DataType::RED_GEMS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void OnTabChange();
  void OnQualityChange();
  void PrepareForgePanel();
  void OnProgress(double value, float count, int64_t gid, toolkit::Text& label);
  int NeedEnergy() const;
  void ShowEnergy();
  void Charge();
  void Send(bool all);
  int64_t OriginGemId() const;
  UIFuseDivideItem* FindCurrentTargetItem(bool divide) const;

  std::string _gid;
  std::string _nextgid;
  int _level = 1;
  std::string _originGid;
  config::Rows<config::Gem> gemList;
  std::vector<Ptr<proto::Gem>> _tempGems;
  std::vector<proto::GemData> Gemdata;
  double Energy = 0;
  bool ischarge = false;
  bool finish = true;
  Ref<engine::Node> fuseWrapper;
  Ref<engine::Node> redWrapper;
};

// The buff lines of a gem row: title and "+value%".
void ShowGemBuffs(const config::Gem& gem, UIskillnormal& first, UIskillnormal& second);

}  // namespace torvane::smith
