// A zip archive read entry by entry from the headers that precede each entry, as a stream, without
// the directory at the archive's end. So it still unpacks an archive whose directory is damaged or
// cut off, which the other extractors refuse; it knows only stored and deflated entries, and no
// encryption.
//
//   int progress = 0;
//   if (platform::DecompressByHeaders(archive, folder, progress) == 1) ...
//
// Threads: any.
#pragma once

#include "base/files.h"

namespace torvane::platform {

// 1 when every entry was unpacked into `folder`. Throws when an entry cannot be read or written, or
// lies outside the folder. `progress` goes from 0 to 100 as the archive is read.
int DecompressByHeaders(const Path& zipFile, const Path& folder, int& progress);

}  // namespace torvane::platform
