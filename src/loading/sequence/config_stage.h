// The stage of loading that brings the configuration tables up to date and indexes them.
#pragma once

#include "base/routine.h"
#include "proto/fwd.h"
#include "ui/requester.h"

namespace torvane::loading {

class ConfigStage : public Requester {
 public:
  Routine InitConfig();

 private:
  // False if the request could not be built or sent.
  bool SendRequest();
  void OnReply(const proto::ConfigResp& reply);
  void OnIndexed();

  bool complete_ = false;
};

}  // namespace torvane::loading
