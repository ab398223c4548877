// The rows of a virtual list. They stand in lines across the list; only the lines in view have
// widgets, and a line that has never been seen is taken to be as long as the first one was.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <vector>

#include "toolkit/list.h"

namespace torvane::toolkit {

class VirtualRows : public Object {
 public:
  VirtualRows(List& list, bool loops);

  bool Loops() const { return loops_; }
  int Count() const { return count_; }
  // Renders the rows in view again.
  void SetCount(int count);
  // Makes the children those of the rows in view, and places them.
  void Fill();

  // The content's size at that width, with all rows or the first `count`.
  Vector2 NaturalSize(float maxWidth, int count = -1) const;
  Rect BoundsOf(int index);
  int ToItemIndex(int childIndex) const;
  int ToChildIndex(int itemIndex) const;

  std::set<int> selection;

 private:
  int Axis() const;
  // A looping list shows its items over and over; a slot is a place in that longer run.
  int SlotCount() const;
  int LineCount() const { return static_cast<int>(lengths_.size()); }
  int PerLineAt(float width) const;
  void Sample();
  void ResetLines();
  void SetLength(int line, float length);
  double StartOf(int line);
  int LineAt(float position);
  void KeepLooping();
  void FillOnce();
  Widget& RowFor(int slot, std::vector<Widget*>& old, int oldFirst, int lastSlot);
  Vector2 SizeOf(const Widget& row) const;
  void SizeRow(Widget& row);
  void PlaceLine(int line, std::span<Widget* const> rows);
  Vector2 ContentSize() const;

  List& list_;
  bool loops_;
  int count_ = 0;
  int perLine_ = 1;
  float cell_ = 0;                 // a row's room across the list
  std::optional<Vector2> sample_;  // the size of a typical row
  bool calibrated_ = false;

  std::vector<float> lengths_;
  double total_ = 0;  // of the lengths
  // A line whose start is known, from which others are found by walking: scrolling takes few steps.
  int cursor_ = 0;
  double cursorStart_ = 0;

  int firstSlot_ = 0;  // of the first child
  bool stale_ = true;  // the children must be rendered again
};

}  // namespace torvane::toolkit
