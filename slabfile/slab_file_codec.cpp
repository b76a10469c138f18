// The slab data file's records: the newest layout written, every older layout read and converted.
#include "slabfile/slab_file_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/gbk.h"
#include "platform/recio/recio.h"

namespace qm::slab_file {
namespace rio = qmp::recio;

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");

namespace {

// Fields inside raw records, read and written at their byte places.
template <class T, std::size_t N>
T get(const std::array<uint8_t, N>& rec, std::size_t at) {
  T v;
  std::memcpy(&v, rec.data() + at, sizeof v);
  return v;
}
template <class T, std::size_t N>
void put(std::array<uint8_t, N>& rec, std::size_t at, T v) {
  std::memcpy(rec.data() + at, &v, sizeof v);
}
int16_t i2(auto& rec, std::size_t at) { return get<int16_t>(rec, at); }
int32_t i4(auto& rec, std::size_t at) { return get<int32_t>(rec, at); }
float r4(auto& rec, std::size_t at) { return get<float>(rec, at); }

rio::Bytes span_of(auto& rec, std::size_t from, std::size_t to_inclusive) {
  return {rec.data() + from, to_inclusive - from + 1};
}
rio::ConstBytes cspan_of(const auto& rec, std::size_t from, std::size_t to_inclusive) {
  return {rec.data() + from, to_inclusive - from + 1};
}

std::string number(int64_t v) { return std::to_string(v); }

// Reads records one by one and remembers the first failure; every later read is refused.
class RecordReader {
 public:
  explicit RecordReader(int unit) : unit_(unit) {}

  bool read(std::initializer_list<rio::Bytes> items) {
    if (failed()) return false;
    ++record_;
    return done(rio::read_record(unit_, items));
  }
  // A record read whole, which must hold at least AT_LEAST bytes.
  bool read_whole(std::vector<uint8_t>& rec, std::size_t at_least) {
    if (failed()) return false;
    ++record_;
    return done(rio::read_record(unit_, rec)) && holds(rec, at_least);
  }
  bool holds(const std::vector<uint8_t>& rec, std::size_t at_least) {
    return rec.size() >= at_least || done(rio::kEndOfRecord);
  }
  bool read_i4(int32_t& v) { return read({rio::into(v)}); }
  bool read_r4(float& v) { return read({rio::into(v)}); }
  bool skip() { return read({}); }

  // A count read from the file must fit its store before anything is read into the store.
  bool count(int32_t& v, int32_t limit, const char* what_utf8) {
    if (!read_i4(v)) return false;
    return within(v, 0, limit, what_utf8);
  }
  bool within(int32_t v, int32_t low, int32_t limit, const char* what_utf8) {
    if (failed()) return false;
    if (v >= low && v <= limit) return true;
    outcome_.kind = ReadOutcome::Kind::OverLimit;
    outcome_.record = record_;
    outcome_.what_gbk = GBK(what_utf8) + " " + number(v) + GBK(" 超出 ") + number(low) + ".." + number(limit);
    return false;
  }
  bool failed() const { return outcome_.kind != ReadOutcome::Kind::Read; }
  ReadOutcome& outcome() { return outcome_; }

 private:
  bool done(int status) {
    if (status == rio::kOk) return true;
    outcome_.kind = ReadOutcome::Kind::Damaged;
    outcome_.record = record_;
    if (status == rio::kEndOfFile)
      outcome_.what_gbk = GBK("文件在第") + number(record_) + GBK("个记录前结束");
    else if (status == rio::kEndOfRecord)
      outcome_.what_gbk = GBK("第") + number(record_) + GBK("个记录太短");
    else
      outcome_.what_gbk = GBK("第") + number(record_) + GBK("个记录无法读出");
    return false;
  }

  int unit_;
  int record_ = 0;
  ReadOutcome outcome_;
};

// Is the absolute value of the first word a format date this reader can place in its table?
bool known_format(int32_t v) {
  if (v < kOldestFormat || v > kNewestFormat) return false;
  int month = v % 100;
  return month >= 1 && month <= 12;
}


// The conversions of one bar record as it comes from the file.
void convert_bar(std::array<uint8_t, kBarBytes>& b) {
  if (b[bar::kDisplayMode] == 0) b[bar::kDisplayMode] = 2;
  // Above 100 the count would run past the 100 beam numbers; a negative one is damage as well.
  int16_t deducted = i2(b, bar::kDeductedCount);
  if (deducted > 100) put<int16_t>(b, bar::kDeductedCount, 100);
  if (deducted < 0) put<int16_t>(b, bar::kDeductedCount, 0);
  float offset = r4(b, bar::kSizeLabelOffset);
  if (!(offset >= 3.0f)) put<float>(b, bar::kSizeLabelOffset, 6.0f);
}

bool bar_in_use(const std::array<uint8_t, kBarBytes>& b) { return b[bar::kInUse] != 0; }

bool read_bars(RecordReader& in, SlabImage& im, int32_t v, int32_t* live_to_new) {
  int32_t n = 0;
  if (!in.count(n, kMaxBars, "钢筋数")) return false;
  // The live bars in slot order: the k-th of them is what a write of the live state made bar k.
  std::vector<int32_t> live;
  for (int32_t s = 1; s <= std::min(im.bar_count, kMaxBars); ++s)
    if (bar_in_use(im.bars[s - 1])) live.push_back(s);
  // Slots are overwritten from 1 upwards, so the live bars are kept aside first.
  std::vector<std::array<uint8_t, kBarBytes>> kept;
  kept.reserve(std::min<std::size_t>(live.size(), static_cast<std::size_t>(n)));
  for (std::size_t i = 0; i < live.size() && i < static_cast<std::size_t>(n); ++i) kept.push_back(im.bars[live[i] - 1]);

  // The bytes each layout's records reach: 0..last_i2, then 252..401.
  const std::size_t last_i2 = v < 200501 ? 47 : v < 200805 ? 87 : 249;
  for (int32_t k = 1; k <= n; ++k) {
    auto& b = im.bars[k - 1];
    if (v < 200501) {
      if (!in.read({span_of(b, 0, 47), span_of(b, 252, 311), span_of(b, 312, 391), span_of(b, 392, 401)}))
        return false;
    } else if (!in.read({span_of(b, 0, last_i2)}) || !in.read({span_of(b, 252, 311)}) ||
               !in.read({span_of(b, 312, 391)}) || !in.read({span_of(b, 392, 401)})) {
      return false;
    }
    // The record is the k-th live bar when it holds that bar's bytes: then what named the live
    // bar names bar k now.
    if (static_cast<std::size_t>(k) <= kept.size()) {
      const auto& was = kept[static_cast<std::size_t>(k - 1)];
      if (std::memcmp(b.data(), was.data(), last_i2 + 1) == 0 &&
          std::memcmp(b.data() + 252, was.data() + 252, 150) == 0)
        live_to_new[live[k - 1]] = k;
    }
    if (v < 200501) put<int16_t>(b, bar::kDeductedCount, 0);
    convert_bar(b);
  }
  if (v == 200311) {
    for (int32_t k = 1; k <= n; ++k) {
      put<int16_t>(im.bars[k - 1], bar::kGroup, 0);
      im.bars[k - 1][bar::kExpanded] = 1;
    }
  }
  im.bar_count = n;
  return true;
}

bool read_lines(RecordReader& in, SlabImage& im, int32_t v) {
  int32_t count = 0;
  if (!in.count(count, kMaxNetLines, "网格线数")) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto& l = im.lines[i];
    bool ok = v < 200501 ? in.read({span_of(l, 0, 60)})
                         : in.read({span_of(l, 0, 27)}) && in.read({span_of(l, 28, 55)}) &&
                               in.read({span_of(l, 56, 60)});
    if (!ok) return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t* s = im.spans[i];
    if (!in.read({rio::into(s[0]), rio::into(s[1])})) return false;
    if (v > 200504 && !in.read({rio::into(s[2]), rio::into(s[3])})) return false;
  }
  im.netline_count = count;
  return true;
}

bool read_nodes(RecordReader& in, SlabImage& im, int32_t v) {
  int32_t n = 0;
  if (!in.count(n, kMaxNodes, "节点数")) return false;
  for (int32_t i = 0; i < n; ++i) {
    if (v < 200805) {
      if (!in.read({rio::into(im.node_xy[i][0]), rio::into(im.node_xy[i][1])})) return false;
      im.node_spare[i] = 0;
    } else if (!in.read({rio::into(im.node_xy[i][0]), rio::into(im.node_xy[i][1]), rio::into(im.node_spare[i])})) {
      return false;
    }
  }
  im.node_count = n;
  // A bar that names a node or a line the file does not have would reach outside the net.
  for (int32_t k = 1; k <= im.bar_count; ++k) {
    auto& b = im.bars[k - 1];
    // Negative numbers would reach before the stores; they are taken as damage of the same kind.
    if (i2(b, bar::kRefNode) > n || i2(b, bar::kStartLine) > im.netline_count ||
        i2(b, bar::kEndLine) > im.netline_count || i2(b, bar::kRefNode) < 0 || i2(b, bar::kStartLine) < 0 ||
        i2(b, bar::kEndLine) < 0)
      b[bar::kInUse] = 0;
  }
  std::fill(std::begin(im.node_used), std::end(im.node_used), 0);
  for (int32_t i = 0; i < n; ++i)
    if (!in.read_i4(im.node_used[i])) return false;
  return true;
}

bool read_blocks(RecordReader& in, SlabImage& im, int32_t v) {
  int32_t count = 0;
  if (!in.count(count, kMaxBlocks, "板块数")) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto& b = im.blocks[i];
    if (v == 200311 || v == 200410) {
      std::size_t n = v == 200311 ? 1024 : 3000;
      if (!in.read({span_of(b, 4, 19), {b.data() + block::kEdgeValues, 4 * n}, {b.data() + block::kCornerX, 4 * n},
                    {b.data() + block::kCornerY, 4 * n}, {b.data() + block::kBulges, 4 * n}}))
        return false;
      put<int32_t>(b, block::kPitFlag, 0);
    } else if (v < 200805) {
      if (!in.read({span_of(b, 0, 48019)})) return false;
    } else if (!in.read({span_of(b, 0, kBlockBytes - 1)})) {
      return false;
    }
    if (v < 200805) {
      put<float>(b, block::kZoneBottom, 0.0f);
      put<int32_t>(b, block::kZoneThickness, 0);
      put<int32_t>(b, block::kLastWord, 0);
    }
    if (!in.within(i4(b, block::kCornerCount), 0, kMaxBlockCorners, "板块角点数")) return false;
  }
  im.block_count = count;
  return true;
}

bool read_groups(RecordReader& in, SlabImage& im, int32_t v) {
  im.group_count = 0;
  if (v <= 200311) return true;
  int32_t count = 0;
  if (!in.count(count, kMaxGroups, "钢筋组数")) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto& g = im.groups[i];
    if (v < 200501) {
      if (!in.read({span_of(g, 0, 61), span_of(g, 122, 165), span_of(g, 226, 245), span_of(g, 248, 299),
                    span_of(g, 300, 339)}))
        return false;
    } else if (v < 200504) {
      float reals[10];
      if (!in.read({span_of(g, 0, 61), span_of(g, 122, 165), span_of(g, 226, 245)}) ||
          !in.read({span_of(g, 248, 299)}) || !in.read({rio::into(reals, 10)}))
        return false;
      static constexpr std::size_t kPlaces[10] = {300, 304, 316, 328, 340, 312, 324, 336, 348, 352};
      for (int r = 0; r < 10; ++r) put<float>(g, kPlaces[r], reals[r]);
    } else {
      std::size_t last_real = v < 200507 ? 367 : 375;
      if (!in.read({span_of(g, 0, 245)}) || !in.read({span_of(g, 248, 299)}) ||
          !in.read({span_of(g, 300, last_real)}))
        return false;
    }
    if (g[group::kDisplayMode] == 0) g[group::kDisplayMode] = 2;
    put<int16_t>(g, group::kRepresentativeBar, static_cast<int16_t>(-i2(g, group::kRepresentativeBar)));
    if (!in.within(i2(g, group::kFirstListCount), 0, kMaxGroupLines, "钢筋组网格线数") ||
        !in.within(i2(g, group::kSecondListCount), 0, kMaxGroupLines, "钢筋组网格线数"))
      return false;
  }
  im.group_count = count;
  return true;
}

bool read_library_and_sections(RecordReader& in, SlabImage& im, int32_t v) {
  if (v < 200501) return true;
  if (!in.read_i4(im.deduct_at_beam_sites) || !in.read_r4(im.first_drawing_factor) ||
      !in.read_r4(im.drawing_value3) || !in.read_r4(im.drawing_value4) ||
      !in.read({rio::into(im.diameter_switches, 17)}))
    return false;
  // A count of 0 or less goes with an empty record and is kept as it stands.
  int32_t spacings = 0;
  if (!in.read_i4(spacings) || !in.within(spacings, INT32_MIN, kMaxSpacings, "间距数")) return false;
  if (!(spacings > 0 ? in.read({rio::into(im.spacings, spacings)}) : in.skip())) return false;
  im.spacing_count = spacings;
  int32_t combos = 0;
  if (!in.read_i4(combos) || !in.within(combos, INT32_MIN, kMaxCombinations, "钢筋组合数")) return false;
  if (!(combos > 0 ? in.read({rio::into(im.combinations, combos)}) : in.skip())) return false;
  im.combination_count = combos;
  if (v < 200611) {
    // Older files coded a combination as diameter x 2000 + spacing. A damaged word whose recoding
    // would leave 32 bits is held at the edge.
    for (int32_t i = 0; i < combos; ++i) {
      int64_t c = im.combinations[i];
      im.combinations[i] = static_cast<int32_t>(std::clamp<int64_t>((c / 2000) * 10000 + c % 2000, INT32_MIN, INT32_MAX));
    }
  }
  if (!in.read_i4(im.drawing_value5)) return false;
  if (v < 200805) {
    int32_t zones = 0;
    if (!in.count(zones, kMaxZones, "筏板分区数")) return false;
    for (int32_t z = 0; z < zones; ++z)
      if (!in.read({span_of(im.zones[z], 0, kZoneBytes - 1)})) return false;
    im.zone_count = zones;
    if (v < 200511) {
      int32_t regions = 0;
      if (!in.count(regions, kMaxRegions, "筏板区域数")) return false;
      for (int32_t r = 0; r < regions; ++r) {
        // The edges that follow the head are dropped; the record only has to hold them all.
        std::vector<uint8_t> rec;
        RegionHead head{};
        if (!in.read_whole(rec, sizeof head)) return false;
        std::memcpy(&head, rec.data(), sizeof head);
        if (!in.within(head.edge_count, 0, kMaxRegionEdges, "筏板区域边数") ||
            !in.holds(rec, sizeof head + 12 * static_cast<std::size_t>(head.edge_count)))
          return false;
        im.regions[r] = head;
      }
      im.region_count = regions;
    }
  }
  int32_t sections = 0;
  if (!in.count(sections, kMaxSections, "剖面数")) return false;
  for (int32_t s = 0; s < sections; ++s)
    if (!in.read({span_of(im.sections[s], 0, kSectionBytes - 1)})) return false;
  im.section_count = sections;
  return true;
}

bool read_sections_words(RecordReader& in, SlabImage& im, int32_t v) {
  if (v < 200502) return true;
  int32_t areas = 0;
  if (!in.count(areas, kMaxChairAreas, "马镫区域数")) return false;
  for (int32_t a = 0; a < areas; ++a) {
    if (!in.read({span_of(im.chairs[a], 0, kChairBytes - 1)})) return false;
    if (!in.within(i2(im.chairs[a], chair::kCornerCount), 0, kMaxChairCorners, "马镫区域角点数")) return false;
  }
  im.chair_count = areas;
  if (!in.read_i4(im.section_word)) return false;
  im.section_bar_option = im.section_word / 10;
  im.formwork_only = im.section_word % 10;
  if (!in.read_i4(im.section_dimension_word)) return false;
  for (int d = 0, p = 10000; d < 5; ++d, p /= 10) im.dimension_switches[d] = (im.section_dimension_word / p) % 10;
  if (!in.read_i4(im.scope_words[0]) || !in.read_i4(im.scope_words[1])) return false;
  if (!in.read({rio::into(im.schedule_flag), rio::into(im.schedule_x), rio::into(im.schedule_y)})) return false;
  return in.read_i4(im.calc_method);
}

bool read_tail(RecordReader& in, SlabImage& im, int32_t v) {
  if (v > 200505) {
    int32_t labels = 0;
    if (!in.count(labels, kMaxBandLabels, "板带标注数")) return false;
    for (int32_t k = 0; k < labels; ++k) {
      if (!in.read({span_of(im.band_labels[k], 0, kBandLabelBytes - 1)})) return false;
      if (!in.within(im.band_labels[k][band_label::kLineCount], 0, kMaxBandLabelLines, "板带标注网格线数"))
        return false;
    }
    im.band_label_count = labels;
  }
  if (v >= 200507) {
    if (!in.read_i4(im.saved_word4) || !in.read_r4(im.second_drawing_factor) || !in.read_i4(im.saved_word3) ||
        !in.read_i4(im.region_word))
      return false;
  }
  if (v >= 200603) {
    if (!in.read_i4(im.lap_count_switch)) return false;
    if (im.lap_count_switch != 0 && im.lap_count_switch != 1) im.lap_count_switch = 1;
  }
  if (v >= 200607) {
    // The lap table is derived from the anchorage table; the stored copy is not taken back, but
    // it must be whole like every other record.
    std::vector<uint8_t> lap_table;
    if (!in.read_whole(lap_table, kLapTableBytes) || !in.read({rio::into(im.joint_table)}) || !in.read_i4(im.seismic_class) ||
        !in.read_i4(im.grade2_coated) || !in.read_i4(im.grade3_coated) || !in.read({rio::into(im.anchorage)}))
      return false;
  } else {
    im.grade2_coated = 0;
    im.grade3_coated = 0;
  }
  if (v >= 200804 && !in.read_i4(im.concrete_grade)) return false;
  return true;
}

void convert_after_reading(SlabImage& im, int32_t v) {
  const int32_t n = im.bar_count, groups = im.group_count;
  if (v < 200503)
    for (int32_t k = 0; k < n; ++k) put<float>(im.bars[k], bar::kContentLabelPos, 0.5f);
  if (v < 200504)
    for (int32_t g = 0; g < groups; ++g) put<float>(im.groups[g], group::kContentLabelPos, 0.5f);
  if (v < 200507) {
    for (int32_t g = 0; g < groups; ++g) {
      auto& r = im.groups[g];
      put<int16_t>(r, group::kLayoutValue, 0);
      put<int16_t>(r, group::kBandValue4, 0);
      put<float>(r, group::kLayoutReal, 0.0f);
      put<float>(r, group::kSecondFactor, r4(r, group::kFirstFactor));
    }
    for (int32_t k = 0; k < n; ++k) {
      auto& b = im.bars[k];
      b[bar::kOldFileMark] = 1;
      if (b[bar::kExpanded] > 1) b[bar::kExpanded] = 1;
    }
  }
  if (v < 200610) im.settings[kSplitAtLevelChanges] = 1;
  im.region_word = 0;
  if (v < 200611) {
    for (int32_t i = 0; i < im.netline_count; ++i) {
      auto& l = im.lines[i];
      put<int16_t>(l, line::kBeamValue3, i2(l, line::kWidth));
      int32_t left = i2(l, line::kLeftBottom), right = i2(l, line::kRightBottom);
      int32_t e = left == 32000 ? right : right == 32000 ? left : std::min(left, right);
      // With no slab on either side the sum would leave 16 bits; it is held at the edge instead.
      int32_t bottom = std::clamp<int32_t>(i2(l, line::kBeamValue2) + e, INT16_MIN, INT16_MAX);
      put<int16_t>(l, line::kBeamBottom, static_cast<int16_t>(bottom));
    }
  }
}

// Live references to bar slots, mapped to the numbers the bars have now; a reference to a bar that
// did not come back (a deleted bar is never written) is dropped rather than left naming another.
void map_live_references(SlabImage& im, const int32_t* live_to_new) {
  auto mapped = [&](int32_t slot) { return slot >= 1 && slot <= kMaxBars ? live_to_new[slot] : 0; };

  int32_t kept = 0;
  for (int32_t i = 0; i < std::clamp(im.deleted_bar_count, 0, kStackRoom); ++i) {
    int16_t e = im.deleted_bars[i];
    if (e < 0) {
      im.deleted_bars[kept++] = e;  // group numbers do not change
    } else if (int32_t k = mapped(e); k > 0) {
      im.deleted_bars[kept++] = static_cast<int16_t>(k);
    }
  }
  im.deleted_bar_count = kept;

  kept = 0;
  int32_t previous = 0;
  const int32_t marked = std::clamp(im.previous_content_count, 0, kStackRoom);
  for (int32_t i = 0; i < std::clamp(im.picked_count, 0, kStackRoom); ++i) {
    int16_t e = im.picked[i], kind = im.picked_kinds[i];
    int16_t now = e;
    if (kind == 0) {
      int32_t k = mapped(e < 0 ? -e : e);
      if (k == 0) continue;
      now = static_cast<int16_t>(e < 0 ? -k : k);
    }
    if (i < marked) ++previous;
    im.picked[kept] = now;
    im.picked_kinds[kept] = kind;
    ++kept;
  }
  im.picked_count = kept;
  im.previous_content_count = std::min(im.previous_content_count, previous);
}

}  // namespace

ReadOutcome read_image(int unit, SlabImage& im) {
  RecordReader in(unit);
  int32_t first = 0;
  if (!in.read_i4(first)) return in.outcome();
  const int32_t v = first == INT32_MIN ? 0 : std::abs(first);
  if (!known_format(v)) {
    ReadOutcome out;
    out.kind = ReadOutcome::Kind::UnknownFormat;
    out.format = v;
    out.record = 1;
    out.what_gbk = GBK("版本 ") + number(first);
    return out;
  }
  in.outcome().format = v;

  // Settings: words 7-12 and 23-24 are read and dropped.
  int32_t words[kSettingCount];
  if (!in.read({rio::into(words, kSettingCount)})) return in.outcome();
  for (int w = 0; w < kSettingCount; ++w)
    if (!(w >= kColourTopXBars && w <= kColourMiddleXLabels) && w != kZero1 && w != kZero2) im.settings[w] = words[w];
  im.settings[kRegionDirection] = 0;
  im.group_position_switch = 1;
  if (im.settings[kMarksByUser] != 0) im.settings[kMarksByUser] = 1;
  if (im.settings[kHighlightedBar] <= 0) im.settings[kHighlightedBar] = 1;
  if (im.settings[kNewGroupDisplayMode] <= 0) im.settings[kNewGroupDisplayMode] = 2;

  std::vector<int32_t> live_to_new(kMaxBars + 1, 0);
  if (!read_bars(in, im, v, live_to_new.data()) || !read_lines(in, im, v) || !read_nodes(in, im, v) ||
      !read_blocks(in, im, v) || !read_groups(in, im, v) || !read_library_and_sections(in, im, v) ||
      !read_sections_words(in, im, v) || !read_tail(in, im, v))
    return in.outcome();

  convert_after_reading(im, v);
  map_live_references(im, live_to_new.data());
  return in.outcome();
}

void prepare_for_writing(SlabImage& im) {
  for (int32_t i = 0; i < std::clamp(im.netline_count, 0, kMaxNetLines); ++i)
    if (static_cast<int8_t>(im.lines[i][line::kOrigin]) == -2) im.lines[i][line::kOrigin] = 0;
  std::vector<bool> named(kMaxGroups + 1, false);
  for (int32_t k = 0; k < std::clamp(im.bar_count, 0, kMaxBars); ++k) {
    int16_t g = i2(im.bars[k], bar::kGroup);
    if (bar_in_use(im.bars[k]) && g >= 1 && g <= kMaxGroups) named[g] = true;
  }
  for (int32_t g = 1; g <= std::clamp(im.group_count, 0, kMaxGroups); ++g)
    if (!named[g]) im.groups[g - 1][group::kInUse] = 0;
}

void new_bar_numbers(const SlabImage& im, int32_t* numbers) {
  std::fill(numbers, numbers + kMaxBars + 1, 0);
  int32_t next = 0;
  for (int32_t s = 1; s <= std::clamp(im.bar_count, 0, kMaxBars); ++s)
    if (bar_in_use(im.bars[s - 1])) numbers[s] = ++next;
}

namespace {

class RecordWriter {
 public:
  explicit RecordWriter(int unit) : unit_(unit) {}
  void write(std::initializer_list<rio::ConstBytes> items) {
    if (status_ == rio::kOk) status_ = rio::write_record(unit_, items);
  }
  void i4(int32_t v) { write({rio::from(v)}); }
  void r4(float v) { write({rio::from(v)}); }
  int status() const { return status_; }

 private:
  int unit_;
  int status_ = rio::kOk;
};

// The reader refuses a record whose own count lies outside the room the record has; the copy that
// is written holds its count within that room, so a saved slab always reads back.
template <class T, std::size_t N>
std::array<uint8_t, N> count_in_room(std::array<uint8_t, N> rec, std::size_t at, int32_t room) {
  put<T>(rec, at, static_cast<T>(std::clamp<int32_t>(get<T>(rec, at), 0, room)));
  return rec;
}

}  // namespace

int write_image(int unit, const SlabImage& im) {
  RecordWriter out(unit);
  const int32_t format_word = -kNewestFormat;
  out.i4(format_word);
  int32_t words[kSettingCount];
  std::copy(std::begin(im.settings), std::end(im.settings), words);
  words[kZero1] = 0;
  words[kZero2] = 0;
  out.write({rio::from(words, kSettingCount)});

  const int32_t bars = std::clamp(im.bar_count, 0, kMaxBars);
  std::vector<int32_t> numbers(kMaxBars + 1);
  new_bar_numbers(im, numbers.data());
  int32_t in_use = 0;
  for (int32_t s = 1; s <= bars; ++s) in_use += bar_in_use(im.bars[s - 1]);
  out.i4(in_use);
  for (int32_t s = 1; s <= bars; ++s) {
    const auto& b = im.bars[s - 1];
    if (!bar_in_use(b)) continue;
    out.write({cspan_of(b, 0, 249)});
    out.write({cspan_of(b, 252, 311)});
    out.write({cspan_of(b, 312, 391)});
    out.write({cspan_of(b, 392, 401)});
  }

  const int32_t lines = std::clamp(im.netline_count, 0, kMaxNetLines);
  out.i4(lines);
  for (int32_t i = 0; i < lines; ++i) {
    const auto& l = im.lines[i];
    out.write({cspan_of(l, 0, 27)});
    out.write({cspan_of(l, 28, 55)});
    out.write({cspan_of(l, 56, 60)});
  }
  for (int32_t i = 0; i < lines; ++i) {
    out.write({rio::from(im.spans[i][0]), rio::from(im.spans[i][1])});
    out.write({rio::from(im.spans[i][2]), rio::from(im.spans[i][3])});
  }

  const int32_t nodes = std::clamp(im.node_count, 0, kMaxNodes);
  out.i4(nodes);
  for (int32_t i = 0; i < nodes; ++i)
    out.write({rio::from(im.node_xy[i][0]), rio::from(im.node_xy[i][1]), rio::from(im.node_spare[i])});
  for (int32_t i = 0; i < nodes; ++i) out.i4(im.node_used[i]);

  const int32_t blocks = std::clamp(im.block_count, 0, kMaxBlocks);
  out.i4(blocks);
  for (int32_t i = 0; i < blocks; ++i) {
    const auto b = count_in_room<int32_t>(im.blocks[i], block::kCornerCount, kMaxBlockCorners);
    out.write({cspan_of(b, 0, kBlockBytes - 1)});
  }

  const int32_t groups = std::clamp(im.group_count, 0, kMaxGroups);
  out.i4(groups);
  for (int32_t g = 0; g < groups; ++g) {
    // The representative bar is renumbered with the bars; its sign stays as it stands.
    std::array<uint8_t, kGroupBytes> r = count_in_room<int16_t>(
        count_in_room<int16_t>(im.groups[g], group::kFirstListCount, kMaxGroupLines), group::kSecondListCount,
        kMaxGroupLines);
    int32_t rep = i2(r, group::kRepresentativeBar);
    int32_t slot = rep < 0 ? -rep : rep;
    int32_t now = slot >= 1 && slot <= bars ? numbers[slot] : 0;
    put<int16_t>(r, group::kRepresentativeBar, static_cast<int16_t>(rep < 0 ? -now : now));
    out.write({cspan_of(r, 0, 245)});
    out.write({cspan_of(r, 248, 299)});
    out.write({cspan_of(r, 300, 375)});
  }

  out.i4(im.deduct_at_beam_sites);
  out.r4(im.first_drawing_factor);
  out.r4(im.drawing_value3);
  out.r4(im.drawing_value4);
  out.write({rio::from(im.diameter_switches, 17)});
  // A count of 0 or less is written as it stands; one above its store as the store's room, so that
  // the count always matches the record after it and the file stays readable.
  const int32_t spacings = std::min(im.spacing_count, kMaxSpacings);
  out.i4(spacings);
  out.write({rio::from(im.spacings, static_cast<std::size_t>(std::max(spacings, 0)))});
  const int32_t combinations = std::min(im.combination_count, kMaxCombinations);
  out.i4(combinations);
  out.write({rio::from(im.combinations, static_cast<std::size_t>(std::max(combinations, 0)))});
  out.i4(im.drawing_value5);

  const int32_t sections = std::clamp(im.section_count, 0, kMaxSections);
  out.i4(sections);
  for (int32_t s = 0; s < sections; ++s) out.write({cspan_of(im.sections[s], 0, kSectionBytes - 1)});

  const int32_t areas = std::clamp(im.chair_count, 0, kMaxChairAreas);
  int32_t areas_in_use = 0;
  for (int32_t a = 0; a < areas; ++a) areas_in_use += i2(im.chairs[a], chair::kInUse) != 0;
  out.i4(areas_in_use);
  for (int32_t a = 0; a < areas; ++a)
    if (i2(im.chairs[a], chair::kInUse) != 0) {
      const auto c = count_in_room<int16_t>(im.chairs[a], chair::kCornerCount, kMaxChairCorners);
      out.write({cspan_of(c, 0, kChairBytes - 1)});
    }

  out.i4(im.section_word);
  out.i4(im.section_dimension_word);
  out.i4(im.scope_words[0]);
  out.i4(im.scope_words[1]);
  out.write({rio::from(im.schedule_flag), rio::from(im.schedule_x), rio::from(im.schedule_y)});
  out.i4(im.calc_method);

  const int32_t labels = std::clamp(im.band_label_count, 0, kMaxBandLabels);
  out.i4(labels);
  for (int32_t k = 0; k < labels; ++k) {
    const auto l = count_in_room<uint8_t>(im.band_labels[k], band_label::kLineCount, kMaxBandLabelLines);
    out.write({cspan_of(l, 0, kBandLabelBytes - 1)});
  }

  out.i4(im.saved_word4);
  out.r4(im.second_drawing_factor);
  out.i4(im.saved_word3);
  out.i4(im.region_word);
  out.i4(im.lap_count_switch);
  out.write({rio::from(im.lap_table)});
  out.write({rio::from(im.joint_table)});
  out.i4(im.seismic_class);
  out.i4(im.grade2_coated);
  out.i4(im.grade3_coated);
  out.write({rio::from(im.anchorage)});
  out.i4(im.concrete_grade);
  return out.status();
}

}  // namespace qm::slab_file
