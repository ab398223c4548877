/*
 * Fills and saves the bookmark dialog, and shows the bookmarks by tab with buttons to edit, delete
 * or visit each. The dialog takes its values from the stored bookmark when editing and from its
 * parameters when adding, then sends one command on saving. The list is rebuilt from the stored
 * bookmarks on each tab change, and its rows are drawn from that filtered copy. Neither view
 * changes the stored bookmarks itself; changes go out as commands.
 */
#include "world/views/bookmark_view.h"

#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "ui/confirm.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/search_view.h"

namespace torvane::world {
namespace {

constexpr float kTabFont = 22, kSelectedTabFont = 24;

// The search resumes after the inserted text, so a replacement is not itself replaced. An empty
// from would match at every place and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// Full-width brackets take several bytes and cannot match a single char, so they are first turned
// into plain ones. "Gold（5）" becomes "Gold(5)" and then "Gold".
std::string BookmarkView::StripBrackets(std::string title) {
  title = ReplaceAll(ReplaceAll(std::move(title), "（", "("), "）", ")");
  std::string kept;
  for (size_t i = 0; i < title.size(); ++i) {
    if (title[i] == '(') {
      // A stretch runs to the last ')' before the next '('.
      const size_t open = title.find('(', i + 1);
      const size_t close = title.rfind(')', open == std::string::npos ? std::string::npos : open);
      // A '(' without a ')' before the next '(' is kept as text. The search may also find a ')' to
      // the left, as in "a)b("; jumping back to it would repeat the loop forever.
      if (close != std::string::npos && close > i) {
        i = close;
        continue;
      }
    }
    kept += title[i];
  }
  return kept;
}

void BookmarkView::BeforeData() {
  const auto args = ReadArgs<Args>();
  type_ = args.type;
  // Editing() reads type_, so that must be set first. When the id has no bookmark, the fields keep
  // their defaults.
  if (Editing()) {
    bookmarkId_ = args.bookmarkId;
    if (const auto bookmark = Data::BookmarkById(bookmarkId_)) {
      kingdom_ = bookmark->kingdom;
      xy_ = bookmark->xy;
      title_ = bookmark->title;
      bookmarkType_ = static_cast<int>(bookmark->type);
    }
  } else {
    kingdom_ = args.kingdom;
    xy_ = args.xy;
    // A suggestion names the element with its extras in brackets; a stored title is the player's.
    title_ = StripBrackets(args.title);
    bookmarkType_ = args.bookmarkType;
  }
  // Asked for now, so that the duplicate check on saving has them.
  (void)Data::Bookmarks();
}

void BookmarkView::SetData() {
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(kingdom_, xy_));
  UI->titleInput.SetText(title_);
  // A group outside 0 to 2 shows as the first one.
  UI->typeControl.SelectIndex(bookmarkType_ >= 0 && bookmarkType_ <= 2 ? bookmarkType_ : 0);
}

void BookmarkView::Handle() {
  UI->typeControl.onChanged.Set(this, [this] { bookmarkType_ = UI->typeControl.SelectedIndex(); });
  UI->confirmButton.onClick.Set(this, &BookmarkView::Save);
}

void BookmarkView::Save() {
  // The same limit as in SetData, because bookmarkType_ keeps an odd value from the parameters
  // until the player picks another group.
  const int kind = bookmarkType_ >= 0 && bookmarkType_ <= 2 ? bookmarkType_ : 0;
  Params params{{kTitle, Trim(UI->titleInput.GetText())}, {kBookmarkKind, kind}};
  if (Editing()) {
    params.Set(kBookmarkId, bookmarkId_);
    return SendCommand(CommandType::EDIT_BOOKMARK, params);
  }
  // A place that already has a bookmark is not given a second one. After the player confirms, the
  // existing bookmark gets the new title and group; the kingdom must match too, as the same
  // coordinates exist in each.
  for (const auto& bookmark : Data::Bookmarks()) {
    if (bookmark->kingdom != kingdom_ || bookmark->xy != xy_) continue;
    params.Set(kBookmarkId, bookmark->id);
    // The parameters are captured by copy, since Save has returned by the time the answer comes.
    Confirm(MessageKey::Bookmark_same,
            {this, [params] { SendCommand(CommandType::EDIT_BOOKMARK, params); }});
    return;
  }
  params.Set(kKingdom, kingdom_);
  params.Set(kXy, xy_);
  SendCommand(CommandType::CREATE_BOOKMARK, params);
}

void UIBookmarkItem::InitWithData(const proto::Bookmark& bookmark) {
  markTypeControl.SelectIndex(static_cast<int>(bookmark.type));
  titleLabel.SetText(bookmark.title);
  locationLabel.SetText(GameUtils::xy2StringKingdom(bookmark.kingdom, bookmark.xy));
}

void BookmarkDetailView::BeforeData() {
  UI->bookmarkList.SetRenderer<UIBookmarkItem>(this, &BookmarkDetailView::Render);
}

void BookmarkDetailView::Handle() {
  UI->tabControl.onChanged.Set(this, &BookmarkDetailView::SetData);
}

void BookmarkDetailView::SetData() {
  const int tab = UI->tabControl.SelectedIndex();
  int index = 0;
  // The buttons stand in tab order, so the running index tells which one is selected.
  for (toolkit::Button* button : {&UI->n1, &UI->n2, &UI->n3, &UI->n4}) {
    const float size = index++ == tab ? kSelectedTabFont : kTabFont;
    if (const auto title = button->TitleField()) title->SetFontSize(size);
  }
  tempBookmarkList_.clear();
  for (const auto& bookmark : Data::Bookmarks()) {
    // Tab 0 shows all bookmarks; the others are one ahead of the group number, so tab 2 shows
    // group 1.
    if (tab == 0 || static_cast<int>(bookmark->type) + 1 == tab) {
      tempBookmarkList_.push_back(bookmark);
    }
  }
  UI->isEmpty.Select(tempBookmarkList_.empty());
  // The list must be filled before the count is set, because Render uses the row index to read
  // from it.
  UI->bookmarkList.SetNumItems(tempBookmarkList_.size());
  if (!tempBookmarkList_.empty()) UI->bookmarkList.ScrollToView(0);
}

void BookmarkDetailView::Render(int index, UIBookmarkItem& item) {
  // The handlers below keep the id or the bookmark and not the index, which points to another
  // entry once the list has been refilled.
  const auto bookmark = tempBookmarkList_[index];
  item.InitWithData(*bookmark);
  const int64_t id = bookmark->id;
  item.editButton.onClick.Set(this, [id] {
    OpenWindow(ViewId::BookmarkView, {{kBookmarkMode, "edit"}, {kBookmarkId, id}});
  });
  item.deleteButton.onClick.Set(
      this, [id] { SendCommand(CommandType::DELETE_BOOKMARK, {{kBookmarkId, id}}); });
  item.gotoButton.onClick.Set(this, [this, bookmark] {
    const auto scene = Find<WorldSceneLogic>();
    if (scene && scene->Kingdom() == bookmark->kingdom) {
      CloseAll();
      return scene->CameraPosition(bookmark->xy, true);
    }
    // Saved in another kingdom: that kingdom's map, as the coordinate search goes there.
    SearchView::GoToPlace(this, bookmark->kingdom, bookmark->xy);
  });
}

}  // namespace torvane::world
