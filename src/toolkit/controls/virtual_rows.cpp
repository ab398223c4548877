/*
 * Gives a list rows for the part in view alone, however many items it has. Items take slots,
 * several for an item if the list loops, and slots form lines whose lengths are guessed from a
 * sample row until they have been shown. When the scroll pane moves, the list is arranged anew:
 * Fill works out the columns and repeats FillOnce until position and content size come to rest or
 * the rounds run out. FillOnce reuses, renders, measures and places rows, and sends the others to
 * the pool.
 */
#include "toolkit/controls/virtual_rows.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/numbers.h"
#include "toolkit/layout/arrange.h"

namespace torvane::toolkit {
namespace {

// A looping list is this many times as long as its items, and is kept away from both ends.
constexpr int kLaps = 6;
// Measuring rows moves the end, and with it a view that keeps to the end.
constexpr int kMostFills = 8;
// Rows without a length would never fill the view.
constexpr float kShortestLine = 1;

bool IsSameItem(const Widget& row, Item item) {
  const Item own = static_cast<const Component&>(row).GetItem();
  return own.package == item.package && own.name == item.name;
}

}  // namespace

VirtualRows::VirtualRows(List& list, bool loops) : list_(list), loops_(loops) {
  ComponentState& contents = ContentsOf(list);
  contents.sizeIgnoresChildren = true;
  contents.sizeChild = {this, &VirtualRows::SizeRow};
  list.GetScrollPane().onMoved = {this, [this] {
                                    ContentsOf(list_).needsArranging = true;
                                    SettleChildren(list_);
                                  }};
}

int VirtualRows::Axis() const { return StateOf(list_).box->kind == Box::Kind::Row ? kX : kY; }
int VirtualRows::SlotCount() const { return loops_ ? count_ * kLaps : count_; }

int VirtualRows::PerLineAt(float width) const {
  const Box& box = *StateOf(list_).box;
  if (box.kind == Box::Kind::Grid) return box.columns;
  if (box.kind != Box::Kind::Wrap || !sample_) return 1;
  // One gap is added because n cells have n - 1 gaps between them. With a width of 320, padding of
  // 20 in all, a gap of 10 and a sample 90 wide, 310 / 100 gives 3 in a line.
  const float room = width - box.pad.Sum().x + box.gap.x;
  return Clamp(FloorToInt(room / std::max(1.f, sample_->x + box.gap.x)), 1, std::max(1, count_));
}

// Measures a row straight from the pool, without rendering it, as a first guess. FillOnce replaces
// that guess by the first line that it renders.
void VirtualRows::Sample() {
  Component& row = list_.TakeFromPool(list_.ItemFor(0));
  const float width = WidthIn(row, kUnlimited);
  sample_ = {width, HeightAt(row, width)};
  list_.RemoveChildToPool(row);
}

void VirtualRows::SetCount(int count) {
  count_ = count;
  stale_ = true;
  selection.erase(selection.lower_bound(count), selection.end());
  if (count > 0 && !sample_) Sample();
  ResetLines();
  ContentsOf(list_).needsArranging = true;
  Invalidate(list_);
  SettleChildren(list_);
}

// Lines that remain keep the length that they were seen to have, so that the view stays put.
void VirtualRows::ResetLines() {
  const float typical = std::max(kShortestLine, sample_.value_or(Vector2(0))[Axis()]);
  lengths_.resize((SlotCount() + perLine_ - 1) / perLine_, typical);
  total_ = std::accumulate(lengths_.begin(), lengths_.end(), 0.0);
  cursor_ = 0;
  cursorStart_ = 0;
}

// Keeps total_ and the cursor's sum in step with the change, so that neither has to be added up
// again.
void VirtualRows::SetLength(int line, float length) {
  const float change = length - std::exchange(lengths_[line], length);
  total_ += change;
  if (line < cursor_) cursorStart_ += change;
}

double VirtualRows::StartOf(int line) {
  const Box& box = *StateOf(list_).box;
  for (; cursor_ < line; ++cursor_) cursorStart_ += lengths_[cursor_];
  while (cursor_ > line) cursorStart_ -= lengths_[--cursor_];
  return box.pad.before[Axis()] + cursorStart_ + static_cast<double>(line) * box.gap[Axis()];
}

// Searches from the cursor, first back and then forward. A position in the gap after a line counts
// for the next line, and one past the end for the last. There must be at least one line.
int VirtualRows::LineAt(float position) {
  int line = std::min(cursor_, LineCount() - 1);
  while (line > 0 && StartOf(line) > position) --line;
  while (line + 1 < LineCount() && StartOf(line) + lengths_[line] <= position) ++line;
  return line;
}

Vector2 VirtualRows::ContentSize() const {
  const WidgetState& state = StateOf(list_);
  const int axis = Axis();
  Vector2 size = state.size;
  const double gaps = std::max(0, LineCount() - 1) * static_cast<double>(state.box->gap[axis]);
  size[axis] = std::max<float>(size[axis], total_ + gaps + state.box->pad.Sum()[axis]);
  return size;
}

Vector2 VirtualRows::NaturalSize(float maxWidth, int count) const {
  const Box& box = *StateOf(list_).box;
  count = count < 0 ? count_ : std::min(count, count_);
  if (count == 0 || !sample_) return box.pad.Sum();
  const int axis = Axis(), perLine = PerLineAt(maxWidth), lines = (count + perLine - 1) / perLine;
  Vector2 size;
  size[1 - axis] = perLine * ((*sample_)[1 - axis] + box.gap[1 - axis]);
  size[axis] = lines * ((*sample_)[axis] + box.gap[axis]);
  // With as many to a line as now, lengths already known replace the sample's. Both ways count a
  // gap after each line, and the one too many is taken off below.
  if (perLine == perLine_ && lines <= LineCount()) {
    const double seen = lines == LineCount()
                            ? total_
                            : std::accumulate(lengths_.begin(), lengths_.begin() + lines, 0.0);
    size[axis] = seen + lines * box.gap[axis];
  }
  size += box.pad.Sum() - box.gap;
  if (axis == kY) size.x = std::min(size.x, maxWidth);
  return size;
}

Rect VirtualRows::BoundsOf(int index) {
  int slot = index;
  // The lap that is nearest to the view.
  if (loops_) {
    // With 10 items and slot 23 first in view, item 5 is (23 - 5) / 10 = 1.8 laps on, which makes
    // lap 2 and slot 25.
    const int lap = RoundToInt(static_cast<double>(firstSlot_ - index) / count_);
    slot += Clamp(lap, 0, kLaps - 1) * count_;
  }
  const int line = slot / perLine_;
  const float start = StartOf(line);
  return Axis() == kY ? Rect{0, start, 0, lengths_[line]} : Rect{start, 0, lengths_[line], 0};
}

int VirtualRows::ToItemIndex(int childIndex) const {
  return count_ == 0 ? -1 : (firstSlot_ + childIndex) % count_;
}

int VirtualRows::ToChildIndex(int itemIndex) const {
  if (!loops_ || count_ == 0) return itemIndex - firstSlot_;
  // The second remainder turns a negative one positive: with 10 items and slot 28 first, item 3
  // gives -25, then -5, then 5.
  return ((itemIndex - firstSlot_) % count_ + count_) % count_;
}

void VirtualRows::KeepLooping() {
  // The lines of a lap repeat only if the items fill them evenly.
  if (!loops_ || count_ == 0 || count_ % perLine_ != 0) return;
  ScrollPane& pane = list_.GetScrollPane();
  const int axis = Axis(), lapLines = count_ / perLine_;
  const int line = LineAt(pane.Position()[axis]), lap = line / lapLines;
  if (lap > 0 && lap < kLaps - 2) return;
  const int to = line % lapLines + lapLines * (kLaps / 2 - 1);
  Vector2 by{0};
  by[axis] = -StartOf(line);
  by[axis] += StartOf(to);
  pane.Shift(by);
  firstSlot_ += (to - line) * perLine_;
}

void VirtualRows::Fill() {
  const WidgetState& state = StateOf(list_);
  const int axis = Axis(), across = 1 - axis;
  // Another number to a line puts other items in the lines, so the lengths seen before no longer
  // apply.
  if (const int perLine = PerLineAt(state.size.x); std::exchange(perLine_, perLine) != perLine) {
    lengths_.clear();
    ResetLines();
  }
  const float room = state.size[across] - state.box->pad.Sum()[across];
  cell_ = std::floor(std::max(0.f, room - (perLine_ - 1) * state.box->gap[across]) / perLine_);

  ScrollPane& pane = list_.GetScrollPane();
  const Vector2 wanted = pane.NaturalView(NaturalSize(state.size.x), state.size.x);
  pane.SetContentSize(ContentSize());
  KeepLooping();
  for (int round = 0; round < kMostFills; ++round) {
    const Vector2 position = pane.Position(), content = ContentSize();
    FillOnce();
    pane.SetContentSize(ContentSize());
    if (!stale_ && pane.Position() == position && ContentSize() == content) break;
  }
  // What the renderer did to the rows has been taken into account.
  state.contents->needsArranging = stale_;
  if (pane.NaturalView(NaturalSize(state.size.x), state.size.x) != wanted) Invalidate(list_);
}

void VirtualRows::FillOnce() {
  ScrollPane& pane = list_.GetScrollPane();
  const int axis = Axis(), count = count_;
  const float view = StateOf(list_).size[axis];
  std::vector<Widget*> old = ContentsOf(list_).children, rows;
  const int firstLine = count == 0 ? 0 : LineAt(pane.Position()[axis]);
  // The row at old[place] shows slot formerFirst + place, which is how a slot finds the row that
  // it had.
  const int formerFirst = std::exchange(firstSlot_, firstLine * perLine_);
  // Cleared before rendering, so that a SetCount from the renderer shows as stale_ being true
  // again.
  const bool rendersAll = std::exchange(stale_, false);
  const int lastSlot = count == 0 ? 0 : (LineAt(pane.Position()[axis] + view) + 1) * perLine_ - 1;

  for (int line = firstLine; line < LineCount(); ++line) {
    if (line > firstLine && StartOf(line) >= pane.Position()[axis] + view) break;
    const size_t lineStart = rows.size();
    float length = kShortestLine;
    for (int slot = line * perLine_; slot < std::min(SlotCount(), (line + 1) * perLine_); ++slot) {
      const int place = slot - formerFirst;
      Widget* row = !rendersAll && place >= 0 && place < std::ssize(old)
                        ? std::exchange(old[place], nullptr)
                        : nullptr;
      if (!row) {
        row = &RowFor(slot, old, formerFirst, lastSlot);
        // At its index already, for a renderer that asks.
        list_.AddChildAt(*row, static_cast<int>(rows.size()));
        list_.Render(slot % count, *row);
        // The renderer may have closed the screen, or set another count.
        if (!list_.IsAlive() || stale_) return;
      } else {
        list_.SetChildIndex(*row, static_cast<int>(rows.size()));
      }
      rows.push_back(row);
      length = std::max(length, SizeOf(*row)[axis]);
    }
    // The first rendered line makes a better sample than the unrendered row, so all lengths
    // guessed from that one are replaced.
    if (!std::exchange(calibrated_, true)) {
      const float width = WidthIn(*rows.front(), kUnlimited);
      sample_ = {axis == kX ? length : width, axis == kY ? length : HeightAt(*rows.front(), width)};
      lengths_.clear();
      ResetLines();
    }
    // A line that comes in from above grows upwards, away from what the player is reading.
    if (!rendersAll && line * perLine_ < formerFirst && lastSlot >= formerFirst &&
        pane.Position()[axis] > 0) {
      // If the guess was 50 and the line is 80, the position goes 30 further, and what is in view
      // stays put. The guess is still in lengths_ here, so SetLength has to come after.
      Vector2 by{0};
      by[axis] = length - lengths_[line];
      pane.Shift(by);
    }
    SetLength(line, length);
    PlaceLine(line, std::span(rows).subspan(lineStart));
  }
  for (Widget* row : old) {
    if (row) list_.RemoveChildToPool(*row);
  }
}

// The row that showed the slot before, or else one that has left the view, or else a pooled one.
Widget& VirtualRows::RowFor(int slot, std::vector<Widget*>& old, int oldFirst, int lastSlot) {
  const Item item = list_.ItemFor(slot % count_);
  const auto fits = [&](int i) { return old[i] && IsSameItem(*old[i], item); };
  if (const int own = slot - oldFirst; own >= 0 && own < std::ssize(old) && fits(own)) {
    return *std::exchange(old[own], nullptr);
  }
  for (int i = 0; i < std::ssize(old); ++i) {
    // Slots before this one are done, so their old rows are free, as are those past the view. Rows
    // between belong to slots that are still to come.
    const bool hasLeft = oldFirst + i < slot || oldFirst + i > lastSlot;
    if (hasLeft && fits(i)) return *std::exchange(old[i], nullptr);
  }
  return list_.TakeFromPool(item);
}

Vector2 VirtualRows::SizeOf(const Widget& row) const {
  const Box& box = *StateOf(list_).box;
  const int across = 1 - Axis();
  // A row is stretched across its cell if it has no length of its own in that direction.
  const bool fills = box.align == Alignment::Fill && box.kind != Box::Kind::Wrap &&
                     !GivenLength(row, across, cell_);
  const float filled = StateOf(row).placement.Limited(across, cell_);
  if (across == kX) {
    const float width = fills ? filled : WidthIn(row, cell_);
    return {width, HeightAt(row, width)};
  }
  const float width = WidthIn(row, kUnlimited);
  return {width, fills ? filled : HeightAt(row, width, cell_)};
}

void VirtualRows::SizeRow(Widget& row) { Resize(row, SizeOf(row)); }

void VirtualRows::PlaceLine(int line, std::span<Widget* const> rows) {
  const WidgetState& state = StateOf(list_);
  const int axis = Axis(), across = 1 - axis;
  const Alignment align = state.box->align;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Vector2 size = SizeOf(*rows[i]);
    // The share of the spare room that lies before the row: 0.5 centres it, so a row of 60 in a
    // cell of 100 starts at 20.
    const float share = align == Alignment::Start ? 0 : align == Alignment::End ? 1 : 0.5f;
    Vector2 start;
    start[axis] = StartOf(line);
    start[across] = state.box->pad.before[across] + i * (cell_ + state.box->gap[across]) +
                    (cell_ - size[across]) * share;
    if (state.mirrored) start.x = ContentSize().x - start.x - size.x;
    Place(*rows[i], {std::round(start.x), std::round(start.y), size.x, size.y});
  }
}

}  // namespace torvane::toolkit
