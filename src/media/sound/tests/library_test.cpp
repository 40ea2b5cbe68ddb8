/*
 * Checks the library's rendered samples by measurement rather than by ear, then the command-line
 * tool that writes them out. Most tests fetch a sound by name and read its interleaved 16-bit
 * stereo samples, so frame i sits at indexes 2i and 2i+1. Loudness and fades are judged by a root
 * mean square over a window, loop joins by comparing the seam step with the steps inside. The seam
 * measure is itself tested on synthetic sines, so a pass on the real loops means something. The
 * tool tests call its entry point in-process and read the WAV bytes back.
 */
#include "media/sound/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "media/sound_tool.h"

namespace {

using media::sound::Pcm;
using media::sound::soundPcm;

const std::vector<std::string> kLandscapes = {"Bosque2", "Oceano", "Campo", "Viento", "Trafico2"};
const std::vector<std::string> kTracks = {"Sound1", "Sound2", "Sound3",
                                          "Sound4", "Sound5", "Sound6"};

// Root mean square over both channels of a window of frames. The window must lie inside the sound
// and count must be above zero, since the sum is divided by it.
double rms(const Pcm& p, size_t from, size_t count) {
  double s = 0;
  for (size_t i = from; i < from + count; ++i) {
    for (int c = 0; c < 2; ++c) {
      double v = p.samples[2 * i + c];
      s += v * v;
    }
  }
  return std::sqrt(s / (2.0 * count));
}

// The step from the last frame to the first, against the steps inside the
// loop: a click at the seam is a step much larger than the sound ever makes.
struct Seam {
  int jump;     // largest step across the seam, either channel
  int typical;  // 99.9th percentile of the steps inside
};
// Needs at least two frames, or there is no inside step to pick. Left is compared only with left
// and right with right.
Seam seam(const Pcm& p) {
  const size_t n = p.frames();
  std::vector<int> steps;
  steps.reserve(2 * n);
  for (size_t i = 1; i < n; ++i)
    for (int c = 0; c < 2; ++c)
      steps.push_back(std::abs(p.samples[2 * i + c] - p.samples[2 * (i - 1) + c]));
  // For 44100 frames there are 88198 steps and the index is 88109, leaving 88 ranked above it. A
  // few sharp attacks inside the loop therefore don't raise the limit the seam is held to.
  auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
  std::nth_element(steps.begin(), at, steps.end());
  int jump = 0;
  for (int c = 0; c < 2; ++c)
    jump = std::max(jump, std::abs(p.samples[c] - p.samples[2 * (n - 1) + c]));
  return {jump, *at};
}

TEST(SoundLibrary, HasEveryNameTheActivitiesUse) {
  const std::vector<std::string> expected = {
      "Clac",        "Bien",    "Mal",    "sndAbeja", "sndAbejorro", "sndAvispa",
      "sndMariposa", "Bosque2", "Oceano", "Campo",    "Viento",      "Trafico2",
      "Sound1",      "Sound2",  "Sound3", "Sound4",   "Sound5",      "Sound6",
      "Pop",         "Splash",  "Boing",  "Chirp"};
  auto names = media::sound::soundNames();
  std::sort(names.begin(), names.end());
  auto want = expected;
  std::sort(want.begin(), want.end());
  // Both lists are sorted, so order is free, but a missing, extra or repeated name fails.
  EXPECT_EQ(names, want);
  EXPECT_EQ(soundPcm("clac"), nullptr);  // names are exact
  EXPECT_EQ(soundPcm("Nothing"), nullptr);
  EXPECT_FALSE(media::sound::soundLengthMs("Nothing"));
}

TEST(SoundLibrary, EverySoundIsAudibleAndAsLongAsItSays) {
  for (const std::string& name : media::sound::soundNames()) {
    SCOPED_TRACE(name);
    const Pcm* p = soundPcm(name);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->frames(), *media::sound::soundFrames(name));
    EXPECT_NEAR(*media::sound::soundLengthMs(name),
                p->frames() * 1000.0 / media::sound::kSampleRate, 1e-9);
    EXPECT_GE(p->frames(), media::sound::kSampleRate / 20u);
    int peak = 0;
    // Widened to int, the lowest sample -32768 becomes 32768, so full scale of either sign counts
    // as clipped.
    for (int16_t s : p->samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 32767 / 8) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(rms(*p, 0, p->frames()), 200.0);
  }
}

TEST(SoundLibrary, OneShotsFadeOutInsteadOfStoppingDead) {
  for (const std::string& name : media::sound::soundNames()) {
    if (media::sound::isLoop(name)) continue;
    SCOPED_TRACE(name);
    const Pcm* p = soundPcm(name);
    const size_t tail = media::sound::kSampleRate / 200;  // the last 5 ms
    EXPECT_LT(rms(*p, p->frames() - tail, tail), 100.0);
    int last = std::max(std::abs(int{p->samples[p->samples.size() - 1]}),
                        std::abs(int{p->samples[p->samples.size() - 2]}));
    EXPECT_LT(last, 200);
  }
}

TEST(SoundLibrary, LoopsJoinWithoutAClick) {
  std::vector<std::string> loops = kLandscapes;
  loops.insert(loops.end(), kTracks.begin(), kTracks.end());
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(media::sound::isLoop(name));
    Seam s = seam(*soundPcm(name));
    // The floor of 100 lets a very smooth loop, whose own steps are tiny, have a small step at the
    // seam.
    EXPECT_LE(s.jump, std::max(s.typical, 100))
        << "step at the seam " << s.jump << ", inside " << s.typical;
  }
}

TEST(SoundLibrary, SeamCheckCatchesACutLoop) {
  // A sine cut off mid-cycle jumps at the seam; a whole number of cycles does not.
  auto sine = [](double cycles, size_t n) {
    Pcm p;
    for (size_t i = 0; i < n; ++i) {
      auto v = static_cast<int16_t>(std::lround(10000 * std::sin(2 * M_PI * cycles * i / n)));
      p.samples.push_back(v);
      p.samples.push_back(v);
    }
    return p;
  };
  // With 100.25 cycles the last sample is near the crest, about 10000, and the first is 0, while
  // inside steps stay near 143. With 100 cycles the seam step is about 142, like its neighbours.
  Seam cut = seam(sine(100.25, 44100));
  Seam whole = seam(sine(100, 44100));
  EXPECT_GT(cut.jump, std::max(cut.typical, 100));
  EXPECT_LE(whole.jump, std::max(whole.typical, 100));
}

TEST(SoundLibrary, LandscapesKeepTheirLevelAcrossTheSeam) {
  const size_t w = media::sound::kSampleRate / 10;  // 100 ms either side
  for (const std::string& name : kLandscapes) {
    SCOPED_TRACE(name);
    const Pcm* p = soundPcm(name);
    double before = rms(*p, p->frames() - w, w), after = rms(*p, 0, w);
    EXPECT_GT(before, 0);
    // Larger over smaller treats a rise and a drop alike. Silence on one side gives an infinite
    // ratio, which fails too.
    EXPECT_LT(std::max(before, after) / std::min(before, after), 2.0)
        << before << " then " << after;
  }
}

TEST(SoundLibrary, MusicTracksAreOnePieceOfEqualLength) {
  // Tracks of equal length that start together are still aligned after every repeat.
  const size_t n = soundPcm("Sound1")->frames();
  for (const std::string& name : kTracks) {
    SCOPED_TRACE(name);
    EXPECT_EQ(soundPcm(name)->frames(), n);
  }
  // Whole bars at 100 bpm: 0.6 s a beat, so the piece can loop in time.
  EXPECT_EQ(n % (media::sound::kSampleRate * 6 / 10 * 4), 0u);
  // All six together stay below full scale.
  std::vector<const int16_t*> tracks;
  for (const std::string& name : kTracks) tracks.push_back(soundPcm(name)->samples.data());
  int peak = 0;
  for (size_t i = 0; i < 2 * n; ++i) {
    // Summed as int because six full-scale samples reach 196602, far beyond 16 bits.
    int sum = 0;
    for (const int16_t* t : tracks) sum += t[i];
    peak = std::max(peak, std::abs(sum));
  }
  EXPECT_LT(peak, 32767);
}

TEST(SoundLibrary, MadeOnceEvenWhenAskedFromManyThreads) {
  // Sized before the threads start, so each one writes its own slot without a lock; the joins come
  // before any slot is read.
  std::vector<const Pcm*> got(6);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&, i] { got[i] = soundPcm("Campo"); });
  for (auto& t : threads) t.join();
  // Equal pointers show that all callers share one buffer, which equal samples alone would not.
  for (const Pcm* p : got) EXPECT_EQ(p, got[0]);
  // Rendering afresh gives the same samples: the sounds are deterministic.
  EXPECT_EQ(media::sound::renderSound("Campo")->samples, got[0]->samples);
}

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST(SoundTool, WritesOneLoopAsPcmWav) {
  const std::string path = tempPath("menagerie_sound_test.wav");
  std::string a0 = "Mal", a1 = path;
  // The first argument is the sound name; there is no program name in front. The strings must
  // outlive the call, as argv points into them.
  char* argv[] = {a0.data(), a1.data()};
  ASSERT_EQ(media::soundTool(2, argv), 0);
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
  // Removed before the checks, so a failed assertion leaves no file behind.
  std::remove(path.c_str());
  const Pcm* p = soundPcm("Mal");
  // A 44-byte header, then two bytes a sample. Fatal on mismatch, because the reads below index
  // into these bytes.
  ASSERT_EQ(b.size(), 44 + p->samples.size() * 2);
  // Low byte first, as WAV stores numbers: bytes 0x44 0xAC read as 44100.
  auto u16 = [&](size_t at) { return b[at] | (b[at + 1] << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes together.
  EXPECT_EQ(u32(4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 2);  // stereo
  EXPECT_EQ(u32(24), 44100u);
  // Bytes a second: two channels of two bytes make a 4-byte frame, the block size checked next.
  EXPECT_EQ(u32(28), 44100u * 4);
  EXPECT_EQ(u16(32), 4);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), p->samples.size() * 2);
  for (size_t i : {size_t{0}, p->samples.size() / 2, p->samples.size() - 1})
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), p->samples[i]);
}

TEST(SoundTool, ListsNamesAndRefusesUnknownOnes) {
  std::string list = "list";
  char* listArgv[] = {list.data()};
  testing::internal::CaptureStdout();
  EXPECT_EQ(media::soundTool(1, listArgv), 0);
  std::string out = testing::internal::GetCapturedStdout();
  std::string expected;
  for (const std::string& n : media::sound::soundNames()) expected += n + "\n";
  EXPECT_EQ(out, expected);

  const std::string path = tempPath("menagerie_no_such_sound.wav");
  std::string a0 = "NoSuchSound", a1 = path;
  char* argv[] = {a0.data(), a1.data()};
  testing::internal::CaptureStderr();
  EXPECT_EQ(media::soundTool(2, argv), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchSound"), std::string::npos);
  // A refused name must not leave an empty file at the path.
  EXPECT_FALSE(std::filesystem::exists(path));

  // The sound name is valid here, so the failure can only come from the path.
  std::string dir = "Clac", bad = "/nonexistent-dir/x.wav";
  char* badArgv[] = {dir.data(), bad.data()};
  testing::internal::CaptureStderr();
  EXPECT_EQ(media::soundTool(2, badArgv), 1);
  // Ends the capture and drops the text; only the exit code matters here.
  testing::internal::GetCapturedStderr();
}

}  // namespace
