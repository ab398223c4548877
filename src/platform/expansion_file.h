// The expansion file: the first resource archive, which a store may deliver beside the app, in the
// shared storage's expansion folder under the app's package name and version code.
//
//   if (const auto main = Inst<platform::ObbService>().GetMainOBBPath()) ...
//
// A desktop has no shared storage, so it has no expansion file, unless a test says where the
// storage is. The storage permission is asked for with RequestMainPermission; a desktop answers
// with `permissionGranted`.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/files.h"

namespace torvane::platform {

class ObbService {
 public:
  // The shared storage's state when it can be used.
  static constexpr std::string_view Environment_MediaMounted = "mounted";

  // What the device tells of the app and of its shared storage, which is missing while it is not
  // mounted.
  void Populate(std::string package, int versionCode, std::optional<Path> sharedStorage) {
    m_ExpansionFilePath.reset();
    PopulateOBBProperties(std::move(package), versionCode);
    GetExpansionFilePath(sharedStorage ? Environment_MediaMounted : "removed",
                         sharedStorage.value_or(Path()));
  }
  void PopulateOBBProperties(std::string package, int versionCode);
  // The expansion folder, once, if the storage is mounted.
  void GetExpansionFilePath(std::string_view storageState, const Path& storageFolder);

  int ObbVersion() const { return m_apkVersionCode; }
  // Only a file that is there.
  std::optional<Path> GetMainOBBPath() const { return GetOBBPackagePath("main", m_apkVersionCode); }
  std::optional<Path> GetPatchOBBPath() const {
    return GetOBBPackagePath("patch", m_apkVersionCode);
  }
  std::optional<Path> GetOBBPackagePath(std::string_view kind, int versionCode) const;
  // Whether or not the file is there.
  Path GetMainOBBPathWithoutCheckFile() const;
  // The same file in the game's data folder, where a developer may put it.
  std::optional<Path> GetEditorPath(std::string_view kind, int versionCode) const;
  // The shared storage's expansion folder is known, so that the file has a place.
  bool HasExpansionFolder() const { return m_ExpansionFilePath.has_value(); }

  void RequestMainPermission(const Callback<void(bool granted)>& onAnswer);
  bool permissionGranted = false;
  int PermissionRequests() const { return permissionRequests_; }

 private:
  Path FileName(std::string_view folder, std::string_view kind, int versionCode) const;

  std::string m_ObbPackage;
  int m_apkVersionCode = 0;
  std::optional<Path> m_ExpansionFilePath;
  int permissionRequests_ = 0;
};

}  // namespace torvane::platform
