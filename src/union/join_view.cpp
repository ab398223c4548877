/*
 * Runs the form that founds an alliance and the search for one to join. CreationView holds the
 * form's logic as a template over the window type and reaches its widgets through Form(), so two
 * screens share it. In UnionJoinView, DoSearchUnionCommand sends the query and RefreshData takes a
 * reply, gathering pages in _tempUnionDic by alliance id. SetSearchUnions then copies them into
 * unionList, which the list's renderer reads by index. UIJoinUnionItem draws one result and wires
 * its buttons, and RefreshApplyData swaps a single entry after an application.
 */
#include "union/join_view.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/login.h"
#include "rules/union_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {

// The form of a new alliance.

template <class UI>
void CreationView<UI>::PrepareForm() {
  // Gives the form its starting values: limits, default language, a random badge and the price.
  // The maximum lengths set here are what ShowLeft later counts down from.
  UICreateForm& form = Form();
  const auto& constants = Config::Constants();
  form.nameInput.SetMaxLength(constants.MaxUnionNameLength);
  form.tagInput.SetMaxLength(constants.MaxUnionTagLength);
  form.nameLeftLabel.SetText(LocaleText(LocaleKey::Common_leftChar, constants.MaxUnionNameLength));
  form.tagLeftLabel.SetText(LocaleText(LocaleKey::Common_leftChar, constants.MaxUnionTagLength));
  std::string name;
  // The id is returned and the display name comes back through the argument, so one call fills
  // both.
  languageId = UnionCommon::FindDefaultLanguageId(name);
  form.languageLabel.SetText(name);
  ChangeFlag(UnionCommon::CreateRandomUnionBadge());
  const int price = constants.CreateUnionDiamond;
  // A price below 1 is shown as 0, so a negative constant never reaches the label.
  form.createLabel.SetText(GameUtils::FormatThousandNumber(price < 1 ? 0 : price));
  ExtendFun::SuitTitle(form.randomButton);
}

// With a maximum of 20, "Wolves" leaves 14. Spaces at the ends count here, because the text is not
// trimmed as it is when the form is sent.
template <class UI>
void CreationView<UI>::ShowLeft(toolkit::Input& input, toolkit::Text& label) {
  label.SetText(
      LocaleText(LocaleKey::Common_leftChar, input.MaxLength() - Utf16Length(input.GetText())));
}

// Leaving a field starts its check and entering it resets the mark, so an old verdict does not
// stand beside text being edited. The handlers call Form() anew instead of capturing the local
// reference.
template <class UI>
void CreationView<UI>::HandleForm() {
  UICreateForm& form = Form();
  form.nameInput.onChanged.Add(this, [this] { ShowLeft(Form().nameInput, Form().nameLeftLabel); });
  form.tagInput.onChanged.Add(this, [this] { ShowLeft(Form().tagInput, Form().tagLeftLabel); });
  form.nameInput.onFocusIn.Add(this, [this] { Form().nameInputBox.InitState(); });
  form.tagInput.onFocusIn.Add(this, [this] { Form().tagInputBox.InitState(); });
  form.nameInput.onFocusOut.Add(
      this, [this] { CheckForNameInput(Form().nameInputBox, Form().nameInput.GetText()); });
  form.tagInput.onFocusOut.Add(
      this, [this] { CheckForTagInput(Form().tagInputBox, Form().tagInput.GetText()); });
  form.changeButton.onClick.Set(
      this, [this] { OpenWindow(ViewId::LanguageChooseView, {{kLanguage, languageId}}); });
  form.randomButton.onClick.Set(this,
                                [this] { ChangeFlag(UnionCommon::CreateRandomUnionBadge()); });
  form.designButton.onClick.Set(this, [this] {
    // The badge widget is the one holder of the chosen flag: the designer starts from its id, and
    // creation reads the same id.
    OpenWindow(ViewId::DesignBadgeView, {{kUnionFlag, Form().unionBadge.BadgeId()}});
  });
  form.createButton.onClick.Set(this, [this] {
    SendCommand(CommandType::CREATE_UNION, {{kUnionName, Trim(Form().nameInput.GetText())},
                                            {kUnionTag, Trim(Form().tagInput.GetText())},
                                            {kUnionFlag, Form().unionBadge.BadgeId()},
                                            {kLanguage, languageId}});
  });
}

// Sets the id and its label together; the id is what the create command sends, the label is what
// the player sees.
template <class UI>
void CreationView<UI>::ChangeLanguage(const std::string& id, const std::string& name) {
  languageId = id;
  Form().languageLabel.SetText(name);
}

// The cheap local tests come first, and the server is asked only about a name that passes them.
// With a least length of 3, "ab" is refused here.
template <class UI>
void CreationView<UI>::CheckForNameInput(UIInputBox& box, const std::string& text) {
  const int least = Config::Constants().MinUnionNameLength;
  if (text.empty()) return box.ShowWrong(LocaleText(LocaleKey::ChangeName_inputEmpty));
  if (Utf16Length(text) < least)
    return box.ShowWrong(CountText(LocaleKey::ChangeName_inputMin, least));
  CheckExist(box, proto::CheckExistReq{.unionName = text});
}

// While the player types, only a tag of exactly the least length is asked about.
template <class UI>
void CreationView<UI>::CheckForTagInput(UIInputBox& box, const std::string& text) {
  // Called when the tag field loses focus. The constant works as an exact length, not a lower
  // bound: at 3, both "AB" and "ABCD" are refused without a request.
  const int length = Config::Constants().MinUnionTagLength;
  if (text.empty()) return box.ShowWrong(LocaleText(LocaleKey::ChangeName_inputEmpty));
  if (Utf16Length(text) != length) {
    return box.ShowWrong(CountText(LocaleKey::ChangeTag_inputTag, length));
  }
  CheckExist(box, proto::CheckExistReq{.unionTag = text});
}

// Every return code reaches the callback, so an error is reported and the box gets neither mark.
// The box is captured by reference and has to exist still when the answer comes.
template <class UI>
void CreationView<UI>::CheckExist(UIInputBox& box, const proto::CheckExistReq& request) {
  // The base class depends on UI, so this-> and template are needed for the compiler to find the
  // member and parse its type argument.
  this->template HandleProcessAnyCode<proto::CheckExistResp>(
      MsgId::ID_CHECK_EXIST, request, [&box](const proto::CheckExistResp& reply) {
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        if (reply.exist) return box.ShowWrong(LocaleText(LocaleKey::ChangeName_exist));
        box.ShowRight();
      });
}

// The template's bodies live in this source file, so each window type that uses the form needs an
// instantiation here; without it the linker finds no code.
template class CreationView<UIUnionJoin>;
template class CreationView<UIUnionCreate>;

// A card of the search.

void UIJoinUnionItem::InitWithUnion(const Ptr<proto::UnionInfo>& info) {
  // A null entry leaves the row as it was.
  if (!info) return;
  unionNameLabel.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo(info->kingdom, info->tag, info->name)));
  memberLabel.SetText(UIUitls::OfLimit(info->member, info->maxMember));
  powerLabel.SetText(GameUtils::FormatThousandNumber(info->power));
  giftLevelLabel.SetText(GameUtils::FormatLevel(info->giftLevel));
  language.SetText(Config::UnionLanguageHash()[info->language]->Name);
  flagIcon.InitWithUnionInfo(*info);
  // Sets the count for the free-join case, whose branch below doesn't touch it; otherwise a row
  // drawn again could keep an earlier alliance's number.
  powerCount.SetText("0");
  // The requirement is shown when joining needs approval and the limit is above 0.
  requirePowerGroup.SetVisible(!info->freeAdd && info->leastPowerLimit > 0);
  // A pending application is tested before freeAdd, so it shows as applying even if the alliance
  // has since opened to everyone.
  if (info->applied) {
    buttonState.Select("applying");
    powerCount.SetText(GameUtils::FormatThousandNumber(info->leastPowerLimit));
  } else if (info->freeAdd) {
    buttonState.Select("join");
  } else {
    buttonState.Select("apply");
    powerCount.SetText(GameUtils::FormatThousandNumber(info->leastPowerLimit));
  }
  // The handlers capture these plain values instead of info, so they stay fixed until the row is
  // initialised again.
  const int64_t unionId = info->unionId;
  const bool full = info->member >= info->maxMember;
  const int64_t least = info->leastPowerLimit;
  // Free joining tests for room but not for power. A full alliance, say 100 of 100, is reported
  // without sending a command.
  joinButton.onClick.Set(this, [unionId, full] {
    if (full) return ReportNetError(RetCode::USER_UNION_MEMBER_FULL);
    SendCommand(CommandType::APPLY_JOIN, {{kUnionId, unionId}});
  });
  // Room is tested before power here too, and power equal to the limit is enough.
  applyButton.onClick.Set(this, [unionId, full, least] {
    if (full) return ReportNetError(RetCode::USER_UNION_MEMBER_FULL);
    if (Data::UserPower()->power < least) return Tips(MessageKey::UnionJoin_powerLimit);
    SendCommand(CommandType::APPLY_JOIN, {{kUnionId, unionId}});
  });
  flagIcon.onClick.Set(this, [unionId] { OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}}); });
}

// The search.

void UnionJoinView::BeforeData() {
  // Rows are read by index with at(), which throws when out of range, so the list's item count
  // must not exceed the size of unionList.
  UI->unionList.SetRenderer<UIJoinUnionItem>(
      this, [this](int index, UIJoinUnionItem& row) { row.InitWithUnion(unionList.at(index)); });
  PrepareForm();
}

// The first page is asked for once the screen is on the stack: its answer goes to the current
// view, and a quick answer would otherwise find the screen beneath.
void UnionJoinView::BeforeOpen() { DoSearchUnionCommand(0, false); }

void UnionJoinView::Handle() {
  // An application that waits for an answer reloads that alliance's row.
  Inst<GameNotification>().AddObserver(NotificationType::UNION_APPLIED,
                                       {this, [this](const Params& bag) {
                                          // The observer may be told of an application while the
                                          // view is not available; nothing is loaded then.
                                          if (IsViewAvailable())
                                            RefreshApplyData(bag.Get(kUnionId));
                                        }});
  UI->unionList.GetScrollPane().onPullUpRelease.Add(this, &UnionJoinView::OnPullUpToRefresh);
  // Passing true makes an empty result show a tip. The search made on opening passes false and
  // stays quiet.
  UI->searchButton.onClick.Set(this, [this] { DoSearchUnionCommand(0, true); });
  HandleForm();
}

std::string UnionJoinView::Keyword() const { return Trim(UI->keywordInput.GetText()); }

void UnionJoinView::DoSearchUnionCommand(int startIndex, bool searchNullTip) {
  // Receives the language's name, which the search has no use for. The query takes the default
  // language, not the one picked in the form.
  std::string ignored;
  SendCommand(CommandType::SEARCH_UNIONS, {{kKeyWord, Keyword()},
                                           {kLanguage, UnionCommon::FindDefaultLanguageId(ignored)},
                                           {kStartIndex, startIndex},
                                           {kSearchNullTip, searchNullTip}});
}

void UnionJoinView::OnPullUpToRefresh() {
  // With pages of 20 and 45 results, index 20 leads to 40, which is loaded; index 40 leads to 60,
  // which gives the tip. _searchIndex moves in RefreshData, so a page that was never answered is
  // asked for again.
  const int next = _searchIndex + Config::Constants().SearchUnionPageNumber;
  if (next < _totalUnionNumber) return DoSearchUnionCommand(next, true);
  Tips(MessageKey::Common_noMore);
}

// Start index 0 means a new search and replaces the results; any other index adds a page to them.
void UnionJoinView::RefreshData(const proto::SearchUnionsResp& reply, int startIndex,
                                bool searchNullTip) {
  _searchIndex = startIndex;
  if (startIndex != 0) {
    if (!_tempUnionDic) _tempUnionDic.emplace();
    // try_emplace keeps the entry already held, so an alliance that turns up again on a later page
    // stays one row.
    for (const auto& info : reply.unionInfos) _tempUnionDic->try_emplace(info->unionId, info);
  } else {
    // The total is taken from the first page alone and stays the bound for paging until the next
    // search.
    _totalUnionNumber = reply.unionNumber;
    if (reply.unionNumber >= 1) {
      // On an optional that already holds a value, emplace destroys it and builds an empty one,
      // which drops the previous search.
      _tempUnionDic.emplace();
      // A first page that names an alliance twice lists it once.
      for (const auto& info : reply.unionInfos) _tempUnionDic->try_emplace(info->unionId, info);
    } else {
      if (_tempUnionDic) _tempUnionDic->clear();
      if (searchNullTip) Tips(MessageKey::Common_noResult, TIPSICON::ALERT, Keyword());
    }
  }
  SetSearchUnions();
}

void UnionJoinView::SetSearchUnions() {
  // The vector is rebuilt before the item count is set, because setting the count can make the
  // renderer read it.
  unionList.clear();
  if (_tempUnionDic) {
    for (const auto& [id, info] : *_tempUnionDic) unionList.push_back(info);
  }
  UI->emptyCom.SetVisible(unionList.empty());
  UI->unionList.SetNumItems(0);
  UI->unionList.SetNumItems(unionList.size());
}

void UnionJoinView::RefreshApplyData(int64_t unionId) {
  HandleProcess<proto::LoadUnionInfoResp>(
      MsgId::ID_LOAD_UNION_INFO, proto::LoadUnionInfoReq{.unionId = unionId},
      [this, unionId](const proto::LoadUnionInfoResp& reply) {
        // A new search may have dropped the alliance while the answer was awaited, so it is
        // replaced only if still listed and never added. The key stays the same, so the other
        // results are untouched.
        if (_tempUnionDic && _tempUnionDic->contains(unionId) && reply.unionInfo) {
          _tempUnionDic->at(unionId) = reply.unionInfo;
        }
        SetSearchUnions();
      });
}

}  // namespace torvane::union_
