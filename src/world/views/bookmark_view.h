// Bookmarks of map locations: the dialog that adds or edits one, and the list by group from which
// the player goes to one, edits it or deletes it.
//
// BookmarkView params: adding, "kingdom", "xy", "title" (a suggestion) and "bookmarkType" (the
// group, 0 when absent); editing, "type" = "edit" and "bookmarkId".
// BookmarkDetailView params: none.
#pragma once

#include <string>
#include <vector>

#include "core/param_keys.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "world/param_keys.h"

namespace torvane::world {

// The members are bound to children by name, so each name must match one in the "Bookmark" item.
struct UIBookmark : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "Bookmark"};
  using Window::Window;

  // The selected index is the bookmark's group, 0 to 2.
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Button& confirmButton = Child("confirmButton");
  toolkit::Input& titleInput = Child("titleInput");
  toolkit::Button& markCheck = Child("markCheck");
  toolkit::Button& friendCheck = Child("friendCheck");
  toolkit::Button& enemyCheck = Child("enemyCheck");
};

// Adds a bookmark, or edits one when opened with type "edit". BeforeData copies the values into
// the fields below, SetData shows them, and Save reads the title back from the input.
class BookmarkView : public BaseView<UIBookmark> {
 public:
  static constexpr ViewId kId = ViewId::BookmarkView;

  // A suggested title without its parenthesised parts, full-width ones too.
  static std::string StripBrackets(std::string title);

 private:
  // The window's parameters, each with the value used when it is absent. Without a type the dialog
  // adds.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string type = Read(kBookmarkMode, "");
    int64_t bookmarkId = Read(kBookmarkId, 0);
    std::string kingdom = Read(kKingdom, "");
    // Both tile coordinates packed into one number.
    int32_t xy = Read(kXy, 0);
    std::string title = Read(kTitle, "");
    int32_t bookmarkType = Read(kBookmarkType, 0);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void Save();
  // Valid only after BeforeData has set type_.
  bool Editing() const { return type_ == "edit"; }

  std::string type_;
  // Used only when editing; stays 0 for a new bookmark.
  int64_t bookmarkId_ = 0;
  std::string kingdom_;
  int xy_ = 0;
  std::string title_;
  // Follows the group control once the player changes it; may lie outside 0 to 2 until then, so
  // its readers limit it.
  int bookmarkType_ = 0;
};

// One row of the list. InitWithData fills in the texts and the group mark;
// BookmarkDetailView::Render sets the buttons, which need the view.
struct UIBookmarkItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "BookmarkItem"};
  using Component::Component;

  void InitWithData(const proto::Bookmark& bookmark);

  toolkit::Controller& markTypeControl = Child("markTypeControl");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& editButton = Child("editButton");
  toolkit::Button& deleteButton = Child("deleteButton");
};

struct UIBookmarkDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "BookmarkDetail"};
  using Window::Window;

  // Index 0 is the tab of all bookmarks, and index n that of group n - 1.
  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& bookmarkList = Child("bookmarkList");
  // The titles of n1 to n4 belong to tabs 0 to 3; the selected one gets the larger font.
  toolkit::Button& n1 = Child("n1");
  toolkit::Button& n2 = Child("n2");
  toolkit::Button& n3 = Child("n3");
  toolkit::Button& n4 = Child("n4");
};

class BookmarkDetailView : public BaseView<UIBookmarkDetail> {
 public:
  static constexpr ViewId kId = ViewId::BookmarkDetailView;

  // The bookmarks of the selected tab in row order, as of the last SetData.
  const std::vector<Ptr<proto::Bookmark>>& Shown() const { return tempBookmarkList_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  // The row buttons only send commands and leave the shown list alone, so a changed set of
  // bookmarks reaches the screen through SetData.
  std::vector<DataType> DataInterests() const override { return {DataType::BOOKMARKS}; }
  void Render(int index, UIBookmarkItem& item);

  // Row i of the list shows entry i, so its size and the list's item count must be set together.
  std::vector<Ptr<proto::Bookmark>> tempBookmarkList_;
};

}  // namespace torvane::world
