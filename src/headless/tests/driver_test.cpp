/*
 * Feeds scripts to the headless run() against a small app and compares its output and exit status,
 * then checks TestApp on modules registered here. startSmall builds the tree that the scripts
 * name, and its handlers trace what reaches them, which the run prints as "trace:" lines. The
 * expected numbers rest on that tree's positions, child order and four-frame clip, so a change to
 * startSmall means reworking the dumps, taps and frame counts below. Each drive() call is a fresh
 * run, so scripts share no state.
 */
#include "headless/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "headless/testing.h"
#include "headless/tree_text.h"

using namespace stage;

namespace {

// A tiny app: a named root with a clip, a text, a quit button and a pad
// that logs what reaches it.
void startSmall(Runtime& r, const std::string& lang) {
  auto hub = std::make_shared<Container>();
  hub->setName("hub");
  r.stage().addChild(hub);
  auto lib = std::make_shared<Library>("small");
  Symbol s;
  s.name = "Walker";
  // Four frames, so four ticks bring the clip back to frame 1. Scripts use the frame as a count of
  // the ticks that ran.
  s.frames = 4;
  lib->addSymbol(s);
  auto walker = lib->create("Walker");
  walker->setName("walker");
  walker->setPosition(12.5, -0.25);
  walker->keepAlive(lib);
  hub->addChild(walker);
  auto text = std::make_shared<TextField>();
  text->setName("texto");
  TextDef d;
  // The quotes and the newline exercise the escaping in dumps, and the language at the end shows
  // that Options::lang reaches the app: drive() passes "es".
  d.text = "HOLA \"YO\"\n" + lang;
  d.box = Rect::xywh(0, 0, 100, 40);
  text->setDef(d);
  hub->addChild(text);
  auto quit = std::make_shared<Container>();
  quit->setName("salir");
  quit->setPosition(800, 0);
  quit->addChild(Shape::rect(0, 0, 100, 100, 0xE53935));
  quit->on(ev::tap, [](Event&) { rt().quit(0); });
  hub->addChild(quit);
  auto pad = std::make_shared<Container>();
  pad->setName("pad");
  // With its 300 by 300 shape the pad covers 0,200 to 300,500, so its centre, where tapon lands,
  // is 150,350.
  pad->setPosition(0, 200);
  pad->addChild(Shape::rect(0, 0, 300, 300, 0x1E88E5));
  Container* padRaw = pad.get();
  for (const char* t : {ev::press, ev::release, ev::tap, ev::swipe}) {
    // A std::string copy makes the comparison with ev::swipe in the handler one of content, not of
    // pointers.
    std::string type = t;
    pad->on(type, [type](Event& e) {
      rt().trace(type + " " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)) +
                 (type == ev::swipe ? " " + std::to_string(e.offsetX) : ""));
    });
  }
  (void)padRaw;
  hub->addChild(pad);
  auto hidden = std::make_shared<Container>();
  hidden->setName("pad");  // same name, hidden: tapon skips it
  hidden->setVisible(false);
  hidden->addChild(Shape::rect(0, 0, 10, 10, 0));
  hub->addChild(hidden);
  auto unnamed = std::make_shared<Container>();
  unnamed->setColorTransform(ColorTransform::flat(0xFF0000));
  hub->addChild(unnamed);
  auto pieza = std::make_shared<Container>();
  pieza->setName("pieza");
  pieza->setPosition(400, 300);
  // The shape is centred on the origin, so the centre of the bounds equals the position. A drag
  // that grabs the piece there and ends on a point leaves x and y at exactly that point.
  pieza->addChild(Shape::rect(-20, -20, 40, 40, 0x43A047));
  pieza->on(ev::press, [p = pieza.get()](Event&) { rt().startDrag(p); });
  pieza->on(ev::release, [](Event&) { rt().stopDrag(); });
  hub->addChild(pieza);
  auto meta = std::make_shared<Container>();
  meta->setName("meta");
  meta->setPosition(600, 400);
  meta->addChild(Shape::rect(0, 0, 100, 100, 0xFDD835));
  // Inserted at index 0, beneath the rest, which shifts the other children up by one: the walker
  // becomes 1 and the unnamed container 6.
  hub->addChildAt(meta, 0);
  r.stage().on(ev::keyDown, [](Event& e) {
    rt().trace("key " + e.key);
    // Only search is cancelled. Back keeps its default, which ends the run, as KeysSoundsFindEcho
    // checks.
    if (e.key == "search") e.preventDefault();
  });
  r.playSound(hub, "Bosque2", 0, 999);
}

struct Run {
  int status;
  std::string out;
};

// Runs one script from memory with the seed marked as given, and returns the exit status with
// everything written to the output stream.
Run drive(const std::string& script, uint64_t seed = 0) {
  headless::Options o;
  o.lang = "es";
  o.seed = seed;
  o.seedGiven = true;
  std::istringstream in(script);
  std::ostringstream out;
  int st = headless::run(o, startSmall, in, out);
  return {st, out.str()};
}

}  // namespace

// -0.001 rounds to a negative zero, which must print without its sign. 1.005 gives "1" because the
// nearest double lies just under it, so the hundredths round down to 100.
TEST(Numbers, AtMostTwoDecimals) {
  struct Case {
    double v;
    const char* s;
  } cases[] = {{12.5, "12.5"}, {3, "3"},     {-0.25, "-0.25"},   {-0.001, "0"},
               {1.005, "1"},   {2.999, "3"}, {100.126, "100.13"}};
  for (auto& c : cases) EXPECT_EQ(headless::num(c.v), c.s) << c.v;
}

TEST(Driver, DumpLines) {
  // Depth 1 prints the hub and its direct children, no deeper.
  auto r = drive("dump /hub 1\n");
  EXPECT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  std::string l, all;
  std::vector<std::string> v;
  while (std::getline(lines, l)) v.push_back(l);
  ASSERT_GE(v.size(), 7u) << r.out;
  EXPECT_EQ(v[0].rfind("/hub [Container] x=0 y=0 sx=1 sy=1 rot=0 alpha=1 visible=1 bounds=", 0), 0u)
      << v[0];
  EXPECT_EQ(v[1].rfind("/hub/meta [Container] x=600 y=400", 0), 0u) << v[1];
  // With meta's line gone, v[i] is the child at index i for every i from 1 up, so v[6] is the one
  // whose path ends in #6.
  v.erase(v.begin() + 1);
  EXPECT_EQ(v[1],
            "/hub/walker [Walker] x=12.5 y=-0.25 sx=1 sy=1 rot=0 alpha=1 visible=1 bounds=0,0,0,0 "
            "frame=1/4 playing=1");
  EXPECT_EQ(v[2],
            "/hub/texto [TextField] x=0 y=0 sx=1 sy=1 rot=0 alpha=1 visible=1 bounds=0,0,100,40 "
            "text=\"HOLA \\\"YO\\\"\\nes\"");
  EXPECT_EQ(v[6].rfind("/hub/#6 [Container]", 0), 0u) << v[6];
  // A flat red: the colour multipliers are 0, alpha keeps its multiplier of 1, and the offsets are
  // 255,0,0,0.
  EXPECT_NE(v[6].find(" ct=0,0,0,1,255,0,0,0"), std::string::npos) << v[6];
}

TEST(Driver, ExpectTicksAndWait) {
  // Three ticks put the clip on frame 4 at 100 ms, and "wait 100" runs three more, up to 200 ms.
  // "wait 20" reaches 220 ms with no tick due, but its time is kept, so the next 13.4 ms pass
  // 233.33 ms and run one. The x of 12.504 passes against 12.5 because numbers may differ by 0.01.
  auto r = drive(
      "expect /hub/walker frame 1\n"
      "tick\n"
      "expect /hub/walker frame 2/4\n"
      "tick 2\n"
      "expect /hub/walker frame 4\n"
      "wait 100\n"  // three more ticks: 1, 2, 3
      "expect /hub/walker frame 3\n"
      "wait 20\n"
      "wait 13.4\n"  // the tick at 233.33 ms falls due
      "expect /hub/walker frame 4\n"
      "expect /hub/walker x 12.504\n"
      "expect /hub/texto text \"HOLA \\\"YO\\\"\\nes\"\n"
      "expect /hub/walker kind Walker\n"
      "expect /hub/walker playing 1\n"
      "expect /hub/nobody x 0\n"
      "expect /hub/walker y 3\n");
  EXPECT_EQ(r.status, 1);
  // A failed expect does not stop the script: both FAIL lines appear and the status becomes 1. An
  // object that isn't there reads as "none".
  EXPECT_EQ(r.out,
            "ok\nok\nok\nok\nok\nok\nok\nok\nok\n"
            "FAIL /hub/nobody x expected 0 got none\n"
            "FAIL /hub/walker y expected 3 got -0.25\n");
}

TEST(Driver, PointerCommandsAndTapon) {
  // Press and release both land on the pad, so a tap follows at the release point, even after a
  // drag. A missed tapon prints "miss" and leaves the status at 0. The bare swipe uses 150,350
  // from "tapon pad", not 100,300, since a swipe does not move the pointer point. The three-step
  // drag ticks three times, taking the walker from frame 1 to 4.
  auto r = drive(
      "press 10 210\n"
      "release 20 220\n"
      "tap 50 250\n"
      "tapon pad\n"
      "tapon ghost\n"
      "swipe left 100 300\n"
      "swipe right\n"
      "drag 10 210 100 210 3\n"
      "expect /hub/walker frame 4\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "trace: press 10,210\ntrace: release 20,220\ntrace: tap 20,220\n"
            "trace: press 50,250\ntrace: release 50,250\ntrace: tap 50,250\n"
            "trace: press 150,350\ntrace: release 150,350\ntrace: tap 150,350\n"
            "miss ghost\n"
            "trace: swipe 100,300 -1\n"
            "trace: swipe 150,350 1\n"  // at the last pointer point
            "trace: press 10,210\ntrace: release 100,210\ntrace: tap 100,210\n"
            "ok\n");
}

TEST(Driver, DragtoMovesTheGrabbedPieceOntoTheTarget) {
  // The piece is grabbed at 400,300 and let go at the centre of meta, 600+50 and 400+50, hence 650
  // and 450.
  auto r = drive(
      "dragto pieza meta 4\n"
      "expect /hub/pieza x 650\n"
      "expect /hub/pieza y 450\n"
      "expect /hub/walker frame 1\n"  // one tick per move: 4 ticks wrap a 4-frame clip
      "dragto pieza nowhere 2\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "ok\nok\nok\nmiss nowhere\n");
}

TEST(Driver, KeysSoundsFindEcho) {
  // Three ticks put the sound at 100 ms. A find without a match prints nothing, unlike tapon, and
  // a # starts a comment only at the head of a line, so echo keeps its own.
  auto r = drive(
      "key search\n"
      "find texto\n"
      "find nadie\n"
      "tick 3\n"
      "sounds\n"
      "echo hecho # not a comment\n"
      "# a comment\n"
      "\n"
      "key back\n"
      "echo never\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "trace: key search\n"
            "/hub/texto [TextField] x=0 y=0 sx=1 sy=1 rot=0 alpha=1 visible=1 bounds=0,0,100,40 "
            "text=\"HOLA \\\"YO\\\"\\nes\"\n"
            "sound Bosque2 channel=1 volume=1 position=100 playing=1\n"
            "hecho # not a comment\n"
            "trace: key back\n"
            "exit 0\n");
}

TEST(Driver, ExitButtonEndsTheRun) {
  // Quitting from the app prints "exit 0", while the script's own quit ends the run silently.
  // Neither lets the next line run.
  auto r = drive("tapon salir\necho never\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "exit 0\n");
  auto q = drive("quit\necho never\n");
  EXPECT_EQ(q.out, "");
}

TEST(Driver, BadCommands) {
  // A bad command ends the run with status 2 and an error naming its line, counted from 1. What
  // earlier lines printed stays, as with "echo a". In "tap 5. . " the first number is accepted and
  // the lone point is the one refused.
  struct Case {
    const char* script;
    const char* out;
  } cases[] = {
      {"echo a\nfly 1 2\n", "a\nerror: line 2: unknown command fly\n"},
      {"tap 10\n", "error: line 1: missing argument\n"},
      {"tick x\n", "error: line 1: bad number x\n"},
      {"wait -5\n", "error: line 1: bad number -5\n"},
      {"drag 1 2 3 4 2.5\n", "error: line 1: bad number 2.5\n"},
      {"swipe sideways\n", "error: line 1: bad direction sideways\n"},
      {"expect /hub x\n", "error: line 1: missing argument\n"},
      {"screenshot\n", "error: line 1: missing argument\n"},
      {"tick 1 2\n", "error: line 1: unexpected argument 2\n"},
      // Numbers are whole tokens of plain decimals.
      {"tap 0x10 5\n", "error: line 1: bad number 0x10\n"},
      {"tap 1e3 5\n", "error: line 1: bad number 1e3\n"},
      {"tap 5. . \n", "error: line 1: bad number .\n"},
      {"tap 99999999999 1\n", "error: line 1: bad number 99999999999\n"},
      {"tick 5x\n", "error: line 1: bad number 5x\n"},
      {"key foo\n", "error: line 1: unknown key foo\n"},
      {"quit now\n", "error: line 1: unexpected argument now\n"},
  };
  for (auto& c : cases) {
    auto r = drive(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.out, c.out) << c.script;
  }
  // A NUL inside a token is not the end of the token.
  auto nul = drive(std::string("tap 5\0junk 5\n", 13));
  EXPECT_EQ(nul.status, 2);
  EXPECT_EQ(nul.out, "error: line 1: bad number 5\\x00junk\n");
}

TEST(Driver, FailuresThatAreNotBadCommands) {
  // A screenshot that cannot be written fails the run like an expect.
  auto shot = drive("screenshot /nonexistent-dir/x.png\necho after\n");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.out.find("screenshot failed"), std::string::npos) << shot.out;
  EXPECT_NE(shot.out.find("after"), std::string::npos);
  // A folder given as the script is an error, not an empty run.
  headless::Options o;
  o.script = std::filesystem::temp_directory_path().string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(headless::run(o, startSmall), 2);
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said.rfind("error: line 0: cannot read", 0), 0u) << said;
}

TEST(TestApp, OpensAndClosesModules) {
  static int made = 0;
  // Static, so that the registration is made once and outlives the apps that look the module up by
  // name.
  static stage::RegisterModule reg{{"zzharness", "", nullptr, [](Library&) {
                                      ++made;
                                      auto root = std::make_shared<Clip>();
                                      auto b = std::make_shared<Container>();
                                      b->setName("boton");
                                      b->setPosition(100, 100);
                                      b->addChild(Shape::rect(0, 0, 80, 80, 0));
                                      b->on(ev::tap, [](Event&) { rt().trace("boton tapped"); });
                                      root->addChild(b);
                                      return root;
                                    }}};
  // Counted before the app exists and again after the inner block has destroyed it, so an object
  // kept alive by the loader, the module or the runtime shows up as a difference.
  int64_t live = DisplayObject::liveCount();
  {
    headless::TestApp app;
    Clip* root = app.open("zzharness");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "zzharness");
    // The loader has no name of its own and is the first child of the stage, hence #0. The
    // module's root below it carries the module's name.
    EXPECT_EQ(app.find("boton"), app.find("/#0/zzharness/boton"));
    EXPECT_TRUE(app.tapOn("boton"));
    EXPECT_FALSE(app.tapOn("nadie"));
    auto lines = app.traceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "boton tapped");
    EXPECT_NE(app.dump("/#0/zzharness").find("/#0/zzharness/boton [Container] x=100 y=100"),
              std::string::npos);
    app.close();
    EXPECT_EQ(app.open("nothing-here"), nullptr);
    app.close();
  }
  EXPECT_EQ(DisplayObject::liveCount(), live);
}

TEST(TestApp, LoadsARealPackageOnAWorker) {
  static stage::RegisterModule reg{{"zzreal", "common", nullptr, [](Library& lib) {
                                      auto root = std::make_shared<Clip>();
                                      // If the package lacks the symbol, the root is still
                                      // returned without the child, and the test stops at the
                                      // check for "volver" instead of in the builder.
                                      if (auto back = lib.create("Volver")) {
                                        back->setName("volver");
                                        root->addChild(back);
                                      }
                                      return root;
                                    }}};
  headless::TestApp app;
  Clip* root = app.open("zzreal");
  // On failure the last trace line is shown as the likely reason. The empty check keeps back() off
  // an empty list.
  ASSERT_NE(root, nullptr) << (app.traceLines().empty() ? "" : app.traceLines().back());
  auto* back = root->childAs<Clip>("volver");
  ASSERT_NE(back, nullptr);
  EXPECT_GT(back->numChildren(), 0);
  EXPECT_FALSE(back->stageBounds().empty());
  EXPECT_EQ(app.rt().ticks(), 1u);  // the notice came on the next tick
}
