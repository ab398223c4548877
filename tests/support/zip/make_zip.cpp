/*
 * Has libzip write an archive into a temporary folder and returns the file's bytes, with each
 * entry encrypted by AES-256 if a password is given.
 */
#include "tests/support/zip/make_zip.h"

#include <zip.h>

#include "base/files.h"

namespace torvane::test {

std::string MakeZip(const std::map<std::string, std::string>& entries,
                    const std::string& password) {
  const TempFolder folder;
  const Path file = folder / "made.zip";
  zip_t* const archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  for (const auto& [name, bytes] : entries) {
    const zip_int64_t index = zip_file_add(
        archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    if (!password.empty())
      zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password.c_str());
  }
  // The buffers are read only now, so the entries' contents must stay alive until here.
  zip_close(archive);
  return ReadFile(file).value();
}

}  // namespace torvane::test
