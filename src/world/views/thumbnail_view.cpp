/*
 * Lays out a small picture of the kingdom that the world view shows and turns taps on it into
 * camera moves. BeforeData fixes the kingdom and the picture's offset first, since the marker
 * positions depend on both, then places the markers, sizes the region rings and fits the region
 * descriptions around what is already there. Alliance members and trial places come later with
 * server replies, whose handlers add markers, fit the descriptions again and then play the entry
 * animation. PointOf leads from a location to the picture and TileAt back from a tap, and both
 * kinds of tap end in Jump.
 */
#include "world/views/thumbnail_view.h"

#include <algorithm>
#include <cmath>

#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/tween.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/msg_id.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/union_common.h"
#include "rules/world_common.h"
#include "toolkit/root.h"
#include "ui/connection.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

constexpr int kTemples = 5;
constexpr int kRegions = 6;
// A city nearer a temple than this moves aside, so that both can be tapped.
constexpr float kCrowded = 40;
// The two ends of the arrow's bob over the city; Icons also uses their difference to reserve room
// for the movement.
constexpr float kArrowLift = 20, kArrowDip = 15;
inline constexpr ParamKey<std::string> kCurrentKingdom{"currentKingdom"};

}  // namespace

// Scales a point of the picture up to the map: (300, 150) gives tile (500, 250). It takes the
// point relative to the picture's own corner, so OFFSET_X and OFFSET_Y, which PointOf adds, play
// no part here.
int ThumbnailView::TileAt(Vector2 local) {
  // The picture's width is the map's thousand tiles; the far edge counts as the last pixel's
  // tile, and the very first pixels give tile 0, which is encoded as it is.
  const int x =
      std::clamp(static_cast<int>(local.x / THUMBNAIL_WIDTH * MAP_WIDTH), 0, MAP_WIDTH - 1);
  const int y =
      std::clamp(static_cast<int>(local.y / THUMBNAIL_HEIGHT * MAP_HEIGTH), 0, MAP_HEIGTH - 1);
  return GameUtils::EncodeLocation(x, y);
}

// Scales a tile down to the picture and shifts it by the picture's corner in the window: tile
// (500, 250) lands at (OFFSET_X + 300, OFFSET_Y + 150). The offsets are 0 until BeforeData
// computes them, so nothing may be placed earlier.
Vector2 ThumbnailView::PointOf(int xy) const {
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  return {OFFSET_X + tile.x / MAP_WIDTH * THUMBNAIL_WIDTH,
          OFFSET_Y + tile.y / MAP_HEIGTH * THUMBNAIL_HEIGHT};
}

// Centres the widget on the location, by its size at the time of the call.
void ThumbnailView::SetPosOnly(toolkit::Widget& widget, int xy) {
  const Vector2 at = PointOf(xy);
  widget.SetPosition({at.x - widget.Width() / 2, at.y - widget.Height() / 2});
}

void ThumbnailView::SetPos(toolkit::Button& button, int xy) {
  SetPosOnly(button, xy);
  // The location is captured by value, so a marker that is moved afterwards, as MyCity does near a
  // temple, still jumps to its real tile.
  button.onClick.Set(this, [this, xy](toolkit::EventContext& event) {
    event.StopPropagation();
    Jump(xy);
  });
}

// Sets the pin with the middle of its bottom edge on the location, unlike the other markers, which
// are centred on theirs.
void ThumbnailView::SetPosNow(int xy) {
  UI->currentPos.SetPosition(PointOf(xy) -
                             Vector2{UI->currentPos.Width() / 2, UI->currentPos.Height()});
  UI->currentPos.SetVisible(true);
}

// Takes the location by value, so it stays usable after CloseAll, whatever happens to the handler
// that passed it in. Without a world scene the views just close.
void ThumbnailView::Jump(int xy) {
  CloseAll();
  if (const auto scene = Find<WorldSceneLogic>()) scene->CameraPosition(xy, true);
}

void ThumbnailView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("world", "back_thumbnail"));
  xyNow_ = ReadArgs<Args>().xy;
  // Must come before the marker methods below: temples, city, castle, members and trial places are
  // all filtered by this kingdom.
  if (const auto scene = Find<WorldSceneLogic>()) currentKingdom_ = scene->Kingdom();
  const Vector2 root = toolkit::GetRoot().Size();
  // Centres the 600 pixel picture in the root: a root 1000 wide gives an offset of 200.
  OFFSET_X = (root.x - THUMBNAIL_WIDTH) / 2;
  OFFSET_Y = (root.y - THUMBNAIL_HEIGHT) / 2;
  UI->centerType.Select(currentKingdom_ == Config::Constants().WorldBattleKingdom ? "world"
                                                                                  : "default");
  // Walks the temple table from its end, so the last rows of this kingdom take the first markers;
  // rows beyond the five markers are passed over.
  std::vector<Ptr<const config::Temple>> temples(Config::TempleHash().Values().rbegin(),
                                                 Config::TempleHash().Values().rend());
  int shown = 0;
  for (const auto& temple : temples) {
    if (shown >= kTemples || !WorldCommon::TempleBelongtoKingdom(currentKingdom_, *temple))
      continue;
    auto& marker = UI->Temple(shown++);
    marker.SetVisible(true);
    SetPos(marker, GameUtils::EncodeLocation(temple->X, temple->Y));
  }
  // Comes after the temples, because the city's marker is moved aside by comparing it with theirs.
  MyCity();
  MyAlliaceBase();
  MyAllianceMember();
  TrailActivity();
  const auto& regions = Config::ResourceDistributionList();
  for (int i = 0; i < kRegions && i < regions.size(); ++i) {
    // Turns a border length in tiles into pixels: a length of 1000 gives 1000 * 850 / 1000 * 600 /
    // 1000 = 510. The cast to float comes first, so no step is cut to whole numbers.
    const float side = static_cast<float>(regions[i]->OuterBorderLength) * REGION_MAX / MAP_WIDTH *
                       THUMBNAIL_WIDTH / MAP_WIDTH;
    UI->Region(i).SetSize({side, side});
  }
  // Last, since it reads the ring sizes and the marker positions set above.
  InitRegionDesc();
}

// Collects the rectangles that descriptions should keep clear of. Markers hidden at this moment
// are left out and so do not push the words away.
std::vector<Rect> ThumbnailView::Icons() const {
  std::vector<Rect> icons;
  const auto add = [&icons](const toolkit::Widget& icon) {
    if (icon.IsVisible()) icons.push_back({icon.X(), icon.Y(), icon.Width(), icon.Height()});
  };
  for (int i = 0; i < kTemples; ++i) add(UI->Temple(i));
  add(UI->myCity);
  add(UI->allianceBaseItem);
  add(UI->currentPos);
  // The arrow over the city bobs up and down.
  if (UI->myPosition.IsVisible()) {
    const Rect arrow{UI->myPosition.X(), UI->myPosition.Y(), UI->myPosition.Width(),
                     UI->myPosition.Height()};
    // The arrow travels 20 - 15 = 5 pixels, so growing its rectangle by 6 covers the whole bob, at
    // whatever point the tween stands now.
    icons.push_back(arrow.Expanded(kArrowLift - kArrowDip + 1));
  }
  for (const auto* markers : {&memberList_, &trailList_}) {
    for (const auto& marker : *markers) {
      if (marker) add(*marker);
    }
  }
  return icons;
}

void ThumbnailView::InitRegionDesc() {
  // A running word animation would carry the words back to the heights it remembered; ending it
  // first lets the new positions stay.
  if (wordSequence_) wordSequence_->Complete();
  const Vector2 middle = GetUI().Size() / 2.f;
  const std::vector<toolkit::Widget*> texts = Descriptions();
  const Rect map{UI->clickArea.X(), UI->clickArea.Y(), UI->clickArea.Width(),
                 UI->clickArea.Height()};
  const std::vector<Rect> icons = Icons();
  std::vector<Rect> placed;
  // A place must lie wholly inside the map and off the words already placed; keeping off the
  // markers is asked for only in the first pass.
  const auto fits = [&](const Rect& at, bool clearOfIcons) {
    if (at.x < map.x || at.y < map.y || at.Right() > map.Right() || at.Bottom() > map.Bottom()) {
      return false;
    }
    const auto hits = [&at](const Rect& other) { return at.Overlaps(other); };
    return std::ranges::none_of(placed, hits) &&
           (!clearOfIcons || std::ranges::none_of(icons, hits));
  };
  // Each region is the band between its ring and the next ring in, and its words stand in that
  // band, so that each level reads as its own ring's: on the line up from the middle, where the
  // band runs across and holds them best, so that the levels read in their order from the top
  // down; where that covers a marker, on the line down, then a row or a few further out, then
  // across the middle on either side. The band in the middle, too small for words, has them just
  // outside its ring. The outer rings, which have the most room, choose first. The places are the
  // map's, which is not mirrored in Arabic: mirroring them alone would meet the markers elsewhere.
  for (int k = 0; k < kRegions; ++k) {
    toolkit::Widget& text = *texts[k];
    const float w = text.Width(), h = text.Height();
    const float outer = RingRadius(k);
    // Regions run from the outermost ring inwards, so the next index bounds the band on its inner
    // side; the last band reaches the middle.
    const float inner = k + 1 < kRegions ? RingRadius(k + 1) : 0;
    // How far out from the middle the words' middle stands.
    const float reach = outer - inner >= h + 4 ? (outer + inner) / 2 : outer + h / 2 + 2;
    const auto around = [&](float x, float y) { return Rect{x - w / 2, y - h / 2, w, h}; };
    std::vector<Rect> candidates{around(middle.x, middle.y - reach),
                                 around(middle.x, middle.y + reach)};
    // Steps outwards by the words' height plus a gap of 4: for a height of 20 and a reach of 175,
    // the rows are at 199, 223 and 247.
    for (int row = 1; row <= 3; ++row) {
      const float out = reach + static_cast<float>(row) * (h + 4);
      candidates.push_back(around(middle.x, middle.y - out));
      candidates.push_back(around(middle.x, middle.y + out));
    }
    candidates.push_back(around(middle.x + reach, middle.y));
    candidates.push_back(around(middle.x - reach, middle.y));
    const Rect* chosen = nullptr;
    // All candidates are tried clear of the markers before any is accepted on top of one, and the
    // first that fits wins. The list must not grow from here on, as chosen points into it.
    for (const bool clearOfIcons : {true, false}) {
      for (const Rect& at : candidates) {
        if (!chosen && fits(at, clearOfIcons)) chosen = &at;
      }
    }
    // When nothing fits, the words still go to the first place, above the middle, even if they
    // overlap something.
    if (!chosen) chosen = &candidates.front();
    text.SetPosition(chosen->Position());
    // Recorded even for the fallback place, so that the descriptions still to come keep away from
    // it.
    placed.push_back(*chosen);
  }
}

// The ring is taken as 5 pixels inside the widget's edge: a width of 510 gives a radius of 250.
// BeforeData must have sized the region before this is asked.
float ThumbnailView::RingRadius(int region) { return UI->Region(region).Width() / 2 - 5; }

void ThumbnailView::AfterData() { SetPosNow(xyNow_); }

// Places the city and the bobbing arrow above it, or hides both when the city stands in another
// kingdom.
void ThumbnailView::MyCity() {
  const auto city = Data::City();
  if (city->kingdom != currentKingdom_) {
    UI->myCity.SetVisible(false);
    UI->myPosition.SetVisible(false);
    return;
  }
  UI->myCity.SetVisible(true);
  UI->myPosition.SetVisible(true);
  SetPos(UI->myCity, city->xy);
  // Moves the city sideways until it is 40 pixels from the first temple found too near: with the
  // temple at x 300 and the city at 290, the city goes to 260. The search stops there, so a second
  // temple is not considered.
  for (int i = 0; i < kTemples; ++i) {
    const auto& temple = UI->Temple(i);
    const Vector2 gap = temple.Position() - UI->myCity.Position();
    if (std::hypot(gap.x, gap.y) >= kCrowded) continue;
    UI->myCity.SetX(temple.X() > UI->myCity.X() ? temple.X() - kCrowded : temple.X() + kCrowded);
    break;
  }
  const Vector2 at = PointOf(city->xy);
  // The arrow follows the city's shifted x but keeps the height of the true location. At a lift of
  // 20 its bottom is 5 pixels above the city's marker, and at 15 it touches the marker's top.
  const auto place = [this, at](float lift) {
    UI->myPosition.SetPosition(
        {UI->myCity.X() + UI->myCity.Width() / 2 - UI->myPosition.Width() / 2,
         at.y - UI->myCity.Height() / 2 - UI->myPosition.Height() - lift + kArrowDip});
  };
  // Puts the arrow in place directly, so that the description layout later in BeforeData can read
  // its position.
  place(kArrowLift);
  engine::TweenTo(kArrowLift, kArrowDip, 0.4f, {this, place}).SetLoops(-1, engine::LoopType::Yoyo);
}

void ThumbnailView::MyAlliaceBase() {
  const auto castle = Data::UnionCastle();
  // A castle in another kingdom, or one without a location, counts as no castle here, and both its
  // icon and its pulsing circle are hidden.
  const bool shown = castle && castle->kingdom == currentKingdom_ && castle->xy > 0;
  UI->allianceBaseItem.SetVisible(shown);
  UI->allianceBaseCircle.SetVisible(shown);
  if (!shown) return;
  SetPos(UI->allianceBaseItem, castle->xy);
  SetPosOnly(UI->allianceBaseCircle, castle->xy);
  engine::TweenTo(0.6f, 1.f, 0.5f,
                  {this, [this](float scale) { UI->allianceBaseCircle.SetScale(scale); }})
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void ThumbnailView::Marker(std::string_view page, int xy,
                           std::vector<Ref<UIThumbnailMember>>& into) {
  auto& marker = toolkit::Create<UIThumbnailMember>(this);
  GetUI().AddChild(marker);
  marker.type.Select(page);
  SetPos(marker, xy);
  into.push_back(&marker);
}

void ThumbnailView::MyAllianceMember() {
  // Hidden up front, so that the early returns, a failed reply and an empty list all leave no
  // toggle behind.
  UI->unionMemberBtn.SetVisible(false);
  if (Data::User()->unionId < 1) return;
  if (!UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().ShowUnionLocationId, true)) return;
  HandleProcessAnyCode<proto::LoadUnionMembersResp>(
      MsgId::ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersReq{.isFaraway = false},
      [this](const proto::LoadUnionMembersResp& reply) {
        if (reply.code != RetCode::SUCCESS) return;
        memberList_.clear();
        for (const auto& member : reply.userInfos) {
          // Skips members without a location, those in other kingdoms and the player, whom MyCity
          // already shows.
          if (member->xy >= 1 && member->kingdom == currentKingdom_ &&
              member->uid != Data::User()->uid) {
            Marker("member", member->xy, memberList_);
          }
        }
        // Has to run before ShowList, whose animation starts by pushing the markers 8 pixels down;
        // the layout should see them at rest.
        InitRegionDesc();
        if (memberList_.empty()) return;
        UI->unionMemberBtn.SetVisible(true);
        // Selected before ShowList, which reads the toggle to decide between showing and hiding.
        UI->unionMemberBtn.SetSelected(true);
        ShowList(UI->unionMemberBtn, memberList_, memberSquence_);
      });
}

// Asks for the trial's places only in the player's home kingdom and while the activity is open;
// otherwise the toggle stays hidden.
void ThumbnailView::TrailActivity() {
  UI->trailBtn.SetVisible(false);
  UI->trailBtn.SetSelected(false);
  const std::string& home = Data::City()->kingdom;
  if (currentKingdom_ != home || !ActivityCommon::IsTrailActivityOpen()) return;
  HandleProcess<proto::GetEndlessTrialInfoResp>(
      MsgId::ID_GET_ENDLESS_TRIAL_INFO, proto::GetEndlessTrialInfoReq{.kingdom = home},
      [this](const proto::GetEndlessTrialInfoResp& reply) {
        if (reply.xys.empty()) return;
        trailList_.clear();
        for (const int xy : reply.xys) Marker("trail", xy, trailList_);
        InitRegionDesc();
        UI->trailBtn.SetVisible(true);
        UI->trailBtn.SetSelected(true);
        ShowList(UI->trailBtn, trailList_, trailSquence_);
      });
}

// Hides the objects at once and then brings them in one by one, so the whole takes the given
// seconds times their number: six descriptions at 0.5 take 3 seconds. The height at the call is
// taken as the resting place, so an earlier animation on the same objects must be completed first.
Ref<engine::Tween> ThumbnailView::ShowAni(const std::vector<toolkit::Widget*>& objects,
                                          float seconds) {
  auto& sequence = engine::Sequence(this);
  std::vector<std::pair<Ref<toolkit::Widget>, float>> places;
  for (toolkit::Widget* object : objects) {
    const float y = object->Y();
    object->SetAlpha(0);
    object->SetY(y + 8);
    sequence.Append(object->TweenMoveY(y, seconds).SetEase(engine::Ease::OutSine));
    // Joined to the move just appended, so that an object rises and fades in together; appending
    // it would put the fade after the move.
    sequence.Join(object->TweenFade(1, seconds).SetEase(engine::Ease::OutQuad));
    places.emplace_back(object, y);
  }
  // Sets the exact resting heights at the end and skips objects that are gone by then.
  sequence.OnComplete({this, [places] {
                         for (const auto& [object, y] : places) {
                           if (object) object->SetY(y);
                         }
                       }});
  return &sequence;
}

// Shown while its toggle is on; a show still under way ends first, so that each marker is back in
// its place before the next begins.
void ThumbnailView::ShowList(toolkit::Button& toggle, std::vector<Ref<UIThumbnailMember>>& markers,
                             Ref<engine::Tween>& sequence) {
  const bool shown = toggle.IsSelected();
  std::vector<toolkit::Widget*> objects;
  for (const auto& marker : markers) {
    if (!marker) continue;
    marker->SetVisible(shown);
    objects.push_back(marker.get());
  }
  if (!shown) return;
  if (sequence) sequence->Complete();
  sequence = ShowAni(objects, 0.1f);
}

// Returned in the order of the regions, which InitRegionDesc needs to match words and rings by
// index.
std::vector<toolkit::Widget*> ThumbnailView::Descriptions() const {
  std::vector<toolkit::Widget*> texts;
  for (int i = 1; i <= kRegions; ++i)
    texts.push_back(&GetUI().GetChild("resDesc" + std::to_string(i)));
  return texts;
}

void ThumbnailView::Handle() {
  UI->resGegionBtn.onClick.Set(this, [this] {
    const bool shown = UI->resGegionBtn.IsSelected();
    UI->resControler.Select(shown ? "show" : "hide");
    if (!shown) return;
    // Needed before ShowAni, which would otherwise take a height in mid-movement as the resting
    // one and leave the words too low.
    if (wordSequence_) wordSequence_->Complete();
    wordSequence_ = ShowAni(Descriptions(), 0.5f);
  });
  UI->unionMemberBtn.onClick.Set(
      this, [this] { ShowList(UI->unionMemberBtn, memberList_, memberSquence_); });
  UI->trailBtn.onClick.Set(this, [this] { ShowList(UI->trailBtn, trailList_, trailSquence_); });
  UI->clickArea.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    // The tap is converted twice: into the click area's space to find the tile, and into the
    // view's space to put the pin under the finger.
    const Vector2 local = UI->clickArea.GlobalToLocal(event.position);
    UI->currentPos.SetPosition(GetUI().GlobalToLocal(event.position) -
                               Vector2{UI->currentPos.Width() / 2, UI->currentPos.Height()});
    Jump(TileAt(local));
  });
  UI->kingdomButton.onClick.Set(this, [] {
    if (const auto scene = Find<WorldSceneLogic>()) {
      OpenFull(ViewId::KingdomInfoView, {{kCurrentKingdom, scene->Kingdom()}});
    }
  });
}

void ThumbnailView::OnClose() {
  for (Ref<engine::Tween>* sequence : {&wordSequence_, &memberSquence_, &trailSquence_}) {
    if (*sequence) (*sequence)->Kill(true);
  }
  // Ends the arrow's and the circle's tweens, which loop without end and whose callbacks use this
  // view's widgets.
  engine::KillTweens(this);
}

}  // namespace torvane::world
