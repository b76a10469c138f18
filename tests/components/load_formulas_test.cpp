// Choosing the formulas the loads support, the queries on the chosen ones, and design loads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "components/line_loads.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fixtures/fresh_blocks.h"
#include "platform/host/encoding.h"
#include "platform/host/transcript.h"

namespace qm {
namespace {

// The formula arithmetic is in 4-byte reals: sums of a few products of two-decimal factors.
constexpr float kLoadTolerance = 1e-4f;

void node_load(int32_t source, int32_t kase, float c0, int32_t node, float c1 = 0.0f) {
  float a3 = c1, a4 = 0, a5 = c0, a6 = 0, a7 = 0;  // c0 travels as the fifth argument
  UPDATALOADSDATA(source, kase, a3, a4, a5, a6, a7, node);
}
void line_load(int32_t source, int32_t kase, float w1, int32_t line, float w2 = 0.0f) {
  float w3 = 5.0f;  // the design line load never carries the third component
  ADDLINELOADSDATA(source, kase, w1, w2, w3, line);
}

void set_formulas(const std::vector<std::string>& utf8_texts) {
  NodeLoadManager.formulas.clear();
  NodeLoadManager.chosen_count = 0;
  for (const auto& t : utf8_texts) {
    NodeLoadManager.formulas.push_back(std::make_unique<CComFormula>());
    NodeLoadManager.formulas.back()->text = qmp::utf8_to_gbk(t);
  }
}

std::vector<int32_t> chosen_flags() {
  std::vector<int32_t> out;
  for (const auto& f : NodeLoadManager.formulas) out.push_back(f->chosen);
  return out;
}

class FormulasTest : public qmtest::FreshBlocks {
 protected:
  qmp::TranscriptCapture transcript;
};

TEST_F(FormulasTest, AFormulaIsChosenWhenItsSourceHoldsEveryKindOfLoadItNames) {
  const std::vector<std::string> formulas = {
      "ZUT标准组合:1.00*恒+1.00*活",                          // 0: dead and live
      "ZUT标准组合:1.00*恒+1.00*风x",                         // 1: wind
      "ZUT标准组合:1.00*恒",                                  // 2: dead alone: never
      "ZUT标准组合:1.00*(恒+0.50*活)+1.00*地x",               // 3: live and earthquake
      "ZUT标准组合:1.00*恒+1.00*地x",                         // 4: dead and earthquake alone: never
      "ZUT标准组合:1.00*恒+1.00*活+0.60*1.00*风x",            // 5: live and wind
      "ZUT标准组合:1.00*恒+1.00*活+0.60*1.00*风x+0.70*吊1",   // 6: live, wind and crane
      "ZUT标准组合:1.00*恒+1.00*活+1.00*风x+1.00*地x",        // 7: live, wind and earthquake
      "ZUT标准组合:1.00*恒+1.00*活+风x+吊1+地x",              // 8: all four
      "HV基本组合:1.20*恒+1.40*活",                           // 9: another source
      "附加标准组合:1.00*恒+1.00*活",                         // 10: additional loads
      "XYZ标准组合:1.00*恒+1.00*活",                          // 11: no source named
  };
  struct Case {
    const char* what;
    std::vector<std::array<int32_t, 2>> node_keys, line_keys;  // (source, case)
    std::vector<int32_t> chosen;
  } cases[] = {
      {"no loads", {}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"dead and live, no wind", {{4, 1}, {4, 2}}, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"dead, live and earthquake", {{4, 1}, {4, 2}, {4, 5}}, {}, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"wind on a line counts", {{4, 1}, {4, 2}}, {{4, 3}}, {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"wind in y is not wind", {{4, 1}, {4, 2}, {4, 4}}, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"every kind", {{4, 1}, {4, 2}, {4, 3}, {4, 5}, {4, 8}}, {}, {1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0}},
      {"no dead load", {{4, 2}, {4, 3}}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"another source's loads", {{2, 1}, {2, 2}}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"any additional load", {{1, 3}}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    reset_module_state();
    set_formulas(formulas);
    for (size_t k = 0; k < c.node_keys.size(); ++k) node_load(c.node_keys[k][0], c.node_keys[k][1], 1.0f, 1);
    for (size_t k = 0; k < c.line_keys.size(); ++k) line_load(c.line_keys[k][0], c.line_keys[k][1], 1.0f, 1);
    CHOICECOMFORMULA();
    EXPECT_EQ(chosen_flags(), c.chosen) << c.what;
    int32_t n = -1, expect = 0;
    for (int32_t f : c.chosen) expect += f;
    EXPECT_EQ(GETSELECTEDCOMFORMULATOTALNUM(n), expect) << c.what;
    EXPECT_EQ(n, expect);
    EXPECT_EQ(NLOAD(), expect);
  }
}

TEST_F(FormulasTest, AdditionalFormulasAreMarkedWhenTheNodesHoldNothingElse) {
  set_formulas({"附加标准组合:1.00*恒+1.00*活", "HV标准组合:1.00*恒+1.00*活"});
  node_load(1, 1, 1.0f, 3);
  line_load(2, 1, 1.0f, 1);  // other sources on lines do not count
  CHOICECOMFORMULA();
  EXPECT_EQ(NodeLoadManager.formulas[0]->marked, 1);
  node_load(2, 1, 1.0f, 3);
  NodeLoadManager.formulas[0]->marked = 0;
  CHOICECOMFORMULA();
  EXPECT_EQ(NodeLoadManager.formulas[0]->chosen, 1);
  EXPECT_EQ(NodeLoadManager.formulas[0]->marked, 0);
  // The load-key list is rebuilt by the choice, ascending, node and line keys together.
  EXPECT_EQ(IGETTYPENODELOADGROPNUM(), 2);
  int32_t one = 1, two = 2;
  EXPECT_EQ(IGETTYPENODELOADGROP(one), 101);
  EXPECT_EQ(IGETTYPENODELOADGROP(two), 201);
}

TEST_F(FormulasTest, TheChosenListKeepsItsThousandEntries) {
  std::vector<std::string> many(1001, "ZUT标准组合:1.00*恒+1.00*活");
  set_formulas(many);
  NodeLoadManager.formulas[1000]->marked = 1;
  NodeLoadManager.formulas[999]->marked = 1;
  node_load(4, 1, 1.0f, 1);
  node_load(4, 2, 1.0f, 1);
  CHOICECOMFORMULA();
  EXPECT_EQ(NLOAD(), 1000);
  EXPECT_EQ(NodeLoadManager.formulas[999]->chosen, 1);
  EXPECT_EQ(NodeLoadManager.formulas[1000]->chosen, 0) << "past the list's room a formula stays unchosen";
  std::vector<int32_t> list(1000, -1);
  int32_t n = -1;
  GETEFLOADLIST(n, list.data());
  EXPECT_EQ(n, 1);
  EXPECT_EQ(list[0], 1000);
  int32_t i = 1000;
  EXPECT_EQ(IGETFORMULANUMINFACT(i), 999);
}

TEST_F(FormulasTest, TextQueriesStayInTheChosenListAndTheCallersText) {
  set_formulas({"ZUT标准组合:1.00*恒", "ZUT基本组合:1.35*恒+0.70*1.40*活", "HV基本组合:1.20*恒"});
  NodeLoadManager.formulas[1]->marked = 1;
  node_load(4, 1, 1.0f, 1);
  node_load(4, 2, 1.0f, 1);
  CHOICECOMFORMULA();
  ASSERT_EQ(NLOAD(), 1);
  struct Case {
    int32_t i, length;
    const char* text;  // what the caller's text holds up to the zero
    const char* brief;
  } cases[] = {
      {1, 80, "ZUT基本组合:1.35*恒+0.70*1.40*活", "ZUT基本:恒+活"},
      {1, 12, "ZUT基本组合", "ZUT基本:恒+"},  // 11 bytes and the zero
      {1, 11, "ZUT基本组", "ZUT基本:恒"},
      {1, 9, "ZUT基本", "ZUT基本:"},
      {1, 5, "ZUT", "ZUT"},  // a character is never cut in two
      {1, 1, "", ""},
      {0, 80, "", ""},
      {2, 80, "", ""},
      {-1, 80, "", ""},
  };
  for (const auto& c : cases) {
    std::vector<char> text(static_cast<size_t>(c.length) + 4, 'x');
    int32_t i = c.i;
    GETSELECTEDCOMFORMULA(i, text.data(), c.length);
    EXPECT_EQ(qmp::gbk_to_utf8(text.data()), c.text) << c.i << " in " << c.length;
    for (size_t b = static_cast<size_t>(c.length); b < text.size(); ++b) ASSERT_EQ(text[b], 'x');
    std::fill(text.begin(), text.end(), 'x');
    GETBRIEFCOMFORMULA(i, text.data(), c.length);
    EXPECT_EQ(qmp::gbk_to_utf8(text.data()), c.brief) << c.i << " in " << c.length;
    for (size_t b = static_cast<size_t>(c.length); b < text.size(); ++b) ASSERT_EQ(text[b], 'x');
  }
  char untouched = 'x';
  int32_t one = 1;
  GETSELECTEDCOMFORMULA(one, &untouched, 0);
  EXPECT_EQ(untouched, 'x') << "a text of no length gets nothing";
  for (int32_t i : {0, 2, -5}) EXPECT_EQ(IGETFORMULANUMINFACT(i), -1) << i;
  EXPECT_EQ(IGETFORMULANUMINFACT(one), 1);
  int32_t n = -1, list[4] = {-1, -1, -1, -1};
  GETEFLOADLIST(n, list);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], -1);
}

TEST_F(FormulasTest, BriefFormsAndNamesOnCharacterBoundaries) {
  struct Case {
    std::string gbk, brief;
  } cases[] = {
      {GBK("ZUT基本组合:1.35*恒+0.70*1.40*活"), GBK("ZUT基本:恒+活")},
      {GBK("ZUT准永久组合:1.00*恒+0.50*活"), GBK("ZUT准永久:恒+活")},
      // A factor of another width leaves a garbled form, as the host's library has it.
      {GBK("ZUT基本组合:1.2*恒"), GBK("ZUT基本恒")},
      // A "*" in the first four bytes takes only what lies before it.
      {GBK("1*恒"), GBK("恒")},
      // The bytes of 组 (D7 E9) across two characters are no 组: only the "*" deletions apply.
      {std::string("\xB0\xD7\xE9\xA1") + GBK("1.00*恒"), std::string("\xB0\xD7\xE9\xA1") + GBK("恒")},
  };
  for (const auto& c : cases) EXPECT_EQ(BriefFormula(c.gbk), c.brief) << qmp::gbk_to_utf8(c.gbk);

  // 'H' and 'V' can be trail bytes: "HV" from the middle of a character names no source.
  EXPECT_EQ(FormulaSource(std::string("\x81H") + "V" + GBK("标准组合:1.00*恒")), 0);
  EXPECT_EQ(FormulaSource(GBK("标准HV组合")), 2);
  EXPECT_EQ(FormulaSource(GBK("KELDA基本组合") + "ZUT"), 4) << "names are tried in their fixed order";
  EXPECT_EQ(FindGbkName(std::string("\xB0\xD7\xE9\xA1") + GBK("组"), GBK("组")), 4u);
}

// Design loads at node 7 (vectors as c0, c1): worked by hand from the loads below.
TEST_F(FormulasTest, DesignLoadsAtANode) {
  node_load(2, 1, 10.0f, 3);   // the loads of the worked example: 201, 202 and 101
  node_load(2, 2, 4.0f, 3);
  node_load(1, 1, 1.0f, 3);
  node_load(1, 1, 1.0f, 7);    // 101
  node_load(1, 2, 2.0f, 7);    // 102
  node_load(2, 1, 10.0f, 7);   // 201
  node_load(2, 2, 4.0f, 7);    // 202
  node_load(4, 1, 20.0f, 7, 1.0f);  // ZUT dead
  node_load(4, 2, 8.0f, 7);
  node_load(4, 3, 5.0f, 7);    // wind x
  node_load(4, 5, 3.0f, 7);    // earthquake x
  node_load(4, 7, 2.0f, 7);    // vertical earthquake
  node_load(4, 8, 6.0f, 7);    // crane 1
  node_load(4, 1, 99.0f, 9);   // another node
  SORTLOADDATA();
  struct Case {
    const char* formula;
    float c0, c1;
    int messages;
  } cases[] = {
      {"HV基本组合:1.35*恒+0.70*1.40*活", 1.35f * 11 + 0.98f * 6, 0, 0},
      {"附加标准组合:1.00*恒+1.00*活", 3, 0, 0},
      {"ZUT标准组合:1.00*恒", 21, 1, 0},
      {"ZUT基本组合:1.20*恒-1.40*风x", 1.2f * 21 - 1.4f * 5, 1.2f, 0},
      {"ZUT基本组合:1.20*(恒+0.50*活+0.50*吊1)+1.30*地x", 1.2f * 21 + 0.6f * 10 + 0.6f * 6 + 1.3f * 3, 1.2f, 0},
      {"ZUT标准组合:1.00*(恒+0.50*活)-1.00*地x+0.38*竖地", 21 + 5 - 3 + 0.38f * 2, 1, 0},
      {"ZUT标准组合:1.00*恒+1.00*雪", 21, 1, 1},
      {"ZUT标准组合:恒+1.00*活", 10, 0, 1},
      {"ZUT标准组合:1.00*(恒+0.50*活", 5, 0, 1},
      {"ZUT标准组合:1.00*恒+", 21, 1, 1},
      {"附加标准组合:1.00*恒+1.00*雪", 1, 0, 0},
      {"标准组合:1.00*恒", 0, 0, 0},
  };
  for (const auto& c : cases) {
    set_formulas({c.formula});
    NodeLoadManager.chosen[0] = 0;
    NodeLoadManager.chosen_count = 1;
    transcript.clear();
    int32_t node = 7, i = 1;
    float v[5] = {9, 9, 9, 9, 9};
    GETDESIGNLOADDATA(node, i, v);
    EXPECT_NEAR(v[0], c.c0, kLoadTolerance) << c.formula;
    EXPECT_NEAR(v[1], c.c1, kLoadTolerance) << c.formula;
    EXPECT_EQ(v[4], 0.0f);
    EXPECT_EQ(static_cast<int>(transcript.count("公式中荷载名称不规范!请修正!")), c.messages) << c.formula;
    float h[5];
    GETDHZ(node, i, h);
    EXPECT_EQ(std::memcmp(h, v, sizeof v), 0);
  }
  // c0 = 1.35 x 11 + 0.98 x 4
  set_formulas({"HV基本组合:1.35*恒+0.70*1.40*活"});
  NodeLoadManager.chosen_count = 1;
  int32_t three = 3, one = 1;
  float worked[5];
  GETDESIGNLOADDATA(three, one, worked);
  EXPECT_NEAR(worked[0], 18.77f, kLoadTolerance);

  set_formulas({"ZUT标准组合:1.00*恒+1.00*活"});
  NodeLoadManager.chosen_count = 1;
  struct Zero {
    int32_t node, i;
  } zeros[] = {{2, 1}, {0, 1}, {-1, 1}, {7, 0}, {7, 2}, {7, -1}};
  for (const auto& z : zeros) {
    int32_t node = z.node, i = z.i;
    float v[5] = {9, 9, 9, 9, 9};
    GETDESIGNLOADDATA(node, i, v);
    for (float x : v) EXPECT_EQ(x, 0.0f) << "node " << z.node << " formula " << z.i;
    GETDHZ(node, i, v);
    for (float x : v) EXPECT_EQ(x, 0.0f);
  }
  int32_t node = 8, i = 1;
  float v[5];
  GETDESIGNLOADDATA(node, i, v);
  EXPECT_EQ(v[0], 0.0f) << "a node without loads, after the first load's node";

  // The factor of the live loads multiplies every live vector.
  float factors[15];
  GETLOADFACTORSET(factors);
  factors[13] = 2.0f;
  SETLOADFACTORSET(factors);
  node = 7;
  GETDESIGNLOADDATA(node, i, v);
  EXPECT_NEAR(v[0], 21 + 2 * 8 + 2 * 2, kLoadTolerance);
}

TEST_F(FormulasTest, DesignLoadsOnALineCarryTwoComponents) {
  line_load(1, 1, 1.0f, 4, 0.5f);
  line_load(4, 1, 10.0f, 4, 2.0f);
  line_load(4, 2, 3.0f, 4);
  line_load(0, 1, 7.0f, 4);  // a load of no source: what a formula naming none reads
  SORTLINELOADDATA();
  struct Case {
    const char* formula;
    float w1, w2;
  } cases[] = {
      {"ZUT基本组合:1.20*恒+1.40*活", 1.2f * 11 + 1.4f * 3, 1.2f * 2.5f},
      {"附加标准组合:1.00*恒", 1, 0.5f},
      {"标准组合:1.00*恒", 8, 0.5f},
  };
  for (const auto& c : cases) {
    set_formulas({c.formula});
    NodeLoadManager.chosen_count = 1;
    int32_t line = 4, i = 1;
    float v[3] = {9, 9, 9};
    GETDESIGNLINELOADDATA(line, i, v);
    EXPECT_NEAR(v[0], c.w1, kLoadTolerance) << c.formula;
    EXPECT_NEAR(v[1], c.w2, kLoadTolerance) << c.formula;
    EXPECT_EQ(v[2], 0.0f) << "the third component is never carried";
    float x[3] = {9, 9, 9};
    GETXHZ(line, i, x);
    EXPECT_EQ(std::memcmp(x, v, sizeof v), 0);
    i = 0;
    GETXHZ(line, i, x);
    for (float w : x) EXPECT_EQ(w, 0.0f);
  }
}

// On a sorted list the node's records are found by search; on the same records in the same order
// without the sort's flag, by a walk from the start. Both give every design load alike.
TEST_F(FormulasTest, TheSearchOnASortedListAndTheWalkGiveTheSameDesignLoads) {
  auto fill = [] {
    for (int32_t node = 1; node <= 30; node += 2) {
      for (int32_t kase : {1, 2}) node_load(1, kase, static_cast<float>(kase), node);
      for (int32_t kase : {1, 2, 3, 5, 7, 8}) node_load(4, kase, static_cast<float>(node * 10 + kase), node);
    }
  };
  std::vector<std::string> texts;
  for (const char* t : {"ZUT基本组合:1.20*恒+1.40*活", "ZUT标准组合:1.00*(恒+0.50*活+0.50*吊1)+1.00*地x+0.38*竖地",
                        "附加标准组合:1.00*恒+1.00*活", "ZUT基本组合:1.20*恒-1.40*风x+0.70*1.40*活"})
    texts.push_back(t);
  auto design_loads = [&] {
    set_formulas(texts);
    CHOICECOMFORMULA();
    std::vector<float> out;
    for (int32_t node = 0; node <= 31; ++node)
      for (int32_t i = 1; i <= NLOAD(); ++i) {
        float v[5];
        GETDESIGNLOADDATA(node, i, v);
        out.insert(out.end(), v, v + 5);
      }
    return out;
  };
  // Filled in node order and key order, the list is sorted without being known to be.
  fill();
  ASSERT_FALSE(NodeLoadManager.loads.KnownSorted());
  const auto walked = design_loads();
  reset_module_state();
  fill();
  SORTLOADDATA();
  ASSERT_TRUE(NodeLoadManager.loads.KnownSorted());
  EXPECT_EQ(design_loads(), walked);
  EXPECT_EQ(NLOAD(), 4);
}

}  // namespace
}  // namespace qm
