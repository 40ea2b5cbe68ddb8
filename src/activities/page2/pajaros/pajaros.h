#pragma once
// Birds: one bird at a time in its own landscape with its own looping sound;
// a column of bird buttons chooses the bird, which follows the finger.

namespace pajaros {

// Which landscape is up: the forest and the sea are each shared by two birds.
enum Cual { otro = 1, selva = 2, mar = 3 };

struct Bird {
  const char* button;     // instance name of its button
  const char* symbol;     // the bird's symbol
  const char* landscape;  // the landscape's symbol
  double x, y;            // where the landscape is placed
  const char* sound;      // the landscape's looping sound
  Cual cual;              // the landscape marker once this bird is up
  double divisor;         // the bird covers 1/divisor of the way to the finger per tick
};

inline constexpr Bird kBirds[] = {
    {"btnTucan", "Tucan", "FonSelva", -1270, 450, "Bosque2", selva, 10},
    {"btnPapagallo", "Papagallo", "FonSelva", -1270, 450, "Bosque2", selva, 10},
    {"btnPelicano", "Pelicano", "FonMar", 0, 430, "Oceano", mar, 20},
    {"btnGaviota", "Gaviota", "FonMar", 0, 430, "Oceano", mar, 30},
    {"btnPetirrojo", "Petirrojo", "FonPetirrojo", 380, 340, "Campo", otro, 5},
    {"btnFrailecillo", "Frailecillo", "FonFrailecillo", -820, 500, "Oceano", otro, 30},
    {"btnCondor", "Condor", "FonCondor", -650, 414, "Viento", otro, 40},
    {"btnFlamenco", "Flamenco", "FonFlamenco", 0, 480, "Viento", otro, 10},
    {"btnPaloma", "Paloma", "FonPaloma", -1141, 411, "Trafico2", otro, 10},
    {"btnCiguena", "Ciguena", "FonCiguena", -767, 510, "Campo", otro, 10},
};
inline constexpr int kBirdCount = 10;
inline constexpr int kDove = 8;  // the bird the activity opens on

struct Placed {
  const char* symbol;
  const char* name;  // empty: none
  double x, y;
};

// The buttons as they stand on the bar, top to bottom (children 4 to 13).
inline constexpr Placed kButtons[] = {
    {"BtnTucan", "btnTucan", 877, 14},          {"BtnPelicano", "btnPelicano", 882, 67},
    {"BtnPetirrojo", "btnPetirrojo", 878, 110}, {"BtnPapagallo", "btnPapagallo", 877, 165},
    {"BtnGaviota", "btnGaviota", 887, 215},     {"BtnFrailecillo", "btnFrailecillo", 883, 285},
    {"BtnCondor", "btnCondor", 877, 327},       {"BtnFlamenco", "btnFlamenco", 877, 375},
    {"BtnPaloma", "btnPaloma", 881, 425},       {"BtnCiguena", "btnCiguena", 874, 491},
};

inline constexpr int kLandscapeIndex = 1;
inline constexpr int kBirdIndex = 2;
inline constexpr int kBackIndex = 15;
inline constexpr int kOverlayIndex = 16;
inline constexpr double kFirstDoveX = 350, kFirstDoveY = -200;
inline constexpr int kLoops = 99999;  // plays on until stopped

}  // namespace pajaros
