// The base of a feature's controller. An operation reads its bag, checks the request against the
// tables and the store, sends it, and shows the outcome:
//
//   void TechnologyController::CompleteFunc(const Params& params) {
//     const int64_t id = params.Get(kTechnologyId);
//     if (!IsFree(id)) return ReportNetError(RetCode::FAIL);
//     HandleProcess<proto::CommonResp>(MsgId::ID_COMPLETE_TECHNOLOGY,
//                                      proto::CompleteTechnologyReq{.technologyId = id},
//                                      [] { CloseCurrent(); });
//   }
//
// This header brings what controllers commonly use. Threads: main thread only.
#pragma once

#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/requester.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane {

class BaseController : public Requester {};

}  // namespace torvane
