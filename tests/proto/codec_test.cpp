/*
 * Pins the codec's behaviour on exact bytes: how reading merges or refuses input, and what writing
 * puts out. The wire format is spelled as hex, Parse turns it into a message, and the tests
 * compare a field or the bytes that ToArray gives back. The table of bad inputs and the serializer
 * tests go through PBMessageSerializer with a numeric type key instead, where the caller supplies
 * the Reader and Writer. Refusals are expected as CodecError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "proto/all.h"
#include "proto/proto_utils.h"
#include "proto/reader.h"
#include "proto/writer.h"
#include "tests/proto/hex.h"

namespace torvane::proto {
namespace {

using ProtoUtils::ParseFrom;
using ProtoUtils::ToArray;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

template <class T>
Ptr<T> Parse(const std::string& hex) {
  return ParseFrom<T>(Unhex(hex));
}

std::string Repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

TEST(Reading, ASecondOccurrenceReplacesMergesOrAppends) {
  EXPECT_EQ(Parse<AdvanceCalendar>("08 01 08 02")->id, 2);
  EXPECT_EQ(Parse<AdvanceCalendar>("12 01 61 12 01 62")->eid, "b");
  EXPECT_EQ(Parse<SoldierData>("0A 01 61 0A 00")->sid, "");
  // Bytes append where text replaces: the occurrences hold "a", nothing and "b", and the empty one
  // does not clear what came before.
  EXPECT_EQ(Parse<ConfigResp>("12 01 61 12 00 12 01 62")->config, "ab");
  // 20 is field 4 as a single number and 22 is the same field as a packed run. Both forms feed one
  // list in the order read, across the other field between them and the empty run 22 00.
  EXPECT_THAT(Parse<AttackGarrisonReq>("20 01 08 09 22 02 02 03 22 00 20 04")->heroIds,
              ElementsAre(1, 2, 3, 4));

  // The first 1A holds tid "a" and number 1, the second just number 7. Sub-messages merge field by
  // field, so the tid survives while the number is replaced.
  const auto merged = Parse<ThrowDiceResp>("1A 05 0A 01 61 10 01 1A 02 10 07");
  EXPECT_EQ(merged->thing->tid, "a");
  EXPECT_EQ(merged->thing->number, 7);
}

TEST(Reading, UndeclaredFieldsOfEveryWireTypeAreWrittenLast) {
  // Fields 2, 6, 7, 8 and 9, in wire types 0, 1, 2, 5 and 3. Field 9 is a group that holds a
  // number and an empty inner group, field 10; 54 and 4C close the two.
  const std::string undeclared =
      "10 05 31 01 02 03 04 05 06 07 08 3A 01 FF 45 01 02 03 04 4B 08 01 53 54 4C";
  // Field 3 (18 07) arrives last yet is written ahead of the kept bytes. 08 00 was not in the
  // input: field 1 is written even at zero.
  EXPECT_EQ(Hex(ToArray(Parse<AttackGarrisonReq>(undeclared + " 18 07"))),
            "08 00 18 07 " + undeclared);
  EXPECT_EQ(Hex(ToArray(Parse<PrisonerStateNotify>("08 01"))), "08 01");
}

TEST(Reading, TextsAreMadeWellFormedAndBytesAreLeftAlone) {
  // C3 A9 is a complete character and stays; the lone FF becomes U+FFFD.
  EXPECT_EQ(Parse<AdvanceCalendar>("12 04 C3 A9 FF 61")->eid, "é\uFFFDa");
  EXPECT_EQ(Hex(Parse<ConfigResp>("12 02 FF 00")->config), "FF 00");
}

TEST(Reading, BadInputFailsTheWholeDecode) {
  // Some worked values: A0 4E is 10016 and E1 08 is 1121, numbers without a member; the long
  // header is 2^32 + 8; and in 22 01 AC 02 the run ends after AC, whose high bit promises another
  // byte.
  const struct {
    const char* what;
    int key;
    std::string hex;
  } cases[] = {
      {"header alone", kTypeKey<AdvanceCalendar>, "08"},
      {"truncated number", kTypeKey<AdvanceCalendar>, "08 80"},
      {"overlong number", kTypeKey<AdvanceCalendar>, "08 " + Repeat("80 ", 10) + "01"},
      {"truncated text", kTypeKey<AdvanceCalendar>, "12 02 61"},
      {"huge length", kTypeKey<AdvanceCalendar>, "12 " + Repeat("FF ", 9) + "01 61"},
      {"truncated float", kTypeKey<GetPrisonerATKRateResp>, "15 00 00 00"},
      {"field 0", kTypeKey<AdvanceCalendar>, "00 00"},
      {"header above 32 bits", kTypeKey<AdvanceCalendar>, "88 80 80 80 10 01"},
      {"number as text", kTypeKey<AdvanceCalendar>, "0A 01 05"},
      {"text as number", kTypeKey<AdvanceCalendar>, "10 00"},
      {"message as number", kTypeKey<DataChange>, "10 00"},
      {"list as float", kTypeKey<AttackGarrisonReq>, "25 00 00 00 00"},
      {"text past its message", kTypeKey<ThrowDiceResp>, "1A 02 0A 02 10 01"},
      {"number past its packed run", kTypeKey<AttackGarrisonReq>, "22 01 AC 02"},
      {"bool of 2", kTypeKey<PlayWheelReq>, "08 02"},
      {"code in a gap", kTypeKey<CommonResp>, "08 A0 4E"},
      {"message id in a gap", kTypeKey<DataChange>, "08 E1 08"},
      {"chat type between the blocks", kTypeKey<ChatNotify>, "08 00 12 02 08 08"},
      {"map type past the last", kTypeKey<LocationMessage>, "18 0C"},
      {"no ranking asked for", kTypeKey<GetRankListReq>, "08 00"},
      {"undeclared member deep down", kTypeKey<DataChange>, "1A 04 0A 02 28 03"},
      {"undeclared member in a packed run", kTypeKey<WallTurnTeam>, "0A 02 03 0E"},
      {"undeclared member in a list", kTypeKey<WallTurnTeam>, "08 0E"},
      {"truncated undeclared field", kTypeKey<CommonNotify>, "09 00"},
      {"wire type 7", kTypeKey<CommonNotify>, "0F"},
      {"end without a group", kTypeKey<CommonNotify>, "0C"},
      {"group without an end", kTypeKey<CommonNotify>, "0B"},
      {"end of another group", kTypeKey<CommonNotify>, "0B 14"},
      {"deep groups", kTypeKey<CommonNotify>, Repeat("0B ", 100'000) + Repeat("0C ", 100'000)},
      {"flood of empty records", kTypeKey<LoadUsersInfoResp>, Repeat("12 00 ", 100'000)},
  };
  for (const auto& [what, key, hex] : cases) {
    const std::string bytes = Unhex(hex);
    Reader reader(bytes);
    EXPECT_THROW(PBMessageSerializer::Deserialize(key, reader), CodecError) << what;
  }
}

TEST(Reading, ALongListOfSparseRecordsIsNoFlood) {
  // One card fills all 50,000 places and is encoded for each. With its uid and name it takes at
  // least 9 bytes, unlike the empty two-byte records of the flood case.
  const auto card = MakePtr(UserInfo{.uid = 1'000'000, .userName = "Ada"});
  const LoadUsersInfoResp reply{.userInfos = std::vector(50'000, card)};
  EXPECT_EQ(ParseFrom<LoadUsersInfoResp>(ToArray(reply))->userInfos.size(), 50'000U);
}

TEST(Writing, RefusesUndeclaredMembersAndNulls) {
  // ThrowsMessage runs the callable itself, so the write has to be wrapped in a lambda.
  EXPECT_THAT([] { ToArray(Hero{.quality = static_cast<Hero::HeroQuality>(6)}); },
              ThrowsMessage<CodecError>(HasSubstr("Hero.HeroQuality has no member 6")));
  EXPECT_THROW(ToArray(ApplyOfficerReq{}), CodecError);  // It starts at 0, which is no post.
  EXPECT_THROW(ToArray(ThingsResp{.things = {nullptr}}), CodecError);
  EXPECT_THROW(ToArray(Ptr<CommonResp>()), CodecError);
}

TEST(Writing, LengthsGrowAroundLongSubMessages) {
  // These lengths straddle the points where a length prefix grows. With one byte for its tag, the
  // tid field takes 127 bytes at 125 but 128 at 126, and 16,383 at 16,380 but 16,384 at 16,381.
  for (const int length : {125, 126, 127, 16'380, 16'381, 3'000'000}) {
    const std::string tid(length, 'x');
    const ThingsResp reply{.things = {MakePtr(ThingInfo{.tid = tid})}, .treasurePackId = "after"};
    const auto read = ParseFrom<ThingsResp>(ToArray(reply));
    // Compared inside EXPECT_TRUE, so a failure prints the length and not texts of up to three
    // million characters.
    EXPECT_TRUE(read->things.at(0)->tid == tid) << length;
    EXPECT_EQ(read->treasurePackId, "after");
  }
}

TEST(NullableString, HasAValueHoweverItWasGivenOne) {
  EditUnionIntroReq request;
  EXPECT_FALSE(request.intro.HasValue());
  request.intro += "Hi";
  EXPECT_EQ(Hex(ToArray(request)), "0A 02 48 69");
  // An empty text is still a value and travels as 0A 00; after Reset the field is absent from the
  // bytes.
  request.intro = std::string();
  EXPECT_EQ(Hex(ToArray(request)), "0A 00");
  request.intro.Reset();
  EXPECT_EQ(ToArray(request), "");
}

TEST(DeepCopy, SharesNothingWithTheOriginal) {
  const auto farm = MakePtr(Building{.level = 1});
  const DataChange change{.userListData = MakePtr(UserListData{.buildings = {farm}})};
  const auto copy = DeepCopy(change);
  farm->level = 2;
  EXPECT_EQ(copy->userListData->buildings.at(0)->level, 1);
  EXPECT_FALSE(copy->userData);
}

TEST(Enumerations, HaveNamesAndTravelAloneAsFieldOne) {
  EXPECT_EQ(EnumName(RetCode::FAIL), "FAIL");
  EXPECT_EQ(ParseEnum<User::UserState>("STATE_LOCK"), User::UserState::STATE_LOCK);
  EXPECT_EQ(EnumValues<MsgId>().size(), 434U);
  EXPECT_EQ(EnumValues<RetCode>().size(), 159U);
  EXPECT_EQ(Hex(ToArray(ChatChannel::WORLD)), "08 00");
  EXPECT_EQ(Hex(ToArray(StoreTriggerNotify::TriggerType::UNDEFINED)), "08 00");

  const std::string bytes = ToArray(ChatChannel::UNION) + Unhex("08 02");
  Reader reader(bytes);
  // For an enumeration, Deserialize takes the value of a field whose header has already been read,
  // so NextField must come first. A message key, as in the table of bad inputs, needs no such
  // call.
  const auto next = [&] {
    reader.NextField();
    return *PBMessageSerializer::Deserialize(kTypeKey<ChatChannel>, reader).As<ChatChannel>();
  };
  EXPECT_EQ(next(), ChatChannel::UNION);
  EXPECT_THROW(next(), CodecError);
}

TEST(Serializer, KeysFollowTheAlphabet) {
  const auto types = PBMessageSerializer::KnownTypes();
  EXPECT_EQ(types.size(), 836U);
  EXPECT_EQ(std::ranges::count_if(types, &TypeInfo::isMessage), 753);
  EXPECT_EQ(PBMessageSerializer::GetKeyImpl<Armor::ArmorState>(), 27);
  EXPECT_EQ(PBMessageSerializer::GetKeyImpl<BBuff>(), 56);
  // The order ignores case: by character code this name would come after every capitalised one.
  EXPECT_EQ(PBMessageSerializer::GetKeyImpl<getForgeArmorReq>(), 290);
  EXPECT_EQ(PBMessageSerializer::GetKeyImpl<WriteUnionDiplomacyResp>(), 835);
  EXPECT_EQ(TypeName<AutoAppointReq::PositionData>(), "AutoAppointReq.PositionData");

  struct Derived : Armor {};
  EXPECT_EQ(PBMessageSerializer::GetKeyImpl<Derived>(), -1);
}

TEST(Serializer, IgnoresUnknownKeysAndRefusesAValueOfAnotherType) {
  Writer writer;
  const std::string bytes = Unhex("08 01");
  Reader reader(bytes);
  // The nearest keys outside the valid range of 0 to 835. The single writer and reader serve the
  // whole test, so the last two checks show that no call here wrote or consumed a byte.
  for (const int key : {-1, 836}) {
    PBMessageSerializer::Serialize(key, CommonResp{}, writer);
    EXPECT_FALSE(PBMessageSerializer::Deserialize(key, reader));
  }
  ArmorMemory memory;
  EXPECT_THROW(PBMessageSerializer::Serialize(kTypeKey<Armor>, memory, writer), CodecError);
  EXPECT_THROW(PBMessageSerializer::Deserialize(kTypeKey<Armor>, memory, reader), CodecError);
  EXPECT_EQ(writer.Take(), "");
  EXPECT_EQ(reader.NextField(), 1U);
}

}  // namespace
}  // namespace torvane::proto
