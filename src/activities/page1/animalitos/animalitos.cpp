// Farm and wild animals on a swipeable strip.
#include "shell/tapscene/gallery.h"

namespace {
using gallery::Item;

// Item n rests at 480 - 960 * (n - 1), and its two numbers bracket that place: item 14 rests at
// -12000, between -12005 and -11995. The strip wraps past its ends: a slide to -12960 passes
// -12958 and jumps to -480, item 2, while 480 passes 477 and jumps to -12000, item 14. vaca2
// repeats vaca's range.
const gallery::Gallery kGallery{"animalitos",
                                "Animalitos",
                                {
                                    {"perro", 470, 490},
                                    {"vaca", -490, -470},
                                    {"oveja", -1450, -1430},
                                    {"caballo", -2410, -2390},
                                    {"gato", -3370, -3350},
                                    {"buho", -4330, -4310},
                                    {"cerdo", -5290, -5270},
                                    {"pavo", -6250, -6230},
                                    {"gallo", -7205, -7185},
                                    {"leon", -8170, -8150},
                                    {"elefante", -9130, -9110},
                                    {"lobo", -10090, -10070},
                                    {"pollito", -11050, -11040},
                                    {"perro2", -12005, -11995},
                                    {"vaca2", -490, -470, true},
                                },
                                {477, -12000, 14, -12958, -480, 2},
                                {}};

// Keep this below kGallery: objects in one file are initialised in the order they are defined.
gallery::Register reg{kGallery};
}  // namespace
