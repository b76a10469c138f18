// Component names from the model's name tables, and the material labels of strip-footing kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/gbk.h"
#include "blocks/model_blocks.h"
#include "components/component_names.h"
#include "platform/host/host_blocks.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

// Blanks the strip, footing-beam, tie-beam and wall-beam name tables, plants a few names and reads
// them back through four routines sharing one signature. SetName pads with blanks and writes no
// terminating zero, cutting text at 20 characters, so an entry may be completely full. The check
// covers the whole 20-character result and the bytes just past it.
void SetName(char (&entry)[20], const char* text) {
  std::memset(entry, ' ', 20);
  std::memcpy(entry, text, std::min<size_t>(std::strlen(text), 20));
}

class NamesTest : public SectionHostTest {
 protected:
  // The base set-up runs first, then every entry becomes 20 blanks, so an entry the test does not
  // name reads as an empty name.
  void SetUp() override {
    SectionHostTest::SetUp();
    for (auto& e : CWQMODEL.strip_section_names) SetName(e, "");
    for (auto& e : CFBEAM.names) SetName(e, "");
    for (auto& e : qmp::CDLQL.lbeam_names) SetName(e, "");
    for (auto& e : qmp::CDLQL.qbeam_names) SetName(e, "");
  }
};

using NameRoutine = void (*)(int32_t&, char*, int32_t);

TEST_F(NamesTest, NamesComeBackTrimmedAndTerminated) {
  SetName(CWQMODEL.strip_section_names[2], "TJ3  ");
  SetName(CFBEAM.names[0], "  JL-1");
  SetName(qmp::CDLQL.lbeam_names[4], "LL-A");
  SetName(qmp::CDLQL.qbeam_names[199], "QL-LAST");
  SetName(CFBEAM.names[1], "ABCDEFGHIJKLMNOPQRST");
  int32_t poly = 0, one = 1, part = 2, count = 3;
  float x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  // The cases table below copies poly when it is built, so the polygon has to be registered before
  // it.
  TjPolySectionMap.SetTjPolySec(poly, one, &part, &count, x, y, "POLY-A");
  struct Case {
    const char* what;
    NameRoutine routine;
    int32_t id;
    std::string expect;  // the whole 20-character buffer
  } cases[] = {
      {"trailing blanks dropped", GETTJNAME, 3, std::string("TJ3") + '\0' + std::string(16, ' ')},
      {"blank entry", GETTJNAME, 4, std::string(1, '\0') + std::string(19, ' ')},
      {"polygon id takes the polygon's name", GETTJNAME, poly, std::string("POLY-A") + '\0' + std::string(13, ' ')},
      {"polygon id the map does not hold", GETTJNAME, 12345, std::string(1, '\0') + std::string(19, ' ')},
      {"beyond the name table", GETTJNAME, 2001, std::string(1, '\0') + std::string(19, ' ')},
      {"leading blanks kept", GETFBEAMNAME, 1, std::string("  JL-1") + '\0' + std::string(13, ' ')},
      {"a full name leaves no room for the zero", GETFBEAMNAME, 2, "ABCDEFGHIJKLMNOPQRST"},
      {"tie beam list", GETLBEAMNAME, 5, std::string("LL-A") + '\0' + std::string(15, ' ')},
      {"wall beam list", GETQBEAMNAME, 200, std::string("QL-LAST") + '\0' + std::string(12, ' ')},
      {"zero id", GETQBEAMNAME, 0, std::string(1, '\0') + std::string(19, ' ')},
  };
  for (auto& c : cases) {
    char buffer[24];
    // The # filler shows up any byte a routine fails to write. For "TJ3" all 20 places are
    // accounted for: 3 letters, the zero and 16 blanks.
    std::memset(buffer, '#', sizeof buffer);
    int32_t id = c.id;
    c.routine(id, buffer, 20);
    EXPECT_EQ(std::string(buffer, 20), c.expect) << c.what;
    // The routine is told 20, so the last 4 of the 24 bytes must still hold the filler.
    EXPECT_EQ(std::string(buffer + 20, 4), "####") << c.what;
  }
}

}  // namespace
}  // namespace qm
