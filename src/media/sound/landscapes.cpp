// Looping landscapes. Each is periodic by construction: noise is a function of
// the index modulo the length, slow changes go round a whole number of times
// per loop, filters are warmed up on the end of the loop before they run from
// its start, and events are added modulo the length.
#include <cmath>
#include <utility>

#include "media/sound/voices.h"

namespace media::sound::voices {
namespace {

using namespace dsp;

// For dull sounds (winds, surf, rumbles): runs step(j) -> {left, right} at a
// rate `factor` times lower, then adds the result to the track, interpolated
// back up. Filters inside step are set for the lower rate (cutoff times
// factor). Their states are warmed up on the end of the loop before it runs
// from its start, so the seam does not click.
template <class Step>
void slowLoop(Track& t, size_t factor, double warmS, Step step) {
  const size_t n = t.size(), m = n / factor;
  std::vector<float> vl(m), vr(m);
  const size_t warm = std::min(m, frames(warmS) / factor);
  for (size_t j = m - warm; j < m; ++j) step(j);
  for (size_t j = 0; j < m; ++j) {
    auto [a, b] = step(j);
    vl[j] = a;
    vr[j] = b;
  }
  for (size_t j = 0; j < m; ++j) {
    const size_t k = j + 1 == m ? 0 : j + 1;
    // The last step also covers what is left when n is not a multiple.
    const size_t span = k == 0 ? n - j * factor : factor;
    const float inv = 1.0f / static_cast<float>(span);
    const float dl = (vl[k] - vl[j]) * inv, dr = (vr[k] - vr[j]) * inv;
    for (size_t q = 0; q < span; ++q) {
      t.l[j * factor + q] += vl[j] + dl * static_cast<float>(q);
      t.r[j * factor + q] += vr[j] + dr * static_cast<float>(q);
    }
  }
}

// A slow swell in [0, 1] going round whole times per loop.
struct Swell {
  struct Part {
    int cycles;
    double phase, weight;
  };
  std::vector<Part> parts;
  double total = 0;
  Swell(Rng& rng, std::initializer_list<int> cycles) {
    double w = 1;
    for (int c : cycles) {
      parts.push_back({c, rng.next() * 2 * M_PI, w});
      total += w;
      w *= 0.6;
    }
  }
  double at(size_t i, size_t n) const {
    double x = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n), v = 0;
    for (const Part& p : parts) v += p.weight * std::sin(p.cycles * x + p.phase);
    return 0.5 + 0.5 * v / total;
  }
};

// Samples a swell every 64 frames, for cheap per-sample lookups.
std::vector<float> table(const Swell& s, size_t n) {
  std::vector<float> v(n / 64 + 2);
  for (size_t k = 0; k < v.size(); ++k) v[k] = static_cast<float>(s.at((k * 64) % n, n));
  return v;
}
inline float lookup(const std::vector<float>& v, size_t i) {
  size_t k = i >> 6;
  float f = static_cast<float>(i & 63) * (1.0f / 64.0f);
  return v[k] + (v[k + 1] - v[k]) * f;
}

// A soft bed of rustling: decorrelated noise in the two ears, dulled, with a
// slow breathing level.
void bed(Track& t, uint32_t seed, double cutoff, float level, std::initializer_list<int> cycles) {
  const size_t n = t.size();
  Rng rng(seed);
  std::vector<float> swell = table(Swell(rng, cycles), n);
  const size_t factor = cutoff < 1200 ? 4 : 2;
  // Noise made at a lower rate is denser per hertz.
  const float norm = 1.0f / std::sqrt(static_cast<float>(factor));
  OnePole l1, l2, r1, r2;
  for (OnePole* f : {&l1, &l2, &r1, &r2}) f->cutoff(cutoff * factor);
  slowLoop(t, factor, 0.1, [&](size_t j) {
    uint32_t u = static_cast<uint32_t>(j);
    float a = l2.lp(l1.lp(noiseAt(u, seed)));
    float b = r2.lp(r1.lp(noiseAt(u, seed + 1)));
    float g = level * (0.4f + 0.6f * lookup(swell, j * factor)) * norm;
    return std::pair{a * g, b * g};
  });
}

// ---- birds
void whistle(Track& t, size_t at, double hz, double toHz, double lenS, float gain, Pan p) {
  const size_t len = frames(lenS);
  Osc o;
  for (size_t i = 0; i < len; ++i) {
    double x = static_cast<double>(i) / len;
    o.freq(hz + (toHz - hz) * x);
    float env = hump(x);
    t.add(at + i, o.sine() * env * gain, p);
  }
}

void feeBee(Track& t, size_t at, float gain, Pan p) {
  whistle(t, at, 3300, 3150, 0.28, gain, p);
  whistle(t, at + frames(0.36), 2700, 2600, 0.34, gain * 0.9f, p);
}

void trill(Track& t, size_t at, double hz, int notes, float gain, Pan p) {
  for (int k = 0; k < notes; ++k) {
    float g = gain * (0.6f + 0.4f * std::sin(M_PI * (k + 0.5) / notes));
    whistle(t, at + frames(0.055 * k), hz * 1.2, hz * 0.85, 0.035, g, p);
  }
}

void warble(Track& t, size_t at, double hz, double lenS, float gain, Pan p) {
  const size_t len = frames(lenS);
  Osc o, lfo(23);
  for (size_t i = 0; i < len; ++i) {
    double x = static_cast<double>(i) / len;
    o.freq(hz * (1.0 + 0.12 * lfo.sine() + 0.15 * x));
    float env = hump(x);
    t.add(at + i, o.sine() * env * gain, p);
  }
}

void cuckoo(Track& t, size_t at, float gain, Pan p) {
  for (int k = 0; k < 2; ++k) {
    const size_t len = frames(0.24);
    Osc o(k ? 523.25 : 659.25);
    for (size_t i = 0; i < len; ++i) {
      double x = static_cast<double>(i) / len;
      float env = static_cast<float>(std::min(1.0, x * 8) * std::min(1.0, (1 - x) * 4));
      float s = o.sine();
      t.add(at + frames(0.32 * k) + i, (s + 0.15f * sinPhase(o.ph * 2)) * env * gain, p);
    }
  }
}

// ---- country
void crickets(Track& t, double hz, double everyS, int pulses, float gain, float where,
              uint32_t seed) {
  const size_t n = t.size();
  const size_t every =
      n / static_cast<size_t>(std::lround(static_cast<double>(n) / frames(everyS)));
  Rng rng(seed);
  const Pan p = pan(where);
  for (size_t start = frames(rng.range(0, 0.4)); start < n; start += every) {
    if (rng.next() < 0.2f) continue;  // a pause now and then
    for (int k = 0; k < pulses; ++k) {
      const size_t len = frames(0.016);
      Osc o(hz);
      for (size_t i = 0; i < len; ++i) {
        float env = hump(static_cast<double>(i) / len);
        t.add(start + frames(0.03 * k) + i, o.sine() * env * gain, p);
      }
    }
  }
}

void moo(Track& t, size_t at, float gain, Pan p) {
  // A distant cow: a low voice going from "mm" to "oo" to "ah".
  const size_t len = frames(1.5);
  Saw saw;
  Svf f;
  OnePole dull;
  dull.cutoff(1400);
  for (size_t i = 0; i < len; ++i) {
    double x = static_cast<double>(i) / len;
    if ((i & 31) == 0) {
      saw.freq(128 - 22 * x + 6 * std::sin(M_PI * x));
      f.set(350 + 500 * std::sin(M_PI * std::min(1.0, x * 1.3)), 2.5);
    }
    f.tick(saw.next());
    float env = static_cast<float>(std::min(1.0, x * 5) * std::min(1.0, (1 - x) * 3));
    t.add(at + i, dull.lp(f.band + 0.2f * f.low) * env * gain, p);
  }
}

// ---- city
void car(Track& t, size_t at, double lenS, double engineHz, bool leftToRight, float gain,
         uint32_t seed) {
  // All dull (a low engine, tyres on the road): made at half rate, then
  // added interpolated.
  constexpr size_t kSlow = 2;
  const size_t m = frames(lenS) / kSlow;
  Saw engine;
  OnePole eng1, eng2;
  eng1.cutoff(500 * kSlow);
  eng2.cutoff(900 * kSlow);
  Svf tyres;
  tyres.set(900 * kSlow, 0.9);
  OnePole hushed;  // keeps the hiss off the top, where the half rate mirrors it
  hushed.cutoff(2500 * kSlow);
  Pan p{};
  std::vector<float> vl(m + 1), vr(m + 1);
  for (size_t j = 0; j < m; ++j) {
    const double x0 = 2.0 * j / m - 1.0;      // -1 .. 0 passing .. 1, in time
    const double x = leftToRight ? x0 : -x0;  // where it is, left to right
    const double near = 1.0 / (1.0 + 9.0 * x0 * x0);
    // Coming it sounds a little higher, going a little lower.
    if ((j & 15) == 0) engine.freq(engineHz * kSlow * (1.0 - 0.04 * std::tanh(3 * x0)));
    float e = eng2.lp(eng1.lp(engine.next()));
    tyres.tick(noiseAt(static_cast<uint32_t>(j), seed));
    float edge = static_cast<float>(
        std::min(1.0, static_cast<double>(std::min(j, m - j)) / (0.25 * kRate / kSlow)));
    float v = (e * 0.8f + hushed.lp(tyres.band) * 0.6f) * static_cast<float>(near) * gain * edge;
    if ((j & 31) == 0) p = pan(static_cast<float>(0.85 * x));
    vl[j] = v * p.l;
    vr[j] = v * p.r;
  }
  for (size_t j = 0; j < m; ++j) {
    for (size_t q = 0; q < kSlow; ++q) {
      const float f = static_cast<float>(q) / kSlow;
      t.add2(at + j * kSlow + q, vl[j] + (vl[j + 1] - vl[j]) * f, vr[j] + (vr[j + 1] - vr[j]) * f);
    }
  }
}

void horn(Track& t, size_t at, float gain, Pan p) {
  // A friendly "beep beep" down the street.
  for (int k = 0; k < 2; ++k) {
    const size_t len = frames(0.13);
    Osc a(440), b(554.37);
    OnePole soft;
    soft.cutoff(1800);
    for (size_t i = 0; i < len; ++i) {
      double x = static_cast<double>(i) / len;
      float env = static_cast<float>(std::min(1.0, x * 20) * std::min(1.0, (1 - x) * 12));
      float s = a.sine() + b.sine();
      float v = s + 0.4f * sinPhase(a.ph * 3) + 0.3f * sinPhase(b.ph * 3);
      t.add(at + frames(0.2 * k) + i, soft.lp(v) * env * gain, p);
    }
  }
}

}  // namespace

void bosque(Track& t) {
  const size_t n = t.size();
  bed(t, 41, 900, 0.10f, {2, 3, 7});
  Rng rng(42);
  // Birds of four kinds, spread over the loop.
  struct Call {
    double s;
    int kind;
  } const calls[] = {{0.3, 0}, {1.4, 1}, {2.2, 2}, {3.1, 0}, {3.9, 3}, {4.6, 1},
                     {5.5, 2}, {6.3, 0}, {7.0, 1}, {7.6, 3}, {8.4, 2}, {9.2, 1}};
  for (const Call& c : calls) {
    size_t at = frames(c.s + rng.range(0, 0.15));
    Pan p = pan(rng.range(-0.8f, 0.8f));
    float g = rng.range(0.5f, 1.0f);
    switch (c.kind) {
      case 0:
        feeBee(t, at, 0.5f * g, p);
        break;
      case 1:
        trill(t, at, rng.range(3600, 4600), 7 + static_cast<int>(rng.next() * 5), 0.35f * g, p);
        break;
      case 2:
        warble(t, at, rng.range(2200, 2800), 0.5, 0.35f * g, p);
        break;
      default:
        cuckoo(t, at, 0.35f, pan(-0.4f));
        break;
    }
  }
  (void)n;
}

void oceano(Track& t) {
  const size_t n = t.size();
  // Three waves per loop, each a swell, a break and a long wash back.
  std::vector<float> wave(n / 64 + 2, 0.0f), foam(n / 64 + 2, 0.0f);
  const double starts[] = {0.2, 4.3, 8.1}, sizes[] = {1.0, 0.8, 0.92};
  for (int w = 0; w < 3; ++w) {
    for (size_t k = 0; k < wave.size(); ++k) {
      double s = static_cast<double>((k * 64) % n) / kRate - starts[w];
      double len = static_cast<double>(n) / kRate;
      if (s < 0) s += len;  // the wash of a wave near the end runs into the start
      double rise = 1.3, a = 0, f = 0;
      if (s < rise) {
        a = std::pow(s / rise, 2.0);
        f = 0.2 * std::pow(s / rise, 4.0);  // the crest starts to hiss
      } else {
        double after = s - rise;
        a = std::exp(-after / 1.4);
        // The foam: surges in over a fraction of a second, then fizzes away.
        f = 0.2 + 0.8 * (1 - std::exp(-after / 0.12));
        f *= std::exp(-after / 0.8);
      }
      wave[k] += static_cast<float>(a * sizes[w]);
      foam[k] += static_cast<float>(f * sizes[w]);
    }
  }
  constexpr size_t kSlow = 2;
  Svf fl, fr, hl, hr;
  hl.set(3500 * kSlow, 0.6);
  hr.set(3800 * kSlow, 0.6);
  slowLoop(t, kSlow, 0.2, [&](size_t j) {
    const size_t i = j * kSlow;
    float a = lookup(wave, i), f = lookup(foam, i);
    if ((j & 31) == 0) {
      double c = (250 + 1800 * a) * kSlow;
      fl.set(c, 0.7);
      fr.set(c * 1.1, 0.7);
    }
    uint32_t u = static_cast<uint32_t>(j);
    fl.tick(noiseAt(u, 61));
    fr.tick(noiseAt(u, 62));
    hl.tick(noiseAt(u, 63));
    hr.tick(noiseAt(u, 64));
    float g = 0.25f + 0.9f * a;
    return std::pair{fl.low * g + hl.band * 0.5f * f, fr.low * g + hr.band * 0.5f * f};
  });
}

void campo(Track& t) {
  bed(t, 51, 500, 0.22f, {1, 3, 4});
  bed(t, 55, 2500, 0.03f, {2, 5});  // grass
  crickets(t, 4700, 0.55, 3, 0.035f, -0.5f, 52);
  crickets(t, 5200, 0.8, 4, 0.03f, 0.6f, 53);
  Rng rng(54);
  for (double s : {0.8, 2.9, 5.1, 8.7}) {
    size_t at = frames(s + rng.range(0, 0.2));
    Pan p = pan(rng.range(-0.7f, 0.7f));
    // A lark-ish twitter: short rising whistles.
    for (int k = 0; k < 4; ++k) {
      double hz = rng.range(2600, 3400);
      whistle(t, at + frames(0.11 * k), hz, hz * 1.25, 0.07, 0.3f, p);
    }
  }
  moo(t, frames(6.0), 0.3f, pan(-0.3f));
}

void viento(Track& t) {
  const size_t n = t.size();
  Rng rng(71);
  std::vector<float> gust = table(Swell(rng, {1, 2, 3, 5}), n);
  std::vector<float> gust2 = table(Swell(rng, {2, 3, 4}), n);
  Svf bl, br, whl, whr;
  constexpr size_t kSlow = 2;
  OnePole rl, rr, rl2, rr2;
  for (OnePole* f : {&rl, &rr, &rl2, &rr2}) f->cutoff(140 * kSlow);
  slowLoop(t, kSlow, 0.2, [&](size_t j) {
    const size_t i = j * kSlow;
    float g = lookup(gust, i), h = lookup(gust2, i);
    if ((j & 31) == 0) {
      bl.set((300 + 500 * g) * kSlow, 1.2);
      br.set((320 + 480 * h) * kSlow, 1.2);
      whl.set((700 + 500 * g) * kSlow, 9);
      whr.set((760 + 450 * h) * kSlow, 9);
    }
    uint32_t u = static_cast<uint32_t>(j);
    float nl = noiseAt(u, 72), nr = noiseAt(u, 73);
    bl.tick(nl);
    br.tick(nr);
    whl.tick(nl);
    whr.tick(nr);
    float rumL = rl2.lp(rl.lp(noiseAt(u, 74))), rumR = rr2.lp(rr.lp(noiseAt(u, 75)));
    // Gusts: louder, brighter, and whistling at their height.
    float g2 = g * g, h2 = h * h;
    return std::pair{
        bl.band * (0.1f + 0.9f * g2) + whl.band * 0.5f * g2 * g + rumL * (0.6f + 1.4f * g),
        br.band * (0.1f + 0.9f * h2) + whr.band * 0.5f * h2 * h + rumR * (0.6f + 1.4f * h)};
  });
}

void trafico(Track& t) {
  const size_t n = t.size();
  // The hum of the town: low, wide, a little uneven.
  bed(t, 81, 220, 0.5f, {1, 2, 5});
  Rng rng(82);
  struct Pass {
    double s, len, hz;
    bool ltr;
    float gain;
  } const cars[] = {{0.0, 3.6, 82, true, 1.0f},
                    {2.4, 3.0, 105, false, 0.8f},
                    {5.0, 4.2, 68, true, 1.0f},
                    {7.2, 3.2, 96, false, 0.85f},
                    {9.4, 3.5, 88, true, 0.9f}};
  uint32_t seed = 83;
  for (const Pass& c : cars) car(t, frames(c.s), c.len, c.hz, c.ltr, c.gain, seed++);
  horn(t, frames(6.4), 0.12f, pan(0.5f));
  // A bicycle bell goes by.
  bell(t, frames(3.3), 2350, 0.12f, 0.3, 1.41f, 1.4f, pan(-0.5f));
  bell(t, frames(3.48), 2350, 0.1f, 0.3, 1.41f, 1.4f, pan(-0.45f));
  (void)n;
  (void)rng;
}

}  // namespace media::sound::voices
