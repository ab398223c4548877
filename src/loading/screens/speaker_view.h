// The notice board. It fetches the notices itself, unless it is opened with "isOpenByAuto" and a
// SpeakerData under "data". With "isOpenByMaintain", closing it starts the loading again.
#pragma once

#include <optional>

#include "base/json.h"
#include "toolkit/window.h"
#include "ui/screen.h"

namespace torvane::loading {

struct SpeakerSingleData {
  // Keeps what was read before a missing or malformed key.
  static SpeakerSingleData ParseSpeakerSingleDataFormJson(const Json& notice);

  int endTime = 0;
  bool autoOpen = false;
  int seq = 0;
  std::string tab;
  std::string title;
  std::string content;
};

struct SpeakerData {
  static SpeakerData ParseSpeakerDataFormJson(const Json& notices);
  bool IsNeedAutoOpen() const;

  std::vector<SpeakerSingleData> SpeakerDataList;
  // Those that have not ended, the highest `seq` first.
  std::vector<SpeakerSingleData> SpeakerDataListAfterSort;
};

// Leaves `data` empty if the file cannot be fetched or read.
Routine FetchSpeakerData(std::optional<SpeakerData>& data);

struct UISpeaker : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "Speaker"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& leftList = Child("leftList");
  toolkit::Text& speakerTitle = Child("speakerTitle");
  toolkit::Component& scrollText = Child("scrollText");
  toolkit::Text& descTxt = scrollText.Child("descTxt");
  toolkit::Text& empty = Child("empty");
  toolkit::Button& goBtn = Child("goBtn");
};

// The tab of one notice; isSelect is "true" while it is the one being read.
struct UISpeakerLeftItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "SpeakerLeftItem"};
  using Button::Button;

  void Init(const SpeakerSingleData& notice) {
    speakerSingleData = notice;
    SetText(notice.tab);
  }

  toolkit::Controller& isSelect = Child("isSelect");
  SpeakerSingleData speakerSingleData;
};

class SpeakerView : public BaseView<UISpeaker> {
 public:
  static constexpr ViewId kId = ViewId::SpeakerView;

 private:
  void SetData() override;
  void Handle() override;
  void OnClose() override;
  Routine RequestSpeaker();
  void Refresh(const SpeakerData& data);

  bool isOpenByMaintain_ = false;
  // The notice being read, and its tab.
  Ref<UISpeakerLeftItem> selectItem;
  SpeakerSingleData selectData;
};

}  // namespace torvane::loading
