/*
 * Builds small trees under the test's temporary directory, then copies, counts, moves and deletes
 * them, once where the steps can succeed and once where a directory stands where a file should go.
 * The failures are checked by return value, by what is left on disk and by the start of the logged
 * line.
 */
#include "core/file_utils.h"

#include <gtest/gtest.h>

#include "tests/support/test_main.h"

namespace torvane::FileUtils {
namespace {

namespace fs = std::filesystem;

TEST(FileUtils, CopiesATreeOverReadOnlyFilesAndDeletesIt) {
  const Path from = test::TempDir() / "from", to = test::TempDir() / "to";
  WriteFileAtomic(from / "a.zip", "new");
  WriteFileAtomic(from / "deep/b.txt", "b");
  WriteFileAtomic(to / "a.zip", "old");
  fs::permissions(to / "a.zip", fs::perms::owner_read);
  EXPECT_TRUE(CopyDirectory(from, to));
  EXPECT_EQ(ReadFile(to / "a.zip"), "new");
  EXPECT_EQ(GetFilesCount(to), 2);
  EXPECT_EQ(GetFilesCount(to, "*.txt"), 1);

  // The link leads back to the source, so the count of 2 below proves that deleting the folder
  // removes the link and not its target.
  fs::create_directory_symlink(from, to / "link");
  EXPECT_TRUE(DeleteFolder(to));
  EXPECT_FALSE(fs::exists(to));
  EXPECT_EQ(GetFilesCount(from), 2);
  EXPECT_TRUE(DeleteFile(to / "missing"));
}

TEST(FileUtils, AFailureIsFalseAndALogLine) {
  const Path& root = test::TempDir();
  WriteFileAtomic(root / "from/deep/file", "new");
  // deep/file is a directory here but a file in the source, so the copy must fail.
  WriteFileAtomic(root / "to/deep/file/in_the_way", "old");
  const test::ExpectError copy("copy file "), move("move file "),
      remove("delete directory error: ");
  EXPECT_FALSE(CopyDirectory(root / "from", root / "to"));
  EXPECT_FALSE(MoveFile(root / "from/deep/file", root / "to/deep/file/in_the_way"));
  EXPECT_EQ(ReadFile(root / "to/deep/file/in_the_way"), "old");
  EXPECT_FALSE(DeleteFolder(root / "missing"));
  EXPECT_TRUE(MoveFile(root / "from/deep/file", root / "moved"));
}

}  // namespace
}  // namespace torvane::FileUtils
