#include "base/object.h"

#include <vector>

#include "base/guard.h"

namespace torvane {
namespace {

// Per thread, so that the sandbox's threads can use Objects of their own.
thread_local std::vector<std::unique_ptr<Object>> disposedObjects;

}  // namespace

Object::Object() : self_(std::make_shared<Object*>(this)) {}

Object::~Object() {
  // Reached alive only by a member or a local. The derived parts are gone by now, so the object is
  // marked dead before anything that it owns can call back.
  const bool wasAlive = IsAlive();
  *self_ = nullptr;
  disposing_ = true;
  if (wasAlive) DisposeOwned();
  while (Object* owned = newestOwned_) {
    owned->LeaveOwner();
    disposedObjects.emplace_back(owned);
  }
}

void Object::Dispose() {
  if (disposing_) return;
  disposing_ = true;
  Guarded([this] { OnDispose(); });
  DisposeOwned();
  *self_ = nullptr;
  if (owner_ && !pinned_) {
    LeaveOwner();
    disposedObjects.emplace_back(this);
  }
}

void Object::DisposeOwned() {
  // Disposing one object may dispose, move or make others, so each round works on a copy.
  while (newestOwned_) {
    std::vector<Object*> living;
    for (Object* owned = newestOwned_; owned; owned = owned->older_) {
      if (!owned->disposing_) living.push_back(owned);
    }
    if (living.empty()) return;
    for (Object* owned : living) {
      if (owned->owner_ == this) owned->Dispose();
    }
  }
}

void Object::MoveTo(Object& owner) {
  if (!owner_ || disposing_ || owner_ == &owner) return;
  if (pinned_) throw std::logic_error("A pinned object cannot change its owner");
  LeaveOwner();
  owner.TakeOwnership(*this);
}

void Object::TakeOwnership(Object& object) {
  if (!object.IsAlive()) {  // it disposed itself in its constructor
    disposedObjects.emplace_back(&object);
    return;
  }
  object.owner_ = this;
  object.older_ = newestOwned_;
  if (newestOwned_) newestOwned_->newer_ = &object;
  newestOwned_ = &object;
  if (!IsAlive()) object.Dispose();
}

void Object::LeaveOwner() {
  (newer_ ? newer_->older_ : owner_->newestOwned_) = older_;
  if (older_) older_->newer_ = newer_;
  owner_ = older_ = newer_ = nullptr;
}

void FreeDisposed() {
  // A destructor may dispose more objects.
  while (!disposedObjects.empty()) {
    for (auto& object : std::exchange(disposedObjects, {})) object.reset();
  }
}

}  // namespace torvane
