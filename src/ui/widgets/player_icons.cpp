/*
 * Fills reusable icon cells with the pictures of lords, alliance badges, technologies, ranks and
 * titles. Most methods turn an id straight into a picture, but leader names and badge flags are
 * first checked against the config, with its first entry as the fallback. The leader and system
 * portraits also settle the border, so that a reused cell does not keep an earlier frame. A badge
 * is built from a shape, a totem and a colour; the shape and totem setters store their ids and
 * then place the totem again, because its height depends on both.
 */
#include "ui/widgets/player_icons.h"

#include "base/format.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/heroes.h"
#include "config/tables/lord.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/user_info.h"
#include "rules/qualities.h"
#include "rules/union_common.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

// Some totems sit higher on the badges that narrow towards the bottom.
struct TotemOffset {
  std::string_view shape, totem;
  float y;
};
// The offsets are in pixels of a badge kOffsetBadgeWidth wide and are scaled to the real width in
// PlaceTotem. A pair that is not listed stays centred.
constexpr TotemOffset kTotemOffsets[] = {
    {"27000001", "29000004", -6}, {"27000001", "29000005", -6}, {"27000001", "29000006", -6},
    {"27000001", "29000003", -3}, {"27000001", "29000011", -3}, {"27000003", "29000004", -6},
    {"27000003", "29000005", -6}, {"27000003", "29000006", -6}};
constexpr float kOffsetBadgeWidth = 170;
constexpr std::string_view kSystemLeader = "system";

}  // namespace

// With no heroes in the table the name comes back unchanged, as front() on an empty list would be
// undefined.
std::string_view KnownLeader(std::string_view leader) {
  const auto& heroes = Config::HeroHash().Keys();
  return Config::HeroHash().Contains(leader) || heroes.empty() ? leader : heroes.front();
}

void UIPlayerIcon::InitSelf() { InitWithUserRole(*Data::UserRole()); }

void UIPlayerIcon::InitWithLeader(std::string_view leader, std::string_view frameId) {
  InitWithLeader(leader, "", frameId);
}

void UIPlayerIcon::InitWithLeader(std::string_view leader, std::string_view lockedFigure,
                                  std::string_view frameId) {
  // The system's name skips the check, which would swap it for the first hero if the table lacks
  // it.
  if (leader != kSystemLeader) leader = KnownLeader(leader);
  lockedFigure.empty() ? SetIcon(IconUrls::HeroBody(leader))
                       : ShowPicture("LockedFigures", lockedFigure);
  // An unknown frame counts as none: a reused row must not keep another lord's.
  if (!Config::Indexes().profileFrameGroupDict.Contains(frameId)) return HideBorder();

  // A frame of the type "alone" hides the head, any other shows it. Visibility is set both ways to
  // undo what an earlier call left.
  const bool isWholePicture = Config::ProfileFrameHash()[frameId]->ShowType == "alone";
  frameType.Select(isWholePicture ? "alone" : "around");
  borderIcon.SetIcon(IconUrls::ProfileFrame(frameId));
  borderIcon.SetVisible(true);
  whiteBorder.SetVisible(false);
  iconLabel.SetVisible(!isWholePicture);
}

void UIPlayerIcon::InitSystem() {
  SetIcon(IconUrls::HeroBody(kSystemLeader));
  HideBorder();
}

void UIPlayerIcon::InitEmpty() { SetIcon(""); }

// Brings the head back too, which an "alone" frame may have hidden.
void UIPlayerIcon::HideBorder() {
  borderIcon.SetVisible(false);
  whiteBorder.SetVisible(true);
  iconLabel.SetVisible(true);
}

// Only this method stores the id for LockFid(); a locked figure shown through InitWithLeader is
// not recorded.
void UIPlayerIcon::InitWithLockFigure(std::string_view fid) {
  fid_ = fid;
  ShowPicture("LockedFigures", fid_);
}

void UIPlayerIcon::InitWithMonster(std::string_view mid) { ShowPicture("Monsters", mid); }

void UIPlayerIcon::InitWithMapType(EnumNumber type, std::string_view configId) {
  SetIcon(IconUrls::MapType(type, configId));
}

// "die" also clears the picture. Returning to "normal" switches the page alone, so the portrait
// has to be filled again.
void UIPlayerIcon::SetRoleState(std::string_view page) {
  iconLabel.SetRoleState(page);
  if (page == "die") InitEmpty();
}

void UIUserFigureIcon::InitWithFid(std::string_view fid) {
  fid_ = fid;
  ShowPicture("UserFigures", fid_);
}

void UIUnionBadgeIcon::InitWithFlag(std::string_view flag) {
  // The flag comes from the server: a part that the game does not offer is its first choice, so
  // that no outside name becomes a picture's path and a reused row never keeps another's badge.
  std::vector<std::string> parts = Split(flag, ',');
  // Missing parts become empty strings and extra ones are dropped, so the three indexes below are
  // valid for a flag with one part or with five.
  parts.resize(3);
  const auto known = [](const std::string& part, BadgeType type,
                        const std::vector<std::string>& choices) {
    // With no choices to fall back on, the part passes through as it came.
    if (UnionCommon::GetIndexByPartId(part, type) >= 0 || choices.empty()) return part;
    return choices.front();
  };
  using Type = BadgeType;
  InitBadgeShape(known(parts[0], Type::BACK, UnionCommon::BackList()));
  InitBadgeTotem(known(parts[1], Type::TOTEM, UnionCommon::TotemList()));
  InitBadgeColor(known(parts[2], Type::COLOR, UnionCommon::ColorList()));
}

void UIUnionBadgeIcon::InitWithUnionInfo(const proto::UnionInfo& info) { InitWithFlag(info.flag); }

// Without an alliance the badge is left as it was.
void UIUnionBadgeIcon::InitMyUnion() {
  if (const auto alliance = Data::Union()) InitWithFlag(alliance->flag);
}

// The id is stored before PlaceTotem reads it. On a reused cell that first placement still uses
// the old totem, which InitBadgeTotem then corrects.
void UIUnionBadgeIcon::InitBadgeShape(std::string_view id) {
  shapeId = id;
  ShowPicture("UnionBadgeBacks", shapeId);
  PlaceTotem();
}

// The stored id lacks the "w-" of the picture's name, so that it can match kTotemOffsets.
void UIUnionBadgeIcon::InitBadgeTotem(std::string_view id) {
  totemId = id;
  totem.SetIcon(UIUitls::IconPath("UnionBadgeTotems", "w-" + totemId));
  PlaceTotem();
}

void UIUnionBadgeIcon::InitBadgeColor(std::string_view color) {
  totem.SetColor(UICommon::GetColorByVaule(color));
}

void UIUnionBadgeIcon::OnResized() {
  Icon::OnResized();
  PlaceTotem();
}

// Starts from the centre each time, so repeated calls do not add up. On a badge 85 wide and high
// with a totem 45 high, the centre gives 20; shape 27000001 with totem 29000004 adds -6 * 85 / 170
// = -3, so y is 17.
void UIUnionBadgeIcon::PlaceTotem() {
  float y = (Height() - totem.Height()) / 2;
  for (const TotemOffset& offset : kTotemOffsets) {
    if (offset.shape == shapeId && offset.totem == totemId)
      y += offset.y * Width() / kOffsetBadgeWidth;
  }
  totem.SetY(y);
}

void UIUnionBadgeSelectIcon::InitWithBack(std::string_view id) {
  ShowPicture("UnionBadgeBacks", id);
}
void UIUnionBadgeSelectIcon::InitWithTotem(std::string_view id) {
  ShowPicture("UnionBadgeTotems", id);
}

void UIUnionTechIcon::InitWithTid(std::string_view tid) {
  const auto technology = Config::UnionTechnologyHash()[tid];
  ShowPicture("UnionTechs", technology->Icon, tid);
  SetText(GameUtils::FormatIconLabel(technology->IconLabel));
}

void UINobilityIcon::InitWithNobility(std::string_view id) {
  ShowPicture("Nobilitys", id);
  SetText(Config::NobilityHash()[id]->Name);
}

void UIVassalIcon::InitWithVassal(std::string_view titleId, bool showWorld) {
  showWorld ? SetIcon(IconUrls::Vassal(titleId)) : ShowPicture("Vassals", titleId);
}

void UIVassalIcon::InitWithInVader() { ShowPicture("Vassals", "invader"); }
void UIVassalIcon::InitWithVassalWorld(std::string_view titleId) {
  ShowPicture("VassalsWorld", titleId);
}
void UIVassalIcon::InitWithKingdomTitle(std::string_view titleId) {
  ShowPicture("KingdomTitles", titleId);
}

void UIAppearanceIcon::InitWithId(std::string_view id, bool isEffect) {
  ShowPicture("Appearances", id, isEffect ? "noeffect" : "classics");
}

}  // namespace torvane
