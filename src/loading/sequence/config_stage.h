// The stage of loading that brings the configuration tables up to date and indexes them.
#pragma once

#include <string>

#include "base/routine.h"
#include "loading/sequence/stage_worker.h"
#include "proto/fwd.h"
#include "ui/requester.h"

namespace torvane::loading {

class ConfigStage : public Requester {
 public:
  Routine InitConfig();

 private:
  void OnDispose() override;

  // Decodes and hashes the stored tables on the reader's thread.
  Routine ReadConfig();
  // False if the request could not be built or sent.
  bool SendRequest();
  void OnReply(const proto::ConfigResp& reply);

  // Written by the reader until it is done.
  std::string locale_;
  std::string config_;
  std::string configI18n_;
  std::string configHash_;
  std::string configI18nHash_;

  StageWorker reader_;
  StageWorker indexer_;
};

}  // namespace torvane::loading
