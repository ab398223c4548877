// Finding an alliance and founding one. The search screen lists the kingdom's alliances a page at
// a time, the next page coming with a pull past the end; its other tab and the creation screen
// hold the same form for a new alliance: badge, name, tag and language.
//
//   OpenFull(ViewId::UnionJoinView);
//   OpenFull(ViewId::UnionCreateView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "proto/union.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"
#include "union/widgets.h"

namespace torvane::union_ {

// The references bind in declaration order, so a member taken from another one must stand below
// it: createLabel is looked up inside createButton, and nameInput and tagInput alias the input of
// their boxes. Moving one of them above its source would use a reference that is not bound yet.
struct UICreateForm : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "CreateForm"};
  using Component::Component;

  UIUnionBadge& unionBadge = Child("unionBadge");
  toolkit::Button& designButton = Child("designButton");
  toolkit::Button& randomButton = Child("randomButton");
  toolkit::Button& createButton = Child("createButton");
  toolkit::Text& createLabel = createButton.Child("title");  // the price
  UIInputBox& nameInputBox = Child("nameInputBox");
  UIInputBox& tagInputBox = Child("tagInputBox");
  toolkit::Input& nameInput = nameInputBox.input;
  toolkit::Input& tagInput = tagInputBox.input;
  toolkit::Text& nameLeftLabel = Child("nameLeftLabel");
  toolkit::Text& tagLeftLabel = Child("tagLeftLabel");
  toolkit::Text& languageLabel = Child("languageLabel");
  toolkit::Button& changeButton = Child("changeButton");
};

// What the two screens that found an alliance do with their form.
template <class UI>
class CreationView : public BaseView<UI> {
 public:
  // The chosen flag goes straight into the badge widget. This class declares no field for it,
  // unlike the language, whose id has its own place in languageId.
  void ChangeFlag(const std::string& flag) { Form().unionBadge.SetBadge(flag); }
  void ChangeLanguage(const std::string& id, const std::string& name);
  void CheckForNameInput(UIInputBox& box, const std::string& text);
  void CheckForTagInput(UIInputBox& box, const std::string& text);

 protected:
  // Reaches the form through the window type of the screen, so a type given as the template
  // argument must have a member named createForm. The this-> is needed because the base class
  // depends on the template parameter.
  UICreateForm& Form() { return this->UI->createForm; }
  // These two are for the derived screen to call from its own hooks. UnionCreateView, for example,
  // runs PrepareForm from BeforeData and HandleForm from Handle.
  void PrepareForm();
  void HandleForm();

  std::string languageId;

 private:
  void ShowLeft(toolkit::Input& input, toolkit::Text& label);
  void CheckExist(UIInputBox& box, const proto::CheckExistReq& request);
};

struct UIJoinUnionItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "JoinUnionItem"};
  using Component::Component;

  void InitWithUnion(const Ptr<proto::UnionInfo>& info);

  toolkit::Controller& buttonState = Child("buttonState");
  UIUnionBadgeIcon& flagIcon = Child("flagIcon");
  toolkit::Text& unionNameLabel = Child("unionNameLabel");
  toolkit::Text& memberLabel = Child("memberLabel");
  toolkit::Text& giftLevelLabel = Child("giftLevelLabel");
  toolkit::Text& language = Child("language");
  toolkit::Button& applyButton = Child("applyButton");
  toolkit::Button& joinButton = Child("joinButton");
  toolkit::Text& powerCount = Child("powerCount");
  toolkit::Widget& requirePowerGroup = Child("requirePowerGroup");
  toolkit::Text& powerLabel = Child("powerLabel");
};

struct UIUnionJoin : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionJoin"};
  using Window::Window;

  toolkit::Controller& tabType = Child("tabType");
  toolkit::List& unionList = Child("unionList");
  toolkit::Label& emptyCom = Child("emptyCom");
  toolkit::Input& keywordInput = Child("keywordInput");
  toolkit::Button& searchButton = Child("searchButton");
  toolkit::Component& formScroll = Child("formScroll");
  // Sits one level deeper than the other controls, inside formScroll, which therefore has to be
  // declared first. Renaming it would break CreationView::Form(), which looks for this name.
  UICreateForm& createForm = formScroll.Child("createForm");
};

class UnionJoinView : public CreationView<UIUnionJoin> {
 public:
  static constexpr ViewId kId = ViewId::UnionJoinView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Public, unlike DoSearchUnionCommand, which takes the same startIndex and searchNullTip, so
  // that code outside the view can hand a search reply in.
  void RefreshData(const proto::SearchUnionsResp& reply, int startIndex, bool searchNullTip);
  void RefreshApplyData(int64_t unionId);

 private:
  void BeforeData() override;
  // A call to this hook draws nothing here; the alliances come in through RefreshData instead.
  void SetData() override {}
  void BeforeOpen() override;
  void Handle() override;

  void DoSearchUnionCommand(int startIndex, bool searchNullTip);
  void OnPullUpToRefresh();
  void SetSearchUnions();
  std::string Keyword() const;

  std::vector<Ptr<proto::UnionInfo>> unionList;
  // Optional, so that having no map can be told apart from having an empty one. The key has the
  // same 64-bit type as the id that RefreshApplyData takes.
  std::optional<OrderedMap<int64_t, Ptr<proto::UnionInfo>>> _tempUnionDic;
  int _searchIndex = 0;
  int _totalUnionNumber = 0;
};

struct UIUnionCreate : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionCreate"};
  using Window::Window;

  toolkit::Component& center = Child("center");
  // Found under center rather than formScroll, yet under the same member name, which is what lets
  // both windows share the code of CreationView.
  UICreateForm& createForm = center.Child("createForm");
};

class UnionCreateView : public CreationView<UIUnionCreate> {
 public:
  static constexpr ViewId kId = ViewId::UnionCreateView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  // The form is the whole screen: it is prepared here and wired in Handle, which leaves SetData
  // with nothing to draw.
  void BeforeData() override { PrepareForm(); }
  void SetData() override {}
  void Handle() override { HandleForm(); }
};

}  // namespace torvane::union_
