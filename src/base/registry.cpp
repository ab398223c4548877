#include "base/registry.h"

#include <vector>

namespace torvane {
namespace {

struct Singleton {
  void (*destroy)();
  Object* object;
};

struct RunRoot : Object {};

std::vector<Singleton> singletons;

bool DisposeNewestLiving() {
  for (size_t i = singletons.size(); i-- > 0;) {
    if (Object* object = singletons[i].object; object && object->IsAlive()) {
      object->Dispose();
      return true;
    }
  }
  return false;
}

}  // namespace

void detail::KeepSingleton(void (*destroy)(), Object* object) {
  singletons.push_back({destroy, object});
}

Object* RunOwner() { return &Inst<RunRoot>(); }

void EndRun() {
  if (auto* root = InstIfMade<RunRoot>()) root->Dispose();
  // Ending one singleton may make another, so the list is looked at afresh after each step.
  while (true) {
    while (DisposeNewestLiving()) continue;
    FreeDisposed();
    if (singletons.empty()) return;
    const Singleton newest = singletons.back();
    singletons.pop_back();
    newest.destroy();
  }
}

}  // namespace torvane
