/*
 * Fetches the notices as JSON, keeps those that have not ended and shows their tabs beside the
 * text of the selected one. FetchSpeakerData and IsNeedAutoOpen need no view, so a caller can
 * fetch first and open the view with the result. Given or fetched, the data goes through Refresh,
 * which clicks the first tab to fill the text.
 */
#include "loading/screens/speaker_view.h"

#include <algorithm>

#include "base/json_text.h"
#include "core/download_mgr.h"
#include "core/game_utils.h"
#include "data/local_cache.h"
#include "loading/param_keys.h"
#include "loading/screens/fetch_text.h"
#include "toolkit/scroll_pane.h"
#include "ui/connection.h"
#include "ui/scene_switch.h"

namespace torvane::loading {
namespace {

// A notice is over at the very moment of its endTime. One left at 0 by a failed parse is therefore
// never current.
bool IsCurrent(const SpeakerSingleData& notice) { return GameUtils::NowUTC() < notice.endTime; }

}  // namespace

SpeakerSingleData SpeakerSingleData::ParseSpeakerSingleDataFormJson(const Json& notice) {
  SpeakerSingleData data;
  try {
    // The order of reading decides what survives a failure. If "tab" is missing, the notice keeps
    // its endTime and seq and can still be listed, with no text; if "endTime" is missing, it stays
    // at 0 and is filtered out.
    data.endTime = RequiredInt(notice, "endTime");
    data.autoOpen = ToLower(RequiredText(notice, "autoOpen")) == "true";
    data.seq = RequiredInt(notice, "seq");
    data.tab = RequiredText(notice, "tab");
    data.title = RequiredText(notice, "title");
    data.content = RequiredText(notice, "content");
  } catch (const std::runtime_error& failure) {
    LogDebug("........ parseSpeakerSingleDataFormJson exception={0}", failure.what());
  }
  return data;
}

SpeakerData SpeakerData::ParseSpeakerDataFormJson(const Json& notices) {
  SpeakerData data;
  for (const Json& notice : notices.Items()) {
    data.SpeakerDataList.push_back(SpeakerSingleData::ParseSpeakerSingleDataFormJson(notice));
  }
  auto& current = data.SpeakerDataListAfterSort;
  // The full list stays as it was read; only this copy is filtered and sorted. Notices with the
  // same seq keep the file's order.
  std::ranges::copy_if(data.SpeakerDataList, std::back_inserter(current), IsCurrent);
  std::ranges::stable_sort(current, std::greater(), &SpeakerSingleData::seq);
  return data;
}

// Tests the time again over the full list, since a notice may have ended after the data was
// parsed.
bool SpeakerData::IsNeedAutoOpen() const {
  return std::ranges::any_of(
      SpeakerDataList, [](const auto& notice) { return notice.autoOpen && IsCurrent(notice); });
}

Routine FetchSpeakerData(std::optional<SpeakerData>& data) {
  std::optional<std::string> text;
  co_await FetchText(DownloadMgr::DownLoadMaintainUrl(), DownloadMgr::MaintainSavePath(), text);
  if (!text) co_return;
  LogDebug("........ jsonString = {0}", *text);
  if (const std::optional<Json> notices = Json::Parse(*text)) {
    data = SpeakerData::ParseSpeakerDataFormJson(*notices);
  } else {
    LogDebug("........ Parse Maintain exception=not JSON");
  }
}

void SpeakerView::SetData() {
  // Set before Refresh is called, because its ClickItem(0) relies on this handler.
  UI->leftList.OnClickItem<UISpeakerLeftItem>(this, [this](int, UISpeakerLeftItem& item) {
    selectItem = &item;
    selectData = item.speakerSingleData;
    UI->speakerTitle.SetText(selectData.title);
    UI->descTxt.SetText(selectData.content);
    UI->scrollText.GetScrollPane().ScrollToStart();
    // All rows are cleared first, so that exactly the clicked one ends up selected.
    for (auto* row : UI->leftList.Rows<UISpeakerLeftItem>()) row->isSelect.Select(false);
    item.isSelect.Select(true);
  });
  // The view starts as empty, and Refresh changes that only when there is something to show.
  UI->isEmpty.Select(true);

  // The presence of the parameter decides here, not its value; the same goes for kIsOpenByMaintain
  // below.
  if (ViewParam.Contains(kIsOpenByAuto)) return Refresh(ViewParam.Get(kData));
  isOpenByMaintain_ = ViewParam.Contains(kIsOpenByMaintain);
  StartRoutine(RequestSpeaker());
}

void SpeakerView::Handle() { UI->goBtn.onClick.Set(this, &SpeakerView::CloseMySelf); }

Routine SpeakerView::RequestSpeaker() {
  co_await RequireNetwork(*this);
  std::optional<SpeakerData> data;
  co_await FetchSpeakerData(data);
  data ? Refresh(*data) : CloseMySelf();
}

void SpeakerView::Refresh(const SpeakerData& data) {
  // The board stays in its empty state with a message, and hasShowSpeaker is not set, so an empty
  // board does not count as shown.
  if (data.SpeakerDataListAfterSort.empty()) return UI->empty.SetText(I18NText("speaker_empty"));
  UI->isEmpty.Select(false);
  UI->leftList.Show<UISpeakerLeftItem>(this, data.SpeakerDataListAfterSort,
                                       &UISpeakerLeftItem::Init);
  // Goes through the click handler, which fills the title and the text and marks the tab.
  UI->leftList.ClickItem(0);
  Inst<LocalCache>().hasShowSpeaker = true;
}

void SpeakerView::OnClose() {
  // The flag is set before the fetch starts, so a board that closes because nothing could be
  // fetched leads back to the loading as well.
  if (!isOpenByMaintain_) return;
  CloseAll();
  Inst<Connection>().DisAbleHeart();
  // The old session's heartbeat and cached state are ended before the loading scene logs in again.
  Inst<LocalCache>().ResetBeforeReLogin();
  UICommon::GotoLoading();
}

}  // namespace torvane::loading
