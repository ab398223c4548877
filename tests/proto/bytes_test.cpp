// The bytes that the servers expect, which also pins the schema's numbers and presence rules.

#include <gtest/gtest.h>

#include <limits>

#include "proto/all.h"
#include "proto/proto_utils.h"
#include "proto/reader.h"
#include "tests/proto/hex.h"

namespace torvane::proto {
namespace {

// One row of the table: a message of any type together with its bytes. The constructor is a
// template that moves the value to the heap and hides its type behind a shared_ptr<void>. Such a
// pointer cannot know how to delete its object, so the type's own destroy function is passed along
// as the deleter. The constructor is not explicit, which lets the rows of Examples be plain
// braces.
struct Example {
  // `written` is what the message becomes; `alsoRead` is another form of the same message.
  template <class T>
  Example(T value, std::string written, std::optional<std::string> alsoRead = {})
      : message{kTypeKey<T>, std::shared_ptr<void>(new T(std::move(value)), Info<T>().destroy)},
        written(std::move(written)),
        alsoRead(std::move(alsoRead)) {}

  // Finds the description of T under its type key. The entry is dereferenced at once, so a message
  // type can be used in a row only if KnownTypes has it.
  template <class T>
  static const TypeInfo& Info() {
    return *PBMessageSerializer::KnownTypes()[kTypeKey<T>];
  }

  // Its key selects the type when bytes are read back, and the name shown when a row fails.
  Boxed message;
  // Compared as text with the output of Hex, so it must keep that form: upper-case pairs with one
  // space between them and none at the ends.
  std::string written;
  // Only ever read, never expected as output; after reading it the message must be written as
  // `written`. An empty text is not the same as no text: "" stands for a message of zero bytes,
  // which is still tested.
  std::optional<std::string> alsoRead;
};

// In the bytes, each field opens with a tag, its number times eight plus a wire type: 0 for a
// varint, 2 for a length and its bytes, 5 for four fixed bytes. So "08 05 12 02 61 62" is field 1
// with 5, then field 2 with the two bytes "ab". A varint carries seven bits per byte, lowest
// first, with the high bit set on all but the last: 300 is 2 * 128 + 44, hence "AC 02". Tags grow
// in the same way, so field 24 opens with "C0 01".
std::vector<Example> Examples() {
  // A negative number is extended to 64 bits before it is written, enum values included. That
  // takes ten bytes: nine with seven set bits each make 63, and the last one holds the sign bit.
  // -2 differs only in its first byte, FE.
  const std::string minusOne = "FF FF FF FF FF FF FF FF FF 01";
  // Encodes as "0A 01 61 10 0A", five bytes. The rows that hold it put their own tag and the
  // length 05 in front: "0A 05" as field 1 of StartChallengeReq, "22 05" as field 4 of
  // SetBattalionSaverReq.
  const auto soldier = MakePtr(SoldierData{.sid = "a", .number = 10});
  const auto store = MakePtr(
      Store{.purchaseGroupId = "g1", .purchaseKey = "p1", .isNew = true, .purchaseLimit = 2});
  // The encoding of `store`: "g1" as field 1, "p1" as field 2, the flag as field 5 and the limit
  // as field 6. It is 4 + 4 + 2 + 2 = 12 bytes long, so the rows that embed it write the length 0C
  // before it. A change to `store` has to be made here and in those lengths too.
  const std::string storeBytes = "0A 02 67 31 12 02 70 31 28 01 30 02";
  // A pointer to a message with nothing set is still present, so it is written as a tag and the
  // length zero, "0A 00". A null pointer writes nothing, as DataChange shows with and without its
  // userData.
  const auto noUserData = MakePtr<OnDemandUserData>();
  // Whether a zero is written depends on the field, not on its type. CommonResp writes its code
  // even as "08 00", while OutlineMail with nothing set is empty. Some strings tell unset from
  // empty: SetTalentMemoryNameReq adds "0A 00" for an empty name and nothing for an unset one, but
  // ChatMessage leaves out an empty msg. A Hero's default quality is 1, so "18 01" can be read but
  // is not written back. Minus zero is left out like zero, and NaN is written. Lists are written
  // with one tag per element, "20 07 20 AC 02", and must also be read packed, "22 03 07 AC 02".
  return {
      // Presence, signs and packing.
      {AdvanceCalendar{.id = 5, .eid = "ab"}, "08 05 12 02 61 62"},
      {AttackGarrisonReq{.xy = -1, .heroIds = {7, 300}},
       "08 " + minusOne + " 18 00 20 07 20 AC 02"},
      {AttackGarrisonReq{.heroIds = {7, 300}}, "08 00 18 00 20 07 20 AC 02", "22 03 07 AC 02"},
      {ConfigResp{.configDatas = MakePtr<ConfigData>()}, "08 00 2A 00"},
      {ConfigResp{.config = ""}, "08 00 12 00"},
      {SoldierData{}, "10 00", ""},
      {SoldierData{.sid = ""}, "0A 00 10 00"},
      {Hero{}, "", "18 01"},
      {Hero{.quality = Hero::HeroQuality::QUALITY_GREEN}, "18 02"},
      {GetRankListReq{.rankType = GetRankListReq::RankType::POWER_SERVER}, "08 01"},
      {WallTurnTeam{.targetTeamIds = {BattleTeamId::TEAM_INFANTRY_3, BattleTeamId::TEAM_WALL}},
       "08 03 08 0D", "0A 02 03 0D"},
      {User{.state = User::UserState::STATE_LOCK}, "18 " + minusOne},
      {GetPrisonerATKRateResp{.attackValue = 0.05F}, "08 00 15 CD CC 4C 3D"},
      {GetPrisonerATKRateResp{.attackValue = -0.0F}, "08 00"},
      {GetPrisonerATKRateResp{.attackValue = std::numeric_limits<float>::quiet_NaN()},
       "08 00 15 00 00 C0 7F"},

      // Replies and synchronisation.
      {CommonResp{}, "08 00", ""},
      {CommonResp{.code = RetCode::DIAMOND_SHORTAGE}, "08 91 4E"},
      {CommonResp{.code = RetCode::FAIL}, "08 " + minusOne},
      {CommonResp{.code = RetCode::SERVER_FAIL}, "08 FE FF FF FF FF FF FF FF FF 01"},
      {DataChange{}, "08 00"},
      {DataChange{.userData = MakePtr<UserData>()}, "08 00 12 00"},
      {DataChange{.msgId = MsgId::ID_GET_RESOURCE_PRODUCE}, "08 80 06"},
      {DataChange{.msgId = MsgId::ID_SET_CHALLENGE_STAGE}, "08 99 A0 02"},
      {DataChange{.deleteListData = MakePtr(DeleteListData{.buildingIds = {5}})},
       "08 00 22 02 08 05"},
      {DeleteListData{.buildingIds = {5, 7}}, "08 05 08 07", "0A 02 05 07"},
      {UnionDeleteListData{.vortexIds = {5, 7}}, "40 05 40 07", "42 02 05 07"},
      {CustomDeleteListData{.marqueeIds = {3, 4}}, "18 03 18 04"},
      {OnDemandDataReq{noUserData, MakePtr(OnDemandUserListData{.bookmark = true})},
       "0A 00 12 02 58 01"},
      {OnDemandDataReq{noUserData, MakePtr(OnDemandUserListData{.gem = true, .soul = true})},
       "0A 00 12 05 08 01 C0 01 01"},
      {OnDemandUnionDataReq{MakePtr<OnDemandUnionData>(),
                            MakePtr(OnDemandUnionListData{.unionFestQuest = true})},
       "0A 00 12 02 08 01"},

      // Records.
      {Building{.level = 3, .state = Building::BuildingState::STATE_UPGRADING}, "20 03 28 01"},
      {Armor{.state = Armor::ArmorState::STATE_FORGING}, "20 01"},
      {Armor{.using_ = true}, "40 01"},
      {ThingInfo{.tid = "a", .number = 5}, "0A 01 61 10 05"},
      {UserDataStatistics{.winRate = 50}, "25 00 00 48 42"},
      {AlertFilter{.scout = true, .soldierNumber = 300}, "08 01 10 AC 02"},
      {Bookmark{.type = Bookmark::BookmarkType::TYPE_ENEMIES}, "28 02"},

      // Shops.
      {OrvelPurchaseVerifyReq{.purchaseKey = "p1", .receipt = "NotNeed"},
       "0A 02 70 31 12 07 4E 6F 74 4E 65 65 64"},
      {OrvelPurchaseVerifyReq{.purchaseKey = "p1", .receipt = "NotNeed", .index = 3},
       "0A 02 70 31 12 07 4E 6F 74 4E 65 65 64 18 03"},
      {StoreTriggerNotify{.store = store}, "0A 0C " + storeBytes},
      {StoreTriggerNotify{store, StoreTriggerNotify::TriggerType::CASTLE_UPGRADE},
       "0A 0C " + storeBytes + " 10 01"},
      {LoadStoresResp{.stores = {store}}, "08 00 12 0C " + storeBytes},
      {SaveDiyPurchaseThingReq{"p1",
                               {MakePtr(DiyPurchaseGroup{.groupId = "g1", .indexes = {0, 2}})}},
       "0A 02 70 31 12 08 0A 02 67 31 10 00 10 02"},
      {DiyPurchaseGroup{.indexes = {1, 2}}, "10 01 10 02", "12 02 01 02"},
      {ExchangeGoldDiamondReq{.number = 10}, "08 0A"},
      {BuyGoodsReq{.sid = "s1", .number = 1}, "0A 02 73 31 10 01"},
      {BuyGoodsReq{}, "10 00"},
      {DirectUseGoodsReq{.goodsId = 9}, "08 09 10 00"},
      {OpenOptionalChestReq{.goodsId = 9, .number = 2, .thingId = "t1"}, "08 09 10 02 1A 02 74 31"},
      {FuseThingReq{.goodsId = 9, .fuseNumber = 3}, "08 09 10 03"},
      {SmartUseResourceGoodsReq{
           {MakePtr(GoodsInfo{.goodsId = 9, .number = 5}), MakePtr<GoodsInfo>()}},
       "0A 04 08 09 10 05 0A 00"},
      {LockMarketThingReq{.marketId = 300}, "08 AC 02 10 00"},
      {BuyMarketThingReq{.marketId = 300}, "08 AC 02"},
      {RefreshAdvanceMarketReq{}, "08 00"},
      {DepositReq{.diamond = 100, .basicInterestId = "b1"}, "08 64 12 02 62 31"},
      {DepositReq{.diamond = 100}, "08 64"},

      // The city.
      {StartBuildingReq{}, "18 00"},
      {UpgradeBuildingReq{.buildingId = 5, .immediately = true}, "08 05 10 01"},
      {StartTechnologyReq{}, "10 00"},
      {CancelTechnologyReq{.technologyId = 7}, "08 07"},
      {UpgradeTechnologyReq{.technologyId = 7, .immediately = true}, "08 07 10 01"},
      {HealSoldierReq{}, "10 00"},
      {StartTimeTaskReq{.taskId = 300}, "08 AC 02"},
      {SpeedUpTimeTaskReq{}, "08 00 10 00 18 00"},
      {AppointReq{.heroId = 5, .position = 3}, "08 05 10 00 18 03"},
      {CancelAppointReq{.officerId = 300}, "08 AC 02"},
      {AutoAppointReq{
           {MakePtr(AutoAppointReq::PositionData{.heroId = 7, .index = 1, .position = 2})}},
       "0A 06 08 07 10 01 18 02"},
      {CastleAppearanceReq{}, "08 00"},
      {GetPermanentAppearanceAwardsReq{}, "08 00"},
      {ForgeArmorReq{.aid = "x"}, "0A 01 78 10 00"},
      {InlayGemReq{.gemId = 7, .armorId = 9}, "08 07 10 09 18 00"},
      {InlayGemReq{.gemId = 7, .armorId = 9, .gemPosition = 2, .isRedGem = true},
       "08 07 10 09 18 02 20 01"},
      {ExtractGemReq{.armorId = 9}, "08 09 10 00"},
      {PolishGemReq{.gid = "2", .foodGems = {MakePtr(GemData{.gid = "1", .number = 3})}},
       "0A 01 32 12 05 0A 01 31 10 03"},
      {GemData{.gid = "5"}, "0A 01 35 10 00"},
      {GetTreasureDetailReq{.treasureId = {5, 6}}, "08 05 08 06", "0A 02 05 06"},
      {TreasureDetail{.treasureId = 5, .digging = true}, "08 05 10 01"},
      {UpgradeTreasureResp{}, "08 00"},
      {UpgradeTreasureResp{.sucess = true}, "08 00 10 01"},
      {SpeedUpDigTreasureReq{.troopsId = 12, .goodsId = 34, .number = 1}, "08 0C 10 22 18 01"},

      // Heroes, dragons and the lord.
      {NormalCallHeroReq{}, "08 00"},
      {NormalCallHeroReq{.useGoods = true, .buyAndUse = true}, "08 01 10 01"},
      {LockPubTaskReq{.taskId = 3}, "08 03 10 00"},
      {UpgradeHeroReq{.heroId = 5}, "08 05"},
      {InsightMagicReq{}, "08 00 10 00"},
      {InsightMagicReq{.useUniversalFragment = true}, "08 00 10 00 18 01"},
      {AttackEvilDragonReq{}, "08 00"},
      {AttackEvilDragonReq{.useArrow = true, .advancedMode = true, .dragonId = 7},
       "08 01 10 01 18 07"},
      {AppointDragonReq{.dragonId = 9}, "08 09 10 00"},
      {ChangeProfileFrameReq{}, "08 00"},
      {ChangeProfileFrameReq{.profileFrameId = 300}, "08 AC 02"},
      {SetTalentPointReq{.tid = "a", .addPoint = 1, .talentGroup = 1}, "0A 01 61 10 01 18 01"},
      {SetTalentPointReq{.addPoint = 1, .talentGroup = 2}, "10 01 18 02"},
      {SetTalentMemoryNameReq{.name = "", .talentGroup = 3}, "0A 00 10 03"},
      {SetTalentMemoryNameReq{.talentGroup = 3}, "10 03"},
      {ResetTalentPointReq{.talentGroup = 2}, "08 02"},
      {ApplyTalentReq{.talentGroup = 1, .buyAndUse = true}, "08 01 10 01"},
      {PostRewardReq{.crystal = 1000}, "08 E8 07"},
      {SetArmorMemoryReq{.memoryId = 2, .armorId = 77}, "08 02 10 4D"},
      {GetSuicideGoodsResp{}, "08 00"},
      {GetSuicideGoodsResp{.number = 3}, "08 00 10 03"},
      {KillPrisonerReq{.prisonerUid = 5}, "08 05 10 00"},
      {KillPrisonerReq{.prisonerUid = 5, .immediately = true}, "08 05 10 01"},
      {SetRansomReq{.prisonerUid = 5}, "08 05 10 00"},
      {LockPrisonerFigureReq{.prisonerUid = 5}, "08 05"},
      {LockPrisonerFigureReq{.prisonerUid = 5, .fid = "ab"}, "08 05 12 02 61 62"},
      {GetPrisonerATKRateReq{}, ""},

      // The campaign.
      {StartChallengeReq{.soldiers = {soldier}, .heroIds = {11, 12}},
       "0A 05 0A 01 61 10 0A 18 00 20 0B 20 0C"},
      {StartChallengeReq{.heroIds = {11, 12}}, "18 00 20 0B 20 0C", "22 02 0B 0C"},
      {SetBattalionSaverReq{
           .battalionSaverId = 3, .dragonId = 8, .soldiers = {soldier}, .heroIds = {11}},
       "08 03 18 08 22 05 0A 01 61 10 0A 28 0B"},
      {SetBattalionSaverReq{.battalionSaverId = 3}, "08 03 18 00"},
      {SetBattalionSaverReq{.battalionSaverId = 3, .preference = "x"}, "08 03 18 00 32 01 78"},
      {ChallengeSweepReq{.stageId = "1", .batch = true}, "0A 01 31 10 01"},
      {ChallengeSweepReq{.stageId = "1"}, "0A 01 31"},
      {ChallengeSweepResp{}, "08 00"},
      {StartChallengeResp{}, "08 00"},

      // The alliance and the kingdom.
      {EditUnionIntroReq{}, ""},
      {EditUnionIntroReq{.intro = ""}, "0A 00"},
      {SearchUnionsReq{.language = "1"}, "12 01 31 18 00"},
      {SearchUnionsResp{}, "08 00 18 00"},
      {EditUnionRecruitmentLimitReq{.leastPowerLimit = -1, .freeAdd = true},
       "08 " + minusOne + " 10 01"},
      {EditUnionRecruitmentLimitReq{}, "08 00 10 00"},
      {GetTempleOccupyRankInfoReq{}, "08 00"},
      {BuyTempleEventPointThingReq{.eventId = 300, .index = 2, .number = 1},
       "08 AC 02 10 02 18 01"},
      {BuyTempleEventPointThingReq{}, "08 00 10 00 18 00"},
      {AwardKingdomTitleReq{.kingdom = "12", .tid = "3"}, "0A 02 31 32 12 01 33"},
      {AwardKingdomTitleReq{.tid = "3"}, "12 01 33"},
      {AwardKingdomTitleReq{.kingdom = "", .tid = "3"}, "0A 00 12 01 33"},
      {GetEmperorOfWorldInfoResp{}, "08 00", ""},
      {GetEmperorOfWorldInfoResp{.uid = 5, .name = "abc"}, "08 00 10 05 2A 03 61 62 63"},

      // Mail.
      {GetMailContentReq{}, "08 00 10 00"},
      {GetShareReportReq{}, "08 00 10 00"},
      {GetMailContentResp{}, "08 00"},
      {GetOutlineMailReq{}, "08 00 10 00"},
      {DeleteMailReq{}, "08 00"},
      {FavorMailReq{}, "08 00"},
      {GetOutlineMailResp{}, "08 00"},
      {FavorMailResp{}, "08 00"},
      {ReplyMailResp{}, "08 00"},
      {OutlineMail{}, ""},
      {OutlineMail{.type = OutlineMail::MailType::TYPE_FAVORITE}, "28 03"},
      {ReadMailAndGetAwardReq{.groupIds = {1, 2}}, "08 01 08 02", "0A 02 01 02"},
      {SendUnionMailReq{.title = "", .content = ""}, "0A 00 12 00"},
      {SendUnionMailReq{}, ""},

      // Chat and rank lists: the world channel and a plain text are the zeros of their fields.
      {ChatChannelData{}, ""},
      {ChatChannelData{.chatChannel = ChatChannel::UNION}, "08 01"},
      {GetChatMsgReq{}, "08 00"},
      {ChatNotify{}, "08 00"},
      {SendChatMsgReq{.chatMessage = MakePtr<ChatMessage>()}, "08 00 12 02 08 00"},
      {ChatMessage{.msg = ""}, "08 00"},
      {LocationMessage{}, ""},
      {GetRedPacketReq{}, "08 00"},
      {GetRedPacketResp{}, "08 00"},
      {GetRankListReq{.rankType = GetRankListReq::RankType::COLOSSEUM_SERVER}, "08 09"},
      {RankPerson{}, ""},
      {RankUnion{}, ""},
      {RankKingdom{}, ""},

      // Events.
      {GetTargetChestAwardReq{}, "10 00"},
      {GetTargetGroupChestAwardReq{}, "10 00"},
      {GetEventAwardReq{.eid = ""}, "0A 00"},
      {GetEventAwardReq{}, ""},
      {ReceiveAdvanceCalendarAwardReq{}, "08 00 10 00"},
      {ReceiveSignCumulativeAwardReq{}, "08 00"},
      {GetEndlessTrialInfoResp{}, "08 00"},
      {GetEndlessTrialInfoResp{.xys = {1, 300}}, "08 00 10 01 10 AC 02", "08 00 12 03 01 AC 02"},
      {GetSupplyDepotAwardReq{}, ""},
      {PlayWheelReq{}, "08 00"},
      {PlayWheelReq{.batch = true}, "08 01"},
      {GetWheelGuaranteeAwardReq{}, "08 00"},
      {GetWheelLatestLogResp{}, "08 00"},
      {WheelLotteryInfoResp{}, "08 00"},
      {AddWaterToPoolReq{}, "08 00"},
      {AddWaterToPoolReq{.useDiamond = true}, "08 00 10 01"},
      {ThrowDiceResp{}, "08 00"},
      {ThrowDiceResp{.number = 4, .thing = MakePtr<ThingInfo>()}, "08 00 10 04 1A 00"},
      {GetHuntingDragonAwardReq{.dragons = {MakePtr<HuntingDragonInfo>()}}, "0A 00"},
      {GetPoolPartyUserRankReq{}, "08 00"},
      {GetUnionFestRankInUnionResp{.persons = {MakePtr<RankUnionFestPerson>()}}, "08 00 12 00"},
      {RankUnionFestPerson{.finishBonus = true}, "20 01"},
  };
}

// Reads the bytes as the type with this key and writes the result again. Going back to bytes makes
// a decoded message comparable without an equality operator for each type. A field that the reader
// drops or puts in the wrong place shows up as a difference in the text.
std::string Rewritten(int key, const std::string& hex) {
  // Held in a named variable and not passed as a temporary, so that the bytes live at least as
  // long as the reader built on them.
  const std::string bytes = Unhex(hex);
  Reader reader(bytes);
  return Hex(PBMessageSerializer::Encode(PBMessageSerializer::Deserialize(key, reader)));
}

// Takes each row through writing, reading and, where given, reading the other form. DeleteListData
// with 5 and 7 must encode to "08 05 08 07"; those bytes must survive a round trip, and the packed
// "0A 02 05 07" must come out as "08 05 08 07" as well.
TEST(Bytes, AreWhatTheServersExpect) {
  for (const auto& [message, written, alsoRead] : Examples()) {
    // The rows share the same few check lines, so without the type's name a failure would not tell
    // which message it came from. The trace ends with each round of the loop.
    SCOPED_TRACE(PBMessageSerializer::KnownTypes()[message.key]->name);
    // Checks the writer on its own, against fixed text. The round trip alone could not do that,
    // because a wrong field number used by both writer and reader would cancel out. A failed row
    // does not stop the ones after it.
    EXPECT_EQ(Hex(PBMessageSerializer::Encode(message)), written);
    EXPECT_EQ(Rewritten(message.key, written), written);
    // Asks whether a second form was given, not whether it has content, so the rows with "" are
    // checked too: SoldierData read from no bytes at all must be written as "10 00".
    if (alsoRead) EXPECT_EQ(Rewritten(message.key, *alsoRead), written);
  }
}

}  // namespace
}  // namespace torvane::proto
