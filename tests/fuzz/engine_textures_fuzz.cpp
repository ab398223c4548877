// A texture bundle from the downloaded resources is either read or refused, never overrun.
#include <cstdlib>

#include "engine/resources.h"
#include "engine/texture_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane::engine;
  try {
    const TextureBundle bundle =
        TextureBundle::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const std::string& name : bundle.Names()) {
      if (!bundle.Contains(name)) std::abort();
      bundle.LoadTexture(name);
    }
  } catch (const AssetError&) {
  }
  return 0;
}
