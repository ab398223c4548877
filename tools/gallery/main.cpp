/*
 * Reads the command line into gallery options, runs the gallery, and prints its problems one to a
 * line with a count. A run ends with status 0 only if it found no problems.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/registry.h"
#include "sandbox/sample/sample.h"
#include "tools/gallery/gallery.h"
#include "ui/layout_strings.h"

int main(int argc, char** argv) {
  using namespace torvane;

  gallery::Options options;
  std::string first;
  bool checkOnly = false;
  CLI::App app(
      "Draws every component of the layouts to OUT/<package>/<Name>.png, with contact sheets in "
      "OUT.\nFails when a class does not bind to its layout, a child sticks out of its component, "
      "or a button has no size.");
  app.add_option("OUT", first, "The folder for the pictures");
  app.add_option("PACKAGE", options.only, "Only this package, or only package/Name");
  app.add_flag("--check", checkOnly, "Only check; OUT is left out");
  app.add_flag("--mirrored", options.mirrored, "From right to left, in Arabic");
  app.add_flag("--pages", options.pages, "Also draw each page of each controller");
  CLI11_PARSE(app, argc, argv);
  if (!checkOnly && first.empty()) return app.exit(CLI::RequiredError("OUT"));
  if (!checkOnly) {
    options.out = first;
  } else if (options.only.empty()) {
    options.only = first;
  }

  sample::UseTables();
  if (options.mirrored) options.stringFiles = LoadLayoutStringFiles("ar");
  const gallery::Report report = gallery::Run(options);
  EndRun();
  for (const std::string& problem : report.problems) std::cout << problem << '\n';
  std::cout << report.components << " components, " << report.problems.size() << " problems\n";
  return report.problems.empty() ? 0 : 1;
}
