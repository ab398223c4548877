/*
 * Shows a text that it was given, or fetches one of two pages by its type. Both ways end in
 * SetTitleAndText, which also sets the empty state that RequestPage reads to decide whether to
 * close.
 */
#include "loading/screens/scroll_text_view.h"

#include "base/text.h"
#include "core/download_mgr.h"
#include "loading/param_keys.h"
#include "loading/screens/fetch_text.h"
#include "ui/param_keys.h"

namespace torvane::loading {

void ScrollTextView::SetData() {
  // Both are needed; a title alone falls through to the type. A type other than the two below
  // fetches nothing.
  if (ViewParam.Contains(kTitle) && ViewParam.Contains(kText)) {
    return SetTitleAndText(ViewParam.Get(kTitle), ViewParam.Get(kText));
  }
  const std::string type = ViewParam.Get(kType);
  if (type == "userAgreement") {
    StartRoutine(RequestUserAgreement());
  } else if (type == "privacyPolicy") {
    StartRoutine(RequestPrivacyPolicy());
  }
}

Routine ScrollTextView::RequestUserAgreement() {
  return RequestPage(I18NText("userAgreement"), DownloadMgr::DownLoadUserAgreementUrl(),
                     DownloadMgr::UserAgreementSavePath());
}

// Its title shows at once, while the page loads.
Routine ScrollTextView::RequestPrivacyPolicy() {
  SetTitleAndText(I18NText("privacyPolicy"), "");
  return RequestPage(I18NText("privacyPolicy"), DownloadMgr::DownLoadPrivacyPolicyUrl(),
                     DownloadMgr::PrivacyPolicySavePath());
}

void ScrollTextView::SetTitleAndText(const std::string& title, const std::string& text) {
  UI->titleText.SetText(title);
  UI->descTxt.SetText(text);
  // Text of nothing but white space counts as empty.
  UI->isEmpty.Select(IsBlank(text));
}

Routine ScrollTextView::RequestPage(std::string title, std::string url, Path savePath) {
  co_await RequireNetwork(*this);
  std::optional<std::string> text;
  co_await FetchText(url, savePath, text);
  // A failed download becomes an empty text, so it closes the window just as a blank page does.
  SetTitleAndText(title, text.value_or(""));
  if (UI->isEmpty.Is("true")) CloseMySelf();
}

}  // namespace torvane::loading
