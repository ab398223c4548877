// Any bytes, read as an archive entry by entry, write nothing outside the folder they are unpacked
// into, and either unpack or fail with an exception that says why.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/files.h"
#include "platform/zip_headers.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace
}  // namespace torvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  static const TempFolder root;
  const Path archive = root / "archive.zip";
  const Path folder = root / "inside/out";
  fs::remove_all(root / "inside");
  std::ofstream(archive, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  int progress = -1;
  try {
    Check(platform::DecompressByHeaders(archive, folder, progress) == 1);
    Check(progress == 100);
  } catch (const std::runtime_error&) {
    Check(progress >= 0 && progress <= 100);
  }
  for (const auto& item : fs::directory_iterator(root.path())) {
    Check(item.path() == archive || item.path() == root / "inside");
  }
  for (const auto& item : fs::directory_iterator(root / "inside")) Check(item.path() == folder);
  return 0;
}
