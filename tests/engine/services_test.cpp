/*
 * Checks the services beside the scene: saved preferences, resource lookup, XML errors, path
 * patterns, locale names and sound. The largest part writes a good preferences file, damages it,
 * opens it again and compares what was found, kept and set aside. Opening reads the file or falls
 * back on its copy; mended values reach the disk with the loop step that follows, so checks on
 * disk come after a step. Cases that share a folder first clear what would disturb them.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <functional>

#include "base/files.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "engine/path_pattern.h"
#include "engine/prefs.h"
#include "engine/sound.h"
#include "engine/xml.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Prefs, SurviveARestartInAPrivateFile) {
  const Path file = test::TempDir() / "new/prefs";
  // The explicit length keeps the zero byte and the z after it, where a plain literal would end.
  // Quotes, a backslash and a line reading "end" try the file's own syntax.
  const std::string awkward("a \"b\"\\\nend\n\0z", 13);
  Prefs::Open(file);
  Prefs::SetInt("count", -3);
  Prefs::SetFloat("volume", 0.1f);
  Prefs::SetString(awkward, awkward);
  Prefs::SetInt("gone", 1);
  Prefs::DeleteKey("gone");
  // Save is not called: a step is enough to bring the changes to disk.
  Inst<Loop>().Step();
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);

  EndRun();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("count"), -3);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Prefs::GetString(awkward), awkward);
  // A value of another type gives the fallback and is not converted.
  EXPECT_EQ(Prefs::GetString("count", "none"), "none");
  EXPECT_FALSE(Prefs::HasKey("gone"));
}

// A full device, or anything else that refuses the write, is told of, and what was not written is
// written with the next change.
TEST(Prefs, AWriteThatFailsIsToldOfAndMadeGoodByTheNext) {
  namespace fs = std::filesystem;
  const Path file = test::TempDir() / "refused/prefs";
  Prefs::Open(file);
  struct Listener : Object {
    int told = 0;
  } listener;
  Prefs::OnWriteFailed().Add(&listener, [&listener] { ++listener.told; });
  Prefs::SetInt("kept", 1);
  Inst<Loop>().Step();
  ASSERT_EQ(listener.told, 0);

  // A folder that is not empty stands where the file is to go, even for the superuser.
  fs::remove(file);
  fs::create_directories(file / "in the way");
  Prefs::SetInt("volume", 3);
  Inst<Loop>().Step();
  EXPECT_EQ(listener.told, 1);
  Inst<Loop>().Step();
  EXPECT_EQ(listener.told, 1) << "tried again only with a change";

  fs::remove_all(file);
  // Just the music changes here, yet the volume refused earlier must reach the file with it.
  Prefs::SetInt("music", 0);
  Inst<Loop>().Step();
  EXPECT_EQ(listener.told, 1);
  EndRun();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
  EXPECT_EQ(Prefs::GetInt("volume"), 3);
  // Its value 0 is also what a missing key gives, so the key itself is asked for.
  EXPECT_TRUE(Prefs::HasKey("music"));
}

// A player's values, the passport among them, around which files are damaged.
struct DamagedPrefs : testing::Test {
  // The passport holds a line break and quotes, so that its escaping is tried too. Save leaves
  // both the file and its copy behind; whole keeps the good bytes from which the tests make their
  // damaged ones.
  DamagedPrefs() {
    Prefs::Open(file);
    Prefs::SetInt("1001000001_count", 5);
    Prefs::SetFloat("MusicVolume", 0.25f);
    Prefs::SetString("passport", "4f1c\n\"x\"");
    Prefs::SetString("zone", "last");
    Prefs::Save();
    whole = ReadFile(file).value();
  }

  // The files set aside, in the order they were.
  std::vector<std::string> SetAside() const {
    // Looks at three names and skips those that are not there, so a fourth file set aside would go
    // unseen.
    std::vector<std::string> asides;
    for (const char* name : {".damaged", ".2.damaged", ".3.damaged"}) {
      if (auto bytes = ReadFile(file.string() + name)) asides.push_back(std::move(*bytes));
    }
    return asides;
  }

  // Must stay above copy, which is built from it: members are initialised in the order they are
  // declared.
  const Path file = test::TempDir() / "prefs";
  const Path copy = file.string() + ".backup";
  std::string whole;
};

// The copy is left out, as a file of an older version has none.
TEST_F(DamagedPrefs, EveryLineThatReadsIsKeptWithThePassport) {
  // Changes the first match alone. A pattern that is absent makes replace throw, so a case cannot
  // pass on undamaged bytes.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string bytes = whole;
    return bytes.replace(bytes.find(from), from.size(), to);
  };
  // Losses go by line: the cut after "la" costs just the zone, the last value in the file. A
  // missing last line or a spoilt first one costs no value, yet still counts as damage.
  const struct {
    const char* damage;
    std::string bytes;
    std::vector<std::string> lost;
  } cases[] = {
      {"cut short", whole.substr(0, whole.find("last") + 2), {"zone"}},
      {"its last line missing", whole.substr(0, whole.find("end\n")), {}},
      {"a bad value", replaced("_count\" 5", "_count\" x5"), {"1001000001_count"}},
      {"a value out of range",
       replaced("_count\" 5", "_count\" 99999999999"),
       {"1001000001_count"}},
      {"its first line spoilt", replaced("torvane-prefs-1", "torvane-pr\xff"), {}},
      {"an unclosed text", replaced("\"last\"", "\"last"), {"zone"}},
  };
  for (const auto& [damage, bytes, lost] : cases) {
    SCOPED_TRACE(damage);
    // The round before left a new copy and a set-aside file. With that copy still there, the file
    // could be restored from it and nothing would be lost.
    std::filesystem::remove(copy);
    std::filesystem::remove(file.string() + ".damaged");
    WriteFileAtomic(file, bytes);
    Prefs::Open(file);
    const auto kept = [&](const char* key) { return std::ranges::find(lost, key) == lost.end(); };
    EXPECT_EQ(Prefs::LastOpened(), Prefs::Found::Damaged);
    EXPECT_EQ(Prefs::GetString("passport"), "4f1c\n\"x\"");
    EXPECT_EQ(Prefs::GetInt("1001000001_count"), kept("1001000001_count") ? 5 : 0);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Prefs::HasKey("zone"), kept("zone"));
    EXPECT_THAT(SetAside(), ElementsAre(bytes));

    // What was kept is written again whole, and reads back without a flaw.
    Inst<Loop>().Step();
    const std::string mended = ReadFile(file).value();
    EXPECT_THAT(mended, testing::EndsWith("\nend\n"));
    EXPECT_EQ(ReadFile(copy), mended);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::LastOpened(), Prefs::Found::Whole);
    EXPECT_EQ(Prefs::GetString("passport"), "4f1c\n\"x\"");
    EXPECT_EQ(ReadFile(file).value(), mended);
  }
}

TEST_F(DamagedPrefs, ThePassportOutlivesEveryDamageThatLeavesAGoodCopy) {
  using enum Prefs::Found;
  // The passport is the first text value in the file, so this cut takes it and the zone and leaves
  // the numbers.
  const auto cutBefore = [](std::string bytes) { return bytes.substr(0, bytes.find("text")); };
  const auto cutInside = [](std::string bytes) { return bytes.substr(0, bytes.find("4f1c") + 2); };
  const auto dropLastLine = [](std::string bytes) { return bytes.substr(0, bytes.rfind("end")); };
  const auto crlf = [](std::string bytes) { return ReplaceAll(bytes, "\n", "\r\n"); };
  const auto empty = [](const std::string&) { return std::string(); };
  const struct {
    const char* damage;
    bool olderVersion;  // no copy stands beside the file
    std::vector<std::function<std::string(std::string)>> damages;
    Prefs::Found found;
    // How many of the last damaged versions must lie aside. CR LF followed by a dropped line gives
    // 1 of 2, since CR LF alone reads as whole.
    int setAside;
    bool passportKept = true;
  } cases[] = {
      {"cut before the passport's line", false, {cutBefore}, Restored, 1},
      {"cut inside the passport's line", false, {cutInside}, Restored, 1},
      {"an empty file", false, {empty}, Restored, 1},
      {"CR LF line endings", true, {crlf}, Whole, 0},
      {"CR LF, then the last line dropped", true, {crlf, dropLastLine}, Restored, 1},
      {"cut inside, then cut before", false, {cutInside, cutBefore}, Restored, 2},
      {"emptied twice", false, {empty, empty}, Restored, 2},
      {"cut before, with no copy", true, {cutBefore}, Damaged, 1, false},
      {"an empty file, with no copy", true, {empty}, Damaged, 1, false},
  };
  for (const auto& [damage, olderVersion, damages, found, setAside, passportKept] : cases) {
    SCOPED_TRACE(damage);
    namespace fs = std::filesystem;
    for (const auto& name : fs::directory_iterator(file.parent_path())) fs::remove(name.path());
    WriteFileAtomic(file, whole);
    // Even without a copy at the start, the second CR LF case is restored in its second round,
    // because the first opening and step made one.
    if (!olderVersion) WriteFileAtomic(copy, whole);
    std::vector<std::string> written;
    for (const auto& spoil : damages) {
      written.push_back(spoil(ReadFile(file).value()));
      WriteFileAtomic(file, written.back());
      Prefs::Open(file);
      Inst<Loop>().Step();
    }
    EXPECT_EQ(Prefs::LastOpened(), found);
    if (passportKept) {
      EXPECT_EQ(Prefs::GetString("passport"), "4f1c\n\"x\"");
      EXPECT_EQ(Prefs::GetInt("1001000001_count"), 5);
      EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
      EXPECT_EQ(Prefs::GetString("zone"), "last");
    } else {
      EXPECT_FALSE(Prefs::HasKey("passport"));
    }
    // No damaged file takes the place of one set aside before it.
    EXPECT_THAT(SetAside(), ElementsAreArray(written.end() - setAside, written.end()));
  }
}

TEST_F(DamagedPrefs, AFileThatIsGoneIsReadFromItsCopy) {
  std::filesystem::remove(file);
  Prefs::Open(file);
  EXPECT_EQ(Prefs::LastOpened(), Prefs::Found::Restored);
  EXPECT_EQ(Prefs::GetString("passport"), "4f1c\n\"x\"");
  Inst<Loop>().Step();
  EXPECT_EQ(ReadFile(file), whole);
}

// A copy damaged with its file is kept aside as the file is, before the values that could be read
// are written over it: its lines that no longer read may be the last trace of the passport.
TEST_F(DamagedPrefs, ADamagedCopyIsKeptAsideBeforeAGoodOneTakesItsPlace) {
  // Neither version holds a readable passport: one breaks off within it, the other before it. So
  // the outcome is Damaged even though a copy exists.
  const std::string cutInside = whole.substr(0, whole.find("4f1c") + 2);
  const std::string cutBefore = whole.substr(0, whole.find("text"));
  for (const bool fileGone : {false, true}) {
    SCOPED_TRACE(fileGone ? "the file gone" : "the file cut before the passport");
    namespace fs = std::filesystem;
    for (const auto& name : fs::directory_iterator(file.parent_path())) fs::remove(name.path());
    if (!fileGone) WriteFileAtomic(file, cutBefore);
    WriteFileAtomic(copy, cutInside);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::LastOpened(), Prefs::Found::Damaged);
    EXPECT_FALSE(Prefs::HasKey("passport"));
    Inst<Loop>().Step();
    EXPECT_EQ(ReadFile(copy.string() + ".damaged"), cutInside);
    // With the file gone there was nothing to set aside, hence no value is expected.
    EXPECT_EQ(ReadFile(file.string() + ".damaged"),
              fileGone ? std::nullopt : std::optional(cutBefore));
    EXPECT_EQ(ReadFile(copy), ReadFile(file)) << "a good copy of what was kept";
  }
}

TEST_F(DamagedPrefs, WhatCannotBeReadStopsTheStartAndIsNeverWrittenOver) {
  namespace fs = std::filesystem;
  const struct {
    const char* damage;
    std::function<void()> make;
  } cases[] = {
      {"a symlink loop", [&] { fs::remove(file), fs::create_symlink(file, file); }},
      {"a folder", [&] { fs::remove(file), fs::create_directory(file); }},
      {"no right to read it", [&] { fs::permissions(file, fs::perms::none); }},
  };
  for (const auto& [damage, make] : cases) {
    SCOPED_TRACE(damage);
    // Takes away what the case before left: remove deletes a link itself, and an empty folder,
    // which would stand in the way of the new file.
    fs::remove(file);
    WriteFileAtomic(file, whole);
    make();
    std::error_code unused;
    // The error code keeps the symlink loop from throwing here. For root the file stays readable
    // despite its permissions, so that case would prove nothing and is skipped.
    if (fs::is_regular_file(file, unused) && access(file.c_str(), R_OK) == 0) continue;  // as root
    const fs::file_status before = fs::symlink_status(file);
    EXPECT_THAT([&] { Prefs::Open(file); },
                ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string())));
    // After the failed opening, neither Save nor a step may touch what stands at the path.
    Prefs::SetString("passport", "new");
    Prefs::Save();
    Inst<Loop>().Step();
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
  }
}

TEST(Resources, RefusePathsThatLeaveTheirRoot) {
  WriteFileAtomic(test::TempDir() / "root/a/in.txt", "in");
  // Lies beside the root and really exists, so the refusals below cannot come from a missing file.
  WriteFileAtomic(test::TempDir() / "secret.txt", "secret");
  Resources::AddRoot(test::TempDir() / "root");
  EXPECT_EQ(Resources::Read("a/in.txt"), "in");
  EXPECT_THAT(Resources::List("a"), ElementsAre("a/in.txt"));
  EXPECT_FALSE(Resources::Read("a/../../secret.txt"));
  EXPECT_FALSE(Resources::Read((test::TempDir() / "secret.txt").string()));
  EXPECT_TRUE(Resources::List("..").empty());
}

TEST(Xml, ErrorsNameTheFileAndLine) {
  EXPECT_THAT([] { ParseXml("<a>\n<b>\n</a>", "f.xml"); },
              ThrowsMessage<AssetError>(StartsWith("f.xml:3:")));
  EXPECT_THAT([] { ParseXml("<a>\n<b n='x'/></a>", "f.xml").children.at(0).Number("n"); },
              ThrowsMessage<AssetError>(StartsWith("f.xml:2:")));
}

// Spaces, tabs and line breaks part the words, a hyphen does not. An empty word, or one with a
// space in it, is among none.
TEST(Xml, IsAmongMatchesWholeWordsOnly) {
  const struct {
    std::string_view word, words;
    bool among;
  } cases[] = {
      {"width", "width height", true},
      {"height", "width height", true},
      {"height", "\twidth\n height ", true},
      {"eight", "width height", false},
      {"widt", "width height", false},
      {"heights", "width height", false},
      {"min-width", "width min-width", true},
      {"width", "min-width max-width", false},
      {"a b", "a b c", false},
      {"", "a b", false},
      {"a", "", false},
      {"b", "ab b", true},
  };
  for (const auto& [word, words, among] : cases) {
    EXPECT_EQ(IsAmong(word, words), among) << "'" << word << "' in '" << words << "'";
  }
}

TEST(PathPattern, CapturesAndPrefersTheRuleThatNamesMost) {
  const PathPattern pattern("*/{kind}_lv{level}");
  // The star takes two folders, a/b, and kind keeps its underscore and capital though LV matches
  // lv.
  EXPECT_THAT(pattern.Match("a/b/Town_hall_LV12").value(),
              ElementsAre(Pair("kind", "Town_hall"), Pair("level", "12")));
  // The folders and their slash may be missing altogether, but a capture does not run across a
  // slash.
  EXPECT_TRUE(pattern.Match("farm_lv1"));
  EXPECT_FALSE(pattern.Match("farm_lv1/roof"));
  // Naming the last part outweighs a longer run of named folders.
  EXPECT_GT(PathPattern("*/farm").Specificity(), PathPattern("prefab/buildings/*").Specificity());
}

// The region tells the two Chinese scripts apart, and the encoding is ignored. The three-letter
// fil must not be taken for fi, Finnish.
TEST(Device, NamesTheLanguageOfALocale) {
  EXPECT_EQ(Device::LanguageOfLocale("zh_TW.UTF-8"), "ChineseTraditional");
  EXPECT_EQ(Device::LanguageOfLocale("zh_CN"), "ChineseSimplified");
  EXPECT_EQ(Device::LanguageOfLocale("C.UTF-8"), "English");
  EXPECT_EQ(Device::LanguageOfLocale("fil_PH"), "Unknown");
}

TEST(Sound, SourcesKeepTimeWithAndWithoutADevice) {
  // SDL's dummy driver opens without sound hardware; it has to be chosen before OpenDevice.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const bool withDevice : {false, true}) {
    EndRun();
    if (withDevice) ASSERT_TRUE(Sound::OpenDevice());
    Sound::PlayOneShot(Sound::Load("no/such/sound"));
    SoundSource march;
    march.clip = Sound::Load("Sound/war/RunAudio");
    march.loop = true;
    // The half second is a delay, so the button's sound enters the history first and the march
    // during the advance.
    march.Play(0.5f);
    march.PlayOneShot(Sound::Load("Sound/button/default"));
    EXPECT_THAT(Sound::History(), ElementsAre("Sound/button/default"));
    Inst<Loop>().Advance(3);
    EXPECT_EQ(Sound::History().back(), "Sound/war/RunAudio");
    march.Pause();
    EXPECT_FALSE(march.IsPlaying());
    march.Resume();
    EXPECT_TRUE(march.IsPlaying());
  }
}

}  // namespace
}  // namespace torvane::engine
