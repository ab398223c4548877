// Makes every component of the layouts, checks it, and draws it. See `torvane-gallery --help`.
//
//   for (const std::string& problem : gallery::Run({.only = "city"}).problems) ...
//
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace torvane::gallery {

struct Options {
  std::filesystem::path out;  // empty: only check
  std::string only;           // "package" or "package/Name"; empty for all
  bool mirrored = false;
  // When mirrored: the layouts' translations, by their English wording, file by file as the game
  // reads them (later ones win where a package's texts do not decide). The sampler's are added.
  std::vector<std::map<std::string, std::string, std::less<>>> stringFiles;
  bool pages = false;  // also draw each page of each controller; all pages are always checked
};

struct Report {
  int components = 0;
  std::vector<std::string> problems;
};

Report Run(const Options& options);

}  // namespace torvane::gallery
