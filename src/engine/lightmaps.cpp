/*
 * Gives each copy of a model its own run of entries at the end of the active scene's lightmap
 * list, then shifts the copy's record indices by where that run begins.
 */
#include "engine/lightmaps.h"

#include "engine/scene.h"

namespace torvane::engine {

void PrefabLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                           int lightmapOffsetIndex) {
  for (const RendererInfo& info : infos) {
    if (!info.renderer) continue;
    info.renderer->lightmapIndex = lightmapOffsetIndex + info.lightmapIndex;
    info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
  }
}

void PrefabLightmapData::Awake() {
  if (m_RendererInfo.empty()) return;
  std::vector<LightmapData>& lightmaps = Scenes::ActiveAtmosphere().lightmaps;
  // Read before the pictures are appended: with 3 lightmaps already listed, a record with index 1
  // ends up at 4.
  const int offset = static_cast<int>(lightmaps.size());
  for (const Texture& texture : m_Lightmaps) lightmaps.push_back({texture});
  ApplyRendererInfo(m_RendererInfo, offset);
}

}  // namespace torvane::engine
