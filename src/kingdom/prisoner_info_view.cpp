/*
 * Runs two windows that share no state. The first requests the lords held by one player, keeps the
 * reply in lords_ and lets the list renderer read it by row index. The second edits a reward whose
 * only store is the text field: SetValue writes it, Value parses it back, and the confirm button
 * sends whatever the field then holds.
 */
#include "kingdom/prisoner_info_view.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "toolkit/text/markup.h"
#include "ui/tips.h"

namespace torvane::kingdom {

// The lords held in a castle.

void PrisonerInfoView::BeforeData() {
  uid_ = ReadArgs<Args>().uid;
  UI->prisonerList.SetRenderer<UINameItem>(this, &PrisonerInfoView::RenderLordListItem);
  UI->noPrisonerTxt.SetVisible(false);
}

void PrisonerInfoView::RenderLordListItem(int index, UINameItem& row) {
  row.lineState.Select(index % 2 == 0 ? "odd" : "even");
  // Rows past the end of lords_ are padding, since the list has at least kMinRows rows: three
  // lords leave rows 3 to 9 blank.
  if (index >= std::ssize(lords_)) {
    row.SetText("");
    row.valueLabel.SetText("");
    return;
  }
  const auto& lord = *lords_[index];
  row.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(lord.kingdom, lord.unionTag, lord.name, false)));
  row.valueLabel.SetText(GameUtils::FormatNumber(lord.reward));
}

void PrisonerInfoView::SetData() {
  HandleProcess<proto::GetImprisonedLordResp>(
      MsgId::ID_GET_IMPRISONED_LORD, proto::GetImprisonedLordReq{.targetUid = uid_},
      [this](const proto::GetImprisonedLordResp& reply) { SetPrisoners(reply.lords); },
      [this] { UI->noPrisonerTxt.SetVisible(true); });
}

void PrisonerInfoView::SetPrisoners(std::vector<Ptr<proto::ImprisonedLordInfo>> lords) {
  // Stored before the row count is set, because the renderer indexes lords_.
  lords_ = std::move(lords);
  UI->prisonerList.SetNumItems(std::max<size_t>(kMinRows, lords_.size()));
  UI->typeControl.Select(lords_.empty() ? "none" : "prisoners");
  UI->noPrisonerTxt.SetVisible(lords_.empty());
}

// The posted reward.

int32_t AddRewardView::Step() const { return static_cast<int32_t>(Config::Constants().MinRansom); }

int32_t AddRewardView::Value() const {
  return ParseInt(ReplaceAll(UI->addRewardTxt.GetText(), ",", "")).value_or(0);
}

void AddRewardView::SetValue(int32_t value) {
  if (value == std::numeric_limits<int32_t>::max()) return;
  UI->addRewardTxt.SetOnlyNumber(value);
  UI->addRewardTxt.SetText(GameUtils::FormatThousandNumber(value));
}

void AddRewardView::BeforeData() { MusicUtils::SetButtonSound(UI->confirnButton, "pay_ransom"); }

void AddRewardView::SetData() {
  UI->addRewardTxt.Init(MAX_RANSOM, Value(), Step());
  SetValue(0);
  UI->bountyBefore.SetText(GameUtils::FormatThousandNumber(Data::UserRole()->reward));
  const float minimum = Config::Constants().MinRansom;
  // Replaces the 0 set above, so the window opens on the minimum reward.
  UI->addRewardTxt.SetOnlyNumber(Step());
  UI->addRewardTxt.SetText(Format("{0:###,##0.#}", minimum));
}

void AddRewardView::Handle() {
  UI->addButton.onClick.Set(this, [this] {
    // Added in 64 bits and clamped afterwards: near MAX_RANSOM, a step above 147,483,647 would
    // overflow an int32_t.
    SetValue(static_cast<int32_t>(std::min<int64_t>(MAX_RANSOM, int64_t{Value()} + Step())));
  });
  UI->reduceButton.onClick.Set(this, [this] {
    int32_t value = Value() - Step();
    // A result under the minimum goes back to one Step. With a minimum of 1,000, 1,500 less 1,000
    // is 500, so the tip appears and the field gets 1,000.
    if (Config::Constants().MinRansom >= static_cast<float>(value)) {
      Tips(MessageKey::Common_numberNoLess, TIPSICON::ALERT, Config::Constants().MinRansom);
      value = Step();
    }
    SetValue(value);
  });
  UI->confirnButton.onClick.Set(
      this, [this] { SendCommand(CommandType::POST_REWARD, {{kReward, Value()}}); });
}

}  // namespace torvane::kingdom
