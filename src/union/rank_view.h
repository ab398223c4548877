// The alliance's members ranked by the points of their technology donations: today, this week or
// in all.
//
//   OpenWindow(ViewId::DonateRankView);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <vector>

#include "proto/union_cooperation.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// One line of the ranking. The references are bound while the row is constructed, so each string
// has to name a child of the union package's RankItem, and renaming one side alone breaks the
// lookup.
struct UIRankItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "RankItem"};
  using Component::Component;

  void InitWithRank(int rank, int tab, const Ptr<proto::DonationRankUserInfo>& member);

  toolkit::Controller& rankState = Child("rankState");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::Widget& rankIcon = Child("rankIcon");
  UIUnionPos& positionIcon = Child("positionIcon");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& basisLabel = Child("basisLabel");
  UIPlayerIcon& leaderIcon = Child("leaderIcon");
};

struct UIDonateRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "DonateRank"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Label& emptyCom = Child("emptyCom");
  toolkit::List& rankList = Child("rankList");
  toolkit::Button& n2 = Child("n2");
  toolkit::Button& n3 = Child("n3");
  toolkit::Button& n4 = Child("n4");
};

class DonateRankView : public BaseView<UIDonateRank> {
 public:
  static constexpr ViewId kId = ViewId::DonateRankView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  using RankType = proto::LoadDonationRankReq::RankType;

  void BeforeData() override;
  // Goes straight to Load, so whatever makes the base class set the data again runs Load again as
  // well.
  void SetData() override { Load(); }
  void Handle() override;

  void Load();
  void Show();

  // The braces start all three pointers as null, so an entry has to be filled before it is
  // followed. They are plain pointers: destroying the array frees no button.
  std::array<toolkit::Button*, 3> _typeTabs{};
  // Holds handles to the records instead of copies, so a change made to a record elsewhere shows
  // through this list too.
  std::vector<Ptr<proto::DonationRankUserInfo>> _tempDonationRankUserInfos;
};

}  // namespace torvane::union_
