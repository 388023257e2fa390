/*
 * Checks the mixer's volume arithmetic and the playback state of sound sources, without needing
 * real sound hardware. The mixer tests stand alone; the fixture tests open a null output inside a
 * world, start clips and step time to see how the position moves. The last test goes through the
 * device path with SDL's dummy driver and expects the same playing and ending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/Frames.h"

namespace {

using eng::AudioMixer;

TEST(AudioMixer, DecibelConversionBothWays) {
    struct Case {
        float gain;
        float db;
    };
    // Gain to decibels is 20 * log10(gain), so 0.5 gives -6.0206. The last gain sits just above
    // the floor, where the formula must still apply.
    for (const Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0.00011f, -79.172f}}) {
        EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.db, 1e-3f) << c.gain;
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-5f) << c.db;
    }
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0001f), -80);
    // Zero has no logarithm, so it clamps to -80. The way back is not symmetrical: -80 gives true
    // silence, not 0.0001.
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0), -80);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(-80), 0);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(-120), 0);
}

TEST(AudioMixer, GroupsMultiplyThroughMasterAndRejectUnknownParameters) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
    ASSERT_TRUE(mixer.SetFloat("masterVolume", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80));
    // SoundFX has no volume set, so its gain is the master's 0.5 alone; Music stays at 0 whatever
    // the master is.
    EXPECT_NEAR(mixer.GroupGain("SoundFX"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0);
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5f, 1e-4f);
    EXPECT_NEAR(*mixer.GetFloat("masterVolume"), -6.0206f, 1e-4f);

    eng::LogCapture log;
    // Parameter names are case-sensitive: the known one is "masterVolume". The NaN below is
    // refused too, and neither call may change a gain.
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0));
    EXPECT_FALSE(mixer.SetFloat("SoundFXVolume", std::nanf("")));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Mixer"), 2u);
    EXPECT_FALSE(mixer.GetFloat("nope").has_value());
    EXPECT_NEAR(mixer.GroupGain("SoundFX"), 0.5f, 1e-4f);
}

struct NullAudio : ::testing::Test {
    eng::World world;
    eng::Audio* audio = nullptr;
    void SetUp() override { audio = &world.Provide(eng::Audio::Open(eng::AudioOutput::Null)); }
    // Puts each source on an object of its own. FindClip needs the audio system that SetUp
    // provides.
    eng::AudioSource& Source(const char* clip) {
        auto& s = world.Create("sound").Add<eng::AudioSource>();
        s.clip = audio->FindClip(clip);
        return s;
    }
    void Run(float seconds) { test_support::StepSeconds(world, seconds, 0.05f); }
};

TEST_F(NullAudio, TheGamesClipsAreMadeAndFoundByName) {
    for (const char* name : {"music_loop", "tap", "hit", "summon", "victory", "defeat", "coin"}) {
        const eng::AudioClipRef c = audio->FindClip(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GT(c->Length(), 0.05f) << name;
        int loud = 0;
        // Adds 1 for each sample louder than 3000 out of 32767, so a clip that is nearly silent
        // fails.
        for (std::int16_t s : c->samples)
            loud += std::abs(s) > 3000;
        EXPECT_GT(loud, 100) << name;
    }
    // Clip names, unlike mixer parameters, match in any letter case.
    EXPECT_GT(audio->FindClip("MUSIC_LOOP")->Length(), 8.0f);
    eng::LogCapture log;
    EXPECT_EQ(audio->FindClip("applause"), nullptr);
    EXPECT_TRUE(log.Contains("applause"));
}

TEST_F(NullAudio, PlayingFollowsRealTimeAndEndsWithTheClip) {
    auto& s = Source("hit");
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    world.SetTimeScale(0);  // a paused game does not hold sound
    Run(0.1f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.1f, 0.02f);
    s.Pause();
    Run(0.5f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.1f, 0.02f);
    // Resumes from about 0.1 s; another 0.1 s runs past the end of the clip, after which the
    // position reads 0.
    s.UnPause();
    Run(0.1f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0);
}

TEST_F(NullAudio, LoopKeepsPlayingAndHidingStops) {
    auto& s = Source("tap");
    s.loop = true;
    s.pitch = 2;
    s.Play();
    Run(0.5f);
    EXPECT_TRUE(s.IsPlaying());
    // Looping wraps the position, so it stays below the clip's length.
    EXPECT_LT(s.Time(), s.ClipLength());
    s.Owner().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(SdlAudio, DummyDriverPlaysWithTheSameState) {
    // The final 0 keeps a driver already set in the environment. It must come before the device
    // opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::World world;
    auto& audio = world.Provide(eng::Audio::Open(eng::AudioOutput::Device));
    ASSERT_FALSE(audio.Device().IsNull());
    audio.Mixer().SetFloat("MusicVolume", -12);
    auto& s = world.Create("music").Add<eng::AudioSource>();
    s.clip = audio.FindClip("coin");
    s.outputGroup = "Music";
    s.pitch = 1.5f;
    s.Play();
    world.Step(0.1f);
    EXPECT_TRUE(s.IsPlaying());
    // With the first step this makes 0.6 s, or 0.9 s of clip at pitch 1.5.
    test_support::StepFrames(world, 5, 0.1f);
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
