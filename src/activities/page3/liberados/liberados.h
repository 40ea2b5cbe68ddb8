#pragma once
// Freeing caged animals: shapes dragged onto the locks of their own form.

namespace liberados {

struct ShapeInfo {
  const char* name;    // instance name in `contenedor`
  const char* symbol;  // library symbol
  const char* lock;    // its lock in the panel `jaula`
  double x, y;         // home, in `contenedor` coordinates
};

inline constexpr int kShapes = 8;
inline constexpr ShapeInfo kShapeTable[kShapes] = {
    {"cuadrado", "Cuadrado", "cerradura_cuadrado", 889, 110},
    {"triangulo", "Triangulo", "cerradura_triangulo", 889, 165},
    {"circulo", "Circulo", "cerradura_circulo", 889, 220},
    {"pentagono", "Pentagono", "cerradura_pentagono", 889, 275},
    {"rombo", "Rombo", "cerradura_rombo", 889, 335},
    {"ovalo", "Ovalo", "cerradura_ovalo", 889, 383},
    {"luna", "Luna", "cerradura_luna", 889, 430},
    {"estrella", "Estrella", "cerradura_estrella", 889, 490},
};

inline constexpr int kLooks = 9;       // frames of the lock panel
inline constexpr int kWaitFrame = 10;  // a scene clip rests here until a lock opens
inline constexpr int kSceneFrames = 190;

}  // namespace liberados
