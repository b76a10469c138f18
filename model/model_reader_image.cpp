// Parses "wqdat.wq" statement by statement into a WqModelImage. Every count is checked against the room
// of the table it lands in before anything is read for it, and no read leaves the file's bounds, so a
// damaged file ends with a status instead of a crash or an overrun.
#include "model/model_reader_image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qm {

// Turns a stream of 4-byte records into typed lists in three layers: Cursor fetches whole
// statements and keeps the next record number, Fields decodes the bytes of one statement, and
// Parser walks the groups in file order. That order is part of the format, since several later
// groups take their sizes from lists filled earlier. The parser's Fields all look into one shared
// buffer, so each must be used up before the next statement is read. A bad count throws Stop,
// which the two entry points turn into a status. Bytes are copied unswapped, hence the demand on
// byte order.
static_assert(std::endian::native == std::endian::little, "the model file is little-endian, as this host");

int WqPileCap::points_per_step() const {
  // Taken wide: the most negative word of a damaged file has no positive int beside it.
  const int64_t k = std::abs(static_cast<int64_t>(outline_kind));
  if (k == 2) return 4;
  // A kind of -2147483648 becomes 2147483648 here and is held to 2147483647, so the room check in
  // pile_caps gets a positive number to judge.
  return k > INT32_MAX ? INT32_MAX : static_cast<int>(k);
}

namespace {

// Decodes fields from the bytes of one statement; the statement was read whole, so the sizes agree.
class Fields {
 public:
  // Keeps a reference and no copy: the buffer must outlive this object, and refilling it changes
  // whatever has not been taken yet.
  explicit Fields(const std::vector<unsigned char>& b) : b_(b) {}
  int32_t i32() { int32_t v; take(&v, 4); return v; }
  int16_t i16() { int16_t v; take(&v, 2); return v; }
  float f32() { float v; take(&v, 4); return v; }
  template <std::size_t N>
  WqText<N> text() { WqText<N> t; take(t.data(), N); return t; }

 private:
  // There is no bounds check here, so the takes on one statement must add up to no more than its
  // bytes. Callers write each take as a separate expression because they must run in file order;
  // as arguments of one call they could run in any order.
  void take(void* dst, std::size_t n) {
    std::memcpy(dst, b_.data() + at_, n);
    at_ += n;
  }
  const std::vector<unsigned char>& b_;
  std::size_t at_ = 0;
};

// Thrown to leave the nested reads of a group in one step. It carries what the result needs, so
// the entry points can fill in the status without asking the parser.
struct Stop {
  int group;
  std::string reason;
  WqFault fault;
  int64_t value = 0, room = 0;
};

class Cursor {
 public:
  explicit Cursor(WqRecordSource& s) : src_(s) {}

  // One statement of `bytes` bytes at the next record; false when the file lacks its records.
  bool statement(std::size_t bytes, std::vector<unsigned char>& out) {
    // A statement without fields still occupies one record, so 4 bytes are read to prove that the
    // record exists, and the buffer is emptied again afterwards.
    out.assign(bytes == 0 ? 4 : bytes, 0);
    if (!src_.read_records(next_, out.data(), out.size())) return false;
    // Rounds up to whole records: 14 bytes take 4 records, and the 2 bytes left over in the last
    // one are skipped. A failed read returns before this, so the position stays at the start of
    // the statement that could not be read.
    next_ += static_cast<int32_t>((out.size() + 3) / 4);
    if (bytes == 0) out.clear();
    return true;
  }
  // The leading count word of the statement at the next record, without moving on.
  bool peek_count(int32_t& n) { return src_.read_records(next_, &n, 4); }
  // One record read at an explicit record number (groups 40 and 41).
  bool at(int32_t record, void* dst, std::size_t bytes) { return src_.read_records(record, dst, bytes); }
  int32_t next() const { return next_; }
  void set_next(int32_t r) { next_ = r; }

 private:
  WqRecordSource& src_;
  int32_t next_ = 1;
};

class Parser {
 public:
  Parser(WqRecordSource& s, WqModelImage& m, WqParseResult& res) : cur_(s), m_(m), res_(res) {}

  void required();   // groups 1 to 34: a file cut here is damaged
  void optional();   // groups 35 to 51: a file may end before any of them
  bool poly_sections();
  Cursor& cursor() { return cur_; }

 private:
  [[noreturn]] void stop(int group, const std::string& why, WqFault fault, int64_t value = 0, int64_t room = 0) {
    throw Stop{group, why, fault, value, room};
  }
  // Groups made of many statements call this for each of them, and only the first call counts; 0
  // can mean "not set" because records are numbered from 1. It runs before the read, so the group
  // at which the file ends has its record noted too.
  void mark(int group) {
    if (res_.group_record[group] == 0) res_.group_record[group] = cur_.next();
  }
  void need(bool ok, int group) {
    if (!ok) stop(group, "the file ends inside the group", WqFault::CutShort);
  }
  // A count equal to the room passes. The callers run this before they size a list or a statement
  // from the count.
  void check_room(int64_t n, int64_t room, int group) {
    if (n < 0) stop(group, "negative count " + std::to_string(n), WqFault::NegativeCount, n);
    if (n > room)
      stop(group, "count " + std::to_string(n) + " over its room " + std::to_string(room), WqFault::OverRoom, n, room);
  }
  // A statement (i32 n, n x elem): reads n, checks it, reads the statement whole and sizes LIST to
  // its n elements; the fields past the count.
  template <class T>
  Fields counted(int group, int64_t room, std::size_t elem, std::vector<T>& list) {
    // The count sits inside the statement whose length it decides, so it is peeked at first and
    // then read again with the rest. ELEM is the size on disk, which need not be sizeof(T): with 3
    // columns of 10 bytes the statement has 34 bytes and takes 9 records.
    int32_t n = 0;
    mark(group);
    need(cur_.peek_count(n), group);
    check_room(n, room, group);
    need(cur_.statement(4 + static_cast<std::size_t>(n) * elem, buf_), group);
    list.resize(static_cast<std::size_t>(n));
    Fields f(buf_);
    // Steps over the count word, so the caller's first take is the first element.
    f.i32();
    return f;
  }
  // A count statement of its own.
  int32_t count(int group, int64_t room) {
    mark(group);
    need(cur_.statement(4, buf_), group);
    int32_t n = Fields(buf_).i32();
    check_room(n, room, group);
    return n;
  }
  // For the required groups: a short file throws here. The bytes lie in the shared buffer until
  // the next statement is read.
  Fields fields(int group, std::size_t bytes) {
    mark(group);
    need(cur_.statement(bytes, buf_), group);
    return Fields(buf_);
  }
  // For the optional groups: a short file is an answer and not a fault. After true the caller
  // decodes the shared buffer itself.
  bool try_fields(int group, std::size_t bytes) {
    mark(group);
    return cur_.statement(bytes, buf_);
  }

  void pile_caps();

  Cursor cur_;
  WqModelImage& m_;
  WqParseResult& res_;
  std::vector<unsigned char> buf_;
};

// Counts of groups without a room of their own (components kept in the growable store) are only
// bounded by the file: each of their statements is read one by one, so a false count ends at the
// file's end.
constexpr int64_t kNoRoom = INT32_MAX;

void Parser::required() {
  namespace r = wq_room;
  // The header fills records 1 to 5, so group 2 starts at record 6.
  m_.header = fields(1, 20).text<20>();

  {
    Fields f = counted(2, r::kNodes, 8, m_.nodes);
    for (auto& p : m_.nodes) { p.x = f.f32(); p.y = f.f32(); }
  }
  {
    // The words are 2 bytes each, so an odd count leaves no gap: 5 words make 4 + 10 = 14 bytes,
    // while 4 words make 12 and end exactly on a record.
    Fields f = counted(3, r::kAxisNodeList, 2, m_.axis_node_list);
    for (auto& w : m_.axis_node_list) w = f.i16();
  }
  {
    Fields f = counted(4, r::kGridLines, 4, m_.axis_index_list);
    for (auto& w : m_.axis_index_list) w = f.i32();
  }
  {
    // Unlike the groups before it, the count is a statement of its own and each segment is
    // another: 2 segments take 1 + 2 x 3 = 7 records.
    int32_t n = count(5, r::kGridSegments);
    m_.segments.resize(n);
    for (auto& s : m_.segments) {
      Fields f = fields(5, 12);
      s.first = f.i32(); s.second = f.i32(); s.grid_line = f.i32();
    }
  }
  {
    Fields f = counted(6, r::kColumnSections, 8, m_.column_section_sizes);
    for (auto& p : m_.column_section_sizes) { p.x = f.f32(); p.y = f.f32(); }
  }
  {
    Fields f = counted(7, r::kColumns, 10, m_.columns);
    for (auto& c : m_.columns) {
      c.node = f.i16(); c.section = f.i16(); c.offset_x = f.i16(); c.offset_y = f.i16(); c.angle = f.i16();
    }
  }
  {
    Fields f = counted(8, r::kColumnBarTexts, 32, m_.column_bar_texts);
    for (auto& t : m_.column_bar_texts) t = f.text<32>();
  }
  {
    // There is no count in the file for this group; its length comes from the columns of group 7,
    // which must be read by now. Without columns it still takes one record.
    Fields f = fields(9, 4 * m_.columns.size());
    m_.column_bar_rows.resize(m_.columns.size());
    for (auto& w : m_.column_bar_rows) w = f.i32();
  }
  {
    int32_t n = count(10, r::kWallSections);
    m_.wall_sections.resize(n);
    for (auto& t : m_.wall_sections) t = fields(10, 4).f32();
  }
  {
    int32_t n = count(11, kNoRoom);
    // The list grows wall by wall instead of being sized from the count, because only the file's
    // end bounds that count. A huge false count then costs no memory before the missing statement
    // is noticed.
    for (int32_t i = 0; i < n; ++i) {
      Fields f = fields(11, 20);
      WqWall w;
      w.first = f.i32(); w.second = f.i32(); w.grid_line = f.i32(); w.eccentricity = f.i32(); w.section = f.i32();
      m_.walls.push_back(w);
    }
  }
  // Both section groups share one layout but have different rooms, so the group number and the
  // room are passed in.
  auto beam_sections = [&](int group, int64_t room, std::vector<WqBeamSection>& out) {
    int32_t n = count(group, room);
    out.resize(n);
    for (auto& s : out) {
      Fields f = fields(group, 20);
      s.width = f.i32(); s.height = f.i32(); s.word3 = f.i32(); s.word4 = f.i32(); s.level = f.f32();
    }
  };
  // Serves groups 13, 15 and 28. The group number decides where the record is marked and which
  // group a fault is reported for.
  auto beams = [&](int group, std::vector<WqBeam>& out) {
    int32_t n = count(group, kNoRoom);
    for (int32_t i = 0; i < n; ++i) {
      Fields f = fields(group, 20);
      WqBeam b;
      b.section = f.i32(); b.first = f.i32(); b.second = f.i32(); b.grid_line = f.i32(); b.eccentricity = f.i32();
      out.push_back(b);
    }
  };
  beam_sections(12, r::kTieBeamSections, m_.tie_beam_sections);
  beams(13, m_.tie_beams);
  beam_sections(14, r::kWallBeamSections, m_.wall_beam_sections);
  beams(15, m_.wall_beams);
  {
    Fields f = counted(16, r::kCapKinds, 160, m_.cap_kinds);
    for (auto& k : m_.cap_kinds) {
      for (auto& a : k) a = f.f32();
      // The step count sizes three lists of the cap-kind record; more steps than it has room for
      // would shift every later word.
      if (!(k[1] >= 0.0f && k[1] < static_cast<float>(r::kCapKindSteps + 1)))
        stop(16, "cap kind with " + std::to_string(k[1]) + " steps", WqFault::BadCapKind,
             std::isnan(k[1]) ? 0 : static_cast<int64_t>(std::clamp(k[1], -1e9f, 1e9f)), r::kCapKindSteps);
    }
  }
  {
    Fields f = counted(17, r::kCapPlacements, 20, m_.cap_placements);
    for (auto& p : m_.cap_placements)
      for (auto& w : p) w = f.i32();
  }
  {
    int32_t n = count(18, r::kStripSections);
    m_.strip_sections.resize(n);
    for (auto& s : m_.strip_sections) {
      Fields f = fields(18, 64);
      s.bwall = f.i32(); s.kind = f.i32(); s.b = f.i32(); s.h = f.i32(); s.h1_or_wlh = f.i32();
      s.b1_or_wlb = f.i32(); s.bottom_value = f.f32(); s.ec = f.i32(); s.zj_or_btop4 = f.i32(); s.gj = f.i32();
      s.wlzj_or_hall = f.i32(); s.wlgj_or_btop6 = f.i32(); s.unused = f.f32(); s.hend_l = f.i32();
      s.hend_r = f.i32(); s.extra_data = f.i32();
    }
  }
  {
    int32_t n = count(19, kNoRoom);
    for (int32_t i = 0; i < n; ++i) {
      Fields f = fields(19, 20);
      WqFooting t;
      t.first = f.i32(); t.second = f.i32(); t.section = f.i32(); t.eccentricity = f.i32(); t.grid_line = f.i32();
      m_.footings.push_back(t);
    }
  }
  // Groups 20 and 21 lie between the footings and the cap type names, so this call must stay at
  // this place.
  pile_caps();
  {
    Fields f = counted(22, r::kCapTypes, 20, m_.cap_type_names);
    for (auto& t : m_.cap_type_names) t = f.text<20>();
  }
  {
    Fields f = counted(23, r::kPileTypes, 32, m_.pile_types);
    for (auto& t : m_.pile_types) {
      t.w1 = f.i32(); t.w2 = f.i32(); t.w3 = f.f32(); t.w4 = f.i32();
      t.w5 = f.i32(); t.w6 = f.i32(); t.w7 = f.i32(); t.w8 = f.i32();
    }
  }
  {
    Fields f = counted(24, r::kPiles, 16, m_.piles);
    for (auto& p : m_.piles) { p.type = f.i32(); p.x = f.f32(); p.y = f.f32(); p.angle = f.f32(); }
  }
  {
    Fields f = counted(25, r::kRaftZones, 20, m_.raft_zones);
    for (auto& z : m_.raft_zones) {
      z.thickness = f.f32(); z.bottom = f.f32(); z.word3 = f.i32(); z.word4 = f.f32(); z.word5 = f.f32();
    }
  }
  {
    int32_t n = count(26, r::kRaftRegions);
    m_.raft_regions.resize(n);
    for (auto& g : m_.raft_regions) {
      Fields f = fields(26, 16);
      g.zone = f.i32();
      // The edge count stands between the zone and the link. All four header words are taken
      // before the first edge, because reading an edge refills the buffer that f looks into.
      int32_t e = f.i32();
      g.link = f.i32();
      g.slope = f.f32();
      check_room(e, r::kRegionEdges, 26);
      g.edges.resize(e);
      for (auto& edge : g.edges) {
        Fields fe = fields(26, 12);
        edge.segment = fe.i32(); edge.offset1 = fe.i32(); edge.offset2 = fe.i32();
      }
    }
  }
  {
    int32_t n = count(27, r::kFBeamSections);
    m_.fbeam_sections.resize(n);
    for (auto& s : m_.fbeam_sections) {
      Fields f = fields(27, 28);
      s.b = f.i32(); s.h = f.i32(); s.b2 = f.i32(); s.h2 = f.i32(); s.h3 = f.i32(); s.level = f.f32(); s.word7 = f.i32();
    }
  }
  beams(28, m_.fbeams);
  {
    int32_t n = count(29, kNoRoom);
    for (int32_t i = 0; i < n; ++i) {
      Fields f = fields(29, 20);
      WqBand b;
      b.word1 = f.i32(); b.first = f.i32(); b.second = f.i32(); b.grid_line = f.i32(); b.word5 = f.i32();
      m_.bands.push_back(b);
    }
  }
  {
    Fields f = fields(30, 52);
    auto& p = m_.params;
    p.raft_int1 = f.i32(); p.raft_int2 = f.i32(); p.raft_real = f.f32(); p.paper1 = f.f32(); p.scale = f.f32();
    p.paper3 = f.f32(); p.model_int = f.i32(); p.real_a = f.f32(); p.real_b = f.f32(); p.brick = f.f32();
    p.int_c = f.i32(); p.wall_foot = f.i32(); p.int_d = f.i32();
  }
  {
    Fields f = fields(31, 12);
    m_.column_text_head_int = f.i32();
    m_.column_text_head = f.text<8>();
  }
  {
    // Groups 32 to 34 carry no counts and rely on the columns, the segments and the column
    // sections read earlier. For 3 segments group 33 has 30 bytes in 8 records, with the last 2
    // bytes skipped.
    Fields f = fields(32, 8 * m_.columns.size());
    m_.column_texts.resize(m_.columns.size());
    for (auto& t : m_.column_texts) t = f.text<8>();
  }
  {
    Fields f = fields(33, 10 * m_.segments.size());
    m_.segment_attrs.resize(m_.segments.size());
    for (auto& a : m_.segment_attrs)
      for (auto& w : a.w) w = f.i16();
  }
  {
    Fields f = fields(34, 20 * m_.column_section_sizes.size());
    m_.column_section_records.resize(m_.column_section_sizes.size());
    for (auto& a : m_.column_section_records)
      for (auto& w : a.w) w = f.i16();
  }
}

void Parser::pile_caps() {
  namespace r = wq_room;
  // Each cap is a header, the step integers, one statement per pile and then its outline, whose
  // form depends on the kind.
  int32_t n = count(20, r::kPileCaps);
  m_.pile_caps.resize(n);
  for (auto& c : m_.pile_caps) {
    Fields a = fields(20, 20);
    c.outline_kind = a.i32(); c.stored_int = a.i32(); c.steps = a.i32(); c.stored_real = a.f32();
    int32_t p = a.i32();
    // Both counts are checked before the next statement, whose length is computed from the steps;
    // a negative count would turn into an enormous unsigned size.
    check_room(c.steps, r::kCapSteps, 20);
    check_room(p, r::kCapPiles, 20);
    int k = c.points_per_step();
    // For kind 0 there are no points per step: k is 0 and the outline is one real per step, so
    // there is nothing to check.
    if (c.outline_kind != 0) check_room(k, r::kCapPointsPerStep, 20);
    Fields b = fields(20, 4 * static_cast<std::size_t>(c.steps));
    c.step_ints.resize(c.steps);
    for (auto& w : c.step_ints) w = b.i32();
    c.piles.resize(p);
    for (auto& pile : c.piles) {
      Fields f = fields(20, 16);
      pile.type = f.i32(); pile.x = f.f32(); pile.y = f.f32(); pile.angle = f.f32();
    }
    if (c.outline_kind == 0) {
      Fields d = fields(20, 4 * static_cast<std::size_t>(c.steps));
      c.step_reals.resize(c.steps);
      for (auto& v : c.step_reals) v = d.f32();
    } else {
      // Kind -2 with 3 steps gives k = 4, so 12 points in 96 bytes, which is 24 records. With no
      // steps the statement is empty but still takes one record.
      Fields d = fields(20, 8 * static_cast<std::size_t>(c.steps) * k);
      c.step_points.resize(static_cast<std::size_t>(c.steps) * k);
      for (auto& q : c.step_points) { q.x = d.f32(); q.y = d.f32(); }
    }
  }
  // Group 21 is addressed from the record after group 20: eight records per cap.
  for (auto& c : m_.pile_caps) {
    Fields f = fields(21, 32);
    c.text1 = f.text<16>();
    c.text2 = f.text<16>();
  }
}

void Parser::optional() {
  // Each return here is a normal end that keeps the groups read so far and leaves the status at 0.
  // A count that is negative or over its room still throws, even in these groups.
  if (!try_fields(35, 8)) return;
  {
    Fields f(buf_);
    m_.has_design_grades = true;
    m_.seismic_class = f.i32();
    m_.concrete_grade = f.f32();
  }
  if (!try_fields(36, 4 * m_.pile_types.size())) return;
  {
    Fields f(buf_);
    m_.has_pile_type_codes = true;
    m_.pile_type_codes.resize(m_.pile_types.size());
    for (auto& t : m_.pile_type_codes) t = f.text<4>();
  }
  if (!try_fields(37, 4 * m_.piles.size())) return;
  {
    Fields f(buf_);
    m_.has_pile_values = true;
    m_.pile_values.resize(m_.piles.size());
    for (auto& v : m_.pile_values) v = f.f32();
  }
  if (!try_fields(38, 4 * m_.cap_type_names.size())) return;
  {
    Fields f(buf_);
    m_.has_cap_type_values = true;
    m_.cap_type_values.resize(m_.cap_type_names.size());
    for (auto& v : m_.cap_type_values) v = f.f32();
  }
  if (!try_fields(39, 12)) return;
  {
    Fields f(buf_);
    m_.has_model_reals = true;
    for (auto& v : m_.model_reals) v = f.f32();
  }

  // Group 40 at record r, kind k in records r+1+4(k-1) .. r+4k, one word each.
  int32_t r = cur_.next();
  int32_t n = 0;
  mark(40);
  if (!cur_.at(r, &n, 4)) return;
  if (n < 0) stop(40, "negative count " + std::to_string(n), WqFault::NegativeCount, n);
  int32_t last = r;
  for (int32_t k = 1; k <= n; ++k) {
    int32_t w[4];
    // The words go into a local first, so a file that ends within a kind drops that kind and keeps
    // the ones before it.
    for (int j = 0; j < 4; ++j)
      if (!cur_.at(r + 1 + 4 * (k - 1) + j, &w[j], 4)) return;
    m_.col_cap_kinds.push_back({w[0], w[1], w[2], w[3]});
    last = r + 4 * k;
  }
  // Group 41 at record s, cap k one statement of four words from record s+1+4(k-1).
  int32_t s = last + 1;
  // Set directly, since mark() would note the cursor, which still stands at the start of group 40.
  res_.group_record[41] = s;
  if (!cur_.at(s, &n, 4)) return;
  if (n < 0) stop(41, "negative count " + std::to_string(n), WqFault::NegativeCount, n);
  last = s;
  for (int32_t k = 1; k <= n; ++k) {
    unsigned char b[16];
    if (!cur_.at(s + 1 + 4 * (k - 1), b, 16)) return;
    WqColCap cap;
    std::memcpy(&cap.key, b, 4);
    std::memcpy(&cap.column, b + 4, 4);
    std::memcpy(&cap.kind, b + 8, 4);
    std::memcpy(&cap.value, b + 12, 4);
    m_.col_caps.push_back(cap);
    last = s + 4 * k;
  }
  // Brings the cursor past both groups. With s = 109 and one cap, last is 113 and group 42 starts
  // at 114; with no caps it starts at 110.
  cur_.set_next(last + 1);

  if (!poly_sections()) return;
  auto names = [&](std::size_t n, std::vector<WqText<20>>& out) {
    // The group number follows from how many name lists have been read, so the order of the seven
    // calls below decides which list is group 43 and which is 49. An empty list still counts as
    // read and takes one record.
    if (!try_fields(43 + m_.names_read, 20 * n)) return false;
    Fields f(buf_);
    out.resize(n);
    for (auto& t : out) t = f.text<20>();
    ++m_.names_read;
    return true;
  };
  if (!names(m_.cap_kinds.size(), m_.cap_kind_names)) return;
  if (!names(m_.strip_sections.size(), m_.strip_section_names)) return;
  if (!names(m_.wall_beam_sections.size(), m_.wall_beam_section_names)) return;
  if (!names(m_.tie_beam_sections.size(), m_.tie_beam_section_names)) return;
  if (!names(m_.fbeam_sections.size(), m_.fbeam_section_names)) return;
  if (!names(m_.pile_caps.size(), m_.pile_cap_names)) return;
  if (!names(m_.pile_types.size(), m_.pile_type_names)) return;
  // The labels are packed 5 bytes each without padding between them: 3 grid lines make 15 bytes in
  // 4 records.
  if (!try_fields(50, 5 * m_.axis_index_list.size())) return;
  {
    Fields f(buf_);
    m_.grid_labels.resize(m_.axis_index_list.size());
    for (auto& t : m_.grid_labels) t = f.text<5>();
    m_.has_grid_labels = true;
  }
  if (!try_fields(51, 4)) return;
  int32_t strips = Fields(buf_).i32();
  check_room(strips, wq_room::kPostCastStrips, 51);
  // Collected in a local list because each strip is complete only after the fifth column; a file
  // that ends earlier leaves the image without any strips.
  std::vector<WqPostCastStrip> read(strips);
  if (!try_fields(51, 4 * static_cast<std::size_t>(strips))) return;
  {
    Fields f(buf_);
    for (auto& p : read) p.word = f.i32();
  }
  // Each column is a statement of its own holding one real for every strip, so the strips must be
  // sized before this loop.
  for (int col = 0; col < 5; ++col) {
    if (!try_fields(51, 4 * static_cast<std::size_t>(strips))) return;
    Fields f(buf_);
    for (auto& p : read) p.reals[col] = f.f32();
  }
  m_.post_cast_strips = std::move(read);
  m_.has_post_cast_strips = true;
}

// Group 42: a section is kept only when all its statements were read; the group counts as present
// only when every listed section was.
bool Parser::poly_sections() {
  namespace r = wq_room;
  if (!try_fields(42, 4)) return false;
  int32_t n = Fields(buf_).i32();
  check_room(n, r::kPolySectionIds, 42);
  if (!try_fields(42, 4 * static_cast<std::size_t>(n))) return false;
  std::vector<int32_t> ids(n);
  {
    Fields f(buf_);
    for (auto& id : ids) id = f.i32();
  }
  for (int32_t id : ids) {
    WqPolySection s;
    s.id = id;
    if (!try_fields(42, 4)) return false;
    int32_t p = Fields(buf_).i32();
    check_room(p, r::kPolyParts, 42);
    if (!try_fields(42, 4 * static_cast<std::size_t>(p))) return false;
    {
      Fields f(buf_);
      s.part_ids.resize(p);
      for (auto& w : s.part_ids) w = f.i32();
    }
    if (!try_fields(42, 4 * static_cast<std::size_t>(p))) return false;
    // Summed in 64 bits because the single counts are checked only for sign. Two counts of
    // 2000000000 would overflow 32 bits and could slip past the room check below.
    int64_t t = 0;
    {
      Fields f(buf_);
      s.point_counts.resize(p);
      for (auto& w : s.point_counts) {
        w = f.i32();
        if (w < 0) stop(42, "negative point count", WqFault::NegativePoints, w);
        t += w;
      }
    }
    check_room(t, r::kPolyPoints, 42);
    if (!try_fields(42, 8 * static_cast<std::size_t>(t))) return false;
    {
      Fields f(buf_);
      s.points.resize(t);
      for (auto& q : s.points) { q.x = f.f32(); q.y = f.f32(); }
    }
    if (!try_fields(42, 16)) return false;
    s.name = Fields(buf_).text<16>();
    // Reached only when the name, the last statement of a section, was read, so a section cut
    // short is dropped with the local s.
    m_.poly_sections.push_back(std::move(s));
  }
  m_.has_poly_sections = true;
  return true;
}

}  // namespace

int parse_wq_poly_sections(WqRecordSource& source, int32_t& next_record, std::vector<WqPolySection>& sections) {
  // The parser needs an image and a result to write to; only the sections, the status and the
  // cursor are handed back from them.
  WqModelImage m;
  WqParseResult result;
  Parser p(source, m, result);
  p.cursor().set_next(next_record);
  int status = 0;
  try {
    if (!p.poly_sections()) status = -1;
  } catch (const Stop&) {
    status = 1;
  }
  // Replaces what the caller's list held, also after a fault, with the sections completed before
  // it. The record handed back is then the one after the last statement read whole, which may lie
  // inside a section.
  sections = std::move(m.poly_sections);
  next_record = p.cursor().next();
  return status;
}

WqParseResult parse_wq_model(WqRecordSource& source, WqModelImage& image) {
  // Starts from the defaults, so nothing of an earlier reading remains. After a fault the image
  // keeps what was read up to that point, so the caller must look at the status before using it.
  image = WqModelImage{};
  WqParseResult result;
  Parser p(source, image, result);
  try {
    p.required();
    p.optional();
  } catch (const Stop& s) {
    result.status = 1;
    result.failed_group = s.group;
    result.reason = s.reason;
    result.fault = s.fault;
    result.value = s.value;
    result.room = s.room;
  }
  return result;
}

}  // namespace qm
