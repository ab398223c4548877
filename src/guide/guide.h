// The tutorial guide: the forced chain of a new player's first steps, and the short guides that
// features start once they open. Other features reach it as Find<GuidePort>().
//
// A step is saved on the server and on the device when it starts, so that a new login resumes
// where the player was. A step that points at something that is not there, or that waits for a
// view or a scene that nobody has registered, ends the guide: nobody is ever locked in.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "base/object.h"
#include "base/params.h"
#include "guide/guide_data.h"
#include "guide/guide_views.h"
#include "proto/fwd.h"
#include "ui/ports/guide.h"

namespace torvane::guide {

class Guide : public Object, public GuidePort {
 public:
  // How much the mask darkens what lies around the target of a step that points.
  static constexpr float kPointingAlpha = 0.2f;

  static constexpr const char* INIT_STEP = "0001";
  static constexpr const char* END_FORCE_STEP = "9999";
  static constexpr const char* TRIG_INIT_STEP = "100000";

  // GuidePort.
  bool IsOpen() const override;
  void CloseGuide() override;
  void TempExitGuide() override;
  void TempResumeGuide() override;
  void DisposeUI() override;
  void InitGuide() override;
  void ResetArrowPosition() override;
  void CheckOpenMenu(IView& menu) override;
  std::string I18NText(const std::string& key) const override {
    return Inst<GuideDataRepo>().I18NText(key);
  }

  const std::string& CurrentGuideId() const override { return currentGuideId; }
  bool InitTrigGuide() const { return _initTrigGuide; }
  // Whether a triggered guide counts as done, here or on the server.
  bool IsTrigDone(const std::string& guideId) const override;
  bool HasInServerRecorde(const std::string& guideId) const;

  void CheckOpenUI(IView& view);
  void CheckResponse(const std::string& msgId);
  void CheckEnterScene(const std::string& sceneName);
  void Trig(bool immediately);
  void SaveGuideStep(const std::string& stepId) override;
  void ShowGuide() override;
  void HideGuide() override;
  void JustShowArrow(IView& view, toolkit::Widget& object, const std::string& guideId,
                     float offsetX, float offsetY) override;
  bool CheckDiamondBank() override { return GuideTrigMgr::CheckDiamondBank(); }
  bool CheckArena() override { return GuideTrigMgr::CheckArena(); }
  void TestTrig(const std::string& guideId) override;

 private:
  using enum GuideType;

  UIGuideLayer& Layer();
  GuideData* Current();
  void SetWaitTrigGuide(std::optional<std::string> stepId);
  bool CanArrive(const GuideData& step) const;
  void Wait(const GuideData& step);
  bool IsWaiting() const { return _waitTrigGuideId.has_value(); }
  void Listen(bool force, bool trigger);
  void StartTimeTick();
  void StopTimeTick();
  void _checkTimeTick();
  void _notificationForceCheck(const Params& params);
  void _notificationTriggerCheck(const Params& params);
  std::optional<std::string> ChooseForView(IView& view);
  void MakeCurrentAndStart(const std::string& stepId, bool immediately);
  std::optional<std::string> ResumeStepFor(const GuideData& step) const;
  const GuideData* LowestOfGroup(const GuideData& step) const;
  const GuideData* HighestOfGroup(const GuideData& step) const;
  void NextAfterCircleTap(GuideData& step);
  bool NamesView(const GuideData& step, const IView& view) const;
  void ShowTaskBar();
  // The city's main view, or the world's when only that is there.
  static Ref<IView> MainView();

  // Presentation and taps (guide_pointer.cpp).
  void SetUpLayer();
  void _openUIGuide(GuideData& step);
  void _pointToBuilding(const std::string& value);
  void _pointToStaticBuilding(const std::string& bid);
  void _pointToLand(const std::string& landId);
  void _pointToStage(const std::string& chapterId);
  void _pointToObject(const std::string& name, bool isLand);
  // The arrow stands so much higher than it would over the point, clear of what is above it.
  void _pointToPos(Vector2 point, Direct direct, toolkit::Widget* target, float arrowLift = 0);
  void _pointerVisible(bool visible, Direct direct, toolkit::Widget* target);
  void _playDialog(GuideData& step);
  void _trigClick();
  void _layerClick(toolkit::EventContext& event);
  bool InClearSquare(Vector2 global) const;
  void _silentClose();
  void PlayGameStory();
  void PointAtWidget(toolkit::Widget& target, Direct direct);
  Ptr<proto::Building> ChooseBuilding(const std::string& value, bool forTap) const;

  Ref<UIGuideLayer> ui;
  Ref<engine::Node> _arrowVorle;
  Ref<IView> currentView;
  std::string currentGuideId = "-1";
  std::optional<std::string> _waitTrigGuideId;
  bool _initTrigGuide = false;
  int64_t uid = 0;
  std::unordered_set<std::string> trigDictInServer;
  bool _isPointerVisible = false;
  bool timeTicking_ = false;
  int targetWaits_ = 0;
  float arrowLift_ = 0;
  bool listeningForce_ = false;
  bool listeningTrigger_ = false;
};

}  // namespace torvane::guide
