/*
 * Shows a run of rows made from components, and keeps track of which are selected. A plain list
 * has one child for each row; a virtual one leaves counting, placing and selection to a
 * VirtualRows, and list_->rows tells which it is. SetNumItems takes rows from the pools, or
 * creates them, and then has the renderer fill them. Rows taken out go back to the pools under the
 * key of their component. Callers speak in item indices, which in a virtual list must be converted
 * to and from child indices.
 */
#include "toolkit/list.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "base/log.h"
#include "base/numbers.h"
#include "toolkit/attributes.h"
#include "toolkit/controls/virtual_rows.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/builder.h"

namespace torvane::toolkit {
namespace {

// Counts often come from a server. No screen can use more rows than this, and making them would
// exhaust the memory.
constexpr int kMostPlainRows = 5'000;
constexpr int kMostVirtualRows = 1'000'000;

// The key holds the package as well, as in "shop/row", so that components of the same name in two
// packages do not share a pool.
std::string KeyOf(Item item) { return std::string(item.package) + '/' + std::string(item.name); }

Item ItemOf(Widget& row) {
  const Component* component = AsComponent(row);
  return component ? component->GetItem() : Item{};
}

// Sets the flag and tells the row only if it really changed.
void Mark(Widget& row, bool selected) {
  if (std::exchange(StateOf(row).selected, selected) != selected) Access::OnStateChanged(row);
}

}  // namespace

// What a list needs beyond being a component. While rows is null the children themselves are the
// rows, and each holds its own selected flag.
struct List::State {
  std::string package;  // of its layout
  std::string defaultItem;
  RowCallback renderer;
  Callback<Item(int)> provider;
  // Rows out of use, oldest first. An entry may have died or found another parent since, which
  // TakeFromPool checks.
  std::map<std::string, std::deque<Ref<Component>>> pools;
  VirtualRows* rows = nullptr;
  Selection mode = Selection::None;
  bool scrollsToClicked = true;
  // Counts the calls of SetNumItems that reached rendering, so that an outer call can tell it was
  // overtaken.
  int fillings = 0;
};

List::List() : list_(std::make_unique<State>()) { SetUp(); }

List::List(const Blueprint& blueprint) : Component(blueprint), list_(std::make_unique<State>()) {
  list_->package = blueprint.definition->package;
  SetUp();
}

List::~List() = default;

void List::SetUp() {
  ScrollPane::AddTo(*this);
  ContentsOf(*this).arrangesAllChildren = true;
  StateOf(*this).box->kind = Box::Kind::Column;
  StateOf(*this).box->align = Alignment::Fill;
}

// The order matters: "fit" must come after "flow" to switch off the axes that sets, and "rows"
// comes last because it needs the item and the choice of a virtual list.
void List::Configure(const Attributes& attributes) {
  Box& box = *StateOf(*this).box;
  box.ReadFlow(attributes);
  if (const auto flow = attributes.Choice("flow", {"column", "row", "wrap"})) {
    box.kind = std::array{Box::Kind::Column, Box::Kind::Row, Box::Kind::Wrap}[*flow];
    GetScrollPane().SetAxes(box.kind == Box::Kind::Row, box.kind != Box::Kind::Row);
  }
  if (attributes.Has("columns")) {
    if (box.kind == Box::Kind::Row) attributes.Fail("a list in a row has no 'columns'");
    box.kind = Box::Kind::Grid;
  }
  if (attributes.Flag("fit").value_or(false)) {
    GetScrollPane().SetAxes(false, false);
    SetClipping(false);
    SetOpaque(static_cast<bool>(attributes.Has("skin")));
  }
  Component::Configure(attributes);

  if (const auto text = attributes.Text("item")) {
    const Item item = ParseItem(*text, list_->package);
    if (!Exists(item)) attributes.Fail("there is no component '" + *text + "'");
    SetDefaultItem(item);
  }
  if (const auto mode = attributes.Choice("select", {"none", "single", "multiple"})) {
    SetSelectionMode(static_cast<Selection>(*mode));
  }
  // An absent attribute compares as less than 0, so both it and "false" leave the list as it is.
  if (const auto kind = attributes.Choice("virtual", {"false", "true", "loop"}); kind > 0) {
    SetVirtual(*kind == 2);
  }
  if (const auto rows = attributes.Count("rows")) {
    if (list_->defaultItem.empty()) attributes.Fail("'rows' needs an 'item'");
    SetNumItems(*rows);
  }
}

Vector2 List::Measure(float maxWidth) const {
  if (!list_->rows) return Component::Measure(maxWidth);
  return GetScrollPane().NaturalView(list_->rows->NaturalSize(maxWidth), maxWidth);
}

void List::Arrange() {
  if (list_->rows) {
    list_->rows->Fill();
  } else {
    Component::Arrange();
  }
}

void List::SetRowRenderer(RowCallback renderer) { list_->renderer = std::move(renderer); }
void List::SetItemProvider(Callback<Item(int)> provider) { list_->provider = std::move(provider); }
Item List::DefaultItem() const { return ParseItem(list_->defaultItem, {}); }
void List::SetDefaultItem(Item item) { list_->defaultItem = KeyOf(item); }

// A provider that names no component for a row leaves it to the default item.
Item List::ItemFor(int index) const {
  const Item item = list_->provider(index);
  return item.name.empty() ? DefaultItem() : item;
}

// The mark is set before the renderer runs, as a reused row may still carry the one of another
// index.
void List::Render(int index, Widget& row) {
  if (list_->rows) Mark(row, list_->rows->selection.contains(index));
  // One bad record must not cost the player the rest of the list.
  Guarded([&] { list_->renderer(index, row); });
}

int List::NumItems() const { return list_->rows ? list_->rows->Count() : NumChildren(); }

// Too high a count is cut with a warning, and a negative one becomes 0. In a plain list the
// children are brought to the right number and kind first, and only then rendered from the first
// to the last.
void List::SetNumItems(int count) {
  if (!IsAlive()) return;
  const int most = list_->rows ? kMostVirtualRows : kMostPlainRows;
  if (count > most) LogWarning("The list '{0}' shows only {1} of {2} rows", Name(), most, count);
  count = Clamp(count, 0, most);
  if (list_->rows) return list_->rows->SetCount(count);

  while (NumChildren() > count) RemoveChildToPool(GetChildAt(count));
  // Without a provider the existing rows stay, since all are of one kind. With one, a row is
  // swapped only if its component differs from the one now wanted.
  for (int index = 0; index < count && IsAlive(); ++index) {
    const bool exists = index < NumChildren();
    if (exists && !list_->provider) continue;
    const Item item = ItemFor(index);
    if (exists && KeyOf(ItemOf(GetChildAt(index))) == KeyOf(item)) continue;
    if (exists) RemoveChildToPool(GetChildAt(index));
    AddChildAt(TakeFromPool(item), index);
  }
  // A renderer may set another count, which then has rendered everything itself.
  const int filling = ++list_->fillings;
  for (int index = 0; index < NumChildren() && filling == list_->fillings; ++index) {
    Render(index, GetChildAt(index));
  }
}

// Empties the list before changing over, so the count has to be set again afterwards. The
// selection goes with the old VirtualRows. Asking for the kind already in use changes nothing.
void List::SetVirtual(bool loop) {
  if (list_->rows && list_->rows->Loops() == loop) return;
  RemoveChildrenToPool();
  if (list_->rows) list_->rows->Dispose();
  list_->rows = &Make<VirtualRows>(*this, loop);
  list_->rows->PinToOwner();
}

int List::ChildIndexToItemIndex(int childIndex) const {
  if (!list_->rows) return childIndex;
  // Arranging a virtual list can change which child shows which row, so any that is due is done
  // before the index is read.
  SettleChildren(*this);
  return list_->rows->ToItemIndex(childIndex);
}

int List::ItemIndexToChildIndex(int itemIndex) const {
  if (!list_->rows) return itemIndex;
  SettleChildren(*this);
  return list_->rows->ToChildIndex(itemIndex);
}

// Hands out a row without a parent, created if the pool has none to give. It still shows its
// former content until it is rendered, and is made visible in case it was hidden before. Without
// any item to go by it throws.
Component& List::TakeFromPool(Item item) {
  if (item.name.empty()) item = DefaultItem();
  if (item.name.empty()) throw std::logic_error(Format("The list '{0}' has no item", Name()));
  auto& pool = list_->pools[KeyOf(item)];
  while (!pool.empty()) {
    const Ref<Component> row = pool.front();
    pool.pop_front();
    if (!row || row->Parent()) continue;
    row->SetVisible(true);
    return *row;
  }
  return Create(this, item);
}

Component& List::AddItemFromPool(Item item) {
  Component& row = TakeFromPool(item);
  AddChild(row);
  return row;
}

// The mark is cleared so that the row does not come back selected for another index. A child that
// is no component has no key, and is removed without being kept.
void List::RemoveChildToPool(Widget& row) {
  RemoveChild(row);
  Mark(row, false);
  const Item item = ItemOf(row);
  if (!item.name.empty()) list_->pools[KeyOf(item)].emplace_back(AsComponent(row));
}

void List::RemoveChildrenToPool() {
  if (list_->rows) return list_->rows->SetCount(0);
  while (NumChildren() > 0) RemoveChildToPool(GetChildAt(0));
}

void List::SetSelectionMode(Selection mode) {
  list_->mode = mode;
  // This flag is what makes a Button in the list leave its own toggling out.
  ContentsOf(*this).selectsChildren = mode != Selection::None;
}

std::vector<int> List::GetSelection() const {
  // Includes selected rows that have no child at the moment.
  if (list_->rows) return {list_->rows->selection.begin(), list_->rows->selection.end()};
  std::vector<int> selection;
  for (int index = 0; index < NumChildren(); ++index) {
    if (StateOf(GetChildAt(index)).selected) selection.push_back(index);
  }
  return selection;
}

int List::SelectedIndex() const {
  const std::vector<int> selection = GetSelection();
  return selection.empty() ? -1 : selection.front();
}

// In a virtual list the set of indices is what counts, and the children showing that row are only
// brought into line with it. An index out of range is ignored.
void List::Select(int index, bool selected) {
  if (index < 0 || index >= NumItems()) return;
  if (!list_->rows) return Mark(GetChildAt(index), selected);
  if (selected) {
    list_->rows->selection.insert(index);
  } else {
    list_->rows->selection.erase(index);
  }
  for (int child = 0; child < NumChildren(); ++child) {
    if (ChildIndexToItemIndex(child) == index) Mark(GetChildAt(child), selected);
  }
}

// GetSelection returns a copy, so deselecting inside the loop is fine. With -1 every row is
// deselected and the last call does nothing.
void List::SetSelectedIndex(int index) {
  for (const int other : GetSelection()) {
    if (other != index) Select(other, false);
  }
  Select(index, true);
}

void List::AddSelection(int index, bool scrollToView) {
  if (scrollToView) ScrollToView(index);
  if (list_->mode == Selection::Multiple) {
    // Other modes replace the selection. They check the index first, since a bad one would
    // otherwise clear what was selected.
    Select(index, true);
  } else if (index >= 0 && index < NumItems()) {
    SetSelectedIndex(index);
  }
}

void List::ClearSelection() { SetSelectedIndex(-1); }

// Clicks a row as a user would, scrolling to it first if it has no child yet. The child index is
// worked out anew each time, because scrolling changes it.
void List::ClickItem(int index) {
  if (index < 0 || index >= NumItems()) return;
  const auto childIndex = [&] {
    const int child = ItemIndexToChildIndex(index);
    return child < NumChildren() ? child : -1;
  };
  if (childIndex() < 0) ScrollToView(index);
  if (childIndex() >= 0) GetChildAt(childIndex()).Click();
}

// The selection is updated before onClickItem, so its handlers see the new one.
void List::OnChildClicked(Widget& child, EventContext& event) {
  const int index = ChildIndexToItemIndex(GetChildIndex(child));
  if (list_->mode == Selection::Single) SetSelectedIndex(index);
  if (list_->mode == Selection::Multiple) Select(index, !StateOf(child).selected);
  if (list_->scrollsToClicked) GetScrollPane().ScrollToView(child, true);
  // A handler may click another row from within this event, so the outer event is put back
  // afterwards.
  EventContext* const outer = clickEvent_;
  clickEvent_ = &event;
  onClickItem.Emit(index, child);
  clickEvent_ = outer;
}

void List::ScrollToView(int index, bool animated, bool asFirst) {
  ScrollPane& pane = GetScrollPane();
  // A looping list has every index: the next lap's, or the one before.
  if (list_->rows && list_->rows->Loops() && NumItems() > 0) {
    // With 10 rows, 12 becomes 2 and -1 becomes 9; the added count is there because % keeps the
    // minus sign.
    index = (index % NumItems() + NumItems()) % NumItems();
  }
  // Even a scroll that goes nowhere ends, and screens wait for that.
  if (index < 0 || index >= NumItems()) return pane.SetPosition(pane.Position());
  if (!list_->rows) return pane.ScrollToView(GetChildAt(index), animated, asFirst);
  SettleChildren(*this);
  // The rows on the way may turn out longer than was thought.
  constexpr int kMostTries = 4;
  // Jumps again while the row's bounds still change after a jump. An animated scroll is started
  // once only. The count is checked again, as revealing rows may change it.
  for (int tries = 0; tries < kMostTries && index < NumItems(); ++tries) {
    const Rect bounds = list_->rows->BoundsOf(index);
    pane.Reveal(bounds, animated, asFirst);
    if (animated || index >= NumItems() || list_->rows->BoundsOf(index) == bounds) break;
  }
}

void List::SetScrollItemToViewOnClick(bool scroll) { list_->scrollsToClicked = scroll; }

// Gives the item index, not the child index, or -1 if no row is in view.
int List::GetFirstChildInView() const {
  for (int child = 0; child < NumChildren(); ++child) {
    const Widget& row = GetChildAt(child);
    if (row.IsVisible() && GetScrollPane().IsChildInView(row)) return ChildIndexToItemIndex(child);
  }
  return -1;
}

// Sets the height, or the width of a list in a row, to hold the first count rows, but not less
// than minSize. In a plain list, a negative count or one that reaches the number of children
// measures them all.
void List::ResizeToFit(int count, float minSize) {
  SettleChildren(*this);
  const Box& box = *StateOf(*this).box;
  const int axis = box.kind == Box::Kind::Row ? kX : kY;
  const float width = axis == kX ? kUnlimited : Width();
  float length = 0;
  if (list_->rows) {
    length = list_->rows->NaturalSize(width, count)[axis];
  } else if (count < 0 || count >= NumChildren()) {
    length = MeasureMembers(*this, width)[axis];
  } else if (count > 0) {
    Rect rows = StateOf(GetChildAt(0)).Bounds();
    // The union spans the gaps between rows too, so only the padding is added: two rows of 40 with
    // a gap of 10 and a padding of 5 on both sides make 100.
    for (int i = 1; i < count; ++i) rows = rows.Union(StateOf(GetChildAt(i)).Bounds());
    length = rows.Size()[axis] + box.pad.Sum()[axis];
  }
  (this->*(axis == kX ? &Widget::SetWidth : &Widget::SetHeight))(std::max(length, minSize));
}

void List::SetGap(Vector2 gap) {
  StateOf(*this).box->gap = gap;
  InvalidateMembers(*this);
  Invalidate(*this);
}

Vector2 List::Gap() const { return StateOf(*this).box->gap; }

void List::SetColumns(int columns) {
  Box& box = *StateOf(*this).box;
  // Only a grid has columns, so for the other kinds the call does nothing.
  if (box.kind != Box::Kind::Grid) return;
  box.columns = std::max(columns, 1);
  InvalidateMembers(*this);
  Invalidate(*this);
}

}  // namespace torvane::toolkit
