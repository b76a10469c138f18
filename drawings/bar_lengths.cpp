// Lap joints, bar lengths and weights: the length formula of each shape, the joint method, stock
// length and lap of a bar by grade and diameter, the joint-method names, the varying size of each
// shape and the weight per metre of the usual diameters, each kept as one table.
#include "drawings/bar_lengths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/gbk.h"
#include "base/lap_tables.h"
#include "blocks/param_blocks.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMinTiedLap = 300;  // mm
constexpr int32_t kMethodNameRoom = 80;

// The sizes of one bar as the length formulas read them: s(k) the k-th size, M(k) the integer mean
// of a varying size and its far-end value s9, D(a, b) the rounded length of a sloped segment, hooks
// of 6.25 d each.
struct Sizes {
  const int32_t* v;
  double d;
  double s(int k) const { return v[k - 1]; }
  double M(int k) const { return static_cast<double>((int64_t{v[k - 1]} + v[8]) / 2); }
  static double D(double a, double b) { return std::trunc(std::sqrt(a * a + b * b) + 0.5); }
  double two_hooks() const { return 12.5 * d; }
  double hook() const { return 6.25 * d; }
  double rounded_hook() const { return std::trunc(6.25 * d + 0.5); }
};

double INT(double x) { return std::trunc(x); }

struct LengthRule {
  int32_t shapes[2];  // 0 when the rule has one shape
  double (*length)(const Sizes&);
};
constexpr LengthRule kLengthRules[] = {
    {{1, 17}, [](const Sizes& z) { return z.M(1) + z.s(2) + z.s(3); }},
    {{3, 6}, [](const Sizes& z) { return INT(z.M(1) + z.two_hooks()); }},
    {{7}, [](const Sizes& z) { return z.M(1); }},
    {{12, 13}, [](const Sizes& z) { return z.s(1); }},
    {{20, 22}, [](const Sizes& z) { return INT(z.s(1) + z.M(2) + z.two_hooks()); }},
    {{21}, [](const Sizes& z) { return z.s(1) + z.M(2); }},
    {{23}, [](const Sizes& z) { return INT(z.s(1) + z.M(2) + z.hook()); }},
    {{27}, [](const Sizes& z) { return INT(2 * z.s(1) + z.M(2) + z.two_hooks()); }},
    {{36}, [](const Sizes& z) { return INT(z.s(1) + z.M(2) + z.s(3) + z.two_hooks()); }},
    {{38}, [](const Sizes& z) { return INT(z.s(1) + 2 * z.s(2) + z.s(3) + z.s(4) + z.two_hooks()); }},
    {{49}, [](const Sizes& z) { return z.s(1) + z.s(2) + z.M(3); }},
    {{51, 328}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.s(3) + z.s(4) + z.two_hooks()); }},
    {{53}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.s(3) + z.two_hooks()); }},
    {{101}, [](const Sizes& z) { return z.s(1) + 2 * (z.s(2) + z.s(3)); }},
    {{137}, [](const Sizes& z) { return INT(z.M(1) + z.s(4) + z.s(5) + Sizes::D(z.s(2), z.s(3)) + z.two_hooks()); }},
    {{138}, [](const Sizes& z) { return z.M(1) + z.s(4) + z.s(5) + Sizes::D(z.s(2), z.s(3)); }},
    {{141}, [](const Sizes& z) { return INT(z.M(1) + Sizes::D(z.s(2), z.s(3)) + z.two_hooks()); }},
    {{142}, [](const Sizes& z) { return z.M(1) + Sizes::D(z.s(2), z.s(3)); }},
    {{146}, [](const Sizes& z) { return INT(z.M(1) + z.s(4) + Sizes::D(z.s(2), z.s(3)) + z.two_hooks()); }},
    {{147}, [](const Sizes& z) { return z.M(1) + z.s(4) + Sizes::D(z.s(2), z.s(3)); }},
    {{158},
     [](const Sizes& z) {
       return z.s(1) + z.M(4) + z.s(7) + Sizes::D(z.s(2), z.s(3)) + Sizes::D(z.s(5), z.s(6));
     }},
    {{159},
     [](const Sizes& z) {
       return INT(z.s(1) + z.M(4) + z.s(7) + Sizes::D(z.s(2), z.s(3)) + Sizes::D(z.s(5), z.s(6)) + z.two_hooks());
     }},
    {{467},
     [](const Sizes& z) {
       return INT(z.s(1) + z.M(4) + Sizes::D(z.s(2), z.s(3)) + Sizes::D(z.s(5), z.s(6)) + z.two_hooks());
     }},
    {{468}, [](const Sizes& z) { return z.s(1) + z.M(4) + Sizes::D(z.s(2), z.s(3)) + Sizes::D(z.s(5), z.s(6)); }},
    {{469},
     [](const Sizes& z) {
       return z.s(1) + z.M(4) + Sizes::D(z.s(2), z.s(3)) + Sizes::D(z.s(5), z.s(6)) + z.rounded_hook();
     }},
    {{176}, [](const Sizes& z) { return z.s(1) + z.M(4) + z.s(5) + Sizes::D(z.s(2), z.s(3)) + z.rounded_hook(); }},
    {{187}, [](const Sizes& z) { return z.M(1) + z.s(2) + z.s(3) + Sizes::D(z.s(4), z.s(5)); }},
    {{473}, [](const Sizes& z) { return INT(z.M(1) + z.s(2) + z.s(3) + Sizes::D(z.s(4), z.s(5)) + z.two_hooks()); }},
    {{476}, [](const Sizes& z) { return INT(z.M(1) + z.s(2) + z.s(3) + Sizes::D(z.s(4), z.s(5)) + z.hook()); }},
    {{232}, [](const Sizes& z) { return INT(z.M(1) + Sizes::D(z.s(2), z.s(3)) + z.hook()); }},
    {{256}, [](const Sizes& z) { return z.M(1) + z.s(2) + Sizes::D(z.s(3), z.s(4)); }},
    {{448}, [](const Sizes& z) { return z.M(1) + z.s(2) + Sizes::D(z.s(3), z.s(4)) + z.rounded_hook(); }},
    {{270}, [](const Sizes& z) { return Sizes::D(z.s(1), z.s(2)) + z.M(3) + Sizes::D(z.s(4), z.s(5)); }},
    {{452},
     [](const Sizes& z) { return INT(Sizes::D(z.s(1), z.s(2)) + z.M(3) + Sizes::D(z.s(4), z.s(5)) + z.two_hooks()); }},
    // A spiral of height s1, pitch s2 and coil diameter s3: s1 / s2 turns, which need not be whole.
    {{464},
     [](const Sizes& z) {
       if (z.s(2) <= 0) return 0.0;
       const double coil = kPi * (z.s(3) + z.d);
       return INT(24 * z.d + (z.s(1) / z.s(2)) * std::sqrt(coil * coil + z.s(2) * z.s(2)));
     }},
    {{470}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.M(3) + z.two_hooks()); }},
    {{471}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.M(3) + z.s(4) + z.two_hooks()); }},
    {{472}, [](const Sizes& z) { return z.s(1) + z.s(2) + z.M(3) + z.s(4); }},
    {{479}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.M(3) + z.s(4) + z.hook()); }},
    {{474}, [](const Sizes& z) { return INT(z.s(1) + z.s(2) + z.M(3) + z.s(4) + z.s(5) + z.two_hooks()); }},
    {{475}, [](const Sizes& z) { return z.s(1) + z.s(2) + z.M(3) + z.s(4) + z.s(5); }},
    {{477},
     [](const Sizes& z) {
       return INT(z.s(1) + Sizes::D(z.s(2), z.s(3)) + z.M(4) + z.s(5) + z.s(6) + z.two_hooks());
     }},
    {{478}, [](const Sizes& z) { return z.s(1) + Sizes::D(z.s(2), z.s(3)) + z.M(4) + z.s(5) + z.s(6); }},
};

// The size that varies along a layout whose bars change length, by shape.
struct VaryingSize {
  int32_t k;
  int32_t shapes[17];  // 0 ends the list
};
constexpr VaryingSize kVaryingSizes[] = {
    {1, {1, 3, 7, 17, 101, 137, 138, 141, 142, 146, 147, 187, 232, 256, 448, 473, 476}},
    {2, {20, 21, 22, 23, 27, 33, 36}},
    {3, {49, 270, 452, 470, 471, 472, 474, 475, 479}},
    {4, {158, 159, 176, 467, 468, 469, 477, 478}},
};

// Joint methods by code, with the lap length of one joint in bar diameters where it has one.
const char* const kMethodNames[] = {"绑扎接头",   "单面焊",   "双面焊",   "电渣压力焊",   "锥螺纹连接",
                                    "直螺纹连接", "对焊接头", "套管挤压", "锥螺纹(可调)", "气压焊"};
constexpr int32_t kTiedJoint = 0, kSingleWeld = 1, kDoubleWeld = 2;

// Weight per metre (kg/m) of the usual diameters (mm).
struct BarWeight {
  int32_t d;
  double kg_per_m;
};
constexpr BarWeight kBarWeights[] = {{3, 0.055}, {4, 0.099}, {5, 0.154},  {6, 0.222},  {8, 0.395},
                                     {10, 0.617}, {12, 0.888}, {14, 1.208}, {16, 1.578}, {18, 1.998},
                                     {20, 2.466}, {22, 2.984}, {25, 3.85},  {28, 4.83},  {30, 5.55},
                                     {32, 6.31},  {36, 7.99},  {40, 9.865}, {50, 15.42}};

int32_t to_i32(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max())));
}

// Lap records exist for grades 1..3 only.
const JOINT_GRADE* joint_record(int32_t g) { return g >= 1 && g <= 3 ? &CLAPPARA.joints[g - 1] : nullptr; }

// Band 0..3 of a diameter: the first whose limit is not below it; above all four, the fourth.
int32_t band_of(const JOINT_GRADE& r, int32_t d) {
  for (int32_t j = 0; j < 4; ++j)
    if (d <= r.limits[j]) return j;
  return 3;
}

}  // namespace

int32_t LEN_STEEL(const int32_t& shape, int32_t (&s)[kShapeSizeCount], const int32_t& d) {
  if (shape >= 467 && shape <= 469) s[6] = 0;
  const Sizes z{s, static_cast<double>(d)};
  for (const LengthRule& rule : kLengthRules)
    for (int32_t n : rule.shapes)
      if (n != 0 && n == shape) return to_i32(rule.length(z));
  return 0;
}

void GET_STEELLAPMETHOD(const int32_t& d, const int32_t& g, int32_t& method) {
  const JOINT_GRADE* r = joint_record(g);
  method = r ? r->methods[band_of(*r, d)] : 0;
}

void GET_STEELLALEN(const int32_t& c, const int32_t& d, const int32_t& g, int32_t& method, int32_t& lap) {
  GET_STEELLAPMETHOD(d, g, method);
  lap = 0;
  if (joint_record(g) == nullptr) return;
  if (method == kTiedJoint) {
    const int32_t t = steel_type_of(g, d, CREINPARA.grade2_coated, CREINPARA.grade3_coated);
    const int32_t k = std::clamp(CLAPPARA.lap_class, 0, kLapClasses - 1);
    const int32_t factor = CLAPPARA.lap[lap_index(t, concrete_class_of(c), k)];
    lap = clamp_i32(std::max<int64_t>(int64_t{factor} * d, kMinTiedLap));
  } else if (method == kSingleWeld) {
    lap = clamp_i32(int64_t{10} * d);
  } else if (method == kDoubleWeld) {
    lap = clamp_i32(int64_t{5} * d);
  }
}

void STEEL_LAPNUB(const int32_t& l, const int32_t& d, const int32_t& g, const int32_t& c, int32_t& nj, int32_t& lap,
                  int32_t& method) {
  nj = 0;
  const JOINT_GRADE* r = joint_record(g);
  // A stock length below 1 comes only from a damaged or old file (the sheets keep it at 1000 or more):
  // such a bar is taken as one piece.
  const int32_t stock = r ? r->stock_lengths[band_of(*r, d)] : 0;
  if (stock >= 1 && l > 0) {
    const int32_t pieces = l / stock + (l % stock != 0 ? 1 : 0);
    nj = pieces - 1;
  }
  GET_STEELLALEN(c, d, g, method, lap);
}

void GET_STEELLAPNAME(const int32_t& method, char* text, int32_t& len) {
  if (method < 0 || method > 9) return;
  const std::string& name = GBK(kMethodNames[method]);
  std::memset(text, ' ', kMethodNameRoom);
  std::memcpy(text, name.data(), name.size());
  len = static_cast<int32_t>(name.size());
}

void GET_CHENGESEGMENT(const int32_t& shape, int32_t& k) {
  k = 0;
  for (const VaryingSize& v : kVaryingSizes)
    for (int32_t s : v.shapes)
      if (s != 0 && s == shape) {
        k = v.k;
        return;
      }
}

float STEELWEIGHT(const int32_t& d, const int32_t& l) {
  if (d <= 0) return 0.0f;
  for (const BarWeight& w : kBarWeights)
    if (w.d == d) return static_cast<float>(w.kg_per_m * l);
  return static_cast<float>(static_cast<double>(d) * d * 0.7853981 * 0.00785 * l);
}

}  // namespace qm
