#pragma once
// SVG text handling for the asset compiler: a tag scanner (enough XML for
// our own drawings and the icon sets), recolouring, cutting one element out
// of a file, and wrapping icon bodies into whole documents.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace artc {

struct XmlAttr {
  std::string name;
  size_t valueBegin = 0, valueEnd = 0;  // offsets into the text, quotes excluded
};

struct XmlElement {
  std::string name;
  size_t begin = 0;     // '<' of the start tag
  size_t tagEnd = 0;    // just after the start tag's '>'
  size_t endBegin = 0;  // '<' of the end tag (tagEnd when self-closing)
  size_t end = 0;       // just after the element
  int parent = -1;
  std::vector<XmlAttr> attrs;
};

// Elements in document order. Throws std::runtime_error on broken markup.
std::vector<XmlElement> scanXml(const std::string& text);

std::optional<std::string> attrValue(const std::string& text, const XmlElement& e,
                                     const std::string& name);

struct ViewBox {
  double x = 0, y = 0, w = 0, h = 0;
};

struct Svg {
  std::string text;  // a whole document whose width/height equal its viewBox size
  double width = 0, height = 0;
  ViewBox placed;  // where the art sits in the source's coordinates
};

// One of our files, whole (fragment empty) or one element by id. Throws
// std::runtime_error with a short reason.
Svg loadOwnSvg(const std::string& fileText, const std::string& fragment);

// An icon-set body wrapped into a document.
Svg iconSvg(const std::string& body, double left, double top, double width, double height,
            bool hFlip = false, bool vFlip = false, int rotate = 0);

// Swaps fill and stop colours (attributes, style attributes, <style> text).
// found[i] tells whether map[i].first occurred; seen (if given) gets every
// fill colour of the art, for messages.
std::string recolor(const std::string& svg, const std::vector<std::pair<uint32_t, uint32_t>>& map,
                    std::vector<bool>& found, std::vector<uint32_t>* seen = nullptr);

std::optional<uint32_t> parseColor(const std::string& s);
std::string hex6(uint32_t c);  // "7cb342"

}  // namespace artc
