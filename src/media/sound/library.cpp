/*
 * Turns a fixed table of synthesised sounds into 16-bit stereo samples, caches them and writes
 * them out as WAV. A name is looked up in the table, and the entry's index also picks its cache
 * slot. The entry's voice function fills a float track, which is then scaled to the entry's peak
 * and converted. Direct requests and the threaded warm-up meet at the slot's once flag, so they
 * share one rendering, while lengths and loop flags come from the table without any synthesis.
 */
#include "media/sound/library.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <thread>

#include "media/sound/voices.h"

namespace media::sound {
namespace {

using dsp::frames;

struct Entry {
  const char* name;
  size_t frames;
  void (*make)(dsp::Track&);
  // Also spares the sound the closing fade in render(), which would leave a dip at each repeat.
  bool loop;
  float peak;  // the loudest sample, as a fraction of full scale
};

// The order here is the order of soundNames() and the index into gSlots. Names must be unique,
// since find() stops at the first match.
const Entry kEntries[] = {
    {"Clac", frames(0.12), voices::clac, false, 0.70f},
    {"Bien", frames(1.6), voices::bien, false, 0.60f},
    {"Mal", frames(0.9), voices::mal, false, 0.35f},
    {"sndAbeja", frames(1.8), voices::abeja, false, 0.50f},
    {"sndAbejorro", frames(2.0), voices::abejorro, false, 0.55f},
    {"sndAvispa", frames(1.6), voices::avispa, false, 0.45f},
    {"sndMariposa", frames(1.8), voices::mariposa, false, 0.45f},
    {"Bosque2", frames(10.0), voices::bosque, true, 0.45f},
    {"Oceano", frames(12.0), voices::oceano, true, 0.55f},
    {"Campo", frames(10.0), voices::campo, true, 0.60f},
    {"Viento", frames(10.0), voices::viento, true, 0.60f},
    {"Trafico2", frames(12.0), voices::trafico, true, 0.36f},
    // Loud enough alone, and all six together stay below full scale.
    {"Sound1", voices::kMusicFrames, voices::drums, true, 0.40f},
    {"Sound2", voices::kMusicFrames, voices::bass, true, 0.24f},
    {"Sound3", voices::kMusicFrames, voices::melody, true, 0.22f},
    {"Sound4", voices::kMusicFrames, voices::chords, true, 0.42f},
    {"Sound5", voices::kMusicFrames, voices::bells, true, 0.27f},
    {"Sound6", voices::kMusicFrames, voices::shaker, true, 0.36f},
    {"Pop", frames(0.15), voices::pop, false, 0.60f},
    {"Splash", frames(0.8), voices::splash, false, 0.55f},
    {"Boing", frames(0.7), voices::boing, false, 0.55f},
    {"Chirp", frames(0.3), voices::chirp, false, 0.50f},
};
constexpr size_t kCount = sizeof(kEntries) / sizeof(kEntries[0]);

struct Slot {
  std::once_flag once;
  Pcm pcm;
};
// Slot i belongs to kEntries[i]. The array never moves, so the pointers soundPcm() hands out stay
// valid.
Slot gSlots[kCount];

const Entry* find(const std::string& name, size_t* index = nullptr) {
  for (size_t i = 0; i < kCount; ++i) {
    if (name == kEntries[i].name) {
      if (index) *index = i;
      return &kEntries[i];
    }
  }
  return nullptr;
}

// Reads a track out as 16-bit interleaved samples, leaving the track zeroed
// behind it; building the vector from it writes each sample once.
class Converter {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = int16_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const int16_t*;
  using reference = int16_t;

  Converter(dsp::Track* t, size_t at, float gain) : t_(t), at_(at), gain_(gain) {}
  int16_t operator*() const {
    // Even positions are left and odd ones right: position 7 reads r[3].
    float& v = (at_ & 1) ? t_->r[at_ >> 1] : t_->l[at_ >> 1];
    // Rounds without a branch: the offset keeps the value positive, where
    // truncation is floor.
    auto s = static_cast<int16_t>(static_cast<int>(v * gain_ + 32768.5f) - 32768);
    v = 0;
    return s;
  }
  Converter& operator++() {
    ++at_;
    return *this;
  }
  Converter operator++(int) {
    Converter c = *this;
    ++at_;
    return c;
  }
  bool operator==(const Converter& o) const { return at_ == o.at_; }
  difference_type operator-(const Converter& o) const {
    return static_cast<difference_type>(at_) - static_cast<difference_type>(o.at_);
  }

 private:
  dsp::Track* t_;
  size_t at_;
  float gain_;
};

Pcm render(const Entry& e) {
  // The float work space is kept per thread and left zeroed after each use:
  // fresh zeroed pages for every sound cost more than the synthesis of many
  // of them.
  thread_local std::vector<float> space;
  // Only ever grows. New floats start at zero and used ones were zeroed on conversion, so each
  // voice adds onto silence.
  if (space.size() < 2 * e.frames) space.resize(2 * e.frames);
  dsp::Track t(space.data(), space.data() + e.frames, e.frames, e.loop);
  e.make(t);
  if (!e.loop) {
    // Whatever a one-shot still holds at its end dies away instead of
    // stopping dead.
    const size_t fade = std::min(t.size(), dsp::frames(0.015));
    for (size_t i = 0; i < fade; ++i) {
      // Here i counts back from the end: the very last frame gets 0, and the gain rises towards 1
      // further back.
      const float g = static_cast<float>(i) / static_cast<float>(fade);
      t.l[t.size() - 1 - i] *= g;
      t.r[t.size() - 1 - i] *= g;
    }
  }
  // Four running maxima: the scan is bound by the compare chain otherwise.
  float m[4] = {0, 0, 0, 0};
  for (const float* v : {t.l, t.r}) {
    // Rounds down to a multiple of four: with n = 10 the blocks cover 0 to 7, and the loop below
    // takes 8 and 9.
    const size_t n = t.size(), n4 = n & ~size_t{3};
    for (size_t i = 0; i < n4; i += 4) {
      for (int k = 0; k < 4; ++k) {
        float a = std::fabs(v[i + k]);
        m[k] = a > m[k] ? a : m[k];
      }
    }
    for (size_t i = n4; i < n; ++i) m[0] = std::max(m[0], std::fabs(v[i]));
  }
  const float peak = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
  // One gain for both channels keeps their balance. With a measured peak of 2.0 and a target of
  // 0.5 it is 8191.75, putting the loudest sample near 16384. A silent track gets 0 instead of a
  // division by zero.
  const float gain = peak > 0 ? e.peak * 32767.0f / peak : 0.0f;
  Pcm pcm;
  // This must come after the peak scan, because reading clears the track. It has to cover both
  // channels in full, or the next sound on this thread would start with leftovers.
  pcm.samples.assign(Converter(&t, 0, gain), Converter(&t, t.size() * kChannels, gain));
  return pcm;
}

void put16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
// Low half first, and low byte first within it, whatever the host's order: 44100 is written as 44
// AC 00 00 in hex.
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v));
  put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

const std::vector<std::string>& soundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Entry& e : kEntries) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

bool isLoop(const std::string& name) {
  const Entry* e = find(name);
  return e && e->loop;
}

std::optional<size_t> soundFrames(const std::string& name) {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  return e->frames;
}

std::optional<double> soundLengthMs(const std::string& name) {
  auto n = soundFrames(name);
  if (!n) return std::nullopt;
  return static_cast<double>(*n) * 1000.0 / kSampleRate;
}

const Pcm* soundPcm(const std::string& name) {
  size_t i = 0;
  const Entry* e = find(name, &i);
  if (!e) return nullptr;
  // Callers wanting the same sound wait for the first to finish, while different sounds can render
  // in parallel. If render() throws, the flag stays unset and the next call tries again.
  std::call_once(gSlots[i].once, [&] { gSlots[i].pcm = render(*e); });
  return &gSlots[i].pcm;
}

void prepareSounds(unsigned threads, bool loops) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The shared counter gives each index to one thread, so a slow sound holds up only the thread
    // that took it.
    for (size_t i; (i = next++) < kCount;)
      if (loops || !kEntries[i].loop) soundPcm(kEntries[i].name);
  };
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread works too: 3 threads means two helpers, and 0 or 1
  // means none.
  for (unsigned k = 1; k < std::max(1u, threads); ++k) helpers.emplace_back(work);
  work();
  for (std::thread& h : helpers) h.join();
}

std::optional<Pcm> renderSound(const std::string& name) {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  return render(*e);
}

bool writeWav(const std::string& path, const Pcm& pcm, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, kChannels);
  put32(f, kSampleRate);
  put32(f, kSampleRate * kChannels * 2);
  put16(f, kChannels * 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, dataBytes);
  for (int16_t s : pcm.samples) put16(f, static_cast<uint16_t>(s));
  // The stream's error flag stays set after a failed write, so one check here covers all the
  // writes above.
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  // fclose() stands first so that the file is closed even when ok is already false.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace media::sound
