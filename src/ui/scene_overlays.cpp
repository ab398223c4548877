/*
 * Runs the two overlays that hide a scene change. Each has one instance, created when first asked
 * for and put on the root only while in use, so having a parent is what counts as being on the
 * screen. The names run opposite ways: `Close` covers the screen with clouds and `Open` uncovers
 * it, while for the flash `Open` covers and `Close` uncovers.
 */
#include "ui/scene_overlays.h"

#include "base/registry.h"
#include "core/music_utils.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"

namespace torvane {
namespace {

constexpr int kOverlayOrder = 2101;

template <class T>
struct Slot : Object {
  T& Get() {
    if (!overlay) {
      overlay = &toolkit::Create<T>(this);
      overlay->SetSortingOrder(kOverlayOrder);
    }
    return *overlay;
  }
  // Looks without creating, unlike `Get`.
  bool IsOnScreen() const { return overlay && overlay->Parent(); }

  Ref<T> overlay;
};

void Cover(toolkit::Component& overlay) {
  toolkit::GetRoot().AddChild(overlay);
  overlay.MakeFullScreen();
}

}  // namespace

UICloudVorleLoad& UICloudVorleLoad::Inst() { return torvane::Inst<Slot<UICloudVorleLoad>>().Get(); }

bool UICloudVorleLoad::Exist() { return torvane::Inst<Slot<UICloudVorleLoad>>().IsOnScreen(); }

void UICloudVorleLoad::Close(Action callback, Action endCallback) {
  MusicUtils::PlaySound("cloud_close");
  // Kept until the next `Open`; another `Close` before that replaces it unrun.
  endCallback_ = endCallback;
  opening.Stop(/*jumpToEnd=*/false);
  // The backdrop shows only between the two transitions, while the clouds stand closed.
  blueBg.SetVisible(false);
  Cover(*this);
  closing.Play({this, [this, callback] {
                  blueBg.SetVisible(true);
                  callback();
                }});
}

void UICloudVorleLoad::Open(Action callback) {
  toolkit::Timers::CallLater({this, [] { MusicUtils::PlaySound("cloud_open"); }});
  const Action finish{this, [this, callback] {
                        RemoveFromParent();
                        // Taken out before `callback` runs: if that closes the clouds again, the
                        // new end callback stays for the next `Open` instead of running now.
                        const Action endCallback = std::exchange(endCallback_, nullptr);
                        Guarded(callback);
                        endCallback();
                      }};
  if (!Parent()) return finish();
  closing.Stop(/*jumpToEnd=*/false);
  blueBg.SetVisible(false);
  opening.Play(finish);
}

// A waiting end callback is dropped, not run.
void UICloudVorleLoad::ClearAll() {
  closing.Stop(/*jumpToEnd=*/false);
  opening.Stop(/*jumpToEnd=*/false);
  endCallback_ = nullptr;
  RemoveFromParent();
}

UILightScreenLoad& UILightScreenLoad::Inst() {
  return torvane::Inst<Slot<UILightScreenLoad>>().Get();
}

bool UILightScreenLoad::Exist() { return torvane::Inst<Slot<UILightScreenLoad>>().IsOnScreen(); }

void UILightScreenLoad::Open(Action callback, Action endCallback) {
  uncovering.Stop(/*jumpToEnd=*/false);
  Cover(*this);
  covering.Play({this, [callback, endCallback] {
                   callback();
                   endCallback();
                 }});
}

void UILightScreenLoad::Close(Action callback) {
  if (!Parent()) return callback();
  uncovering.Play({this, [this, callback] {
                     RemoveFromParent();
                     callback();
                   }});
}

void UILightScreenLoad::ClearAll() {
  covering.Stop(/*jumpToEnd=*/false);
  uncovering.Stop(/*jumpToEnd=*/false);
  RemoveFromParent();
}

}  // namespace torvane
