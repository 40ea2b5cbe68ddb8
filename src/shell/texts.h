#pragma once
// The hub's fixed text tables, one column per language index 1..8
// (1 es, 2 en, 3 it, 4 fr, 5 de, 6 pt, 7 nl, 8 ct); entry 0 is empty.
#include <string>
#include <vector>

namespace shell {

inline constexpr int kLanguages = 8;
inline constexpr int kEnglish = 2;
inline constexpr int kPages = 3;
inline constexpr int kPerPage = 12;

extern const std::vector<std::string> arrayT1;                           // exit labels
extern const std::vector<std::string> arrayI;                            // level-label prefixes
extern const std::vector<std::vector<std::vector<std::string>>> arrayT;  // titles [L][page][pos]
extern const std::vector<std::string> arrayJ;                // the 36 activity ids, in order
extern const std::vector<std::vector<std::string>> arrayJI;  // instructions [pos][L]
extern const std::vector<std::string> arrayP;                // page symbols

extern const std::vector<std::string> langCodes;  // [L]: "es" .. "ct"
extern const std::vector<std::string> flagNames;  // [L]: "esp" .. "cat"

// Exact match of the eight codes, else English.
int languageIndex(const std::string& code);
// The code a flag stands for, or "" for any other name.
std::string codeForFlag(const std::string& flagName);
// Position of the first equal id in arrayJ, or -1.
int activityPosition(const std::string& name);

// Bounds-checked reads: "" outside the tables.
const std::string& title(int lang, int page, int pos);
const std::string& instruction(int pos, int lang);
std::string levelLabel(int lang, int level);  // prefix and number

}  // namespace shell
