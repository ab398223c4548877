/*
 * Builds each component of the layouts on an otherwise empty screen, measures it on each page of
 * its controllers and, given a folder, draws it to a picture and onto contact sheets. Run creates
 * one Gallery, which lists the items from the XML files, visits them package by package and writes
 * a package's sheets before the next begins. Problems found by measure, log or exception go
 * through Complain, which puts current_ in front, so current_ must name the item before work on it
 * starts. Shots pile up in shots_ until the sheets take them.
 */
#include "tools/gallery/gallery.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/loop.h"
#include "engine/xml.h"
#include "toolkit/packages.h"
#include "toolkit/paint/theme.h"
#include "toolkit/toolkit.h"
#include "toolkit/tree/state.h"

namespace torvane::gallery {
namespace {

using namespace toolkit;
using engine::Bitmap;

constexpr float kTolerance = 1;
constexpr float kPictureMargin = 32;
constexpr int kSampleRows = 5;
// The sampler has a translation of its own.
constexpr std::string_view kArabicStrings = "ui/sampler/arabic.txt";

// Three cells and two gutters fill the width: 3 * 640 + 2 * 12 = 1944. Four rows of caption and
// picture fit the height: 4 * (26 + 360) + 3 * 12 = 1580.
constexpr int kSheetWidth = 1944, kSheetHeight = 1600, kGutter = 12;
constexpr int kCellWidth = 640, kCellHeight = 360;
constexpr int kCaptionSize = 18, kCaptionHeight = 26;

using ItemNames = std::map<std::string, std::vector<std::string>>;

struct Shot {
  std::string caption;
  Bitmap picture;
};

Rect BoundsIn(const Widget& widget, const Widget& other) {
  // Two opposite corners are enough while nothing stands at an angle. The minimum and the absolute
  // difference keep the box right when a flip swaps them: corners at 50 and 10 give x 10 and width
  // 40.
  const Vector2 a = widget.TransformPoint({0, 0}, other);
  const Vector2 b = widget.TransformPoint(widget.Size(), other);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

Bitmap Crop(const Bitmap& whole, const Rect& wanted) {
  const Rect area = wanted.Intersection({0, 0, 1.f * whole.Width(), 1.f * whole.Height()});
  Bitmap part(static_cast<int>(area.width), static_cast<int>(area.height));
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      part.At(x, y) = whole.At(static_cast<int>(area.x) + x, static_cast<int>(area.y) + y);
    }
  }
  return part;
}

// A label without an icon or a title still has the child, which takes no room.
bool IsUnusedPart(const Widget& widget) {
  return StateOf(widget).placement.vanishesWhenEmpty && widget.GetText().empty() &&
         widget.GetIcon().empty();
}

// Stands in for what code would fill in: a text shows its name, and a loader a shield.
void FillBlanks(Component& component) {
  for (Widget* child : std::vector(component.Children())) {
    if (IsUnusedPart(*child)) continue;
    if (auto* inner = dynamic_cast<Component*>(child)) {
      FillBlanks(*inner);
    } else if (dynamic_cast<Loader*>(child) && child->GetIcon().empty()) {
      child->SetIcon("shield");
    } else if (!dynamic_cast<Input*>(child) && child->GetText().empty()) {
      child->SetText(child->Name());
    }
  }
}

// A list is empty until code fills it, which would hide how its rows fit.
void FillLists(Component& component, int depth = 0) {
  constexpr int kDeepestFilled = 2;
  auto* list = dynamic_cast<List*>(&component);
  // The outermost empty list gets 5 rows, one inside those rows gets 2, and a third level stays
  // empty, since the count has reached 2. The depth is passed by value, so lists side by side do
  // not use up each other's share. Without the limit, a list whose rows hold the same list would
  // fill without end.
  if (list && list->NumItems() == 0 && !list->DefaultItem().name.empty() &&
      depth++ < kDeepestFilled) {
    list->SetNumItems(depth == 1 ? kSampleRows : 2);
  }
  for (Widget* child : std::vector(component.Children())) {
    if (auto* inner = dynamic_cast<Component*>(child)) FillLists(*inner, depth);
  }
}

class Gallery : public Object {
 public:
  explicit Gallery(const Options& options) : options_(options) {}

  Report Run() {
    const LogListener errors([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) Complain(line);
    });
    // Comes before the first component is made, so that all of them are built with the
    // translations and the direction in place.
    if (options_.mirrored) Mirror(options_.stringFiles);
    const ItemNames packages = FindItems();
    for (const Item item : BoundItems()) {
      current_ = Format("{0}/{1}", item.package, item.name);
      const auto package = packages.find(std::string(item.package));
      const bool exists =
          package != packages.end() && std::ranges::count(package->second, item.name);
      // FindItems reads only the wanted package, so without IsWanted the bound classes of the
      // other packages would be reported as lacking a layout.
      if (IsWanted(current_) && !exists) Complain("a class names it, but no layout has it");
    }
    for (const auto& [package, names] : packages) {
      for (const std::string& name : names) {
        current_ = package + "/" + name;
        if (IsWanted(current_)) Try([&] { Visit({package, name}); });
      }
      if (!shots_.empty()) Try([&] { SaveSheets(package); });
    }
    current_ = options_.only;
    if (report_.components == 0) Complain("there is no such package or component");
    return report_;
  }

 private:
  bool IsWanted(const std::string& item) const {
    // The slash keeps a package from matching by its first letters: city takes city/Farm but not
    // citywall/Gate.
    return options_.only.empty() || item == options_.only || item.starts_with(options_.only + "/");
  }

  void Complain(std::string_view problem, std::string_view page = "") {
    const std::string line = Format("{0}: {1}", current_, problem);
    // The page is no part of the key, so a problem seen on several pages is told once, with the
    // first page it showed on.
    if (said_.insert(line).second) report_.problems.push_back(line + std::string(page));
  }

  template <class F>
  void Try(F work) {
    try {
      work();
    } catch (const std::exception& error) {
      Complain(error.what());
    }
  }

  static void Mirror(std::vector<std::map<std::string, std::string, std::less<>>> files) {
    std::map<std::string, std::string, std::less<>> sampler;
    for (const auto& line : Split(engine::Resources::Read(kArabicStrings).value_or(""), '\n')) {
      if (const auto sides = Split(line, " = "); sides.size() == 2) sampler[sides[0]] = sides[1];
    }
    files.push_back(std::move(sampler));
    Packages::SetStringFiles(std::move(files));
    Packages::SetMirrored(true);
  }

  ItemNames FindItems() {
    ItemNames packages;
    for (const std::string& path : engine::Resources::List("ui", ".xml")) {
      const auto steps = Split(path, '/');
      // A path needs three steps, as ui/city/city.xml has: the second is the package, and a file
      // straight under ui belongs to none.
      if (steps.size() < 3) continue;
      current_ = steps[1];
      if (!options_.only.empty() && Split(options_.only, '/').front() != current_) continue;
      Try([&] {
        for (const auto& element : engine::LoadXml(path).children) {
          if (element.name == "component") packages[current_].push_back(element.Required("name"));
        }
      });
    }
    return packages;
  }

  // A component that covers the screen, and is disposed when `show` returns.
  template <class F>
  void OnEmptyScreen(F show) {
    Component& screen = Create<Component>(this);
    GetRoot().AddChild(screen);
    screen.MakeFullScreen();
    screen.SetSkin("backdrop:#44604a");
    // This Try makes sure that the screen is disposed even when `show` throws, so that no leftover
    // stands behind the next component.
    Try([&] { show(screen); });
    screen.Dispose();
    FreeDisposed();
  }

  void Visit(Item item) {
    ++report_.components;
    OnEmptyScreen([&](Component& screen) {
      Component& component = Create(&screen, item);
      screen.AddChild(component);
      FillLists(component);
      OnEachPage(component, [&](const std::string& page) {
        Check(component, "", page.empty() ? "" : " (on page " + page + ")");
      });
      if (options_.out.empty()) return;
      FillBlanks(component);
      OnEachPage(component, [&](const std::string& page) {
        if (page.empty()) Shoot(component, std::string(item.name));
        if (!page.empty() && options_.pages) Shoot(component, Format("{0}.{1}", item.name, page));
      });
    });
  }

  // First as it is, with "", and then with one controller at a time turned: "state-locked".
  template <class F>
  static void OnEachPage(Component& component, F visit) {
    visit("");
    for (int i = 0; i < component.NumControllers(); ++i) {
      Controller& controller = component.GetControllerAt(i);
      // The page it stood on is put back before the next controller's turn, so pages are not
      // combined: controllers of 3 and 2 pages give 1 + 2 + 1 = 4 visits.
      const int first = controller.SelectedIndex();
      for (int page = 0; page < controller.PageCount(); ++page) {
        if (page == first) continue;
        controller.SelectIndex(page, Notify::No);
        visit(controller.Name() + "-" + controller.PageName(page));
      }
      controller.SelectIndex(first, Notify::No);
    }
  }

  void Shoot(Component& component, const std::string& caption) {
    component.Center();
    Bitmap picture = Crop(Inst<engine::Loop>().Capture(),
                          BoundsIn(component, GetRoot()).Expanded(kPictureMargin));
    Save(picture, std::filesystem::path(component.GetItem().package) / (caption + ".png"));
    // The file saved above keeps its full size; only the sheet's copy shrinks. 1280 by 360 gives
    // min(0.5, 1) and becomes 640 by 180, while a picture smaller than a cell stays as it is. The
    // least side of 1 keeps a very thin picture from rounding to nothing.
    const float scale =
        std::min(1.f * kCellWidth / picture.Width(), 1.f * kCellHeight / picture.Height());
    if (scale < 1) {
      picture = picture.Shrunk(std::max(1, static_cast<int>(picture.Width() * scale)),
                               std::max(1, static_cast<int>(picture.Height() * scale)));
    }
    shots_.push_back({caption, std::move(picture)});
  }

  void Check(const Component& component, const std::string& path, const std::string& page) {
    if (dynamic_cast<const Button*>(&component) && !(component.Width() * component.Height() > 0)) {
      Complain(Format("the button {0} has no size", path.empty() ? "itself" : path), page);
    }
    const Rect room{0, 0, component.Width(), component.Height()};
    for (const Widget* child : component.Children()) {
      if (!child->IsShown() || IsUnusedPart(*child)) continue;
      const std::string name =
          child->Name().empty() ? Format("#{0}", component.GetChildIndex(*child)) : child->Name();
      const std::string childPath = path.empty() ? name : path + "/" + name;
      const Rect box = BoundsIn(*child, component);
      // How far the child passes the worst of the four edges, and not above 0 when it lies inside:
      // in a room 100 wide, a box from -3 to 90 gives 3, which is over the tolerance.
      const float excess =
          std::max({-box.x, -box.y, box.Right() - room.width, box.Bottom() - room.height});
      const bool allowed = component.IsClipping() || child->Overhangs() || box.IsEmpty();
      if (excess > kTolerance && !allowed) {
        Complain(Format("{0} sticks out by {1:0}", childPath, excess), page);
      }
      if (auto* inner = dynamic_cast<const Component*>(child)) Check(*inner, childPath, page);
    }
  }

  void Save(const Bitmap& picture, const std::filesystem::path& name) {
    const std::filesystem::path file = options_.out / name;
    std::filesystem::create_directories(file.parent_path());
    if (!picture.SavePng(file)) Complain("cannot write " + file.string());
  }

  Bitmap DrawCaption(const std::string& text) {
    Bitmap picture;
    OnEmptyScreen([&](Component& screen) {
      screen.SetSkin("shade:ink");
      Text& caption = screen.Add<Text>();
      caption.SetFontSize(kCaptionSize);
      caption.SetText(text);
      caption.SetPosition({0, 0});
      picture = Crop(Inst<engine::Loop>().Capture(), {0, 0, caption.Width(), kCaptionHeight});
    });
    return picture;
  }

  // "<package>.png", then "<package>-2.png" and so on, each filled row by row.
  void SaveSheets(const std::string& package) {
    Bitmap sheet(kSheetWidth, kSheetHeight, ThemeColor("ink"));
    int number = 1, x = 0, y = 0, bottom = 0;
    const auto finishSheet = [&] {
      Save(Crop(sheet, {0, 0, kSheetWidth, 1.f * bottom}),
           number == 1 ? package + ".png" : Format("{0}-{1}.png", package, number));
      sheet = Bitmap(kSheetWidth, kSheetHeight, ThemeColor("ink"));
      ++number;
      x = y = bottom = 0;
    };
    // The exchange empties shots_ at once, so the next package starts with none even if a caption
    // or a sheet throws.
    for (const Shot& shot : std::exchange(shots_, {})) {
      const Bitmap caption = DrawCaption(shot.caption);
      const int width = std::max(shot.picture.Width(), caption.Width());
      const int height = kCaptionHeight + shot.picture.Height();
      // A shot that would pass the right edge starts a new row below everything placed so far. If
      // it would then pass the foot, the sheet is written first and the shot goes to the corner of
      // a fresh one.
      if (x + width > kSheetWidth) {
        x = 0;
        y = bottom + kGutter;
      }
      if (y + height > kSheetHeight) finishSheet();
      sheet.Paste(caption, x, y);
      sheet.Paste(shot.picture, x, y + kCaptionHeight);
      x += width + kGutter;
      bottom = std::max(bottom, y + height);
    }
    finishSheet();
  }

  Options options_;
  Report report_;
  std::string current_;
  std::set<std::string> said_;
  std::vector<Shot> shots_;
};

}  // namespace

Report Run(const Options& options) {
  // The gallery is an Object, so that it can own the screens it creates. The report is a copy, and
  // so outlives the Dispose.
  Gallery& gallery = RunOwner()->Make<Gallery>(options);
  Report report = gallery.Run();
  gallery.Dispose();
  return report;
}

}  // namespace torvane::gallery
