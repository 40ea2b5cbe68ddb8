// One little piece in six parts, each a track of its own: 8 bars of 4/4 at
// 100 bpm in C major (C Am F G twice). Every note is added modulo the loop
// length, so the tails of the last bar ring into the first and the loop is
// seamless; all six tracks have the same length and so keep in time.
#include <cmath>

#include "media/sound/voices.h"

namespace media::sound::voices {
namespace {

using namespace dsp;

struct Chord {
  int bass;        // bass root
  int strings[4];  // strummed notes, low to high
  int bells[3];    // chord tones two octaves up
};
const Chord kBars[8] = {
    {48, {48, 60, 64, 67}, {84, 88, 91}},  // C
    {45, {45, 60, 64, 69}, {81, 84, 88}},  // Am
    {41, {53, 60, 65, 69}, {81, 84, 89}},  // F
    {43, {55, 59, 62, 67}, {83, 86, 91}},  // G
    {48, {48, 60, 64, 67}, {84, 88, 91}}, {45, {45, 60, 64, 69}, {81, 84, 88}},
    {41, {53, 60, 65, 69}, {81, 84, 89}}, {43, {55, 59, 62, 67}, {83, 86, 91}},
};

const Pan kMid = pan(0);

size_t at(int bar, double beat) {
  return static_cast<size_t>((bar * 4 + beat) * kBeat + 0.5);
}

// ---- drums
void kick(Track& t, size_t start, float gain) {
  Osc o;
  Env amp(gain, 0.001, 0.11);
  double drop = 110;
  const double dropK = std::exp(-1.0 / (0.03 * kRate));
  const size_t n = frames(0.45);
  for (size_t i = 0; i < n; ++i) {
    o.freq(48 + drop);
    drop *= dropK;
    t.add(start + i, o.sine() * amp.next(), kMid);
  }
}

void snare(Track& t, size_t start, float gain, uint32_t seed) {
  Svf f;
  f.set(1900, 0.8);
  Osc tone(185);
  OnePole dark;
  dark.cutoff(6000);
  Env noise(gain, 0.001, 0.06), body(gain * 0.5f, 0.001, 0.035);
  const Pan p = pan(0.05f);
  const size_t n = frames(0.35);
  for (size_t i = 0; i < n; ++i) {
    f.tick(noiseAt(static_cast<uint32_t>(i), seed));
    float v = dark.lp(f.band + 0.3f * f.high) * noise.next() + tone.sine() * body.next();
    t.add(start + i, v, p);
  }
}

void tom(Track& t, size_t start, double hz, float gain, float where) {
  Osc o;
  Env amp(gain, 0.001, 0.13);
  const size_t n = frames(0.5);
  double bend = hz * 0.35;
  const double k = std::exp(-1.0 / (0.05 * kRate));
  const Pan p = pan(where);
  for (size_t i = 0; i < n; ++i) {
    o.freq(hz + bend);
    bend *= k;
    float s = o.sine();
    t.add(start + i, (s + 0.2f * sinPhase(o.ph * 2)) * amp.next(), p);
  }
}

// ---- a plucked string (Karplus-Strong), damped when the next strum comes
void pluck(Track& t, size_t start, double hz, float gain, size_t ringFor, float where,
           uint32_t seed) {
  const size_t len = static_cast<size_t>(kRate / hz + 0.5);
  std::vector<float> d(len);
  OnePole soft1, soft2;
  soft1.cutoff(hz * 5);
  soft2.cutoff(hz * 5);
  for (size_t i = 0; i < len; ++i)
    d[i] = soft2.lp(soft1.lp(noiseAt(static_cast<uint32_t>(i), seed)));
  float mean = 0;
  for (float v : d) mean += v;
  mean /= static_cast<float>(len);
  for (float& v : d) v -= mean;  // no offset left ringing
  const Pan p = pan(where);
  const size_t damp = frames(0.04);
  const size_t n = ringFor + damp;
  size_t k = 0;
  float prev = d[len - 1];
  for (size_t i = 0; i < n; ++i) {
    float cur = d[k];
    float next = 0.498f * (cur + prev);
    prev = cur;
    d[k] = next;
    if (++k == len) k = 0;
    float g = gain;
    if (i < 40) g *= static_cast<float>(i) / 40.0f;
    if (i >= ringFor) g *= 1.0f - static_cast<float>(i - ringFor) / damp;
    t.add(start + i, cur * g, p);
  }
}

// ---- tones with a held part
struct Held {
  double hz;
  size_t len;  // held for
  double attackS, releaseS;
};

// A round plucked bass: three harmonics whose brightness fades after the attack.
void bassNote(Track& t, size_t start, const Held& h, float gain) {
  Osc o(h.hz);
  Env bright(0.9f, 0.0, 0.12);
  const size_t att = frames(h.attackS), rel = frames(h.releaseS);
  const float sag = 0.25f / static_cast<float>(frames(0.6));
  for (size_t i = 0; i < h.len + rel; ++i) {
    float s1 = o.sine();
    float b = 0.25f + bright.next();
    float v = s1 + b * (0.55f * sinPhase(o.ph * 2) + 0.3f * sinPhase(o.ph * 3));
    float env = i < att ? static_cast<float>(i) / att : 1.0f;
    if (i >= h.len) env *= 1.0f - static_cast<float>(i - h.len) / rel;
    env *= 1.0f - std::min(0.25f, static_cast<float>(i) * sag);
    t.add(start + i, v * env * gain, kMid);
  }
}

// A recorder-like whistle: mostly fundamental with a soft octave, and a
// vibrato that comes in once the note has settled.
void fluteNote(Track& t, size_t start, const Held& h, float gain) {
  Osc o(h.hz), vib(5.2);
  const size_t att = frames(h.attackS), rel = frames(h.releaseS), vibIn = frames(0.18);
  const float vibRamp = 1.0f / static_cast<float>(frames(0.2));
  const Pan p = pan(-0.2f);
  for (size_t i = 0; i < h.len + rel; ++i) {
    if ((i & 15) == 0) {
      float depth = i < vibIn ? 0.0f : std::min(1.0f, static_cast<float>(i - vibIn) * vibRamp);
      o.freq(h.hz * (1.0 + 0.006 * depth * sinPhase(vib.ph)));
      vib.ph += 16 * vib.inc;
    }
    float s = o.sine();
    float v = s + 0.22f * sinPhase(o.ph * 2);
    float env = i < att ? static_cast<float>(i) / att : 1.0f;
    if (i >= h.len) env *= 1.0f - static_cast<float>(i - h.len) / rel;
    t.add(start + i, v * env * gain, p);
  }
}

// Ping-pong echo over the loop, through a delay line of one echo. It first
// runs over the end of the loop so that the echoes of the end come in at
// the start; one round before that they have died away.
void echo(Track& t, double delayS, float feedback, float wet) {
  const size_t n = t.size(), d = std::min(n, std::max<size_t>(1, frames(delayS)));
  size_t settle = 0;
  for (float g = 1; g > 1e-4f && settle < n; g *= feedback) settle = std::min(n, settle + d);
  std::vector<float> ringL(d), ringR(d);  // what comes out d frames later
  size_t pos = 0;
  auto step = [&](size_t i, bool keep) {
    const float el = ringL[pos], er = ringR[pos];
    ringL[pos] = t.r[i] + feedback * er;
    ringR[pos] = t.l[i] + feedback * el;
    if (++pos == d) pos = 0;
    if (keep) {
      t.l[i] += wet * el;
      t.r[i] += wet * er;
    }
  };
  for (size_t i = n - settle; i < n; ++i) step(i, false);
  for (size_t i = 0; i < n; ++i) step(i, true);
}

}  // namespace

void drums(Track& t) {
  for (int bar = 0; bar < 8; ++bar) {
    kick(t, at(bar, 0), 1.0f);
    kick(t, at(bar, 2), 0.9f);
    if (bar % 2 == 1) kick(t, at(bar, 2.5), 0.6f);
    snare(t, at(bar, 1), 0.55f, 100 + bar);
    if (bar != 7) {
      snare(t, at(bar, 3), 0.55f, 200 + bar);
    } else {
      // A little fill of toms leading back to the start.
      tom(t, at(bar, 3), 196, 0.8f, -0.3f);
      tom(t, at(bar, 3.5), 147, 0.85f, 0.0f);
      tom(t, at(bar, 3.75), 110, 0.9f, 0.3f);
    }
  }
}

void bass(Track& t) {
  struct Step {
    double beat, beats;
    int interval;
  } const steps[] = {{0, 1, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 0.5, 12}, {3.5, 0.5, 7}};
  for (int bar = 0; bar < 8; ++bar) {
    for (const Step& s : steps) {
      Held h{midiHz(kBars[bar].bass + s.interval), static_cast<size_t>(s.beats * kBeat * 0.85),
             0.004, 0.05};
      bassNote(t, at(bar, s.beat), h, s.beat == 0 ? 1.0f : 0.8f);
    }
  }
}

void melody(Track& t) {
  struct Note {
    int bar;
    double beat, beats;
    int midi;
  } const tune[] = {
      {0, 0, 1, 76},   {0, 1, 1, 79},     {0, 2, 1.5, 84},   {0, 3.5, 0.5, 79}, {1, 0, 1, 81},
      {1, 1, 1, 79},   {1, 2, 2, 76},     {2, 0, 1, 77},     {2, 1, 1, 81},     {2, 2, 1, 79},
      {2, 3, 1, 77},   {3, 0, 1, 76},     {3, 1, 1, 74},     {3, 2, 2, 79},     {4, 0, 1, 76},
      {4, 1, 1, 79},   {4, 2, 1.5, 84},   {4, 3.5, 0.5, 86}, {5, 0, 1, 84},     {5, 1, 1, 81},
      {5, 2, 2, 76},   {6, 0, 1, 77},     {6, 1, 1, 76},     {6, 2, 1, 74},     {6, 3, 1, 77},
      {7, 0, 1.5, 74}, {7, 1.5, 0.5, 71}, {7, 2, 1.5, 74},
  };
  for (const Note& n : tune) {
    Held h{midiHz(n.midi), static_cast<size_t>(n.beats * kBeat * 0.9), 0.03, 0.09};
    fluteNote(t, at(n.bar, n.beat), h, 1.0f);
  }
  echo(t, 0.45, 0.3f, 0.22f);
}

void chords(Track& t) {
  // Down, down-up, up, down-up: a gentle strum.
  struct Strum {
    double beat;
    bool down;
    float gain;
  } const pattern[] = {{0, true, 1.0f},    {1, true, 0.7f},  {1.5, false, 0.55f},
                       {2.5, false, 0.6f}, {3, true, 0.75f}, {3.5, false, 0.55f}};
  const size_t n = sizeof(pattern) / sizeof(pattern[0]);
  uint32_t seed = 500;
  for (int bar = 0; bar < 8; ++bar) {
    for (size_t s = 0; s < n; ++s) {
      double nextBeat = s + 1 < n ? pattern[s + 1].beat : 4.0;
      size_t ring = static_cast<size_t>((nextBeat - pattern[s].beat) * kBeat);
      // A down-strum sweeps all four strings, an up-strum the top three.
      const int strings = pattern[s].down ? 4 : 3;
      for (int k = 0; k < strings; ++k) {
        int string = pattern[s].down ? k : 3 - k;
        size_t delay = frames(0.012 * k);
        float where = -0.1f + 0.15f * string;
        pluck(t, at(bar, pattern[s].beat) + delay, midiHz(kBars[bar].strings[string]),
              pattern[s].gain * (string == 0 ? 0.8f : 1.0f), ring - delay, where, seed++);
      }
    }
  }
}

void bells(Track& t) {
  // A twinkle on the chord tones, answering the tune.
  struct Hit {
    double beat;
    int tone;
    float gain;
  } const odd[] = {{0, 2, 1.0f}, {1.5, 1, 0.7f}, {2, 0, 0.8f}, {3, 1, 0.7f}, {3.5, 2, 0.6f}},
          even[] = {{0, 0, 1.0f}, {0.5, 1, 0.6f}, {1, 2, 0.7f}, {2.5, 1, 0.7f}, {3, 0, 0.8f}};
  for (int bar = 0; bar < 8; ++bar) {
    const Hit* hits = bar % 2 ? even : odd;
    for (int k = 0; k < 5; ++k) {
      const Hit& h = hits[k];
      bell(t, at(bar, h.beat), midiHz(kBars[bar].bells[h.tone]), h.gain, 0.35, 3.5f, 1.3f,
           pan(0.35f * (h.tone - 1)));
    }
  }
  echo(t, 0.6, 0.25f, 0.25f);
}

void shaker(Track& t) {
  // Eighths, the off-beats leaning: "ch-CHK ch-CHK".
  Svf hp;
  hp.set(6500, 0.7);
  for (int bar = 0; bar < 8; ++bar) {
    for (int e = 0; e < 8; ++e) {
      float gain = e % 2 ? 1.0f : 0.55f;
      size_t start = at(bar, e * 0.5);
      const size_t attack = frames(0.012), n = frames(0.11);
      Env decay(1.0f, 0.0, 0.028);
      for (size_t i = 0; i < n; ++i) {
        hp.tick(noiseAt(static_cast<uint32_t>(start + i), 77));
        float env = i < attack ? static_cast<float>(i) / attack : decay.next();
        float v = hp.high * env * gain;
        t.add2(start + i, v * 0.6f, v * 0.8f);
      }
    }
  }
}

}  // namespace media::sound::voices
