#include "media/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#ifndef __EMSCRIPTEN__  // a page has its font files at fixed places (media/web)
#include <fontconfig/fontconfig.h>
#endif

namespace media {
namespace {

std::mutex& fontLock() {
  static std::mutex m;
  return m;
}

constexpr const char* kFamily = "Andika";

const FontChoice& chosenFont(bool bold) {
  static const FontChoice regular = findFont(kFamily, false), boldFace = findFont(kFamily, true);
  return bold ? boldFace : regular;
}

// Open fonts by (bold, pixel size), the most recently used last. Text that
// grows or shrinks on screen asks for a new pixel size on every step, and
// each face keeps its own tables and glyph cache: only the last few stay
// open. All are closed at exit, with the font engine.
struct FontCache {
  static constexpr size_t kMostOpen = 8;
  struct Open {
    bool bold;
    int px;
    TTF_Font* font;
  };
  std::vector<Open> fonts;
  bool ttf = false;
  ~FontCache() {
    for (auto& o : fonts)
      if (o.font) TTF_CloseFont(o.font);
    if (ttf) TTF_Quit();
#ifndef __EMSCRIPTEN__
    FcFini();
#endif
  }
};

TTF_Font* font(bool bold, int px, const TraceFn& trace) {
  static FontCache cache;
  if (!cache.ttf) cache.ttf = TTF_WasInit() || TTF_Init() == 0;
  if (!cache.ttf) return nullptr;
  auto& fonts = cache.fonts;
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i].bold == bold && fonts[i].px == px) {
      std::rotate(fonts.begin() + i, fonts.begin() + i + 1, fonts.end());
      return fonts.back().font;
    }
  static bool noted = false;
  const FontChoice& choice = chosenFont(bold);
  if (!noted && trace && !choice.note.empty()) trace(choice.note);
  noted = true;
  TTF_Font* f = choice.path.empty() ? nullptr : TTF_OpenFont(choice.path.c_str(), px);
  if (f && choice.synthesiseBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // The face a caller holds is the most recent one: never the one closed.
  if (fonts.size() >= FontCache::kMostOpen) {
    if (fonts.front().font) TTF_CloseFont(fonts.front().font);
    fonts.erase(fonts.begin());
  }
  fonts.push_back({bold, px, f});
  return f;
}

}  // namespace

#ifndef __EMSCRIPTEN__
FontChoice findFont(const std::string& family, bool bold) {
  FontChoice c;
  if (!FcInit()) return {"", "text: fontconfig does not start; no text"};
  FcPattern* want = FcPatternCreate();
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(nullptr, want, &result);
  FcChar8* file = nullptr;
  FcChar8* gotFamily = nullptr;
  if (got && FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch)
    c.path = reinterpret_cast<char*>(file);
  if (got) FcPatternGetString(got, FC_FAMILY, 0, &gotFamily);
  int weight = FC_WEIGHT_REGULAR;
  if (got) FcPatternGetInteger(got, FC_WEIGHT, 0, &weight);
  c.synthesiseBold = bold && weight < FC_WEIGHT_BOLD;
  std::string found = gotFamily ? reinterpret_cast<char*>(gotFamily) : "";
  if (c.path.empty())
    c.note = "text: no font found (install fonts-sil-andika); no text";
  else if (found != family)
    c.note = "text: font " + family + " is not installed (fonts-sil-andika); using " + found +
             " instead";
  if (got) FcPatternDestroy(got);
  FcPatternDestroy(want);
  return c;
}
#endif

namespace {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) bad = true;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

void encode(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The text with characters the font cannot draw left out, split into lines.
std::vector<std::string> cleanLines(TTF_Font* f, const std::string& text, const TraceFn& trace) {
  static std::set<uint32_t> reported;
  std::vector<std::string> lines(1);
  for (uint32_t cp : decode(text)) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    if (cp == '\r') continue;
    if (cp == '\t') cp = ' ';
    // Combining marks and joiners are shaped with their base; keep them.
    bool zeroWidth = (cp >= 0x300 && cp < 0x370) || cp == 0x200D || cp == 0xFE0F;
    if (!zeroWidth && !TTF_GlyphIsProvided32(f, cp)) {
      if (reported.insert(cp).second && trace) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "text: no glyph for U+%04X, left out", unsigned(cp));
        trace(buf);
      }
      continue;
    }
    encode(cp, lines.back());
  }
  return lines;
}

int widthOf(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Greedy wrap at spaces for lines wider than maxW pixels.
std::vector<std::string> wrap(TTF_Font* f, const std::vector<std::string>& lines, int maxW) {
  if (maxW <= 0) return lines;
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (widthOf(f, line) <= maxW || line.find(' ') == std::string::npos) {
      out.push_back(line);
      continue;
    }
    std::string cur;
    size_t i = 0;
    while (i <= line.size()) {
      size_t sp = line.find(' ', i);
      if (sp == std::string::npos) sp = line.size();
      std::string word = line.substr(i, sp - i);
      std::string tryLine = cur.empty() ? word : cur + " " + word;
      if (!cur.empty() && widthOf(f, tryLine) > maxW) {
        out.push_back(cur);
        cur = word;
      } else {
        cur = tryLine;
      }
      i = sp + 1;
    }
    out.push_back(cur);
  }
  return out;
}

// Premultiplied "over" of a straight-alpha surface onto a premultiplied buffer.
void over(std::vector<uint32_t>& dst, int dw, int dh, SDL_Surface* s, int ox, int oy) {
  SDL_Surface* src = s;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    src = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
  }
  SDL_LockSurface(src);
  for (int y = 0; y < src->h; ++y) {
    int dy = oy + y;
    if (dy < 0 || dy >= dh) continue;
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                  size_t(y) * src->pitch);
    for (int x = 0; x < src->w; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dw) continue;
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (!a) continue;
      uint32_t& d = dst[size_t(dy) * dw + dx];
      uint32_t inv = 255 - a;
      auto ch = [&](int sh) {
        uint32_t sc = ((p >> sh) & 255) * a / 255;
        uint32_t dc = (d >> sh) & 255;
        return std::min<uint32_t>(255, sc + (dc * inv + 127) / 255);
      };
      uint32_t na = std::min<uint32_t>(255, a + ((d >> 24) * inv + 127) / 255);
      d = (na << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  SDL_UnlockSurface(src);
  if (src != s) SDL_FreeSurface(src);
}

SDL_Color colour(uint32_t rgb) {
  return SDL_Color{uint8_t((rgb >> 16) & 255), uint8_t((rgb >> 8) & 255), uint8_t(rgb & 255), 255};
}

}  // namespace

Raster rasteriseText(const stage::TextDef& def, double pxPerUnit, const TraceFn& trace) {
  if (!(pxPerUnit > 0) || !(def.size > 0)) return {};
  std::lock_guard lock(fontLock());
  int px = std::clamp(int(std::lround(def.size * pxPerUnit)), 1, 2000);
  TTF_Font* f = font(def.bold, px, trace);
  if (!f) return {};
  int ow = def.outline ? std::max(1, int(std::lround(def.outlineWidth * pxPerUnit))) : 0;
  int boxW = def.box.empty() ? 0 : int(std::floor(def.box.width() * pxPerUnit));
  std::vector<std::string> written = cleanLines(f, def.text, trace);
  // The lines as written are kept whole where a slightly smaller size lets
  // them fit: a message broken at its own places reads better than one with
  // a stray word on a line of its own. Only what still does not fit wraps.
  if (int avail = boxW - 2 * ow; avail > 0) {
    int widest = 0;
    for (const auto& l : written) widest = std::max(widest, widthOf(f, l));
    if (widest > avail) {
      int smaller =
          std::max(int(std::ceil(px * kLeastShrink)), int(std::floor(double(px) * avail / widest)));
      if (smaller < px) {
        if (TTF_Font* g = font(def.bold, smaller, trace)) {
          f = g;
          px = smaller;
        }
      }
    }
  }
  std::vector<std::string> lines = wrap(f, written, boxW - 2 * ow);
  bool any = false;
  for (auto& l : lines) any = any || !l.empty();
  if (!any) return {};

  int step = int(std::lround(px * kLineStep));
  int fontH = TTF_FontHeight(f);
  // Andika's ascent leaves room for stacked accents; centre on the ink of
  // ordinary capitals instead of the font box.
  int asc = TTF_FontAscent(f);
  int capTop = asc - int(std::lround(px * 0.78));
  int blockTop = capTop, blockBottom = (int(lines.size()) - 1) * step + asc + int(px * 0.06);
  std::vector<int> widths;
  int maxW = 0;
  for (auto& l : lines) {
    widths.push_back(widthOf(f, l));
    maxW = std::max(maxW, widths.back());
  }
  const int pad = kRasterPad;
  int areaW = std::max(boxW, maxW + 2 * ow);
  int W = areaW + 2 * pad;
  int H = (int(lines.size()) - 1) * step + fontH + 2 * ow + 2 * pad;
  // Where the box's left and centre fall in the bitmap.
  int boxLeft = pad + (areaW - boxW) / 2;
  std::vector<uint32_t> buf(size_t(W) * H, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int lw = widths[i] + 2 * ow;
    // A small gutter keeps side-aligned text off the field's edge.
    int gutter = std::min(int(std::lround(2 * pxPerUnit)), std::max(0, (boxW - lw) / 2));
    int x = def.align == stage::Align::left    ? boxLeft + gutter
            : def.align == stage::Align::right ? boxLeft + boxW - lw - gutter
                                               : pad + (areaW - lw) / 2;
    if (boxW <= 0) x = pad + (areaW - lw) / 2;
    x = std::max(pad, x);
    int y = pad + int(i) * step;
    if (ow) {
      TTF_SetFontOutline(f, ow);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), colour(*def.outline))) {
        over(buf, W, H, s, x, y);
        SDL_FreeSurface(s);
      }
      TTF_SetFontOutline(f, 0);
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), colour(def.color))) {
      over(buf, W, H, s, x + ow, y + ow);
      SDL_FreeSurface(s);
    }
  }
  Raster r;
  r.w = W;
  r.h = H;
  r.px = std::move(buf);
  unpremultiplyAndBleed(r.px.data(), W, H, W);
  // Place the bitmap in local units: the ink block centred on the box.
  double u = 1.0 / pxPerUnit;
  double inkMid = pad + ow + (blockTop + blockBottom) / 2.0;
  double cy = def.box.empty() ? 0 : (def.box.y0 + def.box.y1) / 2;
  double left = def.box.empty() ? -W * u / 2 : def.box.x0 - boxLeft * u;
  r.local = {left, cy - inkMid * u, left + W * u, cy - inkMid * u + H * u};
  return r;
}

}  // namespace media
