/*
 * Builds the game's sound clips from arithmetic. Each clip function makes a mono Buffer, adds
 * overlapping notes to it, and hands it to Finish, which limits the sum, converts it to 16 bits
 * and writes it to both channels. The wave functions take a phase from 0 up to 1 within a cycle;
 * Noise ignores it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// A mono voice rendered into a float buffer, mixed later.
struct Buffer {
    std::vector<float> data;
    explicit Buffer(float seconds) : data(static_cast<std::size_t>(seconds * AudioClip::kRate), 0.0f) {}

    // Adds a note from `start` for `length` seconds; wave(phase in cycles) and a percussive envelope.
    void Note(float start, float length, float freq, float gain, const std::function<float(float)>& wave,
              float attack = 0.005f, float release = 0.05f, float endFreq = 0) {
        const auto first = static_cast<std::size_t>(start * AudioClip::kRate);
        const auto count = static_cast<std::size_t>(length * AudioClip::kRate);
        double phase = 0;
        // A note that runs past the end of the buffer is cut there.
        for (std::size_t i = 0; i < count && first + i < data.size(); ++i) {
            const float t = static_cast<float>(i) / AudioClip::kRate;
            // A positive endFreq slides the pitch in a straight line: from 1400 to 900 Hz it is
            // 1150 Hz half way.
            const float f = endFreq > 0 ? freq + (endFreq - freq) * t / length : freq;
            // Summed step by step, because the frequency may change at each sample; this keeps the
            // wave free of jumps during a slide.
            phase += f / AudioClip::kRate;
            // The lowest of full level, the rising ramp and the falling ramp. With an attack of
            // 0.005 s, the level at 0.001 s is 0.2. Both ramp times are divisors, so they must be
            // above zero.
            const float env = std::min({1.0f, t / attack, (length - t) / release});
            data[first + i] +=
                gain * std::max(env, 0.0f) * wave(static_cast<float>(phase - std::floor(phase)));
        }
    }
};

float Sine(float p) {
    return std::sin(kTwoPi * p);
}
float Square(float p) {
    return p < 0.5f ? 0.6f : -0.6f;
}
float Triangle(float p) {
    // Falls from 1 at phase 0 to -1 at 0.5, then climbs back.
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

// Deterministic white noise, so every run makes the same clips.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float operator()(float) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the result runs from -1 to
        // just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

float Midi(int note) {
    // Note 69 is 440 Hz and twelve steps double it, so 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

AudioClipRef Finish(std::string name, const Buffer& b, float volume = 0.8f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.reserve(b.data.size() * 2);
    for (float s : b.data) {
        // tanh bends loud sums smoothly towards 1 or -1, so the value stays within 32000 either
        // way and fits the 16-bit sample.
        const auto v = static_cast<std::int16_t>(std::lround(std::tanh(s * volume) * 32000.0f));
        clip->samples.push_back(v);
        clip->samples.push_back(v);
    }
    return clip;
}

AudioClipRef MusicLoop() {
    // Four bars of a march in A minor at 112 beats a minute: bass, chords and a melody.
    constexpr float beat = 60.0f / 112.0f;
    // Sixteen beats, about 8.57 s. Each note below fades out within its own beat, so the loop's
    // seam falls near silence.
    Buffer b(16 * beat);
    const int roots[4] = {57, 53, 55, 52};  // A, F, G, E
    const int chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 71, 74}, {64, 68, 71}};
    const int melody[16] = {76, 74, 72, 74, 77, 76, 72, 69, 74, 72, 71, 74, 76, 74, 71, 68};
    Noise noise;
    for (int bar = 0; bar < 4; ++bar) {
        for (int k = 0; k < 4; ++k) {
            const float t = (bar * 4 + k) * beat;
            b.Note(t, beat * 0.9f, Midi(roots[bar] - 12), 0.22f, Square, 0.005f, 0.08f);
            for (int n : chords[bar])
                b.Note(t, beat, Midi(n), 0.06f, Sine, 0.02f, 0.2f);
            b.Note(t, beat * 0.8f, Midi(melody[bar * 4 + k]), 0.16f, Triangle, 0.01f, 0.15f);
            // std::ref keeps one generator running through the whole loop; a copy would restart it
            // and repeat the same samples on each hit.
            b.Note(t + beat * 0.5f, 0.04f, 1, 0.05f, std::ref(noise), 0.001f, 0.03f);
        }
    }
    return Finish("music_loop", b, 0.7f);
}

AudioClipRef Tap() {
    Buffer b(0.06f);
    b.Note(0, 0.06f, 1400, 0.5f, Sine, 0.001f, 0.05f, 900);
    return Finish("tap", b);
}

AudioClipRef Hit() {
    Buffer b(0.18f);
    Noise noise;
    b.Note(0, 0.12f, 1, 0.6f, std::ref(noise), 0.001f, 0.11f);
    b.Note(0, 0.18f, 180, 0.5f, Sine, 0.001f, 0.16f, 60);
    return Finish("hit", b);
}

AudioClipRef Summon() {
    Buffer b(0.45f);
    b.Note(0, 0.45f, 220, 0.35f, Triangle, 0.02f, 0.2f, 880);
    // Starts a little later and a fifth higher, but climbs the same two octaves and ends with the
    // first note at 0.45 s.
    b.Note(0.05f, 0.4f, 330, 0.15f, Sine, 0.02f, 0.2f, 1320);
    return Finish("summon", b);
}

AudioClipRef Victory() {
    Buffer b(1.6f);
    const int notes[] = {72, 76, 79, 84};
    // The first three notes last 0.2 s but start 0.15 s apart, so they overlap; the fourth starts
    // at 0.45 s, together with the chord below.
    for (int i = 0; i < 4; ++i)
        b.Note(0.15f * static_cast<float>(i), i == 3 ? 1.1f : 0.2f, Midi(notes[i]), 0.3f, Square, 0.005f,
               0.15f);
    for (int n : {72, 76, 79})
        b.Note(0.45f, 1.1f, Midi(n), 0.1f, Sine, 0.01f, 0.6f);
    return Finish("victory", b);
}

AudioClipRef Defeat() {
    Buffer b(1.8f);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i)
        b.Note(0.35f * static_cast<float>(i), i == 3 ? 0.8f : 0.33f, Midi(notes[i]), 0.3f, Triangle, 0.01f,
               0.2f);
    // Enters with the last falling note, at 3 * 0.35 = 1.05 s, and ends with the buffer.
    b.Note(1.05f, 0.75f, Midi(40), 0.25f, Square, 0.01f, 0.5f);
    return Finish("defeat", b);
}

AudioClipRef Coin() {
    Buffer b(0.35f);
    b.Note(0, 0.08f, Midi(83), 0.3f, Square, 0.002f, 0.03f);
    // Starts 0.01 s before the first note ends, so there is no gap between them.
    b.Note(0.07f, 0.28f, Midi(88), 0.3f, Square, 0.002f, 0.25f);
    return Finish("coin", b);
}

}  // namespace

std::vector<AudioClipRef> SynthesiseClips() {
    return {MusicLoop(), Tap(), Hit(), Summon(), Victory(), Defeat(), Coin()};
}

}  // namespace eng
