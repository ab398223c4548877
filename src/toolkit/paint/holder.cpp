/*
 * Hosts one engine node inside a widget and draws it at an origin given as a fraction of the
 * widget's size.
 */
#include "engine/draw/canvas.h"
#include "engine/node.h"
#include "toolkit/attributes.h"
#include "toolkit/picture.h"

namespace torvane::toolkit {

void Holder::Configure(const Attributes& attributes) {
  Widget::Configure(attributes);
  origin_ = attributes.Pair("origin").value_or(origin_);
}

void Holder::SetNode(engine::Node* node) {
  // Setting the held node again must stop here, or Dispose would destroy the node being set.
  if (node == node_.get()) return;
  node_.Dispose();
  node_ = node;
  if (node) node->LeaveScene(*this);
}

Ref<engine::Node> Holder::ReleaseNode() {
  if (node_) node_->SetParent(nullptr);
  return std::exchange(node_, nullptr);
}

void Holder::Draw(engine::Canvas& canvas) const {
  if (!node_) return;
  const Canvas::Scope scope(canvas);
  canvas.Translate(Size() * origin_);
  canvas.DrawNode(*node_);
}

}  // namespace torvane::toolkit
