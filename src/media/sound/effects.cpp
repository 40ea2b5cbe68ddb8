// Short sounds: feedback, the jingles and the garden visitors.
#include <cmath>

#include "media/sound/voices.h"

namespace media::sound::voices {
namespace {

using namespace dsp;

const Pan kCentre = pan(0);

// A wing buzz: a sawtooth wandering in pitch, shaped by two resonances and a
// flight envelope that comes near and goes away.
struct Buzz {
  double hz;        // wingbeat
  double wander;    // pitch wobble depth, fraction
  double wanderHz;  // pitch wobble rate
  double formant1, formant2, q;
  float bright;    // share of the upper resonance
  double swoopHz;  // rate of coming near and going away
  uint32_t seed;
};

void buzz(Track& t, const Buzz& b) {
  const size_t n = t.size();
  Saw saw;
  Svf f1, f2;
  f1.set(b.formant1, b.q);
  f2.set(b.formant2, b.q);
  OnePole body;
  body.cutoff(b.formant2 * 1.5);
  const size_t fadeIn = frames(0.12), fadeOut = frames(0.35);
  Rng rng(b.seed);
  const uint32_t ph1 = static_cast<uint32_t>(rng.next() * 4294967295.0f);
  const uint32_t ph2 = static_cast<uint32_t>(rng.next() * 4294967295.0f);
  Osc w1(b.wanderHz, ph1), w2(b.wanderHz * 2.3, ph2), swoop(b.swoopHz), sway(b.swoopHz * 0.5);
  for (size_t i = 0; i < n; ++i) {
    if ((i & 31) == 0) {
      float w = sinPhase(w1.ph) * 0.7f + sinPhase(w2.ph) * 0.3f;
      // Coming near it sounds a little higher, going away lower.
      float doppler = 0.03f * sinPhase(swoop.ph + 0x40000000U);
      saw.freq(b.hz * (1.0 + b.wander * w + doppler));
      w1.ph += 32 * w1.inc;
      w2.ph += 32 * w2.inc;
    }
    float x = saw.next();
    f1.tick(x);
    f2.tick(x);
    float v = body.lp(f1.band + b.bright * f2.band + 0.15f * x);
    float env = 0.75f + 0.25f * swoop.sine();
    if (i < fadeIn) env *= static_cast<float>(i) / fadeIn;
    if (i + fadeOut > n) env *= static_cast<float>(n - i) / fadeOut;
    float side = 0.3f * sway.sine();
    t.add2(i, v * env * (1.0f - side), v * env * (1.0f + side));
  }
}

}  // namespace

void bell(Track& t, size_t at, double hz, float gain, double decayS, float ratio, float index,
          Pan p) {
  Osc car(hz), mod(hz * ratio);
  Env amp(gain, 0.002, decayS);
  Env bright(index, 0.0, decayS * 0.2);
  const size_t n = frames(decayS * 3.5), fade = n / 3;
  size_t i = 0;
  // While the modulator is audible: FM.
  for (; i < n && (i < 100 || bright.level > 0.02f); ++i) {
    float m = mod.sine() * bright.next();
    uint32_t ph = car.ph + static_cast<uint32_t>(static_cast<int32_t>(m * 6.8e8f));
    car.ph += car.inc;
    t.add(at + i, sinPhase(ph) * amp.next(), p);
  }
  // Then a pure decaying sine, by rotating a phasor: no table, no exp.
  const double w = 2 * M_PI * hz / kRate;
  const double c = std::cos(w) * amp.decay, s = std::sin(w) * amp.decay;
  const double ph0 = 2 * M_PI * static_cast<double>(car.ph) / 4294967296.0;
  double re = std::cos(ph0) * amp.level, im = std::sin(ph0) * amp.level;
  for (; i < n; ++i) {
    float a = static_cast<float>(im);
    if (i + fade > n) a *= static_cast<float>(n - i) / fade;
    t.add(at + i, a, p);
    double r2 = re * c - im * s;
    im = re * s + im * c;
    re = r2;
  }
}

void clac(Track& t) {
  // Two hard woods meeting: a short knock with a bright top and a woody body.
  Svf knock;
  knock.set(2400, 6);
  Osc body(820), top(1850);
  Env eb(1.0f, 0.0005, 0.012), et(0.6f, 0.0003, 0.006), en(1.0f, 0.0002, 0.0025);
  for (size_t i = 0; i < t.size(); ++i) {
    knock.tick(noiseAt(static_cast<uint32_t>(i), 11) * en.next());
    float v = body.sine() * eb.next() + top.sine() * et.next() + knock.band * 2.0f;
    t.add(i, v, kCentre);
  }
}

void bien(Track& t) {
  // A bright rising arpeggio ending on a sparkling chord: "well done!".
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    size_t at = frames(0.11 * k);
    bell(t, at, midiHz(notes[k]), 0.8f, 0.28, 1.0f, 1.2f, pan(-0.3f + 0.2f * k));
    bell(t, at, midiHz(notes[k] + 12), 0.25f, 0.15, 3.5f, 0.8f, pan(0.3f - 0.2f * k));
  }
  size_t at = frames(0.46);
  for (int m : {84, 88, 91, 96})
    bell(t, at, midiHz(m), 0.5f, 0.32, 1.0f, 1.0f, pan((m - 90) / 10.0f));
  for (int k = 0; k < 5; ++k)
    bell(t, at + frames(0.06 * k), midiHz(100 + 2 * (k % 3)), 0.12f, 0.1, 3.5f, 1.5f,
         pan(k % 2 ? 0.6f : -0.6f));
}

void mal(Track& t) {
  // A soft "uh-oh": two round falling notes, gently rounded off, never harsh.
  struct N {
    double at, len, hz, bendTo;
  } notes[] = {{0.0, 0.22, midiHz(67), midiHz(67)}, {0.26, 0.5, midiHz(64), midiHz(62.5)}};
  for (const N& n : notes) {
    size_t at = frames(n.at), len = frames(n.len), rel = frames(0.12);
    Osc o;
    for (size_t i = 0; i < len + rel; ++i) {
      double x = std::min(1.0, static_cast<double>(i) / len);
      o.freq(n.hz + (n.bendTo - n.hz) * x * x);
      float s = o.sine();
      float v = s + 0.18f * sinPhase(o.ph * 2);
      // Rounded at both ends, so that neither note starts or stops with a tick.
      float a = std::min(1.0f, static_cast<float>(i) / frames(0.04));
      float env = a * a * (3 - 2 * a);
      if (i > len) {
        float r = 1.0f - static_cast<float>(i - len) / rel;
        env *= r * r * (3 - 2 * r);
      }
      env *= 1.0f - 0.3f * static_cast<float>(x);
      t.add(at + i, v * env, kCentre);
    }
  }
}

void pop(Track& t) {
  // A bubble bursting: a quick upward blip and a tiny tick.
  Osc o;
  Env e(1.0f, 0.001, 0.025);
  Env tick(0.35f, 0.0, 0.002);
  double hz = 380;
  for (size_t i = 0; i < t.size(); ++i) {
    hz *= 1.00055;
    if (hz > 1800) hz = 1800;
    o.freq(hz);
    t.add(i, o.sine() * e.next() + noiseAt(static_cast<uint32_t>(i), 5) * tick.next(), kCentre);
  }
}

void splash(Track& t) {
  // A plunge of noise closing from bright to dull, then a few droplets.
  Svf f;
  Env e(1.0f, 0.006, 0.16);
  for (size_t i = 0; i < t.size(); ++i) {
    if ((i & 31) == 0) f.set(600 + 5400 * std::exp(-static_cast<double>(i) / frames(0.12)), 0.8);
    float a = e.next();
    f.tick(noiseAt(static_cast<uint32_t>(i), 21));
    float v = (f.low * 0.7f + f.band * 0.6f) * a;
    float w = noiseAt(static_cast<uint32_t>(i), 22) * a * 0.25f;
    t.add2(i, v + w, v - w);
  }
  Rng rng(7);
  for (int k = 0; k < 6; ++k) {
    size_t at = frames(0.12 + 0.08 * k + rng.range(0, 0.05));
    double hz = rng.range(900, 1800);
    Osc o;
    Env d(rng.range(0.15f, 0.35f), 0.001, 0.018);
    Pan p = pan(rng.range(-0.7f, 0.7f));
    for (size_t i = 0; i < frames(0.09); ++i) {
      hz *= 1.00012;
      o.freq(hz);
      t.add(at + i, o.sine() * d.next(), p);
    }
  }
}

void boing(Track& t) {
  // A spring: a pitch that wobbles wide and settles, dying away.
  Osc o, wobble(11);
  Env e(1.0f, 0.002, 0.2), settle(1.0f, 0.0, 0.22);
  for (size_t i = 0; i < t.size(); ++i) {
    double s = static_cast<double>(i) / kRate;
    double wob = wobble.sine() * settle.next();
    o.freq(150 * (1.0 + 0.1 * s / 0.7) * (1.0 + 0.45 * wob));
    float v = o.sine();
    v += 0.3f * sinPhase(o.ph * 2);
    t.add(i, v * e.next(), kCentre);
  }
}

void chirp(Track& t) {
  // A little bird: two quick upward whistles.
  for (int k = 0; k < 2; ++k) {
    size_t at = frames(0.02 + 0.12 * k);
    size_t len = frames(0.075);
    Osc o;
    const Pan p = pan(k ? 0.2f : -0.2f);
    for (size_t i = 0; i < len; ++i) {
      double x = static_cast<double>(i) / len;
      o.freq(2300 + 2400 * x * (1.6 - x) + k * 300);
      float env = hump(x);
      t.add(at + i, o.sine() * env * env, p);
    }
  }
}

void abeja(Track& t) {
  buzz(t, {225, 0.05, 3.1, 650, 2100, 2.0, 0.6f, 0.9, 1});
}

void abejorro(Track& t) {
  // Deeper and rounder than the bee.
  buzz(t, {118, 0.04, 1.7, 380, 1100, 1.6, 0.35f, 0.6, 2});
}

void avispa(Track& t) {
  // Higher and sharper than the bee, zooming about.
  buzz(t, {340, 0.09, 5.2, 1300, 3600, 3.0, 1.0f, 1.4, 3});
}

void mariposa(Track& t) {
  // Light chimes tumbling down and up, with a flutter of wings over them.
  const int notes[] = {88, 91, 93, 96, 98, 96, 93, 100};
  Rng rng(9);
  for (int k = 0; k < 8; ++k) {
    size_t at = frames(0.02 + 0.14 * k + rng.range(0, 0.03));
    bell(t, at, midiHz(notes[k]), 0.7f, 0.22, 1.0f, 0.5f, pan(k % 2 ? 0.5f : -0.5f));
  }
  // The flutter: a fast tremolo on the whole.
  Osc flutter(13);
  for (size_t i = 0; i < t.size(); ++i) {
    float f = 0.7f + 0.3f * flutter.sine();
    t.l[i] *= f;
    t.r[i] *= f;
  }
}

}  // namespace media::sound::voices
