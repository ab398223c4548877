/*
 * Reads an <animator> or <skeleton> element into a ClipSet and works out the pose of a part at a
 * given time of a clip. Reading goes from ClipSet::Read through ReadClip and ReadKey down to
 * ReadCurve. What ties it together is the list of parts: a part's index there is also its index in
 * the tracks of a clip, and a key may add a part while clips are being read. So names are only
 * appended, and transitions are checked once all clips are known.
 */
#include "engine/model/clips.h"

#include <algorithm>

#include "engine/model/expression.h"

namespace torvane::engine {
namespace {

// Sample divides by the clip's length, so a length of zero must not get through.
constexpr float kShortestClip = 0.01f;

// Keys stand between commas; each is one number for all three axes, or three.
std::optional<Curve> ReadCurve(const XmlElement& key, std::string_view attribute) {
  const std::string* text = key.Find(attribute);
  if (!text) return std::nullopt;
  Curve curve{key.Numbers("times"), {}, key.Flag("linear")};
  for (size_t start = 0; start <= text->size();) {
    const size_t end = std::min(text->find(',', start), text->size());
    // Each piece becomes an element of its own so that Numbers can parse it; file and line are
    // copied from the key.
    const XmlElement one{.attributes = {{"value", text->substr(start, end - start)}},
                         .file = key.file,
                         .line = key.line};
    const std::vector<float> n = one.Numbers("value");
    if (n.size() != 1 && n.size() != 3) key.Fail("a key is one number or three");
    curve.values.push_back(n.size() == 1 ? Vector3(n[0]) : Vector3(n[0], n[1], n[2]));
    start = end + 1;
  }
  const size_t count = curve.values.size();
  // Without 'times' the keys are spread evenly: three of them get 0, 0.5 and 1. A single key gets
  // time 0 whatever 'times' says, which also avoids dividing by zero.
  if (curve.times.empty() || count == 1) {
    curve.times.clear();
    for (size_t i = 0; i < count; ++i) curve.times.push_back(count == 1 ? 0 : i / (count - 1.f));
  }
  // Equal neighbours pass this test and make the curve jump. Curve::At copes, as it blends towards
  // a key whose time is greater than the progress.
  if (curve.times.size() != count || !std::ranges::is_sorted(curve.times)) {
    key.Fail("'times' needs one rising number for each key");
  }
  return curve;
}

void ReadKey(const XmlElement& key, ClipSet& set, Clip& clip) {
  key.AllowOnly("part times linear move rotate scale alpha");
  std::vector<std::string> names = key.Words("part");
  if (names.empty()) names.emplace_back();
  for (const std::string& name : names) {
    const size_t part = std::ranges::find(set.parts, name) - set.parts.begin();
    if (part == set.parts.size()) set.parts.push_back(name);
    clip.tracks.resize(set.parts.size());
    // Several <key> elements for one part share a track, and a later one replaces just the curves
    // it gives.
    Clip::Track& track = clip.tracks[part] ? *clip.tracks[part] : clip.tracks[part].emplace();
    if (auto curve = ReadCurve(key, "move")) track.move = curve;
    if (auto curve = ReadCurve(key, "rotate")) track.rotate = curve;
    if (auto curve = ReadCurve(key, "scale")) track.scale = curve;
    if (auto curve = ReadCurve(key, "alpha")) track.alpha = curve;
  }
}

Transition ReadTransition(const XmlElement& go) {
  go.AllowOnly("to if on wait");
  if (!go.Has("if") && !go.Has("on")) go.Fail("<go> needs 'if' or 'on'");
  return {go, go.Required("to"), go.Text("on"), go.Flag("wait")};
}

Clip ReadClip(const XmlElement& element, ClipSet& set) {
  element.AllowOnly(set.isSkeleton ? "name length" : "name length loop next final");
  Clip clip{element.Required("name"), element.Number("length", 1), element.Text("next"),
            element.Flag("loop"), element.Flag("final")};
  if (clip.length < kShortestClip) element.Fail("the clip is too short");
  for (const XmlElement& child : element.children) {
    if (child.name == "key") {
      ReadKey(child, set, clip);
    } else if (child.name == "event") {
      child.AllowOnly("name at");
      if (child.Number("at") < 0 || child.Number("at") > clip.length)
        child.Fail("the event lies outside its clip");
      clip.events.push_back({child.Number("at"), child.Required("name")});
    } else if (child.name == "go" && !set.isSkeleton) {
      clip.transitions.push_back(ReadTransition(child));
    } else {
      child.Fail("unknown element <" + child.name + ">");
    }
  }
  // Stable, so events at the same time keep their order in the file.
  std::ranges::stable_sort(clip.events, {}, &Clip::Cue::time);
  return clip;
}

// So that a mistake shows when the file is read, not in the middle of a battle.
void CheckTransitions(const XmlElement& element, const ClipSet& set) {
  const Palette noColors;
  Random random(0);
  Scope scope(noColors, random);
  // Conditions are tried with all parameters at 0. A misspelt parameter is read as plain text and
  // fails where a number is needed.
  for (const std::string& name : set.parameters) scope.Set(name, 0.0);
  const auto check = [&](const Transition& transition) {
    if (!set.Find(transition.to)) transition.source.Fail("no state '" + transition.to + "'");
    scope.Number(transition.source, "if");
  };
  std::ranges::for_each(set.transitions, check);
  for (const Clip& clip : set.clips) {
    std::ranges::for_each(clip.transitions, check);
    if (!clip.next.empty() && !set.Find(clip.next)) element.Fail("no state '" + clip.next + "'");
  }
}

}  // namespace

PartPose Mix(const PartPose& from, const PartPose& to, float t) {
  return {glm::mix(from.move, to.move, t), glm::mix(from.rotate, to.rotate, t),
          glm::mix(from.scale, to.scale, t), std::lerp(from.alpha, to.alpha, t)};
}

Vector3 Curve::At(float progress) const {
  // `next` is the first key later than `progress`; before the first key or after the last, the end
  // value holds. With times 0, 0.5 and 1, progress 0.125 gives t = 0.25, eased to about 0.16.
  const size_t next = std::ranges::upper_bound(times, progress) - times.begin();
  if (next == 0) return values.front();
  if (next == times.size()) return values.back();
  const float t = (progress - times[next - 1]) / (times[next] - times[next - 1]);
  return glm::mix(values[next - 1], values[next], isLinear ? t : t * t * (3 - 2 * t));
}

ClipSet ClipSet::Read(const XmlElement& element) {
  ClipSet set{element.name == "skeleton", element.Text("play"), element.Words("hidden")};
  element.AllowOnly(set.isSkeleton ? "name hidden play" : "name hidden parameters");
  // Taken before the clips are read, because their keys append further parts behind the hidden
  // ones.
  set.hiddenParts = set.parts.size();
  set.parameters = element.Words("parameters");
  for (const XmlElement& child : element.children) {
    if (child.name == (set.isSkeleton ? "clip" : "state")) {
      set.clips.push_back(ReadClip(child, set));
    } else if (child.name == "go" && !set.isSkeleton) {
      set.transitions.push_back(ReadTransition(child));
    } else {
      child.Fail("unknown element <" + child.name + ">");
    }
  }
  if (set.clips.empty()) element.Fail("<" + element.name + "> is empty");
  // Clips read early may have fewer tracks than there are parts by now.
  for (Clip& clip : set.clips) clip.tracks.resize(set.parts.size());
  CheckTransitions(element, set);
  return set;
}

const Clip* ClipSet::Find(std::string_view name) const {
  const auto clip = std::ranges::find(clips, name, &Clip::name);
  return clip == clips.end() ? nullptr : &*clip;
}

// A hidden part shows as soon as the clip has a track for it, even one without an alpha curve,
// since alpha then falls back to 1. `part` must not be negative.
PartPose ClipSet::Sample(const Clip* clip, int part, float time) const {
  if (!clip || part >= std::ssize(clip->tracks) || !clip->tracks[part]) {
    return {.alpha = static_cast<size_t>(part) < hiddenParts ? 0.f : 1.f};
  }
  const Clip::Track& track = *clip->tracks[part];
  const auto at = [&](const std::optional<Curve>& curve, float otherwise) {
    return curve ? curve->At(time / clip->length) : Vector3(otherwise);
  };
  return {at(track.move, 0), at(track.rotate, 0), at(track.scale, 1), at(track.alpha, 1).x};
}

}  // namespace torvane::engine
