// An <animator> or <skeleton> as read from a model file. Internal to the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/xml.h"

namespace torvane::engine {

// How a part differs from its place in the model.
struct PartPose {
  Vector3 move{0}, rotate{0}, scale{1};
  float alpha = 1;
};

PartPose Mix(const PartPose& from, const PartPose& to, float t);

// The values of one property over a clip.
struct Curve {
  Vector3 At(float progress) const;

  std::vector<float> times;  // from 0 to 1
  std::vector<Vector3> values;
  bool isLinear = false;
};

struct Transition {
  XmlElement source;  // evaluated for its condition
  std::string to, trigger;
  bool waitsForEnd = false;
};

struct Clip {
  struct Track {
    std::optional<Curve> move, rotate, scale, alpha;
  };
  struct Cue {
    float time;
    std::string name;
  };

  std::string name;
  float length = 1;
  std::string next;  // of a state: where it goes at its end
  bool loops = false;
  bool isFinal = false;                      // the animator's general transitions do not leave it
  std::vector<std::optional<Track>> tracks;  // by part
  std::vector<Cue> events;                   // by time
  std::vector<Transition> transitions;
};

struct ClipSet {
  static ClipSet Read(const XmlElement& element);

  const Clip* Find(std::string_view name) const;
  // The set-up pose if `clip` is null.
  PartPose Sample(const Clip* clip, int part, float time) const;

  bool isSkeleton = false;
  std::string autoPlay;
  std::vector<std::string> parts;  // the empty name is the animated node itself
  size_t hiddenParts = 0;          // the first so many show only in the clips that key them
  std::vector<std::string> parameters;
  std::vector<Clip> clips;
  std::vector<Transition> transitions;  // from any state
};

}  // namespace torvane::engine
