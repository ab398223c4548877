/*
 * Drives the loading screen's status line, download size and progress bar; the status line and the
 * size line take turns, and the bar is either set at once or tweened.
 */
#include "loading/ui_loading.h"

#include "core/locale.h"
#include "ui/ui_uitls.h"

namespace torvane::loading {
namespace {

// 1572864 bytes divide to 1.5, which is then written with two decimals.
std::string Megabytes(int64_t bytes) {
  constexpr double kBytesPerMegabyte = 1 << 20;
  return Format("{0:N2}M", static_cast<double>(bytes) / kBytesPerMegabyte);
}

}  // namespace

std::string GetNetworkTip(NewworkTipTextKey key) { return I18NText("networkTip_" + EnumName(key)); }

void UILoading::ShowNetworkTip(NewworkTipTextKey key) {
  textTip.SetVisible(key != NewworkTipTextKey::resDownload);
  textTip.SetText(GetNetworkTip(key));
  resSizeTip.SetVisible(false);
}

void UILoading::ShowDownloadSize(int64_t received, int64_t total) {
  resSizeTip.SetVisible(true);
  resSizeTip.SetText(Format("{0}: ({1})", GetNetworkTip(NewworkTipTextKey::resDownload),
                            UIUitls::OfLimit(Megabytes(received), Megabytes(total))));
}

void UILoading::ShowLoadingBarText(bool show) {
  // A bar without a title child is left as it is.
  if (const auto title = loading.FindChild("title")) title->SetVisible(show);
}

void UILoading::SetBar(float value) {
  barTween_.Dispose();
  loading.SetValue(value);
}

void UILoading::TweenLoading(float target, float unitsPerSecond) {
  barTween_.Dispose();
  // The time follows from the distance left: from 20 to 80 at 30 units a second takes 2 seconds,
  // so unitsPerSecond must not be 0.
  const float seconds = (target - static_cast<float>(loading.Value())) / unitsPerSecond;
  barTween_ = &loading.TweenValue(target, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace torvane::loading
