// The default combination formulas: a fixed enumeration of the standard, basic and quasi-permanent
// combinations of dead, live, wind, crane and earthquake loads for every load source, built from the
// load factors, in the order and with the marks the host's analysis programs expect.
#include <cstdio>
#include <string>

#include "components/formula_file.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "platform/host/encoding.h"

namespace qm {

namespace {

// A factor as the formulas write it: two decimals of the 4-byte value.
std::string F(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
  return text;
}

struct Signed {
  const char* s;  // "+" or "-"
  const char* d;  // "x" or "y"
};
// The two orders in which the groups run through the signs and directions.
constexpr Signed kSignFirst[] = {{"+", "x"}, {"+", "y"}, {"-", "x"}, {"-", "y"}};
constexpr Signed kDirectionFirst[] = {{"+", "x"}, {"-", "x"}, {"+", "y"}, {"-", "y"}};
constexpr const char* kCranes[] = {"1", "2", "3", "4"};

class Generator {
 public:
  explicit Generator(const LoadFactors& e) : e_(e) {}

  void Run() {
    const struct {
      const char* name;
      int32_t marked;
    } first_block[] = {{"附加", 0}, {"HV", 1}, {"砖混", 0}};
    for (const auto& n : first_block) {
      const std::string N = n.name;
      Add(N + "标准组合:1.00*恒+1.00*活", n.marked);
      Add(N + "准永久组合:1.00*恒+" + F(e_.e6) + "*活", n.marked);
      Add(N + "基本组合:" + F(e_.e2) + "*恒+" + F(e_.e4) + "*活", n.marked);
      Add(N + "基本组合:" + F(e_.e1) + "*恒+" + F(e_.e5) + "*" + F(e_.e4) + "*活", n.marked);
    }
    for (const char* name : {"ZUT", "KQ", "MIRTA", "KELDA"}) {
      Pass(name, true);
      Pass(name, false);
    }
  }

 private:
  void Add(const std::string& utf8_text, int32_t marked) {
    auto f = std::make_unique<CComFormula>();
    f->text = qmp::utf8_to_gbk(utf8_text);
    f->marked = marked;
    NodeLoadManager.formulas.push_back(std::move(f));
  }

  // One pass of a source: the standard combinations, or the basic ones.
  void Pass(const std::string& N, bool standard) {
    const std::string T = standard ? "标准组合:" : "基本组合:";
    const std::string G = standard ? "1.00" : F(e_.e2), Q = standard ? "1.00" : F(e_.e4),
                      E = standard ? "1.00" : F(e_.e11), V = standard ? F(e_.e12 / e_.e11) : F(e_.e12);
    const std::string F5 = F(e_.e5), F7 = F(e_.e7), F8 = F(e_.e8), F10 = F(e_.e10), F13 = F(e_.e13);
    // KQ's formulas have no subtracted loads.
    auto put = [&](const std::string& terms, int32_t marked) {
      if (N == "KQ" && terms.find('-') != std::string::npos) return;
      Add(N + T + terms, marked);
    };
    put(G + "*恒+" + Q + "*活", 1);
    if (!standard) put(F(e_.e1) + "*恒+" + F5 + "*" + Q + "*活", 1);
    for (const Signed& w : kSignFirst) put(G + "*恒" + w.s + Q + "*风" + w.d, 0);
    for (const char* k : kCranes) put(G + "*恒+" + Q + "*吊" + k, 0);
    for (const Signed& w : kDirectionFirst) put(G + "*恒+" + Q + "*活" + w.s + F7 + "*" + Q + "*风" + w.d, 1);
    for (const Signed& w : kDirectionFirst) put(G + "*恒" + w.s + Q + "*风" + w.d + "+" + F5 + "*" + Q + "*活", 0);
    for (const char* k : kCranes) put(G + "*恒+" + Q + "*活+" + F8 + "*" + Q + "*吊" + k, 0);
    for (const char* k : kCranes) put(G + "*恒+" + Q + "*吊" + k + "+" + F5 + "*" + Q + "*活", 0);
    for (const Signed& w : kSignFirst)
      for (const char* k : kCranes)
        put(G + "*恒+" + Q + "*活" + w.s + F7 + "*" + Q + "*风" + w.d + "+" + F8 + "*" + Q + "*吊" + k, 0);
    for (const Signed& w : kSignFirst)
      for (const char* k : kCranes)
        put(G + "*恒" + w.s + Q + "*风" + w.d + "+" + F5 + "*" + Q + "*活+" + F8 + "*" + Q + "*吊" + k, 0);
    for (const Signed& w : kSignFirst)
      for (const char* k : kCranes)
        put(G + "*恒+" + Q + "*吊" + k + "+" + F5 + "*" + Q + "*活" + w.s + F7 + "*" + Q + "*风" + w.d, 0);
    const std::string gravity = G + "*(恒+" + F10 + "*活";
    for (const Signed& w : kDirectionFirst) put(gravity + ")" + w.s + E + "*地" + w.d + "+" + V + "*竖地", 1);
    for (const Signed& w : kSignFirst)
      put(gravity + ")" + w.s + F13 + "*" + Q + "*风" + w.d + w.s + E + "*地" + w.d + "+" + V + "*竖地", 0);
    for (const Signed& w : kSignFirst)
      for (const char* k : kCranes)
        put(gravity + "+" + F10 + "*吊" + k + ")" + w.s + E + "*地" + w.d + "+" + V + "*竖地", 0);
    for (const Signed& w : kSignFirst)
      for (const char* k : kCranes)
        put(gravity + "+" + F10 + "*吊" + k + ")" + w.s + F13 + "*" + Q + "*风" + w.d + w.s + E + "*地" + w.d + "+" +
                V + "*竖地",
            0);
    if (standard) Add(N + "准永久组合:1.00*恒+" + F(e_.e6) + "*活", 1);
  }

  const LoadFactors& e_;
};

}  // namespace

void MakeDefaultComFormulas(int32_t mode) {
  ClearComFormulas();
  Generator(LoadFactorSet).Run();
  WriteComFormulaFile(mode);
}

void WRITEDEFAULTCOMFORMULAWQ() { MakeDefaultComFormulas(2); }

}  // namespace qm
