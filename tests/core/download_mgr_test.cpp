/*
 * Covers the choice of a resource archive from a downloaded list, the version file that records
 * what is installed, the names and places of Android expansion files, and the maintenance notice.
 * The version file links most of these: SaveResVersionAndMd5 writes it, and the choice of archive
 * and HasUnzipObb both depend on it. The cases therefore set an installed version before they ask.
 */
#include "core/download_mgr.h"

#include <gmock/gmock.h>

#include "base/registry.h"
#include "engine/device.h"
#include "platform/expansion_file.h"

namespace torvane {
namespace {

TEST(DownloadMgr, ChoosesTheArchiveByTheInstalledVersion) {
  // Size and build code may come as numbers or as text; the "9" here is read as 9.
  const std::string full =
      R"("fullzip": {"buildcode": 120, "name": "full", "size": "9", "md5": "A"})";
  const std::string list = "{" + full + R"(, "updateList": [
      {"buildcode": "0117", "name": "padded", "size": 1, "md5": "B"},
      {"buildcode": 118, "name": "from118", "size": 2, "md5": "C"}]})";
  const std::string noUpdateList = "{" + full + "}";
  const struct {
    std::string installed, list, archive;
    // An installed version equal to or above the full one needs nothing. Below it, an exact match
    // in the update list gives the smaller archive, so 118 gets from118, but 117 does not match
    // the padded "0117" and falls back to the full one. A version that is no number also gets the
    // full archive. Without an update list, 118 gets nothing.
    int size;
  } cases[] = {{"120", list, "", 0},         {"121", list, "", 0},   {"118", list, "from118", 2},
               {"117", list, "full", 9},     {"x", list, "full", 9}, {"", noUpdateList, "full", 9},
               {"118", noUpdateList, "", 0}, {"", "{}", "", 0},      {"", "[", "", 0}};

  for (const auto& [installed, json, name, size] : cases) {
    DownloadMgr::SaveResVersionAndMd5(installed, "");
    // When there is nothing to download the result is empty, and the stand-by archive with version
    // 120 lets the same checks run for such cases.
    const ResArchive archive = DownloadMgr::ParseFlstJsonStr(json).value_or(ResArchive{"120"});
    EXPECT_EQ(archive.name, name) << installed;
    EXPECT_EQ(archive.fullVersion, "120");
    EXPECT_EQ(DownloadMgr::CheckFlst4NeedDownRes(json), size) << installed;
  }

  DownloadMgr::SaveResVersionAndMd5("118", "");
  // Called without a text, the check reads the list from its saved path, and a missing file counts
  // as nothing to download.
  EXPECT_EQ(DownloadMgr::CheckFlst4NeedDownRes(), 0) << "no saved list";
  WriteFileAtomic(DownloadMgr::DownLoadFlistSavePath(), list);
  EXPECT_EQ(DownloadMgr::CheckFlst4NeedDownRes(), 2);
}

TEST(DownloadMgr, TheExpansionFileIsUnpackedUntilAVersionAsNewAsTheAppIsInstalled) {
  auto& obb = Inst<platform::ObbService>();
  EXPECT_FALSE(DownloadMgr::HasUnzipObb()) << "nothing installed";
  const struct {
    const char* installed;
    int versionCode;
    bool unpacked;
  } cases[] = {{"120", 120, true}, {"120", 121, false}, {"1.0.1", 1, false}, {"x", 0, false}};
  // The installed version must be a whole number no lower than the app's version code. "x" does
  // not pass even against 0, so text that cannot be read is not taken as zero.
  for (const auto& [installed, versionCode, unpacked] : cases) {
    obb.Populate("a.b", versionCode, std::nullopt);
    DownloadMgr::SaveResVersionAndMd5(installed, "");
    EXPECT_EQ(DownloadMgr::HasUnzipObb(), unpacked) << installed << " " << versionCode;
  }
  DownloadMgr::OnUnzipObbComplete(121);
  EXPECT_TRUE(DownloadMgr::HasUnzipObb());
  // The file holds the version and the checksum on a line each; unpacking leaves the checksum line
  // empty.
  EXPECT_EQ(ReadFile(DownloadMgr::UnzipDstPath() / "torvane-res-version"), "121\n\n");
}

TEST(ObbService, NamesTheFilesAfterThePackageAndTheVersion) {
  platform::ObbService obb;
  obb.Populate("a.b", 7, std::nullopt);
  // Without shared storage the folder part is empty, which leaves a bare slash. The variant that
  // checks for the file gives nothing instead.
  EXPECT_EQ(obb.GetMainOBBPathWithoutCheckFile(), "/main.7.a.b.obb");
  EXPECT_EQ(obb.GetMainOBBPath(), std::nullopt) << "no shared storage";

  TempFolder storage;
  obb.Populate("a.b", 7, storage.path());
  const Path folder = storage / "Android/obb/a.b";
  EXPECT_EQ(obb.GetMainOBBPathWithoutCheckFile(), folder / "main.7.a.b.obb");
  EXPECT_EQ(obb.GetPatchOBBPath(), std::nullopt) << "not there";
  WriteFileAtomic(folder / "patch.7.a.b.obb", "");
  EXPECT_EQ(obb.GetPatchOBBPath(), folder / "patch.7.a.b.obb");

  obb.GetExpansionFilePath(platform::ObbService::Environment_MediaMounted, "/elsewhere");
  EXPECT_EQ(obb.GetPatchOBBPath(), folder / "patch.7.a.b.obb") << "found once, when created";

  obb.Populate("../a.b", 7, storage.path());
  EXPECT_EQ(obb.GetPatchOBBPath(), std::nullopt);

  obb.Populate("a.b", 7, std::nullopt);
  EXPECT_EQ(obb.GetEditorPath("main", 7), std::nullopt);
  WriteFileAtomic(engine::Device::DataFolder() / "torvane/main.7.a.b.obb", "");
  // The editor path lies in a folder of its own below the data folder and is also given just when
  // the file exists.
  EXPECT_EQ(obb.GetEditorPath("main", 7), engine::Device::DataFolder() / "torvane/main.7.a.b.obb");
}

TEST(DownloadMgr, AVersionFileThatIsNotTwoLinesIsDeleted) {
  DownloadMgr::SaveResVersionAndMd5("7", "");
  EXPECT_EQ(DownloadMgr::ResVersionInApk(), "7");

  const Path file = DownloadMgr::UnzipDstPath() / "torvane-res-version";
  // These have no line, one line and three lines. A version with an empty checksum, as saved
  // above, still counts as two.
  for (const char* text : {"", "7\n", "7\nA\nB\n"}) {
    WriteFileAtomic(file, text);
    // The check itself deletes the malformed file, so the next start begins as if nothing were
    // installed.
    EXPECT_FALSE(DownloadMgr::CouldIgnoreResDownload());
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST(DownloadMgr, ReadsOnlyASoundFirstNotice) {
  for (const char* text :
       {"[]", "{", R"([{"endTime": "soon", "content": ""}])", R"([{"endTime": 5}])"}) {
    WriteFileAtomic(DownloadMgr::MaintainSavePath(), text);
    EXPECT_FALSE(DownloadMgr::ParseMaintainFile()) << text;
  }
  // The end time may be text, and the second entry, which is no notice at all, is not looked at.
  WriteFileAtomic(DownloadMgr::MaintainSavePath(), R"([{"endTime": "5", "content": "Soon"}, 0])");
  EXPECT_EQ(DownloadMgr::ParseMaintainFile()->Endtime, 5);
}

}  // namespace
}  // namespace torvane
