// Small creatures on the garden floor: the ants walk and halt on alternate
// taps, the spider and the beetle go one stretch per tap, the worm crawls and
// the grasshopper jumps.
#include <memory>

#include "shell/tapscene/touch.h"
#include "stage/runtime.h"

namespace {
using namespace tapscene;
using stage::Clip;

constexpr const char* kAnts[] = {"hormiga1", "hormiga2", "hormiga3", "hormiga4"};

// The ants' path and the four ants go and halt together.
struct Hormigas {
  Clip* hormigas = nullptr;
  int both = 1;  // 1 standing (the next tap starts them), 2 walking

  void each(void (Clip::*fn)()) {
    if (!hormigas) return;
    (hormigas->*fn)();
    for (const char* name : kAnts)
      if (auto* ant = hormigas->childAs<Clip>(name)) (ant->*fn)();
  }
  void caminarHormigas() {
    if (both == 1) {
      each(&Clip::play);
      both = 2;
    } else {
      frenar();
    }
  }
  // Halted by a tap, the Back key or leaving: the next tap starts them again.
  void frenar() {
    each(&Clip::stop);
    both = 1;
  }
};

void setUp(Clip& root, shell::FrameOptions& frame) {
  auto ants = std::make_shared<Hormigas>();
  root.keepAlive(ants);
  Hormigas* a = ants.get();
  auto* todo = root.childAs<Clip>("todo");
  a->hormigas = todo ? todo->childAs<Clip>("hormigas") : nullptr;
  a->frenar();  // they stand until the first tap
  auto* boton = a->hormigas ? a->hormigas->childByName("botone") : nullptr;
  if (!boton) {
    stage::trace("bichitos: no hormigas.botone");
    return;
  }
  boton->on(stage::ev::tap, [a](stage::Event&) { a->caminarHormigas(); });
  // Pressed, the button takes the keyboard focus, as a button does.
  boton->on(stage::ev::press, [boton](stage::Event&) {
    if (auto* st = boton->stage()) st->setFocus(boton);
  });
  // handleButtons of the ants' button: Back and Search never leave the app;
  // Back also halts the ants.
  boton->on(stage::ev::keyDown, [a](stage::Event& e) {
    shell::handleButtons(e);
    if (e.key == "back") a->frenar();
  });
  frame.afterDone = [a] { a->frenar(); };
}

const TouchScene kScene{
    "bichitos",
    "Bichitos",
    "tap",
    {
        // Spider: five stretches and the way home; its legs stand at each stop.
        {"Arania",
         {1, 24, 47, 70, 94, 116},
         {{23, {toFrame("arania", 1)}},
          {46, {toFrame("arania", 1)}},
          {69, {toFrame("arania", 1)}},
          {93, {toFrame("arania", 1)}},
          {115, {toFrame("arania", 1)}},
          {139, {toFrame("arania", 1)}}}},
        // Beetle: frame 1 only at the start; the loop runs from frame 2.
        {"Escarabajo",
         {1, 50, 100, 156, 172, 225, 275, 315},
         {{49, {toFrame("rino", 1)}},
          {99, {toFrame("rino", 1)}},
          {155, {toFrame("rino", 1)}},
          {224, {toFrame("rino", 1)}},
          {274, {toFrame("rino", 1)}},
          {318, {playFrom("", 2)}}}},
        // The rest rest on frame 1 and, played, run once through.
        {"AraniaPatas", {1}, {}},
        {"Rino", {1}, {}},
        {"Gusano", {1}, {}},
        {"Langosta", {1}, {}},
        {"LangostaCuerpo", {1}, {}},
    },
    {
        {"caminarGusano", "todo.gusano", "botone", On::tap, {play("")}, "Pop"},
        {"caminarArania", "todo.arania", "botone", On::tap, {play(""), play("arania")}},
        {"caminarEscarabajo", "todo.escarabajo", "botone", On::tap, {play(""), play("rino")}},
        {"saltaLangosta",
         "todo.langosta",
         "botone",
         On::tap,
         {play(""), play("langosta")},
         "Boing"},
    },
    setUp,
};

RegisterTouch reg{kScene};
}  // namespace
