// Reading the host model: the file through the record-file runtime into an image, then (only when it
// was read without fault) the image into the blocks and the stores.
#include "model/model_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace recio = qmp::recio;

namespace {

// The direct-access records of the open model file.
class RecioRecordSource : public WqRecordSource {
 public:
  explicit RecioRecordSource(int unit) : unit_(unit) {}
  // Passes the whole byte count to one direct read that starts at the given record. Whatever
  // status other than kOk the runtime gives, the parser sees only false.
  bool read_records(int32_t record, void* dst, std::size_t bytes) override {
    return recio::read_direct(unit_, record, {recio::Bytes{dst, bytes}}) == recio::kOk;
  }

 private:
  // The unit is borrowed: this class neither opens nor closes it. read_model_file closes it after
  // the parse, and RWTJPOLYSECT leaves it open for its caller.
  int unit_;
};

// A free unit number for the file from the host, given back after closing. Without a host graphics
// object (the module's own tests) the wrapper answers nothing; the first unit no file holds serves.
struct FileUnit {
  int32_t number = 0;
  // Remembers who supplied the number, because only a number that came from the host may go back
  // to it through CFG_FREEUNIT.
  bool from_host = false;
};
FileUnit take_unit() {
  FileUnit u;
  // The number starts at 0, so a call that leaves it alone counts as no answer and the search
  // below takes over.
  CFG_GETUNIT(u.number);
  u.from_host = u.number > 0;
  // The search tries 60 to 999, passes over 914 even when no file holds it, and stops at the first
  // unopened unit. If it finds none the number stays 0, which read_model_file treats as a file
  // that cannot be opened.
  for (int32_t n = 60; !u.from_host && n < 1000; ++n)
    if (n != 914 && !recio::inquire_unit(n).opened) {
      u.number = n;
      break;
    }
  return u;
}
void give_back_unit(FileUnit& u) {
  if (u.from_host) CFG_FREEUNIT(u.number);
}

// model_failure_text builds its message from this constant, but the prompt in RDWQDAT spells the
// name out itself, so a change of name has to be made in both places.
constexpr std::string_view kModelFileName = "wqdat.wq";

}  // namespace

// Fills the image from the file and touches no block or store; that is left to store_model_image.
// The image is emptied first, so a missing or unopened file leaves an empty model in it. Callers
// must look at status before using the image.
WqParseResult read_model_file(std::string_view project_folder, WqModelImage& image) {
  image = WqModelImage{};
  WqParseResult result;
  std::string name(kModelFileName);
  // The bare name, relative to the current directory, wins over the project folder. The folder is
  // joined without a separator, so it has to end in one: "job/" gives "job/wqdat.wq", while "job"
  // would give "jobwqdat.wq".
  if (!recio::exists(name) && !project_folder.empty()) name = std::string(project_folder) + name;
  if (!recio::exists(name)) {
    result.status = 1;
    result.missing = true;
    result.fault = WqFault::Missing;
    result.reason = "there is no model file";
    return result;
  }
  FileUnit taken = take_unit();
  const int unit = taken.number;
  recio::OpenSpec spec;
  spec.status = recio::FileStatus::Old;
  spec.form = recio::Form::Unformatted;
  spec.access = recio::Access::Direct;
  spec.record_length = 4;
  spec.action = recio::Action::Read;
  // Unit 0 means that no number was found, and the test comes first so that no open is tried on
  // it. This path returns early and therefore has to give the unit back itself.
  if (unit == 0 || recio::open(unit, name, spec) != recio::kOk) {
    give_back_unit(taken);
    result.status = 1;
    result.fault = WqFault::NotOpened;
    result.reason = "the model file cannot be opened";
    return result;
  }
  RecioRecordSource source(unit);
  result = parse_wq_model(source, image);
  // The file is closed before its unit is given back, so the host cannot hand out a number that is
  // still attached to it. Both steps run whether or not the parse succeeded.
  recio::close(unit);
  give_back_unit(taken);
  return result;
}

// Drops the fraction towards zero (2.9 gives 2, -2.9 gives -2). A plain cast is undefined in C++
// for NaN and for values outside the int32 range, so NaN becomes 0 and the rest stop at the
// nearest limit. The bound 2147483648 is 2 to the power 31, which a float holds exactly; the
// largest int32 is not, so it could not serve as the bound.
int32_t truncate_to_i32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

ColumnTableRow column_table_row(const WqColumn& c) {
  return {c.node, c.section, static_cast<float>(c.offset_x), static_cast<float>(c.offset_y),
          static_cast<float>(c.angle)};
}

std::array<int32_t, 2> section_size_row(const WqXY& sizes) {
  return {truncate_to_i32(sizes.x), truncate_to_i32(sizes.y)};
}

// The first two words stay integers and the other three become floats. A float holds whole numbers
// exactly only up to 16777216 in size, so 16777217 would come out as 16777216.
CapPlacementRow cap_placement_row(const std::array<int32_t, 5>& w) {
  return {w[0], w[1], static_cast<float>(w[2]), static_cast<float>(w[3]), static_cast<float>(w[4])};
}

// The source packs its three step lists by the actual step count s, while the record gives each
// list five fixed slots, starting at words 2, 7 and 12. With s = 2, A(9) and A(10) go to words 2
// and 3, A(11) and A(12) to words 7 and 8, A(13) and A(14) to words 12 and 13, and A(15) and
// A(16), negated, to words 22 and 23. Words that are not assigned, such as the slots of steps
// above s, keep what the record held.
void fill_cap_kind_record(const std::array<float, 40>& A, std::array<int32_t, 23>& record) {
  // A(k) and word k counted from 1, as the layout gives them.
  auto a = [&](int k) { return A[static_cast<std::size_t>(k) - 1]; };
  auto word = [&](int k) -> int32_t& { return record[static_cast<std::size_t>(k) - 1]; };
  // Puts the bit pattern of a float into an integer word, without converting the value. Words 18
  // and 19 must therefore be read back as floats.
  auto real_word = [&](int k, float v) { std::memcpy(&word(k), &v, 4); };
  int s = truncate_to_i32(a(2));
  // The step count sets every later subscript, so it is limited before use. A NaN has already
  // become 0 in truncate_to_i32, and the upper limit keeps each step list inside its own slots and
  // the last subscript, 10 + 3 * s, inside the 40 source values.
  if (s < 0) s = 0;
  if (s > wq_room::kCapKindSteps) s = wq_room::kCapKindSteps;
  word(1) = truncate_to_i32(a(1));
  for (int k = 1; k <= s; ++k) {
    word(1 + k) = truncate_to_i32(a(8 + k));
    word(6 + k) = truncate_to_i32(a(8 + s + k));
    word(11 + k) = truncate_to_i32(a(8 + 2 * s + k));
  }
  word(17) = s;
  // Words 18 and 19 stay real: an a(5) of 2 gives about 2000 and an a(4) of 1500 gives 1.5. Words
  // 20 and 21 are scaled by 1000 and then lose their fraction, so 1.5 gives 1500.
  real_word(18, a(5) / 0.001f);
  real_word(19, a(4) / 1000.0f);
  word(20) = truncate_to_i32(a(7) * 1000.0f);
  word(21) = truncate_to_i32(a(8) * 1000.0f);
  // The last two values follow directly after the three step lists, so their place moves with s:
  // A(9) and A(10) when s is 0, A(15) and A(16) when s is 2. Both change sign, so 300 is stored as
  // -300.
  word(22) = truncate_to_i32(-a(9 + 3 * s));
  word(23) = truncate_to_i32(-a(10 + 3 * s));
}

}  // namespace qm

// ---------------------------------------------------------------------------------------------
// The image into the blocks.

#include "blocks/model_blocks.h"
#include "model/col_wall_marks.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

template <std::size_t N, std::size_t M>
void put_text(char (&dst)[M], const WqText<N>& t) {
  // The destination may be wider than the text. Only N bytes are copied: no terminator is added
  // and the remaining bytes keep their content.
  static_assert(N <= M);
  std::memcpy(dst, t.data(), N);
}

template <class Block>
void zero(Block& b) {
  // The block comes in by reference, so sizeof gives the size of the whole block and not that of a
  // pointer.
  std::memset(&b, 0, sizeof b);
}

void store_nodes_and_axes(const WqModelImage& m) {
  CPROJECT.header[0] = 0;
  put_text(CPROJECT.header, m.header);
  auto& xy = qmp::CXY_HV_FDT;
  xy.node_count = static_cast<int32_t>(m.nodes.size());
  for (std::size_t n = 0; n < m.nodes.size(); ++n) {
    // Node numbers count from 1 everywhere else, so node n of the model is entry n - 1 here, which
    // is how node_xy looks it up.
    xy.xy[n][0] = m.nodes[n].x;
    xy.xy[n][1] = m.nodes[n].y;
  }
  CJAN.axis_node_count = static_cast<int32_t>(m.axis_node_list.size());
  std::copy(m.axis_node_list.begin(), m.axis_node_list.end(), CJAN.axis_nodes);
  CJAN.grid_line_count = static_cast<int32_t>(m.axis_index_list.size());
  std::copy(m.axis_index_list.begin(), m.axis_index_list.end(), CJAN.axis_index);
  CJAN.grid_segment_count = static_cast<int32_t>(m.segments.size());
  // The store is begun once, before the first segment is added. CJAN.segment_triple is a single
  // slot that each pass overwrites, so after the loop it holds the last segment only; the full
  // list goes through ADDINT3RECOFFILE.
  Int3RecStore.begin_file();
  for (const WqSegment& s : m.segments) {
    CJAN.segment_triple[0] = s.first;
    CJAN.segment_triple[1] = s.second;
    CJAN.segment_triple[2] = s.grid_line;
    ADDINT3RECOFFILE({s.first, s.second, s.grid_line});
  }
}

void store_columns(const WqModelImage& m) {
  auto& st = CWQMODEL;
  auto& rb = CWQREADBUF;
  st.column_section_count = static_cast<int32_t>(m.column_section_sizes.size());
  for (std::size_t k = 0; k < m.column_section_sizes.size(); ++k) {
    st.column_section_sizes[k][0] = m.column_section_sizes[k].x;
    st.column_section_sizes[k][1] = m.column_section_sizes[k].y;
    // The sizes are kept twice: as read in CWQMODEL, and cut to whole numbers in CWQREADBUF (400.7
    // becomes 400). hand_over_components passes the whole-number table to TRANSICOMDATA.
    auto row = section_size_row(m.column_section_sizes[k]);
    rb.column_section_sizes[k][0] = row[0];
    rb.column_section_sizes[k][1] = row[1];
  }
  st.column_count = static_cast<int32_t>(m.columns.size());
  for (std::size_t i = 0; i < m.columns.size(); ++i) {
    const WqColumn& c = m.columns[i];
    st.columns[i][0] = c.node;
    st.columns[i][1] = c.section;
    st.columns[i][2] = c.offset_x;
    st.columns[i][3] = c.offset_y;
    st.columns[i][4] = c.angle;
    ColumnTableRow r = column_table_row(c);
    rb.columns[i] = {r.node, r.section, r.offset_x, r.offset_y, r.angle};
  }
  CS_KCL_STEL.row_count = static_cast<int32_t>(m.column_bar_texts.size());
  for (std::size_t r = 0; r < m.column_bar_texts.size(); ++r) put_text(CS_KCL_STEL.bar_texts[r], m.column_bar_texts[r]);
  // Each entry is a row number of bar_texts counted from 1, and 0 means that the column has no
  // row. give_columns_a_default_bar_row relies on that zero.
  std::copy(m.column_bar_rows.begin(), m.column_bar_rows.end(), CS_KCL_STEL.bar_row);
}

// These two checks tie fill_cap_kind_record to the block: a step list has as many slots as the
// step limit, and the record is exactly 23 words, so the copies in store_caps_and_piles move all
// of it.
static_assert(sizeof(CAP_KIND_RECORD::widths) / sizeof(int32_t) == wq_room::kCapKindSteps);
static_assert(sizeof(CAP_KIND_RECORD) == sizeof(std::array<int32_t, 23>));

void store_caps_and_piles(const WqModelImage& m) {
  auto& st = CWQMODEL;
  auto& rb = CWQREADBUF;
  st.cap_kind_count = static_cast<int32_t>(m.cap_kinds.size());
  for (std::size_t k = 0; k < m.cap_kinds.size(); ++k) {
    std::copy(m.cap_kinds[k].begin(), m.cap_kinds[k].end(), st.cap_kinds[k]);
    std::array<int32_t, 23> rec;
    // The record is loaded first because fill_cap_kind_record leaves some words unassigned, such
    // as the slots of steps above the step count. Without this copy those words would go back to
    // the block undefined.
    std::memcpy(rec.data(), &rb.cap_kinds[k], sizeof rec);
    fill_cap_kind_record(m.cap_kinds[k], rec);
    std::memcpy(&rb.cap_kinds[k], rec.data(), sizeof rec);
  }
  st.cap_placement_count = static_cast<int32_t>(m.cap_placements.size());
  for (std::size_t k = 0; k < m.cap_placements.size(); ++k) {
    std::copy(m.cap_placements[k].begin(), m.cap_placements[k].end(), st.cap_placements[k]);
    CapPlacementRow r = cap_placement_row(m.cap_placements[k]);
    rb.cap_placements[k] = {r.w1, r.w2, r.w3, r.w4, r.w5};
  }

  auto& dais = qmp::CDAIS;
  dais.count = static_cast<int32_t>(m.pile_caps.size());
  for (std::size_t i = 0; i < m.pile_caps.size(); ++i) {
    const WqPileCap& c = m.pile_caps[i];
    qmp::DAIS_RECORD& d = dais.caps[i];
    d.outline_kind = c.outline_kind;
    d.word2 = c.stored_int;
    d.step_count = c.steps;
    d.word4 = c.stored_real;
    d.pile_count = static_cast<int32_t>(c.piles.size());
    std::copy(c.step_ints.begin(), c.step_ints.end(), d.step_integers);
    for (std::size_t q = 0; q < c.piles.size(); ++q) d.piles[q] = {c.piles[q].type, c.piles[q].x, c.piles[q].y, c.piles[q].angle};
    // Kind 0 has one real per step, and all of them go into row 0 of step_x. Other kinds have a
    // row of points for each step, in step_x and step_y.
    if (c.outline_kind == 0) {
      for (std::size_t s = 0; s < c.step_reals.size(); ++s) d.step_x[0][s] = c.step_reals[s];
    } else {
      // The points come as one run, step after step. With 4 points per step, point 6 counted from
      // 0 lands in row 1, column 2. A cap without points skips the loop, so no division by k takes
      // place.
      const std::size_t k = static_cast<std::size_t>(c.points_per_step());
      for (std::size_t p = 0; p < c.step_points.size(); ++p) {
        d.step_x[p / k][p % k] = c.step_points[p].x;
        d.step_y[p / k][p % k] = c.step_points[p].y;
      }
    }
    put_text(dais.texts[i][0], c.text1);
    put_text(dais.texts[i][1], c.text2);
  }
  qmp::CIDAIS.count = static_cast<int32_t>(m.cap_type_names.size());
  for (std::size_t i = 0; i < m.cap_type_names.size(); ++i) put_text(qmp::CIDAIS.names[i], m.cap_type_names[i]);
  qmp::CTYPEPILE.count = static_cast<int32_t>(m.pile_types.size());
  for (std::size_t t = 0; t < m.pile_types.size(); ++t) {
    const WqPileType& p = m.pile_types[t];
    qmp::CTYPEPILE.types[t] = {p.w1, p.w2, p.w3, p.w4, p.w5, p.w6, p.w7, p.w8};
  }
  qmp::CPILE.count = static_cast<int32_t>(m.piles.size());
  for (std::size_t p = 0; p < m.piles.size(); ++p)
    qmp::CPILE.piles[p] = {m.piles[p].type, m.piles[p].x, m.piles[p].y, m.piles[p].angle};
}

void store_raft(const WqModelImage& m) {
  CRAFT.zone_count = static_cast<int32_t>(m.raft_zones.size());
  for (std::size_t z = 0; z < m.raft_zones.size(); ++z) {
    const WqRaftZone& r = m.raft_zones[z];
    CRAFT.zones[z] = {r.thickness, r.bottom, r.word3, r.word4, r.word5};
  }
  CIRAFT.region_count = static_cast<int32_t>(m.raft_regions.size());
  for (std::size_t k = 0; k < m.raft_regions.size(); ++k) {
    const WqRegion& g = m.raft_regions[k];
    RAFT_REGION_RECORD& r = CIRAFT.regions[k];
    r.zone = g.zone;
    r.edge_count = static_cast<int32_t>(g.edges.size());
    r.slope = g.slope;
    r.link = g.link;
    for (std::size_t e = 0; e < g.edges.size(); ++e) {
      r.edges[e] = g.edges[e].segment;
      r.offsets[e][0] = g.edges[e].offset1;
      r.offsets[e][1] = g.edges[e].offset2;
    }
  }
  // Only the count is set here. hand_over_components uses it as the limit of its loop over the
  // foundation beam sections, so store_raft has to run before it.
  CFBEAM.count = static_cast<int32_t>(m.fbeam_sections.size());
}

void store_parameters(const WqModelImage& m) {
  const WqParameters& p = m.params;
  CRAFT.raft_integer1 = p.raft_int1;
  CRAFT.raft_integer2 = p.raft_int2;
  CRAFTLOAD.raft_real = p.raft_real;
  qmp::CPAPERPARA = {p.paper1, p.scale, p.paper3};
  auto& st = CWQMODEL;
  st.model_real_b = p.real_b;
  st.model_real_a = p.real_a;
  st.brick_parameter = p.brick;
  st.model_integer_c = p.int_c;
  st.wall_foot_switch = p.wall_foot;
  st.model_integer_d = p.int_d;
  CRAFTLOAD.column_head_integer = m.column_text_head_int;
  put_text(CRAFTLOAD.column_head_text, m.column_text_head);
  for (std::size_t i = 0; i < m.column_texts.size(); ++i) put_text(CRAFTLOAD.column_texts[i], m.column_texts[i]);
  // Here the attribute words are numbered by grid segment. wall_beams_on_footings later overwrites
  // the first two words of some entries, so it has to run after this copy.
  for (std::size_t s = 0; s < m.segment_attrs.size(); ++s)
    std::copy(m.segment_attrs[s].w.begin(), m.segment_attrs[s].w.end(), CCOLWALLINEPOINT.attrs[s].words);
  for (std::size_t k = 0; k < m.column_section_records.size(); ++k)
    std::copy(m.column_section_records[k].w.begin(), m.column_section_records[k].w.end(),
              st.column_section_records[k]);
}

void store_optional_groups(const WqModelImage& m) {
  auto& st = CWQMODEL;
  st.seismic_class = m.seismic_class;
  st.concrete_grade = m.concrete_grade;
  st.model_real1 = m.model_reals[0];
  st.model_real2 = m.model_reals[1];
  st.model_real3 = m.model_reals[2];
  // Copies the four bytes of the code unchanged into a field that store_caps_and_piles has already
  // filled with the whole record. Run in the other order, that assignment would wipe out the code.
  for (std::size_t t = 0; t < m.pile_type_codes.size(); ++t)
    std::memcpy(&qmp::CTYPEPILE.types[t].shape_or_code, m.pile_type_codes[t].data(), 4);
  std::copy(m.pile_values.begin(), m.pile_values.end(), qmp::CPILE.values);
  std::copy(m.cap_type_values.begin(), m.cap_type_values.end(), qmp::CIDAIS.values);
  for (const WqColCapKind& k : m.col_cap_kinds) ADDINT4RECA(k.w1, k.w2, k.w3, k.w4);
  for (const WqColCap& c : m.col_caps) {
    int32_t key = c.key;
    ADDINT4RECB(key, c.column, c.kind, c.value);
  }

  // The destination type is left open because the name tables sit in different blocks and may have
  // rows of different widths. put_text refuses at compile time a row shorter than 20 bytes.
  auto names = [](const std::vector<WqText<20>>& from, auto& to) {
    for (std::size_t k = 0; k < from.size(); ++k) put_text(to[k], from[k]);
  };
  names(m.cap_kind_names, st.cap_kind_names);
  names(m.strip_section_names, st.strip_section_names);
  names(m.wall_beam_section_names, st.wall_beam_section_names);
  names(m.tie_beam_section_names, st.tie_beam_section_names);
  names(m.fbeam_section_names, CFBEAM.names);
  names(m.pile_cap_names, qmp::CDAIS.names);
  names(m.pile_type_names, qmp::CPILE.type_names);
  for (std::size_t g = 0; g < m.grid_labels.size() && m.has_grid_labels; ++g) put_text(CRAFT.grid_labels[g], m.grid_labels[g]);
  if (m.has_post_cast_strips) {
    auto& pc = qmp::CPOSTCASTJOINT;
    pc.count = static_cast<int32_t>(m.post_cast_strips.size());
    for (std::size_t j = 0; j < m.post_cast_strips.size(); ++j) {
      pc.words[j] = m.post_cast_strips[j].word;
      // The image keeps the five reals together for each strip, while the block keeps one array
      // for each real, so the subscripts change places.
      for (int c = 0; c < 5; ++c) pc.reals[c][j] = m.post_cast_strips[j].reals[c];
    }
  }
}

void store_summary(const WqModelImage& m) {
  const WqParameters& p = m.params;
  CWQDAT.raft_integer1 = p.raft_int1;
  CWQDAT.raft_integer2 = p.raft_int2;
  CWQDAT.raft_real = p.raft_real;
  CWQDAT.paper_parameter1 = p.paper1;
  CWQDAT.drawing_scale = p.scale;
  CWQDAT.paper_parameter3 = p.paper3;
  CWQDAT.model_integer7 = static_cast<float>(p.model_int);
  CWQDAT.model_real_a = p.real_a;
  CWQDAT.model_real_b = p.real_b;
  CWQDAT.brick_parameter = p.brick;
  CWQDAT.model_integer_c = p.int_c;
  CWQDAT.wall_foot_switch = p.wall_foot;
  CWQDAT.model_integer_d = p.int_d;
  CWQDAT.seismic_class = m.seismic_class;
  CWQDAT.concrete_grade = m.concrete_grade;
  CWQDAT.model_real1 = m.model_reals[0];
  CWQDAT.model_real3 = m.model_reals[2];
  // A zero is replaced by 4500 in CRAFTLOAD only; CWQDAT keeps the zero as it was read. The test
  // needs the value that store_parameters put there, so it has to come after that call.
  if (CRAFTLOAD.raft_real == 0.0f) CRAFTLOAD.raft_real = 4500.0f;
}

// Columns without a bar row share one default row, added when there is room for it.
void give_columns_a_default_bar_row() {
  auto& k = CS_KCL_STEL;
  // A full table ends the work before any column is changed, so columns without a row keep their 0
  // and no row number points past the table.
  if (k.row_count >= kMaxColumnBarTexts) return;
  bool any = false;
  for (int32_t i = 0; i < CWQMODEL.column_count; ++i)
    if (k.bar_row[i] == 0) {
      // The columns get the number of the row that is about to be added. With 3 rows in use they
      // get 4; the count then becomes 4 and the text goes to index 3. If no column needs it, the
      // table does not grow.
      k.bar_row[i] = k.row_count + 1;
      any = true;
    }
  if (!any) return;
  ++k.row_count;
  char* row = k.bar_texts[k.row_count - 1];
  // The row is made of blank-padded fields of 4, 12, 12 and 4 characters, 32 in all, with no
  // terminator. A changed text has to keep its field width or the fields after it shift.
  std::memcpy(row, "B22 ", 4);
  std::memcpy(row + 4, "2B22        ", 12);
  std::memcpy(row + 16, "2B22        ", 12);
  std::memcpy(row + 28, "A10 ", 4);
}

// Splits the points into separate x and y lists, as the map takes them. The points of all parts
// run on in one list, and point_counts tells where each part ends. The name goes over at its full
// stored length.
void hand_over_poly_section(const WqPolySection& p) {
  int32_t id = p.id;
  std::vector<float> x, y;
  for (const WqXY& q : p.points) {
    x.push_back(q.x);
    y.push_back(q.y);
  }
  TjPolySectionMap.SetTjPolySec(id, static_cast<int32_t>(p.part_ids.size()), p.part_ids.data(),
                                p.point_counts.data(), x.data(), y.data(),
                                std::string_view(p.name.data(), p.name.size()));
}

// A negative section word links to component -word of the same type. One past every component of its
// type in the file names nothing (and the store's renumbering of links would run past 32 bits on it):
// it is handed over as no section, as the store makes a link to a removed component, and the store
// keeps that component as it keeps one the file gives no section.
int32_t section_or_link(int32_t section, std::size_t components) {
  // With 10 components, -10 stays a link, -11 becomes 0, and zero or positive words pass
  // unchanged. The word is widened to 64 bits first, because the negative of the smallest int32
  // does not fit in 32 bits.
  return section < 0 && -static_cast<int64_t>(section) > static_cast<int64_t>(components) ? 0 : section;
}

// The linear components and their sections into the component store and the section table, in the
// order the host writes them; the count words the store answers land where the blocks keep them.
void hand_over_components(const WqModelImage& m) {
  auto& st = CWQMODEL;
  auto& rb = CWQREADBUF;
  int32_t place = 0, scratch = 0;
  // Wraps the store call for types 1 to 5. Each call overwrites the count argument, so the caller
  // chooses whether the store's answer replaces a model count or goes to scratch.
  auto add = [&](int32_t type, int32_t a, int32_t b, int32_t g, int32_t ecc, int32_t section, int32_t& count) {
    ADDHZCOMPONENTDATA(type, a, b, g, ecc, section, place, count);
  };

  st.wall_section_count = static_cast<int32_t>(m.wall_sections.size());
  for (int32_t k = 1; k <= st.wall_section_count; ++k) {
    float t = m.wall_sections[static_cast<std::size_t>(k) - 1];
    SETWALSECDATA(k, t);
  }
  st.wall_count = static_cast<int32_t>(m.walls.size());
  // The store's answer goes to scratch, so st.wall_count stays the number of walls in the file.
  // Tie beams below do the opposite: their count word takes the store's answer.
  for (const WqWall& w : m.walls)
    add(2, w.first, w.second, w.grid_line, w.eccentricity, section_or_link(w.section, m.walls.size()), scratch);

  st.tie_beam_section_count = static_cast<int32_t>(m.tie_beam_sections.size());
  for (int32_t k = 1; k <= st.tie_beam_section_count; ++k) {
    WqBeamSection s = m.tie_beam_sections[static_cast<std::size_t>(k) - 1];
    SETLBEAMDATA(k, s.width, s.height, s.word3, s.word4, s.level);
  }
  st.tie_beam_count = static_cast<int32_t>(m.tie_beams.size());
  for (const WqBeam& b : m.tie_beams)
    add(4, b.first, b.second, b.grid_line, b.eccentricity, section_or_link(b.section, m.tie_beams.size()),
        st.tie_beam_count);

  st.wall_beam_section_count = static_cast<int32_t>(m.wall_beam_sections.size());
  for (int32_t k = 1; k <= st.wall_beam_section_count; ++k) {
    WqBeamSection s = m.wall_beam_sections[static_cast<std::size_t>(k) - 1];
    SETQBEAMDATA(k, s.width, s.height, s.word3, s.word4, s.level);
  }
  st.wall_beam_count = static_cast<int32_t>(m.wall_beams.size());
  // Wall beams go in through FindOrAddHzComponent, which gets no count word, so st.wall_beam_count
  // stays the file's number. wall_beams_on_footings therefore also checks the store's count of
  // type 6.
  for (const WqBeam& b : m.wall_beams) {
    HzComponentRef r;
    r.section = section_or_link(b.section, m.wall_beams.size());
    r.node1 = b.first;
    r.node2 = b.second;
    r.grid = b.grid_line;
    r.ecc = b.eccentricity;
    FindOrAddHzComponent(r);
  }

  // Passes the first elements of tables that store_columns and store_caps_and_piles have filled,
  // so both must have run before this point.
  TRANSICOMDATA(&rb.columns[0].node, &rb.column_section_sizes[0][0], &st.column_count, &st.column_section_count,
                &rb.cap_placements[0].word1, &rb.cap_kinds[0].flags, &st.cap_placement_count, &st.cap_kind_count);

  st.strip_section_count = static_cast<int32_t>(m.strip_sections.size());
  for (int32_t k = 1; k <= st.strip_section_count; ++k) {
    WqStripSection s = m.strip_sections[static_cast<std::size_t>(k) - 1];
    // strip_word7 is one word for the whole model. Each section passes through it on the way to
    // SETTJSECDATA, and the last section's value stays in it.
    st.strip_word7 = s.bottom_value;
    int32_t unused = 0;
    // Carries the four bytes over as they are; an assignment could convert the value and change
    // the bits.
    std::memcpy(&unused, &s.unused, 4);
    SETTJSECDATA(k, s.bwall, s.kind, s.b, s.h, s.h1_or_wlh, s.b1_or_wlb, st.strip_word7, s.ec, s.zj_or_btop4, s.gj,
                 s.wlzj_or_hall, s.wlgj_or_btop6, unused, s.hend_l, s.hend_r);
    SetTjSecExtraData(k, s.extra_data);
  }
  st.strip_footing_count = static_cast<int32_t>(m.footings.size());
  for (const WqFooting& f : m.footings)
    add(1, f.first, f.second, f.grid_line, f.eccentricity, section_or_link(f.section, m.footings.size()), scratch);

  for (int32_t k = 1; k <= CFBEAM.count; ++k) {
    WqFBeamSection s = m.fbeam_sections[static_cast<std::size_t>(k) - 1];
    SETFBEAMDATA(k, s.b, s.h, s.b2, s.h2, s.h3, s.level, s.word7);
  }
  // The count words hold the store's counts even when the file brings no beam or band.
  CIFBEAM.count = GetHzComponentTypeCount(3);
  for (const WqBeam& b : m.fbeams)
    add(3, b.first, b.second, b.grid_line, b.eccentricity, section_or_link(b.section, m.fbeams.size()), CIFBEAM.count);
  CISLABBAND.count = GetHzComponentTypeCount(5);
  // A band takes only its nodes and grid line from the image. Its eccentricity is fixed at 0 and
  // its section at 1.
  for (const WqBand& b : m.bands) add(5, b.first, b.second, b.grid_line, 0, 1, CISLABBAND.count);

  for (const WqPolySection& p : m.poly_sections) hand_over_poly_section(p);
}

// A wall beam standing on a strip footing (the same two nodes, in the same order) puts its section and
// eccentricity into the first two attribute words numbered by that footing.
void wall_beams_on_footings() {
  // A count from the file and a count from the store can differ, so the smaller one limits the
  // loop and GETENTITYDATA is asked only for components the store holds. Footings are also limited
  // to kMaxGridSegments, because j numbers the attribute entries.
  const int32_t beams = std::min(CWQMODEL.wall_beam_count, GetHzComponentTypeCount(6));
  const int32_t footings = std::min({CWQMODEL.strip_footing_count, GetHzComponentTypeCount(1), kMaxGridSegments});
  for (int32_t i = 1; i <= beams; ++i) {
    int32_t type = 6, w[5] = {};
    GETENTITYDATA(type, i, w);
    // Word 0 of a component record is its section, words 1 and 2 its nodes, and word 4 its
    // eccentricity. A beam with no section, or with a negative link to another beam, has no
    // section number to pass on.
    if (w[0] <= 0) continue;
    for (int32_t j = 1; j <= footings; ++j) {
      int32_t t1 = 1, f[5] = {};
      GETENTITYDATA(t1, j, f);
      // The order of the nodes counts: a beam from 3 to 7 matches a footing from 3 to 7 but not
      // one from 7 to 3. Only the first matching footing is written, and a later beam with the
      // same nodes overwrites the words of an earlier one.
      if (f[1] != w[1] || f[2] != w[2]) continue;
      CCOLWALLINEPOINT.attrs[j - 1].words[0] = static_cast<int16_t>(w[0]);
      CCOLWALLINEPOINT.attrs[j - 1].words[1] = static_cast<int16_t>(w[4]);
      break;
    }
  }
}

int32_t component_count(int32_t type) { return GetHzComponentTypeCount(type); }

// The host fills its column block from its own model; our stand-in host has none, so the reader
// fills it from the same file's columns and the store's walls, and the column sections beside it.
void fill_host_column_blocks(const WqModelImage& m) {
  auto& bz = qmp::CHVGJBZ;
  bz.column_count = static_cast<int32_t>(m.columns.size());
  for (std::size_t i = 0; i < m.columns.size(); ++i) {
    const WqColumn& c = m.columns[i];
    bz.columns[i] = {c.node, c.section, c.offset_x, c.offset_y, c.angle};
    // The name is the start of the column text up to the first blank, at most 7 characters, which
    // leaves the eighth byte for the terminator. Each column needs its own entry in column_texts,
    // since both lists are read with the same index.
    std::size_t n = 0;
    while (n < 7 && n < m.column_texts[i].size() && m.column_texts[i][n] != ' ') ++n;
    std::memcpy(bz.names[i], m.column_texts[i].data(), n);
    bz.names[i][n] = 0;
  }
  // Net forming walks walls 1..wall count through the store, so the count is the store's own.
  bz.wall_count = component_count(2);
  auto& gj = qmp::CHVGJ;
  gj.count = static_cast<int32_t>(m.column_section_sizes.size());
  for (std::size_t k = 0; k < m.column_section_sizes.size(); ++k) {
    gj.sizes[k][0] = m.column_section_sizes[k].x;
    gj.sizes[k][1] = m.column_section_sizes[k].y;
  }
}

void announce_product_family() {
  static const char tag[] = "WQ";
  CFG_SETPRODUCT(tag, 2);
}

// The product family is announced once when a column section of kind 5 is in the model.
bool has_family_column_section(const WqModelImage& m) {
  // The kind is the tenth word of the record, and one section of kind 5 is enough to end the
  // search.
  for (const WqColumnSectionRec& r : m.column_section_records)
    if (r.w[9] == 5) return true;
  return false;
}

}  // namespace

// The order of the calls carries data. The stores are emptied before anything is added. The
// columns, caps and beam count must be in the blocks before hand_over_components uses them. The
// attribute words must be copied before wall_beams_on_footings changes some of them. The host
// column block comes last because its wall count is asked from the filled store.
void store_model_image(const WqModelImage& m) {
  // The component store and the section tables mirror the model just read: components and sections
  // of a model read before (the engineer may have changed it since) must not stay behind.
  HzComponentStore.Clear();
  TjSectionTable.Clear();
  TjPolySectionMap.Clear();
  store_nodes_and_axes(m);
  store_columns(m);
  store_caps_and_piles(m);
  store_raft(m);
  store_parameters(m);
  store_optional_groups(m);
  hand_over_components(m);
  store_summary(m);
  wall_beams_on_footings();
  give_columns_a_default_bar_row();
  if (has_family_column_section(m)) announce_product_family();
  const int32_t fwa_walls = 0;
  COUNTWGWA(CWQMODEL.column_count, CWQMODEL.columns, CWQMODEL.wall_count, fwa_walls,
            CWQMODEL.column_section_records);
  fill_host_column_blocks(m);
}

namespace {
// The engineer's message for a model file that is there but cannot be used: the file, the group and
// what was wrong with it.
std::string model_failure_text(const WqParseResult& r) {
  const std::string group = GBK("第 ") + std::to_string(r.failed_group) + GBK(" 组");
  const std::string value = std::to_string(r.value), room = std::to_string(r.room);
  std::string what;
  switch (r.fault) {
    case WqFault::NotOpened: what = GBK("文件无法打开"); break;
    case WqFault::CutShort: what = group + GBK(": 文件在此组中结束, 不完整"); break;
    case WqFault::NegativeCount: what = group + GBK(": 数目为负 (") + value + ")"; break;
    case WqFault::OverRoom: what = group + GBK(": 数目 ") + value + GBK(" 超过限值 ") + room; break;
    case WqFault::BadCapKind: what = group + GBK(": 承台类型的台阶数 ") + value + GBK(" 不在 0 至 ") + room + GBK(" 之间"); break;
    case WqFault::NegativePoints: what = group + GBK(": 截面的点数为负"); break;
    case WqFault::None:
    case WqFault::Missing: what = group; break;
  }
  return GBK("基础模型文件无法读入, 本筏板不能开始配筋:\n") + std::string(kModelFileName) + "\n(" + what + ")";
}
}  // namespace

// Reads into a local image first, so the blocks and stores are not touched until the outcome is
// known. Status is 0 both for a model that was read and for a project without a file, and 1 for a
// file that could not be used.
void RDWQDAT(int32_t& status) {
  WqModelImage m;
  // The length is a stored word, so it is limited to the size of the folder field before it sets
  // the end of the string view.
  const int32_t length = std::clamp(CPROJECT.folder_length, 0, static_cast<int32_t>(sizeof CPROJECT.folder));
  WqParseResult r = read_model_file(std::string_view(CPROJECT.folder, static_cast<std::size_t>(length)), m);
  // A project without a model file yet is an empty model (said on the prompt line); a file that is
  // there but cannot be used ends the start-up as an over-limit count does, and says why.
  if (r.status != 0) {
    status = r.missing ? 0 : 1;
    // Empties the blocks so that no counts from an earlier model stay in them. The project folder
    // survives the clearing, so a later read still finds its path.
    clear_model_reader_blocks();
    if (r.missing) {
      prompt(GBK("没有基础模型文件 wqdat.wq, 按空模型开始\\"));
    } else {
      qmp::MessageBoxGbk(model_failure_text(r), GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
    }
    return;
  }
  status = 0;
  store_model_image(m);
}

// Answers from the summary block, so the value is right only after store_summary has run; after
// clear_model_reader_blocks it is 0.
void GETWALLADD(int32_t& value) { value = CWQDAT.wall_foot_switch; }

// Works for any component type, not walls alone. The index counts from 1. When it is out of range
// the answer is false and the record is left untouched; otherwise the caller must provide room for
// five words.
bool wall_component_record(int32_t type, int32_t index, int32_t* record) {
  if (index < 1 || index > GetHzComponentTypeCount(type)) return false;
  GETENTITYDATA(type, index, record);
  return true;
}

// Modes 0 and 1 read poly sections from the unit and add them to the map, mode 2 writes the whole
// map out, and other modes do nothing. The unit must already be open and is left open.
void RWTJPOLYSECT(const int32_t& mode, const int32_t& unit, int32_t& next_record) {
  if (mode == 0 || mode == 1) {
    RecioRecordSource source(unit);
    std::vector<WqPolySection> sections;
    parse_wq_poly_sections(source, next_record, sections);
    for (const WqPolySection& p : sections) hand_over_poly_section(p);
    return;
  }
  if (mode != 2) return;
  const std::vector<int32_t> ids = TjPolySectionMap.ListTjPolySecIds();
  int64_t record = next_record;
  // Each statement starts at the record the runtime reports as next after the one before, so the
  // groups follow each other without a gap. The position moves only when a write succeeds, and the
  // last one goes back to the caller through next_record.
  auto statement = [&](std::initializer_list<recio::ConstBytes> items) {
    if (recio::write_direct(unit, record, items) == recio::kOk) record = recio::next_record(unit);
  };
  const int32_t n = static_cast<int32_t>(ids.size());
  statement({recio::from(n)});
  statement({recio::from(ids.data(), ids.size())});
  for (int32_t id : ids) {
    // GetTjPolySec gets bare pointers without lengths, so the buffers take the full room for parts
    // and points before the call.
    std::vector<int32_t> part_ids(wq_room::kPolyParts), counts(wq_room::kPolyParts);
    std::vector<float> x(wq_room::kPolyPoints), y(wq_room::kPolyPoints);
    int32_t p = 0;
    TjPolySectionMap.GetTjPolySec(id, p, part_ids.data(), counts.data(), x.data(), y.data());
    // The part count and the sum of points are limited to the buffer sizes because they set the
    // subscripts and write lengths below. A negative point count adds nothing to the sum.
    p = std::clamp(p, 0, wq_room::kPolyParts);
    int32_t t = 0;
    for (int32_t k = 0; k < p; ++k) t += std::max(counts[static_cast<std::size_t>(k)], 0);
    t = std::min(t, wq_room::kPolyPoints);
    // Points are written as x, y pairs, the reverse of the split in hand_over_poly_section. Parts
    // with 4 and 3 points give t = 7 and 14 floats.
    std::vector<float> xy(2 * static_cast<std::size_t>(t));
    for (int32_t k = 0; k < t; ++k) {
      xy[2 * static_cast<std::size_t>(k)] = x[static_cast<std::size_t>(k)];
      xy[2 * static_cast<std::size_t>(k) + 1] = y[static_cast<std::size_t>(k)];
    }
    char name[16];
    // Filled with blanks first, so all 16 bytes written below are defined even where the map's
    // name does not reach.
    std::memset(name, ' ', sizeof name);
    TjPolySectionMap.GetTjPolySecName(id, name, 16);
    // Five statements make up one section: the part count, the part ids, the point counts, the
    // points and the name. The counts go before the lists whose lengths they give.
    statement({recio::from(p)});
    statement({recio::from(part_ids.data(), static_cast<std::size_t>(p))});
    statement({recio::from(counts.data(), static_cast<std::size_t>(p))});
    statement({recio::from(xy.data(), xy.size())});
    statement({recio::from(name, sizeof name)});
  }
  next_record = static_cast<int32_t>(record);
}

// Sets every block the reader fills to zero bytes, so their counts become 0; node_xy, for one,
// then refuses every node number. It works on the blocks only and does not touch the component
// store or the section tables.
void clear_model_reader_blocks() {
  char folder[sizeof CPROJECT.folder];
  // The folder lies inside CPROJECT, which is zeroed with the rest. It is set aside here and put
  // back at the end, because RDWQDAT needs it to find the model file.
  std::memcpy(folder, CPROJECT.folder, sizeof folder);
  const int32_t folder_length = CPROJECT.folder_length;
  zero(CWQDAT);
  zero(CFBEAM);
  zero(CISLABBAND);
  zero(CRAFTLOAD);
  zero(CRAFT);
  zero(CIFBEAM);
  zero(CIRAFT);
  zero(CJAN);
  zero(CCOLWALLINEPOINT);
  zero(CPROJECT);
  zero(CS_KCL_STEL);
  zero(CWQMODEL);
  zero(CWQREADBUF);
  zero(qmp::CXY_HV_FDT);
  zero(qmp::CPAPERPARA);
  zero(qmp::CDAIS);
  zero(qmp::CIDAIS);
  zero(qmp::CTYPEPILE);
  zero(qmp::CPILE);
  zero(qmp::CPOSTCASTJOINT);
  zero(qmp::CHVGJBZ);
  zero(qmp::CHVGJ);
  std::memcpy(CPROJECT.folder, folder, sizeof folder);
  CPROJECT.folder_length = folder_length;
}

}  // namespace qm
