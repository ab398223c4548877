// Widgets that show pictures, shapes and models. toolkit/paint/pictures.h says what a path may be.
//
//   icon.SetIcon("AB://icons/Goods/speed_1h");
//   cooldown.SetFill(Image::Fill::Radial);
//   cooldown.SetFillAmount(left / total);
//   holder.SetNode(engine::Instantiate("heroes/knight").get());
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/paint/pictures.h"
#include "toolkit/widget.h"

namespace torvane::engine {
class Node;
}

namespace torvane::toolkit {

class Image : public Widget {
 public:
  enum class Fit { Contain, Cover, Stretch, None, Tile };
  enum class Flip { None, Horizontal, Vertical, Both };
  // Which way a partly shown picture grows. Radial runs clockwise from the top.
  enum class Fill { None, Right, Left, Up, Down, Radial, RadialBack };

  const std::string& GetIcon() const override { return path_; }
  void SetIcon(std::string path) override;
  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture);

  // Multiplies the picture's colours.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  void SetFit(Fit fit) { fit_ = fit; }
  void SetFlip(Flip flip) { flip_ = flip; }
  Fill GetFill() const { return fill_; }
  void SetFill(Fill fill) { fill_ = fill; }
  // From 0 to 1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 protected:
  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
  void Draw(engine::Canvas& canvas) const override;
  // Finds the picture of a path that has just been set.
  virtual void Load();

 private:
  Rect PictureBox() const;
  void DrawSector(engine::Canvas& canvas, const Rect& box) const;

  std::string path_;
  Picture picture_;
  Color color_;
  Fit fit_ = Fit::Contain;
  Flip flip_ = Flip::None;
  Fill fill_ = Fill::None;
  float fillAmount_ = 1;
};

// An image whose path comes from data: its picture may arrive late, or not at all.
class Loader : public Image {
 public:
  // Inst<Loader::Settings>(): how the application takes part in every loader's work.
  struct Settings {
    // Returns true when it takes the path on. It then answers, at once or later, with Loaded().
    Callback<bool(Loader&, const std::string& path)> external;
    std::string errorSign = "empty";
  };

  // A null picture is a failure. An answer for a path that is no longer the loader's is dropped.
  void Loaded(const std::string& path, Picture picture);
  bool HasFailed() const { return failed_; }

 protected:
  void Configure(const Attributes& attributes) override;
  void Load() override;

 private:
  bool showErrorSign_ = true;
  bool failed_ = false;
};

// Pictures shown one after another.
class MovieClip : public Image {
 public:
  void SetFrames(std::vector<std::string> paths, float secondsEach);
  int Frame() const { return frame_; }
  void SetFrame(int frame);
  bool IsPlaying() const { return playing_; }
  void SetPlaying(bool playing);
  // From the first frame; 0 times is for ever, as a layout's clip plays at first.
  void Play(int times = 1);

  Event<> onPlayEnd;

 protected:
  void Configure(const Attributes& attributes) override;
  void Tick(float unscaledSeconds) override;

 private:
  std::vector<std::string> frames_;
  float secondsEach_ = 0.1f;
  float elapsed_ = 0;
  int frame_ = 0;
  int timesLeft_ = 0;
  bool playing_ = false;
};

// A plain shape. Without a colour it only marks a place, or takes taps.
class Graph : public Widget {
 public:
  enum class Shape { Rect, Ellipse, Polygon };

  void SetShape(Shape shape) { shape_ = shape; }
  // In the graph's own coordinates; all of it must be in sight of its first point.
  void SetPolygon(std::vector<Vector2> points);
  Color GetColor() const;
  void SetColor(Color color) { color_ = color; }
  void SetLine(float width, Color color);

 protected:
  void Configure(const Attributes& attributes) override;
  void Draw(engine::Canvas& canvas) const override;
  bool IsSolidAt(Vector2 local) const override;

 private:
  std::vector<Vector2> Outline() const;

  Shape shape_ = Shape::Rect;
  std::vector<Vector2> points_;
  Ink color_ = Color::Clear(), lineColor_ = Color::Black();
  float lineWidth_ = 0;
  float radius_ = 0;
};

// Shows a 3D model or a skeletal effect among the widgets, clipped and faded like them. One unit of
// the node's is one design unit, y up, from the holder's origin: its top left corner unless the
// layout says `origin="0.5 0.5"`.
class Holder : public Widget {
 public:
  // Takes the node out of the scene's own drawing. A former node is disposed, as the last one is
  // with the holder, unless ReleaseNode() has taken it back.
  void SetNode(engine::Node* node);
  Ref<engine::Node> GetNode() const { return node_; }
  Ref<engine::Node> ReleaseNode();
  void SetOrigin(Vector2 share) { origin_ = share; }

 protected:
  void Configure(const Attributes& attributes) override;
  void Draw(engine::Canvas& canvas) const override;

 private:
  Ref<engine::Node> node_;
  Vector2 origin_{0};
};

}  // namespace torvane::toolkit
