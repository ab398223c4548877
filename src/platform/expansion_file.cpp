#include "platform/expansion_file.h"

#include <filesystem>
#include <system_error>

#include "base/format.h"

namespace torvane::platform {

void ObbService::Populate(std::string package, int versionCode, std::optional<Path> sharedStorage) {
  obbPackage_ = std::move(package);
  apkVersionCode_ = versionCode;
  expansionFilePath_.reset();
  // A package name is one folder's name; anything else finds no file.
  if (sharedStorage && !obbPackage_.empty() && obbPackage_.find('/') == std::string::npos &&
      obbPackage_ != "." && obbPackage_ != "..") {
    expansionFilePath_ = *sharedStorage / "Android/obb" / obbPackage_;
  }
}

Path ObbService::FileName(std::string_view folder, std::string_view kind, int versionCode) const {
  return Format("{0}/{1}.{2}.{3}.obb", folder, kind, versionCode, obbPackage_);
}

std::optional<Path> ObbService::GetOBBPackagePath(std::string_view kind, int versionCode) const {
  if (!expansionFilePath_) return std::nullopt;
  Path file = FileName(expansionFilePath_->string(), kind, versionCode);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

Path ObbService::GetMainOBBPathWithoutCheckFile() const {
  return FileName(expansionFilePath_ ? expansionFilePath_->string() : "", "main", apkVersionCode_);
}

void ObbService::RequestMainPermission(const Callback<void(bool granted)>& onAnswer) {
  ++permissionRequests_;
  onAnswer(permissionGranted);
}

}  // namespace torvane::platform
