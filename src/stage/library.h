#pragma once
// A symbol library: one art package's symbols and assets, the code hung on
// them (frame scripts, classes), and a fallback library (the common package)
// for names it does not hold itself.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "stage/display.h"
#include "stage/symbol.h"

namespace stage {

class Runtime;

class Library {
 public:
  using Script = std::function<void(Clip&)>;
  // Makes the instance of a symbol that has a class of its own (PseudoMC,
  // Coloring …). It must return a Clip built from the given symbol.
  using ClassFactory =
      std::function<std::shared_ptr<Clip>(std::shared_ptr<const Symbol>, Library&)>;

  explicit Library(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setFallback(std::shared_ptr<Library> lib) { fallback_ = std::move(lib); }
  Library* fallback() const { return fallback_.get(); }

  void addSymbol(Symbol s);
  void addAsset(ArtAsset a);
  // Own symbols first, then the fallback's.
  std::shared_ptr<const Symbol> symbol(const std::string& name) const;
  std::shared_ptr<const ArtAsset> asset(const std::string& id) const;
  bool has(const std::string& symbolName) const { return symbol(symbolName) != nullptr; }
  const std::unordered_map<std::string, std::shared_ptr<const Symbol>>& symbols() const {
    return symbols_;
  }

  // Scripts run each time any instance of the symbol enters the frame.
  void addFrameScript(const std::string& symbol, int frame, Script fn);
  // Runs once right after any instance of the symbol is built (frame 1
  // built, before its frame-1 scripts).
  void onCreate(const std::string& symbol, Script fn);
  void setClass(const std::string& symbol, ClassFactory make);

  // A new instance of the named symbol with frame 1 built and its frame-1
  // scripts run; null if the name is unknown here and in the fallback.
  std::shared_ptr<Clip> create(const std::string& symbol);
  template <class T>
  std::shared_ptr<T> createAs(const std::string& symbol) {
    return std::dynamic_pointer_cast<T>(create(symbol));
  }
  // A child object for a timeline placement (symbol, shape, text or art).
  ObjectPtr instantiate(const Placement& p);
  // Same, but a symbol's clip is not built yet: Clip adds it first, so its
  // frame-1 scripts already see their parent. Null (and a trace line) when
  // the symbol or asset is unknown.
  ObjectPtr instantiateUnbuilt(const Placement& p);
  std::shared_ptr<Clip> createUnbuilt(const std::string& symbol);

  // The runtime that read this package (null for one made by hand or once
  // that runtime has ended); set by the runtime.
  Runtime* runtime() const { return runtime_; }
  void setRuntime(Runtime* r) { runtime_ = r; }

  // Used by Clip.
  void runScripts(const std::string& symbol, int frame, Clip& clip) const;
  void runCreateHooks(const std::string& symbol, Clip& clip) const;

 private:
  const ClassFactory* classFor(const std::string& symbol) const;
  std::string name_;
  Runtime* runtime_ = nullptr;
  std::shared_ptr<Library> fallback_;
  std::unordered_map<std::string, std::shared_ptr<const Symbol>> symbols_;
  std::unordered_map<std::string, std::shared_ptr<const ArtAsset>> assets_;
  std::unordered_map<std::string, std::vector<std::pair<int, Script>>> scripts_;
  std::unordered_map<std::string, std::vector<Script>> createHooks_;
  std::unordered_map<std::string, ClassFactory> classes_;
};

// Reads a compiled package (JSON, see docs/art-format.md). Throws
// std::runtime_error with a short reason on a broken or truncated package.
std::shared_ptr<Library> readPackage(const std::string& name, const std::string& bytes);

}  // namespace stage
