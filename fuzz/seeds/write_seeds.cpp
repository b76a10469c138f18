// Writes the seed files of the fuzz targets that read whole files, each with the project's own writer:
// the slab data file (today's writer and the old-layout writer), the bar-schedule file, the host model
// (the model builder), "WORK.FNM" (a few names as the host leaves them), the formula file (the
// module's defaults and two hand-written ones), drawing files (the DXF writer), the plate
// finite-element results "TOSGT1.ZF" (the tests' writer) and the elastic-foundation-beam companion
// file "dqwj.ef" (the tests' beam-results writer, through the record-file runtime). Run from the
// build tree:
//   fuzz_seeds fuzz/corpus
// The files go to <folder>/<target>/, replacing files of the same name; nothing else there is touched.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/net_data.h"
#include "blocks/reintable_block.h"
#include "components/formula_file.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fixtures/beam_results.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/old_slab_files.h"
#include "fixtures/sheet_blocks.h"
#include "fixtures/plate_results.h"
#include "fuzz/scratch_folder.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/transcript.h"
#include "slabfile/schedule_files.h"
#include "slabfile/slab_file.h"
#include "slabfile/slab_file_blocks.h"

namespace {
namespace fs = std::filesystem;
namespace sf = qm::slab_file;

fs::path out_root;

void keep(const fs::path& written, const std::string& target, const std::string& name) {
  fs::create_directories(out_root / target);
  fs::copy_file(written, out_root / target / name, fs::copy_options::overwrite_existing);
  std::printf("%s/%s: %ju bytes\n", target.c_str(), name.c_str(), static_cast<uintmax_t>(fs::file_size(written)));
}

void keep_bytes(const std::vector<unsigned char>& bytes, const std::string& target, const std::string& name) {
  const fs::path scratch = "seed.bin";
  FILE* f = std::fopen(scratch.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  keep(scratch, target, name);
}

void name_slab_file(const char* name) {
  qm::NameField& f = qm::CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, name, std::strlen(name));
  f.length = static_cast<int32_t>(std::strlen(name));
}

// The sample slab with BLOCKS of its two slab blocks: every kind of record is there, and the files
// stay small.
std::unique_ptr<sf::SlabImage> seed_slab(int32_t blocks) {
  auto image = qmtest::sample_slab();
  image->block_count = blocks;
  return image;
}

void slab_seeds() {
  qmtest::reset_module_and_host();
  name_slab_file("A-WQRAFT1.REI");
  sf::commit(*seed_slab(1));
  qm::WRITE_QUILLMARREIN_DATA();
  if (!qm::LAST_SLAB_WRITE_OK()) std::abort();
  keep("A-WQRAFT1.REI", "slab_file", "newest.rei");
  // Without the block's 48 kB the fuzzer's changes land on the other records more often.
  qmtest::reset_module_and_host();
  name_slab_file("A-WQRAFT1.REI");
  sf::commit(*seed_slab(0));
  qm::WRITE_QUILLMARREIN_DATA();
  if (!qm::LAST_SLAB_WRITE_OK()) std::abort();
  keep("A-WQRAFT1.REI", "slab_file", "newest_no_block.rei");
  // Older layouts without a slab block (its record is the same bytes in each), and one with it.
  for (int32_t v : {200311, 200501, 200504, 200507, 200603, 200611}) {
    if (!qmtest::write_old_slab_file("old.rei", *seed_slab(0), v)) std::abort();
    keep("old.rei", "slab_file", "layout_" + std::to_string(v) + ".rei");
  }
  if (!qmtest::write_old_slab_file("old.rei", *seed_slab(1), 200410, true)) std::abort();
  keep("old.rei", "slab_file", "layout_200410_block.rei");
}

void schedule_seeds() {
  qmtest::reset_module_and_host();
  for (int32_t rows : {0, 1, 3}) {
    qm::CREINTABLE.row_count = rows;
    for (int32_t i = 1; i <= rows; ++i) {
      qm::REINTABLE_ROW& r = qm::CREINTABLE.row(i);
      std::memset(&r, 0, sizeof r);
      r.mark = static_cast<float>(i);
      r.bar_count = 10 * i;
      r.grade = 3;
      r.diameter = 12 + 2 * i;
      r.spacing = 200;
      r.shape = i;
      for (int k = 0; k < 7; ++k) r.sizes[k] = 1000 * i + k;
      r.straight_length = 6000;
      r.code = 10 + i;
      r.deducted_count = i - 1;
      for (int k = 0; k < i - 1; ++k) r.deducted[k] = k + 2;
      r.merged_layouts = 1;
      r.first_layout_count = 10 * i;
    }
    int32_t k = rows == 1 ? 2 : 1;
    qm::WRITE_REINTABLEDATA(k);
    keep(k == 1 ? "Quillmar.TAB" : "Inquire.TAB", "schedule_files", "rows_" + std::to_string(rows) + ".tab");
  }
}

// The small raft with every optional group in use as well.
qmtest::ModelBuilder model_with_optional_groups() {
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  qm::WqPileType type;
  type.w1 = 1;
  type.w2 = 600;
  type.w3 = 12.0f;
  int t = b.pile_type(type, "P1", qm::GBK("桩一"));
  b.pile(t, 1000.0f, 1000.0f, 0.0f, 1.0f);
  qm::WqPileCap cap;
  cap.outline_kind = 0;
  cap.steps = 1;
  cap.step_ints = {1};
  cap.piles = {{t, 0.0f, 0.0f, 0.0f}};
  cap.step_reals = {800.0f};
  b.pile_cap(cap, "CT1");
  b.cap_type("CT1", 2.0f);
  std::array<float, 40> kind{};
  kind[0] = 1;
  kind[1] = 2;
  for (int i = 2; i < 40; ++i) kind[i] = 100.0f * i;
  b.cap_kind(kind, "J1");
  b.cap_placement({1, 1, 0, 0, 0});
  b.col_cap_kind({1, 2, 3, 4});
  b.col_cap({1, 1, 1, 2.5f});
  qm::WqPolySection poly;
  poly.id = 1;
  poly.part_ids = {1};
  poly.point_counts = {4};
  poly.points = {{0, 0}, {500, 0}, {500, 500}, {0, 500}};
  poly.name = qm::wq_text<16>("POLY1");
  b.poly_section(poly);
  qm::WqPostCastStrip strip;
  strip.word = 1;
  strip.reals = {1, 2, 3, 4, 5};
  b.post_cast_strip(strip);
  return b;
}

void model_seeds() {
  const qmtest::ModelBuilder raft = qmtest::small_raft_model();
  qmtest::ModelWriteOptions old34, old41;
  old34.last_group = 34;
  old41.last_group = 41;
  keep_bytes(raft.bytes(), "model_reader", "small_raft.wq");
  keep_bytes(raft.bytes(old34), "model_reader", "small_raft_34.wq");
  keep_bytes(raft.bytes(old41), "model_reader", "small_raft_41.wq");
  keep_bytes(model_with_optional_groups().bytes(), "model_reader", "optional_groups.wq");
  keep_bytes(raft.bytes(), "model_file", "small_raft.wq");
  keep_bytes(raft.bytes(old34), "model_file", "small_raft_34.wq");
  keep_bytes(model_with_optional_groups().bytes(), "model_file", "optional_groups.wq");
}

void project_name_seeds() {
  auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
  keep_bytes(text("PROJ1   \r\nsecond line\r\n"), "project_name", "plain.fnm");
  keep_bytes(text(qm::GBK("工程一") + "\n"), "project_name", "gbk.fnm");
  keep_bytes(text("name without end"), "project_name", "no_line_end.fnm");
  keep_bytes(text("..\\other\r\n"), "project_name", "path.fnm");
}

// The formula file as the module writes its defaults, a short hand-written one with marks, tabs,
// an empty line and LF alone, and one with a group, a subtraction and an unknown load name.
void formula_file_seeds() {
  qmtest::reset_module_and_host();
  qm::WRITEDEFAULTCOMFORMULAWQ();
  keep("ComFml.wq", "formula_file", "defaults.wq");
  auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
  keep_bytes(text(qm::GBK("  **ZUT标准组合:1.00*恒+1.00*活\r\n\t*HV基本组合:1.35*恒+0.70*1.40*活\r\n\r\n"
                          "附加标准组合:1.00*恒\nKQ标准组合:1.00*恒+1.00*风x")),
             "formula_file", "hand_written.wq");
  keep_bytes(text(qm::GBK("ZUT基本组合:1.20*(恒+0.50*活+0.50*吊1)-0.20*1.40*风y-1.30*地y+0.50*竖地\r\n"
                          "ZUT标准组合:1.00*恒+1.00*雪\r\nZUT标准组合:恒+1.00*(活\r\n")),
             "formula_file", "groups_and_faults.wq");
  qmtest::reset_module_and_host();
}

// The sheet blocks as our writer writes them, a figure of every kind it writes, and the forms of a
// later release (light polylines, padded codes, CRLF) that other programs write.
void dxf_seeds() {
  if (!qmtest::write_sheet_blocks(".")) std::abort();
  keep("BTL.T", "dxf_reader", "title_block.dxf");
  keep("HQL.T", "dxf_reader", "countersign_block.dxf");
  qmp::Figure every;
  auto add = [&](qmp::EntityKind kind, std::vector<double> x, std::vector<double> y) -> qmp::Entity& {
    qmp::Entity e;
    e.kind = kind;
    e.x = std::move(x);
    e.y = std::move(y);
    e.pen.colour = 3;
    return every.add(std::move(e));
  };
  add(qmp::EntityKind::Line, {0, 10}, {0, 5});
  add(qmp::EntityKind::Polyline, {0, 10, 10}, {0, 0, 5});
  add(qmp::EntityKind::Hatch, {0, 10, 10}, {0, 0, 5});
  add(qmp::EntityKind::Arc, {5}, {5}).size = {3, 30, 150, 0};
  add(qmp::EntityKind::Circle, {5}, {5}).size = {2, 0, 360, 0};
  qmp::Entity& t = add(qmp::EntityKind::Text, {1}, {2});
  t.text = qm::GBK("图名");
  t.size = {3.5, 2.5, 90, 0};
  t.halign = t.valign = 2;
  add(qmp::EntityKind::PointMark, {1}, {1});
  std::string error;
  if (!qmp::write_dxf(every, {}, "every.dxf", error)) std::abort();
  keep("every.dxf", "dxf_reader", "every_kind.dxf");
  const std::string later =
      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1024\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLWPOLYLINE\r\n 62\r\n256\r\n 90\r\n3\r\n 70\r\n1\r\n"
      " 10\r\n0.0\r\n 20\r\n0.0\r\n 10\r\n20\r\n 20\r\n0\r\n 10\r\n20\r\n 20\r\n75\r\n"
      "  0\r\nTEXT\r\n 10\r\n2.5\r\n 20\r\n3\r\n 40\r\n2.5\r\n  1\r\nDESIGN\r\n 72\r\n1\r\n 11\r\n4\r\n 21\r\n3\r\n"
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  keep_bytes(std::vector<unsigned char>(later.begin(), later.end()), "dxf_reader", "later_release.dxf");
}

void plate_results_seeds() {
  auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
  qmtest::PlateResultsSpec two_bays = qmtest::two_bay_plate_results();
  keep_bytes(text(qmtest::plate_results_text(two_bays)), "plate_results", "two_bays.zf");
  // A region without bars between the two, whose corner lines are read and dropped.
  qmtest::PlateResultsSpec with_empty = two_bays;
  with_empty.regions.insert(with_empty.regions.begin() + 1, {0, 0, 0, 0, {{1, 1}, {2, 1}, {2, 2}}});
  keep_bytes(text(qmtest::plate_results_text(with_empty)), "plate_results", "empty_region_between.zf");
  keep_bytes(text(qmtest::plate_results_text({})), "plate_results", "no_regions.zf");
  const std::string whole = qmtest::plate_results_text(two_bays);
  keep_bytes(text(whole.substr(0, whole.size() / 2)), "plate_results", "cut_short.zf");
}

// "dqwj.ef" beside the example raft's "EF_DATA.EF": as written, with every moment 0, cut inside its
// last record, and with its third record missing.
void beam_results_seeds() {
  const fs::path folder = "beam";
  fs::create_directories(folder);
  auto companion = [&](const qmtest::BeamResultsSpec& spec) {
    if (!qmtest::write_beam_results(folder, spec)) std::abort();
    const fs::path file = folder / "dqwj.ef";
    std::vector<unsigned char> bytes(static_cast<size_t>(fs::file_size(file)));
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
    return bytes;
  };
  qmtest::BeamResultsSpec spec = qmtest::example_beam_slab_results();
  const std::vector<unsigned char> example = companion(spec);
  keep_bytes(example, "beam_results", "example.ef");
  for (auto& e : spec.elements) e.moment = 0.0f, e.flag = 0;
  for (auto& u : spec.units) u.first_moment = u.second_moment = 0.0f;
  keep_bytes(companion(spec), "beam_results", "no_moments.ef");
  keep_bytes(std::vector<unsigned char>(example.begin(), example.end() - 6), "beam_results", "cut_short.ef");
  // Record 1 holds 4 units x 12 bytes, record 2 the 27 moments: each framed by 8 bytes.
  const size_t two_records = (8 + 48) + (8 + 27 * 4);
  keep_bytes(std::vector<unsigned char>(example.begin(), example.begin() + static_cast<long>(two_records)),
             "beam_results", "two_records.ef");
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
    return 2;
  }
  out_root = fs::absolute(argv[1]);
  const std::string dir = qmfuzz::make_temp_folder("seeds");
  if (chdir(dir.c_str()) != 0) return 1;
  qmp::set_transcript_sink(nullptr);
  slab_seeds();
  schedule_seeds();
  model_seeds();
  project_name_seeds();
  formula_file_seeds();
  dxf_seeds();
  plate_results_seeds();
  beam_results_seeds();
  fs::current_path(out_root);
  fs::remove_all(dir);
  return 0;
}
