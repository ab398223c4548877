/*
 * Keeps what layouts need by name: component definitions read from XML, the classes bound to them,
 * and the translated texts. Lookups go through Loaded(), which reads a package's files on first
 * use and answers from memory until the package is unloaded. Classes bound through BindClass() sit
 * in a static table, while packages, chosen classes and texts sit in the current Library instance.
 * Translate() joins the two sides: it reads a package's layouts to find which text file suits it
 * best.
 */
#include "toolkit/layout/library.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "toolkit/packages.h"

namespace torvane::toolkit {
namespace {

template <class T>
using ByName = std::map<std::string, T, std::less<>>;
using Package = ByName<std::shared_ptr<const Definition>>;

struct Library {
  ByName<Package> packages;
  // Keyed "package/Name" like the bound classes, and looked up before them.
  ByName<detail::Factory> chosenClasses;
  // Each translation file's texts, and all of them together, later files over earlier ones.
  std::vector<ByName<std::string>> stringFiles;
  ByName<std::string> strings;
  // For each package, the file that translates most of its texts, or -1.
  ByName<int> ownFiles;
  bool mirrored = false;
  Event<std::string_view> onUsed;
};

struct BoundClass {
  Item item;
  detail::Factory factory;
};

// Filled before main() and constant from then on, so it is no part of a run.
std::multimap<std::string, BoundClass>& BoundClasses() {
  // A local static is made on first use, so a BindClass() call that runs during static
  // initialization finds the map ready, whatever order the source files are initialized in.
  static std::multimap<std::string, BoundClass> classes;
  return classes;
}

std::string KeyOf(Item item) { return std::string(item.package) + '/' + std::string(item.name); }

// Takes the element by value to move it into the definition. The name is copied out first, because
// it also serves as the key once the element is gone.
void AddDefinition(Package& package, std::string_view packageName, engine::XmlElement element) {
  if (element.name != "component") element.Fail("expected <component>, not <" + element.name + ">");
  const std::string name = element.Required("name");
  if (package.contains(name)) element.Fail("a second component '" + name + "'");
  package[name] =
      std::make_shared<Definition>(Definition{std::string(packageName), name, std::move(element)});
}

// An empty or unknown package gives an empty map, and that is remembered too, so the files are not
// listed again for each failed lookup. The reference stays good while other packages are added, as
// map nodes do not move, but not once this package is unloaded.
const Package& Loaded(std::string_view name) {
  auto& packages = Inst<Library>().packages;
  if (const auto found = packages.find(name); found != packages.end()) return found->second;
  Package package;
  if (!name.empty()) {
    for (const std::string& path : engine::Resources::List("ui/" + std::string(name), ".xml")) {
      engine::XmlElement top = engine::LoadXml(path);
      // A file holds either one component as its top element or a <ui> with several. Both kinds
      // share the package's names, so a name may not recur even in another file.
      if (top.name != "ui") {
        AddDefinition(package, name, std::move(top));
        continue;
      }
      for (engine::XmlElement& element : top.children) {
        AddDefinition(package, name, std::move(element));
      }
    }
  }
  // Stored only after every file has been read, so a package is not found half filled.
  return packages[std::string(name)] = std::move(package);
}

}  // namespace

std::shared_ptr<const Definition> FindDefinition(Item item) {
  const Package& package = Loaded(item.package);
  const auto found = package.find(item.name);
  return found == package.end() ? nullptr : found->second;
}

// The last slash divides, so "shop/extra/Row" is Row in "shop/extra", while a plain "Row" falls to
// the given package.
Item ParseItem(std::string_view text, std::string_view package) {
  const size_t slash = text.rfind('/');
  return slash == text.npos ? Item{package, text}
                            : Item{text.substr(0, slash), text.substr(slash + 1)};
}

detail::Factory FindFactory(const Definition& definition) {
  const std::string key = KeyOf({definition.package, definition.name});
  const auto& chosen = Inst<Library>().chosenClasses;
  // A chosen class wins before the bound ones are counted, which is how a choice settles an item
  // that several classes name.
  if (const auto found = chosen.find(key); found != chosen.end()) return found->second;
  if (BoundClasses().count(key) > 1) {
    definition.element.Fail("several classes name " + key + "; choose one with toolkit::BindAs");
  }
  const auto found = BoundClasses().find(key);
  return found == BoundClasses().end() ? nullptr : found->second.factory;
}

namespace {

// The texts that are shown translated: those of `text`, `prompt` and `title`, and `items`.
void CollectTexts(const engine::XmlElement& element, std::vector<std::string>& texts) {
  for (const auto& [name, value] : element.attributes) {
    if (name == "text" || name == "prompt" || name == "title") texts.push_back(value);
    // This attribute holds several texts in one value, so each part is collected as a text of its
    // own.
    if (name == "items") std::ranges::move(CommaList(value), std::back_inserter(texts));
  }
  for (const engine::XmlElement& child : element.children) CollectTexts(child, texts);
}

// Files are named by feature, not by package, so a package's own is the one that knows its texts.
int OwnFile(std::string_view package) {
  Library& library = Inst<Library>();
  if (const auto found = library.ownFiles.find(package); found != library.ownFiles.end()) {
    return found->second;
  }
  std::vector<std::string> texts;
  for (const auto& [name, definition] : Loaded(package)) CollectTexts(definition->element, texts);
  int own = -1;
  size_t most = 0;
  for (size_t file = 0; file < library.stringFiles.size(); ++file) {
    const size_t known = std::ranges::count_if(
        texts, [&](const std::string& text) { return library.stringFiles[file].contains(text); });
    // Strictly more is needed, so a tie goes to the earlier file, and a file that knows none of
    // the texts is not picked.
    if (known > most) own = static_cast<int>(file), most = known;
  }
  return library.ownFiles[std::string(package)] = own;
}

}  // namespace

// Tries the package's own file, then all files together, then gives the English back unchanged.
// With a single file the first step is skipped, since the merged texts are the same.
std::string Translate(std::string_view english, std::string_view package) {
  const Library& library = Inst<Library>();
  if (!package.empty() && library.stringFiles.size() > 1) {
    if (const int own = OwnFile(package); own >= 0) {
      const auto& strings = library.stringFiles[own];
      if (const auto found = strings.find(english); found != strings.end()) return found->second;
    }
  }
  const auto found = library.strings.find(english);
  return found == library.strings.end() ? std::string(english) : found->second;
}

bool detail::BindClass(Item item, Factory factory) {
  BoundClasses().emplace(KeyOf(item), BoundClass{item, factory});
  return true;
}

void detail::ChooseClass(Item item, Factory factory) {
  Inst<Library>().chosenClasses[KeyOf(item)] = factory;
}

std::vector<Item> BoundItems() {
  std::vector<Item> items;
  for (const auto& [key, bound] : BoundClasses()) items.push_back(bound.item);
  return items;
}

bool Exists(Item item) { return FindDefinition(item) != nullptr; }

namespace Packages {

void Load(std::string_view package) { Loaded(package); }
// Definitions that widgets still share live on; the next lookup reads the files again.
void Unload(std::string_view package) { Inst<Library>().packages.erase(std::string(package)); }
void UnloadAll() { Inst<Library>().packages.clear(); }
bool IsLoaded(std::string_view package) { return Inst<Library>().packages.contains(package); }
Event<std::string_view>& OnUsed() { return Inst<Library>().onUsed; }

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const std::string& path : engine::Resources::List("ui", ".xml")) {
    // In "ui/shop/main.xml" the name lies between the first two slashes: first is 3, end is 7, and
    // the name is "shop".
    const size_t first = path.find('/') + 1, end = path.find('/', first);
    if (end == path.npos) continue;  // the theme's own files
    std::string name = path.substr(first, end - first);
    // Compares with the last name only, so it counts on the listing to keep a package's files
    // together.
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> ItemNames(std::string_view package) {
  std::vector<std::string> names;
  for (const auto& [name, definition] : Loaded(package)) names.push_back(name);
  return names;
}

void SetStrings(std::map<std::string, std::string, std::less<>> strings) {
  SetStringFiles(std::vector{std::move(strings)});
}

void SetStringFiles(std::vector<std::map<std::string, std::string, std::less<>>> files) {
  Library& library = Inst<Library>();
  // The merge must come before the files are moved away.
  library.strings.clear();
  for (const auto& file : files) {
    for (const auto& [english, text] : file) library.strings[english] = text;
  }
  library.stringFiles = std::move(files);
  // These are indexes into the old list of files, so they mean nothing for the new one.
  library.ownFiles.clear();
}

// Only stores the flag. PageRules reads it while it attaches, so rules already attached stay as
// they are.
void SetMirrored(bool mirrored) { Inst<Library>().mirrored = mirrored; }
bool IsMirrored() { return Inst<Library>().mirrored; }

}  // namespace Packages
}  // namespace torvane::toolkit
