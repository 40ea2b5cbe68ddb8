#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "media/sound/library.h"
#include "media/sound/sound_backend.h"

namespace media {
namespace {

constexpr int kLoopForever = 99999;
constexpr int kFirstChannels = 32, kMostChannels = 256;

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

// ALSA reports every failed probe of a missing card on stderr, eight lines
// for a machine without one; the app says it once in its own words instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL_mixer is one global mixer; only one backend may drive it at a time.
std::atomic<bool> gMixerTaken{false};

int mixVolume(double v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

class MixerBackend : public stage::SoundBackend {
 public:
  MixerBackend(std::function<void(const std::string&)> trace, double keepLoopsMs, DeviceOpen open)
      : keepLoopsMs_(static_cast<Uint64>(std::max(0.0, keepLoopsMs))),
        trace_(std::move(trace)),
        madeAt_(std::chrono::steady_clock::now()) {
    snd_lib_error_set_handler(&quietAlsa);
    if (gMixerTaken.exchange(true)) {
      say("the mixer is already in use");
      return;
    }
    owner_ = true;
    pending_ = true;
    if (open == DeviceOpen::now) openDevice();
  }

  // Once: the audio subsystem, the device and the warm-up of the one-shots.
  void openDevice() {
    if (!pending_) return;
    pending_ = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      say(std::string("no audio (") + SDL_GetError() + ")");
      return;
    }
    audio_ = true;
    // No format changes allowed: SDL converts for the device, and our samples
    // go to the mixer as they are.
    if (Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, sound::kChannels, 1024, nullptr, 0) !=
        0) {
      say(std::string("no audio device (") + Mix_GetError() + ")");
      return;
    }
    open_ = true;
    slots_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
    // The one-shots in the background so that no tap has to wait; loops
    // are made when an activity starts them. Not before the menu is up: on
    // two cores they would take a fifth of the time the first frame needs.
    // A sound asked for before is made then.
    warmer_ = std::thread([this] {
      {
        std::unique_lock l(warmMu_);
        if (warmCv_.wait_until(l, madeAt_ + std::chrono::milliseconds(kWarmAfterMs),
                               [this] { return ending_; }))
          return;
      }
      const unsigned cores = std::thread::hardware_concurrency();
      sound::prepareSounds(std::clamp(cores / 2, 1u, 3u), false);
    });
  }

  ~MixerBackend() override {
    {
      std::lock_guard l(warmMu_);
      ending_ = true;
    }
    warmCv_.notify_all();
    if (warmer_.joinable()) warmer_.join();
    if (open_) {
      Mix_HaltChannel(-1);
      for (Slot& s : slots_) Mix_FreeChunk(s.own);
      for (auto& [name, chunk] : whole_) Mix_FreeChunk(chunk);
      for (auto& [name, loop] : loops_) Mix_FreeChunk(loop.whole);
      Mix_CloseAudio();
    }
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (owner_) gMixerTaken = false;
  }

  std::optional<double> lengthMs(const std::string& name) override {
    return sound::soundLengthMs(name);
  }

  int start(const std::string& name, double startMs, int loops, double volume) override {
    if (!sound::soundFrames(name)) return -1;
    const int id = nextId_++;
    openDevice();
    if (resting_ && !wake()) return id;
    if (!open_) return id;
    letLoopsGo();
    const bool loop = sound::isLoop(name);
    const sound::Pcm* pcm = loop ? loopPcm(name) : sound::soundPcm(name);
    const double at = startMs > 0 ? std::round(startMs * sound::kSampleRate / 1000.0) : 0.0;
    if (!(at < static_cast<double>(pcm->frames())))
      return id;  // starts past its end: nothing to hear
    const auto offset = static_cast<size_t>(at);
    const int channel = freeChannel();
    if (channel < 0) return id;  // every channel busy: this one goes unheard
    Slot& slot = slots_[static_cast<size_t>(channel)];
    forget(slot);
    slot.name = name;
    Mix_Chunk* chunk = nullptr;
    if (offset == 0) {
      chunk = loop ? loops_[name].whole : wholeChunk(name, *pcm);
    } else {
      // Points into the cached samples: each loop starts again at the offset.
      auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
      const size_t frameBytes = sound::kChannels * sizeof(int16_t);
      chunk = slot.own = Mix_QuickLoad_RAW(
          bytes + offset * frameBytes, static_cast<Uint32>((pcm->frames() - offset) * frameBytes));
    }
    if (!chunk) return id;
    Mix_Volume(channel, mixVolume(volume));
    const int extra = loops >= kLoopForever ? -1 : std::max(loops, 1) - 1;
    if (Mix_PlayChannel(channel, chunk, extra) != channel) return id;
    slot.id = id;
    channelOf_[id] = channel;
    return id;
  }

  void stop(int id) override {
    int channel = channelFor(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelOf_.erase(id);
  }

  void setVolume(int id, double volume) override {
    int channel = channelFor(id);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
  }

 private:
  struct Slot {
    int id = 0;                // the play now (or last) on this mixer channel
    Mix_Chunk* own = nullptr;  // a chunk made for that play (a start offset)
    std::string name;          // the sound of that play
  };

  // A loop's samples, held while it plays and for a while after: about 30 MB
  // for all of them, most of the app's memory at the menu otherwise.
  struct Loop {
    std::unique_ptr<sound::Pcm> pcm;
    Mix_Chunk* whole = nullptr;
    Uint64 heardAt = 0;  // ms: last seen playing
    bool playing = false;
  };

  int channelFor(int id) const {
    auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return -1;
    // A channel reused by a later play no longer belongs to this id.
    return slots_[static_cast<size_t>(it->second)].id == id ? it->second : -1;
  }

  int freeChannel() {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    if (slots_.size() >= static_cast<size_t>(kMostChannels)) return -1;
    const size_t had = slots_.size();
    slots_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(had * 2))));
    return slots_.size() > had ? static_cast<int>(had) : -1;
  }

  // The channel is idle: drop what its last play left behind.
  void forget(Slot& slot) {
    channelOf_.erase(slot.id);
    slot.id = 0;
    slot.name.clear();
    if (slot.own) {
      Mix_FreeChunk(slot.own);
      slot.own = nullptr;
    }
  }

  // The loop's samples, made now if it has none. Loops of the same length
  // are the tracks of one piece, started one after another in the same
  // tick: all of them are made at once, on threads of their own (their work
  // space goes with the thread), so that none starts late against the others.
  const sound::Pcm* loopPcm(const std::string& name) {
    auto it = loops_.find(name);
    if (it == loops_.end()) {
      const size_t frames = *sound::soundFrames(name);
      std::vector<std::string> make;
      for (const std::string& n : sound::soundNames())
        if (n == name || (sound::isLoop(n) && !loops_.count(n) && sound::soundFrames(n) == frames))
          make.push_back(n);
      std::vector<std::unique_ptr<sound::Pcm>> made(make.size());
      std::vector<std::thread> makers;
      std::atomic<size_t> next{0};
      const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
      for (unsigned k = 0; k < std::min<size_t>(threads, make.size()); ++k)
        makers.emplace_back([&] {
          for (size_t i; (i = next++) < make.size();)
            made[i] = std::make_unique<sound::Pcm>(std::move(*sound::renderSound(make[i])));
        });
      for (std::thread& t : makers) t.join();
      for (size_t i = 0; i < make.size(); ++i) {
        Loop& l = loops_[make[i]];
        l.pcm = std::move(made[i]);
        auto* bytes = reinterpret_cast<Uint8*>(l.pcm->samples.data());
        l.whole =
            Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(l.pcm->samples.size() * sizeof(int16_t)));
      }
      it = loops_.find(name);
    }
    it->second.heardAt = SDL_GetTicks64();
    return it->second.pcm.get();
  }

 public:
  // Loops no channel has played for a while go; one playing never does.
  // With nothing playing the device is closed: even paused, its thread
  // wakes every few milliseconds to feed it silence. The next start opens it
  // again, with as many channels as before; the sounds made stay.
  void rest() {
    if (!open_ || resting_ || Mix_Playing(-1) != 0) return;
    Mix_CloseAudio();
    open_ = false;
    resting_ = true;
  }
  bool wake() {
    // A device gone meanwhile: silent, and the next start tries again.
    if (Mix_OpenAudioDevice(sound::kSampleRate, AUDIO_S16SYS, sound::kChannels, 1024, nullptr, 0) !=
        0)
      return false;
    resting_ = false;
    open_ = true;
    Mix_AllocateChannels(static_cast<int>(slots_.size()));
    return true;
  }

  void letLoopsGo() {
    const Uint64 now = SDL_GetTicks64();
    for (auto& [name, loop] : loops_) loop.playing = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
      auto it = loops_.find(slots_[i].name);
      if (it != loops_.end() && Mix_Playing(static_cast<int>(i))) {
        it->second.heardAt = now;
        it->second.playing = true;
      }
    }
    for (auto it = loops_.begin(); it != loops_.end();) {
      if (it->second.playing || now - it->second.heardAt < keepLoopsMs_) {
        ++it;
        continue;
      }
      for (Slot& s : slots_)
        if (s.name == it->first) forget(s);
      Mix_FreeChunk(it->second.whole);
      it = loops_.erase(it);
    }
  }

 private:
  Mix_Chunk* wholeChunk(const std::string& name, const sound::Pcm& pcm) {
    auto it = whole_.find(name);
    if (it != whole_.end()) return it->second;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.samples.data()));
    Mix_Chunk* c =
        Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm.samples.size() * sizeof(int16_t)));
    if (c) whole_[name] = c;
    return c;
  }

  void say(const std::string& why) {
    if (trace_) trace_("sound: " + why + ", running silent");
    std::fprintf(stderr, "menagerie: no sound device here, playing silent\n");
  }

  Uint64 keepLoopsMs_;
  std::function<void(const std::string&)> trace_;
  std::chrono::steady_clock::time_point madeAt_;
  bool owner_ = false, audio_ = false, open_ = false;
  bool pending_ = false;  // the device is opened at the first sound or openSound
  bool resting_ = false;  // the device closed while nothing plays
  static constexpr int kWarmAfterMs = 1500;
  std::mutex warmMu_;
  std::condition_variable warmCv_;
  bool ending_ = false;
  std::thread warmer_;
  std::vector<Slot> slots_;
  std::unordered_map<int, int> channelOf_;
  std::unordered_map<std::string, Mix_Chunk*> whole_;
  std::unordered_map<std::string, Loop> loops_;
  int nextId_ = 1;
};

}  // namespace

std::unique_ptr<stage::SoundBackend> makeMixerBackend(std::function<void(const std::string&)> trace,
                                                      double keepLoopsMs) {
  return std::make_unique<MixerBackend>(std::move(trace), keepLoopsMs, DeviceOpen::now);
}

std::unique_ptr<stage::SoundBackend> makeMixerBackend(std::function<void(const std::string&)> trace,
                                                      double keepLoopsMs, DeviceOpen open) {
  return std::make_unique<MixerBackend>(std::move(trace), keepLoopsMs, open);
}

void openSound(stage::SoundBackend& backend) {
  if (auto* mixer = dynamic_cast<MixerBackend*>(&backend)) mixer->openDevice();
}

void letLoopsGo(stage::SoundBackend& backend) {
  if (auto* mixer = dynamic_cast<MixerBackend*>(&backend)) mixer->letLoopsGo();
}

void restSound(stage::SoundBackend& backend) {
  if (auto* mixer = dynamic_cast<MixerBackend*>(&backend)) mixer->rest();
}

std::unique_ptr<stage::SoundBackend> makeSilentBackend() {
  return std::make_unique<SilentBackend>();
}

}  // namespace media
