// Load combinations of the carried foundation code: the load factors the default formulas are built
// from, the choice of the formulas the stored loads support, the queries on the chosen formulas,
// and the design load of a formula at a node or on a line. A formula is a GBK text such as
// ZUT基本组合:1.20*恒+1.40*活 (source, title, colon, terms); the formulas live in `NodeLoadManager`.
// The host reaches them only through the routines below; nothing in the module calls them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The fifteen load factors, in storage order; set at load and never changed by the formulas.
struct LoadFactors {
  float e1 = 1.35f;  // dead-load factor of the dead-dominant basic combination
  float e2 = 1.2f;   // dead-load factor of the basic combinations
  float e3 = 1.0f;   // not used
  float e4 = 1.4f;   // variable loads (live, wind, crane) in basic combinations
  float e5 = 0.7f;   // combination factor of the live load as a companion load
  float e6 = 0.5f;   // live load of the quasi-permanent combination
  float e7 = 0.6f;   // combination factor of wind as a companion load
  float e8 = 0.7f;   // combination factor of a crane load as a companion load
  float e9 = 0.0f;   // not used
  float e10 = 0.5f;  // live and crane loads inside the gravity part of seismic combinations
  float e11 = 1.3f;  // horizontal earthquake
  float e12 = 0.5f;  // vertical earthquake
  float e13 = 0.2f;  // wind in seismic combinations
  float e14 = 1.0f;  // multiplies every live-load vector when a formula is evaluated
  int32_t e15 = 1;   // not used
};
extern LoadFactors LoadFactorSet;

// The pair of routines the host's library carries without a caller, named here: the set copied to
// and from an array of fifteen 4-byte reals in the order e1..e7, e10, e11, e12, e13, e8, e9, e14,
// e15 (the integer as a real; a real that is no integer is truncated, one out of range clamped).
void GETLOADFACTORSET(float* factors);
void SETLOADFACTORSET(const float* factors);

// The source a formula names: the first of "ZUT" 4, "KQ" 5, "MIRTA" 6, "KELDA" 8, "HV" 2, "附加" 1,
// "砖混" 3 that occurs in the text; 0 for none.
int32_t FormulaSource(std::string_view text);
// The brief form: the title's "组合" dropped and every four-character factor with its "*"
// (ZUT基本组合:1.35*恒+0.70*1.40*活 becomes ZUT基本:恒+活).
std::string BriefFormula(std::string_view text);
// The first position at or after `from` where `name` starts on a character boundary of the GBK
// text; npos when there is none.
size_t FindGbkName(std::string_view text, std::string_view name, size_t from = 0);

// ---- the interface routines: every argument by reference ----
// Rebuilds the load-key list, sets the chosen flag of every formula by what the loads support and
// rebuilds the chosen list (at most 1000 positions: formulas past the 1000th chosen keep chosen 0).
void CHOICECOMFORMULA();
int32_t GETSELECTEDCOMFORMULATOTALNUM(int32_t& n);
int32_t NLOAD();
// The text (or brief form) of chosen formula i (from 1), zero-terminated within the caller's
// length and cut at a character boundary; an empty text outside 1..count.
void GETSELECTEDCOMFORMULA(const int32_t& i, char* text, int32_t length);
void GETBRIEFCOMFORMULA(const int32_t& i, char* text, int32_t length);
// The formula-list position (from 0) of chosen formula i; -1 outside 1..count.
int32_t IGETFORMULANUMINFACT(const int32_t& i);
// The chosen-list numbers (from 1) of the chosen formulas that are also marked; list holds 1000.
void GETEFLOADLIST(int32_t& n, int32_t* list);
// The design load of chosen formula i at a node (five components) or on a line (three, the third 0).
void GETDESIGNLOADDATA(const int32_t& node, const int32_t& i, float* vector);
void GETDESIGNLINELOADDATA(const int32_t& line, const int32_t& i, float* vector);
// As the two above for i > 0; zeros otherwise.
void GETDHZ(const int32_t& node, const int32_t& i, float* vector);
void GETXHZ(const int32_t& line, const int32_t& i, float* vector);

// ---- the default formulas ----
// Empties the formula list (and so the chosen list), builds the 824 default formulas from
// `LoadFactorSet` and writes them to the formula file of the mode (1 "ComFml.txt" in the host
// program's folder, 2 "ComFml.wq" in the current folder).
void MakeDefaultComFormulas(int32_t mode);
// The uncalled entry of the host's library that makes the defaults with mode 2, named here.
void WRITEDEFAULTCOMFORMULAWQ();

}  // namespace qm
