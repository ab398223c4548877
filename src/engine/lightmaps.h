// Light baked into pictures that travels with a model. A model that says
//
//   <lightmaps images="lightmaps/keep_0">
//     <renderer part="keep" index="0" scale-offset="0.5 0.5 0 0"/>
//   </lightmaps>
//
// gets a PrefabLightmapData on its node: each copy of the model, however it is made (from the
// assets, from a bundle or by a pool), appends the model's pictures to the active scene's lightmaps
// (Atmosphere::lightmaps) and points the parts' meshes at them. The scene's list starts empty at
// every load.
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/draw/bitmap.h"
#include "engine/math.h"
#include "engine/visuals.h"

namespace torvane::engine {

class PrefabLightmapData : public Behaviour {
 public:
  struct RendererInfo {
    // Null when the part has no mesh; such a record is skipped.
    Ref<MeshVisual> renderer;
    // Into m_Lightmaps.
    int lightmapIndex = 0;
    Vector4 lightmapOffsetScale{1, 1, 0, 0};
  };

  PrefabLightmapData(std::vector<RendererInfo> infos, std::vector<Texture> lightmaps)
      : m_RendererInfo(std::move(infos)), m_Lightmaps(std::move(lightmaps)) {}

  // Each record's renderer uses the scene's lightmap lightmapOffsetIndex + its lightmapIndex.
  static void ApplyRendererInfo(const std::vector<RendererInfo>& infos, int lightmapOffsetIndex);

  std::vector<RendererInfo> m_RendererInfo;
  std::vector<Texture> m_Lightmaps;

 protected:
  void Awake() override;
};

}  // namespace torvane::engine
