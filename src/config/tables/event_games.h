// Sign-in, the wheel, puzzles, the dice board, the dragon hunt and other small events.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A round of the daily sign-in.
struct SignRound : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SignRound>;

  std::string Id = ReadText("id");
  OptionalText NextRound = ReadOptionalText("nextRound");
};

// By round id. Row i is day i + 1.
struct SignRoundAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<SignRoundAward>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
  int IsOutstanding = ReadInt("isOutstanding");
};

// The rewards for a number of days signed, by round id.
struct SignRoundCumulativeAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<SignRoundCumulativeAward>;

  int SignNumber = ReadInt("signNumber");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// The slots of a calendar, by event id.
struct AdvanceCalendarAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<AdvanceCalendarAward>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

// The items on a wheel, by `WheelGroup` id.
struct Wheel : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<Wheel>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
  int OnlyOnce = ReadInt("onlyOnce");
  int Position = ReadInt("position");
};

// A lucky wheel.
struct WheelGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<WheelGroup>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string NeedGoodsId = ReadText("needGoodsId");
  int IsGoldDiamond = ReadInt("isGoldDiamond");
  int DailyLimit = ReadInt("dailyLimit");
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
  int EndDate = ReadInt("endDate");  // yyyyMMdd, or 0.
  OptionalText LotteryThingId = ReadOptionalText("lotteryThingId");
  std::optional<int> LotteryNumber = ReadOptionalInt("lotteryNumber");
};

// The rewards for a total of spins, by `WheelGroup` id.
struct WheelGuarantee : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<WheelGuarantee>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
  int PlayTimes = ReadInt("playTimes");
};

// A puzzle piece.
struct Puzzle : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Puzzle>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  int Limit = ReadInt("limit");
  std::string EventId = ReadText("eventId");
};

// The cells of a board, by event id.
struct CompletePuzzle : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CompletePuzzle>;

  std::string Puzzle = ReadText("puzzle");
};

// By event id. Row i rewards completion i + 1; the last row repeats.
struct CompletePuzzleAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CompletePuzzleAward>;

  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// The chests for a number of different pieces, by event id.
struct CumulativePuzzleAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CumulativePuzzleAward>;

  int KindNumber = ReadInt("kindNumber");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// A stage of the dice board.
struct Monopoly : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Monopoly>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  int DiceNumber = ReadInt("diceNumber");
  int LastTime = ReadInt("lastTime");
  OptionalText NextLevel = ReadOptionalText("nextLevel");
};

// The cells of a stage, by its id. A cell without a thing is a multiplier.
struct MonopolyAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<MonopolyAward>;

  OptionalText ThingId = ReadOptionalText("thingId");
  int Number = ReadInt("number");
  int Multiple = ReadInt("multiple");
};

struct OnePiece : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<OnePiece>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string PackId = ReadText("packId");
  std::string UnionGift = ReadText("unionGift");
};

// What a pour costs and gives, by event id.
struct PoolParty : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PoolParty>;

  std::string Id = ReadText("id");
  int Diamond = ReadInt("diamond");
  OptionalText Diamond2ThingId = ReadOptionalText("diamond2ThingId");
  std::string ThingId = ReadText("thingId");
  OptionalText Thing2ThingId = ReadOptionalText("thing2ThingId");
};

// A dragon of the hunt.
struct FlyingDragon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<FlyingDragon>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  int DragonMedal = ReadInt("dragonMedal");
  float Hp = ReadFloat("hp");
  float Atk = ReadFloat("atk");
  float Zoom = ReadFloat("zoom");
  float FlyType = ReadFloat("flyType");
  float FlyMinTime = ReadFloat("flyMinTime");
  float FlyMaxTime = ReadFloat("flyMaxTime");
};

// The dragons of one hunt, by group id.
struct FlyingDragonGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<FlyingDragonGroup>;

  std::string DragonId = ReadText("dragonId");
  int Number = ReadInt("number");
};

// A title for shooting down a set of dragons.
struct HuntingDragonTitle : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<HuntingDragonTitle>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string DragonIds = ReadText("dragonIds");
  std::string Numbers = ReadText("numbers");
  int DragonMedal = ReadInt("dragonMedal");
};

// A red packet, by goods id.
struct RedPacket : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<RedPacket>;

  std::string Id = ReadText("id");
  std::string Description = ReadI18n("description");
  int ClaimPlayerNum = ReadInt("claimPlayerNum");
  std::string ThingId = ReadText("thingId");
  int TotalThingNumber = ReadInt("totalThingNumber");
  int ExpiredTime = ReadInt("expiredTime");  // Seconds after it is sent.
};

// A reward for inviting players.
struct ReferrerAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ReferrerAward>;

  static constexpr const char* FINISHTYPE_INVITE = "invite";
  static constexpr const char* FINISHTYPE_CASTLE = "castle";
  static constexpr const char* FINISHTYPE_NOBILITY = "nobility";

  std::string Id = ReadText("id");
  std::string Description = ReadI18n("description");
  std::string FinishType = ReadText("finishType");
  OptionalText FinishValue = ReadOptionalText("finishValue");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  int Limit = ReadInt("limit");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::SignRound> SignRoundHash;
inline constexpr Getter<config::SignRoundAward> SignRoundAwardHashList;
inline constexpr Getter<config::SignRoundCumulativeAward> SignRoundCumulativeAwardHashList;
inline constexpr Getter<config::AdvanceCalendarAward> AdvanceCalendarAwardHashList;
inline constexpr Getter<config::Wheel> WheelHashList;
inline constexpr Getter<config::WheelGroup> WheelGroupHash;
inline constexpr Getter<config::WheelGuarantee> WheelGuaranteeHashList;
inline constexpr Getter<config::Puzzle> PuzzleHash;
inline constexpr Getter<config::CompletePuzzle> CompletePuzzleHashList;
inline constexpr Getter<config::CompletePuzzleAward> CompletePuzzleAwardHashList;
inline constexpr Getter<config::CumulativePuzzleAward> CumulativePuzzleAwardHashList;
inline constexpr Getter<config::Monopoly> MonopolyHash;
inline constexpr Getter<config::MonopolyAward> MonopolyAwardHashList;
inline constexpr Getter<config::OnePiece> OnePieceHash;
inline constexpr Getter<config::PoolParty> PoolPartyHash;
inline constexpr Getter<config::FlyingDragon> FlyingDragonHash;
inline constexpr Getter<config::FlyingDragonGroup> FlyingDragonGroupHashList;
inline constexpr Getter<config::HuntingDragonTitle> HuntingDragonTitleHash;
inline constexpr Getter<config::RedPacket> RedPacketHash;
inline constexpr Getter<config::ReferrerAward> ReferrerAwardHash;

}  // namespace torvane::Config
