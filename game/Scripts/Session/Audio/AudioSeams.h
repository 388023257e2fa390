#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

// Stand-ins for the engine's audio source, clip and mixer until they land: they keep the state
// the managers drive, and play nothing.
namespace selvane::keldwyn::core {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    float Length() const { return length; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource : public eng::Component {
public:
    void SetClip(AudioClipRef c) { clip = std::move(c); }
    const AudioClipRef& Clip() const { return clip; }
    void SetVolume(float v) { volume = v; }
    float Volume() const { return volume; }
    void SetPitch(float p) { pitch = p; }
    float Pitch() const { return pitch; }
    void SetLoop(bool on) { loop = on; }
    bool Loop() const { return loop; }
    void Play() {
        playing = true;
        paused = false;
    }
    void Stop() { playing = false; }
    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    bool IsPlaying() const { return playing && !paused; }

private:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
};

// Exposed parameters in decibels, a world service.
class AudioMixer {
public:
    void SetParameter(std::string_view name, float decibels) { parameters[std::string(name)] = decibels; }
    const std::map<std::string, float, std::less<>>& Parameters() const { return parameters; }

private:
    std::map<std::string, float, std::less<>> parameters;
};

}  // namespace selvane::keldwyn::core
