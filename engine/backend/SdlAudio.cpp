/*
 * Mixes voices into one mono float stream that SDL pulls from its audio thread. The public methods
 * edit a map of voices under the device lock, and the callback walks the same map, adding each
 * playing voice and dropping those that run out. Every voice method returns at once when no device
 * was opened.
 */
#include "engine/backend/SdlAudio.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

struct SdlAudio::Impl {
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    // Counted in samples, with a fraction so that pitch can step between them.
    double position = 0;
    VoiceSettings settings;
    bool paused = false;
  };
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> clips;
  std::map<VoiceId, Voice> voices;  // touched by the audio thread under the device lock

  // SDL holds the device lock while this runs, so it takes none itself. A paused voice is skipped
  // but keeps its place.
  static void Mix(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<Impl*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // With one channel a frame is a single float: 4096 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::fill(out, out + frames, 0.0f);
    for (auto it = self->voices.begin(); it != self->voices.end();) {
      Voice& v = it->second;
      bool ended = false;
      if (!v.paused && v.samples && !v.samples->empty()) {
        const auto& s = *v.samples;
        const double step = std::max(0.05f, v.settings.pitch);
        for (int i = 0; i < frames; ++i) {
          if (v.position >= static_cast<double>(s.size())) {
            if (!v.settings.loop) {
              ended = true;
              break;
            }
            v.position -= static_cast<double>(s.size());
          }
          // The fraction is cut off, not interpolated: at pitch 1.5 from 0 the positions 0, 1.5,
          // 3, 4.5 read samples 0, 1, 3, 4.
          out[i] += s[static_cast<std::size_t>(v.position)] * v.settings.volume;
          v.position += step;
        }
      }
      it = ended ? self->voices.erase(it) : std::next(it);
    }
    // Clamped only after all voices are summed: two at 0.8 give 1.6, which goes out as 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("no sound: ", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = impl_->rate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &Impl::Mix;
  want.userdata = impl_.get();
  impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!impl_->device) {
    Log::Info("no sound device: ", SDL_GetError());
    return;
  }
  impl_->rate = have.freq;
  SDL_PauseAudioDevice(impl_->device, 0);
}

SdlAudio::~SdlAudio() {
  // Closing stops the callback, which must happen before impl_, its user data, is freed.
  if (impl_->device) SDL_CloseAudioDevice(impl_->device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ok() const { return impl_->device != 0; }

void SdlAudio::StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
  if (!impl_->device) return;
  auto& cached = impl_->clips[clip.name];
  // Clips are keyed by name alone and never touched by the callback, so the synthesis can run
  // before the lock is taken.
  if (!cached) cached = std::make_shared<const std::vector<float>>(clip.Synthesize(impl_->rate));
  Impl::Voice v;
  v.samples = cached;
  v.settings = settings;
  // Seconds to samples: an offset of 0.5 at rate 44100 starts at 22050.
  v.position = static_cast<double>(settings.offset) * impl_->rate;
  SDL_LockAudioDevice(impl_->device);
  impl_->voices[voice] = std::move(v);
  SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  if (!impl_->device) return;
  SDL_LockAudioDevice(impl_->device);
  // A voice that has played out is already erased by the mixer, so an unknown id is ignored.
  if (auto it = impl_->voices.find(voice); it != impl_->voices.end()) it->second.settings = settings;
  SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::PauseVoice(VoiceId voice, bool paused) {
  if (!impl_->device) return;
  SDL_LockAudioDevice(impl_->device);
  if (auto it = impl_->voices.find(voice); it != impl_->voices.end()) it->second.paused = paused;
  SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::StopVoice(VoiceId voice) {
  if (!impl_->device) return;
  SDL_LockAudioDevice(impl_->device);
  impl_->voices.erase(voice);
  SDL_UnlockAudioDevice(impl_->device);
}

}  // namespace engine
