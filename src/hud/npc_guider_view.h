// The guiding character's list: every tip that applies now, with the way to it. The list is fixed
// while it is open.
#pragma once

#include <string>
#include <vector>

#include "hud/npc_tips.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hud {

struct UIGuideItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "GuideItem"};
  using Component::Component;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Text& tipDes = Child("tipDes");
  toolkit::Text& tipTitle = Child("tipTitle");
  toolkit::Text& queueFullTip = Child("queueFullTip");
  toolkit::Loader& typeIcon = Child("typeIcon");
  toolkit::Button& goButton = Child("goButton");
};

struct UINpcGuider : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "NpcGuider"};
  using Window::Window;

  toolkit::Button& closeButton = Child("closeButton");
  toolkit::List& tipList = Child("tipList");
  toolkit::Label& titleLabel = Child("titleLabel");
  toolkit::Holder& npcHolder = Child("npcHolder");
};

class NpcGuilderView : public BaseView<UINpcGuider> {
 public:
  static constexpr ViewId kId = ViewId::NpcGuilderView;

  struct TipClient {
    std::string Id;
    std::string Title;
    std::string TipText;
    int IsNormalTip = 0;
    RoleCommon::TipExtraClient extra;
  };

  // The player's building of that kind with the highest level, the first on ties; or null.
  static Ptr<proto::Building> SelectABuilding(std::string_view bid);
  // The applicable tips in the order of the list.
  static std::vector<TipClient> CollectTips();

 private:
  void SetData() override;
  void RenderItem(int index, UIGuideItem& item);
  void GoTo(const TipClient& tip);

  std::vector<TipClient> dataList;
};

}  // namespace torvane::hud
