// Choosing the combination formulas the stored loads support, the queries on the chosen ones and
// the design loads, in 4-byte reals as the host computes them. Formula texts are GBK: the operators
// "*", "+", "-", ":", "(" and ")" are never a trail byte and are searched byte for byte; load and
// source names match only where a character starts.
#include "components/load_formulas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/gbk.h"
#include "blocks/data_blocks.h"
#include "components/line_loads.h"
#include "components/node_loads.h"
#include "platform/host/encoding.h"
#include "platform/ui/message_box.h"

namespace qm {

LoadFactors LoadFactorSet;

namespace {

const ModuleStatePiece kLoadFactorPiece("load factors", [] { LoadFactorSet = LoadFactors{}; });

// The copy order of the factor array: e1..e7, e10, e11, e12, e13, e8, e9, e14 (then e15).
float* FactorInCopyOrder(LoadFactors& f, int k) {
  float* order[14] = {&f.e1,  &f.e2,  &f.e3,  &f.e4,  &f.e5, &f.e6, &f.e7,
                      &f.e10, &f.e11, &f.e12, &f.e13, &f.e8, &f.e9, &f.e14};
  return order[k];
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// The first "+" or "-" at or after `from`; the text's end when there is none.
size_t NextSign(const std::string& t, size_t from) {
  for (size_t i = from; i < t.size(); ++i)
    if (IsSign(t[i])) return i;
  return t.size();
}

bool Contains(std::string_view text, const std::string& gbk_name) {
  return FindGbkName(text, gbk_name) != std::string_view::npos;
}

// The names a formula is read by, converted once: evaluating every chosen formula at every node
// looks them up millions of times.
struct FormulaNames {
  std::string dead = GBK("恒"), live = GBK("活"), wind = GBK("风"), crane = GBK("吊"), quake = GBK("地");
  std::string additional = GBK("附加");
  // Cases 3 to 11 by the name of their load.
  std::string cases[9] = {GBK("风x"), GBK("风y"), GBK("地x"), GBK("地y"), GBK("竖地"),
                          GBK("吊1"), GBK("吊2"), GBK("吊3"), GBK("吊4")};
  struct Source {
    std::string name;
    int32_t source;
  };
  Source sources[7] = {{"ZUT", 4}, {"KQ", 5},        {"MIRTA", 6},    {"KELDA", 8},
                       {"HV", 2},  {GBK("附加"), 1}, {GBK("砖混"), 3}};
};
const FormulaNames& Names() {
  static const FormulaNames names;
  return names;
}

// The formula-list record of chosen formula i (from 1); null outside 1..count.
const CComFormula* ChosenFormula(int32_t i) {
  const CNodeLoadManager& m = NodeLoadManager;
  if (i < 1 || i > m.chosen_count) return nullptr;
  const int32_t position = m.chosen[i - 1];
  if (position < 0 || static_cast<size_t>(position) >= m.formulas.size()) return nullptr;
  return m.formulas[static_cast<size_t>(position)].get();
}

// Copies a text into the caller's, with its zero, cut at a character boundary when it is longer.
void DeliverText(const std::string& text, char* out, int32_t length) {
  if (length <= 0) return;
  size_t n = 0;
  while (n < text.size() && text[n] != '\0') {
    const size_t width = qmp::gbk_lead_at(text, n) ? 2 : 1;
    if (n + width > static_cast<size_t>(length) - 1) break;
    n += width;
  }
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// The loads of one node (or line) that a formula of one source reads.
template <class Vec>
struct PlaceLoads {
  Vec a101, a102;  // the additional dead and live loads (live times e14)
  Vec d, l;        // the source's dead and live loads (live times e14)
  Vec c[12];       // cases 3 to 11 of the source
};

// Walks the list from where the place's records may start and stops at the first record of a larger
// place: a list not known to be sorted is walked from its start, as the host's library does.
template <class Vec, class Record>
PlaceLoads<Vec> GatherLoads(const LoadRecordList<Record>& list, int32_t place, int32_t source) {
  PlaceLoads<Vec> p;
  const float e14 = LoadFactorSet.e14;
  bool have101 = false, have102 = false;
  const int32_t start = list.WalkStart(place);
  for (int32_t k = start; k < list.Size(); ++k) {
    const Record& r = *list.At(k);
    if (r.Place() > place) break;
    if (r.Place() != place) continue;
    if (r.key == kAdditionalDeadKey && !have101) p.a101 = r.load, have101 = true;
    if (r.key == kAdditionalLiveKey && !have102) p.a102 = Vec::Scaled(e14, r.load), have102 = true;
  }
  for (int32_t k = start; k < list.Size(); ++k) {
    const Record* r = list.At(k);
    if (r->Place() > place) break;
    if (r->Place() != place || SourceOfKey(r->key) != source) continue;
    // The source's run: this record and the following ones while place and source stay the same.
    for (; k < list.Size() && (r = list.At(k))->Place() == place && SourceOfKey(r->key) == source; ++k) {
      const int32_t kase = static_cast<int32_t>(static_cast<uint32_t>(r->key) - 100u * static_cast<uint32_t>(source));
      if (kase == 1)
        p.d = r->load;
      else if (kase == 2)
        p.l = Vec::Scaled(e14, r->load);
      else if (kase >= 3 && kase <= 11)
        p.c[kase] = r->load;
    }
    break;
  }
  return p;
}

void ShowBadLoadName() {
  qmp::MessageBoxGbk(GBK("公式中荷载名称不规范!请修正!"), GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
}

// The load a name stands for; an unknown name of a source other than 1 is shown and gives zeros.
template <class Vec>
Vec LoadOfName(const std::string& name, int32_t source, const PlaceLoads<Vec>& p) {
  const FormulaNames& n = Names();
  if (source == kAdditionalSource) {
    if (name == n.dead) return p.a101;
    if (name == n.live) return p.a102;
    return Vec{};
  }
  if (name == n.dead) return Vec::Sum(p.d, p.a101);
  if (name == n.live) return Vec::Sum(p.l, p.a102);
  for (int32_t k = 0; k < 9; ++k)
    if (name == n.cases[k]) return p.c[k + 3];
  ShowBadLoadName();
  return Vec{};
}

// Expands the first group P(A+B+C)R: P goes after the first "+" of the inside and after the next
// one, and the text becomes P + inside + R. A "(" without a ")" after it is left as it stands.
void ExpandGroup(std::string& t) {
  const size_t open = t.find('(');
  if (open == std::string::npos) return;
  const size_t close = t.find(')', open + 1);
  if (close == std::string::npos) return;
  const std::string p = t.substr(0, open);
  std::string inside = t.substr(open + 1, close - open - 1);
  const std::string r = t.substr(close + 1);
  size_t plus = inside.find('+');
  for (int k = 0; k < 2 && plus != std::string::npos; ++k) {
    inside.insert(plus + 1, p);
    plus = inside.find('+', plus + 1 + p.size());
  }
  t = p + inside + r;
}

// The number before the next "*" within the term, and the text after that "*"; false when the term
// has no "*" before `end`.
bool TakeFactor(std::string& t, size_t& end, float& factor) {
  const size_t star = t.find('*');
  if (star == std::string::npos || star >= end) return false;
  factor = static_cast<float>(std::strtod(t.substr(0, star).c_str(), nullptr));
  t.erase(0, star + 1);
  end -= star + 1;
  return true;
}

// The design load of a formula's text on the list's loads at one place.
template <class Vec, class Record>
Vec EvaluateFormula(const std::string& text, const LoadRecordList<Record>& list, int32_t place, int32_t source) {
  std::string t = text;
  const size_t colon = t.find(':');
  if (colon != std::string::npos) t.erase(0, colon + 1);
  ExpandGroup(t);
  const int32_t terms = static_cast<int32_t>(std::count_if(t.begin(), t.end(), IsSign)) + 1;
  const PlaceLoads<Vec> loads = GatherLoads<Vec>(list, place, source);
  Vec sum{};
  for (int32_t term = 1; term <= terms; ++term) {
    float sign = 1.0f;
    if (term > 1 && !t.empty()) {
      if (t[0] == '-') sign = -1.0f;
      t.erase(0, 1);
    }
    size_t end = NextSign(t, 1);
    // A term without its factors' "*", or one that still holds a parenthesis (a second group, a "("
    // without a ")"), names no load: it is shown like an unknown name and adds nothing.
    const bool bracket = t.substr(0, end).find_first_of("()") != std::string::npos;
    float f1 = 1.0f, f2 = 1.0f;
    bool read = !bracket && TakeFactor(t, end, f1);
    if (read && !t.empty() && static_cast<unsigned char>(t[0]) < 160) read = TakeFactor(t, end, f2);
    if (!read) {
      t.erase(0, end);
      if (source != kAdditionalSource) ShowBadLoadName();
      continue;
    }
    const size_t name_end = NextSign(t, 1);
    const std::string name = t.substr(0, name_end);
    t.erase(0, name_end);
    sum = Vec::Sum(sum, Vec::Scaled(sign * f1 * f2, LoadOfName(name, source, loads)));
  }
  return sum;
}

template <class Vec, class Record>
Vec DesignLoad(const LoadRecordList<Record>& list, int32_t place, int32_t i, bool node) {
  const CComFormula* f = ChosenFormula(i);
  if (!f || list.Empty() || place < list.At(0)->Place()) return Vec{};
  const int32_t source = FormulaSource(f->text);
  if (source == 0 && node) return Vec{};
  return EvaluateFormula<Vec>(f->text, list, place, source);
}

// What a source's loads hold, from the load-key list.
struct SourceFlags {
  bool dead = false, live = false, wind = false, earthquake = false, crane = false, additional = false;
};

SourceFlags FlagsOf(int32_t source, const std::vector<int32_t>& keys) {
  auto has = [&](int32_t kase) { return std::binary_search(keys.begin(), keys.end(), LoadKey(source, kase)); };
  SourceFlags f;
  if (source == kAdditionalSource) {
    f.additional = std::any_of(keys.begin(), keys.end(), IsAdditionalKey);
    return f;
  }
  f.dead = has(1);
  f.live = has(2);
  f.wind = has(3);
  f.earthquake = has(5);
  f.crane = has(8);
  return f;
}

// Whether the loads support a formula, by the kinds of load its text names.
bool Supported(const std::string& text, const SourceFlags& f) {
  const FormulaNames& n = Names();
  if (Contains(text, n.additional)) return f.additional;
  if (!Contains(text, n.dead) || !f.dead) return false;
  const bool live = Contains(text, n.live), wind = Contains(text, n.wind), crane = Contains(text, n.crane),
             quake = Contains(text, n.quake);
  const int t = 1 + live + wind + crane + quake;
  switch (t) {
    case 2:
      return (live && f.live) || (wind && f.wind) || (crane && f.crane);
    case 3:
      return (live && wind && f.live && f.wind) || (live && crane && f.live && f.crane) ||
             (live && quake && f.live && f.earthquake);
    case 4:
      return (live && wind && crane && f.live && f.crane && f.wind) ||
             (live && wind && quake && f.live && f.earthquake && f.wind) ||
             (live && crane && quake && f.live && f.earthquake && f.crane);
    case 5:
      return f.live && f.wind && f.crane && f.earthquake;
    default:
      return false;  // dead load alone: never chosen
  }
}

}  // namespace

void GETLOADFACTORSET(float* factors) {
  for (int k = 0; k < 14; ++k) factors[k] = *FactorInCopyOrder(LoadFactorSet, k);
  factors[14] = static_cast<float>(LoadFactorSet.e15);
}

void SETLOADFACTORSET(const float* factors) {
  for (int k = 0; k < 14; ++k) *FactorInCopyOrder(LoadFactorSet, k) = factors[k];
  // A real converts to an integer by truncation; NaN and values past the integer range have no
  // integer, so they are taken as 0 and the range's ends.
  const float v = factors[14];
  if (std::isnan(v))
    LoadFactorSet.e15 = 0;
  else if (v >= 2147483648.0f)
    LoadFactorSet.e15 = INT32_MAX;
  else if (v < -2147483648.0f)
    LoadFactorSet.e15 = INT32_MIN;
  else
    LoadFactorSet.e15 = static_cast<int32_t>(v);
}

size_t FindGbkName(std::string_view text, std::string_view name, size_t from) {
  if (name.empty()) return std::string_view::npos;
  size_t i = 0;
  while (i < text.size()) {
    if (i >= from && text.compare(i, name.size(), name) == 0) return i;
    i += qmp::gbk_lead_at(text, i) ? 2 : 1;
  }
  return std::string_view::npos;
}

int32_t FormulaSource(std::string_view text) {
  for (const auto& s : Names().sources)
    if (Contains(text, s.name)) return s.source;
  return 0;
}

std::string BriefFormula(std::string_view text) {
  std::string t(text);
  const size_t zu = FindGbkName(t, GBK("组")), he = FindGbkName(t, GBK("合"));
  const size_t title = std::min(zu, he);
  if (title != std::string::npos) t.erase(title, 4);
  // Factors of another width than four characters leave a garbled brief form, as the host's does;
  // a "*" in the first four bytes takes only what lies before it.
  const auto stars = std::count(t.begin(), t.end(), '*');
  for (std::ptrdiff_t k = 0; k < stars; ++k) {
    const size_t star = t.find('*');
    if (star == std::string::npos) break;
    const size_t from = star >= 4 ? star - 4 : 0;
    t.erase(from, star + 1 - from);
  }
  return t;
}

void CHOICECOMFORMULA() {
  CNodeLoadManager& m = NodeLoadManager;
  m.RebuildLoadKeys();
  bool only_additional = true;
  m.loads.ForEach([&](const CNodeLoadRecord& r) { only_additional &= IsAdditionalKey(r.key); });
  m.chosen_count = 0;
  for (size_t p = 0; p < m.formulas.size(); ++p) {
    CComFormula& f = *m.formulas[p];
    f.chosen = 0;
    const int32_t source = FormulaSource(f.text);
    if (!Supported(f.text, FlagsOf(source, m.load_keys))) continue;
    // The host sizes the marked list by the chosen list's room: a formula past it stays unchosen.
    if (m.chosen_count == kChosenFormulaRoom) continue;
    f.chosen = 1;
    if (only_additional && Contains(f.text, Names().additional)) f.marked = 1;
    m.chosen[m.chosen_count++] = static_cast<int32_t>(p);
  }
}

int32_t GETSELECTEDCOMFORMULATOTALNUM(int32_t& n) {
  n = NodeLoadManager.chosen_count;
  return n;
}

int32_t NLOAD() { return NodeLoadManager.chosen_count; }

void GETSELECTEDCOMFORMULA(const int32_t& i, char* text, int32_t length) {
  const CComFormula* f = ChosenFormula(i);
  DeliverText(f ? f->text : std::string(), text, length);
}

void GETBRIEFCOMFORMULA(const int32_t& i, char* text, int32_t length) {
  const CComFormula* f = ChosenFormula(i);
  DeliverText(f ? BriefFormula(f->text) : std::string(), text, length);
}

int32_t IGETFORMULANUMINFACT(const int32_t& i) {
  const CNodeLoadManager& m = NodeLoadManager;
  return i >= 1 && i <= m.chosen_count ? m.chosen[i - 1] : -1;
}

void GETEFLOADLIST(int32_t& n, int32_t* list) {
  n = 0;
  for (int32_t i = 1; i <= NodeLoadManager.chosen_count; ++i) {
    const CComFormula* f = ChosenFormula(i);
    if (f && f->marked == 1) list[n++] = i;
  }
}

void GETDESIGNLOADDATA(const int32_t& node, const int32_t& i, float* vector) {
  const CLoadVector5 v = DesignLoad<CLoadVector5>(NodeLoadManager.loads, node, i, true);
  std::copy(v.c, v.c + 5, vector);
}

void GETDESIGNLINELOADDATA(const int32_t& line, const int32_t& i, float* vector) {
  const CLoadVector3 v = DesignLoad<CLoadVector3>(LineLoadManager.loads, line, i, false);
  vector[0] = v.x;
  vector[1] = v.y;
  vector[2] = v.z;
}

void GETDHZ(const int32_t& node, const int32_t& i, float* vector) {
  if (i > 0) return GETDESIGNLOADDATA(node, i, vector);
  std::fill(vector, vector + 5, 0.0f);
}

void GETXHZ(const int32_t& line, const int32_t& i, float* vector) {
  if (i > 0) return GETDESIGNLINELOADDATA(line, i, vector);
  std::fill(vector, vector + 3, 0.0f);
}

}  // namespace qm
