// The real window under a virtual X server: drawn, letterboxed after a
// resize to another shape, and a click with xdotool reaching the app.
#include "media/window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/renderer.h"
#include "stage/runtime.h"

namespace fs = std::filesystem;

// x11_grab.cpp (kept apart: Xlib's macros clash with gtest).
bool grabScreen(const char* ppmPath);

namespace {

// The shell's own lookup decides: its exit status is 0 only when the tool is found.
bool onPath(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The script starts this same test binary again, once as the app and once as the screen grabber,
// so it needs the binary's real path.
std::string selfExe() {
  return fs::read_symlink("/proc/self/exe").string();
}

// A green stage with a red square in the middle that reports taps.
void tinyScene(stage::Runtime& rt, const std::string&) {
  auto& st = rt.stage();
  st.addChild(stage::Shape::rect(0, 0, 960, 540, 0x43A047));
  auto button = std::make_shared<stage::Container>();
  button->setName("button");
  button->addChild(stage::Shape::rect(-60, -60, 120, 120, 0xE53935));
  button->setPosition(480, 270);
  st.addChild(button);
  stage::Runtime* r = &rt;
  // Coordinates are traced in stage units rounded to whole numbers, so the test can search for
  // exact text whatever the window's size.
  st.on(stage::ev::press, [r](stage::Event& e) {
    char b[64];
    std::snprintf(b, sizeof b, "press %.0f %.0f", e.stageX, e.stageY);
    r->trace(b);
  });
  button->on(stage::ev::tap, [r](stage::Event&) { r->trace("tap button"); });
}

// Run as children of the test below, inside the virtual server.
TEST(WindowChild, DISABLED_App) {
  // The variable is set only by the parent test's command; running disabled tests by hand skips
  // this one instead of opening a window.
  if (!std::getenv("MEDIA_WINDOW_TEST_CHILD")) GTEST_SKIP();
  media::WindowOptions o;
  o.windowed = !std::getenv("MEDIA_WINDOW_TEST_FULL");
  // The parent test reads the traced lines from the child's stderr, which the script sends to
  // trace.txt.
  o.trace = true;
  EXPECT_EQ(media::runWindow(o, &tinyScene), 0);
}

TEST(WindowChild, DISABLED_Grab) {
  // Here the variable holds the path to write the picture to; the script overrides the plain 1
  // that the app child gets.
  const char* out = std::getenv("MEDIA_WINDOW_TEST_CHILD");
  if (!out) GTEST_SKIP();
  ASSERT_TRUE(grabScreen(out));
}

struct Ppm {
  int w = 0, h = 0;
  std::string px;
  bool load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxv;
    if (!(f >> magic >> w >> h >> maxv) || magic != "P6") return false;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel bytes that look like spaces.
    f.get();
    px.resize(size_t(w) * h * 3);
    f.read(px.data(), px.size());
    // A file with fewer bytes than the header promises leaves the stream failed, so a cut-off
    // picture does not load.
    return bool(f);
  }
  // The cast matters where char is signed: 0xE5 would otherwise come out negative and match no
  // expected colour. x and y must lie inside the picture.
  int c(int x, int y, int ch) const { return (unsigned char)px[(size_t(y) * w + x) * 3 + ch]; }
};

TEST(Window, RealWindowIsDrawnLetterboxedAndTakesClicks) {
  if (!onPath("xvfb-run") || !onPath("xdotool") || !onPath("Xvfb"))
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  std::string exe = selfExe();
  // A 5:4 screen: full screen gets bars above and below; the window is
  // squeezed to one pixel (it must live through that), then made square.
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full screen" : "window");
    fs::path dir = fs::temp_directory_path() /
                   ("media_window_" + std::to_string(::getpid()) + (full ? "_full" : ""));
    fs::create_directories(dir);
    // The order counts: the window gets its final size before its geometry is saved, and the click
    // and the grab come before Escape ends the app. Exit status 3 is kept for a window that never
    // appeared.
    std::string script = R"SH(set -u
# Libraries SDL unloads at exit (GL, sound) leave allocations no leak
# report can name; leaks of our own code are checked in this process.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$EXE" --gtest_filter=WindowChild.DISABLED_App --gtest_also_run_disabled_tests \
  >/dev/null 2>"$DIR/trace.txt" &
APP=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Menagerie$' | head -n 1)
[ -n "$WID" ] || { echo "no window"; kill $APP; exit 3; }
if [ -z "${MEDIA_WINDOW_TEST_FULL:-}" ]; then
  xdotool windowsize "$WID" 1 1
  sleep 0.5
  xdotool windowmove "$WID" 100 100 windowsize "$WID" 800 800
fi
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$WID")"
echo "$X $Y $WIDTH $HEIGHT" > "$DIR/geom.txt"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 1
MEDIA_WINDOW_TEST_CHILD="$DIR/screen.ppm" "$EXE" --gtest_filter=WindowChild.DISABLED_Grab \
  --gtest_also_run_disabled_tests >/dev/null 2>&1
# Escape is Back; nothing here cancels it, so the app quits with status 0.
xdotool key Escape
for i in $(seq 1 50); do kill -0 $APP 2>/dev/null || break; sleep 0.1; done
if kill -0 $APP 2>/dev/null; then kill $APP; echo running > "$DIR/rc.txt"; else wait $APP; echo $? > "$DIR/rc.txt"; fi
)SH";
    std::ofstream(dir / "run.sh") << script;
    // The variables set here pass through xvfb-run to the script and on to the app it starts.
    std::string cmd = "cd '" + dir.string() + "' && EXE='" + exe + "' DIR='" + dir.string() + "' " +
                      (full ? "MEDIA_WINDOW_TEST_FULL=1 " : "") +
                      "MEDIA_WINDOW_TEST_CHILD=1 xvfb-run -a -s '-screen 0 1280x1024x24' sh run.sh";
    int rc = std::system(cmd.c_str());
    std::stringstream trace;
    trace << std::ifstream(dir / "trace.txt").rdbuf();
    ASSERT_NE(WEXITSTATUS(rc), 3) << "the window never showed\n" << trace.str();

    // Zeros stay if the script wrote no geometry, and the size checks below then fail.
    int X = 0, Y = 0, W = 0, H = 0;
    std::ifstream(dir / "geom.txt") >> X >> Y >> W >> H;
    ASSERT_EQ(W, full ? 1280 : 800) << trace.str();
    ASSERT_EQ(H, full ? 1024 : 800);
    Ppm shot;
    ASSERT_TRUE(shot.load((dir / "screen.ppm").string()));
    // At 800 x 800 the stage is 450 high with bars of 175; at 1280 x 1024 it is 720 high with bars
    // of 152.
    SDL_Rect v = media::Renderer::fit(W, H);
    ASSERT_GT(v.y, 100);  // bars above and below
    auto g = [&](int x, int y) {
      return std::make_tuple(shot.c(X + x, Y + y, 0), shot.c(X + x, Y + y, 1),
                             shot.c(X + x, Y + y, 2));
    };
    auto black = std::make_tuple(0, 0, 0), green = std::make_tuple(0x43, 0xA0, 0x47);
    EXPECT_EQ(g(W / 2, v.y / 2), black) << "top bar";
    EXPECT_EQ(g(W / 2, v.y + v.h + v.y / 2), black) << "bottom bar";
    EXPECT_EQ(g(W / 8, v.y + 3), green) << "stage starts right below the bar";
    EXPECT_EQ(g(W - 3, v.y + v.h - 3), green) << "and reaches the far corner";
    EXPECT_EQ(g(W / 2, H / 2), std::make_tuple(0xE5, 0x39, 0x35)) << "the square in the middle";
    // The square is 120 of 960 units wide, scaled with the stage.
    int half = int(60.0 * v.w / 960);
    // Half the square is 60 * 800 / 960 = 50 pixels in the window and 80 in full screen. Probing 3
    // pixels either side of its edge checks the scale yet tolerates rounding.
    EXPECT_EQ(g(W / 2 - half + 3, H / 2), std::make_tuple(0xE5, 0x39, 0x35));
    EXPECT_EQ(g(W / 2 - half - 3, H / 2), green);

    // The click in the window's middle arrived at the stage's middle.
    std::string t = trace.str();
    // In the 800 x 800 window the click lands at y 400: (400 - 175) * 540 / 450 = 270.
    EXPECT_NE(t.find("press 480 270"), std::string::npos) << t;
    EXPECT_NE(t.find("tap button"), std::string::npos) << t;
    EXPECT_NE(t.find("first frame drawn"), std::string::npos) << t;
    std::string rcText;
    std::ifstream(dir / "rc.txt") >> rcText;
    // The file says "running" instead of a number when the app ignored Escape for about five
    // seconds and had to be killed.
    EXPECT_EQ(rcText, "0") << "Back quits the app with status 0\n" << t;
    // A failed ASSERT returns before this, leaving the trace and screenshot on disk to look at.
    fs::remove_all(dir);
  }
}

}  // namespace
