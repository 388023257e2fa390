#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Sound as 16-bit stereo samples at 44.1 kHz (interleaved left, right).
struct AudioClip {
    static constexpr int kRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return samples.size() / 2; }
    float Length() const { return static_cast<float>(Frames()) / kRate; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// The game's own sounds, made in code: "music_loop", "tap", "hit", "summon", "victory", "defeat", "coin".
std::vector<AudioClipRef> SynthesiseClips();

}  // namespace eng
