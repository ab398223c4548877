/*
 * Turns settings commands into server requests. Register ties command types to handlers; a handler
 * reads its values from Params, sends one message and leaves the rest to callbacks that run with
 * the reply. The handlers change nothing locally before the server has answered.
 */
#include "role/settings/set_controller.h"

#include "core/locale.h"
#include "data/data_notification.h"
#include "data/local_cache.h"
#include "platform/links.h"
#include "proto/account.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/rank.h"
#include "role/rank/rank_info_view.h"
#include "role/settings/param_keys.h"

namespace torvane::settings {

void SetController::Register() {
  RegisterCommand(CommandType::MODIFY_SETTINGS, &SetController::ModifySettingsFunc);
  RegisterCommand(CommandType::GET_RANK_LIST, &SetController::GetRankListFunc);
  RegisterCommand(CommandType::SET_NOTIFICATION, &SetController::SetNotificationFunc);
}

void SetController::ModifySettingsFunc(const Params& params) {
  const std::string language = params.Get(kLanguage);
  // The callback holds its own copy of the language, because it runs after this call has returned.
  HandleProcess<proto::CommonResp>(MsgId::ID_MODIFY_SETTINGS,
                                   proto::ModifySettingsReq{.language = language},
                                   [language] { Inst<LocaleManager>().ChangeLanguage(language); });
}

void SetController::GetRankListFunc(const Params& params) {
  // The command carries the rank type as a plain number; it is captured as well, since the view is
  // given the type beside the reply.
  const auto type = static_cast<proto::GetRankListReq::RankType>(params.Get(kRankListType));
  HandleProcess<proto::GetRankListResp>(
      MsgId::ID_GET_RANK_LIST, proto::GetRankListReq{.rankType = type},
      [type](const proto::GetRankListResp& reply) {
        // The player may have closed the ranks before the reply came; then there is no view to
        // fill.
        if (const auto view = GetOpenedView<role::RankInfoView>()) {
          view->ServerDataCallBack(reply, type);
        }
      });
}

// A refused switch goes back to what the store says, which is what the server keeps.
void SetController::SetNotificationFunc(const Params& params) {
  // The first callback is for success and does nothing. The second announces a change although the
  // store has none, which makes the watching notifications page draw its switches from the store
  // again.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_NOTIFICATION,
      proto::SetNotificationReq{.nid = params.Get(kNid), .disabled = params.Get(kDisabled)}, [] {},
      [] { Inst<DataNotification>().SendDataChange(DataType::NOTIFICATION_DISABLEDS); });
}

void SetController::GetScoreAward() {
  HandleProcessAnyCode<proto::CommonResp>(MsgId::ID_GET_SCORE_AWARD, proto::GetScoreAwardReq{},
                                          [](const proto::CommonResp& reply) {
                                            // This variant passes on replies with any code, so
                                            // success has to be checked here.
                                            if (reply.code == RetCode::SUCCESS) OpenStorePage();
                                          });
}

void OpenStorePage() {
  if (const std::string& url = Inst<LocalCache>().ApkUrl; !url.empty()) {
    Inst<platform::Links>().Open(url);
  }
}

}  // namespace torvane::settings
