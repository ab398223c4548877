/*
 * Turns paths into pictures and pictures into textures. FindPicture asks the one PictureFinder,
 * which remembers its answer for each path and otherwise composes a source from a named symbol, a
 * PNG file, an icon rule or a guess. A Picture shares that source and derives its size, elasticity
 * and mirroring from it. Rasterising waits until a texture is asked for; it then goes through
 * RasterCache under the source's id and pixel size, while file textures are returned as they are.
 */
#include "toolkit/paint/pictures.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "engine/path_pattern.h"
#include "engine/resources.h"
#include "toolkit/paint/drawing.h"
#include "toolkit/paint/picture_source.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/paint/theme.h"

namespace torvane::toolkit {
namespace {

constexpr Vector2 kIconSize{64, 64};
constexpr Vector2 kWideSize{640, 360};
constexpr float kLargestPainted = 2048;
constexpr size_t kRememberedPaths = 4000;
constexpr size_t kLongestPath = 256;
constexpr std::string_view kDefaultRules = "icons/common.xml";

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Looks only at the first UTF-8 byte: 0xE2 starts U+2000 to U+2FFF, 0xF0 starts the characters
// beyond U+FFFF.
bool IsEmoji(std::string_view text) { return text.starts_with('\xe2') || text.starts_with('\xf0'); }

// "speedUp_5m" gives "speed", "up" and "m".
std::vector<std::string> WordsOf(std::string_view name) {
  std::string spaced;
  for (size_t i = 0; i < name.size(); ++i) {
    // Only a capital after a small letter starts a word, so a run of capitals stays joined:
    // "VIPShop" gives "vipshop".
    if (i > 0 && IsUpper(name[i]) && IsLower(name[i - 1])) spaced += ' ';
    spaced += IsLower(name[i]) || IsUpper(name[i]) ? name[i] : ' ';
  }
  auto words = Split(ToLower(spaced), ' ');
  std::erase(words, "");
  return words;
}

// Chooses among a rule's alternatives: "gem_2" takes the second, other names one by their hash.
size_t VariantOf(std::string_view name) {
  // For a name made only of digits the search returns npos, and adding 1 wraps it to 0, the start
  // of the name.
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  const bool numbered = !name.empty() && IsDigit(name.back());
  size_t number = 0;
  for (const char c : name.substr(numbered ? digits : 0)) {
    number = numbered ? number * 10 + (c - '0') : number * 31 + static_cast<unsigned char>(c);
  }
  // Numbers count from 1. "gem_0" wraps to the largest size_t, which the caller's modulo still
  // brings into range.
  return numbered ? number - 1 : number;
}

class PictureFinder {
 public:
  // Asks the rules alone, so it may name a rule even for a path that Find answers with a symbol or
  // a file.
  std::string RuleOf(std::string_view path) const {
    if (const size_t scheme = path.find("://"); scheme != path.npos) path.remove_prefix(scheme + 3);
    const XmlElement* rule = BestRule(path);
    return rule ? Format("{0}:{1}", rule->file ? *rule->file : "", rule->line) : "";
  }

  std::shared_ptr<const PictureSource> Find(std::string_view path) {
    const auto make = [&]() -> std::shared_ptr<const PictureSource> {
      auto source = Compose(path);
      if (!source) return nullptr;
      // The id keys the rasterised textures. A path that was forgotten and composed again gets a
      // new one and is rasterised afresh.
      source->id = Inst<RasterCache>().NewSourceId();
      return std::make_shared<PictureSource>(std::move(*source));
    };
    // Null answers are remembered too, so an unknown path does not repeat the search on each call.
    // With a cost of 1 per entry, the budget counts paths.
    return known_.Get(std::string(path), make, [](const auto&) { return 1; });
  }

 private:
  std::optional<PictureSource> Compose(std::string_view path) {
    if (const size_t scheme = path.find("://"); scheme != path.npos) path.remove_prefix(scheme + 3);
    PictureSource source;
    if ((source.glyph = FindSymbol(path))) {
      if (source.glyph.tint && !source.glyph.shape) {
        // A tinted emoji keeps its own colours: the tint moves to a tile behind it, and exchange
        // clears it from the glyph so that it is not dyed as well.
        source.base = {theme_.FindShape("tile"), "",
                       std::exchange(source.glyph.tint, std::nullopt)};
      }
      return source;
    }
    if ((source.file = LoadFile(path))) return source;
    if (const XmlElement* rule = BestRule(path)) return FromRule(*rule, path);
    // Guesses from the last segment back to the first: "icons/Goods/speed_1h" tries "speed_1h",
    // "Goods", then "icons". With no slash left, rfind gives npos, which becomes -1 and is raised
    // to 0, so the path empties and the loop ends.
    for (; !path.empty(); path = path.substr(0, std::max<ptrdiff_t>(path.rfind('/'), 0))) {
      if ((source.glyph = Guess(path.substr(path.rfind('/') + 1)))) return source;
    }
    return std::nullopt;
  }

  static engine::Texture LoadFile(std::string_view path) {
    for (const char* folder : {"", "ui/"}) {
      const auto file = engine::Resources::Find(folder + std::string(path) + ".png");
      // A file that cannot be decoded counts as absent, and the next folder is tried.
      if (auto bitmap = file ? engine::Bitmap::LoadPng(*file) : std::nullopt) {
        return engine::Texture(std::move(*bitmap));
      }
    }
    return {};
  }

  // "star", "star:red" or an emoji.
  Symbol FindSymbol(std::string_view text) const {
    const size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    Symbol symbol{theme_.FindShape(name), std::string(IsEmoji(name) ? name : ""), std::nullopt};
    if (colon == text.npos) return symbol;
    const auto ink = theme_.FindInk(text.substr(colon + 1));
    // An unknown colour rejects the whole symbol, so Compose goes on to files and rules.
    if (!ink) return {};
    symbol.tint = ink->onDark;
    return symbol;
  }

  const XmlElement* BestRule(std::string_view path) const {
    const XmlElement* best = nullptr;
    int bestScore = -1;
    for (const XmlElement& rule : theme_.IconRules()) {
      for (std::string& text : rule.Words("path")) {
        const engine::PathPattern pattern(std::move(text));
        // A feature's rule may be just as specific as the shared default that it replaces.
        const int score = 2 * pattern.Specificity() + (*rule.file != kDefaultRules);
        // Among equal scores the first rule stays, and Match is run only for patterns that could
        // win.
        if (score <= bestScore || !pattern.Match(path)) continue;
        best = &rule;
        bestScore = score;
      }
    }
    return best;
  }

  PictureSource FromRule(const XmlElement& rule, std::string_view path) const {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const auto pick = [&](std::string_view attribute) {
      const auto choices = rule.Words(attribute);
      // Each attribute uses the same variant number, so lists of equal length stay in step:
      // "gem_2" takes the second glyph and the second dye. Shorter lists wrap around.
      return choices.empty() ? "" : choices[VariantOf(name) % choices.size()];
    };
    const auto symbol = [&](const std::string& text) {
      const Symbol found = FindSymbol(text);
      if (!found && !text.empty()) rule.Fail("'" + text + "' is neither a shape nor an emoji");
      return found;
    };
    const auto color = [&](const std::string& text) {
      const auto ink = theme_.FindInk(text);
      if (!ink) rule.Fail("unknown colour '" + text + "'");
      return ink->onDark;
    };
    PictureSource source;
    source.glyph = symbol(pick("glyph"));
    // The mere presence of "otherwise" allows a guess from the name; its value is used only when
    // that guess fails too.
    if (!source.glyph && rule.Has("otherwise")) source.glyph = Guess(name);
    if (!source.glyph) source.glyph = symbol(pick("otherwise"));
    if (rule.Has("dye")) source.glyph.tint = color(pick("dye"));
    // "tile" names a colour. Without an explicit base it also brings in the "tile" shape; with
    // one, it tints that base instead.
    source.base = symbol(rule.Has("base") || !rule.Has("tile") ? pick("base") : "tile");
    if (rule.Has("tile")) source.base.tint = color(pick("tile"));
    source.corner = symbol(pick("corner"));
    source.caption = pick("caption");
    return source;
  }

  Symbol Guess(std::string_view name) const {
    for (const std::string& word : WordsOf(name)) {
      // Drops one final "s", as the bool counts as 1: "coins" also matches a listed "coin".
      const std::string singular = word.substr(0, word.size() - word.ends_with('s'));
      for (const XmlElement& rule : theme_.IconRules()) {
        for (const std::string& listed : rule.Words("is")) {
          if (listed == word || listed == singular) return FindSymbol(rule.Text("glyph"));
        }
      }
    }
    return {};
  }

  const Theme& theme_ = Inst<Theme>();
  AgingCache<std::string, std::shared_ptr<const PictureSource>> known_{kRememberedPaths};
};

}  // namespace

Picture::Picture(engine::Texture texture, std::shared_ptr<const void> holder) {
  if (!texture) return;
  auto made = std::make_shared<PictureSource>();
  // The id stays 0, which is harmless because TextureFor returns a file's texture before it
  // reaches the cache.
  made->file = std::move(texture);
  made->holder = std::move(holder);
  source_ = std::move(made);
}

Vector2 Picture::NaturalSize() const {
  if (!source_) return {0, 0};
  if (source_->file) return source_->file.Size();
  const Drawing* shape = source_->Outermost();
  return shape && shape->covers ? kWideSize : kIconSize;
}

bool Picture::IsElastic() const {
  const Drawing* shape = source_ ? source_->Outermost() : nullptr;
  return shape && (shape->covers || shape->stretches);
}

bool Picture::Mirrors() const {
  return source_ && source_->Outermost() && source_->Outermost()->mirrors;
}

engine::Texture Picture::TextureFor(const Canvas& canvas, Vector2 size) const {
  if (!source_) return {};
  if (source_->file) return source_->file;
  auto& cache = Inst<RasterCache>();
  const float longer = std::max({size.x, size.y, 1.f});
  // Inelastic painted pictures have square proportions, so they are rasterised as a square on the
  // longer side, and drawing stretches that to the box.
  if (!IsElastic()) size = Vector2(longer);
  // Caps the longer side at 2048 pixels: an elastic 640x360 at scale 4 is held to 3.2 and becomes
  // 2048x1152.
  size *= std::min(cache.ScaleFor(canvas), kLargestPainted / longer);
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  return cache.Get({source_->id, width, height}, [&] { return source_->Paint(width, height); });
}

void Picture::Draw(Canvas& canvas, const Rect& box, Color multiply) const {
  if (!source_ || box.IsEmpty() || !canvas.IsVisible(box)) return;
  const Vector2 from = SnapToPixel(canvas, box.Position());
  // Measured from the snapped corner, so the size does not change as the box moves: 10.4 pixels
  // wide at 0.4 spans 0 to 10, and at 0.6 spans 1 to 11.
  const Vector2 size = SnapToPixel(canvas, from + box.Size()) - from;
  canvas.DrawImage(TextureFor(canvas, box.Size()), {from.x, from.y, size.x, size.y}, multiply);
}

std::string PictureRuleOf(std::string_view path) {
  return path.size() <= kLongestPath ? Inst<PictureFinder>().RuleOf(path) : "";
}

Picture FindPicture(std::string_view path) {
  Picture picture;
  // Overlong paths are turned away here, before they can take up room in the finder's memory.
  if (!path.empty() && path.size() <= kLongestPath)
    picture.source_ = Inst<PictureFinder>().Find(path);
  return picture;
}

}  // namespace torvane::toolkit
