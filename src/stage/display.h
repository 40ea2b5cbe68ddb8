#pragma once
// The display tree. Objects are held by shared_ptr: a parent owns its
// children. Anything that only watches an object (timers, tweens, tick
// listeners, closures kept in listeners) holds a weak_ptr or a raw pointer to
// an object it does not own, so a removed and dropped subtree really ends.
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/event.h"
#include "stage/geometry.h"
#include "stage/symbol.h"

namespace stage {

class Container;
class Clip;
class Stage;
class Library;
class Runtime;

using ObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObject : public EventTarget, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // Name: instance<N> when created without one.
  const std::string& name() const { return name_; }
  void setName(std::string n);
  bool hasDefaultName() const;

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }
  double rotation() const { return rot_; }  // degrees
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  // Setters called by code take the property from the timeline for good.
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) {
    setScaleX(v);
    setScaleY(v);
  }
  void setRotation(double v);
  void setAlpha(double v);
  void setVisible(bool v);
  // Generic access for tweens and tracks.
  double get(Prop p) const;
  void set(Prop p, double v);
  // Same as set() but leaves the timeline in charge (used by Clip for tracks).
  void applyTimeline(Prop p, double v);
  // DisplayObject constructions minus destructions, process-wide (leak checks).
  static int64_t liveCount();

  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

  const ColorTransform& colorTransform() const { return ct_; }
  void setColorTransform(const ColorTransform& ct);

  // The mask's shapes, in stage space, limit what of this object shows and
  // what of it takes the pointer.
  const ObjectPtr& mask() const { return mask_; }
  void setMask(ObjectPtr m);

  Container* parent() const { return parent_; }
  Stage* stage() const;  // null when not in the stage's tree
  // The runtime this object belongs to: its stage's; off the stage, the one
  // whose library built its nearest clip; null for loose objects made by hand.
  Runtime* runtime() const;
  bool onStage() const { return stage() != nullptr; }
  // Visible, and every ancestor visible.
  bool reallyVisible() const;

  Matrix localMatrix() const;  // own position, scale, rotation
  Matrix stageMatrix() const;  // local to stage
  Point localToStage(Point p) const;
  Point stageToLocal(Point p) const;

  // Own content (not children) in own coordinates; empty if none.
  virtual Rect contentBounds() const { return {}; }
  // Own content and descendants, in stage coordinates.
  Rect stageBounds() const;
  // Same, in the coordinates of `space` (null: stage).
  Rect boundsIn(const DisplayObject* space) const;
  bool hitTestObject(const DisplayObject& other) const {
    return stageBounds().overlaps(other.stageBounds());
  }

  // Class or symbol name shown in dumps.
  virtual std::string kind() const { return "DisplayObject"; }
  // Does own content (not children) cover this local point? Art is
  // pixel-exact, shapes use their filled area, text its rectangle.
  virtual bool hitsContent(Point) const { return false; }
  // True for objects that can be the target of pointer events themselves
  // (containers, clips, text). Shapes and art pass their hits to the parent.
  virtual bool interactive() const { return false; }

  Container* asContainer();
  Clip* asClip();

  ObjectPtr self() { return shared_from_this(); }

  // Ad-hoc fields a screen hangs on an object (`nro` on a level button).
  std::any& var(const std::string& key);
  const std::any* findVar(const std::string& key) const;

  // Keeps `thing` alive exactly as long as this object (a module's logic).
  void keepAlive(std::shared_ptr<void> thing) { kept_.push_back(std::move(thing)); }

  // Delivers through the parent chain: capture, target, bubble.
  bool dispatch(Event& e) override;

  // Timeline bookkeeping (used by Clip).
  const Placement* placement = nullptr;  // set for timeline children
  int placementIndex = -1;
  uint8_t codeOwned = 0;  // bit per Prop: set once code changed that property

 protected:
  void changed();                              // marks the stage for redraw
  bool isContainer_ = false, isClip_ = false;  // cheap type tests on hot paths

 private:
  friend class Container;
  friend class Stage;
  std::string name_;
  bool defaultName_ = true;
  bool isStage_ = false;
  double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  ColorTransform ct_;
  ObjectPtr mask_;
  Container* parent_ = nullptr;
  std::unique_ptr<std::unordered_map<std::string, std::any>> vars_;
  std::vector<std::shared_ptr<void>> kept_;
};

class Container : public DisplayObject {
 public:
  Container() { isContainer_ = true; }
  // Children kept alive elsewhere must not point at a parent that has gone.
  ~Container() override;
  std::string kind() const override { return "Container"; }
  bool interactive() const override { return true; }

  ObjectPtr addChild(ObjectPtr child);  // on top; moves it from a former parent
  ObjectPtr addChildAt(ObjectPtr child, int index);
  ObjectPtr removeChild(DisplayObject* child);  // null if not a child
  ObjectPtr removeChildAt(int index);
  void removeChildren();
  void setChildIndex(DisplayObject* child, int index);
  int childIndex(const DisplayObject* child) const;           // -1 if not a child
  DisplayObject* childByName(const std::string& name) const;  // first in child order
  DisplayObject* childAt(int index) const;
  ObjectPtr childPtrAt(int index) const;
  int numChildren() const { return int(children_.size()); }
  const std::vector<ObjectPtr>& children() const { return children_; }
  bool contains(const DisplayObject* obj) const;  // itself or a descendant
  void reserveChildren(size_t n) { children_.reserve(n); }

  // Off: the children take no pointer input and the container is hit as a whole.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  template <class T>
  T* childAs(const std::string& name) const {
    return dynamic_cast<T*>(childByName(name));
  }

 private:
  std::vector<ObjectPtr> children_;
  bool mouseChildren_ = true;
};

class Shape : public DisplayObject {
 public:
  Shape() = default;
  explicit Shape(ShapeDef def) : def_(std::move(def)) {}
  std::string kind() const override { return "Shape"; }
  const ShapeDef& def() const { return def_; }
  void setDef(ShapeDef d);
  // Convenience for code that draws: a filled rectangle.
  static std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color,
                                     double alpha = 1);
  Rect contentBounds() const override;
  bool hitsContent(Point local) const override;

 private:
  ShapeDef def_;
};

class TextField : public DisplayObject {
 public:
  TextField() = default;
  explicit TextField(TextDef def) : def_(std::move(def)) {}
  std::string kind() const override { return "TextField"; }
  bool interactive() const override { return true; }
  const std::string& text() const { return def_.text; }
  void setText(std::string t);
  const TextDef& def() const { return def_; }
  void setDef(TextDef d);
  Rect contentBounds() const override { return def_.box; }
  bool hitsContent(Point local) const override { return def_.box.contains(local); }

 private:
  TextDef def_;
};

class Art : public DisplayObject {
 public:
  Art(std::shared_ptr<const ArtAsset> asset, Rect box) : asset_(std::move(asset)), box_(box) {}
  std::string kind() const override { return "Art"; }
  const std::shared_ptr<const ArtAsset>& asset() const { return asset_; }
  const Rect& box() const { return box_; }
  Rect contentBounds() const override { return box_; }
  bool hitsContent(Point local) const override;  // asks the device's art hit tester

 private:
  std::shared_ptr<const ArtAsset> asset_;
  Rect box_;
};

// An animated clip: a container whose children follow a symbol's timeline.
// A clip without a symbol has one empty frame.
class Clip : public Container {
 public:
  Clip();
  Clip(std::shared_ptr<const Symbol> symbol, Library* library);
  ~Clip() override;
  std::string kind() const override;

  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool playing() const { return playing_; }
  const Symbol* symbol() const { return symbol_.get(); }
  Library* library() const { return library_; }

  void stop();
  void play();
  // Frame 0 shows frame 1; beyond the last shows the last.
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(const std::string& label);
  void nextFrame();  // and stop
  void prevFrame();  // and stop

  // Called by the runtime once per tick for playing clips on the stage.
  // Returns true when the clip entered a new frame (its script is then due).
  bool advance();
  // Runs the scripts of the current frame (built-in stops, then the
  // library's scripts for this symbol and frame, then this instance's).
  void runFrameScripts();
  // Runs them only if the clip entered a frame whose scripts have not run yet.
  void runScriptsIfDue();

  // A script for one frame of this instance only (a module's own root).
  void addFrameScript(int frame, std::function<void(Clip&)> fn);

  // Builds frame 1, runs the library's create hooks and the frame-1 scripts;
  // once. Library::create calls it; a clip made by hand builds on first use.
  void build();
  bool built() const { return built_; }
  // Shows a frame, stopped, for a `frame` track without taking it from the timeline.
  void showFrameFromTimeline(int frame);

 private:
  void enterFrame(int frame);  // builds children, applies tracks
  void gotoFrame(int frame, bool play, bool byCode);
  void buildChildren();
  void applyTracks();
  int insertIndexFor(int placementIndex) const;
  std::shared_ptr<const Symbol> symbol_;
  Library* library_ = nullptr;
  int frame_ = 1;
  bool playing_ = true;
  bool built_ = false;
  bool scriptDue_ = false;
  bool inScript_ = false;
  int pendingGoto_ = 0;  // a goto from inside a script of this clip
  std::vector<std::pair<int, std::function<void(Clip&)>>> ownScripts_;
  struct Live {
    std::weak_ptr<DisplayObject> obj;
    bool inSpan = false;  // the playhead is within the range and the instance was made
  };
  std::vector<Live> liveChildren_;  // by placement index
};

// The root of the display tree. It has no name and receives every pointer event.
class Stage : public Container {
 public:
  Stage();
  std::string kind() const override { return "Stage"; }
  bool hitsContent(Point) const override { return true; }
  // Object that receives key events first (null: the stage).
  void setFocus(DisplayObject* obj);
  DisplayObject* focus() const;
  Runtime* runtime() const { return runtime_; }  // null once it has ended

 private:
  friend class Runtime;
  std::weak_ptr<DisplayObject> focus_;
  Runtime* runtime_ = nullptr;
};

inline Container* DisplayObject::asContainer() {
  return isContainer_ ? static_cast<Container*>(this) : nullptr;
}
inline Clip* DisplayObject::asClip() {
  return isClip_ ? static_cast<Clip*>(this) : nullptr;
}

}  // namespace stage
