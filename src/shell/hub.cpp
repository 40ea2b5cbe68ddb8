#include "shell/hub.h"

#include <algorithm>

#include "shell/frame.h"
#include "shell/pager.h"
#include "shell/texts.h"

namespace shell {

namespace {

// Letters a title holds at its full size.
constexpr size_t kTitleLetters = 10;

// The pager: where it sits, one page's size, and how far a drag must go
// (sensitivity, least travel) before it turns the page.
constexpr int kPagerX = 0, kPagerY = 210;
constexpr int kPageWidth = int(stage::kStageWidth), kPageHeight = 300;
constexpr int kPagerSensitivity = 5, kPagerMinTravel = 100;
// Level buttons: a row from the right edge, one step apart.
constexpr double kLevelButtonStep = 155, kLevelButtonY = 160;

// The hub's logic, kept alive by the hub's root; it holds only raw pointers
// into the tree that root owns.
class Hub {
 public:
  Hub(stage::Runtime& rt, stage::Clip& root, std::shared_ptr<stage::Library> lib)
      : rt_(rt), root_(root), lib_(std::move(lib)) {}

  void start(const std::string& deviceLang);

 private:
  void dibujarMascara();
  void iniciarProceso(int lang);
  void completo();
  void ponerIdioma(const std::string& code);
  void idiomaNivel();
  bool botonIdioma();
  void algoIdioma(stage::Event& e);
  void pisoNivel(stage::Event& e);
  void cambiarEstado(int n);
  void clickOk(stage::Event& e);
  void cargarJuego(const std::string& id);
  void juegoCargado();
  void watchLoad();
  void ponerIdiomaJuego(stage::Container& overlay);
  void quitarPeli(stage::Event& e);
  void showLogo();
  void markFlag();
  static stage::TextField* levelLabel(stage::Clip& button);

  stage::Runtime& rt_;
  stage::Clip& root_;
  std::shared_ptr<stage::Library> lib_;

  int idioma = kEnglish;
  int nroJgoCargado = 0;
  int cantN = 3;
  std::vector<stage::Clip*> arrayB;
  std::vector<stage::Container*> arrayN;
  InterfDesplaz* iD = nullptr;
  std::shared_ptr<stage::Shape> mascara;
  std::shared_ptr<stage::Loader> loader;
  stage::Clip* peli = nullptr;
  stage::Subscription ready_, done_, loadWatch_;
};

void Hub::start(const std::string& deviceLang) {
  dibujarMascara();
  // Tables: fixed, see texts.h.
  if (auto* banderas = root_.childByName("banderas"))
    banderas->on(stage::ev::tap, [this](stage::Event& e) { algoIdioma(e); });

  auto pager = std::make_shared<InterfDesplaz>(kPagerX, kPagerY, arrayP, kPageWidth, kPageHeight,
                                               kPagerSensitivity, kPagerMinTravel, *lib_);
  pager->setName("iD");
  iD = pager.get();
  iD->on(CustomEvent::CLICK_OK, [this](stage::Event& e) { clickOk(e); });
  iD->on(CustomEvent::CAMBIO_NIVEL, [this](stage::Event& e) {
    if (auto* c = asCustom(e)) cambiarEstado(c->nivel());
  });
  iD->on(stage::ev::complete, [this](stage::Event& e) {
    if (e.targetObject() == iD) completo();
  });

  ponerIdioma(deviceLang);

  // iniciarProceso, with the pager that start-up made.
  iD->setMask(mascara);
  root_.addChild(mascara);
  root_.addChild(pager);
  iniciarProceso(idioma);

  if (auto* salir = root_.childByName("salir")) {
    if (auto* c = salir->asContainer()) makePseudoMC(*c);
    salir->on(stage::ev::tap, [this](stage::Event&) { rt_.quit(0); });
  }
  auto& st = rt_.stage();
  st.on(
      stage::ev::keyDown, [](stage::Event& e) { handleButtons(e); }, true);
  st.on(stage::ev::keyDown, [](stage::Event& e) { handleButtons(e); });
}

void Hub::dibujarMascara() {
  mascara = stage::Shape::rect(0, 0, stage::kStageWidth, stage::kStageHeight, 0xFFFFFF);
  mascara->setName("mascara");
  mascara->setMouseEnabled(false);
}

void Hub::iniciarProceso(int lang) {
  // The pager builds when it joins the stage; build() is a no-op after that.
  iD->build();
  for (int level = cantN; level >= 1; --level) {
    auto btn = lib_->create("Btn_Nivel");
    if (!btn) {
      rt_.trace("hub: no Btn_Nivel");
      continue;
    }
    btn->setName("nivel" + std::to_string(level));
    btn->on(stage::ev::tap, [this](stage::Event& e) { pisoNivel(e); });
    iD->addChild(btn);
    btn->setPosition(stage::kStageWidth - kLevelButtonStep * (1 + cantN - level), kLevelButtonY);
    btn->var("nro") = level - 1;
    makePseudoMC(*btn);
    if (auto* label = levelLabel(*btn)) label->setText(shell::levelLabel(lang, level));
    btn->gotoAndStop(level == 1 ? 2 : 1);
    rt_.trace("Btn_Nivel " + btn->name());
    arrayB.push_back(btn.get());
  }
  std::reverse(arrayB.begin(), arrayB.end());
  showLogo();
}

void Hub::completo() {
  arrayN.clear();
  auto* first = iD->numChildren() > 0 ? iD->childAt(0)->asContainer() : nullptr;
  if (first)
    for (const auto& page : first->children())
      if (auto* c = page->asContainer()) {
        // Activity buttons are PseudoMCs: the button is the target of its taps.
        for (const auto& b : c->children())
          if (auto* bc = b->asContainer()) makePseudoMC(*bc);
        arrayN.push_back(c);
      }
  idiomaNivel();
}

void Hub::showLogo() {
  if (auto* logo = root_.childAs<stage::Clip>("logo")) logo->gotoAndStop(idioma);
}

// The flag of the current language stands out (its frame 2).
void Hub::markFlag() {
  auto* banderas = root_.childAs<stage::Container>("banderas");
  if (!banderas) return;
  for (const auto& f : banderas->children())
    if (auto* c = f->asClip()) c->gotoAndStop(c->name() == flagNames[idioma] ? 2 : 1);
}

void Hub::ponerIdioma(const std::string& code) {
  idioma = languageIndex(code);
  showLogo();
  markFlag();
  if (auto* salir = root_.childByName("salir"))
    if (auto* c = salir->asContainer())
      if (auto* t = c->childAs<stage::TextField>("texto")) t->setText(arrayT1[idioma]);
  idiomaNivel();
  botonIdioma();  // before the level buttons exist it does nothing
}

// Long single words are set smaller so they stay on their button.
void setTitle(stage::Container& button, const std::string& text) {
  size_t letters = 0;
  for (unsigned char ch : text) letters += (ch & 0xC0) != 0x80;
  for (const auto& child : button.children()) {
    auto* tf = dynamic_cast<stage::TextField*>(child.get());
    if (!tf) continue;
    auto& base = tf->var("baseSize");
    if (!base.has_value()) base = tf->def().size;
    double size = std::any_cast<double>(base);
    if (letters > kTitleLetters) size = size * kTitleLetters / double(letters);
    if (tf->def().size != size) {
      auto d = tf->def();
      d.size = size;
      tf->setDef(d);
    }
    tf->setText(text);
  }
}

void Hub::idiomaNivel() {
  for (int i = 0; i < int(arrayN.size()); ++i) {
    auto* page = arrayN[i];
    rt_.trace(std::to_string(i) + " " + std::to_string(page->numChildren()));
    for (int j = 0; j < page->numChildren(); ++j)
      if (auto* b = page->childAt(j)->asContainer()) setTitle(*b, title(idioma, i, j));
  }
}

bool Hub::botonIdioma() {
  showLogo();
  if (int(arrayB.size()) < cantN) return false;
  for (int k = 0; k < cantN; ++k)
    if (auto* label = levelLabel(*arrayB[k])) label->setText(shell::levelLabel(idioma, k + 1));
  return true;
}

stage::TextField* Hub::levelLabel(stage::Clip& button) {
  // The button's second child is a clip whose first child is the label.
  if (button.numChildren() < 2) return nullptr;
  auto* inner = button.childAt(1)->asContainer();
  if (!inner || inner->numChildren() < 1) return nullptr;
  return dynamic_cast<stage::TextField*>(inner->childAt(0));
}

void Hub::algoIdioma(stage::Event& e) {
  auto* banderas = root_.childAs<stage::Container>("banderas");
  auto* t = e.targetObject();
  if (!banderas || !t) return;
  // The flag is the child of banderas that holds the tapped object.
  while (t && t->parent() != banderas) t = t->parent();
  if (!t) return;
  std::string code = codeForFlag(t->name());
  if (!code.empty()) ponerIdioma(code);
}

void Hub::pisoNivel(stage::Event& e) {
  auto* btn = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
  if (!btn) return;
  if (auto* nro = btn->findVar("nro"))
    if (auto* n = std::any_cast<int>(nro)) iD->saltoNivel(*n);
}

void Hub::cambiarEstado(int n) {
  for (auto* b : arrayB) b->gotoAndStop(1);
  if (n >= 0 && n < int(arrayB.size())) arrayB[n]->gotoAndStop(2);
}

void Hub::clickOk(stage::Event& e) {
  auto* c = asCustom(e);
  if (!c) return;
  std::string name = c->nombre();
  rt_.trace(name);
  int k = activityPosition(name);
  if (k < 0) return;
  // One module at a time: it gets its own message.
  if (loader && loader->loading()) return;
  if (peli) return;
  nroJgoCargado = k;
  cargarJuego(arrayJ[k]);
}

void Hub::cargarJuego(const std::string& id) {
  ready_.reset();
  loader = std::make_shared<stage::Loader>();
  ready_ = loader->subscribe(stage::ev::ready, [this](stage::Event&) { juegoCargado(); });
  loader->load(id);
  watchLoad();
}

// A load that fails sends no notice; the hub must not wait for it for ever.
void Hub::watchLoad() {
  if (loadWatch_) return;
  loadWatch_ = rt_.subscribeTick(root_.weak_from_this(), [this] {
    if (loader && loader->loading()) return;
    loadWatch_.reset();
    if (loader && !loader->content() && !peli) {
      ready_.reset();
      loader.reset();
    }
  });
}

void Hub::juegoCargado() {
  auto content = loader ? loader->contentPtr() : nullptr;
  ready_.reset();
  if (!content) return;
  iD->bloqueo();
  peli = content.get();
  done_ = peli->subscribe(stage::ev::complete, [this](stage::Event& e) { quitarPeli(e); });
  root_.addChild(content);
  if (auto* overlay = peli->childAs<stage::Container>("instrucciones")) ponerIdiomaJuego(*overlay);
}

void Hub::ponerIdiomaJuego(stage::Container& overlay) {
  setTexts(overlay, instruction(nroJgoCargado, idioma));
}

void Hub::quitarPeli(stage::Event& e) {
  if (!peli || e.targetObject() != peli) return;
  done_.reset();
  // The module is the topmost child unless it broke the frame's rule; take
  // the module itself, never the pager or the layout.
  std::shared_ptr<void> gone = root_.removeChild(peli);
  peli = nullptr;
  // It ends on the next tick, not inside its own back tap: the root first,
  // then the loader that holds its library.
  stage::releaseAfterEvent(root_, std::move(gone));
  stage::releaseAfterEvent(root_, std::move(loader));
  loader.reset();
  iD->desbloqueo();
}

std::shared_ptr<stage::Clip> makeRoot(stage::Runtime& rt, std::shared_ptr<stage::Library>& lib) {
  std::string error;
  lib = rt.loadPackageNow("hub", &error);
  if (!lib) {
    rt.trace("hub: " + error);
    lib = std::make_shared<stage::Library>("hub");
    if (auto common = rt.commonLibrary()) lib->setFallback(common);
  }
  auto root = lib->create("Hub");
  if (!root) root = std::make_shared<stage::Clip>();
  return root;
}

}  // namespace

void startHub(stage::Runtime& rt, const std::string& deviceLang) {
  // What the hub's set-up calls reaches this runtime, not merely the newest.
  stage::Runtime::Scope scope(rt);
  std::shared_ptr<stage::Library> lib;
  auto root = makeRoot(rt, lib);
  root->setName("hub");
  rt.stage().addChild(root);
  auto hub = std::make_shared<Hub>(rt, *root, lib);
  root->keepAlive(hub);
  hub->start(deviceLang);
}

std::string checkEssentialPackages(stage::Runtime& rt) {
  struct Need {
    const char* package;
    std::vector<const char*> symbols;
  };
  const Need needs[] = {{"common", {"Instrucciones", "Volver"}},
                        {"hub", {"Hub", "Nivel1", "Nivel2", "Nivel3"}}};
  for (const auto& need : needs) {
    std::string error;
    auto lib = rt.loadPackageNow(need.package, &error);
    if (!lib) return std::string(need.package) + ": " + error;
    for (const char* s : need.symbols)
      if (!lib->symbols().count(s))
        return std::string(need.package) + ": symbol " + s + " is missing";
  }
  return "";
}

}  // namespace shell
