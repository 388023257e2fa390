/*
 * Runs the volume, effects and music managers in a small World with preferences in memory and a
 * null audio output. A volume goes from its setter to the listeners, the mixer and the stored
 * preferences, and the tests look at each of these ends. Effects become AudioSource objects under
 * the SoundFXManager's own object, which is where tests count them. World::Step moves time on, so
 * the lifetime of an effect and its pitch drift only show after frames have run.
 */
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Audio/SoundFXEmitter.h"
#include "game/Scripts/Canvas/Audio/UIButtonSound.h"
#include "game/Scripts/Session/Audio/MusicManager.h"
#include "game/Scripts/Session/Audio/SoundFXManager.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::core {
namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = &world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        mixer = &world.Provide(eng::Audio::Open(eng::AudioOutput::Null)).Mixer();
        eng::Object& managers = world.Create("Audio");
        volumes = &managers.Add<MixerAudioManager>();
        effects = &managers.Add<SoundFXManager>();
        music = &managers.Add<MusicManager>();
        music->musicSource = &world.Create("MusicSource", &managers).Add<eng::AudioSource>();
    }
    // The samples are zero, so the clip is silent and only its length matters. The cast comes
    // before the doubling, which keeps the sample count even: two samples for each step of kRate.
    static eng::AudioClipRef Clip(float seconds) {
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = "clip";
        clip->samples.resize(static_cast<std::size_t>(seconds * eng::AudioClip::kRate) * 2);
        return clip;
    }

    eng::World world;
    // Borrowed pointers, filled in SetUp; their targets live in the world and go with it.
    eng::Preferences* prefs = nullptr;
    eng::AudioMixer* mixer = nullptr;
    MixerAudioManager* volumes = nullptr;
    SoundFXManager* effects = nullptr;
    MusicManager* music = nullptr;
};

// A written volume is clamped to 0..1, and the mixer gets 20 * log10 of it with a floor of -80 dB.
// So 0.5 gives 20 * -0.30103 = -6.0206, 0.0001 lands exactly on the floor, and 0, which has no
// logarithm, is put there too.
TEST_F(Audio, VolumeSetterClampsRaisesOldAndNewAndDrivesTheMixerInDecibels) {
    struct Case {
        float written, stored, decibels;
    };
    // The order matters: each stored value differs from the one before, starting from the default
    // of 1. Two equal neighbours would raise no event and fail the count.
    for (const Case c :
         {Case{0.5f, 0.5f, -6.0206f}, Case{0.0001f, 0.0001f, -80.0f}, Case{0.00011f, 0.00011f, -79.172f},
          Case{1.5f, 1.0f, 0.0f}, Case{-1.0f, 0.0f, -80.0f}}) {
        std::vector<std::pair<float, float>> events;
        // Outside the volume range, so a listener that never ran cannot look right.
        float readDuringEvent = -2;
        const float before = volumes->MusicVolume();
        auto connection = volumes->OnMusicVolumeChanged().Add([&](float o, float n) {
            events.emplace_back(o, n);
            readDuringEvent = volumes->MusicVolume();
        });
        volumes->SetMusicVolume(c.written);
        // The listener captures locals of this round by reference, so it must be gone before the
        // next round sets a volume.
        connection.Disconnect();
        ASSERT_EQ(events.size(), 1u) << c.written;
        EXPECT_EQ(events[0], std::make_pair(before, c.stored));
        // Listeners run before the new value is in place: the getter still gives the old one, and
        // the new one comes as the second argument.
        EXPECT_EQ(readDuringEvent, before);
        EXPECT_EQ(volumes->MusicVolume(), c.stored);
        EXPECT_NEAR(*mixer->GetFloat("MusicVolume"), c.decibels, 0.01) << c.written;
        EXPECT_NEAR(mixer->GroupGain("Music"), c.stored > 0.0001f ? c.stored : 0.0f, 1e-4) << c.written;
        EXPECT_EQ(prefs->GetFloat("Musics_Key", -1), c.stored);
    }
}

TEST_F(Audio, SameVolumeTwiceRaisesOnce) {
    int raised = 0;
    volumes->OnSoundFXVolumeChanged().Add([&](float, float) { ++raised; });
    volumes->SetSoundFXVolume(0.3f);
    // With the key removed, a second write would bring it back. Its absence shows that an
    // unchanged volume skips the store as well as the event.
    prefs->DeleteKey("Sounds_Key");
    volumes->SetSoundFXVolume(0.3f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(prefs->HasKey("Sounds_Key"));
}

TEST_F(Audio, StoredVolumesApplyBeforeTheFirstFrameAndDefaultsWriteNothing) {
    prefs->SetFloat("Audio_Master_Key", 0.25f);
    world.Step(0.01f);
    EXPECT_EQ(volumes->MasterVolume(), 0.25f);
    // 20 * log10(0.25) is -12.04. The music volume has no stored value, so it stays at full level,
    // 0 dB, and is not written back.
    EXPECT_NEAR(*mixer->GetFloat("masterVolume"), -12.04f, 0.01);
    EXPECT_NEAR(mixer->GroupGain("SoundFX"), 0.25f, 1e-4) << "effects play under the master group";
    EXPECT_EQ(*mixer->GetFloat("MusicVolume"), 0.0f);
    EXPECT_FALSE(prefs->HasKey("Musics_Key"));
}

TEST_F(Audio, NonLoopingEffectGoesAfterTheClipLengthWhateverItsPitch) {
    eng::AudioSource* source = effects->PlaySoundFXClip(Clip(1.0f), effects->Owner(), 1, 2, false);
    // The Ref turns empty when the source is destroyed, so it can be tested afterwards, unlike the
    // raw pointer.
    eng::Ref<eng::AudioSource> ref = source;
    EXPECT_TRUE(source->IsPlaying());
    // Played at pitch 2, a one-second clip would be through in half a second, yet the source must
    // still be there at 0.9 s. The next step takes the time to 1.01 s, past the clip length.
    test_support::StepFrames(world, 9, 0.1f);
    EXPECT_TRUE(ref);
    world.Step(0.11f);
    world.Step(0.01f);
    EXPECT_FALSE(ref);
}

TEST_F(Audio, LoopingEmitterShownTwicePlaysOneSource) {
    eng::Object& o = world.Create("Emitter");
    // Inactive while it is set up, so that playOnEnable first acts when clip and loop flag are in
    // place.
    o.SetActive(false);
    auto& emitter = o.Add<SoundFXEmitter>();
    emitter.audioClip = Clip(2.0f);
    emitter.isLoop = true;
    emitter.playOnEnable = true;
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    world.Step(0.01f);
    int playing = 0;
    for (eng::AudioSource* s : effects->Owner().GetAllInChildren<eng::AudioSource>())
        playing += s->IsPlaying() && s->loop ? 1 : 0;
    EXPECT_EQ(playing, 1);
}

TEST_F(Audio, PitchDriftIsPerFrameHeldByPauseAndClamped) {
    eng::Object& o = world.Create("Emitter");
    auto& emitter = o.Add<SoundFXEmitter>();
    emitter.audioClip = Clip(10.0f);
    emitter.pitchOverTime = 50;  // +0.5 a frame
    emitter.PlaySoundFX();
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(emitter.LastSource()->pitch, 1.5f);
    world.SetTimeScale(0);
    // At time scale 0 a frame adds nothing. The drift is per frame, not per second, so the step
    // length does not matter.
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(emitter.LastSource()->pitch, 1.5f);
    world.SetTimeScale(1);
    world.Step(0.01f);
    // The first of these frames reaches 2.0; the second would give 2.5 but is held at the limit.
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(emitter.LastSource()->pitch, 2.0f);
    // Back to 1, well below the limit, so that any drift while hidden would show.
    emitter.LastSource()->pitch = 1;
    o.SetActive(false);
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(emitter.LastSource()->pitch, 1.0f) << "a hidden emitter's sound holds its pitch";
    o.SetActive(true);
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(emitter.LastSource()->pitch, 1.5f);
}

// Pausing is a state, not a count: one resume undoes two pauses.
TEST_F(Audio, TwoPausesAndOneResumePlayTheMusic) {
    music->PlayMusicByAudioClip(Clip(60), 0.8f, true);
    music->PauseMusic();
    music->PauseMusic();
    EXPECT_FALSE(music->IsPlaying());
    music->UnPauseMusic();
    EXPECT_TRUE(music->IsPlaying());
    music->StopMusic();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(Audio, ButtonSoundPlaysOnTheParentButtonsClicksOnly) {
    int played = 0;
    for (const bool withButton : {true, false}) {
        eng::Object& button = world.Create("Button");
        auto* press = withButton ? &button.Add<eng::ui::Button>() : nullptr;
        eng::Object& sound = world.Create("Sound", &button);
        auto& emitter = sound.Add<SoundFXEmitter>();
        emitter.audioClip = Clip(0.2f);
        sound.Add<ui::UIButtonSound>().sfx = &emitter;
        world.Step(0.01f);
        if (press) press->Press();
    }
    // Both rounds play into the same manager, so this is their total: one from the pressed button,
    // none from the sound whose parent has no Button.
    for (eng::AudioSource* s : effects->Owner().GetAllInChildren<eng::AudioSource>())
        played += s->clip ? 1 : 0;
    EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace selvane::keldwyn::core
