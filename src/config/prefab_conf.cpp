/*
 * Parses the model list into a Keyed map held by the one shared instance; a file that cannot be
 * read leaves the map empty.
 */
#include "config/prefab_conf.h"

#include "base/registry.h"
#include "base/text.h"
#include "engine/resources.h"

namespace torvane::config {

PrefabConf& PrefabConf::Inst() { return torvane::Inst<PrefabConf>(); }

void PrefabConf::Init() {
  // Drops ids that have left the file, and ends the life of references that operator[] gave out
  // earlier.
  models_ = {};
  for (const auto& line : Split(engine::Resources::Read("Datas/Prefab.txt").value_or(""), '\n')) {
    const auto parts = Split(line, '=');
    // A line without exactly one "=" is skipped. A repeated id keeps its last model.
    if (parts.size() == 2) models_.Add(Trim(parts[0])) = Trim(parts[1]);
  }
}

}  // namespace torvane::config
