// "RAFTREIN.CAL": the computed reinforcement and the crack-check units as seventeen list-directed
// statements, read whole into a scratch copy and written beside the old file.
#include "net/calc_rein_file.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/messages.h"
#include "base/replacing_write.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace rio = qmp::recio;

namespace {

// Moves the computed reinforcement and the crack-check units between the shared blocks and their
// text file. READ_CALCREIN empties the reinforcement counts, lets read_image fill and check a
// scratch CalcImage, and calls commit only when the whole file was accepted. WRITE_CALCREIN passes
// write_statements to the replacing writer. read_image and write_statements must keep the same
// statements in the same order, so a change to one needs the matching change in the other. The
// slot functions hand out record numbers by the same marks of a free record that the writer uses
// to leave records out.
constexpr const char* kFileName = "RAFTREIN.CAL";
constexpr const char* kExistenceName = "RaftRein.CAL";
constexpr int32_t kNoComputedResults = 9;

// What the file carries, read in full before anything reaches the blocks.
struct CalcImage {
  // Value-initialised, so whatever the file does not fill has a defined content when commit copies
  // the arrays whole.
  CalcReinBlock rein{};
  CalcUnitBlock units{};
  int32_t concrete_grade = 0;
};

void empty_stores() {
  CCALCREIN.node_count = 0;
  CCALCREIN.region_count = 0;
  CCALCREIN.support_count = 0;
  CCALCREIN.column_bottom_count = 0;
  CCALCREIN.band_count = 0;
}

void show_no_results() {
  int32_t code = kNoComputedResults;
  ShowMessageByCode(code);
}

// The first failure sticks; every later statement is skipped.
class CalcReader {
 public:
  explicit CalcReader(int unit) : unit_(unit) {}
  bool ok() const { return ok_; }

  void statement(std::initializer_list<rio::ListItem> items) {
    if (ok_) ok_ = rio::read_list(unit_, items) == rio::kOk;
  }
  void statement(std::span<const rio::ListItem> items) {
    if (ok_) ok_ = rio::read_list(unit_, items) == rio::kOk;
  }
  // A count statement, refused outside 0..room.
  int32_t count(int32_t room) {
    // A refused or failed count comes back as 0, so the caller's loops and buffers that depend on
    // it stay empty and no index can leave its array. With room 100, a count of 100 passes and 101
    // fails the whole read.
    int32_t n = 0;
    statement({rio::item(n)});
    if (ok_ && (n < 0 || n > room)) ok_ = false;
    return ok_ ? n : 0;
  }
  void require(bool condition) { ok_ = ok_ && condition; }

 private:
  int unit_;
  bool ok_ = true;
};

bool node_in(int32_t node, int32_t count) { return node >= 1 && node <= count; }

bool read_image(int unit, CalcImage& im) {
  CalcReader in(unit);
  CalcReinBlock& r = im.rein;
  CalcUnitBlock& u = im.units;
  in.statement({rio::item(r.method), rio::item(r.foundation_type)});
  in.statement({rio::item(r.steel_grade), rio::item(r.top_cover), rio::item(r.bottom_cover), rio::item(im.concrete_grade)});

  r.node_count = in.count(kMaxCalcNodes);
  // All coordinates stand in one statement as x1 y1 x2 y2 and so on: 3 nodes need 6 values, and
  // the third node takes xy[4] and xy[5]. With no nodes an empty statement is read, matching the
  // empty one the writer puts out.
  std::vector<float> xy(2 * static_cast<std::size_t>(r.node_count));
  if (xy.empty()) {
    in.statement({});
  } else {
    in.statement({rio::item(std::span<float>(xy))});
  }
  for (int32_t i = 0; i < r.node_count; ++i) {
    r.node_x[i] = xy[2 * static_cast<std::size_t>(i)];
    r.node_y[i] = xy[2 * static_cast<std::size_t>(i) + 1];
  }
  const int32_t nodes = r.node_count;

  r.region_count = in.count(kMaxCalcRegions);
  for (int32_t i = 0; i < r.region_count && in.ok(); ++i) {
    REGIONREIN_RECORD& g = r.regions[i];
    // The corner array is read at its full length whatever the corner count, because the writer
    // stores the unused entries too.
    in.statement({rio::item(g.corner_count), rio::item(std::span<int16_t>(g.corners)),
                  rio::item(std::span<int16_t>(g.layer_counts)), rio::item(std::span<int16_t>(g.diameters)),
                  rio::item(std::span<int16_t>(g.spacings)), rio::item(std::span<int16_t>(g.grades)),
                  rio::item(g.angle), rio::item(std::span<float>(g.label_line))});
    // This check must precede the corner loop: a failure clears ok(), which stops the loop before
    // a count that is too large can index past the array.
    in.require(g.corner_count >= 0 && g.corner_count <= kMaxCalcRegionCorners);
    for (int32_t k = 0; k < g.corner_count && in.ok(); ++k) in.require(node_in(g.corners[k], nodes));
  }

  r.support_count = in.count(kMaxCalcSupports);
  for (int32_t i = 0; i < r.support_count && in.ok(); ++i) {
    SIDEREIN_RECORD& s = r.supports[i];
    in.statement({rio::item(s.layer), rio::item(s.node1), rio::item(s.node2), rio::item(s.diameter),
                  rio::item(s.spacing), rio::item(s.grade), rio::item(s.left_length), rio::item(s.right_length),
                  rio::item(s.support_moment)});
    // A deleted support keeps its record but is never drawn nor picked: only live ones name nodes.
    if (s.diameter != 0 && s.spacing != 0) in.require(node_in(s.node1, nodes) && node_in(s.node2, nodes));
  }

  r.column_bottom_count = in.count(kMaxCalcColumnBottoms);
  for (int32_t i = 0; i < r.column_bottom_count && in.ok(); ++i) {
    COLUBOTREIN_RECORD& c = r.column_bottoms[i];
    in.statement({rio::item(c.column_flag), rio::item(c.centre_node), rio::item(std::span<int16_t>(c.left_lengths)),
                  rio::item(std::span<int16_t>(c.right_lengths)), rio::item(std::span<int16_t>(c.upper_widths)),
                  rio::item(std::span<int16_t>(c.lower_widths)), rio::item(std::span<int32_t>(c.angles)),
                  rio::item(std::span<int16_t>(c.diameters)), rio::item(std::span<int16_t>(c.spacings)),
                  rio::item(std::span<int16_t>(c.grades))});
    // Flag 0 exempts the record from the node check, so its centre node may hold any number.
    if (c.column_flag != 0) in.require(node_in(c.centre_node, nodes));
  }

  r.band_count = in.count(kMaxCalcBands);
  for (int32_t i = 0; i < r.band_count && in.ok(); ++i) {
    BANDREIN_RECORD& b = r.bands[i];
    in.statement({rio::item(std::span<int16_t>(b.words, kBandWordsStored))});
    // Words 1 and 2 are node numbers. A 0 in word 1 marks a free band, which the writer leaves
    // out, so each band found in the file must name two valid nodes.
    in.require(node_in(b.words[1], nodes) && node_in(b.words[2], nodes));
  }

  u.unit_count = in.count(kMaxCalcUnits);
  for (int32_t i = 0; i < u.unit_count && in.ok(); ++i) {
    in.statement({rio::item(u.first_moment[i]), rio::item(u.second_moment[i]), rio::item(u.x[i]), rio::item(u.y[i])});
    in.statement({rio::item(u.direction[i])});
    in.statement({rio::item(u.area[i])});
  }
  u.list_length = in.count(kMaxCalcUnitEntries);
  if (u.list_length == 0) {
    in.statement({});
  } else {
    in.statement({rio::item(std::span<int16_t>(u.unit_list, static_cast<std::size_t>(u.list_length)))});
  }
  // These entries are checked against the size of the net's node store, not against the count of
  // computed nodes used for the corners above.
  for (int32_t k = 0; k < u.list_length && in.ok(); ++k) in.require(node_in(u.unit_list[k], kMaxNetNodes));
  for (int32_t i = 0; i < u.unit_count && in.ok(); ++i) {
    in.statement({rio::item(u.first_entry[i]), rio::item(u.entry_count[i])});
    const int32_t first = u.first_entry[i], n = u.entry_count[i];
    // First entries count from 1. With a list of 10, first 7 and count 4 end at 7 + 4 - 1 = 10 and
    // pass, while count 5 ends at 11 and is refused. A unit with no entries may carry any first
    // entry.
    in.require(n >= 0 && (n == 0 || (first >= 1 && first + n - 1 <= u.list_length)));
  }
  return in.ok();
}

// Must be called only with a completely read image, since it overwrites the live blocks without a
// check. Arrays are copied at full length, not just up to their counts, so no record of the
// previous results survives behind the new ones.
void commit(const CalcImage& im) {
  CalcReinBlock& r = CCALCREIN;
  const CalcReinBlock& f = im.rein;
  r.method = f.method;
  r.foundation_type = f.foundation_type;
  r.steel_grade = f.steel_grade;
  r.top_cover = f.top_cover;
  r.bottom_cover = f.bottom_cover;
  CLAYREIN.concrete_grade = im.concrete_grade;
  r.node_count = f.node_count;
  std::copy_n(f.node_x, kMaxCalcNodes, r.node_x);
  std::copy_n(f.node_y, kMaxCalcNodes, r.node_y);
  r.region_count = f.region_count;
  std::copy_n(f.regions, kMaxCalcRegions, r.regions);
  r.support_count = f.support_count;
  std::copy_n(f.supports, kMaxCalcSupports, r.supports);
  r.column_bottom_count = f.column_bottom_count;
  std::copy_n(f.column_bottoms, kMaxCalcColumnBottoms, r.column_bottoms);
  r.band_count = f.band_count;
  std::copy_n(f.bands, kMaxCalcBands, r.bands);

  // Thicknesses are the crack check's own: the file does not carry them.
  CalcUnitBlock& u = CCALCUNIT;
  const CalcUnitBlock& g = im.units;
  u.unit_count = g.unit_count;
  u.list_length = g.list_length;
  std::copy_n(g.unit_list, kMaxCalcUnitEntries, u.unit_list);
  std::copy_n(g.first_entry, kMaxCalcUnits, u.first_entry);
  std::copy_n(g.entry_count, kMaxCalcUnits, u.entry_count);
  std::copy_n(g.x, kMaxCalcUnits, u.x);
  std::copy_n(g.y, kMaxCalcUnits, u.y);
  std::copy_n(g.direction, kMaxCalcUnits, u.direction);
  std::copy_n(g.first_moment, kMaxCalcUnits, u.first_moment);
  std::copy_n(g.second_moment, kMaxCalcUnits, u.second_moment);
  std::copy_n(g.area, kMaxCalcUnits, u.area);
}

// Returns the first status that is not kOk; put skips the writes after it. Each count is clamped
// to its store before use, so a count out of range can neither index past an array nor be written
// as it stands.
int write_statements(int unit) {
  using V = rio::Value;
  const CalcReinBlock& r = CCALCREIN;
  const CalcUnitBlock& u = CCALCUNIT;
  int status = rio::kOk;
  auto put = [&](std::span<const V> values) {
    if (status == rio::kOk) status = rio::write_list(unit, values);
  };
  auto put_list = [&](std::initializer_list<V> values) { put(std::span<const V>(values.begin(), values.size())); };

  put_list({V(r.method), V(r.foundation_type)});
  put_list({V(r.steel_grade), V(r.top_cover), V(r.bottom_cover), V(CLAYREIN.concrete_grade)});
  const int32_t nodes = std::clamp(r.node_count, 0, kMaxCalcNodes);
  put_list({V(nodes)});
  std::vector<V> values;
  for (int32_t i = 0; i < nodes; ++i) values.insert(values.end(), {V(r.node_x[i]), V(r.node_y[i])});
  put(values);

  const int32_t regions = std::clamp(r.region_count, 0, kMaxCalcRegions);
  // The number of live regions precedes them in the file, so they are counted in a pass of their
  // own. Leaving out free ones closes the gaps: with 5 regions and the third free, 4 are written,
  // and the former fourth and fifth come back as third and fourth.
  int32_t live = 0;
  for (int32_t i = 0; i < regions; ++i) live += r.regions[i].corner_count != 0 ? 1 : 0;
  put_list({V(live)});
  for (int32_t i = 0; i < regions; ++i) {
    const REGIONREIN_RECORD& g = r.regions[i];
    if (g.corner_count == 0) continue;
    values.assign({V(g.corner_count)});
    for (int16_t c : g.corners) values.emplace_back(c);
    for (int k = 0; k < 2; ++k) values.emplace_back(g.layer_counts[k]);
    for (int k = 0; k < 2; ++k) values.emplace_back(g.diameters[k]);
    for (int k = 0; k < 2; ++k) values.emplace_back(g.spacings[k]);
    for (int k = 0; k < 2; ++k) values.emplace_back(g.grades[k]);
    values.emplace_back(g.angle);
    for (float v : g.label_line) values.emplace_back(v);
    put(values);
  }

  const int32_t supports = std::clamp(r.support_count, 0, kMaxCalcSupports);
  // Unlike regions and bands, deleted supports are written too, so supports keep their numbers
  // across a save and a load.
  put_list({V(supports)});
  for (int32_t i = 0; i < supports; ++i) {
    const SIDEREIN_RECORD& s = r.supports[i];
    put_list({V(s.layer), V(s.node1), V(s.node2), V(s.diameter), V(s.spacing), V(s.grade), V(s.left_length),
              V(s.right_length), V(s.support_moment)});
  }

  const int32_t bottoms = std::clamp(r.column_bottom_count, 0, kMaxCalcColumnBottoms);
  put_list({V(bottoms)});
  for (int32_t i = 0; i < bottoms; ++i) {
    const COLUBOTREIN_RECORD& c = r.column_bottoms[i];
    put_list({V(c.column_flag), V(c.centre_node), V(c.left_lengths[0]), V(c.left_lengths[1]), V(c.right_lengths[0]),
              V(c.right_lengths[1]), V(c.upper_widths[0]), V(c.upper_widths[1]), V(c.lower_widths[0]),
              V(c.lower_widths[1]), V(c.angles[0]), V(c.angles[1]), V(c.diameters[0]), V(c.diameters[1]),
              V(c.spacings[0]), V(c.spacings[1]), V(c.grades[0]), V(c.grades[1])});
  }

  const int32_t bands = std::clamp(r.band_count, 0, kMaxCalcBands);
  live = 0;
  for (int32_t i = 0; i < bands; ++i) live += r.bands[i].words[1] != 0 ? 1 : 0;
  put_list({V(live)});
  for (int32_t i = 0; i < bands; ++i) {
    const BANDREIN_RECORD& b = r.bands[i];
    if (b.words[1] == 0) continue;
    values.assign(b.words, b.words + kBandWordsStored);
    put(values);
  }

  const int32_t units = std::clamp(u.unit_count, 0, kMaxCalcUnits);
  put_list({V(units)});
  for (int32_t i = 0; i < units; ++i) {
    put_list({V(u.first_moment[i]), V(u.second_moment[i]), V(u.x[i]), V(u.y[i])});
    put_list({V(u.direction[i])});
    put_list({V(u.area[i])});
  }
  const int32_t entries = std::clamp(u.list_length, 0, kMaxCalcUnitEntries);
  put_list({V(entries)});
  // The list goes out before the units' ranges because the reader checks each range against the
  // list length it has already read.
  values.assign(u.unit_list, u.unit_list + entries);
  put(values);
  for (int32_t i = 0; i < units; ++i) put_list({V(u.first_entry[i]), V(u.entry_count[i])});
  return status;
}

// The slot rule of the region and band stores: fill at the end first, then the lowest free slot.
template <class Record, class IsFree>
void take_slot(int32_t& count, Record* records, int32_t room, IsFree is_free, int32_t& n) {
  // While there is room the count grows and its new value is the slot, even if an earlier record
  // is free; a negative count is taken as 0. With room 100, count 99 gives slot 100; the next call
  // leaves the count alone and scans, giving 7 if record 7 is the first free one. N stays 0 when
  // none is free. The record itself is not cleared, so the caller has to fill it.
  n = 0;
  if (count < room) {
    count = std::max(count, 0) + 1;
    n = count;
    return;
  }
  for (int32_t i = 1; i <= room && n == 0; ++i)
    if (is_free(records[i - 1])) n = i;
}

}  // namespace

// Emptying comes first, so a file that is absent, cannot be opened or is refused leaves no
// computed reinforcement, and the same message is shown for all three. The image lives on the heap
// because it holds complete copies of both blocks.
void READ_CALCREIN() {
  empty_stores();
  if (!rio::exists(kExistenceName)) {
    show_no_results();
    return;
  }
  auto image = std::make_unique<CalcImage>();
  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.action = rio::Action::Read;
  bool complete = rio::open(unit, kFileName, spec) == rio::kOk;
  if (complete) {
    complete = read_image(unit, *image);
    rio::close(unit);
  }
  give_back_file_unit(unit);
  if (!complete) {
    show_no_results();
    return;
  }
  commit(*image);
}

// On failure the user is told here, so a caller needs only to pass the false on.
bool WRITE_CALCREIN() {
  if (write_file_replacing(kFileName, rio::Form::Formatted, write_statements)) return true;
  qmp::MessageBoxGbk(GBK("计算配筋文件无法写入, 原文件保持不变: ") + kFileName, GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
  return false;
}

// N counts from 1; 0 means that the store is full and each region still has corners.
void GET_SAVEREGIONNO(int32_t& n) {
  take_slot(CCALCREIN.region_count, CCALCREIN.regions, kMaxCalcRegions,
            [](const REGIONREIN_RECORD& r) { return r.corner_count == 0; }, n);
}

// Here the free mark is word 1, the first node number, being 0; the writer tests the same word.
void GET_SAVEBANDNO(int32_t& n) {
  take_slot(CCALCREIN.band_count, CCALCREIN.bands, kMaxCalcBands,
            [](const BANDREIN_RECORD& b) { return b.words[1] == 0; }, n);
}

}  // namespace qm
