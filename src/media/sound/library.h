#pragma once
// The app's library sounds, all synthesised: each is made on first request,
// then kept for the rest of the run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media::sound {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

// 16-bit stereo, interleaved left/right, at kSampleRate. For a looping sound,
// one loop.
struct Pcm {
  std::vector<int16_t> samples;
  size_t frames() const { return samples.size() / kChannels; }
};

// Every library sound name, in a fixed order.
const std::vector<std::string>& soundNames();
// Sounds made to loop seamlessly (landscapes and music tracks).
bool isLoop(const std::string& name);
// Frames of one loop, known without making the sound; none if unknown.
std::optional<size_t> soundFrames(const std::string& name);
std::optional<double> soundLengthMs(const std::string& name);
// The samples, made once on first request (safe from any thread); null if unknown.
const Pcm* soundPcm(const std::string& name);

// Makes every sound not made yet, on up to `threads` threads; returns when
// all are ready. Without loops: the one-shots only (the loops hold most of
// the samples and are made when a play asks for them).
void prepareSounds(unsigned threads, bool loops);

// Makes the sound afresh, bypassing the cache (measuring, checking).
std::optional<Pcm> renderSound(const std::string& name);

bool writeWav(const std::string& path, const Pcm& pcm, std::string* error = nullptr);

}  // namespace media::sound
