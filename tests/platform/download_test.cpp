/*
 * Downloads from a fake web server, unpacks archives built in memory and opens links, then checks
 * the reported codes and what is left on disk. Download and unzip events are started first, and
 * one Advance of the engine loop must then have delivered their completions; RunToEnd wraps that
 * order for a single event. The fixtures only name paths under the temporary directory and create
 * nothing there. The password and link tests call their classes directly, without the loop.
 */
#include "platform/download.h"

#include <gmock/gmock.h>

#include "base/encoding.h"
#include "base/format.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/loop.h"
#include "platform/links.h"
#include "platform/unzip.h"
#include "tests/support/http/fake_web_server.h"
#include "tests/support/test_main.h"
#include "tests/support/zip/make_zip.h"

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace DownloadErrCode;
using testing::ElementsAre;

// Takes the work by value, so a test can run one const event twice while onComplete is set on a
// copy. The callback fills locals by reference, so it has to run before the return. The size check
// does not stop the function, but at(0) throws when nothing was reported.
template <class Work>
Completion RunToEnd(Work work) {
  std::vector<Completion> completions;
  Object owner;
  work.onComplete = {
      &owner, [&](int code, const std::string& text) { completions.push_back({code, text}); }};
  work.Start();
  Inst<engine::Loop>().Advance(0.1f);
  EXPECT_EQ(completions.size(), 1u);
  return completions.at(0);
}

class Download : public testing::Test {
 protected:
  const Path path = test::TempDir() / "files/res";
  // The partial file of a download to `path`: the same name with ".temp" added.
  const Path temp = test::TempDir() / "files/res.temp";
};

TEST_F(Download, AFileThatMatchesItsMd5IsNotFetchedAgain) {
  test::FakeWebServer server({.body = "content"});
  const DownloadThreadEvent download{server.Url(), path, ToLower(Md5Hex("content"))};
  EXPECT_EQ(RunToEnd(download).code, SUCC);
  // The file from the first run already has this md5, so the server's count stays at 1.
  EXPECT_EQ(RunToEnd(download).code, SUCC);
  EXPECT_EQ(ReadFile(path), "content");
  EXPECT_EQ(server.Requests().size(), 1u);

  // Without an md5 there is nothing to compare the file with, so it is fetched again and the count
  // becomes 2.
  EXPECT_EQ(RunToEnd(DownloadThreadEvent{server.Url(), path}).code, SUCC);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(Download, AWrongMd5LeavesNothing) {
  test::FakeWebServer server({.body = "content"});
  const Completion result = RunToEnd(DownloadThreadEvent{server.Url(), path, Md5Hex("other")});
  EXPECT_EQ(result.message, "download incomplete file");
  // Covers the temporary file as well as the final one, since both would lie in this directory.
  // is_empty throws if the directory does not exist.
  EXPECT_TRUE(fs::is_empty(path.parent_path()));
}

TEST_F(Download, FailuresHaveTheirCodes) {
  // 404 and 500 share one code, while 204 and 206 come back as themselves. A 206 is a failure here
  // because no size was given; the test with a size accepts it.
  for (const auto& [status, code] :
       {std::pair{404, HTTP_WEB_EXCEPTION}, {500, HTTP_WEB_EXCEPTION}, {204, 204}, {206, 206}}) {
    test::FakeWebServer server({.status = status});
    EXPECT_EQ(RunToEnd(DownloadThreadEvent{server.Url(), path}).code, code) << status;
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(RunToEnd(DownloadThreadEvent{"", path}).message, "url error");
  EXPECT_EQ(RunToEnd(DownloadThreadEvent{"file:///etc/passwd", path}).code, HTTP_WEB_EXCEPTION);
  // The target's parent is the temporary path itself, and the failure reported is the directory's,
  // not the connection's.
  EXPECT_THAT(RunToEnd(DownloadThreadEvent{"http://127.0.0.1:1", temp / "inside"}).message,
              testing::EndsWith("directory create fail"));
}

// Four of ten bytes are already there, so the request asks for "bytes=4-". A 206 brings "456789"
// to append. A 200 brings all ten bytes, which must replace the old four, or the file would become
// "01230123456789".
TEST_F(Download, WithASizeItGoesOnWhereItStopped) {
  const std::string whole = "0123456789";
  const std::string md5 = Md5Hex(whole);
  for (const int status : {206, 200}) {
    // The first round leaves a finished file with the right md5; if it stayed, the second round
    // would send no request.
    fs::remove(path);
    WriteFileAtomic(temp, "0123");
    // The library cuts the range out of a 206 by itself; the 200 is a server that ignores it.
    test::FakeWebServer server({.status = status, .body = whole, .ignoresRange = status == 200});
    Object owner;
    // Keeps the last report only. It must be 10 of 10, so the four bytes from before count as
    // progress too.
    std::pair<int64_t, int64_t> progress;
    const ProgressCallback note{&owner, [&](int64_t now, int64_t all) { progress = {now, all}; }};

    // The last argument is the size of the whole file, not of the part still to come.
    DownloadThreadEvent download{server.Url(), path, md5, 10};
    download.progressChange = note;
    EXPECT_EQ(RunToEnd(download).code, SUCC) << status;
    EXPECT_EQ(ReadFile(path), whole);
    EXPECT_EQ(server.Requests().at(0).headers["Range"], "bytes=4-");
    EXPECT_THAT(progress, testing::Pair(10, 10));
  }
}

TEST_F(Download, DownloadsOfOnePathTakeTurnsAndTheLastStartedStays) {
  // The quicker one, done first, would move their shared temporary file away while the slower
  // one still writes into it.
  test::FakeWebServer slow({.body = "the slow answer", .delay = std::chrono::milliseconds(300)});
  test::FakeWebServer quick({.body = "quick"});
  std::vector<Completion> completions;
  Object owner;
  for (const auto* server : {&slow, &quick}) {
    // This event goes out of scope at the end of the round, possibly before its download is done,
    // so the running work must not depend on it.
    DownloadThreadEvent download{server->Url(), path};
    download.onComplete = {
        &owner, [&](int code, const std::string& text) { completions.push_back({code, text}); }};
    download.Start();
  }
  Inst<engine::Loop>().Advance(0.1f);
  ASSERT_EQ(completions.size(), 2u);
  for (const Completion& completion : completions) EXPECT_EQ(completion.code, SUCC);
  // The slow download was started first, so its text must not be what remains, however late its
  // answer arrives.
  EXPECT_EQ(ReadFile(path), "quick");
  EXPECT_FALSE(fs::exists(temp));
}

class Unzip : public testing::Test {
 protected:
  // Overwrites the archive on each call, so one test can unpack several. Joining with "" gives the
  // target a trailing separator.
  Completion Unpack(const std::string& bytes) {
    WriteFileAtomic(archive, bytes);
    return RunToEnd(ExtraZipThreadEvent{archive, folder / ""});
  }

  const Path archive = test::TempDir() / "archive";
  const Path folder = test::TempDir() / "res";
};

TEST_F(Unzip, ReplacesWhatTheArchiveHoldsAndKeepsTheRest) {
  WriteFileAtomic(folder / "a/old", "kept");
  WriteFileAtomic(folder / "a/b", "before");
  // The file to be replaced is read-only, which must not stop the unpacking.
  fs::permissions(folder / "a/b", fs::perms::owner_read);

  std::vector<std::string> warnings;
  {
    // Every unpacking names its archive and its temporary folder in one warning, also when it goes
    // well.
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) warnings.emplace_back(line);
    });
    EXPECT_EQ(Unpack(test::MakeZip({{"a/b", "after"}, {"empty/", ""}})).code, SUCC);
  }
  // The list must match exactly, so a second warning would fail the test as well.
  EXPECT_THAT(warnings, testing::ElementsAre(Format(
                            ">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip   _zipFile = {0}  "
                            "_tmpPath = {1}",
                            archive.string(), (test::TempDir() / "res_tmp_tmp/").string())));
  EXPECT_EQ(ReadFile(folder / "a/b"), "after");
  EXPECT_EQ(ReadFile(folder / "a/old"), "kept");
  EXPECT_TRUE(fs::is_directory(folder / "empty"));
  EXPECT_FALSE(fs::exists(test::TempDir() / "res_tmp_tmp"));
}

TEST_F(Unzip, AnArchiveThatTheStrictExtractorRefusesIsReadByTheNext) {
  std::string bytes = test::MakeZip({{"name", "content"}});
  // A local header has 30 fixed bytes before the name, so this turns "name" into "Name" there
  // only. The file must appear under the directory's spelling.
  bytes[30] = 'N';  // the entry's own header now disagrees with the archive's directory

  EXPECT_EQ(Unpack(bytes).code, SUCC);
  EXPECT_EQ(ReadFile(folder / "name"), "content");
}

TEST_F(Unzip, AnArchiveWithoutItsDirectoryIsReadEntryByEntry) {
  const test::ExpectError error("[ZipUtility.UnzipFile]");
  const std::string whole =
      test::MakeZip({{"a/b", std::string(40000, 'x')}, {"c", "short"}, {"d/", ""}});
  // "PK\x01\x02" opens the first record of the archive's directory, so the cut leaves nothing but
  // the entries with their own headers.
  EXPECT_EQ(Unpack(whole.substr(0, whole.find("PK\x01\x02"))).code, SUCC);
  EXPECT_EQ(ReadFile(folder / "a/b"), std::string(40000, 'x'));
  EXPECT_EQ(ReadFile(folder / "c"), "short");
  EXPECT_TRUE(fs::is_directory(folder / "d"));

  std::string damaged = whole.substr(0, whole.find("PK\x01\x02"));
  // "short" becomes "sHort": the length stays the same, so only the checksum can tell.
  damaged[damaged.find("short") + 1] = 'H';
  EXPECT_EQ(Unpack(damaged).code, ZIP_EXTRA_ERR) << "its checksum does not match";

  // As a writer that cannot seek back makes it: the sizes follow the entry's data.
  std::string streamed = test::MakeZip({{"big", std::string(40000, 'y')}});
  streamed.resize(streamed.find("PK\x01\x02"));
  // From offset 14 a local header holds the checksum, the packed size and the unpacked size, four
  // bytes each.
  const std::string sizes = streamed.substr(14, 12);
  // Bit 3 of the flags at offset 6 announces that these three values come after the data, so the
  // header's own are zeroed and the twelve bytes are put behind the "PK\x07\x08" mark.
  streamed[6] |= 8;
  streamed.replace(14, 12, std::string(12, '\0'));
  EXPECT_EQ(Unpack(streamed + "PK\x07\x08" + sizes).code, SUCC);
  EXPECT_EQ(ReadFile(folder / "big"), std::string(40000, 'y'));
}

// The second archive has a harmless entry "a" before the one that climbs out, so an empty folder
// shows that nothing is kept from a refused archive. The others are no archive at all, an absolute
// path and a backslash path.
TEST_F(Unzip, ABadArchiveChangesNothingAndNoEntryLeavesTheFolder) {
  const test::ExpectError error("[ZipUtility.UnzipFile]");
  const Path outside = test::TempDir() / "outside";
  for (const std::string& bytes :
       {std::string("not an archive"), test::MakeZip({{"a", "x"}, {"b/../../outside", "x"}}),
        test::MakeZip({{outside.string(), "x"}}), test::MakeZip({{"..\\outside", "x"}})}) {
    EXPECT_EQ(Unpack(bytes).code, ZIP_EXTRA_ERR);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(outside));
  }
}

TEST_F(Unzip, TheToolTakesAPasswordAndSkipsWhatItsCallbackDeclines) {
  // Collects one result for each UnzipBytes call, in order: false for the wrong password, then
  // true. "other" is declined, so only "wanted" reaches the folder.
  struct OnlyWanted : ZipTool::UnzipCallback {
    bool OnPreUnzip(const ZipTool::Entry& entry) override { return entry.name == "wanted"; }
    void OnFinished(bool result) override { results.push_back(result); }
    std::vector<bool> results;
  } callback;
  const std::string bytes = test::MakeZip({{"other", "1"}, {"wanted", "2"}}, "secret");

  const test::ExpectError error("[ZipUtility.UnzipFile]");
  ZipTool::UnzipBytes(bytes, folder, "wrong", &callback);
  ZipTool::UnzipBytes(bytes, folder, "secret", &callback);
  EXPECT_THAT(callback.results, ElementsAre(false, true));
  EXPECT_THAT(ListFiles(folder), ElementsAre(folder / "wanted"));
}

TEST(Links, OpensOnlyWebAddressesAndItsOwnMails) {
  Links links;
  // Besides foreign schemes, this refuses an empty text, something that looks like a command-line
  // option, and web addresses containing a space or a line break. A mailto address is refused too,
  // since mails have to go through Mail.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:a@b.c",
                          "http://a.example/ b", "https://a.example/\n"}) {
    EXPECT_FALSE(links.Open(url)) << url;
  }
  links.Open("HTTPS://a.example/get?id=1");
  // The "?" and "=" in the address are escaped to %3F and %3D, so "cc=x" stays part of the address
  // and does not become a field of the mail.
  links.Mail("help@a.example?cc=x", "a&b", "one\ntwo");
  EXPECT_THAT(links.Opened(),
              ElementsAre("HTTPS://a.example/get?id=1",
                          "mailto:help@a.example%3Fcc%3Dx?subject=a%26b&body=one%0Atwo"));
}

}  // namespace
}  // namespace torvane::platform
