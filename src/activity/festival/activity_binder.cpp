/*
 * Ties the item classes of the event pages to the toolkit, so that an item of the UI package is
 * made as its class. BindAll goes through the groups in turn and hands each group's classes to the
 * local Bind template, which calls toolkit::Bind once per class. No state is kept here; the one
 * rule is that BindAll runs before a page makes its first item.
 */
#include "activity/festival/activity_binder.h"

#include "activity/board/chess_board_view.h"
#include "activity/board/puzzle_view.h"
#include "activity/board/roll_dice_view.h"
#include "activity/event_parts.h"
#include "activity/event_top_content.h"
#include "activity/festival/festival_items.h"
#include "activity/festival/pool_party_view.h"
#include "activity/festival/union_award_view.h"
#include "activity/festival/union_mobilize_view.h"
#include "activity/festival/union_side_views.h"
#include "activity/reign_views.h"
#include "activity/sign_in_view.h"
#include "activity/trial_view.h"
#include "toolkit/component.h"

namespace torvane::activity::activityBinder {
namespace {

// The fold over the comma operator makes one call per class, from left to right, so the order in a
// list is the order of binding.
template <class... Classes>
void Bind() {
  (toolkit::Bind<Classes>(), ...);
}

}  // namespace

void BindAll() {
  // The small parts that other event pages place.
  Bind<UIArrow, UIButtonLink, UIButtonShopBuy, UIButtonWheelCoin, UIFinalHero, UIFinalRewardIcon,
       UIEventTypeIcon, UIEventRewardCell, UIChestRewardPop, UIChestRewardItem, UIPuzzleChest,
       UIPuzzleChestProgress, UIIntroContent, UIRuleItem, UITrailMainAwardItem, UITabTitle_mail>();
  // The board games.
  Bind<UIRollDice, UIRollButton, UIRollDiceChess, UIRollDiceItem, UIRollDiceLog, UIRollDiceLogItem,
       UIChessBoardActivity, UIChessBoardPuzzleItem, UIChessBoardPuzzleChest, UIChessBoardChess,
       UIPuzzleActivity>();
  // The alliance events.
  Bind<UIUnionMobilizeActivity, UIMobilizeItem, UIMobilizeStageItem, UIGuildActItem, UIDevotionItem,
       UIFestTipItem, UIUnionGMoAward, UIUnionGMo_ListItem, UIUnionGMo_ListItem_GCom,
       UIUnionGMo_ListItem_Btn, UIUnionMobilizeBonus, UIUnionMobilizeTip, UIUnionDevption,
       UIUnionSolidarityActivity>();
  // The pool party and the snowman. Their pages ask for rows by class, as
  // RowAt<UIPoolPartyListItem> does, so a new row class of theirs belongs in this list too.
  Bind<UIPoolPartyActivity, UIPoolPartyScrollp, UIPoolPartyListItem, UIPoolPartyMaskPBar,
       UIPoolPartyPBarMask, UIPoolPartyRewardsItem, UIPoolPartyGoodsItem, UIPoolPartyContribution,
       UIPoolPartyContributionItem, UISnowmanActivity, UISnowmanRewardsItem, UISnowmanGoodsItem,
       UISnowmanPop, UISnowmanPopItem>();
}

}  // namespace torvane::activity::activityBinder
