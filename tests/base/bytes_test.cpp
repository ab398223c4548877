/*
 * Checks the helpers that turn bytes into other bytes or text and the ones that put them on disk.
 * The encoding and gzip cases run mostly in memory, while those that touch files each work in a
 * TempFolder of their own, so they share no state. Bad input is expected to come back as an empty
 * result or false, not as an exception. The last test builds draft names in the form that the
 * atomic write uses, then checks that the clean-up matches just that form.
 */
#include <gtest/gtest.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/gzip.h"
#include "base/random.h"

namespace torvane {
namespace {

TEST(Encoding, Md5MatchesTheKnownDigests) {
  EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  const TempFolder folder;
  // Long enough that a digest taken from the file in smaller blocks must carry its state from one
  // to the next.
  const std::string bytes(200'000, 'x');
  WriteFileAtomic(folder / "file", bytes);
  EXPECT_EQ(Md5HexOfFile(folder / "file"), Md5Hex(bytes));
  EXPECT_FALSE(Md5HexOfFile(folder / "missing"));
  // Some platforms open a folder like a file and then read nothing from it; that must not pass for
  // the digest of empty input.
  EXPECT_FALSE(Md5HexOfFile(folder.path()));
}

TEST(Encoding, Base64GoesBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    // The line break after the text must be skipped, even when it is all there is.
    EXPECT_EQ(Base64Decode(text + "\n"), bytes);
  }
  // In turn: padding left out, too much padding, data after the padding, and a character outside
  // the alphabet.
  for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Z!=="}) EXPECT_FALSE(Base64Decode(bad));
}

TEST(Encoding, PercentEscapesAllThatCouldEndAField) {
  EXPECT_EQ(PercentEncode("a b&/+\r\né~"), "a%20b%26%2F%2B%0D%0A%C3%A9~");
  // An escape that lacks two hex digits stays as typed, so "%zz" and "%4" survive, while "%C3%a9"
  // gives the two bytes of é in either case of digit.
  EXPECT_EQ(PercentDecode("%zz%4%C3%a9"), "%zz%4é");
}

TEST(Gzip, UnpacksOnlyWholeStreamsWithinTheLimit) {
  const std::string bytes(100'000, 'a');
  std::string packed = Gzip(bytes);
  EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
  EXPECT_EQ(Gunzip(packed, bytes.size()), bytes);
  EXPECT_EQ(Gunzip(Gzip(""), 0), "");
  // The limit is inclusive: 100,000 bytes pass under a limit of 100,000 and fail under 99,999.
  EXPECT_FALSE(Gunzip(packed, bytes.size() - 1));
  EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1), bytes.size()));
  EXPECT_FALSE(Gunzip("", 10));
  // A gzip stream ends with a four-byte checksum and a four-byte length. The sixth byte from the
  // end lies in the checksum, so the data still unpacks to the right length and only the checksum
  // can tell.
  packed[packed.size() - 6] ^= 1;
  EXPECT_FALSE(Gunzip(packed, bytes.size()));
}

TEST(Files, AreReplacedWholeAndLeaveNoDraft) {
  using std::filesystem::perms;
  const TempFolder folder;
  const Path path = folder / "new/secret";
  EXPECT_TRUE(WriteFileAtomic(path, "the old bytes"));
  EXPECT_TRUE(WriteFileAtomic(path, "new", FileAccess::OwnerOnly));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(status(path).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_FALSE(WriteFileAtomic(folder / "new", "a folder is in the way"));
  // The failed write must take its draft away again. The listing does not go into "new", so the
  // file there does not show.
  EXPECT_TRUE(ListFiles(folder.path()).empty());
  EXPECT_EQ(ListFiles(folder / "new"), std::vector{path});
  EXPECT_FALSE(ReadFile(folder / "new"));
}

TEST(Files, AJoinedPathStaysInsideItsRoot) {
  // A backslash separates folders too, and two dots climb only when they are a whole part of the
  // path.
  EXPECT_EQ(JoinInside("/root", "a\\b..c"), Path("/root/a/b..c"));
  for (const char* bad : {"", "/etc/passwd", "..", "a/../../b", "..\\b"}) {
    EXPECT_FALSE(JoinInside("/root", bad)) << bad;
  }
  // The view holds four characters with a zero in the middle; a system call that stops at the zero
  // would see "..".
  EXPECT_FALSE(JoinInside("/root", std::string_view("..\0x", 4)));
}

// A draft's name, as WriteFileAtomic gives it.
std::string Draft() { return "." + NewGuid() + ".tmp"; }

TEST(Files, OnlyTheDraftsThatAKilledWriteLeftAreRemoved) {
  namespace fs = std::filesystem;
  using namespace std::chrono_literals;
  const TempFolder folder;
  // ASSERT_TRUE leaves only the lambda, so after a failed write the test itself goes on.
  const auto make = [&](const Path& name, std::chrono::seconds age) {
    ASSERT_TRUE(WriteFileAtomic(folder / name, "bytes"));
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
  };
  const Path old = Draft(), deep = Path("server/lords") / Draft(), fresh = Draft();
  make(old, 2h);
  make(deep, 61s);
  make(fresh, 5s);  // perhaps another run's, still being written
  // Near misses of a draft's name, each two hours old so that the name alone can save them: no
  // dot, another ending, something before the dot, or 36 characters without the hyphens in their
  // places.
  const std::vector<Path> kept = {
      "preferences", "notes.tmp", "." + NewGuid() + ".temp", "x" + Draft(),
      // A download that grows in place, to be resumed.
      "torvane/res.torvane.temp", ".0123456789abcdef0123456789abcdef0123.tmp",
      "." + NewGuid().replace(8, 1, "x") + ".tmp"};
  for (const Path& name : kept) make(name, 2h);
  fs::create_directories(folder / Draft());

  EXPECT_EQ(RemoveStaleDrafts(folder.path()), 2);
  EXPECT_FALSE(fs::exists(folder / old));
  EXPECT_FALSE(fs::exists(folder / deep));
  EXPECT_TRUE(fs::exists(folder / fresh));
  for (const Path& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;

  EXPECT_EQ(RemoveStaleDrafts(folder / "missing"), 0);
}

}  // namespace
}  // namespace torvane
