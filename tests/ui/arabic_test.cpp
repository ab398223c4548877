// Which English texts have no Arabic (docs/texts.md): the text files' keys and the layouts' own
// texts. Run alone, `ui-tests --gtest_filter=Arabic.*` prints them all.
#include <gmock/gmock.h>

#include <cctype>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "base/json.h"
#include "base/text.h"
#include "config/table_texts.h"
#include "core/text_files.h"
#include "engine/xml.h"
#include "sandbox/sample/sample.h"
#include "ui/layout_strings.h"

namespace torvane {
namespace {

namespace Resources = engine::Resources;

constexpr std::string_view kArabic = "ar";

// What Arabic translates whole: English files by their names, and layout packages as "ui/<name>".
// Whoever adds an English text to one of these writes its Arabic too. A feature may write its
// English first; its files join this list once their Arabic is written. One name a line, so that
// additions from different branches merge by themselves.
// clang-format off
const std::set<std::string, std::less<>> kWholeInArabic = {
    "arena.locale",
    "arena.message",
    "buildings.locale",
    "buildings.message",
    "castle.locale",
    "castle.message",
    "castle.popup",
    "castle.success",
    "chat.locale",
    "chat.message",
    "city.message",
    "common.fail",
    "common.locale",
    "common.message",
    "common.popup",
    "common.success",
    "dialogs.locale",
    "dialogs.message",
    "dragon.locale",
    "dragon.message",
    "dragon.popup",
    "hero.locale",
    "hero.message",
    "hero.popup",
    "hud.locale",
    "loading.message",
    "loading.misc",
    "loading.success",
    "mail.locale",
    "mail.message",
    "military.locale",
    "military.message",
    "military.popup",
    "quests.locale",
    "quests.popup",
    "research.locale",
    "research.message",
    "role.locale",
    "role.message",
    "role.popup",
    "rules.locale",
    "rules.message",
    "rules.popup",
    "settings.locale",
    "settings.message",
    "shop.locale",
    "shop.message",
    "smith.locale",
    "smith.message",
    "smith.popup",
    "smith.success",
    "ui.locale",
    "ui.message",
    "ui.misc",
    "ui/altar",
    "ui/arena",
    "ui/bag",
    "ui/blacksmith",
    "ui/building",
    "ui/castle",
    "ui/chat",
    "ui/common",
    "ui/components",
    "ui/diamondbank",
    "ui/embassy",
    "ui/dragoncave",
    "ui/guide",
    "ui/hashicons",
    "ui/hero",
    "ui/hospital",
    "ui/mail",
    "ui/main",
    "ui/market",
    "ui/mass",
    "ui/military",
    "ui/mill",
    "ui/quest",
    "ui/role",
    "ui/set",
    "ui/shop",
    "ui/shopNew",
    "ui/summon",
    "ui/tavern",
    "ui/technology",
    "ui/vip",
    "ui/union",
    "ui/wall",
    "ui/warehouse",
    "ui/world",
    "union.locale",
    "union.message",
    "union.popup",
    "union.success",
    "world.locale",
    "world.message",
    "world.popup",
    "activity.locale",  "activity.message",  "activity.popup",  "ui/activity",
    "buildings.locale", "buildings.message", "castle.locale",   "castle.message",
    "castle.popup",     "castle.success",    "chat.locale",     "city.message",
    "common.fail",      "common.locale",     "common.message",  "common.popup",
    "common.success",   "dialogs.locale",    "dialogs.message", "hero.locale",
    "hero.message",     "hero.popup",        "hud.locale",      "loading.message",
    "loading.misc",     "loading.success",   "military.locale", "military.message",
    "military.popup",   "quests.locale",     "quests.popup",    "research.locale",
    "research.message", "rules.locale",      "rules.message",   "rules.popup",
    "ui.locale",        "ui.message",        "ui.misc",         "ui/altar",
    "ui/building",      "ui/castle",         "ui/chat",         "ui/common",
    "ui/components",    "ui/guide",          "ui/hashicons",    "ui/hero",
    "ui/hospital",      "ui/main",           "ui/military",     "ui/mill",
    "ui/quest",         "ui/role",           "ui/summon",       "ui/tavern",
    "ui/technology",    "ui/wall",           "ui/watchtower",   "ui/world",
    "world.locale",     "world.message",
    "ui/hospital",      "ui/main",           "ui/mass",         "ui/military",
    "ui/mill",          "ui/quest",          "ui/role",         "ui/summon",
    "ui/tavern",        "ui/technology",     "ui/wall",
};
// clang-format on

// The toolkit's examples, which have a translation of their own.
constexpr std::string_view kSampler = "sampler";

using Missing = std::map<std::string, std::vector<std::string>, std::less<>>;

// A switch ("AAA_isInviteOpen=1") is no text: a copy in Arabic would pin its value there.
bool IsSwitch(std::string_view key) { return key.starts_with("AAA_"); }

// Numbers and signs ("1/2", "+5%", a count's mark "x2") read the same in every language, and so do
// names written in another script.
bool HasWords(std::string_view text) {
  if (text.starts_with('x')) text.remove_prefix(1);
  return std::ranges::any_of(text, [](unsigned char c) { return std::isalpha(c) != 0; });
}

void MissingInTables(Missing& missing) {
  for (const TextTable table : EnumValues<TextTable>()) {
    const Texts arabic = OwnTexts(table, kArabic).value_or(Texts{});
    for (const std::string& path :
         Resources::List(Format("texts/{0}", kEnglish), Format(".{0}.txt", table))) {
      const std::string name = path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5);
      std::vector<std::string>& keys = missing[name];
      for (const auto& [key, text] : ParseTexts(table, Resources::Read(path).value_or(""))) {
        if (!arabic.contains(key) && !IsSwitch(key)) keys.push_back(key);
      }
    }
  }
}

// The texts that the toolkit translates: `text`, `prompt` and a window's `title`, and a
// drop-down's `items`.
void LayoutTexts(const engine::XmlElement& element, std::vector<std::string>& texts) {
  for (const auto& [name, value] : element.attributes) {
    if (name == "text" || name == "prompt") texts.push_back(value);
    // A bar's `title` says what it shows of its value, not a text.
    const bool bar = element.Text("kind") == "progress" || element.Text("kind") == "slider";
    if (name == "title" && element.name == "component" && !bar) texts.push_back(value);
    if (name == "items") std::ranges::move(CommaList(value), std::back_inserter(texts));
  }
  for (const engine::XmlElement& child : element.children) LayoutTexts(child, texts);
}

void MissingInLayouts(Missing& missing) {
  const auto arabic = LoadLayoutStrings(kArabic);
  for (const std::string& path : Resources::List("ui", ".xml")) {
    const std::vector<std::string> steps = Split(path, '/');
    if (steps.size() < 3 || steps[1] == kSampler) continue;  // the theme's own files
    std::vector<std::string>& keys = missing["ui/" + steps[1]];
    std::vector<std::string> texts;
    LayoutTexts(engine::LoadXml(path), texts);
    for (std::string& text : texts) {
      if (HasWords(text) && !arabic.contains(text) && !std::ranges::count(keys, text)) {
        keys.push_back(std::move(text));
      }
    }
  }
}

TEST(Arabic, TranslatesWholeWhatIsMeantToBeWhole) {
  Missing missing;
  MissingInTables(missing);
  MissingInLayouts(missing);
  for (const std::string_view whole : kWholeInArabic) {
    EXPECT_TRUE(missing.contains(whole)) << whole << " is neither an English file nor a package";
  }
  for (const auto& [name, keys] : missing) {
    if (kWholeInArabic.contains(name)) {
      EXPECT_THAT(keys, testing::IsEmpty())
          << name << " lacks Arabic: write it under assets/texts/ar/ (docs/texts.md)";
    } else if (!keys.empty()) {
      std::cout << name << " has no Arabic for: " << Join(keys, ", ") << '\n';
    }
  }
}

// One thing has one name in Arabic wherever the English names it: a term that the English calls
// alike is not given another word on another screen.
struct Term {
  const char* english;              // a regular expression, matched without regard to case
  std::vector<std::string> others;  // words that the Arabic must not use for it
  std::string word = {};            // the stem that the Arabic writes it with, in every form
};
const std::vector<Term> kTerms = {
    // The storeroom, the forge and the armour's sockets call them أحجار; جواهر is the jewellery
    // that the gathering boost finds.
    {R"(\bgems?\b)", {"جوهر", "جواهر"}},
    // A player's lord is اللورد with the grammar each sentence needs (لوردك, للورد, اللوردات),
    // never السيد. Addressed, "my lord" is مولاي; the Dragon Lord is a beast's name.
    {R"(^(?![\s\S]*\b(dragon|my) lord\b)[\s\S]*\blords?\b)", {"سيد", "سادة", "أسياد"}, "لورد"},
    // The currency is الألماس, one of them ألماسة, with the hamza everywhere: neither الماس nor
    // ماسة. The Diamond Dragon is a beast's name.
    {R"(^(?![\s\S]*\bdiamond dragon\b)[\s\S]*\bdiamonds?\b)", {"الماس"}, "ألماس"},
};

using Pairs =
    std::vector<std::tuple<std::string, std::string, std::string>>;  // where, English, Arabic

void TablePairs(const Json& english, const Json& arabic, const std::string& where, Pairs& pairs) {
  if (english.IsObject() && arabic.IsObject()) {
    for (const auto& [key, value] : english.Members()) {
      if (const Json* twin = arabic.Find(key)) TablePairs(value, *twin, where + "/" + key, pairs);
    }
  } else if (english.IsArray() && arabic.IsArray()) {
    for (size_t i = 0; i < english.Size() && i < arabic.Size(); ++i) {
      TablePairs(english[i], arabic[i], where + "/" + std::to_string(i), pairs);
    }
  } else if (english.IsString() && arabic.IsString() && english.AsString() != arabic.AsString()) {
    pairs.emplace_back(where, english.AsString(), arabic.AsString());
  }
}

// Every English text beside its Arabic: the text files by key, the layouts by their wording and
// the sample tables' rows.
Pairs EnglishAndArabic() {
  Pairs pairs;
  for (const TextTable table : EnumValues<TextTable>()) {
    const Texts english = OwnTexts(table, kEnglish).value_or(Texts{});
    for (const auto& [key, text] : OwnTexts(table, kArabic).value_or(Texts{})) {
      if (const auto found = english.find(key); found != english.end()) {
        pairs.emplace_back(Format("{0}/{1}", table, key), found->second, text);
      }
    }
  }
  for (const auto& file : LoadLayoutStringFiles(kArabic)) {
    for (const auto& [english, text] : file) pairs.emplace_back("ui", english, text);
  }
  const auto tables = sample::Texts();
  const config::TableTexts::Map arabic = sample::TwinsIn(*tables, kArabic);
  for (const auto& [name, json] : tables->All()) {
    if (const auto twin = arabic.find(name); twin != arabic.end()) {
      TablePairs(Json::Parse(json).value_or(Json()), Json::Parse(twin->second).value_or(Json()),
                 name, pairs);
    }
  }
  return pairs;
}

// The guide's lines by key, and the story's line by line, each beside its Arabic.
void AddGuideAndStory(Pairs& pairs) {
  const auto read = [](const char* path, const std::string_view language) {
    return Resources::Read(Format(path, language)).value_or("");
  };
  const Texts english = ParseTexts(TextTable::misc, read("i18n/guide/guide_{0}.txt", kEnglish));
  for (const auto& [key, text] :
       ParseTexts(TextTable::misc, read("i18n/guide/guide_{0}.txt", kArabic))) {
    if (const auto found = english.find(key); found != english.end()) {
      pairs.emplace_back("guide/" + key, found->second, text);
    }
  }
  const auto lines = [&](const std::string_view language) {
    const std::string file = read("i18n/story/storyline_{0}.txt", language);
    std::vector<std::string> kept;
    for (const std::string_view line : Split(file, '\n')) {
      if (!line.empty() && !line.starts_with('#') && !line.starts_with('['))
        kept.emplace_back(line);
    }
    return kept;
  };
  const std::vector<std::string> story = lines(kEnglish);
  const std::vector<std::string> arabic = lines(kArabic);
  ASSERT_EQ(story.size(), arabic.size()) << "the story's Arabic has lines of its own";
  for (size_t i = 0; i < story.size(); ++i) {
    pairs.emplace_back(Format("story/{0}", i + 1), story[i], arabic[i]);
  }
}

TEST(Arabic, CallsOneThingByOneName) {
  auto pairs = EnglishAndArabic();
  AddGuideAndStory(pairs);
  ASSERT_GT(pairs.size(), 1000u);
  for (const Term& term : kTerms) {
    const std::regex english(term.english, std::regex::icase);
    int named = 0;
    for (const auto& [where, text, arabic] : pairs) {
      if (!std::regex_search(text, english)) continue;
      ++named;
      for (const std::string& other : term.others) {
        EXPECT_EQ(arabic.find(other), std::string::npos)
            << where << ": \"" << text << "\" reads \"" << arabic << "\", not as elsewhere";
      }
      if (!term.word.empty()) {
        EXPECT_NE(arabic.find(term.word), std::string::npos)
            << where << ": \"" << text << "\" reads \"" << arabic << "\", without " << term.word;
      }
    }
    EXPECT_GT(named, 5) << term.english;
  }
}

// Arabic may leave its vowel marks out or write them, but one English text is written one way: a
// tag that reads "مرتدى" on one screen does not read "مُرتدى" on the next.
std::string WithoutVowelMarks(const std::string& text) {
  // The marks from fathatan to sukun, U+064B to U+0652, are two bytes each in UTF-8.
  static const std::regex marks("\xD9[\x8B-\x92]");
  return std::regex_replace(text, marks, "");
}

TEST(Arabic, WritesOneTextWithTheSameVowelMarksEverywhere) {
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> forms;
  for (const auto& [where, text, arabic] : EnglishAndArabic()) {
    forms[{text, WithoutVowelMarks(arabic)}].emplace(arabic, where);
  }
  for (const auto& [english, written] : forms) {
    if (written.size() < 2) continue;
    std::string list;
    for (const auto& [arabic, where] : written) list += "\n  " + where + ": " + arabic;
    ADD_FAILURE() << "\"" << english.first << "\" is written with and without vowel marks:" << list;
  }
}

// Slips that once reached the screen. Each is matched on the Arabic of every text, the guide's too.
TEST(Arabic, WritesNoneOfTheSlipsOnceSeen) {
  struct Slip {
    const char* pattern;
    const char* why;
  };
  const Slip slips[] = {
      // "Castle Level 16!" is no sentence in Arabic: two definite nouns need a verb or a
      // preposition.
      {"(^|يتطلب )القلعة المستوى", "two bare definite nouns: the castle the level"},
      // بلّغ is to bring something to a point or to pass word on; one reaches a level with ابلغ.
      {"بلّغ (هذا|هذه|الرتب|المستوى)", "بلّغ where ابلغ (reach) is meant"},
  };
  auto pairs = EnglishAndArabic();
  AddGuideAndStory(pairs);
  for (const Slip& slip : slips) {
    const std::regex pattern(slip.pattern);
    for (const auto& [where, text, arabic] : pairs) {
      EXPECT_FALSE(std::regex_search(arabic, pattern))
          << where << ": \"" << text << "\" reads \"" << arabic << "\": " << slip.why;
    }
  }
}

// After 11 to 99 an Arabic count takes the accusative ("11 جنديًا"), after 0 and a round hundred the
// singular ("300 جندي"): a counted text whose last form is the accusative lacks the form for those.
TEST(Arabic, CountsTheRoundHundredsInTheSingular) {
  const std::regex accusative(R"(\{\d\} [^ ]+ًا)");
  for (const auto& [where, text, arabic] : EnglishAndArabic()) {
    const std::vector<std::string> forms = Split(arabic, '|');
    if (forms.size() < 3) continue;
    EXPECT_FALSE(std::regex_search(forms.back(), accusative))
        << where << ": \"" << arabic << "\" has no form for 0, 100, 200 ...";
  }
}

// The game's own texts mark a count with "x", in both languages; only screens whose rules name
// the sign "×" write it, and those write it in code.
TEST(Texts, MarkACountWithX) {
  for (const auto& [where, english, arabic] : EnglishAndArabic()) {
    EXPECT_EQ(english.find("\u00d7"), std::string::npos) << where << ": " << english;
    EXPECT_EQ(arabic.find("\u00d7"), std::string::npos) << where << ": " << arabic;
  }
  for (const std::string& path : Resources::List("ui", ".xml")) {
    if (Split(path, '/').size() < 3 || Split(path, '/')[1] == kSampler) continue;
    std::vector<std::string> texts;
    LayoutTexts(engine::LoadXml(path), texts);
    for (const std::string& text : texts) {
      EXPECT_EQ(text.find("\u00d7"), std::string::npos) << path << ": " << text;
    }
  }
}

// A prisoner, a captor or a hero may be a man or a woman: the texts about them name neither.
TEST(Texts, SayNothingOfAPrisonersOrAHerosSex) {
  const std::regex about(R"(\b(prisoner|captive|captor|ransom|hero)\b)", std::regex::icase);
  const std::regex gendered(R"(\b(he|him|his|himself|she|her|hers|herself)\b)", std::regex::icase);
  const auto check = [&](std::string_view where, const std::string& text) {
    if (std::regex_search(text, about)) {
      EXPECT_FALSE(std::regex_search(text, gendered)) << where << ": " << text;
    }
  };
  for (const auto& [where, english, arabic] : EnglishAndArabic()) check(where, english);
  for (const std::string& path : Resources::List("ui", ".xml")) {
    if (Split(path, '/').size() < 3 || Split(path, '/')[1] == kSampler) continue;
    std::vector<std::string> texts;
    LayoutTexts(engine::LoadXml(path), texts);
    for (const std::string& text : texts) check(path, text);
  }
}

}  // namespace
}  // namespace torvane
