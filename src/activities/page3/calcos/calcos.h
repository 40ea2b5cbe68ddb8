#pragma once
// Stickers: the picker of the four sticker scenes and the scenes themselves.
// Each scene's sheet `calcos` holds its stickers; three scenes have one that
// plays an animation whenever it is let go.
namespace calcos {

inline constexpr const char* kPackage = "calcos";

struct Scene {
  const char* id;       // module name
  const char* symbol;   // root symbol in the package
  const char* special;  // the sticker that animates on release, or null
};

inline constexpr Scene kScenes[] = {
    {"calcos1", "Calcos1", "ballena"},
    {"calcos2", "Calcos2", "casca"},
    {"calcos3", "Calcos3", "molino"},
    {"calcos4", "Calcos4", nullptr},
};

}  // namespace calcos
