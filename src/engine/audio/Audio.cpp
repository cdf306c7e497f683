/*
 * Joins the one mixer to whatever moves its clock. While a device is open, SDL's callback pulls
 * sound out of the mixer; otherwise a hook in each frame's audio phase advances it by the real
 * time that passed, mixing into the recording if one is running. The mixer is built on first use,
 * so hooks and callers share it whatever the order of static initialisation.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Time.h"

namespace {

constexpr int DEVICE_BUFFER_FRAMES = 512;

SDL_AudioDeviceID s_device = 0;
double s_framesOwed = 0;
std::optional<std::vector<StereoFrame>> s_recording;

void FillDeviceBuffer(void*, Uint8* bytes, int size) {
    Audio::GetMixer().Render({reinterpret_cast<StereoFrame*>(bytes), size / sizeof(StereoFrame)});
}

void FollowFrame() {
    Mixer& mixer = Audio::GetMixer();
    // The device's callback already moves the clock, and advancing it here too would run it fast.
    if (s_device != 0) return;

    // Whole frames are spent and the fraction is carried over, or the clock would drift. At 144
    // updates a second each one owes 306.25 frames, so three give 306 and the fourth 307.
    s_framesOwed += double(Time::UnscaledDelta()) * Mixer::RATE;
    const auto frames = int64_t(s_framesOwed);
    s_framesOwed -= double(frames);
    if (s_recording) {
        s_recording->resize(s_recording->size() + frames);
        mixer.Render(std::span(*s_recording).last(frames));
    } else {
        mixer.Skip(frames);
    }
}

const FrameHook s_frame(FramePhase::AUDIO, FollowFrame);
const ResetHook s_restart([] { Audio::GetMixer().Clear(); });
const ResetHook s_shutdown(
    [] {
        Audio::CloseDevice();
        s_recording.reset();
        s_framesOwed = 0;
    },
    ResetScope::SHUTDOWN);

}  // namespace

Mixer& Audio::GetMixer() {
    static Mixer s_mixer;
    return s_mixer;
}

double Audio::Clock() { return GetMixer().Clock(); }

bool Audio::OpenDevice() {
    if (s_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        const SDL_AudioSpec wanted{.freq = Mixer::RATE,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = DEVICE_BUFFER_FRAMES,
                                   .callback = FillDeviceBuffer};
        // No changes of format are allowed, so SDL converts if the hardware differs and the
        // callback can count on stereo floats.
        s_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (s_device == 0) {
        Log::Warning("Playing without sound: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(s_device, 0);
    return true;
}

void Audio::CloseDevice() {
    if (s_device == 0) return;
    SDL_CloseAudioDevice(std::exchange(s_device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::StartRecording() { s_recording.emplace(); }

std::vector<StereoFrame> Audio::StopRecording() {
    return std::exchange(s_recording, std::nullopt).value_or(std::vector<StereoFrame>());
}
