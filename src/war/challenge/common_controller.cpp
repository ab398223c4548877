/*
 * Sends the campaign's requests and turns their replies into view changes, a battle scene or an
 * error report. A battle start collects what it needs before sending: the stage passed so far, the
 * stage to fight and the chosen line-up, which it also saves locally. The reply then either gives
 * the campaign view back its refreshes, or closes all views and fills new war parameters before
 * the scene switch. A reply can arrive after the campaign view is gone, so the view is looked up
 * afresh and checked before each use.
 */
#include "war/challenge/common_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "data/local_cache.h"
#include "proto/challenge.h"
#include "proto/common.h"
#include "services/analytics_service.h"
#include "ui/base_scene_ui.h"
#include "ui/ports/war_scene.h"
#include "ui/scene_switch.h"
#include "war/challenge/challenge_main_view.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

// The campaign's overlay, while the challenge scene is the one shown.
Ref<ChallengeMainView> MainView() { return SceneMainView<ChallengeMainView>(); }

// Does nothing when the campaign view is not on screen, so a late reply may call it too.
void HoldMainViewRefreshes(bool hold) {
  if (const auto view = MainView()) view->Updatable = !hold;
}

// A missing log gives "", which NextChallengeStage takes to mean that no stage has been passed
// yet.
std::string PassedStage() {
  const auto log = Data::UserChallengeLog();
  return log ? log->stage : std::string();
}

}  // namespace

void CommonController::Register() {
  using enum CommandType;
  using C = CommonController;
  RegisterCommand(START_GUIDE, &C::StartGuide);
  RegisterCommand(COMPLETE_GUIDE, &C::CompleteGuide);
  RegisterCommand(START_CHALLENGE, &C::StartChallengeFunc);
  RegisterCommand(COLLECT_AFK_AWARD, &C::CollectAFKAwardFunc);
  RegisterCommand(COLLECT_AFK_THINGS, &C::CollectAFKThingsFunc);
}

std::vector<Ptr<proto::SoldierData>> CommonController::ParseSoldiers(std::string_view soldiers) {
  std::vector<Ptr<proto::SoldierData>> entries;
  if (soldiers.empty()) return entries;
  const auto parts = Split(soldiers, ',');
  // Only whole pairs are read: "13000001,600," gives one entry, because no second id with a number
  // follows. A number that does not parse goes out as 0, whereas an empty id drops its pair.
  for (size_t k = 0; k + 1 < parts.size(); k += 2) {
    if (parts[k].empty()) continue;
    entries.push_back(
        MakePtr(proto::SoldierData{.sid = parts[k], .number = ParseInt(parts[k + 1]).value_or(0)}));
  }
  return entries;
}

std::string CommonController::NextChallengeStage(const std::string& passedStage) {
  if (passedStage.empty()) return Config::Constants().ChallengeInitialStageId;
  // A stage id that the table lacks gives "" too, just like the last stage.
  const auto row = Config::ChallengeStageHash().Find(passedStage);
  return row ? row->NextStage : "";
}

void CommonController::StartChallengeFunc(const Params& params) {
  const auto& heroIds = params.Get(kChallengeHeroIds);
  const int64_t dragonId = params.Get(kChallengeDragonId);
  proto::StartChallengeReq request{.soldiers = ParseSoldiers(params.Get(kChallengeSoldiers)),
                                   .dragonId = dragonId,
                                   .heroIds = heroIds};
  // Only a refusal lifts this hold; on success CloseAll takes the view down instead.
  HoldMainViewRefreshes(true);
  // Both stages are fixed before sending and copied into the callback, because the log may have
  // moved on by the time the reply arrives.
  StartContext context{.oldChallengeState = PassedStage()};
  context.nextChallengeStage = NextChallengeStage(context.oldChallengeState);

  auto& cache = Inst<LocalCache>();
  // A line-up without a single positive id leaves the saved one as it was.
  if (std::ranges::any_of(heroIds, [](int64_t id) { return id > 0; })) {
    cache.SetHerosRecord(LocalCache::HEROS_CHALLENGE, heroIds);
  }
  if (dragonId > 0 && dragonId != cache.GetDragonRecord(LocalCache::HEROS_CHALLENGE)) {
    cache.SetDragonRecord(LocalCache::HEROS_CHALLENGE, dragonId);
  }

  HandleProcessAnyCode<proto::StartChallengeResp>(
      MsgId::ID_START_CHALLENGE, request, [context](const proto::StartChallengeResp& reply) {
        if (reply.code != RetCode::SUCCESS) {
          HoldMainViewRefreshes(false);
          return ReportNetError(reply.code);
        }
        CloseAll();
        // The log's stage at reply time, while oldChallengeState is the one from before the
        // request.
        const std::string stageId = PassedStage();
        auto& params = ::torvane::WarSceneLogic::warParams() =
            MakePtr<::torvane::WarSceneLogic::WarParams>();
        params->InitChallenge(reply.roundBattleResultDatas, context.nextChallengeStage);
        UICommon::GotoWar(true);
        const auto& rounds = reply.roundBattleResultDatas;
        // The last round decides: with no rounds, a null last round or a lost one, no stage is
        // reported.
        if (!rounds.empty() && rounds.back() && rounds.back()->warResult) {
          Inst<AnalyticsService>().Tq_rpg_completed_stage(stageId, context.oldChallengeState);
        }
      });
}

void CommonController::CollectAFKAwardFunc() {
  // What was claimed shows once the server has granted it, never on a refusal.
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_AFK_AWARD, proto::CollectAFKAwardReq{}, [] {
    if (const auto view = MainView()) view->AwardCollected();
  });
}

void CommonController::CollectAFKThingsFunc() {
  // Whatever the reply, the box stops waiting for it.
  HandleProcessAnyCode<proto::ThingsResp>(MsgId::ID_COLLECT_AFK_THINGS,
                                          proto::CollectAFKThingsReq{},
                                          [](const proto::ThingsResp& reply) {
                                            const auto view = MainView();
                                            if (reply.code != RetCode::SUCCESS) {
                                              if (view) view->LootRefused();
                                              return ReportNetError(reply.code);
                                            }
                                            // The sound plays even if the view was closed while
                                            // the request was under way.
                                            if (view) view->LootCallback(reply.things);
                                            MusicUtils::PlaySound("get_reward", 1.0f);
                                          });
}

void CommonController::StartGuide(const Params& params) { (void)params.Get(kGuideId); }

void CommonController::CompleteGuide() {}

}  // namespace torvane::war
