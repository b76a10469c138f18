// The example project as an engineer runs it: a new slab formed from the host model, every page,
// a save; then the next day the old slab data file is read back and the net is the same. The net
// page's drawing is compared with its reviewed dump, and the dump with the DXF file of the same run.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"

namespace {

// Tests must call Debian's interpreter, where python3-ezdxf installs.
constexpr const char* kPython = "/usr/bin/python3";

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string script_text(const std::filesystem::path& p) { return read_file(p); }

std::string run_command(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// ezdxf's view of a DXF file, one entity a line: type, layer, then the geometry in the dump's own
// form (points x,y to 0.01, radius and angles, a text's height and characters).
std::string entities_read_by_ezdxf(const std::filesystem::path& dxf, const std::filesystem::path& scratch) {
  std::filesystem::path script = scratch / "entities.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "f = lambda v: '%.2f' % (0.0 if abs(v) < 0.005 else v)\n"
                           "p = lambda v: f(v.x) + ',' + f(v.y)\n"
                           "for e in doc.modelspace():\n"
                           "    t, l = e.dxftype(), e.dxf.layer\n"
                           "    if t == 'LINE': print(t, l, p(e.dxf.start), p(e.dxf.end))\n"
                           "    elif t == 'ARC': print(t, l, p(e.dxf.center), 'r=' + f(e.dxf.radius),\n"
                           "                           'from=' + f(e.dxf.start_angle), 'to=' + f(e.dxf.end_angle))\n"
                           "    elif t == 'CIRCLE': print(t, l, p(e.dxf.center), 'r=' + f(e.dxf.radius))\n"
                           "    elif t == 'TEXT': print(t, l, p(e.dxf.insert), 'h=' + f(e.dxf.height), e.dxf.text)\n"
                           "    elif t == 'POINT': print(t, l, p(e.dxf.location))\n"
                           "    elif t == 'POLYLINE': print(t, l, *[p(v.dxf.location) for v in e.vertices])\n"
                           "    else: print(t, l)\n";
  return run_command(std::string(kPython) + " '" + script.string() + "' '" + dxf.string() + "' 2>&1");
}

// The same view of a dump: each entity as the DXF writer stores it (code marks and texts as TEXT).
std::string entities_of_dump(const std::string& dump) {
  std::string out;
  std::stringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream words(line);
    std::string kind, layer, word;
    words >> kind;
    std::getline(words >> std::ws, layer, ' ');
    std::vector<std::string> geometry;
    std::string text;
    while (words >> word) {
      if (word.rfind("tag=", 0) == 0 || word.rfind("colour=", 0) == 0 || word.rfind("type=", 0) == 0 ||
          word.rfind("width=", 0) == 0 || word.rfind("w=", 0) == 0 || word.rfind("angle=", 0) == 0 ||
          word.rfind("align=", 0) == 0)
        continue;
      if (word[0] == '"') text = word.substr(1, word.size() - 2);
      else geometry.push_back(word);
    }
    static const std::map<std::string, std::string> kDxfType = {
        {"line", "LINE"}, {"arc", "ARC"},       {"circle", "CIRCLE"},     {"text", "TEXT"},
        {"codemark", "TEXT"}, {"point", "POINT"}, {"polyline", "POLYLINE"}};
    auto type = kDxfType.find(kind);
    out += (type == kDxfType.end() ? "unexpected " + kind : type->second) + " " + layer.substr(1, layer.size() - 2);
    for (const auto& g : geometry) out += " " + g;
    if (kind == "text" || kind == "codemark") out += " " + text;
    out += "\n";
  }
  return out;
}

TEST(DemoProject, ANewSlabIsSavedAndReadBackWithTheSameNet) {
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto reviewed = qmtest::run_qmhost_reviewed(dir.path(), script_text(dir / "demo.qms"), qmtest::reviewed_dir("demo-raft"));
  const auto& first = reviewed.run;
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_TRUE(reviewed.dumps);
  EXPECT_NE(first.transcript.find("建立新数据文件"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "DEMO-WQRAFT1.REI")) << first.transcript;
  ASSERT_TRUE(std::filesystem::exists(dir / "slab.dxf"));
  std::string formed = read_file(dir / "slab.dxf");
  EXPECT_NE(formed.find("LINE"), std::string::npos);
  EXPECT_NE(formed.find("ARC"), std::string::npos) << "the arc grid line is in the net";

  auto second = qmtest::run_qmhost(dir.path(),
                                   "load\n"
                                   "dialog ok\n"  // preset to the old file, which exists now
                                   "page ID_QUILLMAR_NET enter\n"
                                   "export again.dxf\n"
                                   "page ID_QUILLMAR_NET leave\n"
                                   "close\n"
                                   "dialog ok choice=1\n"  // leave without saving
                                   "unload\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_NE(second.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << second.transcript;
  EXPECT_EQ(read_file(dir / "again.dxf"), formed) << "the net read back from the slab data file is the one formed";
}

TEST(DemoProject, TheDumpOfTheNetAgreesWithTheDxfFileEntityForEntity) {
  if (run_command(std::string(kPython) + " -c 'import ezdxf; print(1)' 2>/dev/null") != "1\n")
    GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  auto run = qmtest::run_qmhost(dir.path(), script_text(dir / "demo.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The net alone, and with its node and line numbers (texts in the DXF file).
  for (const auto& [name, entities] : {std::pair<std::string, int>{"slab", 23}, {"slab-numbers", 92}}) {
    std::string dumped = entities_of_dump(read_file(dir / (name + ".txt")));
    EXPECT_EQ(std::count(dumped.begin(), dumped.end(), '\n'), entities) << dumped;
    EXPECT_EQ(entities_read_by_ezdxf(dir / (name + ".dxf"), dir.path()), dumped) << name;
  }
}

}  // namespace
