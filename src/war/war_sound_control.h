// The battle's sounds: one-shots, and the loops of the march, the melee and the spells. The march
// stops at the first clash of the nearest-fighting kind in the battle. All are silent when the
// player has muted sound effects.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sound.h"

namespace torvane::war {

class WarSoundControl {
 public:
  void Start();

  // Only ever lowers it: 0 melee, 1 casters, 2 siege.
  void SetStopRunMode(int value);
  int StopRunMode() const { return _stopRunMode; }

  void PlayRound() { OneShot("round", 1); }
  void PlayWin() { OneShot("win", 1); }
  void PlayFail() { OneShot("fail", 1); }
  void PlayHeroCatch() { OneShot("hero_catch", 1); }
  void PlayWallFall() { OneShot("wall_fall", 1); }
  void PlayDragon(std::string_view gid) { OneShot(gid, 1); }
  void PlayS1Sound() { SiegeShot("siege1"); }
  void PlayS2Sound() { SiegeShot("siege2"); }
  void PlayS3Sound() { SiegeShot("siege3"); }
  void PlayWallCannonSound() { OneShot("siege2", 0.3f); }
  void PlayICAudio();
  void PlayMAudio();
  void PlayRunAudio() { Loop("RunAudio"); }
  void StopICAudio() { StopLoop("ICAudio"); }
  void StopMAudio() { StopLoop("MAudio"); }
  void StopRunAudio() { StopLoop("RunAudio"); }
  void StopAllLoopSounds();
  void PauseAllLoopSounds(bool pause);

 private:
  void OneShot(std::string_view name, float volume);
  void SiegeShot(std::string_view name);
  void Loop(const std::string& name);
  void StopLoop(const std::string& name);

  std::map<std::string, std::unique_ptr<engine::SoundSource>, std::less<>> audioDict;
  int _effectMute = 0;
  int _stopRunMode = 2;
};

}  // namespace torvane::war
