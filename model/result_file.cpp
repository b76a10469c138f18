// The keyed analysis-result file: its name tables and region layout, the reader READ_EFDAT, the
// writer WRITE_EFDAT, and the file's name and size. Every word is one 4-byte record of a direct-
// access file on unit 914; both routines refuse, with a beep and a message, what would reach past
// the caller's buffer or the file's end, and never end the program.
#include "model/result_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/data_blocks.h"
#include "model/result_file_prompt.h"
#include "platform/recio/recio.h"

namespace qm {

CEFINDEX_BLOCK CEFINDEX{};

namespace {
namespace rio = qmp::recio;

// ---- the name tables ------------------------------------------------------------------------

enum class CountType { I4, R4 };
struct CountName {
  const char* name;
  CountType type;
};

// Count i (1..72) lies in record S0 + i.
constexpr std::array<CountName, 72> kCounts = {{
    {"NJJ_", CountType::I4},    {"KBM_", CountType::I4},   {"NBZ_", CountType::I4},    {"NJAN_", CountType::I4},
    {"NZX_", CountType::I4},    {"NYH_", CountType::I4},   {"NP_", CountType::I4},     {"NHZS_", CountType::I4},
    {"NB_", CountType::I4},     {"NROM_", CountType::I4},  {"NROW_", CountType::I4},   {"NJH_", CountType::I4},
    {"NBJ_", CountType::I4},    {"NBJ1_", CountType::I4},  {"NBL_", CountType::I4},    {"NBL1_", CountType::I4},
    {"NBO_", CountType::I4},    {"NUG_", CountType::I4},   {"M2_", CountType::I4},     {"KK_", CountType::I4},
    {"IR_", CountType::I4},     {"IG0_", CountType::I4},   {"IG1_", CountType::I4},    {"IG2_", CountType::I4},
    {"LDH_", CountType::I4},    {"NGB_", CountType::I4},   {"KWJ_", CountType::I4},    {"KQJ_", CountType::I4},
    {"KNJ_", CountType::I4},    {"GBXS_", CountType::R4},  {"GLX_", CountType::R4},    {"ZKD_", CountType::R4},
    {"SKD_", CountType::R4},    {"BHD_", CountType::R4},   {"BJHD_", CountType::R4},   {"NUG1_", CountType::I4},
    {"KZDJ_", CountType::I4},   {"IHZ_", CountType::I4},   {"JWQ_", CountType::I4},    {"DWS_", CountType::R4},
    {"BLP_", CountType::R4},    {"BLL_", CountType::R4},   {"BLC_", CountType::R4},    {"LJFF_", CountType::I4},
    {"DBBG_", CountType::R4},   {"FM_", CountType::R4},    {"RG_", CountType::R4},     {"RG1_", CountType::R4},
    {"RG2_", CountType::R4},    {"MWT_", CountType::I4},   {"MZJ_", CountType::I4},    {"LZT_", CountType::I4},
    {"IZH_", CountType::I4},    {"IGROJ_", CountType::I4}, {"NKCLS_", CountType::I4},  {"DPBG_", CountType::R4},
    {"FDBG_", CountType::R4},   {"GBXSL_", CountType::R4}, {"IHZL_", CountType::I4},   {"SKDL_", CountType::R4},
    {"ZKDL_", CountType::R4},   {"AREA_", CountType::R4},  {"VOLUM_", CountType::R4},  {"BZPJMS_", CountType::I4},
    {"SJYQPJ_", CountType::R4}, {"LGJJJ_", CountType::I4}, {"WX_", CountType::R4},     {"WY_", CountType::R4},
    {"IYZJ_", CountType::I4},   {"KLJS_", CountType::I4},  {"NSLAB_", CountType::I4},  {"FSDK_", CountType::R4},
}};

// The order in which CEFINDEX keeps the counts.
constexpr std::array<const char*, 72> kIndexOrder = {
    "M2_",   "KK_",   "IR_",   "IG0_",   "IG1_",  "IG2_",    "LDH_",    "NGB_",   "KWJ_",  "KQJ_",  "KNJ_",  "GBXS_",
    "GLX_",  "ZKD_",  "SKD_",  "BHD_",   "BJHD_", "GBXSL_",  "IHZL_",   "SKDL_",  "ZKDL_", "NUG1_", "AREA_", "VOLUM_",
    "KZDJ_", "IHZ_",  "JWQ_",  "DWS_",   "BLP_",  "BLL_",    "BLC_",    "LJFF_",  "DBBG_", "DPBG_", "FDBG_", "FM_",
    "RG_",   "RG1_",  "RG2_",  "MWT_",   "MZJ_",  "LZT_",    "IZH_",    "IGROJ_", "BZPJMS_", "SJYQPJ_", "LGJJJ_", "WX_",
    "WY_",   "IYZJ_", "KLJS_", "NSLAB_", "FSDK_", "NJJ_",    "KBM_",    "NBZ_",   "NJAN_", "NZX_",  "NYH_",  "NP_",
    "NHZS_", "NB_",   "NROM_", "NROW_",  "NJH_",  "NBJ_",    "NBJ1_",   "NBL_",   "NBL1_", "NBO_",  "NUG_",  "NKCLS_",
};

// Count numbers the slot table and the layout refer to.
enum : int {
  NJJ = 1, KBM = 2, NBZ = 3, NJAN = 4, NZX = 5, NYH = 6, NP = 7, NHZS = 8, NB = 9, NROM = 10, NROW = 11,
  NJH = 12, NBJ = 13, NBJ1 = 14, NBL = 15, NBL1 = 16, NBO = 17, NUG = 18, IZH = 53, NKCLS = 55,
};

// A dimension: a constant, or a count (plus a constant).
struct Dim {
  int constant;
  int count;
};
constexpr Dim K(int v) { return {v, 0}; }
constexpr Dim N(int count, int plus = 0) { return {plus, count}; }

struct Slot {
  const char* name;
  Dim rows;
  Dim words;
  int32_t region;  // records the writer reserves when the size is fixed; 0 for the dynamic regions
};

// Slots 1..94 (index 0 unused). The five special slots have their element layouts below.
const std::array<Slot, 95> kSlots = {{
    {"", K(0), K(0), 0},
    {"X123", K(0), K(0), 1400},       {"JAN", K(0), K(0), 5000},         {"NZ", N(NBZ), K(8), 1600},
    {"BBE", N(KBM), K(8), 1600},      {"BEE", N(KBM), K(8), 1600},       {"BL", N(KBM), K(8), 1600},
    {"TP", N(NHZS), K(1), 30},        {"PRE", N(NHZS), K(1), 30},        {"PX", N(NHZS), K(1), 30},
    {"PY", N(NHZS), K(1), 30},        {"XC", N(NHZS), K(1), 30},         {"YC", N(NHZS), K(1), 30},
    {"IKJ", K(30), K(1), 30},         {"IX1", N(NROM), K(1), 1500},      {"IY1", N(NROM), K(1), 1500},
    {"IXZ", N(NROM), K(1), 1500},     {"IYZ", N(NROM), K(1), 1500},      {"RXY", N(NROM), K(4), 6000},
    {"KRO", N(NROM), K(1), 1500},     {"MRO", N(NROM), K(1), 1500},      {"IZJ", N(NROM), K(1), 1500},
    {"IRO", N(NROW), K(1), 8200},     {"XCYH", N(NYH), K(1), 200},       {"YCYH", N(NYH), K(1), 200},
    {"AXI", N(NYH), K(2), 400},       {"IBEM", N(NBL), K(2), 800},       {"IBEM_JH", N(NBL1), K(2), 800},
    {"XJH", N(NJH), K(1), 400},       {"YJH", N(NJH), K(1), 400},        {"XIB", N(NBJ, 1), K(1), 401},
    {"YIB", N(NBJ, 1), K(1), 401},    {"IGROP", N(IZH), K(5), 3500},     {"ZFSU", K(0), K(0), 1400},
    {"LIB", N(NBJ1, 1), K(2), 802},   {"LIB1", N(NBJ1, 1), K(1), 401},   {"TEX_23", N(NBO), K(2), 60},
    {"TEY_23", N(NBO), K(2), 60},     {"TEX_25", N(NBO), K(4), 120},     {"TEY_25", N(NBO), K(4), 120},
    {"JBZ", N(NBO), K(2), 60},        {"IBLK", N(NBO), K(5), 150},       {"IBLX", N(NBO), K(200), 6000},
    {"IBLY", N(NBO), K(200), 6000},   {"JGJ", N(NUG), K(8), 640},        {"COMSTEL", K(0), K(0), 600},
    {"JBEM", N(NJJ), K(6), 0},        {"JXY", N(NJJ), K(2), 0},          {"LZ", N(NJJ), K(4), 0},
    {"JBE_1", N(NJJ), K(6), 0},       {"LXY", N(NJJ), K(2), 0},          {"F_6", N(NJJ), K(1), 0},
    {"JCOM_S", N(NJJ), K(1), 0},      {"PJD", N(NP), K(4), 0},           {"Q_20", N(NHZS), N(NB), 0},
    {"IBEM1", N(NB), K(6), 0},        {"LBEM", N(NB), K(1), 0},          {"AG", N(NB), K(22), 0},
    {"BOG_23", N(NB), K(1), 0},       {"BOG_7", N(NB), K(1), 0},         {"GL", N(NB), K(1), 0},
    {"LG", N(NB), K(6), 0},           {"K_30", N(NB), K(1), 0},          {"IQH", N(NB), K(1), 0},
    {"IPX", N(NB), K(1), 0},          {"NGC", N(NB), K(1), 0},           {"LWT", N(NB), K(1), 0},
    {"A_5", K(11), N(NHZS), 0},       {"NBJ_10", K(10), K(1), 10},       {"XIB_10", N(NBJ, 1), K(10), 4010},
    {"YIB_10", N(NBJ, 1), K(10), 4010}, {"AREA_S", K(11), K(1), 11},     {"WX_10", K(11), K(1), 11},
    {"WY_10", K(11), K(1), 11},       {"IBHD", K(10), K(1), 10},         {"IBJHD", K(10), K(1), 10},
    {"NJH_10", K(10), K(1), 10},      {"XJH_10", N(NJH), K(10), 4000},   {"YJH_10", N(NJH), K(10), 4000},
    {"COMST_F", K(0), K(0), 800},     {"TP_10", N(NHZS), K(11), 330},    {"PRE_10", N(NHZS), K(11), 330},
    {"PX_10", N(NHZS), K(11), 330},   {"PY_10", N(NHZS), K(11), 330},    {"XC_10", N(NHZS), K(11), 330},
    {"YC_10", N(NHZS), K(11), 330},   {"LTYPE", N(NB), K(2), 0},         {"JTYPE", N(NB), K(1), 0},
    {"IDXS", K(11), K(1), 11},        {"TMS", K(11), K(1), 11},          {"FWEI", N(NHZS), K(11), 330},
    {"DBBG_10", K(11), K(1), 11},     {"FSD", K(11), K(1), 11},          {"ZPJ", N(NJJ), K(10), 0},
    {"SAFE", K(1000), K(1), 1000},
}};

// Special arrays: elements of a few bytes spread over whole records, from record S_k + 1 on (the
// result-set name from record 1). JAN packs two 2-byte values into each record.
struct Special {
  const char* name;
  int slot;          // 0: the result-set name, records 1 to 5
  int count;         // count number giving the element count; 0: one element
  int bytes[5];      // bytes carried by each record of an element
  int records;
};
constexpr std::array<Special, 6> kSpecials = {{
    {"X123", 1, NZX, {4, 1}, 2},
    {"ZFSU", 33, IZH, {4, 4}, 2},
    {"COMSTEL", 45, NKCLS, {4, 4, 2}, 3},
    {"JAN", 2, NJAN, {2, 2}, 1},
    {"COMST_F", 79, NKCLS, {4, 4, 4, 3}, 4},
    {"NAME", 0, 0, {4, 4, 4, 4, 4}, 5},
}};
constexpr int kJanSlot = 2;

// Writer's layout: fixed regions in this order from S0 + 72 on, then the dynamic ones from E1 on.
constexpr std::array<int, 69> kFixedOrder = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 68, 69, 70,
    71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 88, 89, 90, 91, 92, 94};
// NJJ_ = N lays these out after slot 46 (sizes of the slot before each in turn), ending at slot 53.
struct Step {
  int slot;
  int size_before;  // multiple of the count taken by the region before this slot
};
constexpr std::array<Step, 8> kAfterNJJ = {{{47, 6}, {48, 2}, {49, 4}, {50, 6}, {51, 2}, {52, 1}, {93, 1}, {53, 10}}};
constexpr std::array<Step, 15> kAfterNB = {{{55, 30}, {56, 6}, {57, 1}, {58, 22}, {59, 1}, {60, 1}, {61, 1}, {62, 6},
                                            {63, 1}, {64, 1}, {65, 1}, {66, 1}, {67, 1}, {86, 330}, {87, 2}}};
// Every slot in the order of the regions, for the writer's check that an array stays in its own.
std::vector<int> region_order() {
  std::vector<int> order;
  for (int k : kFixedOrder) order.push_back(k);
  order.push_back(46);
  for (const auto& s : kAfterNJJ) order.push_back(s.slot);
  order.push_back(54);
  for (const auto& s : kAfterNB) order.push_back(s.slot);
  return order;
}

constexpr int32_t kNotSet = -9999;
constexpr int32_t kWriterFormatDate = 200504;
constexpr int32_t kOldFormatBefore = 200407;
constexpr int32_t kWriterD = 12;

// ---- messages -------------------------------------------------------------------------------

void message(std::string_view utf8_text) {
  rio::beep(4000, 1000);
  char buffer[80];
  rio::write_list_into(buffer, sizeof buffer, {GBK(utf8_text)});
  ShowResultFilePrompt(buffer, 80);
}

constexpr const char* kAlreadyOpen = "注意,EF_DATA.ef 文件已经被打开! \\";
constexpr const char* kEmpty = "EF_DATA.ef 文件是空的! \\";
constexpr const char* kNotOpenClose = "EF_DATA.ef 文件没有打开! \\";
constexpr const char* kReadNotOpen = "EF_DATA.ef 文件没打开,不能读数据! \\";
constexpr const char* kReadNoIndex = "没有找到数据索引,不能读入本数据! \\";
constexpr const char* kOldFormat = "EF_DATA.ef 文件是旧格式! \\";
constexpr const char* kMissing = "EF_DATA.ef 文件不存在! \\";
constexpr const char* kWriteNotOpen = "EF_DATA.ef 文件没有打开,不能读数据! \\";
constexpr const char* kWriteNoIndex = "没有找到数据索引,不能写入本数据! \\";
// Our own: the refusals that keep a damaged file or a small buffer from doing harm.
constexpr const char* kReadDamaged = "EF_DATA.ef 文件已损坏,不能读数据! \\";
constexpr const char* kReadTooSmall = "接收数组太小,不能读入本数据! \\";
constexpr const char* kWriteTooSmall = "数据数组太小,不能写入本数据! \\";
constexpr const char* kWriteOutsideRegion = "数据超出了它的区域,不能写入本数据! \\";
constexpr const char* kWriteFailed = "EF_DATA.ef 文件不能写入! \\";

// ---- routine state --------------------------------------------------------------------------

// How far the writer has laid out the dynamic regions since its creating "OPEN": 0 not created in
// this connection, 1 created (E1 known), 2 after NJJ_, 3 after NP_, 4 after NB_.
int layout_stage = 0;
const ModuleStatePiece kResultFilePiece("result file index", [] {
  CEFINDEX = CEFINDEX_BLOCK{};
  layout_stage = 0;
});

// ---- small helpers --------------------------------------------------------------------------

// The significant part of a request's name: at most 8 characters, up to the first blank or control
// character, a..z in capitals.
std::string normalise(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size() && i < 8; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= 32) break;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    out += static_cast<char>(c);
  }
  return out;
}

std::string file_name() { return std::string(rio::trimmed_name(std::string_view(CEFINDEX.file_name, 80))); }

int index_position(int count_no) {
  static const std::array<int, 73> positions = [] {
    std::array<int, 73> p{};
    for (int i = 1; i <= 72; ++i)
      for (int j = 0; j < 72; ++j)
        if (std::strcmp(kIndexOrder[j], kCounts[i - 1].name) == 0) p[i] = j;
    return p;
  }();
  return positions[count_no];
}

EFCOUNT_WORD& count_word(int count_no) { return CEFINDEX.counts[index_position(count_no)]; }
int32_t count_value(int count_no) { return count_word(count_no).i; }

int find_count(const std::string& name) {
  for (int i = 1; i <= 72; ++i)
    if (name == kCounts[i - 1].name) return i;
  return 0;
}

int find_slot(const std::string& name) {
  for (int k = 1; k <= 94; ++k)
    if (name == kSlots[k].name) return k;
  return 0;
}

const Special* find_special(const std::string& name) {
  for (const auto& s : kSpecials)
    if (name == s.name) return &s;
  return nullptr;
}

std::int64_t dim_value(const Dim& d) { return d.count ? static_cast<std::int64_t>(count_value(d.count)) + d.constant : d.constant; }

bool is_special_slot(int k) {
  for (const auto& s : kSpecials)
    if (s.slot == k && s.slot != 0) return true;
  return false;
}

bool read_word(std::int64_t record, void* word) {
  return record >= 1 && rio::read_direct(kResultFileUnit, record, {rio::Bytes{word, 4}}) == rio::kOk;
}
int32_t read_i4(std::int64_t record, bool& ok) {
  int32_t v = 0;
  ok = ok && read_word(record, &v);
  return v;
}
bool write_bytes(std::int64_t record, const void* data, size_t size) {
  return record >= 1 && rio::write_direct(kResultFileUnit, record, {rio::ConstBytes{data, size}}) == rio::kOk;
}
bool write_i4(std::int64_t record, int32_t v) { return write_bytes(record, &v, 4); }

bool connected() { return rio::inquire(file_name()).opened; }

// "CLOSE", for the reader and the writer alike.
void close_result_file() {
  if (!connected()) return message(kNotOpenClose);
  rio::close(kResultFileUnit);
  CEFINDEX.open_flag = 0;
  layout_stage = 0;
}

// D, S0 and the 72 counts, as both routines load them when they open an existing file.
bool load_index() {
  bool ok = true;
  int32_t d = read_i4(11, ok);
  int32_t s0 = ok && d >= 1 ? read_i4(static_cast<std::int64_t>(d) + 1, ok) : 0;
  if (!ok || d < 1 || s0 < 1) return false;
  EFCOUNT_WORD counts[73];
  for (int i = 1; i <= 72 && ok; ++i) ok = read_word(static_cast<std::int64_t>(s0) + i, &counts[i]);
  if (!ok) return false;
  CEFINDEX.D = d;
  CEFINDEX.S0 = s0;
  for (int i = 1; i <= 72; ++i) count_word(i) = counts[i];
  return true;
}

// The element count of a special array (the result-set name is one element).
std::int64_t special_count(const Special& s) { return s.count ? std::max<std::int64_t>(0, count_value(s.count)) : 1; }
int special_element_bytes(const Special& s) {
  int n = 0;
  for (int r = 0; r < s.records; ++r) n += s.bytes[r];
  return n;
}

// The first record of a special array's data, or 0 when the directory holds no usable start.
std::int64_t special_first_record(const Special& s, bool& ok) {
  if (s.slot == 0) return 1;
  int32_t start = read_i4(static_cast<std::int64_t>(CEFINDEX.D) + 1 + s.slot, ok);
  return ok && start >= 1 ? static_cast<std::int64_t>(start) + 1 : 0;
}

// Records a special array of n elements occupies after its first record.
std::int64_t special_records(const Special& s, std::int64_t n) {
  if (s.slot == kJanSlot) return (n + 1) / 2;
  return n * s.records;
}
std::int64_t special_bytes(const Special& s, std::int64_t n) {
  return s.slot == kJanSlot ? 2 * n : n * special_element_bytes(s);
}

// Walks the records of a special array: fn(record, offset in the caller's buffer, bytes).
template <class Fn>
bool each_special_record(const Special& s, std::int64_t first, std::int64_t n, Fn fn) {
  if (s.slot == kJanSlot) {
    for (std::int64_t j = 1; 2 * j - 1 <= n; ++j)
      if (!fn(first + j - 1, 4 * (j - 1), 2 * j <= n ? 4 : 2)) return false;
    return true;
  }
  std::int64_t record = first, offset = 0;
  for (std::int64_t i = 0; i < n; ++i)
    for (int r = 0; r < s.records; ++r) {
      if (!fn(record++, offset, s.bytes[r])) return false;
      offset += s.bytes[r];
    }
  return true;
}

// Products of counts from a damaged file can pass any range; beyond this nothing fits a file.
constexpr std::int64_t kHuge = std::int64_t{1} << 50;
std::int64_t mul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r) || r > kHuge || r < -kHuge) return a < 0 || b < 0 ? -kHuge : kHuge;
  return r;
}

// Whether records first..first+count-1 all lie in the file (so a request can be refused whole).
bool records_in_file(std::int64_t first, std::int64_t count) {
  if (count <= 0) return true;
  if (first < 1 || first >= kHuge || count >= kHuge) return false;
  std::int64_t records = rio::inquire_unit(kResultFileUnit).size / 4;
  return first + count - 1 <= records;
}

// A generic array request: the first record, rows A and words B after INDEX is applied.
struct Shape {
  std::int64_t start;
  std::int64_t rows;
  std::int64_t words;
};

void apply_index(int k, int32_t index, Shape& s) {
  if (index < 1) return;
  if (k == 53 || k == 67) {
    s.start += mul(mul(s.rows, s.words), index - 1);
  } else {
    s.start += mul(s.words, index - 1);
    s.rows = s.words;
    s.words = 1;
  }
}

std::int64_t shape_words(const Shape& s) { return s.rows > 0 && s.words > 0 ? mul(s.rows, s.words) : 0; }

// The words a whole array occupies in the caller's buffer, by its form.
std::int64_t buffer_words(const Shape& s, int32_t ld) {
  if (s.rows <= 0 || s.words <= 0) return 0;
  if (s.words == 1 || ld < 0) return mul(s.rows, s.words);
  return mul(s.words - 1, ld) + s.rows;
}

bool fits(std::int64_t words, std::size_t bytes) { return words <= 0 || static_cast<std::uint64_t>(words) <= bytes / 4; }

}  // namespace

// ---- READ_EFDAT -----------------------------------------------------------------------------

void READ_EFDAT(const int32_t& INDEX, std::string_view NAME, void* DEST, std::size_t DEST_BYTES, const int32_t& LD) {
  const std::string name = normalise(NAME);
  auto* dest = static_cast<std::uint8_t*>(DEST);

  if (name == "OPEN") {
    if (connected()) return message(kAlreadyOpen);
    // The host's own analysis file is never deleted here: it may be one the analysis is still
    // writing. A missing or short file is refused as empty and stays as it is.
    std::string fname = file_name();
    if (GET_FILESIZE(fname.c_str()) < kResultFileMinimumBytes) return message(kEmpty);
    rio::OpenSpec spec;
    spec.status = rio::FileStatus::Old;
    spec.form = rio::Form::Unformatted;
    spec.access = rio::Access::Direct;
    spec.record_length = 4;
    spec.action = rio::Action::Read;
    if (rio::open(kResultFileUnit, fname, spec) != rio::kOk) return message(kReadDamaged);
    if (!load_index()) {
      rio::close(kResultFileUnit);
      return message(kReadDamaged);
    }
    CEFINDEX.open_flag = 1;
    return;
  }
  if (name == "CLOSE") return close_result_file();
  if (CEFINDEX.open_flag != 1) return message(kReadNotOpen);
  CEFINDEX.current = 0;

  if (!name.empty() && name.back() == '_') {
    int i = find_count(name);
    if (i == 0) return message(kReadNoIndex);
    const EFCOUNT_WORD& w = count_word(i);
    bool unset = kCounts[i - 1].type == CountType::I4 ? w.i == kNotSet : w.r == static_cast<float>(kNotSet);
    if (unset) return message(kReadNoIndex);
    if (DEST_BYTES < 4) return message(kReadTooSmall);
    std::memcpy(dest, &w, 4);
    return;
  }

  if (CEFINDEX.D < 1) return message(kReadDamaged);
  if (const Special* s = find_special(name)) {
    CEFINDEX.current = s->slot;
    bool ok = true;
    std::int64_t n = special_count(*s);
    std::int64_t first = special_first_record(*s, ok);
    if (!ok || first < 1) return message(kReadDamaged);
    if (static_cast<std::uint64_t>(special_bytes(*s, n)) > DEST_BYTES) return message(kReadTooSmall);
    // The last record may carry fewer than 4 bytes, but it must be a whole record of the file.
    if (!records_in_file(first, special_records(*s, n))) return message(kReadDamaged);
    std::vector<std::uint8_t> scratch(static_cast<size_t>(special_bytes(*s, n)));
    ok = each_special_record(*s, first, n, [&](std::int64_t record, std::int64_t offset, int bytes) {
      return rio::read_direct(kResultFileUnit, record, {rio::Bytes{scratch.data() + offset, static_cast<size_t>(bytes)}}) == rio::kOk;
    });
    if (!ok) return message(kReadDamaged);
    if (!scratch.empty()) std::memcpy(dest, scratch.data(), scratch.size());
    return;
  }

  int k = find_slot(name);
  if (k == 0) return message(kReadNoIndex);
  CEFINDEX.current = k;
  Shape shape{0, dim_value(kSlots[k].rows), dim_value(kSlots[k].words)};
  bool ok = true;
  int32_t date = read_i4(6, ok);
  if (!ok) return message(kReadDamaged);
  if (date < kOldFormatBefore && k >= 92) message(kOldFormat);
  if (date < kOldFormatBefore && k >= 42 && k <= 91) {
    // Old files lack these arrays: zeros for what the request would have delivered. (A request
    // for one row gets one row of zeros, never more than the caller asked for.)
    Shape zeros = shape;
    apply_index(k, INDEX, zeros);
    std::int64_t words = shape_words(zeros);
    if (!fits(words, DEST_BYTES)) return message(kReadTooSmall);
    if (words) std::memset(dest, 0, static_cast<size_t>(words) * 4);
    return;
  }
  int32_t start = read_i4(static_cast<std::int64_t>(CEFINDEX.D) + 1 + k, ok);
  if (!ok || start < 1) return message(kReadDamaged);
  shape.start = start;
  apply_index(k, INDEX, shape);
  const bool whole_rows = INDEX < 1 || k == 53 || k == 67;
  const int32_t ld = whole_rows ? LD : -1;
  std::int64_t words = shape_words(shape);
  if (words == 0) return;
  if (!fits(buffer_words(shape, ld), DEST_BYTES)) return message(kReadTooSmall);
  if (!records_in_file(shape.start, words)) return message(kReadDamaged);
  std::vector<std::uint32_t> scratch(static_cast<size_t>(words));
  // Records of 4 bytes lie back to back, so one statement over the array's records reads every
  // word from its own record.
  if (rio::read_direct(kResultFileUnit, shape.start, {rio::into(scratch.data(), scratch.size())}) != rio::kOk)
    return message(kReadDamaged);
  if (shape.words == 1 || ld < 0) {
    std::memcpy(dest, scratch.data(), scratch.size() * 4);
  } else {
    for (std::int64_t r = 0; r < shape.rows; ++r)
      for (std::int64_t c = 0; c < shape.words; ++c)
        std::memcpy(dest + 4 * (c * ld + r), &scratch[static_cast<size_t>(r * shape.words + c)], 4);
  }
}

// ---- WRITE_EFDAT ----------------------------------------------------------------------------

namespace {

rio::OpenSpec writer_spec(rio::FileStatus status) {
  rio::OpenSpec spec;
  spec.status = status;
  spec.form = rio::Form::Binary;
  spec.access = rio::Access::Direct;
  spec.record_length = 4;
  return spec;
}

// The stored result-set name and the given one are equal up to the first place where both have a
// blank or control character.
bool same_result_name(const std::uint8_t* stored, const std::uint8_t* given) {
  for (int p = 0; p < 20; ++p) {
    if (stored[p] <= 32 && given[p] <= 32) return true;
    if (stored[p] != given[p]) return false;
  }
  return true;
}

bool write_start(int slot, std::int64_t start) {
  if (start < 1 || start > INT32_MAX) return false;
  return write_i4(static_cast<std::int64_t>(CEFINDEX.D) + 1 + slot, static_cast<int32_t>(start));
}

bool create_layout(const std::uint8_t* result_name) {
  const int32_t d = kWriterD, s0 = kWriterD + 166;
  bool ok = write_bytes(1, result_name, 20) && write_i4(6, kWriterFormatDate) && write_i4(7, 72) && write_i4(8, 94) &&
            write_i4(11, d) && write_i4(d + 1, s0);
  CEFINDEX.D = d;
  CEFINDEX.S0 = s0;
  std::int64_t start = static_cast<std::int64_t>(s0) + 72;
  for (int k : kFixedOrder) {
    ok = ok && write_start(k, start);
    start += kSlots[k].region;
  }
  CEFINDEX.E1 = static_cast<int32_t>(start);
  CEFINDEX.E2 = 0;
  CEFINDEX.E3 = 0;
  ok = ok && write_start(46, start);
  for (int c : {NJJ, NP, NB}) {
    count_word(c).i = kNotSet;
    ok = ok && write_i4(static_cast<std::int64_t>(s0) + c, kNotSet);
  }
  layout_stage = 1;
  return ok;
}

// Lays out the regions that depend on the count just written, when it comes in its turn after a
// creating "OPEN". Out of turn, or on a file opened for adding data, the directory stays as it is,
// so that no header, directory or region record of the file is overwritten.
// A count so large that its regions would pass the last record number a directory can hold lays
// out nothing (its value is still stored), and the caller is told.
enum class Layout { Done, Skipped, TooLarge, Failed };

template <size_t N>
Layout lay_out_steps(std::int64_t start, std::int64_t v, const std::array<Step, N>& steps, std::int64_t& end) {
  std::array<std::int64_t, N> starts{};
  for (size_t i = 0; i < N; ++i) {
    start += steps[i].size_before * v;
    if (start > INT32_MAX) return Layout::TooLarge;
    starts[i] = start;
  }
  for (size_t i = 0; i < N; ++i)
    if (!write_start(steps[i].slot, starts[i])) return Layout::Failed;
  end = start;
  return Layout::Done;
}

Layout lay_out_after_count(int count_no, int32_t value) {
  if (value < 0) return Layout::Skipped;
  const std::int64_t v = value;
  std::int64_t end = 0;
  if (count_no == NJJ && layout_stage == 1) {
    Layout l = lay_out_steps(CEFINDEX.E1, v, kAfterNJJ, end);
    if (l != Layout::Done) return l;
    CEFINDEX.E2 = static_cast<int32_t>(end);
    layout_stage = 2;
  } else if (count_no == NP && layout_stage == 2) {
    Layout l = lay_out_steps(CEFINDEX.E2, v, std::array<Step, 1>{{{54, 120}}}, end);
    if (l != Layout::Done) return l;
    CEFINDEX.E3 = static_cast<int32_t>(end);
    layout_stage = 3;
  } else if (count_no == NB && layout_stage == 3) {
    Layout l = lay_out_steps(CEFINDEX.E3, v, kAfterNB, end);
    if (l != Layout::Done) return l;
    layout_stage = 4;
  } else {
    return Layout::Skipped;
  }
  return Layout::Done;
}

// The record before which slot k's data must end: the start of the next region in the layout, or 0
// when that is not known (an unset or disordered directory entry). A special array never uses its
// own start record, so a neighbour's data may reach it.
std::int64_t region_limit(int k, std::int64_t start) {
  static const std::vector<int> order = region_order();
  auto it = std::find(order.begin(), order.end(), k);
  if (it == order.end() || it + 1 == order.end()) return 0;
  int next = *(it + 1);
  bool ok = true;
  int32_t next_start = read_i4(static_cast<std::int64_t>(CEFINDEX.D) + 1 + next, ok);
  if (!ok || next_start <= start) return 0;
  return is_special_slot(next) ? static_cast<std::int64_t>(next_start) + 1 : next_start;
}

bool inside_region(int k, std::int64_t start, std::int64_t first, std::int64_t records) {
  if (records <= 0) return true;
  if (first >= kHuge || records >= kHuge) return false;
  if (first <= static_cast<std::int64_t>(CEFINDEX.S0) + 72) return false;  // never over the counts
  std::int64_t limit = region_limit(k, start);
  return limit == 0 || first + records <= limit;
}

}  // namespace

void WRITE_EFDAT(const int32_t& INDEX, std::string_view NAME, const void* SRC, std::size_t SRC_BYTES, const int32_t& LD) {
  const std::string name = normalise(NAME);
  const auto* src = static_cast<const std::uint8_t*>(SRC);

  if (name == "OPEN") {
    if (connected()) return message(kAlreadyOpen);
    if (SRC_BYTES < 20) return message(kWriteTooSmall);
    std::string fname = file_name();
    bool existing = rio::exists(fname) && GET_FILESIZE(fname.c_str()) >= kResultFileMinimumBytes;
    if (rio::open(kResultFileUnit, fname, writer_spec(rio::FileStatus::Unknown)) != rio::kOk)
      return message(kWriteFailed);
    CEFINDEX.open_flag = 1;
    layout_stage = 0;
    if (existing) {
      std::uint8_t stored[20] = {};
      bool readable = rio::read_direct(kResultFileUnit, 1, {rio::into(stored, 20)}) == rio::kOk;
      if (!readable || !same_result_name(stored, src)) {
        rio::close(kResultFileUnit, rio::Disposition::Delete);
        CEFINDEX.open_flag = 0;
        if (rio::open(kResultFileUnit, fname, writer_spec(rio::FileStatus::New)) != rio::kOk)
          return message(kWriteFailed);
        CEFINDEX.open_flag = 1;
        existing = false;
      }
    }
    if (INDEX == -1) {
      if (!create_layout(src)) message(kWriteFailed);
      return;
    }
    // Adding to a file: its index as the reader loads it. A file that is absent, or was just made
    // anew, has no index, and every data request is refused until a creating "OPEN".
    CEFINDEX.D = 0;
    CEFINDEX.S0 = 0;
    if (!existing) return message(kMissing);
    if (!load_index()) {
      CEFINDEX.D = 0;
      CEFINDEX.S0 = 0;
      return message(kReadDamaged);
    }
    return;
  }
  if (name == "CLOSE") return close_result_file();
  if (CEFINDEX.open_flag != 1) return message(kWriteNotOpen);
  CEFINDEX.current = 0;
  if (CEFINDEX.D < 1 || CEFINDEX.S0 < 1) return message(kWriteNoIndex);

  if (!name.empty() && name.back() == '_') {
    int i = find_count(name);
    if (i == 0) return message(kWriteNoIndex);
    if (SRC_BYTES < 4) return message(kWriteTooSmall);
    EFCOUNT_WORD value;
    std::memcpy(&value, src, 4);
    count_word(i) = value;
    CEFINDEX.current = i;
    Layout layout = lay_out_after_count(i, value.i);
    if (layout == Layout::Failed || !write_bytes(static_cast<std::int64_t>(CEFINDEX.S0) + i, &value, 4))
      return message(kWriteFailed);
    if (layout == Layout::TooLarge) message(kWriteOutsideRegion);
    return;
  }

  if (const Special* s = find_special(name)) {
    CEFINDEX.current = s->slot;
    bool ok = true;
    std::int64_t n = special_count(*s);
    std::int64_t first = special_first_record(*s, ok);
    if (!ok || first < 1) return message(kWriteNoIndex);
    if (static_cast<std::uint64_t>(special_bytes(*s, n)) > SRC_BYTES) return message(kWriteTooSmall);
    if (s->slot != 0 && !inside_region(s->slot, first - 1, first, special_records(*s, n)))
      return message(kWriteOutsideRegion);
    ok = each_special_record(*s, first, n, [&](std::int64_t record, std::int64_t offset, int bytes) {
      return write_bytes(record, src + offset, static_cast<size_t>(bytes));
    });
    if (!ok) message(kWriteFailed);
    return;
  }

  int k = find_slot(name);
  if (k == 0) return message(kWriteNoIndex);
  CEFINDEX.current = k;
  bool ok = true;
  int32_t start = read_i4(static_cast<std::int64_t>(CEFINDEX.D) + 1 + k, ok);
  if (!ok || start < 1) return message(kWriteNoIndex);
  Shape shape{start, dim_value(kSlots[k].rows), dim_value(kSlots[k].words)};
  apply_index(k, INDEX, shape);
  const bool whole_rows = INDEX < 1 || k == 53 || k == 67;
  const int32_t ld = whole_rows ? LD : -1;
  std::int64_t words = shape_words(shape);
  if (words == 0) return;
  if (!fits(buffer_words(shape, ld), SRC_BYTES)) return message(kWriteTooSmall);
  if (!inside_region(k, start, shape.start, words)) return message(kWriteOutsideRegion);
  std::vector<std::uint32_t> scratch(static_cast<size_t>(words));
  if (shape.words == 1 || ld < 0) {
    std::memcpy(scratch.data(), src, scratch.size() * 4);
  } else {
    for (std::int64_t r = 0; r < shape.rows; ++r)
      for (std::int64_t c = 0; c < shape.words; ++c)
        std::memcpy(&scratch[static_cast<size_t>(r * shape.words + c)], src + 4 * (c * ld + r), 4);
  }
  if (rio::write_direct(kResultFileUnit, shape.start, {rio::from(scratch.data(), scratch.size())}) != rio::kOk)
    message(kWriteFailed);
}

// ---- name and size --------------------------------------------------------------------------

void SETEF_DATAFILENAME(const char* PATH, const int32_t& NLEN) {
  static const char kDefault[] = "EF_DATA.ef";
  std::string name = kDefault;
  if (!rio::exists(kDefault) && NLEN > 0 && PATH) name = std::string(PATH, static_cast<size_t>(NLEN)) + kDefault;
  std::memset(CEFINDEX.file_name, ' ', sizeof CEFINDEX.file_name);
  std::memcpy(CEFINDEX.file_name, name.data(), std::min(name.size(), sizeof CEFINDEX.file_name));
}

void GETEF_DATAFILENAME(char* NAME, const int32_t& NAME_LEN) {
  if (!NAME || NAME_LEN <= 0) return;
  size_t n = std::min<size_t>(static_cast<size_t>(NAME_LEN), sizeof CEFINDEX.file_name);
  std::memcpy(NAME, CEFINDEX.file_name, n);
  if (static_cast<size_t>(NAME_LEN) > n) std::memset(NAME + n, ' ', static_cast<size_t>(NAME_LEN) - n);
}

void DELETEEF_DATAFILE() { rio::remove_file(file_name()); }

int32_t GET_FILESIZE(const char* NAME) {
  if (!NAME) return -1;
  std::int64_t size = rio::file_size(NAME);
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

}  // namespace qm
