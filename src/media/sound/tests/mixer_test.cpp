// The mixer backend on SDL's dummy audio driver, read back from the final mix:
// one channel at full volume reaches the mix sample for sample, so what was
// played, from where, and when it stopped can be checked exactly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "media/sound/library.h"
#include "media/sound/sound_backend.h"

namespace {

using media::sound::Pcm;
using media::sound::soundPcm;

constexpr int kForever = 99999;

class Capture {
 public:
  static void SDLCALL hook(void* self, Uint8* stream, int len) {
    static_cast<Capture*>(self)->add(reinterpret_cast<const int16_t*>(stream),
                                     static_cast<size_t>(len) / 2);
  }
  void add(const int16_t* s, size_t n) {
    std::lock_guard lock(m_);
    data_.insert(data_.end(), s, s + n);
    block_ = std::max(block_, n / 2);
  }
  size_t frames() {
    std::lock_guard lock(m_);
    return data_.size() / 2;
  }
  size_t block() {
    std::lock_guard lock(m_);
    return block_;
  }
  // Waits until at least `n` frames have been mixed.
  bool waitFor(size_t n) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames() < n) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  std::vector<int16_t> copy() {
    std::lock_guard lock(m_);
    return data_;
  }

 private:
  std::mutex m_;
  std::vector<int16_t> data_;
  size_t block_ = 0;
};

class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = media::makeMixerBackend([this](const std::string& line) { traces.push_back(line); });
    ASSERT_TRUE(traces.empty()) << traces[0];
    Mix_SetPostMix(Capture::hook, &capture);
    ASSERT_TRUE(capture.waitFor(1));
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    backend.reset();
  }

  // Starts a sound and finds the frame of the mix where it began, from the
  // first frame where the mix holds something other than `before` predicts.
  int start(const std::string& name, double startMs, int loops, double volume, size_t* began) {
    const size_t asked = capture.frames();
    int id = backend->start(name, startMs, loops, volume);
    EXPECT_GE(id, 0);
    // A sound made on first request (slow under sanitizers, or while the
    // background warm-up runs) starts late: keep looking until it shows.
    size_t want = asked + 4 * capture.block() + 1024;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      EXPECT_TRUE(capture.waitFor(want));
      *began = firstChange(asked);
      want = capture.frames() + capture.block();
    } while (*began == SIZE_MAX && std::chrono::steady_clock::now() < until);
    if (*began != SIZE_MAX) *began -= lead(*soundPcm(name), static_cast<size_t>(startMs * 44.1));
    return id;
  }

  // Silent frames at the start of a sound (from an offset), which the mix
  // cannot tell from nothing.
  static size_t lead(const Pcm& p, size_t offset) {
    size_t i = offset;
    while (i < p.frames() && p.samples[2 * i] == 0 && p.samples[2 * i + 1] == 0) ++i;
    return i - offset;
  }

  size_t firstChange(size_t from) {
    auto mix = capture.copy();
    for (size_t i = from; i < mix.size() / 2; ++i) {
      if (expected(i, 0) != mix[2 * i] || expected(i, 1) != mix[2 * i + 1]) return i;
    }
    return SIZE_MAX;
  }

  // What the channels heard so far put into frame i (clamped like the mixer).
  int16_t expected(size_t i, int c) const {
    int sum = 0;
    for (const Playing& p : playing) {
      if (i < p.began) continue;
      size_t k = i - p.began;
      if (k >= p.frames) continue;
      sum += p.pcm->samples[2 * ((p.offset + k % (p.pcm->frames() - p.offset))) + c];
    }
    return static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }

  // Frames [from, to) of the mix, against what `playing` predicts.
  testing::AssertionResult mixIs(size_t from, size_t to) {
    if (!capture.waitFor(to)) return testing::AssertionFailure() << "mix stalled";
    auto mix = capture.copy();
    for (size_t i = from; i < to; ++i) {
      for (int c = 0; c < 2; ++c) {
        if (mix[2 * i + c] != expected(i, c))
          return testing::AssertionFailure()
                 << "frame " << i << " is " << mix[2 * i + c] << ", want " << expected(i, c);
      }
    }
    return testing::AssertionSuccess();
  }

  testing::AssertionResult silent(size_t from, size_t to) {
    if (!capture.waitFor(to)) return testing::AssertionFailure() << "mix stalled";
    auto mix = capture.copy();
    for (size_t i = 2 * from; i < 2 * to; ++i)
      if (mix[i] != 0) return testing::AssertionFailure() << "sound at frame " << i / 2;
    return testing::AssertionSuccess();
  }

  struct Playing {
    const Pcm* pcm;
    size_t began, offset, frames;  // frames: how many it plays in all
  };
  std::vector<Playing> playing;
  std::vector<std::string> traces;
  Capture capture;
  std::unique_ptr<stage::SoundBackend> backend;
};

TEST_F(Mixer, PlaysItsLoopCountThenFallsSilent) {
  struct Case {
    int loops, heard;  // heard: loops that sound
  } const cases[] = {{0, 1}, {1, 1}, {3, 3}, {kForever, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    playing.clear();
    const Pcm* clac = soundPcm("Clac");
    const size_t n = clac->frames();
    size_t began = 0;
    int id = start("Clac", 0, c.loops, 1.0, &began);
    ASSERT_NE(began, SIZE_MAX);
    playing.push_back({clac, began, 0, static_cast<size_t>(c.heard) * n});
    EXPECT_TRUE(mixIs(began, began + 6 * n));
    backend->stop(id);
    ASSERT_TRUE(capture.waitFor(capture.frames() + 2 * capture.block()));
  }
}

TEST_F(Mixer, StartsFromTheGivenPositionAndLoopsFromThere) {
  const Pcm* bien = soundPcm("Bien");
  const size_t offset = 44100;  // 1000 ms in
  size_t began = 0;
  start("Bien", 1000.0, 2, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  const size_t rest = bien->frames() - offset;
  playing.push_back({bien, began, offset, 2 * rest});
  EXPECT_TRUE(mixIs(began, began + 2 * rest + 4096));
}

TEST_F(Mixer, VolumeChangesMidPlayWithoutRestarting) {
  const Pcm* wind = soundPcm("Viento");
  size_t began = 0;
  int id = start("Viento", 0, kForever, 1.0, &began);
  playing.push_back({wind, began, 0, SIZE_MAX});
  const size_t margin = 2 * capture.block();
  EXPECT_TRUE(mixIs(began, began + 8192));

  backend->setVolume(id, 0.0);
  size_t at = capture.frames() + margin;
  EXPECT_TRUE(silent(at, at + 8192));

  backend->setVolume(id, 1.0);
  at = capture.frames() + margin;
  // Full again, at the place the sound has reached by now: it went on while silent.
  EXPECT_TRUE(mixIs(at, at + 8192));

  backend->setVolume(id, 0.5);
  at = capture.frames() + margin;
  ASSERT_TRUE(capture.waitFor(at + 8192));
  auto mix = capture.copy();
  double heard = 0, full = 0;
  for (size_t i = at; i < at + 8192; ++i) {
    heard += std::abs(mix[2 * i]);
    full += std::abs(expected(i, 0));
  }
  EXPECT_NEAR(heard / full, 0.5, 0.02);
}

TEST_F(Mixer, StopIsSilentAtOnce) {
  size_t began = 0;
  int id = start("Oceano", 0, kForever, 1.0, &began);
  playing.push_back({soundPcm("Oceano"), began, 0, SIZE_MAX});
  EXPECT_TRUE(mixIs(began, began + 4096));
  backend->stop(id);
  const size_t at = capture.frames();
  // Anything mixed after stop() returned is silence.
  EXPECT_TRUE(silent(at, at + 8192));
  backend->stop(id);  // twice is harmless
  backend->setVolume(id, 1.0);
  EXPECT_TRUE(silent(at, capture.frames()));
}

TEST_F(Mixer, TwoChannelsMix) {
  size_t a = 0, b = 0;
  start("Viento", 0, kForever, 1.0, &a);
  playing.push_back({soundPcm("Viento"), a, 0, SIZE_MAX});
  start("Trafico2", 0, kForever, 1.0, &b);
  ASSERT_NE(b, SIZE_MAX) << "the second sound is not in the mix";
  playing.push_back({soundPcm("Trafico2"), b, 0, SIZE_MAX});
  EXPECT_TRUE(mixIs(a, b + 16384));
}

TEST_F(Mixer, ManyChannelsAtOnce) {
  // More plays than the first channel allocation: the last one is still heard.
  std::vector<int> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(backend->start("Campo", 0, kForever, 0.0));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids repeat";
  size_t began = 0;
  start("Splash", 0, 1, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  const Pcm* splash = soundPcm("Splash");
  playing.push_back({splash, began, 0, splash->frames()});
  EXPECT_TRUE(mixIs(began, began + splash->frames() + 2048));
}

TEST_F(Mixer, AnOldIdDoesNotReachTheNextPlayOnItsChannel) {
  int old = backend->start("Pop", 0, 1, 1.0);
  ASSERT_TRUE(capture.waitFor(capture.frames() + soundPcm("Pop")->frames() + 4 * capture.block()));
  size_t began = 0;
  start("Viento", 0, kForever, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  playing.push_back({soundPcm("Viento"), began, 0, SIZE_MAX});
  backend->stop(old);
  backend->setVolume(old, 0.0);
  const size_t at = capture.frames() + 2 * capture.block();
  EXPECT_TRUE(mixIs(at, at + 4096));
}

TEST_F(Mixer, ASecondMixerRunsSilentAndLeavesTheFirstAlone) {
  size_t began = 0;
  start("Viento", 0, kForever, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  playing.push_back({soundPcm("Viento"), began, 0, SIZE_MAX});
  std::vector<std::string> lines;
  {
    auto second = media::makeMixerBackend([&](const std::string& line) { lines.push_back(line); });
    EXPECT_GE(second->start("Clac", 0, 1, 1.0), 0);
  }
  ASSERT_EQ(lines.size(), 1u);
  const size_t at = capture.frames() + 2 * capture.block();
  EXPECT_TRUE(mixIs(at, at + 4096));
}

TEST_F(Mixer, ALoopLetGoIsMadeAgainAndOneThatPlaysIsKept) {
  // A backend that lets a loop go as soon as it is silent.
  Mix_SetPostMix(nullptr, nullptr);
  backend.reset();
  backend = media::makeMixerBackend({}, 0);
  Mix_SetPostMix(Capture::hook, &capture);
  size_t began = 0;
  int wind = start("Viento", 0, kForever, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  playing.push_back({soundPcm("Viento"), began, 0, SIZE_MAX});
  // Another start looks for loops to let go: the one playing stays whole.
  size_t pop = 0;
  start("Pop", 0, 1, 1.0, &pop);
  ASSERT_NE(pop, SIZE_MAX);
  playing.push_back({soundPcm("Pop"), pop, 0, soundPcm("Pop")->frames()});
  EXPECT_TRUE(mixIs(began, pop + soundPcm("Pop")->frames() + 8192));
  backend->stop(wind);
  playing.clear();
  ASSERT_TRUE(capture.waitFor(capture.frames() + 2 * capture.block()));
  // Silent now: it goes, and the next start makes it again.
  media::letLoopsGo(*backend);
  start("Viento", 0, kForever, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  playing.push_back({soundPcm("Viento"), began, 0, SIZE_MAX});
  EXPECT_TRUE(mixIs(began, began + 16384));
}

// Nothing playing: the device rests (no silence is mixed) until the next
// sound, which is heard from its start; one still playing keeps it open.
TEST_F(Mixer, ASilentMixerRestsAndTheNextSoundWakesIt) {
  size_t began = 0;
  int wind = start("Viento", 0, kForever, 1.0, &began);
  ASSERT_NE(began, SIZE_MAX);
  media::restSound(*backend);
  size_t heard = capture.frames();
  ASSERT_TRUE(capture.waitFor(heard + 4 * capture.block())) << "a playing sound was cut";
  backend->stop(wind);
  ASSERT_TRUE(capture.waitFor(capture.frames() + 2 * capture.block()));
  media::restSound(*backend);
  const size_t rested = capture.frames();
  SDL_Delay(150);
  EXPECT_LE(capture.frames(), rested + capture.block()) << "still mixing silence";
  size_t pop = 0;
  start("Pop", 0, 1, 1.0, &pop);
  ASSERT_NE(pop, SIZE_MAX);
  playing.push_back({soundPcm("Pop"), pop, 0, soundPcm("Pop")->frames()});
  EXPECT_TRUE(mixIs(pop, pop + soundPcm("Pop")->frames()));
}

TEST_F(Mixer, StartPastTheEndPlaysNothing) {
  for (double ms : {1e9, 120.0, 1e300}) {
    SCOPED_TRACE(ms);
    const size_t at = capture.frames() + 2 * capture.block();
    EXPECT_GE(backend->start("Clac", ms, 3, 1.0), 0);
    EXPECT_TRUE(silent(at, at + 8192));
  }
}

TEST(MixerWithoutDevice, RunsSilentWithOneTraceLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> traces;
  {
    auto backend =
        media::makeMixerBackend([&](const std::string& line) { traces.push_back(line); });
    EXPECT_NEAR(*backend->lengthMs("Bosque2"), 10000.0, 0.01);
    EXPECT_FALSE(backend->lengthMs("Nothing"));
    int a = backend->start("Bosque2", 0, kForever, 1.0);
    int b = backend->start("Clac", 0, 1, 1.0);
    EXPECT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_LT(backend->start("Nothing", 0, 1, 1.0), 0);
    backend->setVolume(a, 0.5);
    backend->stop(a);
    backend->stop(12345);
  }
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("silent"), std::string::npos) << traces[0];
  // With a device again, the mixer opens as usual.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  traces.clear();
  auto backend = media::makeMixerBackend([&](const std::string& line) { traces.push_back(line); });
  EXPECT_TRUE(traces.empty());
}

// A window's mixer opens its device once its first frame is up, or at a
// sound asked for before that, which then plays.
TEST(MixerOpenedLater, OpensAtOpenSoundOrAtTheFirstSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (bool bySound : {false, true}) {
    SCOPED_TRACE(bySound ? "by a sound" : "by openSound");
    std::vector<std::string> traces;
    auto backend = media::makeMixerBackend([&](const std::string& line) { traces.push_back(line); },
                                           media::kKeepLoopsMs, media::DeviceOpen::later);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "opened at once";
    if (bySound) {
      EXPECT_GE(backend->start("Bosque2", 0, kForever, 1.0), 0);
      EXPECT_EQ(Mix_Playing(-1), 1);
    } else {
      media::openSound(*backend);
      media::openSound(*backend);  // once open, again is nothing
    }
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(traces.empty());
  }
}

TEST(SilentBackend, KnowsEveryLengthAndPlaysNothing) {
  auto backend = media::makeSilentBackend();
  for (const std::string& name : media::sound::soundNames()) {
    SCOPED_TRACE(name);
    auto ms = backend->lengthMs(name);
    ASSERT_TRUE(ms);
    EXPECT_NEAR(*ms, *media::sound::soundFrames(name) * 1000.0 / 44100.0, 1e-9);
  }
  EXPECT_FALSE(backend->lengthMs("Nothing"));
  int a = backend->start("Sound1", 0, kForever, 0.0),
      b = backend->start("Sound1", 0, kForever, 0.0);
  EXPECT_GE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_LT(backend->start("Nothing", 0, 1, 1.0), 0);
}

}  // namespace
