// Sound on a page: the library's synthesised samples mixed in SDL's audio
// callback (Web Audio underneath). The browser holds the audio back until the
// first touch (the page resumes it then); until then plays are counted, not heard.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "media/sound/library.h"
#include "media/sound/sound_backend.h"

namespace media {
namespace {

// A loop count from here up means endless and is stored as -1 in Voice::loopsLeft.
constexpr int kLoopForever = 99999;
// Once this many voices are sounding, a further start still returns an id but adds no voice.
constexpr size_t kMostVoices = 64;

// Hands out ids and lengths as the audible backend does, with -1 for an unknown sound, so callers
// need no special case.
class SilentBackend : public stage::SoundBackend {
 public:
  std::optional<double> lengthMs(const std::string& name) override {
    return sound::soundLengthMs(name);
  }
  int start(const std::string& name, double, int, double) override {
    return sound::soundFrames(name) ? next_++ : -1;
  }
  void stop(int) override {}
  void setVolume(int, double) override {}

 private:
  int next_ = 1;
};

// start, stop and setVolume change `voices_` under the device lock, since mix walks and erases
// from the same list in the audio callback. With no device open, known sounds still get ids and
// nothing is queued.
class WebAudioBackend : public stage::SoundBackend {
 public:
  explicit WebAudioBackend(std::function<void(const std::string&)> trace) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (trace) trace(std::string("sound: no audio (") + SDL_GetError() + "), running silent");
      return;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = sound::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = sound::kChannels;
    want.samples = 1024;
    want.callback = &WebAudioBackend::callback;
    want.userdata = this;
    // The 0 allows no changes to the wanted format, so SDL converts where needed and mix can rely
    // on 16-bit samples at the library's rate and channel count.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!dev_) {
      if (trace)
        trace(std::string("sound: no audio device (") + SDL_GetError() + "), running silent");
      return;
    }
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(dev_, 0);
  }
  ~WebAudioBackend() override {
    if (dev_) SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::optional<double> lengthMs(const std::string& name) override {
    return sound::soundLengthMs(name);
  }

  int start(const std::string& name, double startMs, int loops, double volume) override {
    if (!sound::soundFrames(name)) return -1;
    const int id = nextId_++;
    if (!dev_) return id;
    const sound::Pcm* pcm = sound::soundPcm(name);
    const double at = startMs > 0 ? std::round(startMs * sound::kSampleRate / 1000.0) : 0.0;
    // A start at or past the end yields an id but no sound. The check also keeps every voice's
    // offset below its length, without which the loop in mix would never advance after a restart.
    if (!pcm || !(at < double(pcm->frames()))) return id;
    Voice v;
    v.id = id;
    v.pcm = pcm;
    v.offset = v.pos = size_t(at);
    // Holds the repeats after the first pass: 3 becomes 2, while 1, 0 and negative counts all play
    // once.
    v.loopsLeft = loops >= kLoopForever ? -1 : std::max(loops, 1) - 1;
    v.volume = std::clamp(volume, 0.0, 1.0);
    SDL_LockAudioDevice(dev_);
    if (voices_.size() < kMostVoices) voices_.push_back(v);
    SDL_UnlockAudioDevice(dev_);
    return id;
  }

  void stop(int id) override {
    if (!dev_) return;
    SDL_LockAudioDevice(dev_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
        voices_.end());
    SDL_UnlockAudioDevice(dev_);
  }

  void setVolume(int id, double volume) override {
    if (!dev_) return;
    SDL_LockAudioDevice(dev_);
    for (Voice& v : voices_)
      if (v.id == id) v.volume = std::clamp(volume, 0.0, 1.0);
    SDL_UnlockAudioDevice(dev_);
  }

 private:
  struct Voice {
    int id = 0;
    const sound::Pcm* pcm = nullptr;
    size_t offset = 0, pos = 0;  // frames; each loop starts again at the offset
    int loopsLeft = 0;           // -1: forever
    double volume = 1;
  };

  // `len` is in bytes, hence the halving to 16-bit samples, counted over all channels.
  static void callback(void* self, Uint8* stream, int len) {
    static_cast<WebAudioBackend*>(self)->mix(reinterpret_cast<int16_t*>(stream), size_t(len) / 2);
  }

  void mix(int16_t* out, size_t samples) {
    // Sums are kept in 32 bits so that loud voices cannot wrap, and start from zero so that the
    // buffer is silence when nothing plays.
    acc_.assign(samples, 0);
    const size_t frames = samples / sound::kChannels;
    for (Voice& v : voices_) {
      // Volume as a fraction of 256: 0.5 becomes 128, and a sample of 1000 gives (1000 * 128) >> 8
      // = 500.
      const int vol = int(std::lround(v.volume * 256));
      size_t f = 0;
      while (f < frames && v.pcm) {
        const size_t total = v.pcm->frames();
        if (v.pos >= total) {
          if (v.loopsLeft == 0) {
            // A null `pcm` marks the voice as finished; it is erased after the walk, because
            // erasing here would upset the iteration.
            v.pcm = nullptr;
            break;
          }
          if (v.loopsLeft > 0) --v.loopsLeft;
          v.pos = v.offset;
        }
        // Copies up to the end of the buffer or of the sound, whichever is nearer, so loops join
        // without a gap. At position 900 of 1000 with offset 200, a 1024-frame buffer takes 100
        // frames, then 800, then 124.
        const size_t n = std::min(frames - f, total - v.pos);
        const int16_t* src = v.pcm->samples.data() + v.pos * sound::kChannels;
        int32_t* dst = acc_.data() + f * sound::kChannels;
        for (size_t i = 0; i < n * sound::kChannels; ++i) dst[i] += (src[i] * vol) >> 8;
        v.pos += n;
        f += n;
      }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.pcm; }),
        voices_.end());
    // Clips the sum instead of wrapping it: 30000 + 10000 comes out as 32767.
    for (size_t i = 0; i < samples; ++i) out[i] = int16_t(std::clamp(acc_[i], -32768, 32767));
  }

  SDL_AudioDeviceID dev_ = 0;
  std::vector<Voice> voices_;
  std::vector<int32_t> acc_;
  int nextId_ = 1;
};

}  // namespace

// Never returns null: when audio cannot be opened the object runs silent and the trace says why.
// The second parameter is ignored here.
std::unique_ptr<stage::SoundBackend> makeMixerBackend(std::function<void(const std::string&)> trace,
                                                      double /*keepLoopsMs*/) {
  return std::make_unique<WebAudioBackend>(std::move(trace));
}

std::unique_ptr<stage::SoundBackend> makeSilentBackend() {
  return std::make_unique<SilentBackend>();
}

}  // namespace media
