// The parameters that only the mailbox reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"
#include "proto/fwd.h"
#include "ui/ports/war_scene.h"

namespace torvane::mail {

// A declaration is enough here, since the key below only names a Ptr to it. Code that reads the
// mail's fields needs the full definition.
struct TranslateMail;

// The string names the parameter, not the constant: this one goes by "list" and the next by
// "type". The template argument fixes the value's type for writer and reader alike.
inline constexpr ParamKey<std::vector<int64_t>> kGroupIds{"list"};
inline constexpr ParamKey<int32_t> kMailBox{"type"};
inline constexpr ParamKey<int64_t> kFavorId{"id"};
inline constexpr ParamKey<std::string> kMailTitle{"title"};
inline constexpr ParamKey<std::string> kContent{"content"};
inline constexpr ParamKey<bool> kUnReply{"unReply"};
inline constexpr ParamKey<bool> kIsUnion{"isUnion"};
inline constexpr ParamKey<Ptr<TranslateMail>> kTranslateMail{"mail"};
inline constexpr ParamKey<WarSceneLogic::WarType> kWarType{"warType"};
inline constexpr ParamKey<int32_t> kHuntBoost{"huntBoost"};
inline constexpr ParamKey<int32_t> kMonsterLevel{"monsterLevel"};
inline constexpr ParamKey<std::string> kStage{"stage"};
inline constexpr ParamKey<Ptr<proto::BattleReport>> kReport{"report"};
inline constexpr ParamKey<bool> kMyAttack{"myAttak"};
inline constexpr ParamKey<std::string> kAttackTag{"attackTag"};
inline constexpr ParamKey<std::string> kDefenceTag{"defenceTag"};

}  // namespace torvane::mail
