// The parameters of views and commands that several features, or ui/ itself, read or fill. A key
// that only one feature uses is declared in that feature's own param_keys.h.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "core/command_type.h"
#include "engine/rect.h"
#include "proto/fwd.h"
#include "ui/background_option.h"

namespace torvane {
namespace config {
struct Purchase;
}

class IView;
enum class BuyAndUseType;
enum class NpcGuideAttachUI;
enum class SubSpeedUpType;

inline constexpr ParamKey<int32_t> kAcceleratedNumber{"acceleratedNumber"};
inline constexpr ParamKey<Action> kAction{"action"};
inline constexpr ParamKey<int64_t> kArmorId{"armorId"};
inline constexpr ParamKey<BackgroundOption> kBackgroundOption{"backgroundOption"};
inline constexpr ParamKey<std::string> kBoostId{"boostId"};
inline constexpr ParamKey<std::vector<std::string>> kBoxes{"boxes"};
inline constexpr ParamKey<int64_t> kBlackId{"blackId"};
inline constexpr ParamKey<int64_t> kBuildingId{"buildingId"};
inline constexpr ParamKey<bool> kBuyAndUse{"buyAndUse"};
inline constexpr ParamKey<int32_t> kBuyAndUseNumber{"buyAndUseNumber"};
inline constexpr ParamKey<BuyAndUseType> kBuyAndUseType{"buyAndUseType"};
inline constexpr ParamKey<std::string> kCategory{"category"};
inline constexpr ParamKey<proto::ChatChannel> kChannel{"channel"};
inline constexpr ParamKey<int32_t> kChannelIndex{"channelIndex"};
inline constexpr ParamKey<proto::ChatMessage> kChatMessage{"chatMessage"};
// The local echo of a line being sent, which goes again if the server refuses the line.
inline constexpr ParamKey<Ptr<proto::ChatMessage>> kChatEcho{"chatEcho"};
inline constexpr ParamKey<bool> kCheck{"check"};
// An event page's: the events list showed a mark of an award to claim.
inline constexpr ParamKey<bool> kClaimAward{"claimAward"};
inline constexpr ParamKey<bool> kCloseJumpToMap{"closeJumpToMap"};
inline constexpr ParamKey<bool> kClosePop{"closePop"};
inline constexpr ParamKey<CommandType> kCommandType{"type"};
inline constexpr ParamKey<std::string> kConfigGId{"configGId"};
inline constexpr ParamKey<Params::Value> kConfigObject{"configObject"};
inline constexpr ParamKey<bool> kDemand{"demand"};
inline constexpr ParamKey<std::string> kDescription{"description"};
inline constexpr ParamKey<std::string> kDialog{"dialog"};
// Whether a move to another server's kingdom changed the kingdom.
inline constexpr ParamKey<bool> kDiffKingdom{"diffKingdom"};
inline constexpr ParamKey<bool> kDirectUse{"directUse"};
inline constexpr ParamKey<std::string> kEffectHashId{"effectHashId"};
// Every event page's: the instance of the Event row that kEid (core/param_keys.h) names.
inline constexpr ParamKey<int64_t> kEventId{"eventId"};
inline constexpr ParamKey<bool> kEndsProgram{"endsProgram"};
inline constexpr ParamKey<int32_t> kEndTime{"endTime"};
inline constexpr ParamKey<Ptr<engine::Vector2>> kFlyPos{"flyPos"};
inline constexpr ParamKey<std::string> kGid{"gid"};
inline constexpr ParamKey<std::vector<std::string>> kGidList{"gidList"};
inline constexpr ParamKey<int64_t> kGoodsId{"goodsId"};
inline constexpr ParamKey<std::vector<proto::GoodsInfo>> kGoodsInfos{"goodsInfos"};
inline constexpr ParamKey<int64_t> kGroupId{"groupId"};
inline constexpr ParamKey<NpcGuideAttachUI> kGuideAttachUI{"guideAttachUI"};
inline constexpr ParamKey<std::string> kGuideId{"guideId"};
inline constexpr ParamKey<int64_t> kHealId{"healId"};
inline constexpr ParamKey<std::string> kInAppPurchaseData{"inAppPurchaseData"};
inline constexpr ParamKey<int32_t> kIndex{"index"};
inline constexpr ParamKey<bool> kIsBuyOnly{"isBuyOnly"};
inline constexpr ParamKey<bool> kJump{"jump"};
inline constexpr ParamKey<int64_t> kLackNumber{"lackNumber"};
inline constexpr ParamKey<int64_t> kMailId{"mailId"};
inline constexpr ParamKey<std::string> kMailTypeId{"mailTypeId"};
inline constexpr ParamKey<int32_t> kMaxLength{"maxLength"};
inline constexpr ParamKey<int32_t> kMaxLimit{"maxLimit"};
inline constexpr ParamKey<int32_t> kMinLength{"minLength"};
inline constexpr ParamKey<std::string> kName{"name"};
// "host:port" of the server of the kingdom shown, when it is not the home one.
inline constexpr ParamKey<std::string> kOtherKingHost{"otherKingHost"};
inline constexpr ParamKey<int32_t> kNeedDiamond{"needDiamond"};
inline constexpr ParamKey<int64_t> kNeedGoodsNumber{"needGoodsNumber"};
inline constexpr ParamKey<int32_t> kNeedNum{"needNum"};
inline constexpr ParamKey<int64_t> kNeedNumber{"needNumber"};
inline constexpr ParamKey<std::vector<proto::ThingInfo>> kNobilityAwards{"nobilityAwards"};
inline constexpr ParamKey<int32_t> kNumber{"number"};
inline constexpr ParamKey<std::string> kPage{"page"};
inline constexpr ParamKey<int32_t> kPoint{"point"};
inline constexpr ParamKey<Ptr<const config::Purchase>> kPurchaseItem{"purchaseItem"};
inline constexpr ParamKey<std::string> kPurchaseKey{"purchaseKey"};
inline constexpr ParamKey<int64_t> kQueueId{"queueId"};
inline constexpr ParamKey<Ptr<proto::TroopsData>> kRallyTroopsData{"rallyTroopsData"};
inline constexpr ParamKey<std::string> kReceipt{"receipt"};
inline constexpr ParamKey<int64_t> kRecruitId{"recruitId"};
inline constexpr ParamKey<std::string> kResId{"resId"};
inline constexpr ParamKey<std::string> kRid{"rid"};
// The technology tree: a type of technologies, and the one to point at.
inline constexpr ParamKey<std::string> kPointTid{"pointTid"};
inline constexpr ParamKey<std::string> kTypeId{"typeId"};
inline constexpr ParamKey<std::vector<std::string>> kSameGoodss{"sameGoodss"};
inline constexpr ParamKey<std::string> kSceneName{"sceneName"};
inline constexpr ParamKey<Params> kSendParams{"sendParams"};
inline constexpr ParamKey<Ref<IView>> kSetView{"setView"};
inline constexpr ParamKey<proto::ChatType> kShareType{"shareType"};
inline constexpr ParamKey<int64_t> kShareUid{"shareUid"};
inline constexpr ParamKey<std::string> kShopType{"shopType"};
inline constexpr ParamKey<std::string> kSid{"sid"};
inline constexpr ParamKey<std::string> kSpeedUpType{"speedUpType"};
inline constexpr ParamKey<SubSpeedUpType> kSubSpeedUpType{"subSpeedUpType"};
inline constexpr ParamKey<int64_t> kSupplyDepotId{"supplyDepotId"};
inline constexpr ParamKey<int64_t> kSupplyNumber{"supplyNumber"};
inline constexpr ParamKey<int32_t> kTab{"tab"};
inline constexpr ParamKey<std::string> kTargetGid{"targetGid"};
// A map location: (x - 1) * 1000 + (y - 1).
inline constexpr ParamKey<int32_t> kTargetXy{"targetXy"};
// A march's set-up, from the world map's tile menu.
inline constexpr ParamKey<int32_t> kTargetMapType{"targetMapType"};
inline constexpr ParamKey<int64_t> kTargetUid{"targetUid"};
inline constexpr ParamKey<bool> kMilitaryAct{"militaryAct"};
inline constexpr ParamKey<std::string> kResourceId{"resourceId"};
inline constexpr ParamKey<int32_t> kMineResNumber{"mineResNumber"};
inline constexpr ParamKey<int32_t> kLeftReinforce{"leftReinforce"};
inline constexpr ParamKey<Ptr<proto::UserInfo>> kTargetUser{"targetUser"};
inline constexpr ParamKey<int64_t> kMineId{"mineId"};
inline constexpr ParamKey<int64_t> kTreasureId{"treasureId"};
inline constexpr ParamKey<int64_t> kRoleUid{"roleUid"};
inline constexpr ParamKey<int64_t> kUid{"uid"};
inline constexpr ParamKey<std::string> kTargetId{"targetId"};
inline constexpr ParamKey<Params::Value> kTask{"task"};
inline constexpr ParamKey<int64_t> kTaskId{"taskId"};
// How a move to another server's kingdom went: "success" or "fail".
inline constexpr ParamKey<std::string> kTeleportStatus{"teleportStatus"};
inline constexpr ParamKey<int64_t> kTechnologyId{"technologyId"};
inline constexpr ParamKey<std::string> kThingId{"thingId"};
inline constexpr ParamKey<int32_t> kThingNumber{"thingNumber"};
inline constexpr ParamKey<std::vector<proto::ThingInfo>> kThings{"things"};
inline constexpr ParamKey<std::string> kTid{"tid"};
inline constexpr ParamKey<std::string> kTitle{"title"};
inline constexpr ParamKey<std::string> kTreasurePackId{"treasurePackId"};
inline constexpr ParamKey<bool> kTrigImmediately{"trigImmediately"};
inline constexpr ParamKey<int64_t> kTroopId{"troopId"};
inline constexpr ParamKey<int64_t> kTroopsId{"troopsId"};
inline constexpr ParamKey<std::string> kType{"type"};
// An alliance castle as the server now has it, told to the screens that show it.
inline constexpr ParamKey<Ptr<proto::UnionCastleInfo>> kUnionCastle{"castle"};
inline constexpr ParamKey<int64_t> kUnionId{"unionId"};
inline constexpr ParamKey<std::string> kUserName{"userName"};
inline constexpr ParamKey<Ref<IView>> kView{"view"};

}  // namespace torvane
