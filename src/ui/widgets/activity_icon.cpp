/*
 * Shows an event or a store pack on the button, as a still picture when its table row names no
 * icon and as an animation otherwise. A still replaces the present content at once. An animation
 * waits in `next_` while the old one fades out, and PlaceNext then puts it in the holder.
 */
#include "ui/widgets/activity_icon.h"

#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "services/prefab_manager.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"

namespace torvane {
namespace {

constexpr float kFadeSeconds = 1;

}  // namespace

UIActivityIcon::IconParamConf UIActivityIcon::IconParamConf::Parse(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ',');
  IconParamConf conf;
  // Other counts give the defaults throughout: "a,50,1" is not read as far as it goes.
  // "a,50,1,2,3" gives scale 50 at (1, 2, 3), and "a" alone keeps 42 and the default place.
  if (parts.size() != 1 && parts.size() != 2 && parts.size() != 5) return conf;
  conf.url = parts[0];
  // A scale that is there but unreadable becomes 1, not the default 42.
  if (parts.size() > 1) conf.scale = ParseFloat(parts[1]).value_or(1);
  for (size_t i = 2; i < parts.size(); ++i) conf.pos[i - 2] = ParseFloat(parts[i]).value_or(0);
  return conf;
}

void UIActivityIcon::InitWithActivityId(std::string_view eventId) {
  const auto event = Config::EventHash().Find(eventId);
  if (!event) return;
  if (event->Icon.empty()) {
    ShowStill(UIUitls::IconPath("ActivityIcons", eventId));
  } else if (!holder.GetNode() || eventId != activityVorleAid_) {
    ChangeTo(Kind::Event, IconParamConf::Parse(event->Icon));
  }
  activityVorleAid_ = eventId;
}

void UIActivityIcon::InitWithPurchaseGroupId(std::string_view groupId) {
  const auto group = Config::PurchaseGroupHash().Find(groupId);
  if (!group) return;
  if (group->Icon.empty()) {
    paramConfShop_.reset();
    return ShowStill(UIUitls::IconPath("Shops", "default"));
  }
  paramConfShop_ = IconParamConf::Parse(group->Icon);
  ChangeTo(Kind::Shop, *paramConfShop_);
}

std::string UIActivityIcon::IconPurchaseGroupIdUrl() const {
  // Gives "default" when no animated group is set, and the new name as soon as it is asked for,
  // before the fade ends.
  return paramConfShop_.value_or(IconParamConf()).url;
}

void UIActivityIcon::ShowStill(std::string url) {
  // A fade still under way then finds nothing to place and leaves the picture alone.
  next_.reset();
  holder.SetNode(nullptr);
  icon.SetVisible(true);
  SetIcon(std::move(url));
}

// Of several changes asked for during one fade, the last one shows.
void UIActivityIcon::ChangeTo(Kind kind, const IconParamConf& conf) {
  // A filled `next_` doubles as the sign of a running fade, so it is read before being
  // overwritten.
  const bool isFading = next_.has_value();
  next_ = {kind, conf};
  if (isFading) return;
  // `next_` must be set by now: with an empty holder this calls PlaceNext at once.
  VorleManager::FadeOutVorle(holder.GetNode(), kFadeSeconds, {this, &UIActivityIcon::PlaceNext},
                             &title);
}

void UIActivityIcon::PlaceNext() {
  if (!next_) return;
  // Emptying `next_` lets the next change start a fade of its own.
  const auto [kind, conf] = *std::exchange(next_, std::nullopt);
  const bool isShop = kind == Kind::Shop;
  icon.SetVisible(false);
  holder.SetNode(nullptr);
  if (conf.url == "default") {
    VorleManager::AddVorle2UI(holder, isShop ? "Vorles/Shop/default" : "Vorles/Activity/default",
                              Vector3(conf.scale), conf.pos);
    return;
  }
  const std::string bundle =
      isShop ? PrefabManager::ShopAbPath(conf.url) : PrefabManager::ActivityAbPath(conf.url);
  const std::string model =
      isShop ? PrefabManager::ShopModelName(conf.url) : PrefabManager::ActivityModelName(conf.url);
  VorleManager::AddVorle2UI(holder, PrefabManager::GetPrefab(bundle, model), Vector3(conf.scale),
                            conf.pos);
}

void UIActivityIcon::SetLeftTime(std::string text) {
  title.SetVisible(true);
  // The ground comes back with the time: after HideTimeGroup the text alone would sit bare on the
  // picture, hard to read.
  titleBg.SetVisible(true);
  SetText(std::move(text));
}

void UIActivityIcon::HideTimeGroup() {
  title.SetVisible(false);
  titleBg.SetVisible(false);
}

}  // namespace torvane
