// On a page the fonts are files of the page's own file system.
#include "media/text.h"

namespace media {

FontChoice findFont(const std::string& family, bool bold) {
  FontChoice c;
  if (family != "Andika") c.note = "text: only Andika comes with the page; using it for " + family;
  c.path = bold ? "/fonts/Andika-Bold.ttf" : "/fonts/Andika-Regular.ttf";
  return c;
}

}  // namespace media
