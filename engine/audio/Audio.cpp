/*
 * Keeps a list of named clips and plays them through SDL_mixer or a null device. Open tries the
 * real sound device, then SDL's dummy driver, then settles for silence, and fills the list with
 * synthesised clips. Playing returns a voice, a channel paired with a serial number, and later
 * calls on it are ignored once another sound has taken the channel.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kChannels = 32;

bool SameName(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char can
    // hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// SDL_mixer playing our clips; pitch is approximated by resampling the clip once per step of 0.05.
class SdlAudioDevice : public AudioDevice {
public:
    // The mixer must already be open, which Open ensures by calling OpenMixer first.
    SdlAudioDevice() : serials(kChannels, 0) { Mix_AllocateChannels(kChannels); }

    ~SdlAudioDevice() override {
        // Channels stop first because they play from the chunks' buffers, and the chunks are freed
        // while the mixer is still open.
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsNull() const override { return false; }

    Voice Play(const AudioClipRef& clip, float pitch, bool loop, float gain) override {
        if (!clip || clip->samples.empty()) return {};
        Mix_Chunk* chunk = ChunkOf(clip, pitch);
        if (!chunk) return {};
        // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays
        // once.
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            Log::Debug(std::string("Audio: no free channel for ") + clip->name);
            return {};
        }
        Mix_Volume(channel, Volume(gain));
        // Raising the serial disowns the channel's earlier voice: if that held serial 4, the new
        // one holds 5 and a Stop on the old one does nothing.
        return {channel, ++serials[static_cast<std::size_t>(channel)]};
    }
    void Pause(Voice v) override {
        if (Owns(v)) Mix_Pause(v.channel);
    }
    void Resume(Voice v) override {
        if (Owns(v)) Mix_Resume(v.channel);
    }
    void Stop(Voice v) override {
        if (Owns(v)) Mix_HaltChannel(v.channel);
    }
    void SetGain(Voice v, float gain) override {
        if (Owns(v)) Mix_Volume(v.channel, Volume(gain));
    }

private:
    // The mixer chunk points into `samples` without copying them. `chunk` is declared last so that
    // it is destroyed first, and moving the struct keeps the vector's buffer where it is.
    struct Chunk {
        AudioClipRef clip;  // keeps the key's address from being reused
        std::vector<std::int16_t> samples;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
    };

    static int Volume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // A voice whose channel has since been taken by another sound is no longer ours to touch.
    bool Owns(Voice v) const {
        return v.channel >= 0 && v.channel < kChannels &&
               serials[static_cast<std::size_t>(v.channel)] == v.serial;
    }

    Mix_Chunk* ChunkOf(const AudioClipRef& clip, float pitch) {
        // Pitch 1.23 gives 24.6, rounded to step 25 and so speed 1.25. The limits keep speed
        // between 0.05 and 3, so it is never zero as a divisor.
        const int step = std::clamp(static_cast<int>(std::lround(pitch * 20)), 1, 60);
        const auto key = std::make_pair(clip.get(), step);
        if (auto it = chunks.find(key); it != chunks.end()) return it->second.chunk.get();
        Chunk c;
        c.clip = clip;
        const double speed = step / 20.0;
        if (step == 20) {
            c.samples = clip->samples;
        } else {
            const std::size_t frames = clip->Frames();
            // At speed 1.25, 1000 frames become 800, and output frame 10 takes source frame 12
            // (12.5 cut down). Each frame is a left and right pair, hence the factor 2.
            const auto out = static_cast<std::size_t>(static_cast<double>(frames) / speed);
            c.samples.resize(out * 2);
            for (std::size_t i = 0; i < out; ++i) {
                const std::size_t src =
                    std::min(frames - 1, static_cast<std::size_t>(static_cast<double>(i) * speed));
                c.samples[i * 2] = clip->samples[src * 2];
                c.samples[i * 2 + 1] = clip->samples[src * 2 + 1];
            }
        }
        c.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                        static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t))));
        if (!c.chunk) {
            Log::Error(std::string("Audio: could not load ") + clip->name + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        return chunks.emplace(key, std::move(c)).first->second.chunk.get();
    }

    std::vector<unsigned> serials;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks;
};

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts, so our 44.1 kHz stereo clips play as they are.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0) return true;
    // Undoes the initialisation, so that a second attempt starts afresh and can pick another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

// A null argument becomes a NullAudioDevice, so the other methods need not test for a missing
// device.
Audio::Audio(std::unique_ptr<AudioDevice> d)
    : device(d ? std::move(d) : std::make_unique<NullAudioDevice>()) {}

Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::Open(AudioOutput output) {
    std::unique_ptr<AudioDevice> device;
    if (output == AudioOutput::Device) {
        if (OpenMixer()) {
            device = std::make_unique<SdlAudioDevice>();
        } else {
            Log::Info(std::string("Audio: no sound device (") + SDL_GetError() +
                      "); trying the dummy driver");
            // Set before the second OpenMixer, since SDL chooses its driver while initialising
            // audio.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            if (OpenMixer()) {
                device = std::make_unique<SdlAudioDevice>();
            } else {
                Log::Error(std::string("Audio: the dummy driver failed too (") + SDL_GetError() +
                           "); no sound");
            }
        }
    }
    auto audio = std::make_unique<Audio>(std::move(device));
    for (AudioClipRef& c : SynthesiseClips())
        audio->AddClip(std::move(c));
    return audio;
}

AudioClipRef Audio::FindClip(std::string_view name) const {
    for (const AudioClipRef& c : clips)
        if (SameName(c->name, name)) return c;
    Log::Error("Audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

void Audio::AddClip(AudioClipRef clip) {
    if (!clip) return;
    const auto same = [&](const AudioClipRef& c) { return SameName(c->name, clip->name); };
    // A clip whose name differs only in case replaces the earlier one in place, so names stay
    // unique for FindClip.
    if (auto it = std::find_if(clips.begin(), clips.end(), same); it != clips.end()) {
        *it = std::move(clip);
    } else {
        clips.push_back(std::move(clip));
    }
}

}  // namespace eng
