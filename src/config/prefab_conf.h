// The one table that ships with the client: the model of each hero, soldier and monster, from the
// lines "id=model" of assets/Datas/Prefab.txt.
//
//   const std::string& model = config::PrefabConf::Inst()[heroId];  // "" when not listed
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "config/containers.h"

namespace torvane::config {

class PrefabConf {
 public:
  static PrefabConf& Inst();

  // Reads the table anew. It is empty until then.
  void Init();

  const std::string& operator[](std::string_view id) const { return models_[id]; }
  bool Contains(std::string_view id) const { return models_.Contains(id); }

 private:
  Keyed<std::string> models_;
};

}  // namespace torvane::config
