// Reads the whole X screen into a binary PPM.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>

// Connects to the server named by DISPLAY, which inside the script is the virtual one. Returns
// false when there is no server or no image.
bool grabScreen(const char* ppmPath) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  Window root = DefaultRootWindow(d);
  XWindowAttributes wa;
  XGetWindowAttributes(d, root, &wa);
  XImage* img = XGetImage(d, root, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
  if (!img) {
    XCloseDisplay(d);
    return false;
  }
  std::ofstream f(ppmPath, std::ios::binary);
  f << "P6\n" << wa.width << " " << wa.height << "\n255\n";
  for (int y = 0; y < wa.height; ++y)
    for (int x = 0; x < wa.width; ++x) {
      // Taking red from bits 16 to 23 suits the 24-bit screen the window test asks for; other
      // pixel layouts would need the image's colour masks.
      unsigned long p = XGetPixel(img, x, y);
      char rgb[3] = {char((p >> 16) & 255), char((p >> 8) & 255), char(p & 255)};
      f.write(rgb, 3);
    }
  XDestroyImage(img);
  XCloseDisplay(d);
  return bool(f);
}
