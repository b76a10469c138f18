// Fuzzes the formula file: each input is "ComFml.wq" in the current folder, read by
// READCOMFORMULAFILE; then every formula read is chosen against a few loads, shown in brief and
// evaluated at a node and on a line. A taken file holds no formula past the reader's bounds; a
// refused one leaves the formula list as it was; every text query stays inside the caller's text;
// the units are given back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "components/formula_file.h"
#include "components/line_loads.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace {

using qmfuzz::check;

// The formula list a refused file must leave as it was.
const char kBefore[] = "BEFORE";

void set_before() {
  qm::ClearComFormulas();
  qm::NodeLoadManager.formulas.push_back(std::make_unique<qm::CComFormula>());
  qm::NodeLoadManager.formulas.back()->text = kBefore;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("formulas");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink(nullptr);
  qmp::install_headless_graphics();
  // A host program's folder that holds no file: were the ".wq" ever passed over, the defaults would
  // be written there, which the checks below would see as a changed list.
  qmp::headless_graphics().set_setting("WQ", "host/");
  for (int32_t node : {1, 2})
    for (int32_t kase = 1; kase <= 11; ++kase)
      for (int32_t source : {1, 2, 4, 5}) {
        float a3 = 1, a4 = 2, a5 = static_cast<float>(kase), a6 = 0, a7 = 0;
        int32_t s = source, c = kase, n = node;
        qm::UPDATALOADSDATA(s, c, a3, a4, a5, a6, a7, n);
        float w1 = static_cast<float>(kase), w2 = 1, w3 = 0;
        qm::ADDLINELOADSDATA(s, c, w1, w2, w3, n);
      }
  qm::SORTLOADDATA();
  qm::SORTLINELOADDATA();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qmfuzz::put_file("ComFml.wq", data, size);
  set_before();
  qm::READCOMFORMULAFILE();
  check(qmp::headless_graphics().units_in_use().empty(), "a unit was not given back to the host");
  const auto& formulas = qm::NodeLoadManager.formulas;
  const bool refused = formulas.size() == 1 && formulas[0]->text == kBefore;
  if (!refused) {
    check(formulas.size() <= 20000, "more formulas than the reader takes");
    for (const auto& f : formulas) {
      check(f->text.size() <= 1024, "a formula longer than the reader takes");
      check(f->text.find('\0') == std::string::npos, "a formula holds a zero byte");
      check(f->marked == 0 || f->marked == 1, "a marked flag that is neither 0 nor 1");
    }
  }
  qm::CHOICECOMFORMULA();
  const int32_t chosen = qm::NLOAD();
  check(chosen >= 0 && chosen <= 1000, "the chosen count is outside its list");
  for (int32_t i = 0; i <= chosen + 1 && i <= 40; ++i) {
    char text[48];
    std::memset(text, 'x', sizeof text);
    int32_t k = i;
    qm::GETBRIEFCOMFORMULA(k, text, 32);
    check(std::memchr(text, '\0', 32) != nullptr, "a brief form is not terminated inside the text");
    check(std::memcmp(text + 32, "xxxxxxxxxxxxxxxx", 16) == 0, "a brief form went past the text");
    qm::GETSELECTEDCOMFORMULA(k, text, 32);
    check(std::memcmp(text + 32, "xxxxxxxxxxxxxxxx", 16) == 0, "a formula went past the text");
    float node[5], line[3];
    int32_t place = 1 + (i & 1);
    qm::GETDESIGNLOADDATA(place, k, node);
    qm::GETDESIGNLINELOADDATA(place, k, line);
    check(line[2] == 0.0f, "a design line load carries a third component");
  }
  qm::ClearComFormulas();
  std::remove("ComFml.wq");
  return 0;
}
