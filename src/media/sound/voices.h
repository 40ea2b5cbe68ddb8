#pragma once
// The makers of the library sounds; each fills a track of the length the
// library gives it.
#include "media/sound/dsp.h"

namespace media::sound::voices {

using dsp::Track;

// A struck bar: FM with a modulator whose brightness dies fast (ratio 1 a
// marimba-like tone, 3.5 a glockenspiel).
void bell(Track& t, size_t at, double hz, float gain, double decayS, float ratio, float index,
          dsp::Pan p = dsp::pan(0));

void clac(Track& t);
void bien(Track& t);
void mal(Track& t);
void pop(Track& t);
void splash(Track& t);
void boing(Track& t);
void chirp(Track& t);
void abeja(Track& t);
void abejorro(Track& t);
void avispa(Track& t);
void mariposa(Track& t);

void bosque(Track& t);
void oceano(Track& t);
void campo(Track& t);
void viento(Track& t);
void trafico(Track& t);

// The six parts of one piece: 8 bars of 4/4 at 100 bpm in C major.
inline constexpr size_t kBeat = 26460;  // 0.6 s
inline constexpr size_t kMusicFrames = kBeat * 4 * 8;
void drums(Track& t);
void bass(Track& t);
void melody(Track& t);
void chords(Track& t);
void bells(Track& t);
void shaker(Track& t);

}  // namespace media::sound::voices
