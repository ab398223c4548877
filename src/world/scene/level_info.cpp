/*
 * Draws the labels that float over map objects, along with a castle's top sign and two small
 * dragon animations. The label's setters only store state; a billboard set up in Awake calls Draw,
 * which builds the name plate, level badge, blood bar and time line from that state. Order matters
 * among the setters, as SetName switches the time line off and SetNameAndEndtime switches it on.
 * Text layouts are cached between draws and rebuilt when their text changes, which lets countdowns
 * be worked out anew on each draw.
 */
#include "world/scene/level_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/registry.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/camera.h"
#include "engine/draw/canvas.h"
#include "engine/loop.h"
#include "engine/visuals.h"
#include "toolkit/root.h"
#include "ui/ports/main_screen.h"

namespace torvane::world {
namespace {

constexpr Color kPlate = Color::Rgb(0x10151f, 0.72f);
constexpr Color kMySide = Color::Rgb(0x2f7fd8);
constexpr Color kOtherSide = Color::Rgb(0xc8432f);
constexpr Color kEliteRing = Color::Rgb(0xb06ce8);
constexpr Color kNormalRing = Color::Rgb(0xf0c75a);
constexpr Color kBloodBack = Color::Rgb(0x2a0d0d);
constexpr Color kBlood = Color::Rgb(0xe2463a);
constexpr Color kClock = Color::Rgb(0xf3e2b0);
// The title shows the percentage and then the time left, each for this long: a pause, then a fade.
constexpr double kTitleHold = 2.5, kTitleFade = 1.5;
// About half a name's height on the screen, by which it stays clear of the bars.
constexpr float kBarMargin = 10;

// Approximates the circle by a polygon of 16 corners, 22.5 degrees apart.
void FillCircle(engine::Canvas& canvas, Vector2 centre, float radius, Color color) {
  constexpr int kSides = 16;
  Vector2 points[kSides];
  for (int i = 0; i < kSides; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSides;
    points[i] = centre + radius * Vector2(std::cos(angle), std::sin(angle));
  }
  canvas.FillPolygon(points, color);
}

}  // namespace

void UILevelInfo::Awake() {
  auto& billboard = GetNode().AddComponent<engine::Billboard>();
  billboard.unitsPerPixel = 0.06f;
  billboard.reach = 260;
  billboard.draw = {this, &UILevelInfo::Draw};
}

void UILevelInfo::SetLevel(int level, bool mySide) {
  level_ = level;
  levelSet_ = true;
  mySide_ = mySide;
}

void UILevelInfo::SetNameColor(Color color) { nameColor_ = color; }

// Each style changes only the parts it names. The long name style turns the level badge off, and a
// later SetName does not bring it back; SetNameAndEndtime with showLevelGp does.
void UILevelInfo::SetName(const std::string& name, WorldObjectNameStyle style, bool markup) {
  name_ = name;
  nameMarkup_ = markup;
  nameShown_ = true;
  endTimeShown_ = false;
  switch (style) {
    case WorldObjectNameStyle::ONLY_NAME_SHOW:
      bloodShown_ = false;
      break;
    case WorldObjectNameStyle::NAME_WITH_BLOOD_SHOW:
      bloodShown_ = true;
      break;
    case WorldObjectNameStyle::ONLY_LONG_NAME_SHOW:
      levelGroup_ = false;
      break;
    case WorldObjectNameStyle::REPLACE_WITH_ENDTIME:
      break;
  }
}

void UILevelInfo::SetNameAndEndtime(const std::string& name, int endtime, bool showLevelGp,
                                    bool markup) {
  name_ = name;
  nameMarkup_ = markup;
  endTime_ = endtime;
  levelGroup_ = showLevelGp;
  nameShown_ = true;
  endTimeShown_ = true;
}

// Any value of isNormal other than 1 gives the badge the elite ring.
void UILevelInfo::SetBlood(float blood, int isNormal) {
  blood_ = blood;
  elite_ = isNormal != 1;
}

void UILevelInfo::OnlyEndTime(int endTime) {
  endTime_ = endTime;
  onlyEndTime_ = true;
}

// Kept apart from endTime_, since this time appears in the blood bar's title and not on the time
// line.
void UILevelInfo::EndTime(int endTime) { titleEndTime_ = endTime; }

std::string UILevelInfo::BloodText() const {
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", blood_);
  return GameUtils::FormatPercent(number);
}

std::string UILevelInfo::TimeText() const {
  // Held at 0, so an end time already past never shows as negative.
  return GameUtils::FormatLeftTime(std::max(0, endTime_ - GameUtils::NowUTC()));
}

std::string UILevelInfo::BloodTitle() const {
  if (titleEndTime_ <= 0) return BloodText();
  // One full round lasts 8 seconds, 4 for each text. At 10 seconds the phase is 2 and the
  // percentage shows; at 13 it is 5 and the time left shows.
  const double phase = std::fmod(engine::Time::Now(), 2 * (kTitleHold + kTitleFade));
  if (phase < kTitleHold + kTitleFade) return BloodText();
  return GameUtils::FormatLeftTime(std::max(0, titleEndTime_ - GameUtils::NowUTC()));
}

const toolkit::TextLayout& UILevelInfo::Layout(std::optional<toolkit::TextLayout>& cache,
                                               std::string& cachedText, const std::string& text,
                                               toolkit::Font font) {
  // Only the text is compared. While it stays the same, the layout keeps the font it was built
  // with, so a change of font alone has no effect.
  if (!cache || cachedText != text) {
    cache.emplace(text, font);
    cachedText = text;
  }
  return *cache;
}

// Relies on plateWidth_, which Draw must set first. Without a camera or a main screen nothing
// counts as covering, and the label is drawn.
bool UILevelInfo::CoveredByBar() const {
  const auto camera = engine::Camera::Main();
  const auto screen = Find<MainScreen>();
  if (!camera || !screen) return false;
  const Vector3 at = camera->WorldToScreenPoint(GetNode().Position());
  const float height = Inst<engine::Loop>().ScreenSize().y;
  // The camera's y is subtracted from the screen height because the two systems count it from
  // opposite edges.
  const Vector2 middle = toolkit::GetRoot().GlobalToLocal({at.x, height - at.y});
  // A long name reaches under a bar beside it before its middle does.
  const float half = plateWidth_ / 2;
  return std::ranges::any_of(std::array{-half, 0.f, half}, [&](float dx) {
    return screen->BarCovers(middle + Vector2(dx, 0), kBarMargin);
  });
}

void UILevelInfo::Draw(engine::Canvas& canvas) {
  const bool hasName = nameShown_ && !name_.empty();
  const bool timeLine = endTimeShown_ && endTime_ > 0;
  const auto& name =
      Layout(nameText_, nameShownText_, onlyEndTime_ && name_.empty() ? TimeText() : name_,
             {.size = 17, .bold = true, .markup = nameMarkup_});
  const float nameWidth = hasName || onlyEndTime_ ? name.Size().x : 0;
  // A label that no one filled, as a camp's, shows no level of 0.
  const bool badgeShown = levelGroup_ && levelSet_;
  const float badge = badgeShown ? 30 : 0;
  // A name 80 wide with a badge gives 30 + 80 + 14 = 124, so left is -62. The plate starts at -47,
  // behind the middle of the badge, and the text runs from -25 to 55, which leaves 7 before the
  // plate's right edge at 62.
  const float width = badge + (nameWidth > 0 ? nameWidth + 14 : 0);
  plateWidth_ = width;
  // Seen dimmed through the main screen's bars, it would pass for a part of them.
  if (CoveredByBar()) return;
  float y = 0;
  if (bloodShown_) {
    DrawBlood(canvas, {-60, y - 30});
  }
  if (width > 0) {
    const float left = -width / 2;
    if (nameWidth > 0) {
      canvas.FillRect({left + badge / 2, y - 12, width - badge / 2, 24}, kPlate);
      const Vector2 at{left + badge + 7, y - name.Size().y / 2};
      name.Draw(canvas, at, {.color = nameColor_, .stroke = 1.5f});
    }
    if (badgeShown) DrawLevel(canvas, {left + badge / 2, y});
  }
  if (timeLine) {
    const auto& time = Layout(timeText_, timeShownText_, TimeText(), {.size = 14, .bold = true});
    // The extra 26 holds the clock on the left and a margin on the right: text 60 wide gives 86,
    // with the clock centred at -33 and the text running from -23 to 37.
    const float w = time.Size().x + 26;
    canvas.FillRect({-w / 2, y + 14, w, 20}, kPlate);
    FillCircle(canvas, {-w / 2 + 10, y + 24}, 6, kClock);
    canvas.FillRect({-w / 2 + 9.5f, y + 19, 1.5f, 5}, kPlate);
    time.Draw(canvas, {-w / 2 + 20, y + 24 - time.Size().y / 2}, {.color = kClock});
  }
}

void UILevelInfo::DrawLevel(engine::Canvas& canvas, Vector2 at) {
  // The larger circle goes first, so that 2.5 of it remains visible as a ring around the side's
  // colour.
  FillCircle(canvas, at, 15, elite_ ? kEliteRing : kNormalRing);
  FillCircle(canvas, at, 12.5f, mySide_ ? kMySide : kOtherSide);
  const auto& number =
      Layout(levelText_, levelShownText_, std::to_string(level_), {.size = 15, .bold = true});
  number.Draw(canvas, at - number.Size() / 2.f, {.color = Color::White()});
}

void UILevelInfo::DrawBlood(engine::Canvas& canvas, Vector2 at) {
  constexpr float kWidth = 120, kHeight = 12;
  canvas.FillRect({at.x - 2, at.y - 2, kWidth + 4, kHeight + 4}, kPlate);
  canvas.FillRect({at.x, at.y, kWidth, kHeight}, kBloodBack);
  // The share is clamped so the fill cannot leave its 120 wide frame; a blood of 50 fills 60.
  canvas.FillRect({at.x, at.y, kWidth * std::clamp(blood_, 0.f, 100.f) / 100, kHeight}, kBlood);
  const auto& title = Layout(bloodText_, bloodShownText_, BloodTitle(), {.size = 12, .bold = true});
  title.Draw(canvas, at + Vector2(kWidth / 2, kHeight / 2) - title.Size() / 2.f,
             {.color = Color::White(), .stroke = 1});
}

void CastleTopSign::Awake() {
  auto& billboard = GetNode().AddComponent<engine::Billboard>();
  billboard.unitsPerPixel = 0.045f;
  billboard.reach = 40;
  billboard.draw = {this, [](engine::Canvas& canvas) {
                      FillCircle(canvas, {0, 0}, 16, Color::Rgb(0x3a2a10));
                      FillCircle(canvas, {0, 0}, 13, Color::Rgb(0xf0c75a));
                      FillCircle(canvas, {0, 0}, 9, Color::Rgb(0x7a1f1f));
                    }};
}

void CastleTopSign::SetIcon(std::string url) { url_ = std::move(url); }

void DragonTurnRightAction::Update() {
  driction -= speed * engine::Time::DeltaTime();
  // Keeps the angle from falling below 0: a turn of 15 from 10 gives -5, which becomes 355. One
  // addition is enough as long as a single frame turns no more than 360 degrees.
  if (driction < 0) driction += 360;
  GetNode().SetLocalEulerAngles({0, driction, 0});
}

void FieryDragon::Start() {
  timeLast = 0;
  firePs = GetNode().GetComponentInChildren<engine::Particles>();
}

void FieryDragon::Update() {
  timeLast += engine::Time::DeltaTime();
  if (timeLast <= kInterval) return;
  // Starts again from 0 and drops what ran over, so the gap between bursts is always a little more
  // than kInterval. The timer runs even if Start found no particles.
  timeLast = 0;
  if (firePs) firePs->Play();
}

}  // namespace torvane::world
