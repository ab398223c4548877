// Shares a place, a report or a call for help into the world or the alliance chat.
//
//   OpenWindow(ViewId::CommonShareView, {{kShareType, proto::ChatType::LOCATION},
//                                        {"locationMessage", location}});
//
// A report also takes "mailTypeId" and "groupId".
//
// Threads: main thread only.
#pragma once

#include "proto/chat.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane {

struct UICommonShare : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "CommonShare"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& channel = Child("channel");
  toolkit::Controller& channelLimit = Child("channelLimit");
  toolkit::Button& confirmButton = Child("confirmButton");
  toolkit::Text& contentLabel = Child("contentLabel");
};

class CommonShareView : public BaseView<UICommonShare> {
 public:
  static constexpr ViewId kId = ViewId::CommonShareView;

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

 private:
  void Confirm();

  proto::ChatType shareType_ = proto::ChatType::LOCATION;
  Ptr<proto::LocationMessage> location_;
  Ptr<proto::ReportMessage> report_;
};

}  // namespace torvane
