/*
 * Checks which effects reach the engine, by its history of sounds, and how background music fades
 * in as the loop advances.
 */
#include <gmock/gmock.h>

#include "core/background_music.h"
#include "core/music_utils.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/prefs.h"

namespace torvane {
namespace {

TEST(Sound, EffectsObeyTheirMuteSetting) {
  MusicUtils::PlaySound("open_chest");
  // A clip that does not exist leaves no entry in the history, and neither do the two sounds
  // requested after the mute.
  MusicUtils::PlayJungleSound("../no such clip");
  engine::Prefs::SetInt("MusicEffectMute", 1);
  MusicUtils::PlaySound("get_reward");
  MusicUtils::PlayDefaultSound();
  EXPECT_THAT(engine::Sound::History(), testing::ElementsAre("Sound/effects/open_chest"));
}

TEST(Sound, MusicFadesInEvenWhileMuted) {
  for (const bool muted : {false, true}) {
    engine::Prefs::SetInt("MusicBgMute", muted);
    auto& music =
        engine::CreateNode("Music").AddComponent<BackgroudMusicControl>("Sound/effects/open_chest");
    EXPECT_EQ(Find<BackgroudMusicControl>().get(), &music);
    // The fade runs on while muted, reaching 0.3 and then full volume either way, and only
    // IsPlaying tells the two rounds apart.
    Inst<engine::Loop>().Advance(1);
    EXPECT_FLOAT_EQ(music.Source().Volume(), 0.3f);
    Inst<engine::Loop>().Advance(3);
    EXPECT_EQ(music.Source().Volume(), 1);
    EXPECT_EQ(music.Source().IsPlaying(), !muted);
  }
}

}  // namespace
}  // namespace torvane
