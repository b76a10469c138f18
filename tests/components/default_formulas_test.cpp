// The default combination formulas and the load factors they are built from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"

namespace qm {
namespace {

class DefaultFormulasTest : public qmtest::FreshBlocks {
 protected:
  // The defaults are written as "ComFml.wq" into a scratch folder.
  void Generate() {
    qmtest::CurrentDir here(dir.path());
    WRITEDEFAULTCOMFORMULAWQ();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& f : NodeLoadManager.formulas) out.push_back(qmp::gbk_to_utf8(f->text));
    return out;
  }
  qmtest::ScratchDir dir;
};

TEST_F(DefaultFormulasTest, The824FormulasWithTheirTellingRows) {
  Generate();
  const auto& formulas = NodeLoadManager.formulas;
  ASSERT_EQ(formulas.size(), 824u);
  // The rows as the formula file writes them (a leading * marks a marked formula), with the default
  // factors: 0.38 is the standard vertical-earthquake factor 0.5 / 1.3 in 4-byte reals.
  struct Row {
    size_t position;  // from 1
    const char* text;
  } rows[] = {
      {1, "附加标准组合:1.00*恒+1.00*活"},
      {6, "*HV准永久组合:1.00*恒+0.50*活"},
      {12, "砖混基本组合:1.35*恒+0.70*1.40*活"},
      {13, "*ZUT标准组合:1.00*恒+1.00*活"},
      {17, "ZUT标准组合:1.00*恒-1.00*风y"},
      {86, "*ZUT标准组合:1.00*(恒+0.50*活)+1.00*地x+0.38*竖地"},
      {126, "*ZUT准永久组合:1.00*恒+0.50*活"},
      {128, "*ZUT基本组合:1.35*恒+0.70*1.40*活"},
      {137, "*ZUT基本组合:1.20*恒+1.40*活+0.60*1.40*风x"},
      {149, "ZUT基本组合:1.20*恒+1.40*吊1+0.70*1.40*活"},
      {201, "*ZUT基本组合:1.20*(恒+0.50*活)+1.30*地x+0.50*竖地"},
      {240, "ZUT基本组合:1.20*(恒+0.50*活+0.50*吊4)-0.20*1.40*风y-1.30*地y+0.50*竖地"},
      {242, "KQ标准组合:1.00*恒+1.00*风x"},
  };
  for (const Row& r : rows) {
    const CComFormula& f = *formulas[r.position - 1];
    const std::string shown = (f.marked ? "*" : "") + qmp::gbk_to_utf8(f.text);
    EXPECT_EQ(shown, r.text) << "position " << r.position;
    EXPECT_EQ(f.chosen, 0);
  }
  // The blocks: 12 formulas, then ZUT 228, KQ 128, MIRTA 228, KELDA 228.
  const auto texts = Texts();
  auto source_run = [&](size_t from, size_t count, const std::string& name) {
    for (size_t p = from; p < from + count; ++p)
      if (texts[p].rfind(name, 0) != 0) return false;
    return true;
  };
  EXPECT_TRUE(source_run(12, 228, "ZUT"));
  EXPECT_TRUE(source_run(240, 128, "KQ"));
  EXPECT_TRUE(source_run(368, 228, "MIRTA"));
  EXPECT_TRUE(source_run(596, 228, "KELDA"));
  for (const auto& t : texts)
    EXPECT_FALSE(t.find("KQ") != std::string::npos && t.find('-') != std::string::npos) << t;
}

TEST_F(DefaultFormulasTest, AFifthFactorOf1Point5ChangesTheBasicPassAndTheFirstBlockOnly) {
  Generate();
  const auto before = Texts();
  float factors[15];
  GETLOADFACTORSET(factors);
  ASSERT_FLOAT_EQ(factors[3], 1.4f);
  factors[3] = 1.5f;  // e4, the factor of the variable loads in basic combinations
  SETLOADFACTORSET(factors);
  Generate();
  const auto after = Texts();
  ASSERT_EQ(after.size(), before.size());
  // e4 prints as 1.40 and no other factor does: the changed formulas are exactly those, each with
  // every 1.40 become 1.50. Worked by hand: the first block's third and fourth formulas of its three
  // sources, and every basic formula but groups 7 and 9 (94 for ZUT, MIRTA and KELDA, 54 for KQ).
  size_t changed = 0;
  for (size_t p = 0; p < before.size(); ++p) {
    std::string expect = before[p];
    for (size_t at = expect.find("1.40"); at != std::string::npos; at = expect.find("1.40", at)) expect.replace(at, 4, "1.50");
    EXPECT_EQ(after[p], expect) << "position " << p + 1;
    if (after[p] != before[p]) {
      ++changed;
      EXPECT_TRUE(p < 12 ? p % 4 >= 2 : before[p].find("基本组合") != std::string::npos) << before[p];
    }
  }
  EXPECT_EQ(changed, 6u + 3u * 94u + 54u);
}

TEST_F(DefaultFormulasTest, TheFactorCopiesRunInTheirOwnOrder) {
  float factors[15];
  GETLOADFACTORSET(factors);
  const float expect[15] = {1.35f, 1.2f, 1.0f, 1.4f, 0.7f, 0.5f, 0.6f, 0.5f, 1.3f, 0.5f, 0.2f, 0.7f, 0.0f, 1.0f, 1.0f};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(factors[k], expect[k]) << "entry " << k + 1;

  for (int k = 0; k < 15; ++k) factors[k] = static_cast<float>(k + 1);
  factors[14] = 2.7f;
  SETLOADFACTORSET(factors);
  EXPECT_EQ(LoadFactorSet.e7, 7.0f);
  EXPECT_EQ(LoadFactorSet.e10, 8.0f);
  EXPECT_EQ(LoadFactorSet.e13, 11.0f);
  EXPECT_EQ(LoadFactorSet.e8, 12.0f);
  EXPECT_EQ(LoadFactorSet.e14, 14.0f);
  EXPECT_EQ(LoadFactorSet.e15, 2) << "a real converts by truncation";
  struct Case {
    float value;
    int32_t e15;
  } cases[] = {{-3.9f, -3},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {1e10f, std::numeric_limits<int32_t>::max()},
               {-1e10f, std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) {
    factors[14] = c.value;
    SETLOADFACTORSET(factors);
    EXPECT_EQ(LoadFactorSet.e15, c.e15) << c.value;
  }
  reset_module_state();
  EXPECT_EQ(LoadFactorSet.e4, 1.4f) << "the reset brings back the factors of the load";
}

}  // namespace
}  // namespace qm
