/*
 * Holds the hub's titles, instructions, exit labels and level prefixes for eight languages, and
 * the lookups that read them. One language index ties the tables together: languageIndex() turns a
 * code into it, and title(), instruction() and levelLabel() take it. An activity is known by its
 * place in arrayJ, which activityPosition() gives and instruction() takes as it is, while title()
 * wants it split into page and position. The tables are constant and filled at program start, so
 * the lookups need no set-up call.
 */
#include "shell/texts.h"

#include <algorithm>

namespace shell {
// A const at namespace scope is private to its source file unless declared extern first, so the
// declarations in texts.h are what let other files link to these tables. They are built by
// constructors in the order written here, but the order between source files is not fixed, so a
// global elsewhere must not read them in its own initialiser. Entry 0 stays empty so that the
// language index needs no shift: arrayT1[2] is "EXIT".
const std::vector<std::string> arrayT1 = {"",          "SALIR", "EXIT",    "ESCI",  "SORTIR",
                                          "SCHLIEßEN", "SAIR",  "SLUITEN", "SORTIR"};

// Each prefix ends in one space: the level number follows.
const std::vector<std::string> arrayI = {"",       "NIVEL ", "LEVEL ",  "LIVELLO ", "NIVEAU ",
                                         "LEVEL ", "NIVEL ", "NIVEAU ", "NIVELL "};

// The order here is the key to two other tables. Row i of arrayJI holds the instructions of entry
// i, and arrayT lists the titles in the same order cut into pages of twelve, so the page is i / 12
// and the position i % 12. "granja" is entry 15: its title is at page 1, position 3, which is
// "FARM" in English. Moving, adding or removing an id needs the same change in both tables, and in
// each language of arrayT.
const std::vector<std::string> arrayJ = {
    "animalitos",   "marinos",   "jungla",    "perritos",   "saltitos",  "huevo",
    "voladores",    "caparazon", "monos",     "escondidos", "delfin",    "sapitos",
    "arbol",        "profundo",  "bichitos",  "granja",     "nocturnos", "bananas",
    "pajaros",      "burbujas",  "flores",    "colibri",    "hijitos",   "formitas",
    "musica",       "calcos",    "completar", "pintor",     "tooneame",  "casitas",
    "rompecabezas", "liberados", "colores",   "numeros",    "puntos",    "descubre",
};

// Unlike the language tables, this one has no empty entry 0: it counts pages from 0, as title()
// does, so page 0 is "Nivel1". Its length matches kPages. No lookup in this file guards it, so
// code that indexes it must keep to 0..2.
const std::vector<std::string> arrayP = {"Nivel1", "Nivel2", "Nivel3"};

// [language][page][position]; language 0 is an empty list.
const std::vector<std::vector<std::vector<std::string>>> arrayT = {
    {},
    // es
    {
        {"ANIMALITOS", "MARINOS", "JUNGLA", "PERRITOS", "SALTITOS", "HUEVO", "VOLADORES",
         "CAPARAZON", "MONOS", "ESCONDIDOS", "DELFIN", "SAPITOS"},
        {"ARBOL", "PROFUNDO", "BICHITOS", "GRANJA", "NOCTURNOS", "BANANAS", "PAJAROS", "BURBUJAS",
         "FLORES", "COLIBRI", "HIJITOS", "FORMITAS"},
        {"MUSICA", "CALCOS", "COMPLETAR", "PINTOR", "TOONEAME", "CASITAS", "ROMPECABEZAS",
         "LIBERADOS", "COLORES", "NUMEROS", "PUNTOS", "DESCUBRE"},
    },
    // en
    {
        {"ANIMALS", "MARINE", "JUNGLE", "DOG", "LEAPS", "EGG", "FLYING", "SHELLS", "MONKEYS",
         "HIDDEN", "DOLPHINS", "FROG"},
        {"TREE", "DEEP", "BUGS", "FARM", "NOCTURNAL", "BANANAS", "BIRDS", "BUBBLES", "FLOWERS",
         "HUMMINGBIRD", "KIDS", "FORMS"},
        {"MUSIC", "STICKERS", "COMPLETE", "PAINTER", "DRESS ME", "HOUSES", "PUZZLES", "RELEASED",
         "COLORS", "NUMBERS", "DOTS", "DISCOVER"},
    },
    // it
    {
        {"ANIMALETTI", "MARINI", "GIUNGLA", "CANI", "SALTINI", "UOVO", "VOLANTI", "CROSTA",
         "SCIMMIA", "MASCOSTI", "DELFINO", "ROSPETTO"},
        {"ALBERO", "PROFONDO", "BESTIOLINE", "FATTORIA", "NOTTE", "BANANE", "UCCELLI", "BOLLE",
         "FIORI", "COLIBRI", "FIGLIUOLI", "FORME"},
        {"MUSICA", "STICKERS", "COMPLETARE", "PITTORE", "VESTIMI", "CASETTE", "ROMPICAPO",
         "LIBERATI", "COLORI", "NUMERI", "PUNTI", "SCOPRI"},
    },
    // fr
    {
        {"ANIMAUX", "MER", "JUNGLE", "CHIENS", "SAUTS", "OEUF", "VOLER", "CARAPACE", "SINGES",
         "AMIS CACHÉS", "DAUPHIN", "GRENOUILLE"},
        {"ARBRE", "PROFONDEURS", "BESTIOLES", "FERME", "NUIT", "SINGES", "OISEAUX", "BULLES",
         "FLEURS", "COLIBRI", "ENFANTS", "FORMES"},
        {"MUSIQUE", "STICKERS", "COMPLÉTER", "PEINDRE", "HABILLE-MOI", "MAISONS", "PUZZLES",
         "LIBÈRE-LES", "COULEURS", "NOMBRES", "POINTS", "DÉCOUVRE"},
    },
    // de
    {
        {"TIERE", "MEER", "DSCHUNGEL", "HUNDE", "SPRÜNGE", "EI", "FLIEGEN", "PANZER", "AFFEN",
         "VERSTECKT", "DELPHIN", "FROSCH"},
        {"BAUM", "TIEF", "TIERCHEN", "BAUERNHOF", "NACHT", "BANANEN", "VÖGEL", "BLASEN", "BLUMEN",
         "KOLIBRI", "KINDER", "FÖRMCHEN"},
        {"MUSIK", "DURCHSCHLÄGE", "ERGÄNZEN", "MALER", "ZIEH MICH AN", "HÄUSER", "PUZZLES",
         "FREILASSEN", "FARBEN", "ZAHLEN", "PUNKTE", "ENTDECKE"},
    },
    // pt
    {
        {"ANIMAIZINHOS", "MARINHOS", "MATO", "CACHORROS", "PULINHOS", "OVO", "VOADORES", "CASCOS",
         "MACACOS", "ESCONDIDOS", "GOLFINHOS", "SAPINHOS"},
        {"ARVORE", "PROFUNDO", "BICHINHOS", "SITIO", "NOTURNOS", "BANANAS", "AVES", "BOLHAS",
         "FLORES", "BEIJA-FLOR", "FILHINHOS", "FORMINHAS"},
        {"MÚSICA", "STICKERS", "COMPLETAR", "PINTOR", "TRANSFORME", "CASINHAS", "PUZZLE",
         "LIBERADOS", "CORES", "NÚMEROS", "PONTOS", "DESCUBRA"},
    },
    // nl
    {
        {"DIEREN", "ZEE", "OERWOUD", "HONDEN", "SPRONGETJES", "EI", "VLIEGEN", "SCHELPEN", "APEN",
         "VERSTOPT", "DOLFIJN", "KIKKER"},
        {"BOOM", "DIEP", "BEESTJES", "BOERDERIJ", "NACHTELIJK", "BANANEN", "VOGELS", "BUBBELS",
         "BLOEMEN", "KOLIBRI", "KINDJES", "VORMEN"},
        {"MUZIEK", "STICKERS", "AFMAKEN", "SCHILDER", "AANKLEDEN", "HUISJES", "PUZZEL",
         "VRIJGELATEN", "KLEUREN", "GETALLEN", "PUNTEN", "ONTDEK"},
    },
    // ct
    {
        {"ANIMALONS", "MARINS", "JUNGLA", "GOSSOS", "SALTIRONS", "OU", "VOLADORS", "CLOSCA",
         "MICOS", "AMAGATS", "DELFIN", "GRANOTA"},
        {"ARBRE", "PROFUND", "BESTIOLES", "GRANJA", "NOCTURNS", "PLÀTANS", "OCELLS", "BOMBOLLES",
         "FLORS", "COLIBRI", "FILLETS", "FORMETES"},
        {"MÚSICA", "STICKERS", "COMPLETAR", "PINTOR", "VESTEIX-ME", "CASES", "TRENCACLOSQUES",
         "ALLIBERATS", "COLORS", "NUMEROS", "PUNTS", "DESCOBREIX"},
    },
};

// [position in arrayJ][language]; the rows of the modules without an
// overlay hold only their empty entry 0.
const std::vector<std::vector<std::string>> arrayJI = {
    // 0 animalitos
    {
        "",
        "TOCA LA PANTALLA PARA JUGAR.\nDESLIZA PARA VER MAS ANIMALES.",
        "TOUCH THE SCREEN TO PLAY.\nSLIDE TO SEE MORE ANIMALS.",
        "TOCCA LO SCHERMO PER GIOCARE.\nSCORRI PER VEDERE PIÙ ANIMALI.",
        "TOUCHE L’ÉCRAN POUR JOUER.\nFAIS GLISSER POUR VOIR PLUS D’ANIMAUX.",
        "BERÜHRE DEN BILDSCHIRM UM ZU SPIELEN.\nVERSCHIEBE, UM WEITERE TIERE ZU SEHEN.",
        "TOQUE A TELA PARA JOGAR.\nDESLIZE O DEDO PARA VER MAIS ANIMAIS.",
        "RAAK HET SCHERM AAN OM TE KUNNEN\nSPELEN. SLEEP OM MEER DIEREN TE ZIEN.",
        "TOCA LA PANTALLA PER JUGAR.\nLLISCA PER VEURE MÉS ANIMALS.",
    },
    // 1 marinos
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 2 jungla
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 3 perritos
    {
        "",
        "TOCA LA PANTALLA PARA JUGAR.\nDESLIZA PARA VER MAS PERROS.",
        "TOUCH THE SCREEN TO PLAY.\nSLIDE TO SEE MORE DOGS.",
        "TOCCA LO SCHERMO PER GIOCARE.\nSCORRI PER VEDERE PIÙ CANI.",
        "TOUCHE L’ÉCRAN POUR JOUER.\nFAIS GLISSER POUR VOIR PLUS DE CHIENS.",
        "BERÜHRE DEN BILDSCHIRM UM ZU SPIELEN.\nVERSCHIEBE, UM WEITERE HUNDE ZU SEHEN.",
        "TOQUE A TELA PARA JOGAR.\nDESLIZE O DEDO PARA VER MAIS CACHORROS.",
        "RAAK HET SCHERM AAN OM TE KUNNEN SPELEN. SLEEP OM MEER HONDEN TE ZIEN.",
        "TOCA LA PANTALLA PER JUGAR.\nLLISCA PER VEURE MÉS GOSSOS.",
    },
    // 4 saltitos
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 5 huevo
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 6 voladores
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 7 caparazon
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 8 monos
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 9 escondidos
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 10 delfin
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 11 sapitos
    {
        "",
        "TOCA LA PANTALLA\nPARA JUGAR",
        "TOUCH THE SCREEN\nTO PLAY",
        "TOCCA LO SCHERMO\nPER GIOCARE",
        "TOUCHE L’ÉCRAN\nPOUR JOUER",
        "BERÜHRE DEN BILDSCHIRM\nUM ZU SPIELEN",
        "TOQUE A TELA\nPARA JOGAR",
        "RAAK HET SCHERM AAN\nOM TE KUNNEN SPELEN",
        "TOCA LA PANTALLA\nPER JUGAR",
    },
    // 12 arbol
    {
        "",
        "SUBE Y BAJA DEL ARBOL\nMOVIENDO TU DEDO",
        "CLIMB UP AND DOWN THE TREE\nBY MOVING YOUR FINGER",
        "SALI E SCENDI DALL’ALBERO\nCON IL TUO DITO",
        "GRIMPE ET DESCENDS DE L’ARBRE\nAVEC TON DOIGT",
        "KLETTERE DEN BAUM RAUF UND\nRUNTER MIT DEINEM FINGER",
        "SOBE E DESCE DA ÁRVORE\nCOM O DEDO",
        "KLIM IN EN UIT DE BOOM\nMET JE VINGER",
        "PUJA I BAIXA DE L’ARBRE\nAMB EL TEU DIT",
    },
    // 13 profundo
    {
        "",
        "PASA EL DEDO POR LA PANTALLA\nPARA JUGAR",
        "MOVE YOUR FINGER\nOVER THE SCENE",
        "SCORRI IL DITO SULLO SCHERMO\nPER GIOCARE",
        "PASSE TON DOIGT SUR L’ ÉCRAN\nPOUR JOUER",
        "STREICHE MIT DEM FINGER ÜBER\nDEN BILDSCHIRM, UM ZU SPIELEN",
        "PASSE O DEDO PELA TELA\nPARA JOGAR",
        "SLEEP JE VINGER OVER HET SCHERM\nOM TE SPELEN",
        "PASSA EL DIT PER LA PANTALLA\nPER JUGAR",
    },
    // 14 bichitos
    {
        "",
        "TOCA LOS BICHITOS\nPARA JUGAR",
        "TOUCH THE BUGS\nTO PLAY",
        "TOCCA I CUCCIOLI\nPER GIOCARE",
        "TOUCHE LES PETITES BÊTES\nPOUR JOUER",
        "ERÜHRE DIE TIERCHEN,\nUM ZU SPIELEN",
        "TOQUE OS BICHINHOS\nPARA JOGAR",
        "RAAK DE BEESTJES AAN\nOM TE SPELEN",
        "TOCA ELS BITXETS\nPER JUGAR",
    },
    // 15 granja
    {
        "",
        "PASA EL DEDO POR LA PANTALLA\nY DESCUBRE LOS ANIMALES",
        "MOVE YOUR FINGER\nOVER THE SCENE",
        "SCORRI IL DITO SULLO SCHERMO\nE SCOPRI GLI ANIMALI",
        "PASSE TON DOIGT SUR L’ ÉCRAN\nET DÉCOUVRE LES ANIMAUX",
        "STREICHE MIT DEM FINGER ÜBER DEN\nBILDSCHIRM UND ENTDECKE DIE TIERE",
        "PASSE O DEDO PELA TELA\nPARA DESCUBRIR OS ANIMAIS",
        "SLEEP JE VINGER OVER HET SCHERM\nEN ONTDEK DE DIEREN",
        "PASSA EL DIT PER LA PANTALLA\nI DESCOBREIX ELS ANIMALS",
    },
    // 16 nocturnos
    {
        "",
        "PASA EL DEDO POR LA PANTALLA\nY DESCUBRE LOS ANIMALES",
        "MOVE YOUR FINGER\nOVER THE SCENE",
        "SCORRI IL DITO SULLO SCHERMO\nE SCOPRI GLI ANIMALI",
        "PASSE TON DOIGT SUR L’ ÉCRAN\nET DÉCOUVRE LES ANIMAUX",
        "STREICHE MIT DEM FINGER ÜBER DEN\nBILDSCHIRM UND ENTDECKE DIE TIERE",
        "PASSE O DEDO PELA TELA\nPARA DESCUBRIR OS ANIMAIS",
        "SLEEP JE VINGER OVER HET SCHERM\nEN ONTDEK DE DIEREN",
        "PASSA EL DIT PER LA PANTALLA\nI DESCOBREIX ELS ANIMALS",
    },
    // 17 bananas
    {
        "",
        "ATRAPA LAS BANANAS MOVIENDO\nAL MONO CON TU DEDO",
        "MOVE THE MONKEY TO CATCH\nTHE BANANAS",
        "PRENDI LE BANANE MUOVENDO\nLA SCIMMIA CON IL TUO DITO",
        "ATTRAPE LES BANANES EN BOUGEANT\nLE SINGE AVEC TON DOIGT",
        "FANGE DIE BANANEN, INDEM DU DEN\nAFFEN MIT DEM FINGER BEWEGST",
        "ATRAPE AS BANANAS MOVIMENTANDO\nO MACACO COM O DEDO",
        "VANG DE BANANEN DOOR DE AAP\nTE BEWEGEN MET JE VINGER",
        "ATRAPA ELS PLÀTANS MOVENT\nAL MICO AMB EL TEU DIT",
    },
    // 18 pajaros
    {
        "",
        "ELIGE UN PAJARO\nY HAZLO VOLAR",
        "CHOOSE A BIRD\nAND MAKE IT FLY",
        "SCEGLI L’UCCELLO\nE FALLO VOLARE",
        "CHOISIS UN OISEAU\nET FAIS-LE VOLER",
        "SUCH DIR EINEN VOGEL AUS\nUND BRINGE IHN ZUM FLIEGEN",
        "ESCOLHA UM PASSARO\nE FAÇA-O VOAR",
        "KIES EEN VOGEL EN LAAT\nDIE VLIEGEN",
        "TRIA UN OCELL\nI FES-LO VOLAR",
    },
    // 19 burbujas
    {
        "",
        "EXPLOTA LAS BURBUJAS\nCON TU DEDO",
        "POP THE BUBBLES\nTO RELEASE THE OWLS",
        "FA’ SCOPPIARE LE BOLLICINE\nCON IL TUO DITO",
        "ÉCLATE LES BULLES\nAVEC TON DOIGT",
        "BRING DIE LUFTBLASEN MIT DEINEM\nFINGER ZUM PLATZEN",
        "EXPLODA AS BOLHAS\nCOM OS DEDOS",
        "LAAT DE LUCHTBELLEN\nONTPLOFFEN MET JE VINGER",
        "EXPLOTA LES BOMBOLLES\nAMB EL TEU DIT",
    },
    // 20 flores
    {
        "",
        "LLEVA LOS BICHITOS\nA LAS FLORES",
        "CARRY THE BUGS\nTO THE FLOWERS",
        "PORTA GLI ANIMALETTI\nSUI FIORI",
        "EMMÈNE LES PETITES BÊTES\nVERS LES FLEURS",
        "BRING DIE TIERCHEN\nZU DEN BLUMEN",
        "LEVE OS BICHINHOS\nATÉ AS FLORES",
        "BRENG DE BEESTJES\nNAAR DE BLOEMEN",
        "PORTA ELS BITXETS\nA LES FLORS",
    },
    // 21 colibri
    {
        "",
        "PICA LAS FLORES MOVIENDO\nEL COLIBRI CON EL DEDO",
        "MOVE THE HUMMINGBIRD\nTO GET THE FLOWERS",
        "BECCA I FIORI MUOVENDO\nIL COLIBRÌ CON IL DITO",
        "PIQUE LES FLEURS EN BOUGEANT\nLE COLIBRI AVEC TON DOIGT",
        "PICKE DIE BLUMEN, INDEM DU DEN\nKOLIBRI MIT DEM FINGER BEWEGST",
        "PIQUE AS FLORES MOVIMENTANDO\nO BEIJA-FLOR",
        "NIP AAN DE BLOEMEN DOOR DE\nKOLIBRIE MET JE VINGER TE BEWEGEN",
        "PICA LES FLORS MOVENT AL COLIBRÍ\nAMB EL DIT",
    },
    // 22 hijitos
    {
        "",
        "LLEVA A LOS ANIMALITOS\nCON SUS MAMAS",
        "TAKE THE LITTLE ANIMALS\nTO THEIR MOMS",
        "PORTA GLI ANIMALETTI\nCON LE LORO MADRI",
        "EMMÈNE LES PETITS ANIMAUX\nVERS LEURS MÈRES",
        "BRING DIE TIERKINDER\nZU IHREN MÜTTERN",
        "LEVE OS ANIMAIZIHNOS\nCOM AS SUAS MÃES",
        "BRENG DE DIEREN NAAR\nHUN MOEDERS",
        "PORTA ALS ANIMALETS\nAMB LES SEVES MARES",
    },
    // 23 formitas
    {
        "",
        "ARRASTRA LOS ANIMALES\nCON TU DEDO",
        "TAKE THE ANIMALS\nTO THEIR FORMS",
        "TRASCINA GLI ANIMALI\nCON IL TUO DITO",
        "DÉPLACE LES ANIMAUX\nAVEC TON DOIGT",
        "VERSCHIEBE DIE TIERE\nMIT DEINEM FINGER",
        "ARRASTE OS ANIMAIS\nCOM O SEU DEDO",
        "SLEEP DE DIEREN\nMET JE VINGER",
        "ARROSSEGA ALS ANIMALS\nAMB EL TEU DIT",
    },
    // 24 musica
    {
        "",
        "TOCA LOS BUHOS\nPARA TOCAR MUSICA",
        "PLAY MUSIC BY TAPPING\nTHE OWLS",
        "TOCCA I GUFI\nPER SUONARE MUSICA",
        "TOUCHE LES HIBOUX POUR JOUER\nDE LA MUSIQUE",
        "BERÜHRE DIE EULEN,\nUM MUSIK ZU SPIELEN",
        "TOQUE NAS CORUJAS\nPARA FAZER MÚSICA",
        "RAAK DE UILEN AAN\nOM MUZIEK TE MAKEN",
        "TOCA ALS MUSSOLS\nPER TOCAR MÚSICA",
    },
    // 25 calcos
    {""},
    // 26 completar
    {""},
    // 27 pintor
    {""},
    // 28 tooneame
    {
        "",
        "ARRASTRA LOS ACCESORIOS\nY VISTE A LOS BUHOS",
        "DRAG THE ACCESSORIES\nTO DRESS THE OWLS",
        "TRASCINA GLI ACCESSORI\nE VESTI I GUFI",
        "DÉPLACE LES ACCESSOIRES\nET HABILLE LES HIBOUX",
        "VERSCHIEBE DIE ACCESSOIRES,\nUM DIE EULEN ZU VERSCHÖNERN",
        "ARRASTE OS ACESSÓRIOS\nE VISTA A CORUJA",
        "SLEEP DE ONDERDELEN EN KLEED\nDE UILEN AAN",
        "ARROSSEGA ELS ACCESSORIS\nI VESTEIX ALS MUSSOLS",
    },
    // 29 casitas
    {
        "",
        "LLEVA A CADA ANIMALITO\nA SU CASA",
        "TAKE THE LITTLE\nANIMALS HOME",
        "PORTA OGNI ANIMALETTO\nALLA SUA CASA",
        "EMMÈNE CHAQUE ANIMAL\nCHEZ LUI",
        "BRING JEDES TIER\nZU SEINEM ZUHAUSE",
        "LEVE CADA ANIMAIZINHO\nÀ SUA CASA",
        "BRENG ELK DIERTJE\nNAAR ZIJN HUIS",
        "PORTA A CADA ANIMALET\nA CASA SEVA",
    },
    // 30 rompecabezas
    {
        "",
        "ARRASTRA LAS PIEZAS Y ARMA\nEL ROMPECABEZAS",
        "DRAG THE PIECES TO SOLVE\nTHE PUZZLES",
        "TRASCINA I PEZZI E MONTA\nIN PUZLE",
        "DÉPLACE LES PIÈCES\nET RÉSOUS LE PUZZLE",
        "VERSCHIEBE DIE PUZZLETEILE\nZU EINEM PUZZLE",
        "ARRASTE AS PEÇAS E ARME\nO QUEBRA-CABEÇA",
        "SLEEP DE STUKKEN\nEN MAAK DE PUZZEL",
        "ARROSSEGA LES PECES I FES\nEL TRENCACLOSQUES",
    },
    // 31 liberados
    {
        "",
        "ARRASTRA LAS FORMAS\nY LIBERA LOS ANIMALES",
        "DRAG THE SHAPES AND RELEASE\nTHE ANIMALS",
        "TRASCINA LE FORME E LIBERA\nGLI ANIMALETTI",
        "DÉPLACE LES FORMES ET LIBÈRE\nLES ANIMAUX",
        "VERSCHIEBE DIE RICHTIGE FORM,\nUM DIE TIERE ZU BEFREIEN",
        "ARRASTE AS FORMAS E LIBERE\nOS ANIMAIZINHOS",
        "SLEEP DE VORMEN EN BEVRIJ\nDE DIEREN",
        "ARROSSEGA LES FORMES\nI ALLIBERA ALS ANIMALETS",
    },
    // 32 colores
    {
        "",
        "INDICA CUANTOS PECES\nHAY DE CADA COLOR",
        "TAP THE NUMBER OF FISH\nFOR EACH COLOR",
        "INDICA QUANTI PESCI CI SONO\nDI OGNI COLORE",
        "INDIQUE LA QUANTITÉ DE POISSONS\nDE CHAQUE COULEUR",
        "GIB AN, WIE VIELE FISCHE ES\nVON JEDER FARBE GIBT",
        "INDIQUE QUANTOS PEIXES\nTEM DE CADA COR",
        "GEEF AAN HOEVEEL VISSEN\nVAN ELKE KLEUR ER ZIJN",
        "INDICA QUANTS PEIXOS\nHI HA DE CADA COLOR",
    },
    // 33 numeros
    {
        "",
        "INDICA CUANTOS\nANIMALES HAY",
        "HOW MANY ANIMALS\nDO YOU SEE? ",
        "INDICA QUANTI ANIMALI\nCI SONO",
        "INDIQUE LA QUANTITÉ\nD’ANIMAUX",
        "GIB AN, WIEVIELE TIERE\nDU SIEHST",
        "INDIQUE QUANTOS\nANIMAIS TEM",
        "GEEF AAN HOEVEEL\nDIEREN ER ZIJN",
        "INDICA QUANTS\nANIMALS HI HA",
    },
    // 34 puntos
    {
        "",
        "UNE LOS PUNTOS Y DESCUBRE\nLOS ANIMALITOS",
        "CONNECT THE DOTS AND\nDISCOVER ANIMALS",
        "COLLEGA I PUNTI E SCOPRI\nGLI ANIMALETTI",
        "RELIE LES POINTS ET DÉCOUVRE\nLES ANIMAUX",
        "VERBINDE DIE PUNKTE UND\nENTDECKE DIE TIERE",
        "LIGUE OS PONTOS E DESCUBRA\nOS ANIMAIZINHOS",
        "VERBIND DE PUNTEN\nEN ONTDEK DE DIEREN",
        "ELS PUNTS I DESCOBREIX\nALS ANIMALES",
    },
    // 35 descubre
    {
        "",
        "COLOREA Y DESCUBRE\nLOS ANIMALES",
        "COLOR AND DISCOVER\nTHE ANIMALS",
        "COLORA E SCOPRI\nGLI ANIMALI",
        "COLORIE ET DÉCOUVRE\nLES ANIMAUX",
        "MALE AUS UND ENTDECKE\nDIE TIERE",
        "COLORA E DESCUBRA\nOS ANIMAIS",
        "KLEUR EN ONTDEK\nDE DIEREN",
        "COLOREJA I DESCOBREIZ\nALS ANIMALETS",
    },
};

// This list and flagNames are parallel: one index means the same language in both, and also in
// arrayT1, arrayI, arrayT and the full rows of arrayJI. The loops below read entries 1 to
// kLanguages without a bounds check, so both lists must hold kLanguages + 1 entries. A ninth
// language needs an entry 9 in each of these tables along with the raised constant; raising the
// constant alone would make the loops read past the end.
const std::vector<std::string> langCodes = {"", "es", "en", "it", "fr", "de", "pt", "nl", "ct"};
// A flag name cannot be shortened to its code: "ale" belongs to "de" and "hol" to "nl" by index
// alone. Reordering one list without the other would make codeForFlag() return a valid code for
// the wrong language.
const std::vector<std::string> flagNames = {"",    "esp", "ing", "ita", "fra",
                                            "ale", "bra", "hol", "cat"};

// Compares the code with langCodes in turn. The result is 1 to 8 for any input, so it can index
// the language tables directly, apart from the short rows of arrayJI. Case and length count: "fr"
// gives 4, while "FR" and "fr-CA" both give 2.
int languageIndex(const std::string& code) {
  // Starting at 1 skips the empty entry 0. From 0, an empty code would match it and return the
  // index that has no titles, instead of falling through to English.
  for (int i = 1; i <= kLanguages; ++i)
    if (langCodes[i] == code) return i;
  // A caller cannot tell this fallback from a real match on "en", since both give 2.
  return kEnglish;
}

// Finds the flag's index in flagNames and reads langCodes at that same index: "ing" matches at 2
// and gives "en". Passing the result to languageIndex() leads back to the same 2.
std::string codeForFlag(const std::string& flagName) {
  for (int i = 1; i <= kLanguages; ++i)
    if (flagNames[i] == flagName) return langCodes[i];
  // A miss is not turned into English here, so the caller can tell an unknown name from a real
  // choice. Handing the empty result on to languageIndex() would lose that difference.
  return "";
}

// The result fits instruction() directly: "arbol" gives 12, and instruction(12, 2) is the English
// text about the tree. For title() it must be split by kPerPage: 12 / 12 = 1 is the page and 12 %
// 12 = 0 the position, which reads "TREE". Passing 12 whole as the position would give an empty
// title.
int activityPosition(const std::string& name) {
  // The scan is linear because arrayJ is ordered by page and not alphabetically, so a binary
  // search would miss entries.
  auto it = std::find(arrayJ.begin(), arrayJ.end(), name);
  // Without the test for the end iterator, a miss would come out as 36, one past the last row. The
  // -1 can go to instruction() unchecked, as its range test answers a negative position with an
  // empty string.
  return it == arrayJ.end() ? -1 : int(it - arrayJ.begin());
}

namespace {
// The shared empty result of title() and instruction(). Both return a reference, so they need an
// object that outlives the call; a "" returned there would bind the reference to a temporary
// string that is destroyed on return.
const std::string kNone;
}

// Goes down arrayT one level at a time and checks each index before using it, since operator[] on
// a vector checks nothing. The reference points into the table or at kNone, so no text is copied.
// The language comes first here but last in instruction(), and all the arguments are ints, so a
// swapped pair compiles and gives a wrong or empty text.
const std::string& title(int lang, int page, int pos) {
  if (lang < 0 || lang >= int(arrayT.size())) return kNone;
  const auto& byPage = arrayT[lang];
  // Language 0 ends here: it passes the test above because arrayT has an entry for it, but that
  // entry holds no pages, so even page 0 is out of range. The limit is the language's own page
  // count and not kPages, so a shorter list would be handled too.
  if (page < 0 || page >= int(byPage.size())) return kNone;
  const auto& row = byPage[page];
  // Positions run from 0 to 11 within one page. title(2, 2, 4) passes all three checks and gives
  // "DRESS ME", while position 12 gives an empty string and does not run on into the next page.
  if (pos < 0 || pos >= int(row.size())) return kNone;
  return row[pos];
}

// The position counts over all 36 activities, 0 to 35, and not within a page as in title(). An
// empty result can mean a bad position, a bad language or an activity without instructions, and
// the caller cannot tell which. Texts can contain line breaks, so whatever shows them must cope
// with more than one line.
const std::string& instruction(int pos, int lang) {
  if (pos < 0 || pos >= int(arrayJI.size())) return kNone;
  const auto& row = arrayJI[pos];
  // The limit is this row's own length, which differs between rows. "pintor" is row 27 and holds
  // one entry, so English stops here with 2 >= 1 and gives an empty string. Testing against
  // kLanguages instead would read past the end of such a row.
  if (lang < 0 || lang >= int(row.size())) return kNone;
  return row[lang];
}

// Builds a new string, so unlike the two lookups above it returns by value: levelLabel(3, 2) gives
// "LIVELLO 2". The level is not checked, so 0 or a negative number is written as it stands.
std::string levelLabel(int lang, int level) {
  // A language outside the table still yields a label, the bare number, where title() and
  // instruction() would give an empty string. Language 0 ends up the same through its empty
  // prefix: levelLabel(0, 5) and levelLabel(9, 5) are both "5".
  if (lang < 0 || lang >= int(arrayI.size())) return std::to_string(level);
  return arrayI[lang] + std::to_string(level);
}

}  // namespace shell
