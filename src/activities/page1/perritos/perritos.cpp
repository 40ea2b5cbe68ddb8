// Ten dogs on a swipeable strip.
#include "shell/tapscene/gallery.h"

namespace {
using namespace tapscene;

const gallery::Gallery kGallery{
    "perritos",
    "Perritos",
    {
        {"perro1", 470, 490},
        {"perro2", -490, -470},
        {"perro3", -1450, -1430},
        {"perro4", -2410, -2390},
        {"perro5", -3370, -3350},
        {"perro6", -4330, -4310},
        {"perro7", -5290, -5270},
        {"perro8", -6250, -6230},
        {"perro9", -7205, -7185},
        {"perro10", -8170, -8150},
        {"perro11", -9130, -9110},
        {"perro12", 470, 490},
    },
    {477, -9120, 11, -10078, -480, 2},
    // The dog whose face changes on the way: three taps, three steps.
    {{"PerroCara", {1, 72, 144}, {{104, {next("cara")}}, {114, {toFrame("cara", 1)}}}}}};

gallery::Register reg{kGallery};
}  // namespace
