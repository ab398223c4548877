// A fixture that puts layouts on the stage and plays them.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/registry.h"
#include "engine/resources.h"
#include "toolkit/packages.h"
#include "toolkit/toolkit.h"
#include "tools/drive/driver.h"

namespace torvane::engine {
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
}
}  // namespace torvane::engine

namespace torvane::toolkit {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

inline Rect BoundsOf(const Widget& w) { return {w.X(), w.Y(), w.Width(), w.Height()}; }

class StageTest : public testing::Test {
 protected:
  // Makes these components the package "test".
  static void Define(const std::string& components) {
    engine::Resources::AddText("ui/test/test.xml", "<ui>" + components + "</ui>");
    Packages::Unload("test");
  }

  // Shows a component with those attributes and that content, which may use the `others`.
  Component& Show(const std::string& attributes, const std::string& content,
                  const std::string& others = "") {
    Define("<component name='Screen' " + attributes + ">" + content + "</component>" + others);
    screen.Dispose();
    screen = &Create(owner, {"test", "Screen"});
    GetRoot().AddChild(*screen);
    return *screen;
  }
  Component& Show(const std::string& content) { return Show("size='600 400'", content); }

  template <class T = Widget>
  T& Get(std::string_view name) {
    return screen->GetChild(name).As<T>();
  }
  Rect Bounds(std::string_view name) { return BoundsOf(Get(name)); }

  // Writes the word into `log` each time the event is raised.
  template <class E>
  void Record(E& event, std::string word) {
    event.Add(owner, [this, word] { log.push_back(word); });
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  Object* owner = RunOwner();
  engine::Loop& loop = Inst<engine::Loop>();
  drive::Driver game;
  Ref<Component> screen;
  std::vector<std::string> log;
};

}  // namespace torvane::toolkit
