// The behaviour that gives a scene its main view, which lives as long as the scene does and is not
// on the view stack.
//
//   engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::MainView, MultiTouch::On);
//
// Threads: main thread only.
#pragma once

#include "engine/behaviour.h"
#include "ui/view.h"

namespace torvane {

enum class MultiTouch { Off, On };

class BaseSceneUI : public engine::Behaviour {
 public:
  BaseSceneUI(ViewId view, MultiTouch multiTouch) : viewId_(view), multiTouch_(multiTouch) {}

  // Makes and opens the view on first use. Null if that failed, or no feature has registered it.
  Ref<IView> ui();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitMainUI();

  ViewId viewId_;
  MultiTouch multiTouch_;
  Ref<IView> view_;
  bool init_ = false;
  float timePass_ = 0;
};

// The active scene's main view, as a class or an interface; null if it is another.
template <class T = IView>
Ref<T> SceneMainView() {
  const Ref<BaseSceneUI> scene = Find<BaseSceneUI>();
  return scene ? scene->ui().As<T>() : nullptr;
}

}  // namespace torvane
