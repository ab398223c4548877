// Rows made from one item of a layout, in a column, a row or a flow, with scrolling and selection.
//
//   list.SetRenderer<UIBuildItem>(this, [this](int i, UIBuildItem& row) { row.Init(kinds[i]); });
//   list.OnClickItem<UIBuildItem>(this, [this](int i, UIBuildItem&) { Choose(i); });
//   list.SetNumItems(kinds.size());
//
// Or, where the rows need nothing but their own element:
//
//   list.Show<UIRewardItem>(this, rewards, [](UIRewardItem& row, const Thing& thing) { ... });
//
// Threads: main thread only.
#pragma once

#include <functional>
#include <vector>

#include "base/numbers.h"
#include "toolkit/component.h"
#include "toolkit/scroll_pane.h"

namespace torvane::toolkit {

class List : public Component {
 public:
  enum class Selection { None, Single, Multiple };

  List();
  explicit List(const Blueprint& blueprint);
  ~List() override;

  // `render` is a lambda or a method of the owner, taking (int index, Row& row).
  template <class Row = Component, class Owner, class F>
  void SetRenderer(Owner* owner, F render) {
    SetRowRenderer(ForRow<Row>(owner, std::move(render)));
  }
  // Replaces the handlers of onClickItem with one that takes (int index, Row& row), or
  // (int index, Row& row, EventContext& event) to read the click as a button's onClick does: which
  // finger made it, and whether it may go on to what lies below.
  template <class Row = Component, class Owner, class F>
  void OnClickItem(Owner* owner, F handler) {
    if constexpr (TakesEvent<Row, Owner, F>()) {
      onClickItem.Set(RowCallback{
          owner, [this, owner, handler = std::move(handler)](int index, Widget& row) mutable {
            EventContext byCode{.initiator = &row, .isByCode = true};
            EventContext& event = clickEvent_ ? *clickEvent_ : byCode;
            if constexpr (std::is_member_function_pointer_v<F>) {
              (owner->*handler)(index, row.As<Row>(), event);
            } else {
              static_cast<void>(owner);
              handler(index, row.As<Row>(), event);
            }
          }});
    } else {
      onClickItem.Set(ForRow<Row>(owner, std::move(handler)));
    }
  }
  // Shows a copy of `values`, a row each; `render` takes (Row& row, const T& value).
  template <class Row = Component, class T, class F>
  void Show(Object* owner, std::vector<T> values, F render) {
    const size_t count = values.size();
    SetRenderer<Row>(owner, [values = std::move(values), render](int index, Row& row) {
      std::invoke(render, row, values.at(index));
    });
    SetNumItems(count);
  }
  // Chooses each index's item, in place of the layout's `item`.
  void SetItemProvider(Callback<Item(int)> provider);
  // Empty if it has none.
  Item DefaultItem() const;
  void SetDefaultItem(Item item);

  int NumItems() const;
  // Renders at once and in order, even if the count is the same, reusing rows in the same order.
  void SetNumItems(int count);
  // A container's size: list.SetNumItems(kinds.size()).
  void SetNumItems(size_t count) { SetNumItems(Saturate<int>(count)); }
  void Refresh() { SetNumItems(NumItems()); }

  // A virtual list has children only for what is in view. The layout can say so too.
  void SetVirtual(bool loop = false);
  int ChildIndexToItemIndex(int childIndex) const;
  int ItemIndexToChildIndex(int itemIndex) const;

  template <class Row>
  Row& RowAt(int childIndex) const {
    return GetChildAt(childIndex).As<Row>();
  }
  // The rows that exist now and are of that class.
  template <class Row>
  std::vector<Row*> Rows() const {
    Bind<Row>();
    std::vector<Row*> rows;
    for (Widget* child : Children()) {
      if (auto* row = dynamic_cast<Row*>(child)) rows.push_back(row);
    }
    return rows;
  }

  // For a plain list that is filled by hand. The pool is first in, first out.
  Component& AddItemFromPool(Item item = {});
  template <class Row>
  Row& AddRow() {
    return AddItemFromPool(Row::kItem).template As<Row>();
  }
  void RemoveChildToPool(Widget& row);
  void RemoveChildrenToPool();

  // What a click does; nothing at first. Code can select in any mode.
  void SetSelectionMode(Selection mode);
  // -1 for none. Selecting by code raises no event.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  std::vector<int> GetSelection() const;
  void AddSelection(int index, bool scrollToView = false);
  void ClearSelection();
  // Selects the row and runs the click handlers, as a tap would.
  void ClickItem(int index);

  // Even when it need not move, onScrollEnd follows. A looping list takes any index, and goes to
  // the nearest of that item's places.
  void ScrollToView(int index, bool animated = false, bool asFirst = false);
  void SetScrollItemToViewOnClick(bool scroll);
  // The item index of the first row in view, or -1.
  int GetFirstChildInView() const;
  // Makes the list as long as its first `count` rows; as all of them by default.
  void ResizeToFit(int count = -1, float minSize = 0);
  void SetGap(Vector2 gap);
  // The space between rows (y) and between columns (x).
  Vector2 Gap() const;
  // For a list laid out as a grid.
  void SetColumns(int columns);

  Event<int, Widget&> onClickItem;

 protected:
  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
  void Arrange() override;
  void OnChildClicked(Widget& child, EventContext& event) override;
  bool CatchesChildClicks() const override { return !onClickItem.IsEmpty(); }

 private:
  friend class VirtualRows;
  struct State;
  using RowCallback = Callback<void(int, Widget&)>;

  template <class Row, class Owner, class F>
  static constexpr bool TakesEvent() {
    if constexpr (std::is_member_function_pointer_v<F>) {
      return std::is_invocable_v<F, Owner*, int, Row&, EventContext&>;
    } else {
      return std::is_invocable_v<F&, int, Row&, EventContext&>;
    }
  }
  // The click that onClickItem is telling of, while it does.
  EventContext* clickEvent_ = nullptr;

  template <class Row, class Owner, class F>
  static RowCallback ForRow(Owner* owner, F function) {
    return {owner, [owner, function = std::move(function)](int index, Widget& row) mutable {
              if constexpr (std::is_member_function_pointer_v<F>) {
                (owner->*function)(index, row.As<Row>());
              } else {
                static_cast<void>(owner);
                function(index, row.As<Row>());
              }
            }};
  }

  void SetRowRenderer(RowCallback renderer);
  void SetUp();
  Item ItemFor(int index) const;
  Component& TakeFromPool(Item item);
  void Render(int index, Widget& row);
  void Select(int index, bool selected);

  std::unique_ptr<State> list_;
};

}  // namespace torvane::toolkit
