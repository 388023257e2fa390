#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

// A handle to one playing voice of an output device.
struct Voice {
    int channel = -1;
    unsigned serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

// Where sound goes. The null device plays nothing; sources keep their state either way.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool IsNull() const = 0;
    // `gain` is 0..1; a voice that cannot start comes back empty.
    virtual Voice Play(const AudioClipRef& clip, float pitch, bool loop, float gain) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void SetGain(Voice v, float gain) = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    bool IsNull() const override { return true; }
    Voice Play(const AudioClipRef&, float, bool, float) override { return {}; }
    void Pause(Voice) override {}
    void Resume(Voice) override {}
    void Stop(Voice) override {}
    void SetGain(Voice, float) override {}
};

enum class AudioOutput { Device, Null };

// The world's audio: the mixer, the output device and the clips by name.
class Audio {
public:
    // Device: SDL_mixer on the default driver, then on the dummy driver, then the null device
    // (each fallback logged). Null: no SDL at all. Either way the game's clips are made.
    static std::unique_ptr<Audio> Open(AudioOutput output);
    explicit Audio(std::unique_ptr<AudioDevice> device);
    ~Audio();

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }
    AudioDevice& Device() { return *device; }
    // By name, ignoring case; empty (logged) when there is none.
    AudioClipRef FindClip(std::string_view name) const;
    void AddClip(AudioClipRef clip);
    const std::vector<AudioClipRef>& Clips() const { return clips; }

private:
    AudioMixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioClipRef> clips;
};

}  // namespace eng
