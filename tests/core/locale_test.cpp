/*
 * Checks how a text is found, filled in and joined for a language, how text files are parsed, and
 * whether the shipped texts are complete and consistent. The earlier tests add small texts with
 * AddText and then switch LocaleManager to a language, while the ShippedTexts tests mostly walk
 * the real resources by language and table. The stored "locale", the device's language and the
 * shared LocaleManager carry the state, so a language has to be set before a lookup that depends
 * on it.
 */
#include "core/locale.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "base/text.h"
#include "core/constants.h"
#include "core/game_utils.h"
#include "core/text_files.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "proto/ret_code.h"
#include "sandbox/sample/sample.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using engine::Resources::AddText;

TEST(Locale, TakesTheStoredLanguageOrElseTheDevices) {
  for (const auto [device, code] : {std::pair{"Spanish", "es"}, {"Italian", "en"}}) {
    // A new LocaleManager asks the device only when no usable language is stored, and then stores
    // its answer, so the key from the round before has to go. Italian has no texts and falls back
    // to English.
    engine::Prefs::DeleteKey("locale");
    engine::Device::SetSystemLanguage(device);
    EXPECT_EQ(LocaleManager().Language(), code);
    EXPECT_EQ(engine::Prefs::GetString("locale"), code);
  }
  engine::Prefs::SetString("locale", "ar");
  EXPECT_TRUE(IsZhongdong());
}

TEST(Locale, PrefersTheServerThenTheLanguageThenEnglish) {
  AddText("texts/en/x.locale.txt", "a=A\nb=B\nc={0}\\n{1} {\nd={0}\\n{1:00}\n");
  AddText("texts/de/x.locale.txt", "a=Ä\nb=Be\n");
  // The empty server text for b counts as none, which lets the German "Be" through. c and d are
  // written in English only.
  sample::Override("LocaleText", R"({"a": {"text": "server"}, "b": {"text": ""}})");
  Inst<LocaleManager>().SetLanguage("de");
  EXPECT_EQ(LocaleText("a"), "server");
  EXPECT_EQ(LocaleText("b"), "Be");
  // The lone brace makes c an invalid format, so its placeholders stay unfilled, though the
  // written \n still becomes a line break.
  EXPECT_EQ(LocaleText("c", 1, 2), "{0}\n{1} {");
  // The 00 in {1:00} asks for at least two digits, so 2 becomes 02.
  EXPECT_EQ(LocaleText("d", "x", 2), "x\n02");
}

TEST(Locale, InArabicEachFilledInRunIsIsolatedSoTheSentenceKeepsItsOrder) {
  AddText("texts/en/x.locale.txt", "e=Raise {0}.\nf={{0}} {1:00}\n");
  AddText("texts/ar/x.locale.txt", "e=ارفع {0}.\nf={{0}} {1:00}\n");
  Inst<LocaleManager>().SetLanguage("ar");
  // The expected text holds two invisible characters, U+2068 before the filled-in words and U+2069
  // after them. An editor that strips them breaks this test.
  EXPECT_EQ(LocaleText("e", "Construction Speed"), "ارفع ⁨Construction Speed⁩.");
  // Doubled braces are literal, so only the 02 is filled in and only it is isolated.
  EXPECT_EQ(LocaleText("f", 1, 2), "{0} ⁨02⁩");
  Inst<LocaleManager>().SetLanguage("en");
  EXPECT_EQ(LocaleText("e", "Construction Speed"), "Raise Construction Speed.");
  EXPECT_EQ(LocaleText("f", 1, 2), "{0} 02");
}

TEST(Locale, AShownListJoinsWithTheLanguagesCommaAndSkipsBlanks) {
  // The empty item and the one holding a single blank are both skipped, so no comma is left
  // without a word.
  const std::vector<std::string> items{"Militia", "", "Archer", " ", "Cavalry"};
  for (const auto [language, joined] : {std::pair{"en", "Militia, Archer, Cavalry"},
                                        {"ar", "Militia، Archer، Cavalry"},
                                        {"zhs", "Militia、Archer、Cavalry"}}) {
    Inst<LocaleManager>().SetLanguage(language);
    EXPECT_EQ(ShownList(items), joined) << language;
  }
  EXPECT_EQ(ShownList({}), "");
  Inst<LocaleManager>().SetLanguage("en");
}

TEST(Locale, AMissingTextShowsItsKeyAndIsAnError) {
  // FindText reports a missing key by an empty result alone, while MessageText falls back to the
  // key and logs the error announced here.
  EXPECT_FALSE(Inst<LocaleManager>().FindText(TextTable::message, "None"));
  const test::ExpectError error("Missing message text \"None\"");
  EXPECT_EQ(MessageText(MessageKey::None), "None");
}

TEST(Locale, AStoredLanguageWithoutTextsCountsAsNoneAndCannotLeadToOtherFiles) {
  engine::Device::SetSystemLanguage("Spanish");
  // A stored code has to equal a supported one exactly. EN fails by its case, and "../texts/en"
  // and "en/" fail although as paths they could lead to the English files.
  for (const char* language : {"it", "xx", "\xff\xfe", "EN", "../texts/en", "en/", "."}) {
    engine::Prefs::SetString("locale", language);
    // Built anew in each round, because the stored language is read during construction.
    const LocaleManager locale;
    EXPECT_EQ(locale.Language(), "es") << language;
    EXPECT_EQ(engine::Prefs::GetString("locale"), "es");
    EXPECT_EQ(locale.FindText(TextTable::locale, "Common_day"), "{0}d");
  }
}

TEST(Locale, AChangeClosesTheViewsFirstAndRestartsInTheNewLanguage) {
  // Each callback adds what the text reads at that moment, so the joined result shows both the
  // order of the calls and the language in force: Free before the change, 免费 after it.
  struct Ui : Object, LanguageUi {
    void BeforeLanguageChange() override { seen += LocaleText(LocaleKey::Common_free); }
    void AfterLanguageChange() override { seen += LocaleText(LocaleKey::Common_free); }
    std::string seen;
  } ui;
  Provide<LanguageUi>(&ui);
  Inst<LocaleManager>().ChangeLanguage("zhs");
  EXPECT_EQ(ui.seen, "Free免费");
  EXPECT_EQ(engine::Prefs::GetString("locale"), "zhs");
}

TEST(TextFiles, TablesContinueLinesAndMiscDoesNot) {
  // In a table the second a replaces the first, and its text runs on until the next line with both
  // a key and a value. So "more", the colour line and "end=" belong to a, and the empty last line
  // gives b its final line break. The backslash and carriage return at a line's end are dropped. A
  // misc file is read line by line, so "more" is lost and "[color" becomes a key.
  const char* file = "lost\n#c=1\na=old\na=x=1\\\r\nmore\n[color=#f00]red\nend=\nb=2\n";
  EXPECT_EQ(ParseTexts(TextTable::locale, file),
            (Texts{{"a", "x=1\nmore\n[color=#f00]red\nend="}, {"b", "2\n"}}));
  EXPECT_EQ(ParseTexts(TextTable::misc, file),
            (Texts{{"a", "old"}, {"[color", "#f00]red"}, {"b", "2"}}));
}

TEST(TextFiles, AnEmptyOrFinalLineDoesNotBreakASwitch) {
  // An empty line joins the text above it, so a switch's value can end in line breaks and must
  // still count as on.
  AddText("texts/en/zz.locale.txt", "AAA_isInviteOpen=1\n\nAAA_isHealHelpOpen=1\n");
  EXPECT_TRUE(IsSwitchOn(LocaleKey::AAA_isInviteOpen));
  EXPECT_TRUE(IsSwitchOn(LocaleKey::AAA_isHealHelpOpen));
}

TEST(TextFiles, TheCheckNamesWhatATranslationGetsWrong) {
  // The placeholders of a differ, b is missing in Thai and c exists only there, one key for each
  // complaint. The comparison allows for more complaints, as the shipped texts are checked along
  // with these.
  AddText("texts/en/x.popup.txt", "a={0}\nb=B");
  AddText("texts/th/x.popup.txt", "a={1}\nc=C");
  EXPECT_THAT(CheckLocaleText(TextTable::popup, "th"),
              testing::IsSupersetOf({"!!!popup text placeholders differ in th:a",
                                     "!!!popup text key not exist in th:b",
                                     "!!!popup text key unnecessary in th:c"}));
}

TEST(ShippedTexts, CoverEveryReplyCodeAndCommonKey) {
  // A code without a text is shown by its own name, so a result that differs from the name proves
  // that there is a text.
  for (const RetCode code : EnumValues<RetCode>())
    EXPECT_NE(FailTip(EnumName(code)), EnumName(code));
  for (const LocaleKey key : EnumValues<LocaleKey>()) {
    if (EnumName(key).starts_with("Common_")) EXPECT_NE(LocaleText(key), EnumName(key));
  }
}

TEST(ShippedTexts, TranslationsMatchTheEnglishKeysAndPlaceholders) {
  for (const std::string& language : CommaList(Constants::SUPPORT_LANGUAGE)) {
    for (const TextTable table : EnumValues<TextTable>()) {
      // What is merely not translated yet is shown in English.
      EXPECT_THAT(CheckLocaleText(table, language), testing::Each(testing::HasSubstr("not exist")));
    }
  }
}

// Each feature writes its texts in files of its own; a key written in two of them would show one
// feature the other's words, whichever file is read last.
TEST(ShippedTexts, NoKeyIsWrittenInTwoFiles) {
  for (const std::string_view language : {kEnglish, std::string_view("ar")}) {
    for (const TextTable table : EnumValues<TextTable>()) {
      std::map<std::string, std::string, std::less<>> fileOfKey;
      for (const std::string& path :
           engine::Resources::List(Format("texts/{0}", language), Format(".{0}.txt", table))) {
        const Texts texts = ParseTexts(table, engine::Resources::Read(path).value_or(""));
        for (const auto& [key, text] : texts) {
          // try_emplace keeps the path stored first, so a clash can be reported with both files.
          const auto [it, added] = fileOfKey.try_emplace(key, path);
          EXPECT_TRUE(added) << key << " is in " << it->second << " and in " << path;
        }
      }
    }
  }
}

// A line of a misc file without a key would be dropped, and its words never shown.
TEST(ShippedTexts, EveryLineOfAMiscFileHasItsKey) {
  for (const std::string& language : CommaList(Constants::SUPPORT_LANGUAGE)) {
    for (const std::string& path :
         engine::Resources::List(Format("texts/{0}", language), ".misc.txt")) {
      for (const std::string& line : Split(engine::Resources::Read(path).value_or(""), '\n')) {
        // Blank lines and comments need no key.
        if (IsBlank(line) || line.starts_with('#')) continue;
        // MatchesRegex has to match the whole line, so a key with a blank or a hyphen in it fails
        // as well.
        EXPECT_THAT(line, testing::MatchesRegex("[A-Za-z0-9_]+=.*")) << path;
      }
    }
  }
  EXPECT_THAT(I18NText("networkTip_networkFail"),
              testing::EndsWith(".\nChoose OK to leave the game, or Cancel to try again."));
}

// A share in a sentence is written by the percent helper, so that its sign sits where the player's
// language reads it ("40%", in Arabic "%40"); a text that wrote the sign itself would show it
// twice.
TEST(ShippedTexts, ASharesPercentSignIsTheHelpersOnly) {
  const MessageKey messages[] = {MessageKey::Barracks_cancel, MessageKey::Heal_cancel,
                                 MessageKey::BuildLevelDetail_cancel,
                                 MessageKey::ForgeUpgrade_cancel, MessageKey::Technology_cancel};
  const LocaleKey locales[] = {LocaleKey::BattlePass_diamondStoreDesc,
                               LocaleKey::HeroDetail_soldierTraitDamage};
  for (const auto [language, share] : {std::pair{"en", "40%"}, {"ar", "%40"}}) {
    Inst<LocaleManager>().SetLanguage(language);
    const std::string percent = GameUtils::FormatPercent("40");
    std::vector<std::pair<std::string_view, std::string>> shown;
    for (const MessageKey key : messages)
      shown.emplace_back(EnumName(key), MessageText(key, percent));
    for (const LocaleKey key : locales)
      shown.emplace_back(EnumName(key), LocaleText(key, percent, "500"));
    for (const auto& [key, text] : shown) {
      // The first check finds the sign on the side the language wants, and the count then catches
      // a text that adds a second sign of its own.
      EXPECT_THAT(text, testing::HasSubstr(share)) << language << " " << key;
      EXPECT_EQ(std::ranges::count(text, '%'), 1) << language << " " << key << ": " << text;
    }
  }
  Inst<LocaleManager>().SetLanguage("en");
  EXPECT_EQ(MessageText(MessageKey::Barracks_cancel, GameUtils::FormatPercent("40")),
            "Stop the training? Only 40% of the resources will be given back.");
}

}  // namespace
}  // namespace torvane
