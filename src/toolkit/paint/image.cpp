/*
 * Draws a picture fitted into a widget's box, with tint, flip and partial fill, and builds two
 * variations on that: one whose picture may be delivered later, and one that steps through a list
 * of pictures. Icon changes go through SetIcon, which stores the path before it calls Load, and
 * end in SetPicture. Loader compares the stored path with the one a result was made for, and
 * MovieClip hands each frame's path to SetIcon as Tick advances.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "toolkit/attributes.h"
#include "toolkit/paint/theme.h"
#include "toolkit/picture.h"

namespace torvane::toolkit {

void Image::Configure(const Attributes& attributes) {
  Widget::Configure(attributes);
  if (auto ink = ReadInk(attributes, "color")) color_ = ink->onDark;
  // The names must stay in the order of the enum, because the choice is cast straight to it; the
  // same holds for flip and fill below.
  if (auto fit = attributes.Choice("fit", {"contain", "cover", "stretch", "none", "tile"})) {
    fit_ = Fit(*fit);
  }
  if (auto flip = attributes.Choice("flip", {"none", "horizontal", "vertical", "both"})) {
    flip_ = Flip(*flip);
  }
  if (auto fill = attributes.Choice(
          "fill", {"none", "right", "left", "up", "down", "radial", "radial-back"})) {
    fill_ = Fill(*fill);
  }
  if (auto amount = attributes.Number("amount")) SetFillAmount(*amount);
  if (auto path = attributes.Text("icon")) {
    if (!path->empty() && !FindPicture(*path)) attributes.Fail("no picture '" + *path + "'");
    SetIcon(std::move(*path));
  }
}

void Image::SetIcon(std::string path) {
  // A path whose picture is still null is loaded again, so setting the same icon can serve as a
  // retry.
  if (path == path_ && picture_) return;
  path_ = std::move(path);
  Load();
}

void Image::Load() { SetPicture(FindPicture(path_)); }

void Image::SetPicture(Picture picture) {
  const bool resizes = picture.NaturalSize() != picture_.NaturalSize();
  picture_ = std::move(picture);
  if (resizes) InvalidateMeasure();
}

// The comparison with 0 also turns NaN into 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.f) : 0; }

Vector2 Image::Measure(float maxWidth) const {
  const Vector2 size = picture_.NaturalSize();
  return maxWidth > 0 && size.x > maxWidth ? size * (maxWidth / size.x) : size;
}

Rect Image::PictureBox() const {
  const Vector2 room = Size();
  Vector2 size = picture_.NaturalSize();
  if (fit_ == Fit::Stretch || fit_ == Fit::Tile || (fit_ != Fit::None && picture_.IsElastic())) {
    size = room;
  } else if (fit_ != Fit::None) {
    const Vector2 ratio = room / size;
    // A 64x64 icon in a 100x50 widget has ratios 1.56 and 0.78: contain takes the smaller and
    // gives 50x50 at (25, 0), cover the larger and gives 100x100 at (0, -25).
    size *= fit_ == Fit::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y);
  }
  const Vector2 at = (room - size) / 2.f;
  return {at.x, at.y, size.x, size.y};
}

void Image::Draw(engine::Canvas& canvas) const {
  if (!picture_ || (fill_ != Fill::None && fillAmount_ == 0)) return;
  const Rect box = PictureBox();
  if (box.IsEmpty() || !canvas.IsVisible(box)) return;
  const Canvas::Scope scope(canvas);
  if (fit_ == Fit::Cover) canvas.Clip({0, 0, Width(), Height()});

  // The clip is set before the flip below, so a straight fill keeps its direction on screen
  // whatever the flip. With a box 80 wide and an amount of 0.25, Right shows the leftmost 20
  // units, or the rightmost 20 in a mirrored layout.
  const Vector2 part = box.Size() * fillAmount_;
  if (fill_ == Fill::Right || fill_ == Fill::Left) {
    const bool fromLeft = (fill_ == Fill::Right) != IsMirrored();
    canvas.Clip({fromLeft ? box.x : box.Right() - part.x, box.y, part.x, box.height});
  } else if (fill_ == Fill::Up || fill_ == Fill::Down) {
    canvas.Clip({box.x, fill_ == Fill::Down ? box.y : box.Bottom() - part.y, box.width, part.y});
  }

  // A requested horizontal flip and the layout's own mirroring cancel each other out.
  const bool flipX =
      (flip_ == Flip::Horizontal || flip_ == Flip::Both) != (picture_.Mirrors() && IsMirrored());
  const bool flipY = flip_ == Flip::Vertical || flip_ == Flip::Both;
  // Together these map x to Width() - x. The picture box is centred in the widget, so it lands on
  // itself.
  canvas.Translate({flipX ? Width() : 0, flipY ? Height() : 0});
  canvas.Scale({flipX ? -1 : 1, flipY ? -1 : 1});

  if (fill_ == Fill::Radial || fill_ == Fill::RadialBack) {
    DrawSector(canvas, box);
  } else if (fit_ == Fit::Tile) {
    const Vector2 tile = picture_.NaturalSize();
    canvas.DrawTiled(picture_.TextureFor(canvas, tile), box, tile, color_);
  } else {
    picture_.Draw(canvas, box, color_);
  }
}

// A fan from the middle, through the corners that the sweep has passed.
void Image::DrawSector(engine::Canvas& canvas, const Rect& box) const {
  std::vector<Canvas::Vertex> fan{{box.Center(), {0.5f, 0.5f}, color_}};
  const auto reach = [&](float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float> * (fill_ == Fill::Radial ? 1 : -1);
    const Vector2 way{std::sin(angle), -std::cos(angle)};
    // Dividing by twice the larger component pushes the direction out to the edge of the unit
    // square. For 0.3 turns, way is (0.95, 0.31) and uv becomes (1, 0.66), on the right edge.
    const Vector2 uv = way / (2 * std::max(std::abs(way.x), std::abs(way.y))) + 0.5f;
    fan.push_back({box.Position() + box.Size() * uv, uv, color_});
  };
  reach(0);
  // Corners lie at 0.125, 0.375, 0.625 and 0.875 turns. Without them the fan would cut straight
  // across; an amount of 0.3 passes only the first.
  for (float corner = 0.125f; corner < fillAmount_; corner += 0.25f) reach(corner);
  reach(fillAmount_);
  canvas.DrawFan(picture_.TextureFor(canvas, box.Size()), fan);
}

void Loader::Configure(const Attributes& attributes) {
  // Read before Image::Configure, which may set the icon and so already need this flag.
  showErrorSign_ = attributes.Flag("error-sign").value_or(showErrorSign_);
  Image::Configure(attributes);
}

void Loader::Load() {
  const std::string path = GetIcon();
  failed_ = false;
  SetPicture({});
  // When the external hook returns true it has taken over the path, and the picture stays empty
  // until Loaded is called.
  if (path.empty() || Inst<Settings>().external(*this, path)) return;
  Loaded(path, FindPicture(path));
}

void Loader::Loaded(const std::string& path, Picture picture) {
  // A result for a path that has been replaced in the meantime is dropped, so a slow load cannot
  // overwrite a newer icon.
  if (path.empty() || path != GetIcon()) return;
  failed_ = !picture;
  SetPicture(failed_ && showErrorSign_ ? FindPicture(Inst<Settings>().errorSign) : picture);
}

void MovieClip::Configure(const Attributes& attributes) {
  Image::Configure(attributes);
  secondsEach_ = attributes.Number("interval").value_or(secondsEach_);
  if (auto frames = attributes.Text("frames")) {
    SetFrames(CommaList(*frames, ' '), secondsEach_);
    Play(0);
  }
  // Comes after Play, which starts the clip, so that "playing" can still hold it on its first
  // frame.
  if (auto playing = attributes.Flag("playing")) SetPlaying(*playing);
}

void MovieClip::SetFrames(std::vector<std::string> paths, float secondsEach) {
  constexpr float kShortestFrame = 0.001f;
  frames_ = std::move(paths);
  secondsEach_ = std::max(secondsEach, kShortestFrame);
  SetFrame(0);
}

void MovieClip::SetFrame(int frame) {
  // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
  // order.
  frame_ = std::clamp(frame, 0, std::max(static_cast<int>(frames_.size()) - 1, 0));
  if (!frames_.empty()) SetIcon(frames_[frame_]);
}

void MovieClip::SetPlaying(bool playing) {
  playing_ = playing;
  SetTicking(playing);
}

void MovieClip::Play(int times) {
  timesLeft_ = times;
  elapsed_ = 0;
  SetFrame(0);
  SetPlaying(true);
}

void MovieClip::Tick(float unscaledSeconds) {
  // Catches up on long ticks and keeps the remainder: at 0.1 seconds a frame, a tick of 0.25 moves
  // two frames and leaves 0.05.
  for (elapsed_ += unscaledSeconds; playing_ && elapsed_ >= secondsEach_;) {
    elapsed_ -= secondsEach_;
    if (frame_ + 1 < std::ssize(frames_)) {
      SetFrame(frame_ + 1);
    } else if (timesLeft_ > 0 && --timesLeft_ == 0) {
      // Playing stops before the signal goes out, so a handler may call Play again without having
      // it undone here.
      SetPlaying(false);
      return onPlayEnd.Emit();
    } else {
      SetFrame(0);
    }
  }
}

}  // namespace torvane::toolkit
