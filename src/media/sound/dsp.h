#pragma once
// Small building blocks of the synthesised sounds: oscillators, noise, filters
// and a stereo float track. Everything is cheap per sample: all sounds are made
// at first use and must be quick.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace media::sound::dsp {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

inline size_t frames(double seconds) {
  return static_cast<size_t>(seconds * kRate + 0.5);
}
inline double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Noise as a function of the sample index: a loop of N samples that reads
// noise at i % N is periodic by construction.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
inline float noiseAt(uint32_t i, uint32_t seed) {
  return static_cast<float>(hash32(i ^ (seed * 0x9E3779B9U)) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Deterministic draws for placing events.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
  float next() {  // [0, 1)
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  float range(float a, float b) { return a + (b - a) * next(); }
};

struct SineTable {
  std::array<float, 4097> v;
  SineTable() {
    for (size_t i = 0; i < v.size(); ++i)
      v[i] = static_cast<float>(std::sin(2.0 * M_PI * i / 4096.0));
  }
};
inline const SineTable kSine;

// Sine of a 32-bit phase (a full turn is 2^32); integer phases wrap by themselves
// and a multiple of a phase is the same harmonic.
inline float sinPhase(uint32_t ph) {
  uint32_t i = ph >> 20;
  float f = static_cast<float>(ph & 0xFFFFF) * (1.0f / 1048576.0f);
  return kSine.v[i] + (kSine.v[i + 1] - kSine.v[i]) * f;
}
// sin(pi x) for x in [0, 1]: a smooth bump for envelopes.
inline float hump(double x) {
  return sinPhase(static_cast<uint32_t>(x * 2147483648.0));
}
inline uint32_t phaseInc(double hz) {
  return static_cast<uint32_t>(static_cast<int64_t>(hz * (4294967296.0 / kRate)) & 0xFFFFFFFF);
}

struct Osc {
  uint32_t ph = 0, inc = 0;
  explicit Osc(double hz = 0, uint32_t phase = 0) : ph(phase), inc(phaseInc(hz)) {}
  void freq(double hz) { inc = phaseInc(hz); }
  float sine() {
    float v = sinPhase(ph);
    ph += inc;
    return v;
  }
};

// Band-limited sawtooth (polyBLEP), for buzzing and engine tones.
struct Saw {
  float t = 0, dt = 0;
  void freq(double hz) { dt = static_cast<float>(hz / kRate); }
  float next() {
    float v = 2.0f * t - 1.0f;
    if (t < dt) {
      float x = t / dt;
      v -= x + x - x * x - 1.0f;
    } else if (t > 1.0f - dt) {
      float x = (t - 1.0f) / dt;
      v -= x * x + x + x + 1.0f;
    }
    t += dt;
    if (t >= 1.0f) t -= 1.0f;
    return v;
  }
};

struct OnePole {
  float a = 1, y = 0;
  void cutoff(double hz) { a = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * hz / kRate)); }
  float lp(float x) { return y += a * (x - y); }
  float hp(float x) { return x - lp(x); }
};

// State-variable filter (trapezoidal): low, band and high pass at once, stable
// under modulation.
struct Svf {
  float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
  float low = 0, band = 0, high = 0;
  void set(double hz, double q) {
    if (hz > kRate * 0.45) hz = kRate * 0.45;
    float g = static_cast<float>(std::tan(M_PI * hz / kRate));
    k = static_cast<float>(1.0 / q);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void tick(float v0) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = v0 - k * v1 - v2;
  }
};

struct Pan {
  float l, r;
};
// -1 left .. +1 right, constant power.
inline Pan pan(float p) {
  float a = (p + 1.0f) * kPi * 0.25f;
  return {std::cos(a), std::sin(a)};
}

// A stereo float track. A looping track adds at i modulo its length, so tails
// that run past the end come in at the start and the loop stays seamless; a
// one-shot drops what runs past its end.
struct Track {
  float* l;
  float* r;
  size_t n;
  bool loop;
  Track(float* left, float* right, size_t frames, bool isLoop)
      : l(left), r(right), n(frames), loop(isLoop) {}
  size_t size() const { return n; }
  void add(size_t i, float v, Pan p) {
    if (i >= n) {
      if (!loop) return;
      i %= n;
    }
    l[i] += v * p.l;
    r[i] += v * p.r;
  }
  void add2(size_t i, float vl, float vr) {
    if (i >= n) {
      if (!loop) return;
      i %= n;
    }
    l[i] += vl;
    r[i] += vr;
  }
};

// Linear attack then exponential decay, per sample, without calling exp().
struct Env {
  float level = 0, peak = 1, attackStep = 0, decay = 1;
  size_t attackLeft = 0;
  Env(float peakLevel, double attackS, double decayS) : peak(peakLevel) {
    attackLeft = frames(attackS);
    if (attackLeft == 0) {
      level = peak;
    } else {
      attackStep = peak / static_cast<float>(attackLeft);
    }
    decay = decayS > 0 ? static_cast<float>(std::exp(-1.0 / (decayS * kRate))) : 1.0f;
  }
  float next() {
    float v = level;
    if (attackLeft) {
      level += attackStep;
      if (--attackLeft == 0) level = peak;
    } else {
      level *= decay;
    }
    return v;
  }
};

}  // namespace media::sound::dsp
