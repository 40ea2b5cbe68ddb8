#pragma once
// Tap-to-advance scenes: a touch layer over a scene host whose frames are the
// states of the scene; each tap plays the animal clip(s) of the current state,
// and the clips' frame scripts step the host on. A scene room only declares
// its script table (data) and its art; this file turns the table into frame
// scripts and builds the root.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/display.h"
#include "stage/library.h"

namespace tapscene {

// One step of a frame script.
struct Action {
  enum class Kind {
    stop,
    hostNext,
    hostToFirst,
    hostPlays,
    parentPlays,
    play,
    toFrame,
    next,
    tween,
    playFrom
  };
  Kind kind = Kind::stop;
  // play / toFrame / tween: a dotted path from the clip running the script:
  // "" is the clip itself, "host" the scene host, "parent" the parent clip,
  // other segments are child names ("host.animal", "pinza_izq").
  std::string target;
  int frame = 1;                                   // toFrame, playFrom
  std::vector<std::pair<stage::Prop, double>> to;  // tween
  double seconds = 0, delay = 0;                   // tween
};

Action stop();
Action hostNext();     // host shows its next frame and stops
Action hostToFirst();  // host shows frame 1 and stops
Action hostPlays();    // host runs on to its next frame (wrapping) and stops there
Action parentPlays();  // the parent clip resumes
Action play(std::string target);
Action toFrame(std::string target, int frame);
Action next(std::string target);  // shows its next frame and stops
// Shows frame N and plays on from it (a loop that skips its first frame).
Action playFrom(std::string target, int frame);
Action tween(std::string target, std::vector<std::pair<stage::Prop, double>> to, double seconds,
             double delay = 0);

struct At {
  int frame;
  std::vector<Action> actions;
};

// Runs one action for clip, whose script or touch handler it belongs to.
void runAction(const Action& a, stage::Clip& clip);

// The scripts of one symbol. Stops run before the frame's actions.
struct ClipScript {
  std::string symbol;
  std::vector<int> stops;
  std::vector<At> scripts;
};

struct Scene {
  std::string id;                  // module id, package name and the root's name
  std::string root;                // root symbol
  std::string layer;               // touch layer, path from the root ("transp", "todo.botone")
  std::string host;                // scene host, child of the root ("todo")
  std::vector<std::string> plays;  // host children each tap plays, in order
  std::vector<ClipScript> clips;
  std::vector<At> hostScripts;  // the host stops on every frame; these run besides
};

// Hangs the table's scripts on the library's symbols (once per library).
void define(const Scene& scene, stage::Library& lib);
void defineClips(const std::vector<ClipScript>& clips, stage::Library& lib);
// The root on frame 1: touch layer listening, overlay and back control wired.
std::shared_ptr<stage::Clip> create(const Scene& scene, stage::Library& lib);
// Mismatches between table and art: unknown symbols, script frames past a
// symbol's end, a host or layer missing from the root. Empty when sound.
std::vector<std::string> check(const Scene& scene, const stage::Library& lib);
// The clip part of check(): symbols, their lengths and the children scripts name.
std::vector<std::string> checkClips(const std::vector<ClipScript>& clips,
                                    const stage::Library& lib);

// The scene host of a clip: its nearest ancestor marked as host.
stage::Clip* hostOf(stage::DisplayObject& obj);
void markHost(stage::Clip& host);
stage::DisplayObject* resolve(stage::DisplayObject& from, const std::string& path);

// One line registers a scene module: static tapscene::Register reg{kScene};
struct Register {
  explicit Register(Scene scene);
};
// A registered scene's table, null if none has that id.
const Scene* findScene(const std::string& id);

}  // namespace tapscene
