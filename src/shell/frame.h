#pragma once
// The activity frame: the pieces every module shares with its host (the hub,
// a picker menu or a stage shell), so no activity writes them again.
//
// In a module's create function, after the root's frame 1 is built:
//   shell::addInstructions(*root);  // only if the layout places none
//   shell::wireFrame(*root, {.dismiss = shell::Dismiss::instru,
//                            .onDismiss = [game] { game->arrancar(); },
//                            .beforeDone = [game] { game->frenar(); }});
// The host writes the instruction text; the back control's tap raises the
// done signal, on which the host takes the module off.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stage/display.h"
#include "stage/event.h"
#include "stage/library.h"

namespace shell {

// The app's own event record: a type and a free-form payload. It neither
// bubbles nor can be cancelled.
struct CustomEvent : stage::Event {
  static constexpr const char* CLICK_OK = "clickOk";          // dataObj "nombre": text
  static constexpr const char* CAMBIO_NIVEL = "cambioNivel";  // dataObj "nivel": int

  using Data = std::map<std::string, std::any>;
  std::optional<Data> dataObj;  // absent if not given

  explicit CustomEvent(std::string type, std::optional<Data> data = std::nullopt);
  std::unique_ptr<CustomEvent> clone() const;

  // Payload fields, or the fallback when absent or of another type.
  std::string text(const std::string& key, const std::string& fallback = "") const;
  int integer(const std::string& key, int fallback = -1) const;
  std::string nombre() const { return text("nombre"); }
  int nivel() const { return integer("nivel"); }
};

// The event as a CustomEvent, or null.
const CustomEvent* asCustom(const stage::Event& e);

void makePseudoMC(stage::Container& c);  // children take no pointer input
// Every instance of symbol is a PseudoMC.
void usePseudoMC(stage::Library& lib, const std::string& symbol);
void bringToFront(stage::DisplayObject& piece);
void handleButtons(stage::Event& e);         // cancels Back and Search
void raiseDone(stage::DisplayObject& root);  // the done signal on the module root

enum class Dismiss { eliminar, instru, both };

struct FrameOptions {
  Dismiss dismiss = Dismiss::eliminar;
  std::function<void()> onDismiss;   // after the overlay is hidden (start the game)
  std::function<void()> beforeDone;  // stop own work before the done signal
  std::function<void()> afterDone;
  std::string gesture = "tap";  // "tap", "drag" or "swipe": the overlay's hand
};

// Wires the placed `instrucciones` (if any) and `volver` (if any) of root.
void wireFrame(stage::Clip& root, FrameOptions opts = {});
// Creates `instrucciones` from the symbol Instrucciones at index (-1: on top) and (x, y).
stage::Clip* addInstructions(stage::Clip& root, int index = -1, double x = 0, double y = 0);
// Creates `volver` from the symbol Volver at index (-1: on top) and (x, y).
stage::Clip* addBack(stage::Clip& root, int index = -1, double x = 17, double y = 14);

// Writes text into every text field among the direct children of c.
void setTexts(stage::Container& c, const std::string& text);

}  // namespace shell
