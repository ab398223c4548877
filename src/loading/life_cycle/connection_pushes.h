// The pushes by which the server ends a session: another device has logged in, or the tables have
// changed.
#pragma once

#include "base/object.h"

namespace torvane::loading {

class ConnectionPushes : public Object {
 public:
  void RegisterNotifiaction();

 private:
  void KickedOut();
  void KickedOutSinceGameConfigChange();

  bool kickAlert_ = false;
};

}  // namespace torvane::loading
