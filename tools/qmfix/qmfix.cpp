// qmfix: the test builders as a command-line tool, so that an example project can be given a host
// model file and a file can be looked at group by group.
//   qmfix model DIR [--last-group 34|41|51] [--count GROUP=N]... [--stepped]
//                                                                  writes DIR/wqdat.wq (the small raft;
//                                                                  stepped: its east bays deeper)
//   qmfix dump FILE [--first N]                                    prints the file group by group
//   qmfix schedule FILE                                            prints a bar-schedule file row by row
//   qmfix sheet-blocks DIR                                         writes DIR/BTL.T and DIR/HQL.T
//   qmfix beam-results DIR [--type3]                                writes DIR/EF_DATA.ef and DIR/dqwj.ef
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "fixtures/beam_results.h"
#include "fixtures/model_builder.h"
#include "fixtures/schedule_dump.h"
#include "fixtures/sheet_blocks.h"

namespace {

int usage() {
  std::cerr << "usage: qmfix model DIR [--last-group 34|41|51] [--count GROUP=N]... [--stepped]\n"
               "       qmfix dump FILE [--first N]\n"
               "       qmfix schedule FILE\n"
               "       qmfix sheet-blocks DIR\n"
               "       qmfix beam-results DIR [--type3]\n";
  return 2;
}

bool to_int(const std::string& s, int& v) {
  char* end = nullptr;
  long x = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return false;
  v = static_cast<int>(x);
  return true;
}

int model(int argc, char** argv) {
  if (argc < 3) return usage();
  qmtest::ModelWriteOptions o;
  bool stepped = false;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--stepped") {
      stepped = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    std::string v = argv[++i];
    if (a == "--last-group") {
      if (!to_int(v, o.last_group)) return usage();
    } else if (a == "--count") {
      auto eq = v.find('=');
      int g = 0, n = 0;
      if (eq == std::string::npos || !to_int(v.substr(0, eq), g) || !to_int(v.substr(eq + 1), n)) return usage();
      o.count_word[g] = n;
    } else {
      return usage();
    }
  }
  std::filesystem::path file = std::filesystem::path(argv[2]) / "wqdat.wq";
  (stepped ? qmtest::stepped_raft_model() : qmtest::small_raft_model()).write(file, o);
  std::cout << "wrote " << file.string() << "\n";
  return 0;
}

int dump(int argc, char** argv) {
  if (argc < 3) return usage();
  int first = 3;
  if (argc == 5 && std::string(argv[3]) == "--first") {
    if (!to_int(argv[4], first)) return usage();
  } else if (argc != 3) {
    return usage();
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "qmfix: cannot open " << argv[2] << "\n";
    return 1;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << qmtest::dump_model_file(bytes, first);
  return 0;
}

// "Quillmar.TAB" or "Inquire.TAB": the count, then each row's mark and the words w2..w20, w119, w120.
int schedule(int argc, char** argv) {
  if (argc != 3) return usage();
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "qmfix: cannot open " << argv[2] << "\n";
    return 1;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << qmtest::dump_schedule_file(bytes);
  return 0;
}

// The title block and the countersign block of a drawing frame, as drawing files of the host.
int sheet_blocks(int argc, char** argv) {
  if (argc != 3) return usage();
  if (!qmtest::write_sheet_blocks(argv[2])) {
    std::cerr << "qmfix: cannot write the sheet blocks into " << argv[2] << "\n";
    return 1;
  }
  std::cout << "wrote " << (std::filesystem::path(argv[2]) / "BTL.T").string() << " and "
            << (std::filesystem::path(argv[2]) / "HQL.T").string() << "\n";
  return 0;
}

// The elastic-foundation-beam results of the small raft: a beam-slab foundation with supports, a
// region and four units, or (--type3) foundation type 3 with the region and column-bottom bars.
int beam_results(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "--type3")) return usage();
  const bool type3 = argc == 4;
  const qmtest::BeamResultsSpec spec =
      type3 ? qmtest::example_column_bottom_results() : qmtest::example_beam_slab_results();
  if (!qmtest::write_beam_results(argv[2], spec)) {
    std::cerr << "qmfix: cannot write the beam results into " << argv[2] << "\n";
    return 1;
  }
  std::cout << "wrote " << (std::filesystem::path(argv[2]) / "EF_DATA.ef").string() << " and "
            << (std::filesystem::path(argv[2]) / "dqwj.ef").string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string verb = argv[1];
  try {
    if (verb == "model") return model(argc, argv);
    if (verb == "dump") return dump(argc, argv);
    if (verb == "schedule") return schedule(argc, argv);
    if (verb == "sheet-blocks") return sheet_blocks(argc, argv);
    if (verb == "beam-results") return beam_results(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "qmfix: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
