// What floats over map elements: the label with level, name, end time and health, the title sign
// over a city, and the small behaviours that the map's models carry.
//
//   auto& label = go.AddChild("levelInfo").AddComponent<UILevelInfo>();
//   label.SetLevel(12, /*mySide=*/true);
//   label.SetName("[K001] Greenvale", WorldObjectNameStyle::ONLY_NAME_SHOW);
//
// Labels are drawn, not laid out as widgets: hundreds stand over a busy window, and each rebuilds
// its texts only when a value it shows has changed.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "toolkit/text/text_layout.h"

namespace torvane::engine {
class Canvas;
class Particles;
}  // namespace torvane::engine

namespace torvane::world {

enum class WorldObjectNameStyle {
  ONLY_NAME_SHOW = 0,
  NAME_WITH_BLOOD_SHOW = 1,
  ONLY_LONG_NAME_SHOW = 2,
  REPLACE_WITH_ENDTIME = 3,
};

class UILevelInfo : public engine::Behaviour {
 public:
  void SetLevel(int level, bool mySide);
  void SetNameColor(Color color);
  void SetName(const std::string& name, WorldObjectNameStyle style, bool markup = false);
  void SetNameAndEndtime(const std::string& name, int endtime, bool showLevelGp,
                         bool markup = false);
  // The health left in percent, and 1 for a normal monster's background.
  void SetBlood(float blood, int isNormal);
  // The name line itself counts down to this time.
  void OnlyEndTime(int endTime);
  // The health bar's title shows the percentage and the time left in turn.
  void EndTime(int endTime);
  void SetLevelGroupVisible(bool visible) { levelGroup_ = visible; }

  // What it shows, as the player reads it.
  const std::string& Name() const { return name_; }
  std::string BloodText() const;
  std::string TimeText() const;
  bool LevelShown() const { return levelGroup_; }
  bool EndTimeShown() const { return endTimeShown_ || onlyEndTime_; }
  bool BloodShown() const { return bloodShown_; }
  bool MySide() const { return mySide_; }
  int Level() const { return level_; }
  Color NameColor() const { return nameColor_; }
  // Whether a see-through bar of the main screen stands over its name, which then is not drawn.
  bool CoveredByBar() const;

 private:
  void Awake() override;
  void Draw(engine::Canvas& canvas);
  void DrawLevel(engine::Canvas& canvas, Vector2 at);
  void DrawBlood(engine::Canvas& canvas, Vector2 at);
  // The title of the health bar, which alternates with the time left once an end time is set.
  std::string BloodTitle() const;
  const toolkit::TextLayout& Layout(std::optional<toolkit::TextLayout>& cache,
                                    std::string& cachedText, const std::string& text,
                                    toolkit::Font font);

  int level_ = 0;
  bool levelSet_ = false;
  bool mySide_ = false;
  std::string name_;
  bool nameMarkup_ = false;
  Color nameColor_ = Color::White();
  bool levelGroup_ = true;
  bool nameShown_ = false;
  bool bloodShown_ = false;
  bool endTimeShown_ = false;
  bool onlyEndTime_ = false;
  int endTime_ = 0;
  int titleEndTime_ = 0;
  float blood_ = 100;
  // The name plate's width as last drawn.
  float plateWidth_ = 0;
  bool elite_ = false;

  std::optional<toolkit::TextLayout> nameText_, levelText_, timeText_, bloodText_;
  std::string nameShownText_, levelShownText_, timeShownText_, bloodShownText_;
};

// The title sign over a city: a vassal title or the prisoner's mark.
class CastleTopSign : public engine::Behaviour {
 public:
  void SetIcon(std::string url);
  const std::string& Icon() const { return url_; }

 private:
  void Awake() override;
  std::string url_;
};

// The holder of the dragon that circles a protected city.
class DragonTurnRightAction : public engine::Behaviour {
 public:
  // Degrees a second.
  float speed = 75;

 private:
  void Update() override;
  // The yaw, in degrees.
  float driction = 0;
};

// On a castle look that carries a fire-breathing dragon: the fire it holds bursts out again every
// ten seconds.
class FieryDragon : public engine::Behaviour {
 public:
  static constexpr float kInterval = 10;

 private:
  void Start() override;
  void Update() override;

  float timeLast = 0;
  // The first fire among the look's children; none when it carries no fire.
  Ref<engine::Particles> firePs;
};

}  // namespace torvane::world
