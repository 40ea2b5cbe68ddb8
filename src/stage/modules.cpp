// Modules: the registry, loaders, and packages read on a worker thread (the
// runtime's only threaded part); ready notices at tick step 2.
#include <chrono>
#include <exception>

#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

// Gives "b" for "a/b", and the whole name when there is no slash.
std::string lastSegment(const std::string& module) {
  auto p = module.rfind('/');
  return p == std::string::npos ? module : module.substr(p + 1);
}

// ---------------------------------------------------------------- modules

ModuleRegistry& ModuleRegistry::global() {
  // Constructed on the first call, so a registration made during static initialisation finds it
  // ready whatever the file order.
  static ModuleRegistry r;
  return r;
}

void ModuleRegistry::add(ModuleInfo info) {
  for (auto& m : modules_)
    if (m.name == info.name) {
      // Same name again: the entry is replaced where it stands and keeps its place in names().
      m = std::move(info);
      return;
    }
  modules_.push_back(std::move(info));
}

const ModuleInfo* ModuleRegistry::find(const std::string& name) const {
  for (auto& m : modules_)
    if (m.name == name) return &m;
  return nullptr;
}

std::vector<std::string> ModuleRegistry::names() const {
  std::vector<std::string> out;
  for (auto& m : modules_) out.push_back(m.name);
  return out;
}

bool moduleNameAllowed(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Segments of [a-z0-9]+ joined by single slashes: no empty, dot or
  // leading/trailing segment can reach a package path.
  bool segmentStart = true;
  for (char c : name) {
    if (c == '/') {
      // A slash while a segment is still due means an empty one: in "a//b" the second slash fails
      // here, as does the first character of "/a".
      if (segmentStart) return false;
      segmentStart = true;
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  // Still true after a trailing slash, so "a/" is refused.
  return !segmentStart;
}

void Loader::load(const std::string& module) {
  removeChildren();
  module_ = module;
  pending_ = true;
  // Marks earlier requests of this loader as stale; deliverLoads drops them. It must change before
  // requestLoad, which copies it.
  ++generation;
  // Often called before the loader joins the tree: then the runtime at work.
  Runtime* r = runtime();
  (r ? *r : rt()).requestLoad(this, module);
}

Clip* Loader::content() const {
  // Null until finish() has added a root, and after a failed load, since load() emptied the
  // loader.
  if (pending_ || numChildren() == 0) return nullptr;
  return dynamic_cast<Clip*>(childAt(0));
}

std::shared_ptr<Clip> Loader::contentPtr() const {
  if (pending_ || numChildren() == 0) return nullptr;
  return std::dynamic_pointer_cast<Clip>(childPtrAt(0));
}

void Loader::finish(Runtime& rt, std::shared_ptr<Library> lib, const ModuleInfo* info,
                    const std::string& error) {
  // Cleared before the ready event, so that listeners can already use content(). The failure paths
  // below send no event; they only write to the trace.
  pending_ = false;
  if (!error.empty() || !lib || !info) {
    rt.trace("loader: " + (error.empty() ? "module " + module_ + ": not loaded" : error));
    return;
  }
  std::shared_ptr<Clip> root;
  guarded(this, "module create", [&] {
    if (info->create) root = info->create(*lib);
  });
  // Also the way out when create threw: guarded() traced the reason and root stayed null.
  if (!root) {
    rt.trace("loader: module " + module_ + ": no root");
    return;
  }
  root->setName(lastSegment(module_));
  // Emptied again so that the root ends up as child 0, where content() looks for it.
  removeChildren();
  addChild(root);
  Event e(ev::ready);
  dispatch(e);
}

void Runtime::deliverLoads() {
  auto& I = *impl_;
  if (I.loads.empty()) return;
  // Taken out of the queue first: finish() runs module code and ready listeners, which may call
  // load() and push to I.loads during this loop.
  auto work = std::move(I.loads);
  I.loads.clear();
  std::vector<Impl::PendingLoad> keep;
  for (auto& l : work) {
    // A request made at tick 7 is looked at only once ticks_ is 8 or more, so the notice never
    // comes within the tick that asked, even for a package already loaded.
    if (l.tick >= ticks_) {
      keep.push_back(std::move(l));
      continue;
    }
    std::shared_ptr<Library> lib;
    std::string error = l.error;
    if (error.empty() && l.info) {
      const std::string& pkg = l.info->package;
      if (auto it = I.packages.find(pkg); it != I.packages.end()) {
        lib = it->second;
      } else if (l.hasResult) {
        // With deterministic loads this check is skipped and get() below blocks until the read is
        // done, so the tick of delivery does not depend on the worker's speed.
        if (!deterministicLoads_ &&
            l.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
          keep.push_back(std::move(l));
          continue;
        }
        const LoadResult& r = l.result.get();
        // r stays valid: l.result is this request's own handle on the shared result. Other
        // requests waiting on the same package hold theirs too, while a later request after a
        // failure starts a new read.
        I.inflight.erase(pkg);
        if (r.lib) {
          lib = r.lib;
          if (pkg != "common") lib->setFallback(commonLibrary());
          // Fallback and runtime are set here and not on the worker, which builds the library
          // without touching the runtime.
          lib->setRuntime(this);
          I.packages[pkg] = lib;
        } else {
          error = "module " + l.module + ": " + r.error;
        }
      } else if (pkg.empty()) {
        lib = std::make_shared<Library>(l.module);
        lib->setRuntime(this);
        lib->setFallback(commonLibrary());
        I.packages[pkg] = lib;
      }
    }
    // The lock keeps the loader alive through finish(), even if a ready listener drops it. A
    // loader that is gone or has been given another module gets no notice, but the package read
    // for it is already kept above.
    auto loaderObj = l.loader.lock();
    auto* loader = dynamic_cast<Loader*>(loaderObj.get());
    if (!loader || loader->generation != l.gen) continue;
    if (error.empty() && !lib) error = "module " + l.module + ": not loaded";
    if (error.empty() && l.info->define && !I.defined.count(l.module)) {
      // Recorded before the call, so define runs once per module in this runtime even if it
      // throws.
      I.defined.insert(l.module);
      guarded("module define", [&] { l.info->define(*lib); });
    }
    loader->finish(*this, lib, l.info, error);
  }
  // Loads requested while notices ran wait for the next tick.
  for (auto& l : I.loads) keep.push_back(std::move(l));
  I.loads = std::move(keep);
}

// ---- modules

std::shared_ptr<Library> Runtime::commonLibrary() {
  auto& I = *impl_;
  if (!I.common) {
    std::string err;
    I.common = loadPackageNow("common", &err);
    if (!I.common) {
      if (devices_.packages) trace("loader: package common: " + err);
      I.common = std::make_shared<Library>("common");
      I.common->setRuntime(this);
      I.packages["common"] = I.common;
    }
  }
  return I.common;
}

std::shared_ptr<Library> Runtime::loadPackageNow(const std::string& package, std::string* error) {
  auto& I = *impl_;
  if (auto it = I.packages.find(package); it != I.packages.end()) return it->second;
  std::shared_ptr<Library> lib;
  std::string err;
  if (!devices_.packages) {
    err = "no package source";
  } else if (auto bytes = devices_.packages->read(package)) {
    try {
      lib = readPackage(package, *bytes);
    } catch (const std::exception& e) {
      err = e.what();
    }
  } else {
    err = "package " + package + " not found";
  }
  if (!lib) {
    if (error) *error = err;
    return nullptr;
  }
  // The common package must be left out: it would become its own fallback, and commonLibrary()
  // would call back into this method.
  if (package != "common") lib->setFallback(commonLibrary());
  lib->setRuntime(this);
  I.packages[package] = lib;
  return lib;
}

void Runtime::requestLoad(Loader* loader, const std::string& module) {
  auto& I = *impl_;
  Impl::PendingLoad l;
  // Weak, so a waiting request does not keep its loader alive. The loader has to be owned by a
  // shared_ptr, else lock() finds nothing and the notice is dropped.
  l.loader = loader->weak_from_this();
  l.gen = loader->generation;
  l.module = module;
  l.tick = ticks_;
  if (!moduleNameAllowed(module)) {
    // Errors are queued like results, so a bad name is also reported on a later tick and not
    // inside load().
    l.error = "module " + module + ": name not allowed";
  } else if (!(l.info = ModuleRegistry::global().find(module))) {
    l.error = "module " + module + ": unknown";
  } else {
    const std::string& pkg = l.info->package;
    if (!pkg.empty() && !I.packages.count(pkg)) {
      if (!devices_.packages) {
        l.error = "module " + module + ": no package source";
      } else {
        // Requests for a package already being read share that one read.
        auto it = I.inflight.find(pkg);
        if (it == I.inflight.end()) {
          PackageSource* src = devices_.packages;
          // Runs on the worker: it holds its own copy of the package name and a bare pointer to
          // the source, which must outlive the read. Failures travel back as text in r.error.
          auto work = [src, pkg] {
            LoadResult r;
            try {
              auto bytes = src->read(pkg);
              if (!bytes)
                r.error = "package " + pkg + " not found";
              else
                r.lib = readPackage(pkg, *bytes);
            } catch (const std::exception& e) {
              r.error = "package " + pkg + ": " + e.what();
            } catch (...) {
              r.error = "package " + pkg + ": unreadable";
            }
            return r;
          };
          std::shared_future<LoadResult> fut;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
          // A page has one thread (std::async would never return there):
          // read it here, the notice still comes next tick.
          std::promise<LoadResult> done;
          done.set_value(work());
          fut = done.get_future().share();
#else
          try {
            fut = std::async(std::launch::async, work).share();
          } catch (const std::system_error&) {
            // No thread to be had: read it here, the notice still comes next tick.
            std::promise<LoadResult> done;
            done.set_value(work());
            fut = done.get_future().share();
          }
#endif
          it = I.inflight.emplace(pkg, fut).first;
        }
        l.result = it->second;
        l.hasResult = true;
      }
    }
  }
  I.loads.push_back(std::move(l));
}

}  // namespace stage
