/*
 * Draws the profile frame groups, the frames inside one group and the pop-up with its bonus tiers,
 * from the config tables joined with the lord's own records. The group list passes the tapped
 * group's id and fragment flag to the detail view, which fills two lists of cells through one
 * shared function. A tapped cell hands itself to the open detail view, and the use and fuse
 * buttons then act on that cell. A cell is drawn for the tab's current page, so a tab has to be
 * selected before the lists are refreshed.
 */
#include "role/frames/border_views.h"

#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "role/param_keys.h"
#include "rules/role_common.h"
#include "rules/shop_util.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/cells.h"

namespace torvane::role {
namespace {

constexpr std::string_view kBorderPage = "border";
constexpr std::string_view kFragmentPage = "fragment";

std::string FrameIcon(const std::string& groupId, const std::string& frameId) {
  return UIUitls::IconPath("HeadCircle/" + groupId, frameId);
}

// Empty entries are dropped, so "a,,b" gives a and b, and a list without ids gives an empty
// vector, which callers can test before they take the first frame.
std::vector<std::string> NonEmpty(std::string_view list) {
  std::vector<std::string> ids;
  for (std::string& id : CommaList(list)) {
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

}  // namespace

// Starts the tier with its first row. AddBuff pushes a buff's id and value together, so both
// vectors keep the same length and share an index.
BuffData::BuffData(const config::ProfileFrameGroupBuff& row) : num(row.Number) { AddBuff(row); }

void BuffData::AddBuff(const config::ProfileFrameGroupBuff& row) {
  buffIds.push_back(row.BuffId);
  buffValues.push_back(row.BuffValue);
}

// Tiers are found by a linear search on the number. Rows numbered 3, 5, 3 give two tiers: 3 with
// two buffs and 5 with one.
std::vector<BuffData> GroupBuffTiers(std::string_view groupId) {
  std::vector<BuffData> tiers;
  for (const auto& row : Config::ProfileFrameGroupBuffHashList()[groupId]) {
    const auto tier =
        std::ranges::find_if(tiers, [&](const BuffData& data) { return data.num == row->Number; });
    if (tier != tiers.end()) {
      tier->AddBuff(*row);
    } else {
      tiers.emplace_back(*row);
    }
  }
  return tiers;
}

std::string GroupTitle(const config::ProfileFrameGroup& group) {
  int total = 0;
  // HaveBorders fills total through its reference, so it runs as its own statement before total is
  // formatted.
  const int owned = RoleCommon::HaveBorders(group.Id, total);
  return Format("{0} ({1})", group.Name,
                UIUitls::OfLimit(std::to_string(owned), std::to_string(total)));
}

// A frame cell.

void UIBorderIconItem::InitData(const std::string& groupId, const std::string& id,
                                const std::string& page) {
  frameId = id;
  borderIcon.SetIcon(FrameIcon(groupId, id));
  // The old handler goes first, so a cell drawn with an unknown frame id returns below without a
  // handler left from the frame it showed before.
  onClick.Clear();
  const auto frame = Config::ProfileFrameHash().Find(id);
  if (!frame) {
    borderName.SetText("");
    usingDesc.SetVisible(false);
    return;
  }
  borderName.SetText(frame->Name);
  const auto role = Data::UserRole();
  usingDesc.SetVisible(role && role->profileFrame == id);
  if (const auto owned = Data::ProfileFrameByPid(id)) borderDataId = owned->id;
  if (page == kBorderPage) {
    if (borderDataId != 0) thisHeadState = HeadState::UNLOCK;
    headStateControl.Select(thisHeadState == HeadState::UNLOCK ? "unlock" : "lock");
  } else if (page == kFragmentPage) {
    headStateControl.Select("fragment");
    // Cleared before the lookup, so a cell that gets another frame doesn't keep the previous
    // frame's fragment, which Fuse would send.
    fragment = nullptr;
    int needed = 0;
    if (const auto row = RoleCommon::GetFragment(id)) {
      needed = row->CombinedNum;
      fragment = Data::ProfileFrameFragmentByPid(row->Id);
    }
    int held = 0;
    if (fragment) {
      thisHeadState = HeadState::HASFRAGMENT;
      held = fragment->number;
    }
    const std::string count = std::to_string(held);
    // An owned frame shows the held count alone. Otherwise the count stands against the number
    // needed: 4 held of 10 is marked as a warning, while 10 of 10 is marked good.
    if (borderDataId != 0) {
      fragNum.SetText(toolkit::Markup::Good(count));
    } else {
      fragNum.SetText(UIUitls::OfLimit(
          held < needed ? toolkit::Markup::Warning(count) : toolkit::Markup::Good(count),
          std::to_string(needed)));
    }
  }
  onClick.Set(this, &UIBorderIconItem::OnTap);
}

void UIBorderIconItem::OnTap() {
  const auto frame = Config::ProfileFrameHash().Find(frameId);
  if (frame && !frame->SourceDescription.empty() && thisHeadState != HeadState::UNLOCK) {
    PlainPopupV(frame->SourceDescription, *this);
  }
  if (const auto view = GetOpenedView<BorderDetailInfoView>()) view->SetListClick(*this);
}

void UIBorderIconItem::SetBorderOnly(const std::string& groupId, const std::string& id) {
  frameId = id;
  borderIcon.SetIcon(FrameIcon(groupId, id));
  SetTouchable(false);
  headStateControl.Select("unlock");
}

void UIBorderIconItem::PlayUpgrageEffect() {
  MusicUtils::PlaySound("hero_upgrade", 1);
  // The effect node is made on the first call and reused afterwards. If it can't be made, nothing
  // is stored and the next call tries again.
  if (!upgradeVorle_) {
    upgradeVorle_ = VorleManager::AddVorle2UI(effectHolder, "Vorles/LevelUpgrade/Talent",
                                              Vector3(70, 70, 70), Vector3(67.7f, -68.8f, 1000));
    if (!upgradeVorle_) return;
  }
  effectHolder.SetVisible(true);
  upgradeVorle_->SetActive(true);
  const auto player = upgradeVorle_->GetComponent<engine::SkeletalPlayer>();
  if (!player) return;
  player->ClearTrack();
  player->Play("shengji_play", /*loop=*/false);
  player->onComplete.Set(this, [this](const std::string&) {
    effectHolder.SetVisible(false);
    if (upgradeVorle_) upgradeVorle_->SetActive(false);
  });
}

// A group cell.

void UIBorderItem::InitData(const config::ProfileFrameGroup& group,
                            const std::string& usingGroupId) {
  borderName.SetText(GroupTitle(group));
  Pid = group.Id;
  const bool inUse = group.Id == usingGroupId;
  usingDesc.SetVisible(inUse);
  cancleButton.SetVisible(inUse);
  const auto frames = NonEmpty(group.ProfileFrames);
  supportFragment = false;
  if (!frames.empty()) {
    // The first frame stands for the whole group: a fragment row for it marks the group as one
    // with fragments. The flag was reset above, so a reused row with no frames reads false.
    supportFragment = RoleCommon::GetFragment(frames.front()) != nullptr;
    borderIcon.SetBorderOnly(group.Id, frames.front());
  }
  ExtendFun::SuitTitle(cancleButton);
  cancleButton.onClick.Set(this, [](toolkit::EventContext& event) {
    // Keeps the tap from also counting as a click on the row, which would open the group's detail.
    event.StopPropagation();
    SendCommand(CommandType::CHANGE_PROFILE_FRAME, {{kBorderId, int64_t{0}}});
  });
}

// A tier of the bonus pop-up.

void UIBuffItem::InitData(const BuffData& tier) {
  // The text holds its {0} only until the first fill. It is kept so that a later fill formats the
  // template and not an already filled line.
  if (format_.empty()) format_ = numTxt.GetText();
  numTxt.SetText(Format(format_, toolkit::Markup::Size(22, std::to_string(tier.num))));
  buffList.SetRenderer<UICommonAttrLabel>(this, [&tier](int i, UICommonAttrLabel& line) {
    line.InitWithAttr(tier.buffIds[static_cast<size_t>(i)], tier.buffValues[static_cast<size_t>(i)],
                      "", "");
  });
  buffList.SetNumItems(tier.buffIds.size());
  buffList.ResizeToFit();
}

void UIBorderBuffPop::InitData(const config::ProfileFrameGroup& group,
                               const std::vector<BuffData>& tiers) {
  std::string text = LocaleText(LocaleKey::BorderDetail_commonTip);
  if (!Config::ProfileFrameGroupBuffHashList()[group.Id].empty()) {
    text += "\n" + LocaleText(LocaleKey::BorderDetail_buffTip);
  }
  if (!group.UnlockProfileFrames.empty())
    text += "\n" + LocaleText(LocaleKey::BorderDetail_unlockTip);
  desc.SetText(text);
  buffList.SetRenderer<UIBuffItem>(
      this, [tiers](int i, UIBuffItem& row) { row.InitData(tiers[static_cast<size_t>(i)]); });
  buffList.SetNumItems(tiers.size());
  buffList.ResizeToFit();
  buffState.Select(tiers.empty() ? "hide" : "show");
  EnsureBoundsCorrect();
  // The pop-up ends at the bottom of its last visible part, so the list is resized and the bounds
  // corrected before this is read. A list at 120 with height 80 gives 200.
  const toolkit::Widget& last = tiers.empty() ? static_cast<toolkit::Widget&>(desc) : buffList;
  SetHeight(last.Y() + last.Height());
}

// The group list.

std::vector<DataType> BorderInfoView::DataInterests() const {
  return {DataType::PROFILE_FRAMES, DataType::USER_ROLE};
}

void BorderInfoView::SetData() {
  usingGroupId_ = RoleCommon::UsingGroupId();
  groups_ = Config::ProfileFrameGroupHash().Values();
  UI->borderList.SetRenderer<UIBorderItem>(this, [this](int i, UIBorderItem& row) {
    row.InitData(*groups_[static_cast<size_t>(i)], usingGroupId_);
  });
  UI->borderList.SetNumItems(groups_.size());
}

void BorderInfoView::Handle() {
  UI->borderList.OnClickItem<UIBorderItem>(this, [](int, UIBorderItem& row) {
    MusicUtils::PlayDefaultSound();
    OpenWindow(ViewId::BorderDetailInfoView,
               {{kFrameGroupId, row.Pid}, {kSupportFragment, row.supportFragment}});
  });
}

// A group's detail.

void BorderDetailInfoView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string groupId = Read(kFrameGroupId);
    bool supportFragment = Read(kSupportFragment, false);
  };
  const auto args = ReadArgs<Args>();
  borderIdList_.clear();
  buffDataList_.clear();
  supportFragment_ = args.supportFragment;
  group_ = Config::ProfileFrameGroupHash()[args.groupId];
  UI->SetText(GroupTitle(*group_));
  borderIdList_ = NonEmpty(group_->ProfileFrames);
  finalIdList_ = CommaList(group_->UnlockProfileFrames);
  // The page is read at each drawing, not once here, so the same function serves both tabs after a
  // refresh.
  const auto fill = [this](UIBorderIconItem& cell, const std::string& frameId) {
    cell.InitData(group_->Id, frameId, Page());
  };
  UI->finalBorderList.Show<UIBorderIconItem>(this, finalIdList_, fill);
  UI->borderList.Show<UIBorderIconItem>(this, borderIdList_, fill);
  RefreshData();
  InitBuffData();
  UI->borderList.SetScrollItemToViewOnClick(false);
}

std::string BorderDetailInfoView::Page() const { return UI->tabState.SelectedPage(); }

void BorderDetailInfoView::RefreshData() {
  // The count in the title follows a fuse, as the lists do.
  UI->SetText(GroupTitle(*group_));
  if (group_->UnlockProfileFrames.empty()) {
    UI->limitState.Select("false");
  } else {
    UI->limitState.Select("true");
    UI->finalBorderList.Refresh();
  }
  UI->borderList.Refresh();
}

void BorderDetailInfoView::RefreshData(const std::string& page, bool success) {
  // In a group without fragments this does nothing, so a caller that asks for the fragment page
  // leaves the border tab in place.
  if (!supportFragment_) return;
  UI->tabState.Select(page);
  RefreshData();
  if (success && selectItem_) selectItem_->PlayUpgrageEffect();
  // The refresh may have given the cell an owned record, so the selection is run again to choose
  // between the use and get buttons.
  if (selectItem_) SetListClick(*selectItem_);
}

void BorderDetailInfoView::InitBuffData() { buffDataList_ = GroupBuffTiers(group_->Id); }

// One selection spans both lists, so the rows of both are cleared before the tapped cell is
// marked; the final list is asked only while shown. On the border page an owned frame offers use
// and another offers get. The fragment page leaves both buttons as they are.
void BorderDetailInfoView::SetListClick(UIBorderIconItem& cell) {
  if (UI->finalBorderList.IsShown()) {
    for (auto* row : UI->finalBorderList.Rows<UIBorderIconItem>()) row->SetSelected(false);
  }
  for (auto* row : UI->borderList.Rows<UIBorderIconItem>()) row->SetSelected(false);
  selectItem_ = &cell;
  cell.SetSelected(true);
  if (Page() == kBorderPage) {
    UI->useButton.SetVisible(cell.borderDataId > 0);
    UI->getButton.SetVisible(!UI->useButton.IsVisible());
  }
}

void BorderDetailInfoView::Handle() {
  Watch({DataType::PROFILE_FRAMES, DataType::PROFILE_FRAME_FRAGMENTS},
        Action{this, [this] { RefreshData(); }});
  UI->tabState.onChanged.Set(this, &BorderDetailInfoView::OnTab);
  UI->detailButton.onClick.Set(this, &BorderDetailInfoView::ShowDetail);
  UI->useButton.onClick.Set(this, &BorderDetailInfoView::Use);
  UI->fuseButton.onClick.Set(this, &BorderDetailInfoView::Fuse);
  UI->getButton.onClick.Set(this, &BorderDetailInfoView::Get);
}

void BorderDetailInfoView::OnTab() {
  if (selectItem_) SetListClick(*selectItem_);
  if (supportFragment_) return RefreshData();
  UI->tabState.Select(std::string(kBorderPage));
  Tips(MessageKey::BorderDetailInfo_notSupportFrag, TIPSICON::ALERT);
}

void BorderDetailInfoView::ShowDetail() {
  if (!pop_) pop_ = &toolkit::Create<UIBorderBuffPop>(this);
  pop_->InitData(*group_, buffDataList_);
  TogglePopup(*pop_, UI->detailButton);
}

void BorderDetailInfoView::Use() {
  if (!selectItem_)
    return PlainTips(LocaleText(LocaleKey::BorderDetailInfo_selectFirst), TIPSICON::ALERT);
  // A frame that isn't unlocked can't be worn, so the player is sent to the fragment tab if the
  // group has fragments.
  if (selectItem_->thisHeadState != HeadState::UNLOCK) {
    PlainTips(LocaleText(LocaleKey::BorderDetailInfo_locked), TIPSICON::ALERT);
    return RefreshData(std::string(kFragmentPage), false);
  }
  SendCommand(CommandType::CHANGE_PROFILE_FRAME, {{kBorderId, selectItem_->borderDataId}});
}

void BorderDetailInfoView::Fuse() {
  if (!selectItem_)
    return PlainTips(LocaleText(LocaleKey::BorderDetailInfo_selectFirst), TIPSICON::ALERT);
  // An owned frame needs no fusing, so this goes back to the border tab. Otherwise the command
  // carries the fragment record's id, and the server decides the result.
  if (selectItem_->borderDataId != 0) return RefreshData(std::string(kBorderPage), false);
  if (!selectItem_->fragment)
    return Tips(MessageKey::BorderDetailInfoView_lackFragment, TIPSICON::ALERT);
  SendCommand(CommandType::FUSE_HEAD_PROFILE_FRAME, {{kFragmentId, selectItem_->fragment->id}});
}

void BorderDetailInfoView::Get() {
  // A group with no shop ids skips the lookup and ends like one with nothing on sale: an empty
  // key, and a tip instead of the shop.
  const std::string key = group_->MaterialMoneyShopIds.empty()
                              ? ""
                              : ShopUtil::AnyPurchaseKeyInSale(group_->MaterialMoneyShopIds);
  if (key.empty())
    return PlainTips(LocaleText(LocaleKey::BorderDetailInfo_locked), TIPSICON::ALERT);
  OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});
}

}  // namespace torvane::role
