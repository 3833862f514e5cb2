// Music and effects follow the player's settings from the moment a scene starts.
#include <gtest/gtest.h>

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/MusicManager.h"
#include "shell/SoundManager.h"

namespace sv {
namespace {

// Runs the music and sound components against the engine's audio device, with the stored player
// settings as input. A test that needs particular settings stores them before MakePlayers, so the
// components find them as they are added. A setting changed later is followed by SetMusic or
// SoundConfig before the device is checked again.
class LevelAudioTest : public ::testing::Test {
protected:
    LevelAudioTest() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
    }
    ~LevelAudioTest() override { Log::SetStderrEnabled(true); }
    void MakePlayers() {
        GameObject& audio = engine->world().CreateObject("Audio");
        music = &audio.AddComponent<MusicManager>();
        sound = &audio.AddComponent<SoundManager>();
    }
    // Owns the world and with it both components, so the raw pointers below are null until
    // MakePlayers and dangle once the engine is gone.
    std::unique_ptr<Engine> engine;
    MusicManager* music = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(LevelAudioTest, MusicOffSetsTheLevelMusicButKeepsItQuiet) {
    StoreAccess::SetInt(PlayerPrefContext::STATE_MUSIC, PlayerPrefContext::MUSIC_SOUND_OFF);
    MakePlayers();
    music->SetClip("musicStage1");
    music->PlayMusic();
    EXPECT_EQ(engine->audio().musicName(), "musicStage1");
    EXPECT_FALSE(engine->audio().musicPlaying());
    StoreAccess::SetInt(PlayerPrefContext::STATE_MUSIC, 1);
    music->SetMusic();
    EXPECT_TRUE(engine->audio().musicPlaying());
}

TEST_F(LevelAudioTest, SoundOffPlaysNothingAndOnTakesTheStoredVolume) {
    StoreAccess::SetInt(PlayerPrefContext::STATE_SOUND, PlayerPrefContext::MUSIC_SOUND_OFF);
    StoreAccess::SetFloat(PlayerPrefContext::VOLUME_SOUND, 0.3f);
    StoreAccess::SetFloat(PlayerPrefContext::VOLUME_MUSIC, 0.6f);
    MakePlayers();
    // Nothing but MakePlayers has run here, so creating the players is enough to apply the stored
    // music volume.
    EXPECT_FLOAT_EQ(engine->audio().musicVolume(), 0.6f);
    // The count is compared with itself, so effects played earlier would not disturb the check.
    int before = engine->audio().effectsPlayed();
    sound->PlaySound("gunM");
    EXPECT_EQ(engine->audio().effectsPlayed(), before);
    StoreAccess::SetInt(PlayerPrefContext::STATE_SOUND, 1);
    sound->SoundConfig();
    EXPECT_FLOAT_EQ(engine->audio().effectsVolume(), 0.3f);
    sound->PlaySound("gunM");
    // One play, not two: the call made while sound was off is dropped, not held back until sound
    // returns.
    EXPECT_EQ(engine->audio().EffectPlays("gunM"), 1);
}

TEST_F(LevelAudioTest, AVictoryJinglePlaysOnceEvenAfterLoopingMusic) {
    MakePlayers();
    music->SetClip("musicStage1");
    music->PlayMusic();
    music->PlayClip("victory");
    EXPECT_EQ(engine->audio().musicName(), "victory");
    EXPECT_FALSE(engine->audio().musicLooping());
}

}  // namespace
}  // namespace sv
