// Finding players by name; a result opens the player's card.
//
//   OpenFull(ViewId::SearchUserView);
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "proto/user_info.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::role {

struct UIUserInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "UserInfoItem"};
  using Component::Component;

  // Fills the whole row, including its click handler, since the list may hand the same item to
  // another player later.
  void InitWithData(const Ptr<proto::UserInfo>& info);

  // The strings given to Child must match the names in the package's item, here and in
  // UISearchUser.
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& powerTxt = Child("powerTxt");
  toolkit::Text& killTxt = Child("killTxt");
  toolkit::Button& checkButton = Child("checkButton");
};

struct UISearchUser : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "SearchUser"};
  using Window::Window;

  toolkit::Input& keywordInput = Child("keywordInput");
  toolkit::Button& searchButton = Child("searchButton");
  toolkit::List& userList = Child("userList");
  // Shown whenever results_ is empty, which includes the time before the first search.
  toolkit::Widget& emptyCom = Child("emptyCom");
};

class SearchUserView : public BaseView<UISearchUser> {
 public:
  static constexpr ViewId kId = ViewId::SearchUserView;

 private:
  void BeforeData() override;
  // Draws from results_ as it stands, so the screen can be set up before a search has been made.
  void SetData() override { SetSearchUsers(); }
  void Handle() override;

  void DoSearchUsers();
  void SetSearchUsers();

  // The rows are drawn from this by index, so its size and the list's item count must change
  // together, as SetSearchUsers sees to.
  std::vector<Ptr<proto::UserInfo>> results_;
};

}  // namespace torvane::role
