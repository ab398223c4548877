/*
 * Works out where a package's expansion files lie and tells which are there. PopulateOBBProperties
 * has to come first, since GetExpansionFilePath builds the folder from the package name; the
 * lookups then add the file name to that folder, while GetEditorPath looks in the device's data
 * folder instead.
 */
#include "platform/expansion_file.h"

#include <filesystem>
#include <system_error>

#include "base/format.h"
#include "engine/device.h"

namespace torvane::platform {

void ObbService::PopulateOBBProperties(std::string package, int versionCode) {
  m_ObbPackage = std::move(package);
  m_apkVersionCode = versionCode;
}

void ObbService::GetExpansionFilePath(std::string_view storageState, const Path& storageFolder) {
  // The first folder found stays: later calls change nothing, even after another package name has
  // been set.
  if (storageState != Environment_MediaMounted || m_ExpansionFilePath) return;
  // A package name is one folder's name; anything else finds no file.
  if (m_ObbPackage.empty() || m_ObbPackage.find('/') != std::string::npos || m_ObbPackage == "." ||
      m_ObbPackage == "..") {
    return;
  }
  // Storage "/sdcard" and package "com.example.app" give "/sdcard/Android/obb/com.example.app".
  m_ExpansionFilePath = Format("{0}/{1}/{2}", storageFolder.string(), "Android/obb", m_ObbPackage);
}

Path ObbService::FileName(std::string_view folder, std::string_view kind, int versionCode) const {
  // Kind "main" and version 12 give "main.12.com.example.app.obb" in the folder.
  return Format("{0}/{1}.{2}.{3}.obb", folder, kind, versionCode, m_ObbPackage);
}

namespace {

std::optional<Path> IfThere(Path file) {
  std::error_code error;
  // With the error code, a path that cannot be examined counts as absent in place of throwing.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace

std::optional<Path> ObbService::GetOBBPackagePath(std::string_view kind, int versionCode) const {
  if (!m_ExpansionFilePath) return std::nullopt;
  return IfThere(FileName(m_ExpansionFilePath->string(), kind, versionCode));
}

std::optional<Path> ObbService::GetEditorPath(std::string_view kind, int versionCode) const {
  if (m_ObbPackage.find('/') != std::string::npos) return std::nullopt;
  return IfThere(FileName((engine::Device::DataFolder() / "torvane").string(), kind, versionCode));
}

Path ObbService::GetMainOBBPathWithoutCheckFile() const {
  return FileName(m_ExpansionFilePath ? m_ExpansionFilePath->string() : "", "main",
                  m_apkVersionCode);
}

void ObbService::RequestMainPermission(const Callback<void(bool granted)>& onAnswer) {
  ++permissionRequests_;
  // The answer comes before this call returns.
  onAnswer(permissionGranted);
}

}  // namespace torvane::platform
