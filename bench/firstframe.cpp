// firstframe: starts a program and tells how long it took from exec to its
// first drawn frame, judged only by what is on the X screen, so that one clock
// serves any program whatever toolkit it draws with.
//
//   firstframe [--cpus 0,1] [--timeout MS] [--settle MS] [--save PREFIX] [--hold]
//              -- COMMAND [ARG...]
//
// The clock starts just before fork; the child pins itself to --cpus and
// execs COMMAND. Whenever the X DAMAGE extension reports drawing (without it,
// every millisecond) the watcher copies the area of the largest viewable
// top-level window that was not there before the start off the screen
// (MIT-SHM where the server has it); the first copy whose pixels are not all
// one colour is the first frame: a window that is merely mapped or cleared
// does not count, a splash picture does. With --settle MS it goes on until
// the window has not changed for MS and takes the last change as "still".
// Prints "FIRST STILL PID" in ms (STILL -1 when not asked or never still),
// keeps PREFIX.first.ppm and PREFIX.settled.ppm with --save, then ends the
// program, or with --hold leaves it running until the watcher gets SIGTERM or
// SIGINT or the program exits. Exit 0 drawn, 2 the program died first or could
// not start, 3 nothing drawn in time, 1 usage or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t stopRequested = 0;

// Windows come and go while they are looked at: a request about one that is
// gone is no reason to stop watching.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}
void onStop(int) {
  stopRequested = 1;
}

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepUs(long us) {
  timespec ts{us / 1000000, (us % 1000000) * 1000};
  nanosleep(&ts, nullptr);
}

bool parseCpus(const char* list, cpu_set_t* set) {
  CPU_ZERO(set);
  std::string s(list);
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find(',', pos);
    if (end == std::string::npos) end = s.size();
    std::string item = s.substr(pos, end - pos);
    char* rest = nullptr;
    long lo = strtol(item.c_str(), &rest, 10), hi = lo;
    if (rest == item.c_str() || lo < 0) return false;
    if (*rest == '-') hi = strtol(rest + 1, &rest, 10);
    if (*rest != '\0' || hi < lo || hi >= CPU_SETSIZE) return false;
    for (long c = lo; c <= hi; ++c) CPU_SET(c, set);
    pos = end + 1;
  }
  return CPU_COUNT(set) > 0;
}

// Ends the program: a polite SIGTERM first, SIGKILL if it lingers.
void endChild(pid_t pid) {
  if (waitpid(pid, nullptr, WNOHANG) == pid) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    sleepUs(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest viewable output window on the root that was not there at the
// start, and the windows stacked above it (a toolkit's small helper windows),
// whose pixels are not the program's frame.
bool findWindow(Display* dpy, Window root, const std::set<Window>& before, Rect* out,
                std::vector<Rect>* above) {
  Window r, parent, *kids = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return false;
  long best = 0;
  std::vector<Rect> shown;  // bottom to top
  size_t bestAt = 0;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
    if (a.c_class != InputOutput) continue;
    int b = a.border_width;
    shown.push_back(Rect{a.x, a.y, a.width + 2 * b, a.height + 2 * b});
    long area = long(a.width) * a.height;
    if (before.count(kids[i]) || a.width < 64 || a.height < 64 || area <= best) continue;
    best = area;
    bestAt = shown.size() - 1;
    *out = Rect{a.x + b, a.y + b, a.width, a.height};
  }
  if (kids) XFree(kids);
  above->clear();
  for (size_t i = bestAt + 1; best > 0 && i < shown.size(); ++i)
    above->push_back(Rect{shown[i].x - out->x, shown[i].y - out->y, shown[i].w, shown[i].h});
  return best > 0;
}

bool clipToScreen(Display* dpy, int screen, Rect* r) {
  int sw = DisplayWidth(dpy, screen), sh = DisplayHeight(dpy, screen);
  int x0 = r->x < 0 ? 0 : r->x, y0 = r->y < 0 ? 0 : r->y;
  int x1 = r->x + r->w > sw ? sw : r->x + r->w, y1 = r->y + r->h > sh ? sh : r->y + r->h;
  *r = Rect{x0, y0, x1 - x0, y1 - y0};
  return r->w > 0 && r->h > 0;
}

// Whether every pixel outside the skipped areas has one colour.
bool uniform(const XImage* img, const std::vector<Rect>& skip) {
  const unsigned long mask = img->red_mask | img->green_mask | img->blue_mask;
  const bool fast = img->bits_per_pixel == 32;
  bool seen = false;
  unsigned long first = 0;
  std::vector<const Rect*> rowSkip;
  for (int y = 0; y < img->height; ++y) {
    rowSkip.clear();
    for (const Rect& s : skip)
      if (y >= s.y && y < s.y + s.h) rowSkip.push_back(&s);
    const uint32_t* row = reinterpret_cast<const uint32_t*>(img->data + y * img->bytes_per_line);
    for (int x = 0; x < img->width; ++x) {
      bool hidden = false;
      for (const Rect* s : rowSkip) hidden = hidden || (x >= s->x && x < s->x + s->w);
      if (hidden) continue;
      unsigned long p = (fast ? row[x] : XGetPixel(const_cast<XImage*>(img), x, y)) & mask;
      if (!seen) {
        first = p;
        seen = true;
      } else if (p != first) {
        return false;
      }
    }
  }
  return true;
}

int maskShift(unsigned long m) {
  int s = 0;
  while (m && !(m & 1)) m >>= 1, ++s;
  return s;
}

// A kept copy of a screen area, written out as PPM once the timing is over.
struct Frame {
  std::vector<char> data;
  int w = 0, h = 0, stride = 0, bpp = 0;
  unsigned long red = 0, green = 0, blue = 0;

  void keep(const XImage* img) {
    data.assign(img->data, img->data + size_t(img->bytes_per_line) * img->height);
    w = img->width, h = img->height, stride = img->bytes_per_line, bpp = img->bits_per_pixel;
    red = img->red_mask, green = img->green_mask, blue = img->blue_mask;
  }

  void save(const std::string& path) const {
    if (data.empty() || bpp != 32) return;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    const int rs = maskShift(red), gs = maskShift(green), bs = maskShift(blue);
    std::vector<unsigned char> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
      const uint32_t* px = reinterpret_cast<const uint32_t*>(data.data() + size_t(y) * stride);
      for (int x = 0; x < w; ++x) {
        row[3 * x] = static_cast<unsigned char>((px[x] & red) >> rs);
        row[3 * x + 1] = static_cast<unsigned char>((px[x] & green) >> gs);
        row[3 * x + 2] = static_cast<unsigned char>((px[x] & blue) >> bs);
      }
      fwrite(row.data(), 1, row.size(), f);
    }
    fclose(f);
  }
};

// One copy of a screen area, through shared memory when the server offers it.
class Grabber {
 public:
  Grabber(Display* dpy, int screen) : dpy_(dpy), screen_(screen) {
    shm_ = XShmQueryExtension(dpy) && getenv("FIRSTFRAME_NO_SHM") == nullptr;
  }

  XImage* grab(const Rect& r) {
    Window root = RootWindow(dpy_, screen_);
    if (!shm_) {
      if (plain_) XDestroyImage(plain_);
      plain_ = XGetImage(dpy_, root, r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
      return plain_;
    }
    if (!img_ || img_->width != r.w || img_->height != r.h) {
      release();
      img_ = XShmCreateImage(dpy_, DefaultVisual(dpy_, screen_), DefaultDepth(dpy_, screen_),
                             ZPixmap, nullptr, &info_, r.w, r.h);
      if (!img_) return nullptr;
      info_.shmid = shmget(IPC_PRIVATE, size_t(img_->bytes_per_line) * r.h, IPC_CREAT | 0600);
      void* at = info_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(info_.shmid, nullptr, 0);
      if (at == reinterpret_cast<void*>(-1)) {
        XDestroyImage(img_);
        img_ = nullptr;
        shm_ = false;  // the plain copy from now on
        return grab(r);
      }
      info_.shmaddr = img_->data = static_cast<char*>(at);
      info_.readOnly = False;
      XShmAttach(dpy_, &info_);
      XSync(dpy_, False);
      shmctl(info_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    }
    if (!XShmGetImage(dpy_, root, img_, r.x, r.y, AllPlanes)) return nullptr;
    return img_;
  }

  void release() {
    if (img_) {
      XShmDetach(dpy_, &info_);
      XDestroyImage(img_);
      shmdt(info_.shmaddr);
      img_ = nullptr;
    }
    if (plain_) XDestroyImage(plain_), plain_ = nullptr;
  }

 private:
  Display* dpy_;
  int screen_;
  bool shm_ = false;
  XImage* img_ = nullptr;
  XImage* plain_ = nullptr;
  XShmSegmentInfo info_{};
};

int usage() {
  fprintf(
      stderr,
      "usage: firstframe [--cpus LIST] [--timeout MS] [--settle MS] [--save PREFIX] [--hold] -- "
      "COMMAND [ARG...]\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* cpus = nullptr;
  const char* save = nullptr;
  double timeoutMs = 30000, settleMs = 0;
  bool hold = false;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--hold") {
      hold = true;
    } else if (a == "--cpus" && i + 1 < argc) {
      cpus = argv[++i];
    } else if (a == "--timeout" && i + 1 < argc) {
      timeoutMs = atof(argv[++i]);
    } else if (a == "--settle" && i + 1 < argc) {
      settleMs = atof(argv[++i]);
    } else if (a == "--save" && i + 1 < argc) {
      save = argv[++i];
    } else {
      return usage();
    }
  }
  if (i >= argc || timeoutMs <= 0) return usage();
  cpu_set_t cpuset;
  if (cpus && !parseCpus(cpus, &cpuset)) {
    fprintf(stderr, "firstframe: bad --cpus list '%s'\n", cpus);
    return 1;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    fprintf(stderr, "firstframe: cannot open display '%s'\n", getenv("DISPLAY") ?: "");
    return 1;
  }
  XSetErrorHandler(ignoreXError);
  int screen = DefaultScreen(dpy);
  Window root = RootWindow(dpy, screen);
  std::set<Window> before;
  {
    Window r, parent, *kids = nullptr;
    unsigned int n = 0;
    XQueryTree(dpy, root, &r, &parent, &kids, &n);
    before.insert(kids, kids + n);
    // A window left on the screen shows through a new one until that is drawn.
    int shown = 0;
    for (unsigned int k = 0; k < n; ++k) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, kids[k], &a) && a.map_state == IsViewable && a.width >= 64 &&
          a.height >= 64)
        ++shown;
    }
    if (shown) fprintf(stderr, "firstframe: warning: %d window(s) already on the screen\n", shown);
    if (kids) XFree(kids);
  }
  // The pointer sits mid-screen, and a program's own cursor would count as
  // drawn pixels: hidden (for as long as the watcher is connected) and moved
  // to the far corner.
  int fixesEvent, fixesError;
  if (XFixesQueryExtension(dpy, &fixesEvent, &fixesError)) XFixesHideCursor(dpy, root);
  XWarpPointer(dpy, None, root, 0, 0, 0, 0, DisplayWidth(dpy, screen) - 1,
               DisplayHeight(dpy, screen) - 1);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  Grabber grabber(dpy, screen);
  signal(SIGTERM, onStop);
  signal(SIGINT, onStop);

  // A close-on-exec pipe tells a failed exec from a started program.
  int execPipe[2];
  if (pipe2(execPipe, O_CLOEXEC) != 0) return 1;
  const double t0 = nowMs();
  pid_t pid = fork();
  if (pid == 0) {
    close(execPipe[0]);
    dup2(STDERR_FILENO, STDOUT_FILENO);  // the watcher's own output is the result alone
    if (cpus) sched_setaffinity(0, sizeof cpuset, &cpuset);
    execvp(argv[i], argv + i);
    int err = errno;
    if (write(execPipe[1], &err, sizeof err) < 0) _exit(127);
    _exit(127);
  }
  close(execPipe[1]);
  int err = 0;
  if (read(execPipe[0], &err, sizeof err) == sizeof err) {
    fprintf(stderr, "firstframe: cannot run %s: %s\n", argv[i], strerror(err));
    waitpid(pid, nullptr, 0);
    return 2;
  }
  close(execPipe[0]);

  // With DAMAGE the screen is copied only when something was drawn, so the
  // watching adds no work to the X server (which also serves the program)
  // while nothing changes; without it, a copy every millisecond.
  int damageEvent = 0, damageError = 0;
  const bool damage = getenv("FIRSTFRAME_NO_DAMAGE") == nullptr &&
                      XDamageQueryExtension(dpy, &damageEvent, &damageError);
  std::set<Window> watched;
  auto watchNewWindows = [&] {
    Window r, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return;
    for (unsigned int k = 0; k < n; ++k)
      if (!before.count(kids[k]) && watched.insert(kids[k]).second)
        XDamageCreate(dpy, kids[k], XDamageReportNonEmpty);
    if (kids) XFree(kids);
  };

  int rc = 3;
  double first = -1, settled = -1, lastChange = 0;
  bool dirty = true;
  Rect seen;  // the area of the last copy
  std::vector<char> last;
  Frame firstFrame, settledFrame;
  while (!stopRequested && nowMs() - t0 < timeoutMs) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "firstframe: %s ended before %s (%s %d)\n", argv[i],
              first < 0 ? "drawing" : "its screen settled", WIFSIGNALED(status) ? "signal" : "exit",
              WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
      rc = 2;
      break;
    }
    if (damage) {
      if (!XPending(dpy)) {
        pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, 10);
      }
      bool windows = false;
      while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == damageEvent + XDamageNotify) {
          XDamageSubtract(dpy, reinterpret_cast<XDamageNotifyEvent*>(&ev)->damage, None, None);
          dirty = true;
        } else if (ev.type == CreateNotify || ev.type == MapNotify || ev.type == ConfigureNotify ||
                   ev.type == UnmapNotify) {
          windows = dirty = true;
        }
      }
      if (windows) watchNewWindows();
    } else {
      sleepUs(1000);
      dirty = true;
    }
    const double t = nowMs() - t0;
    if (first >= 0 && t - lastChange >= settleMs) {
      settled = lastChange;
      rc = 0;
      break;
    }
    if (!dirty) continue;
    dirty = false;
    Rect r;
    std::vector<Rect> skip;
    if (!findWindow(dpy, root, before, &r, &skip) || !clipToScreen(dpy, screen, &r)) continue;
    XImage* img = grabber.grab(r);
    if (!img) continue;
    if (first < 0) {
      // A program may warp the pointer back to the middle and draw its
      // own cursor there.
      Window rr, cr;
      int px, py, wx, wy;
      unsigned int buttons;
      if (XQueryPointer(dpy, root, &rr, &cr, &px, &py, &wx, &wy, &buttons))
        skip.push_back(Rect{px - r.x - 32, py - r.y - 32, 64, 64});
      if (uniform(img, skip)) continue;
      first = lastChange = t;
      if (save) firstFrame.keep(img), settledFrame.keep(img);
      if (settleMs <= 0) {
        rc = 0;
        break;
      }
    } else {
      const size_t bytes = size_t(img->bytes_per_line) * img->height;
      if (r.x != seen.x || r.y != seen.y || r.w != seen.w || r.h != seen.h ||
          last.size() != bytes || memcmp(last.data(), img->data, bytes) != 0) {
        lastChange = t;
        if (save) settledFrame.keep(img);
      }
    }
    seen = r;
    last.assign(img->data, img->data + size_t(img->bytes_per_line) * img->height);
  }
  if (first >= 0 && rc == 3) rc = 0;  // drawn, though never still for long enough
  if (first < 0 && rc == 3 && !stopRequested)
    fprintf(stderr, "firstframe: %s drew nothing in time\n", argv[i]);
  if (first >= 0) {
    printf("%.1f %.1f %d\n", first, settled, int(pid));
    fflush(stdout);
  }
  if (save) {
    firstFrame.save(std::string(save) + ".first.ppm");
    settledFrame.save(std::string(save) + ".settled.ppm");
  }
  if (rc == 0 && hold) {
    while (!stopRequested && waitpid(pid, nullptr, WNOHANG) != pid) sleepUs(20000);
  }
  endChild(pid);
  grabber.release();
  XCloseDisplay(dpy);
  return rc;
}
