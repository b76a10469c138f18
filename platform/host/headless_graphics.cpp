// The headless graphics object: every host operation of the table, acting on figures kept in memory
// and on the host script's answers.
#include "platform/host/headless_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/host/dxf_reader.h"
#include "platform/host/dxf_writer.h"
#include "platform/host/encoding.h"
#include "platform/host/plane_geometry.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace qmp {
namespace {
constexpr double kPi = 3.14159265358979323846;
// Two drawings of the same shape are the same entity when their numbers agree this closely (mm):
// what an erasing redraw in colour 0 or a second exclusive-or drawing has to meet.
constexpr double kSameShape = 1e-3;
// A point lies on a polygon's boundary for PTINPOLY within this distance (mm).
constexpr double kOnBoundary = 1e-3;

// A text argument: its first `size` characters, cut at a NUL.
std::string text_arg(const char* text, int32_t size) {
  if (!text || size <= 0) return {};
  const char* end = static_cast<const char*>(std::memchr(text, '\0', static_cast<size_t>(size)));
  return std::string(text, end ? static_cast<size_t>(end - text) : static_cast<size_t>(size));
}
std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
std::string trim(std::string s) {
  s = trim_right(std::move(s));
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}
// Writes `value` blank-padded into a host buffer of `size` characters; answers the count written.
int32_t put_text(char* buffer, int32_t size, const std::string& value) {
  if (!buffer || size <= 0) return 0;
  int32_t n = std::min<int32_t>(size, static_cast<int32_t>(value.size()));
  std::memcpy(buffer, value.data(), static_cast<size_t>(n));
  std::memset(buffer + n, ' ', static_cast<size_t>(size - n));
  return n;
}

bool same_shape(const Entity& a, const Entity& b) {
  if (a.kind != b.kind || a.pen.layer != b.pen.layer || a.text != b.text) return false;
  if (a.x.size() != b.x.size()) return false;
  for (size_t i = 0; i < a.x.size(); ++i)
    if (std::fabs(a.x[i] - b.x[i]) > kSameShape || std::fabs(a.y[i] - b.y[i]) > kSameShape) return false;
  for (size_t i = 0; i < a.z.size() && i < b.z.size(); ++i)
    if (std::fabs(a.z[i] - b.z[i]) > kSameShape) return false;
  for (size_t i = 0; i < a.size.size(); ++i)
    if (std::fabs(a.size[i] - b.size[i]) > kSameShape) return false;
  return true;
}

// With same_pen, only a shape drawn on the same layer with the same tag counts.
bool remove_last_same(std::vector<Entity>& list, const Entity& e, bool same_pen = false) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (same_shape(*it, e) && (!same_pen || (it->pen.layer == e.pen.layer && it->pen.tag == e.pen.tag))) {
      list.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

// A figure file's name as the transcript shows it: the module's name without its folder, in UTF-8.
std::string shown_name(const std::string& gbk_name) {
  std::string name = gbk_to_utf8(recio::trimmed_name(gbk_name));
  size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::vector<Entity>::iterator find_entity(std::vector<Entity>& list, int32_t id) {
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const Entity& e, int32_t v) { return e.id < v; });
  return (it != list.end() && it->id == id && !it->erased) ? it : list.end();
}

// A point given in a transform's own units (offsets x y z, scales x y z, angles x y z) as it lies
// in the units the transform maps onto.
void place(const float* t, double& x, double& y) {
  double sx = x * t[3], sy = y * t[4];
  double a = t[8] * kPi / 180.0;
  x = t[0] + sx * std::cos(a) - sy * std::sin(a);
  y = t[1] + sx * std::sin(a) + sy * std::cos(a);
}

// An entity through a transform: its points, and the sizes and angles of texts, dimensions, code
// marks, arcs and circles with the transform's scale and turn.
void place_entity(const float* t, Entity& e) {
  bool plan = e.kind != EntityKind::Line3D && e.kind != EntityKind::Face3D;
  for (size_t i = 0; i < e.x.size(); ++i) {
    place(t, e.x[i], e.y[i]);
    if (!plan && e.z.size() == e.x.size()) e.z[i] = t[2] + e.z[i] * t[5];
  }
  double s = std::fabs(t[3]);
  if (e.kind == EntityKind::Text || e.kind == EntityKind::Dimension || e.kind == EntityKind::CodeMark) {
    e.size[0] *= s;
    e.size[1] *= s;
    if (e.kind == EntityKind::Text) e.size[2] += t[8];
    if (e.kind == EntityKind::Dimension && e.x.size() == 1) {
      e.size[2] += t[8];
      e.size[3] += t[8];
      e.radius *= s;
    }
  } else if (e.kind == EntityKind::Arc || e.kind == EntityKind::Circle || e.kind == EntityKind::FilledCircle) {
    e.size[0] *= s;
    e.size[1] += t[8];
    e.size[2] += t[8];
  }
}

std::vector<geom::Point> points_of(int32_t n, const float* x, const float* y) {
  std::vector<geom::Point> out;
  for (int32_t i = 0; i < n; ++i) out.push_back({x[i], y[i]});
  return out;
}
}  // namespace

HeadlessGraphics::HeadlessGraphics() { reset(); }

void HeadlessGraphics::reset() {
  figures_.clear();
  figure_names_.clear();
  saved_.clear();
  transient_.clear();
  previews_.clear();
  preview_windows_.clear();
  target_ = 0;
  pen_ = Pen{};
  store_mode_ = 1;
  xor_mode_ = 0;
  disp_mode_ = 0;
  xform_ = Xform{};
  layers_.clear();
  next_named_layer_ = 30001;
  line_types_.clear();
  prompt_.clear();
  escaped_ = 0;
  last_action_line_ = -1;
  unanswered_ = 0;
  units_.clear();
  settings_.clear();
  pick_box_ = 100.0f;
  aperture_ = 300.0f;
  // The host hands the module its working folder in GBK, as it does every name; a folder with a
  // character that has none cannot be named to the module (qmhost refuses to start in one).
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  working_folder_ = utf8_to_gbk(folder);
  blocks_.clear();
  product_.clear();
  view3d_open_ = model3d_building_ = model3d_built_ = false;
  model3d_.clear();
  model3d_layers_.clear();
  // The host starts with its own plan figure open, figure 1.
  current_ = 1;
  figures_[1].name = working_folder_ + "HOSTPLAN.T";
  figure_names_[1] = figures_[1].name;
}

const Figure& HeadlessGraphics::current_figure() const {
  Figure& f = figures_.at(current_);
  f.settle();
  return f;
}

const Figure* HeadlessGraphics::saved_figure(const std::string& file_name) const {
  auto it = saved_.find(key_of(file_name));
  return it == saved_.end() ? nullptr : &it->second;
}

bool HeadlessGraphics::layer_on(int32_t layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() || it->second.on;
}

std::string HeadlessGraphics::layer_name(int32_t layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? std::string() : it->second.name;
}

const std::vector<Entity>& HeadlessGraphics::preview(int32_t target) const {
  static const std::vector<Entity> none;
  auto it = previews_.find(target);
  return it == previews_.end() ? none : it->second;
}

const WorldWindow* HeadlessGraphics::preview_window(int32_t target) const {
  auto it = preview_windows_.find(target);
  return it == preview_windows_.end() ? nullptr : &it->second;
}

void HeadlessGraphics::set_setting(const std::string& key, const std::string& value) { settings_[key] = value; }

std::string HeadlessGraphics::setting(const std::string& key) const {
  auto it = settings_.find(key);
  if (it != settings_.end()) return it->second;
  // The help file and the host program live in the working folder unless a script says otherwise.
  if (key == "STAT" || key == "WQ") return working_folder_;
  return {};
}

std::string HeadlessGraphics::key_of(const std::string& file_name) const {
  // The name as the record-file runtime reads it (cut at a NUL, trailing blanks dropped), in UTF-8
  // so that a GBK trail byte 0x5C is never taken for a separator.
  std::string p = gbk_to_utf8(recio::trimmed_name(file_name));
  if (!p.empty() && p[0] != '/' && p[0] != '\\') p = gbk_to_utf8(working_folder_) + p;
  std::replace(p.begin(), p.end(), '\\', '/');
  for (char& c : p)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return p;
}

Figure& HeadlessGraphics::figure_by_id(int32_t id) {
  auto it = figures_.find(id);
  if (it == figures_.end()) return figures_.at(current_);
  return it->second;
}

// ---- drawing -------------------------------------------------------------------------------

double HeadlessGraphics::world_scale() const { return std::fabs(xform_.t[3]); }

void HeadlessGraphics::to_world(double& x, double& y) const { place(xform_.t, x, y); }

void HeadlessGraphics::from_world(double& x, double& y) const {
  double a = xform_.t[8] * kPi / 180.0;
  double dx = x - xform_.t[0], dy = y - xform_.t[1];
  double rx = dx * std::cos(a) + dy * std::sin(a), ry = -dx * std::sin(a) + dy * std::cos(a);
  x = xform_.t[3] != 0 ? rx / xform_.t[3] : rx;
  y = xform_.t[4] != 0 ? ry / xform_.t[4] : ry;
}

std::vector<Entity>& HeadlessGraphics::target_list() {
  if (target_ != 0) return previews_[target_];
  return store_mode_ ? figures_.at(current_).entities : transient_;
}

void HeadlessGraphics::draw(Entity e) {
  e.pen = pen_;
  bool plan = e.kind != EntityKind::Line3D && e.kind != EntityKind::Face3D;
  // The model of the 3-D view is not the plan drawing: it keeps the module's own coordinates, not the
  // plan's drawing transform.
  if (!plan && model3d_building_ && target_ == 0) {
    model3d_.push_back(std::move(e));
    return;
  }
  // The drawing transform is the plan's: a dialog's picture shows the world window its routine sets.
  if (target_ == 0) place_entity(xform_.t, e);
  std::vector<Entity>& list = target_list();
  // The search for the shape to erase walks the whole list anyway: close it up first, so that it
  // never meets an entity already deleted.
  if (target_ == 0 && (e.pen.colour == 0 || (xor_mode_ && store_mode_))) figures_.at(current_).settle();
  // Colour 0 is the background: drawing a shape again in it erases the shape; of two equal shapes
  // (the shared end of two components) the one of the erasing pen's layer and tag goes.
  if (e.pen.colour == 0) {
    std::vector<Entity>* other = target_ == 0 ? (store_mode_ ? &transient_ : &figures_.at(current_).entities) : nullptr;
    for (bool same_pen : {true, false}) {
      if (remove_last_same(list, e, same_pen) || (other && remove_last_same(*other, e, same_pen))) break;
    }
    return;
  }
  if (xor_mode_ && remove_last_same(list, e)) return;
  if (&list == &figures_.at(current_).entities) {
    figures_.at(current_).add(std::move(e));
  } else {
    e.id = 0;
    list.push_back(std::move(e));
  }
}

void HeadlessGraphics::op_AFTEROPEN() {}

void HeadlessGraphics::op_PEN(int32_t& layer, int32_t& line_type, int32_t& width, int32_t& colour, int32_t& tag) {
  if (layer == kReadBack) {
    layer = pen_.layer;
    line_type = pen_.line_type;
    width = pen_.width;
    colour = pen_.colour;
    tag = pen_.tag;
    return;
  }
  pen_ = Pen{layer, line_type, width, colour, tag};
}

void HeadlessGraphics::op_TITLEFIELD(int32_t& id, int32_t& one, float& a, float& b, float& c, const float* t) {
  auto it = blocks_.find(id);
  if (it == blocks_.end() || !t) return;
  // The block comes in through its own transform, then the drawing transform, with the pen in force;
  // an entity keeps a colour of its own.
  const Pen inserting = pen_;
  for (const Entity& src : it->second.entities) {
    Entity e = src;
    place_entity(t, e);
    if (src.pen.colour != 0) pen_.colour = src.pen.colour;
    draw(std::move(e));
    pen_ = inserting;
  }
}

void HeadlessGraphics::op_LAYERNAME(int32_t& layer, int32_t& nchars, const char* name, int32_t name_size) {
  int32_t n = std::clamp<int32_t>(nchars, 0, std::max<int32_t>(name_size, 0));
  std::string text = trim_right(text_arg(name, n));
  if (model3d_building_) model3d_layers_[layer] = std::move(text);
  else layers_[layer].name = std::move(text);
}

void HeadlessGraphics::op_SETXFORM(float* t) {
  if (!t) return;
  if (t[0] == static_cast<float>(kReadBack)) {
    std::copy(xform_.t, xform_.t + 9, t);
    return;
  }
  std::copy(t, t + 9, xform_.t);
}

void HeadlessGraphics::op_RESETXFORM() { xform_ = Xform{}; }

void HeadlessGraphics::op_SETLINETYPE(int32_t& type, int32_t& n, const float* pattern) {
  std::vector<float>& p = line_types_[type];
  p.clear();
  for (int32_t i = 0; i < std::min<int32_t>(n, 32) && pattern; ++i) p.push_back(pattern[i]);
}

void HeadlessGraphics::op_SETDISPMODE(int32_t& mode) { disp_mode_ = mode; }

void HeadlessGraphics::op_MARKPOINT(float& x, float& y) {
  Entity e;
  e.kind = EntityKind::PointMark;
  e.x = {x};
  e.y = {y};
  draw(std::move(e));
}

void HeadlessGraphics::op_LINE(float& x1, float& y1, float& x2, float& y2) {
  Entity e;
  e.kind = EntityKind::Line;
  e.x = {x1, x2};
  e.y = {y1, y2};
  draw(std::move(e));
}

void HeadlessGraphics::op_POLYLINE(int32_t& n, const float* x, const float* y) {
  if (n <= 0 || !x || !y) return;
  Entity e;
  e.kind = EntityKind::Polyline;
  e.x.assign(x, x + n);
  e.y.assign(y, y + n);
  draw(std::move(e));
}

void HeadlessGraphics::op_ARC(float& xc, float& yc, float& r, float& a1, float& a2) {
  Entity e;
  e.kind = EntityKind::Arc;
  e.x = {xc};
  e.y = {yc};
  e.size = {r, a1, a2, 0};
  draw(std::move(e));
}

void HeadlessGraphics::op_CIRCLE(float& xc, float& yc, float& r) {
  Entity e;
  e.kind = EntityKind::Circle;
  e.x = {xc};
  e.y = {yc};
  e.size = {r, 0, 360, 0};
  draw(std::move(e));
}

void HeadlessGraphics::op_FILLCIRCLE(float& x, float& y, float& r, int32_t& mode) {
  Entity e;
  e.kind = EntityKind::FilledCircle;
  e.x = {x};
  e.y = {y};
  e.size = {r, 0, 360, 0};
  e.number = mode;
  draw(std::move(e));
}

void HeadlessGraphics::op_TEXT(int32_t& nchars, const char* text, int32_t text_size, float& x, float& y,
                               float& height, float& width, int32_t& halign, int32_t& valign, float& angle) {
  if (nchars <= 0) return;
  Entity e;
  e.kind = EntityKind::Text;
  e.text = text_arg(text, std::min(nchars, text_size));
  e.x = {x};
  e.y = {y};
  e.size = {height, width, angle, 0};
  e.halign = halign;
  e.valign = valign;
  draw(std::move(e));
}

void HeadlessGraphics::op_TEXT2(int32_t& nchars, const char* text, int32_t text_size, float& x, float& y,
                                float& height, float& width, int32_t& halign, int32_t& valign, float& angle) {
  op_TEXT(nchars, text, text_size, x, y, height, width, halign, valign, angle);
}

void HeadlessGraphics::op_HATCH(int32_t& n, const float* x, const float* y, int32_t& pattern) {
  if (n <= 0 || !x || !y) return;
  Entity e;
  e.kind = EntityKind::Hatch;
  e.x.assign(x, x + n);
  e.y.assign(y, y + n);
  e.number = pattern;
  draw(std::move(e));
}

namespace {
Entity face3d(std::vector<double> x, std::vector<double> y, std::vector<double> z, int32_t mode) {
  Entity e;
  e.kind = EntityKind::Face3D;
  e.x = std::move(x);
  e.y = std::move(y);
  e.z = std::move(z);
  e.number = mode;
  return e;
}
}  // namespace

void HeadlessGraphics::op_LINE3D(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) {
  Entity e;
  e.kind = EntityKind::Line3D;
  e.x = {x1, x2};
  e.y = {y1, y2};
  e.z = {z1, z2};
  draw(std::move(e));
}

void HeadlessGraphics::op_ELLIPARC(float& x, float& y, float& z, float& r1, float& a1, float& a2, float& h,
                                   float& r2, int32_t& mode) {
  // Kept as what it shows: a whole cylinder as a vertical piece swept with its round section (24
  // sides, the centre entry first, as FACE3D keeps one); any other surface (a cone piece, a face,
  // part of a turn) as its circles at both ends, one polyline.
  constexpr int kSides = 24;
  auto ring_at = [&](double r, int k) {
    const double t = (a1 + (a2 - a1) * k / kSides) * kPi / 180.0;
    return std::pair<double, double>{r * std::cos(t), r * std::sin(t)};
  };
  const bool whole_turn = std::fabs(a2 - a1) >= 360.0f;
  if (whole_turn && h != 0.0f && r1 == r2 && r1 > 0.0f) {
    Entity e = face3d({x, x}, {y, y}, {z, z + h}, mode);
    e.section_x = {x};
    e.section_y = {y};
    for (int k = 0; k <= kSides; ++k) {
      auto [u, v] = ring_at(r1, k);
      e.section_x.push_back(x + u);
      e.section_y.push_back(y + v);
    }
    e.size = {r1, a1, a2, r2};
    draw(std::move(e));
    return;
  }
  std::vector<double> px, py, pz;
  auto add_ring = [&](double r, double level) {
    for (int k = 0; k <= kSides && r > 0.0; ++k) {
      auto [u, v] = ring_at(r, k);
      px.push_back(x + u);
      py.push_back(y + v);
      pz.push_back(level);
    }
  };
  add_ring(r1, z);
  if (h != 0.0f) add_ring(r2, z + h);
  if (px.empty()) px = {x, x}, py = {y, y}, pz = {z, z + h};
  Entity e = face3d(std::move(px), std::move(py), std::move(pz), mode);
  e.size = {r1, a1, a2, r2};
  draw(std::move(e));
}

void HeadlessGraphics::op_CMPNTFACE(int32_t& n, const float* u, const float* v, float& cx, float& cy, float& z, float& r,
                                    float& a1, float& a2, float& s, int32_t& mode) {
  Entity e = face3d({cx}, {cy}, {z}, mode);
  e.size = {r, a1, a2, s};
  draw(std::move(e));
}

void HeadlessGraphics::op_CAPSOLIDA(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) {
  if (n <= 0 || !x || !y || !z) return;
  draw(face3d({x, x + n}, {y, y + n}, {z, z + n}, mode));
}

void HeadlessGraphics::op_CAPSOLIDB(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) {
  if (n <= 0 || !x || !y || !z) return;
  // The strip's points two by two are the rungs between the rings, every other one upside down; each
  // two rungs one after the other are a face of the side, kept as its closed outline, and the last
  // rung closes the side with the first.
  auto face = [&](std::initializer_list<int32_t> q) {
    std::vector<double> px, py, pz;
    for (int32_t k : q) {
      px.push_back(x[k]);
      py.push_back(y[k]);
      pz.push_back(z[k]);
    }
    px.push_back(px.front());
    py.push_back(py.front());
    pz.push_back(pz.front());
    draw(face3d(std::move(px), std::move(py), std::move(pz), mode));
  };
  for (int32_t i = 0; i + 3 < n; i += 2) face({i, i + 1, i + 2, i + 3});
  const int32_t rungs = n / 2;
  if (rungs >= 3) {
    if (rungs % 2 == 0) face({n - 2, n - 1, 0, 1});
    else face({n - 2, n - 1, 1, 0});
  }
}

void HeadlessGraphics::op_BAR3D(int32_t& count, const float* x, const float* y, const float* z, int32_t& holes, const int32_t* starts,
                                int32_t& style) {
  if (count <= 0 || !x || !y || !z) return;
  // One closed ring per outline and hole; a ring the starts do not describe ends the face.
  for (int32_t r = 0; r <= std::max(holes, 0); ++r) {
    const int32_t first = r == 0 ? 1 : (starts ? starts[r - 1] : 1);
    const int32_t last = starts ? std::min(starts[r] - 1, count) : count;
    if (first < 1 || last < first) break;
    std::vector<double> px(x + first - 1, x + last), py(y + first - 1, y + last), pz(z + first - 1, z + last);
    px.push_back(x[first - 1]);
    py.push_back(y[first - 1]);
    pz.push_back(z[first - 1]);
    draw(face3d(std::move(px), std::move(py), std::move(pz), style));
    if (!starts) break;
  }
}

void HeadlessGraphics::op_FACE3D(int32_t& n, const float* x, const float* y, float& x1, float& y1, float& z1, float& x2,
                                 float& y2, float& z2, float& factor, int32_t& mode) {
  Entity e = face3d({x1, x2}, {y1, y2}, {z1, z2}, mode);
  if (n > 0 && x && y) {
    e.section_x.assign(x, x + n);
    e.section_y.assign(y, y + n);
  }
  e.size[0] = factor;
  draw(std::move(e));
}

void HeadlessGraphics::op_SETVIEWPORT(int32_t& x0, int32_t& x1, int32_t& y0, int32_t& y1, int32_t& mode) {}

void HeadlessGraphics::op_CLEARINPUT() {}

void HeadlessGraphics::op_3DEXTENTS(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) {}

void HeadlessGraphics::op_MSGWAIT(int32_t& a, int32_t& b) {}

// ---- input ---------------------------------------------------------------------------------

bool HeadlessGraphics::next_answer(std::initializer_list<std::string_view> accepted, std::string_view asked,
                                   Answer& out) {
  ScriptQueue& queue = ScriptQueue::instance();
  // Each action of the script starts its own count of unanswered requests.
  if (queue.current_line != last_action_line_) {
    last_action_line_ = queue.current_line;
    queue.reset_unanswered();
    unanswered_ = 0;
  }
  std::optional<ScriptAnswer> answer = queue.take(accepted, asked);
  if (!answer) {
    escaped_ = 1;
    // Counted here as well as in the queue: an answer of the wrong kind stays queued and answers
    // nothing, so a command that ignores Esc would otherwise ask for ever.
    if (++unanswered_ > ScriptQueue::kMostUnanswered) {
      std::string message = "script line " + std::to_string(queue.current_line) + ": the command asked for " +
                            std::string(asked) + " more than " + std::to_string(ScriptQueue::kMostUnanswered) +
                            " times without an answer and was stopped";
      transcript("error: " + message);
      queue.fail(message);
      throw ScriptLoopStopped(message);
    }
    return false;
  }
  unanswered_ = 0;
  out.verb = answer->verb;
  out.values.clear();
  for (const auto& a : answer->args) out.values.push_back(std::strtod(a.c_str(), nullptr));
  escaped_ = answer->verb == "esc" ? 1 : 0;
  return answer->verb != "esc";
}

bool HeadlessGraphics::picked_point(std::string_view asked, Answer& out) {
  return next_answer({"point", "end", "esc"}, asked, out) && out.verb != "end";
}

void HeadlessGraphics::op_GETPOINT(int32_t& cursor, float& x0, float& y0, float& x, float& y, int32_t& status) {
  bool tracking = status == 2;
  Answer a;
  bool given = tracking ? next_answer({"point", "end", "tab", "esc", "move"}, "a point (tracking)", a)
                        : next_answer({"point", "end", "tab", "esc"}, "a point", a);
  if (!given) {
    status = 1;
    return;
  }
  if (a.verb == "point" || a.verb == "move") {
    x = static_cast<float>(a.values[0]);
    y = static_cast<float>(a.values[1]);
    // A cursor move while tracking answers -1: every tracking caller loops while the status is -1,
    // and a negative status is ignored by the callers that do not track.
    status = a.verb == "point" ? 0 : -1;
    // A click shows in the transcript (a move would flood it), so a run shows the points taken.
    if (a.verb == "point") {
      char shown[80];
      std::snprintf(shown, sizeof shown, "  point %g %g", a.values[0], a.values[1]);
      transcript(shown);
    }
  } else if (a.verb == "end") {
    status = 1;
  } else {
    status = 2;
  }
}

void HeadlessGraphics::op_SEGTRACK(float& x1, float& y1, float& x2, float& y2, float& a, float& b) {}
void HeadlessGraphics::op_SEGDONE(float& x1, float& y1, float& x2, float& y2, float& a, float& b) {}

void HeadlessGraphics::op_GETWINDOW(float& x1, float& y1, float& x2, float& y2, int32_t& status) {
  Answer a;
  if (!next_answer({"window", "end", "tab", "esc"}, "a window", a)) {
    status = 1;
    return;
  }
  if (a.verb == "window") {
    x1 = static_cast<float>(a.values[0]);
    y1 = static_cast<float>(a.values[1]);
    x2 = static_cast<float>(a.values[2]);
    y2 = static_cast<float>(a.values[3]);
    status = 0;
  } else {
    status = a.verb == "end" ? 1 : 2;
  }
}

void HeadlessGraphics::op_GETFENCE(int32_t& n, float* x, float* y, int32_t& status) {
  if (!x || !y) return;
  Answer a;
  if (!next_answer({"fence", "end", "tab", "esc"}, "a polygon", a)) {
    status = 1;
    return;
  }
  if (a.verb != "fence") {
    status = a.verb == "end" ? 1 : 2;
    return;
  }
  size_t corners = a.values.size() / 2;
  if (corners > static_cast<size_t>(kFenceMostCorners)) {
    ScriptQueue::instance().fail("script line " + std::to_string(ScriptQueue::instance().current_line) +
                                 ": a polygon answer has more than " + std::to_string(kFenceMostCorners) +
                                 " corners, more than the module has room for");
    corners = kFenceMostCorners;
  }
  for (size_t i = 0; i < corners; ++i) {
    x[i] = static_cast<float>(a.values[2 * i]);
    y[i] = static_cast<float>(a.values[2 * i + 1]);
  }
  n = static_cast<int32_t>(corners);
  status = 0;
}

void HeadlessGraphics::op_GETPICKBOX(int32_t& cursor, float& half, float& third) {
  cursor = 1;
  half = pick_box_;
  third = 0.0f;
}

void HeadlessGraphics::op_GETAPERTURE(int32_t& cursor, float& aperture) {
  cursor = 2;
  aperture = aperture_;
}

void HeadlessGraphics::op_STOREMODE(int32_t& mode) {
  if (mode == kReadBack) mode = store_mode_;
  else store_mode_ = mode ? 1 : 0;
}

void HeadlessGraphics::op_SETANGLES(int32_t& n, const float* angles) {}
void HeadlessGraphics::op_3DSTYLE(int32_t& style) {}
void HeadlessGraphics::op_SETSTEPS(float& s1, float& s2, float& s3) {}

void HeadlessGraphics::op_XORMODE(int32_t& on) {
  if (on == kReadBack) on = xor_mode_;
  else xor_mode_ = on ? 1 : 0;
}

void HeadlessGraphics::op_FIGSETUPB(int32_t& value) {}
void HeadlessGraphics::op_KINDLABELMODE(int32_t& mode) {}

int32_t HeadlessGraphics::op_ESCAPED() { return escaped_; }

void HeadlessGraphics::op_PROMPT(const char* text, int32_t text_size) {
  std::string t = text_arg(text, text_size);
  // The prompt ends at its backslash; a GBK character's trail byte can be 0x5C, so step by characters.
  for (size_t i = 0; i < t.size(); ++i) {
    if (gbk_lead_at(t, i)) {
      ++i;
      continue;
    }
    if (t[i] == '\\') {
      t.resize(i);
      break;
    }
  }
  prompt_ = trim(t);
  transcript_gbk("prompt: ", prompt_);
}

void HeadlessGraphics::op_CLEARPROMPT() { prompt_.clear(); }

void HeadlessGraphics::op_SETWINDOW(int32_t& w, int32_t& h, float& wx, float& wy, float& ox, float& oy) {
  // Only a picture control keeps its window; the plan is always shown whole.
  if (target_ != 0) preview_windows_[target_] = WorldWindow{-ox, -oy, wx - ox, wy - oy};
}

void HeadlessGraphics::op_REDRAW() {
  // Regenerating the screen shows the stored figure only: transient drawing is gone.
  transient_.clear();
}

void HeadlessGraphics::op_ENDTAG() {}

void HeadlessGraphics::op_3DBEGIN() { model3d_building_ = false; }

void HeadlessGraphics::op_ZOOMALL() {}

void HeadlessGraphics::op_TITLETEXT(int32_t& n, const char* t10, int32_t t10_size, char* buf, int32_t buf_size) {
  // The folder of the sheet blocks; the module joins a file name directly to it.
  std::string folder = setting("STAT");
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  n = put_text(buf, buf_size, folder);
}

void HeadlessGraphics::op_GETWORKNAME(char* folder, int32_t folder_size, int32_t& length) {
  length = put_text(folder, folder_size, working_folder_);
}

void HeadlessGraphics::op_COPYFIG(const char* from, int32_t from_size, const char* to, int32_t to_size) {
  std::string a(recio::trimmed_name(text_arg(from, from_size))), b(recio::trimmed_name(text_arg(to, to_size)));
  if (a.empty() || b.empty()) return;
  const std::string shown = shown_name(a) + " -> " + shown_name(b);
  // The copy is made on disk first; the figures kept in memory follow only a copy that was made, so
  // what the module opens next is what the copy really left.
  std::filesystem::path source = recio::resolve_name(a), target = recio::resolve_name(b);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    transcript("figure not copied: " + shown + " (" + shown_name(a) + " does not exist)");
    return;
  }
  // A copy onto itself (the same file under another spelling) leaves the file as it is.
  bool same = std::filesystem::equivalent(source, target, ec);
  ec.clear();
  if (!same) std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    transcript("figure not copied: " + shown + " (" + ec.message() + ")");
    return;
  }
  auto it = saved_.find(key_of(a));
  if (it != saved_.end()) {
    Figure copy = it->second;
    copy.name = b;
    saved_[key_of(b)] = std::move(copy);
  } else {
    // A file the stand-in did not write opens as an empty figure, under either name.
    saved_.erase(key_of(b));
  }
  transcript("figure copied: " + shown);
}

void HeadlessGraphics::op_OPENFIG(int32_t& figure, const char* name, int32_t name_size, int32_t& length) {
  std::string n(recio::trimmed_name(text_arg(name, std::clamp<int32_t>(length, 0, std::max<int32_t>(name_size, 0)))));
  Figure f;
  auto it = saved_.find(key_of(n));
  // A figure file the stand-in did not write opens as an empty figure.
  if (it != saved_.end()) f = it->second;
  f.name = n;
  figures_[figure] = std::move(f);
  figure_names_[figure] = n;
  current_ = figure;
  transient_.clear();
  transcript("figure opened: " + shown_name(n));
}

void HeadlessGraphics::op_SAVEFIG() {
  Figure& f = figures_.at(current_);
  if (recio::trimmed_name(f.name).empty()) return;
  f.settle();
  std::string error;
  // Kept in memory only when written: a figure file that could not be saved does not reopen.
  if (write_dxf(f, layers_, recio::resolve_name(f.name).string(), error)) {
    saved_[key_of(f.name)] = f;
    transcript("figure saved: " + shown_name(f.name));
  } else {
    transcript("figure not saved: " + shown_name(f.name) + " (" + error + ")");
  }
}

void HeadlessGraphics::op_GETUNIT(int32_t& unit) {
  for (int32_t u = kFirstUnit; u <= kLastUnit; ++u) {
    if (u == kResultFileUnit || units_.count(u) || recio::inquire_unit(u).opened) continue;
    units_.insert(u);
    unit = u;
    return;
  }
  unit = 0;
}

void HeadlessGraphics::op_FREEUNIT(int32_t& unit) { units_.erase(unit); }

void HeadlessGraphics::op_CURFIGURE(int32_t& figure) {
  if (figure == kReadBack) figure = current_;
  else if (figures_.count(figure)) current_ = figure;
}

void HeadlessGraphics::op_PURGE() {}

void HeadlessGraphics::op_3DFIGURE(int32_t& figure) {
  // A new model: the 3-D primitives up to 3DBEGIN go into it, and the view can be opened on it.
  model3d_.clear();
  model3d_layers_.clear();
  model3d_building_ = true;
  model3d_built_ = true;
}

void HeadlessGraphics::op_NEXTENTITY(int32_t& figure, int32_t& entity) {
  // Entities are kept in the order of their numbers, so the walk is a search, not a scan.
  const Figure& f = figure_by_id(figure);
  auto it = std::upper_bound(f.entities.begin(), f.entities.end(), entity,
                             [](int32_t id, const Entity& e) { return id < e.id; });
  while (it != f.entities.end() && it->erased) ++it;
  entity = it == f.entities.end() ? 0 : it->id;
}

void HeadlessGraphics::op_GETKEYSTR(const char* key, int32_t key_size, int32_t& kind, char* value,
                                    int32_t value_size, int32_t& length) {
  int32_t n = (kind > 0 && kind <= key_size) ? kind : key_size;
  std::string k = trim(text_arg(key, n));
  length = put_text(value, value_size, setting(k));
}

void HeadlessGraphics::op_TITLEITEM(const char* name, int32_t name_size, int32_t& id, float* e, int32_t& err) {
  std::string n(recio::trimmed_name(text_arg(name, name_size)));
  Figure block;
  auto it = saved_.find(key_of(n));
  if (it != saved_.end()) {
    block = it->second;
  } else {
    // A drawing file from outside this run: read from disk, found whatever the case of its name.
    recio::Inquiry file = recio::inquire(n);
    std::string error;
    if (n.empty() || !file.exists) {
      err = 1;
      return;
    }
    if (!read_dxf_file(file.path.string(), block, error)) {
      transcript("block not loaded: " + shown_name(n) + " (" + error + ")");
      err = 2;
      return;
    }
  }
  double lo[3] = {1e30, 1e30, 0}, hi[3] = {-1e30, -1e30, 0};
  for (const Entity& en : block.entities) {
    // A circle or an arc reaches its radius round its centre.
    bool round = en.kind == EntityKind::Circle || en.kind == EntityKind::Arc || en.kind == EntityKind::FilledCircle;
    double r = round ? std::fabs(en.size[0]) : 0.0;
    for (size_t i = 0; i < en.x.size(); ++i) {
      lo[0] = std::min(lo[0], en.x[i] - r);
      lo[1] = std::min(lo[1], en.y[i] - r);
      hi[0] = std::max(hi[0], en.x[i] + r);
      hi[1] = std::max(hi[1], en.y[i] + r);
    }
  }
  if (lo[0] > hi[0]) lo[0] = lo[1] = hi[0] = hi[1] = 0;
  if (e)
    for (int i = 0; i < 3; ++i) {
      e[i] = static_cast<float>(lo[i]);
      e[3 + i] = static_cast<float>(hi[i]);
    }
  blocks_[id] = std::move(block);
  err = 0;
}

void HeadlessGraphics::op_CLEARLAYER(int32_t& layer) {
  auto gone = [&](const Entity& e) { return e.pen.layer == layer; };
  if (model3d_building_) {
    model3d_.erase(std::remove_if(model3d_.begin(), model3d_.end(), gone), model3d_.end());
    return;
  }
  figures_.at(current_).settle();
  auto& list = figures_.at(current_).entities;
  list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  transient_.erase(std::remove_if(transient_.begin(), transient_.end(), gone), transient_.end());
}

void HeadlessGraphics::op_LAYERONOFF(int32_t& layer, int32_t& on) { layers_[layer].on = on != 0; }

void HeadlessGraphics::op_LAYERSONOFF(int32_t& n, const int32_t* layers, const int32_t* flags) {
  for (int32_t i = 0; i < n && layers && flags; ++i) layers_[layers[i]].on = flags[i] != 0;
}

void HeadlessGraphics::op_PICKDETAIL(int32_t& mode, int32_t& kind, float& x, float& y, int32_t& status) {
  Answer a;
  if (!picked_point("a detail drawing", a)) {
    status = 1;
    return;
  }
  x = static_cast<float>(a.values[0]);
  y = static_cast<float>(a.values[1]);
  // The stand-in keeps no detail drawings, so a pick finds none.
  kind = 0;
  status = 0;
}

void HeadlessGraphics::op_DELENTITY(int32_t& entity) {
  Figure& f = figures_.at(current_);
  auto it = find_entity(f.entities, entity);
  if (it != f.entities.end()) f.erase(*it);
}

void HeadlessGraphics::op_GETENTITY(int32_t& entity, int32_t& kind, int32_t& room, int32_t& n, float* x, float* y,
                                    float* z, char* text, int32_t text_size, int32_t& length, float* sizes,
                                    int32_t* attrs, int32_t& status) {
  auto& list = figures_.at(current_).entities;
  auto it = find_entity(list, entity);
  if (it == list.end()) {
    status = 1;
    return;
  }
  const Entity& e = *it;
  kind = static_cast<int32_t>(e.kind);
  int32_t count = static_cast<int32_t>(e.x.size());
  n = count;
  for (int32_t i = 0; i < std::min(count, room); ++i) {
    double px = e.x[i], py = e.y[i];
    from_world(px, py);
    if (x) x[i] = static_cast<float>(px);
    if (y) y[i] = static_cast<float>(py);
    if (z) z[i] = static_cast<float>(i < static_cast<int32_t>(e.z.size()) ? e.z[i] : 0.0);
  }
  length = put_text(text, text_size, e.text);
  if (sizes) {
    // Sizes come back in the caller's units too, undoing what drawing did to them, so a radius or a
    // text height read back under a transform is the one that was drawn.
    double size[4] = {e.size[0], e.size[1], e.size[2], e.size[3]};
    double s = world_scale();
    double unscale = s > 0 ? 1.0 / s : 1.0;
    if (e.kind == EntityKind::Text || e.kind == EntityKind::Dimension || e.kind == EntityKind::CodeMark) {
      size[0] *= unscale;
      size[1] *= unscale;
      if (e.kind == EntityKind::Text) size[2] -= xform_.t[8];
    } else if (e.kind == EntityKind::Arc || e.kind == EntityKind::Circle || e.kind == EntityKind::FilledCircle) {
      size[0] *= unscale;
      size[1] -= xform_.t[8];
      size[2] -= xform_.t[8];
    }
    for (int i = 0; i < 4; ++i) sizes[i] = static_cast<float>(size[i]);
  }
  if (attrs) {
    const int32_t values[8] = {e.pen.layer, e.pen.line_type, e.pen.width, e.pen.colour,
                               e.pen.tag,   e.halign,        e.valign,    e.number};
    std::copy(values, values + 8, attrs);
  }
  status = 0;
}

namespace {
// Distance from p to what an entity shows, for picking.
double entity_distance(const Entity& e, geom::Point p) {
  double best = 1e300;
  switch (e.kind) {
    case EntityKind::Arc:
    case EntityKind::Circle:
    case EntityKind::FilledCircle:
      return std::fabs(geom::distance(e.x[0], e.y[0], p.x, p.y) - e.size[0]);
    default:
      break;
  }
  if (e.x.size() == 1) return geom::distance(e.x[0], e.y[0], p.x, p.y);
  for (size_t i = 0; i + 1 < e.x.size(); ++i)
    best = std::min(best, geom::point_segment_distance(p, {e.x[i], e.y[i]}, {e.x[i + 1], e.y[i + 1]}));
  return best;
}
}  // namespace

void HeadlessGraphics::op_GETBOXDRAG(int32_t& first, int32_t& layer, int32_t& line_type, int32_t& width,
                                     int32_t& colour, int32_t& tag, int32_t& status) {
  Answer a;
  if (!picked_point("an entity", a)) {
    status = 1;
    return;
  }
  double px = a.values[0], py = a.values[1];
  to_world(px, py);
  const Entity* hit = nullptr;
  double best = pick_box_ * std::max(world_scale(), 1e-12);
  for (const Entity& e : current_figure().entities) {
    if (!layer_on(e.pen.layer)) continue;
    double d = entity_distance(e, {px, py});
    if (d <= best) {
      best = d;
      hit = &e;
    }
  }
  status = 0;
  if (!hit) {
    first = layer = line_type = width = colour = tag = 0;
    return;
  }
  first = hit->id;
  layer = hit->pen.layer;
  line_type = hit->pen.line_type;
  width = hit->pen.width;
  colour = hit->pen.colour;
  tag = hit->pen.tag;
}

// ---- plane geometry ------------------------------------------------------------------------

void HeadlessGraphics::op_ANGLE(float& a, float& x1, float& y1, float& x2, float& y2) {
  a = geom::direction_degrees(x1, y1, x2, y2);
}

void HeadlessGraphics::op_SEGINTERSECT(float& x1, float& y1, float& x2, float& y2, float& x3, float& y3, float& x4,
                                       float& y4, float& tol, float& x, float& y, int32_t& f1, int32_t& f2) {
  geom::Crossing k = geom::segment_crossing({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, tol);
  f1 = k.f1;
  f2 = k.f2;
  if (k.parallel) return;
  x = static_cast<float>(k.at.x);
  y = static_cast<float>(k.at.y);
}

void HeadlessGraphics::op_DIVIDEGEOM(float& xc, float& yc, float& r, float& a1, float& a2, float& xc2, float& yc2,
                                     float& r2, float& b1, float& b2, float& tol, int32_t& flag) {
  geom::Arc first{{xc, yc}, r, a1, a2}, second{{xc2, yc2}, r2, b1, b2};
  std::vector<geom::Point> pts = geom::arc_arc_crossings(first, second, tol);
  flag = static_cast<int32_t>(pts.size());
  if (pts.empty()) return;
  xc = static_cast<float>(pts[0].x);
  yc = static_cast<float>(pts[0].y);
}

void HeadlessGraphics::op_CMPNTGEOMA(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
                                     float&, float&) {}

void HeadlessGraphics::op_SEGPROJECT(float& xc, float& yc, float& r, float& a1, float& a2, float& x, float& y,
                                     float& x2, float& y2, float& tol, int32_t& flag) {
  geom::Arc arc{{xc, yc}, r, a1, a2};
  std::vector<geom::Point> pts = geom::arc_segment_crossings(arc, {x, y}, {x2, y2}, tol);
  flag = static_cast<int32_t>(pts.size());
  if (pts.size() >= 1) {
    x = static_cast<float>(pts[0].x);
    y = static_cast<float>(pts[0].y);
  }
  if (pts.size() >= 2) {
    x2 = static_cast<float>(pts[1].x);
    y2 = static_cast<float>(pts[1].y);
  }
}

void HeadlessGraphics::op_PTSEGDIST2(float& d, float& x1, float& y1, float& x2, float& y2, float& px, float& py) {
  d = static_cast<float>(geom::point_segment_distance({px, py}, {x1, y1}, {x2, y2}));
}

void HeadlessGraphics::op_PTSEGDIST(float& x1, float& y1, float& x2, float& y2, float& px, float& py, float& tol,
                                    float& fx, float& fy, float& d) {
  geom::Point f = geom::foot_on_line({px, py}, {x1, y1}, {x2, y2});
  fx = static_cast<float>(f.x);
  fy = static_cast<float>(f.y);
  d = static_cast<float>(geom::distance(px, py, f.x, f.y));
}

void HeadlessGraphics::op_PTINPOLY(int32_t& n, const float* x, const float* y, float& px, float& py, int32_t& f) {
  f = (x && y) ? geom::point_in_polygon(n, x, y, {px, py}, kOnBoundary) : 0;
}

void HeadlessGraphics::op_WASREDRAWN(int32_t& flag) {
  // The stand-in never regenerates the screen during a drag: the caller erases its own ghost.
  flag = 0;
}

int32_t HeadlessGraphics::op_DRAWTODC(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int32_t on) {
  int32_t previous = target_;
  if (on) {
    previews_[dc].clear();
    preview_windows_.erase(dc);
  }
  target_ = dc;
  return previous;
}

void HeadlessGraphics::op_DIMLINE(int32_t& c, const char* text, int32_t text_size, const float* block, float& x1,
                                  float& y1, float& x2, float& y2, int32_t& zero, float& r1, float& r2,
                                  int32_t& code) {
  Entity e;
  e.kind = EntityKind::Dimension;
  e.text = text_arg(text, std::clamp<int32_t>(c, 0, std::max<int32_t>(text_size, 0)));
  e.number = code;
  if (code == 1023) {
    // An arc dimension: its centre, the two angles as sizes, and the radius of its dimension line.
    e.x = {x1};
    e.y = {y1};
    e.size = {block ? block[1] : 0.0f, block ? block[0] : 0.0f, x2, y2};
    e.radius = block ? block[4] : 0.0f;
  } else {
    e.x = {x1, x2};
    e.y = {y1, y2};
    e.size = {block ? block[1] : 0.0f, block ? block[0] : 0.0f, 0, 0};
  }
  draw(std::move(e));
}

void HeadlessGraphics::op_FIGFILENAME(int32_t& figure, char* name, int32_t name_size, int32_t& length) {
  auto it = figure_names_.find(figure);
  std::string n = it != figure_names_.end() ? it->second : std::string();
  length = put_text(name, name_size, n);
}

void HeadlessGraphics::op_LAYERCOUNT(int32_t& zero, int32_t& layer, int32_t& count) {
  const auto& list = current_figure().entities;
  count = static_cast<int32_t>(std::count_if(list.begin(), list.end(), [&](const Entity& e) { return e.pen.layer == layer; }));
}

void HeadlessGraphics::op_LABELCIRCLEPOS(float& x, float& y, float& angle, float& move, float& xc, float& yc) {
  double a = angle * kPi / 180.0;
  xc = static_cast<float>(x + move * std::cos(a));
  yc = static_cast<float>(y + move * std::sin(a));
}

int32_t HeadlessGraphics::op_TEXTWIDTH(const char* text, int32_t text_size) {
  return static_cast<int32_t>(trim_right(text_arg(text, text_size)).size());
}

void HeadlessGraphics::op_PTINPOLYTOL(int32_t& n, const float* x, const float* y, float& px, float& py, int32_t& f, float& tol) {
  f = (x && y) ? geom::point_in_polygon(n, x, y, {px, py}, tol) : 0;
}

void HeadlessGraphics::op_3DMODE(float& value) {}

void HeadlessGraphics::op_CLOSE3D() {
  // One call closes an open view; after a model was built, one call on a closed view opens it.
  if (view3d_open_) {
    view3d_open_ = false;
    transcript("3-D view closed");
  } else if (model3d_built_) {
    view3d_open_ = true;
    transcript("3-D view opened: " + std::to_string(model3d_.size()) + " items");
  }
}

int32_t HeadlessGraphics::op_IS3DOPEN() { return view3d_open_ ? 1 : 0; }

float HeadlessGraphics::op_DIST(float& x1, float& y1, float& x2, float& y2) {
  return static_cast<float>(geom::distance(x1, y1, x2, y2));
}

void HeadlessGraphics::op_CMPNTGEOMB(float& x1, float& y1, float& x2, float& y2, float& offset, int32_t& mode,
                                     float& ox1, float& oy1, float& ox2, float& oy2) {
  geom::Point a, b;
  geom::shift_segment({x1, y1}, {x2, y2}, offset, a, b);
  ox1 = static_cast<float>(a.x);
  oy1 = static_cast<float>(a.y);
  ox2 = static_cast<float>(b.x);
  oy2 = static_cast<float>(b.y);
}

void HeadlessGraphics::op_POLYOFFSET(int32_t& n, float* x, float* y, float& tol, float& distance) {
  if (n <= 0 || !x || !y) return;
  std::vector<geom::Point> c = points_of(n, x, y);
  geom::offset_polygon(c, tol, distance);
  for (int32_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(c[i].x);
    y[i] = static_cast<float>(c[i].y);
  }
}

void HeadlessGraphics::op_ARCPOLY(float& xc, float& yc, float& angle, float& c, float& a, float& b, float& w1,
                                  float& w2, float& w3, float& w4, int32_t& n, float* x, float* y, float* bulge,
                                  int32_t& seg) {
  // The stand-in's shaped pile: the a by b rectangle about the centre, turned by the pile's angle
  // (radians, as the pile records keep it).
  std::vector<geom::Point> r = geom::rectangle({xc, yc}, a, b, angle * 180.0 / kPi);
  n = static_cast<int32_t>(r.size());
  for (int32_t i = 0; i < n; ++i) {
    if (x) x[i] = static_cast<float>(r[i].x);
    if (y) y[i] = static_cast<float>(r[i].y);
    if (bulge) bulge[i] = 0.0f;
  }
  seg = n - 1;
}

void HeadlessGraphics::op_POLYGEOM(float& x, float& y, float& width, float& length, float& angle, int32_t& n,
                                   float* px, float* py) {
  std::vector<geom::Point> r = geom::rectangle({x, y}, width, length, angle);
  int32_t count = std::clamp<int32_t>(n, 0, static_cast<int32_t>(r.size()));
  for (int32_t i = 0; i < count && px && py; ++i) {
    px[i] = static_cast<float>(r[i].x);
    py[i] = static_cast<float>(r[i].y);
  }
  n = count;
}

int32_t HeadlessGraphics::op_LENTRIM(const char* text, int32_t text_size) {
  if (!text || text_size <= 0) return 0;
  int32_t n = text_size;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return n;
}

void HeadlessGraphics::op_PILEGEOM(int32_t& n, const float* x, const float* y, const float* bulge, int32_t& mode) {
  if (n <= 0 || !x || !y) return;
  if (n == 1) {
    float cx = x[0], cy = y[0], r = x[1] * 0.5f;
    op_CIRCLE(cx, cy, r);
    return;
  }
  // The outline through its points, closed; bulges are drawn as straight edges.
  std::vector<float> px(x, x + n), py(y, y + n);
  px.push_back(x[0]);
  py.push_back(y[0]);
  int32_t m = n + 1;
  op_POLYLINE(m, px.data(), py.data());
}

float HeadlessGraphics::op_REALPAIRA(int32_t& n, const float* v) {
  if (n <= 0 || !v) return 0.0f;
  return *std::max_element(v, v + n);
}

float HeadlessGraphics::op_REALPAIRB(int32_t& n, const float* v) {
  if (n <= 0 || !v) return 0.0f;
  return *std::min_element(v, v + n);
}

void HeadlessGraphics::op_CODEMARK(float& x, float& y, int32_t& number, float& size, float& scale, int32_t& k) {
  Entity e;
  e.kind = EntityKind::CodeMark;
  e.x = {x};
  e.y = {y};
  e.number = number;
  e.text = std::to_string(number);
  e.size = {size * scale, size * scale * 0.7, 0, 0};
  draw(std::move(e));
}

void HeadlessGraphics::op_TEXTSTYLE(const char* text, int32_t text_size) {}

void HeadlessGraphics::op_RAFTTEST(int32_t& n, const float* x, const float* y, float& px, float& py, int32_t& result) {
  result = (x && y && geom::point_in_polygon(n, x, y, {px, py}, kOnBoundary) != 0) ? 1 : 0;
}

void HeadlessGraphics::op_BRICKSECTGEOM(float& p, float& q) { std::swap(p, q); }

void HeadlessGraphics::op_SECTSTEPGEOM(int32_t& n, float* x, float* y, float& tol) {}

void HeadlessGraphics::op_COLGEOMA(const float* section, int32_t& n, float* x, float* y) {
  n = 0;
  if (!section || !x || !y) return;
  if (section[1] <= 0.0f) {
    // A round section: its centre, and the diameter after it.
    n = 1;
    x[0] = y[0] = 0.0f;
    x[1] = section[0];
    return;
  }
  std::vector<geom::Point> r = geom::rectangle({0, 0}, section[0], section[1], 0.0);
  n = static_cast<int32_t>(r.size());
  for (int32_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(r[i].x);
    y[i] = static_cast<float>(r[i].y);
  }
}

void HeadlessGraphics::op_SETLAYER(const char* name, int32_t name_size) {
  std::string n = trim(text_arg(name, name_size));
  // A blank name names no layer: it would otherwise match the first layer that has no name.
  if (n.empty()) return;
  for (const auto& [number, state] : layers_) {
    if (state.name == n) {
      pen_.layer = number;
      return;
    }
  }
  int32_t number = next_named_layer_++;
  layers_[number].name = n;
  pen_.layer = number;
}

void HeadlessGraphics::op_NUMTEXT(int32_t& n, char* text, int32_t& value) {
  char digits[16];
  int len = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  std::memcpy(text, digits, static_cast<size_t>(len));
  n = len;
}

void HeadlessGraphics::op_RAFTSHAPEGEOM(int32_t& parts, int32_t* starts, float* x, float* y, int32_t& n2, const float* x2,
                                        const float* y2, int32_t& flag) {
  // Clipping needs room for the extra corners a cut can make, which the callers do not announce:
  // the stand-in leaves the outline as it is (a child region drawn inside its parent is unchanged).
}

void HeadlessGraphics::op_WALLFOOTGEOM(float& selector, float& a, float& c) {
  // One brick course: 53 mm brick and 7 mm joint.
  a = 60.0f;
  c = 60.0f;
}

void HeadlessGraphics::op_RAFTDRAWA(int32_t& n, const float* x, const float* y, const float* z, int32_t& mode) {
  if (n <= 1 || !x || !y) return;
  std::vector<float> px(x, x + n), py(y, y + n);
  if (px.front() != px.back() || py.front() != py.back()) {
    px.push_back(x[0]);
    py.push_back(y[0]);
  }
  int32_t m = static_cast<int32_t>(px.size());
  op_POLYLINE(m, px.data(), py.data());
}

void HeadlessGraphics::op_RAFTDRAWB(int32_t& parts, int32_t* starts, float* x, float* y, int32_t& n2, const float* x2,
                                    const float* y2, int32_t& flag) {
  // As RAFTSHAPEGEOM: the parts stay as they are.
}

int32_t HeadlessGraphics::op_WALLCOUNTGEOM(int32_t& node, int32_t& grid, const int16_t* axis, const int32_t* index) {
  if (!axis || !index || grid <= 0 || grid > kAxisIndexRoom) return 0;
  int32_t p = index[grid - 1];
  if (p <= 0 || p > kAxisListRoom) return 0;
  int32_t head = axis[p - 1];
  int32_t count = std::abs(head);
  // A straight axis lists its nodes after the count; an arc axis has its centre node first.
  int32_t first = head < 0 ? p + 1 : p;
  // A damaged list never takes the walk past the block's room.
  count = std::min(count, kAxisListRoom - first);
  for (int32_t k = 0; k < count; ++k)
    if (axis[first + k] == node) return k + 1;
  return 0;
}

void HeadlessGraphics::op_RAFTCORNERA(int32_t& n, const float* x, const float* y, const float* a, const int32_t* b, int32_t& n2, float* x2,
                                      float* y2, int32_t* b2) {
  if (n <= 0 || !x || !y || !a || !b || !x2 || !y2 || !b2) {
    n2 = 0;
    return;
  }
  // Keep every corner but repeats (closer than 0.001 to the corner kept before), then drop corners
  // that lie straight through between two straight edges.
  std::vector<int32_t> kept;
  for (int32_t i = 0; i < n; ++i) {
    if (!kept.empty() && geom::distance(x[kept.back()], y[kept.back()], x[i], y[i]) < 1e-3) continue;
    kept.push_back(i);
  }
  while (kept.size() > 1 && geom::distance(x[kept.back()], y[kept.back()], x[kept[0]], y[kept[0]]) < 1e-3)
    kept.pop_back();
  std::vector<int32_t> keep;
  size_t m = kept.size();
  for (size_t k = 0; k < m; ++k) {
    int32_t prev = kept[(k + m - 1) % m], i = kept[k], next = kept[(k + 1) % m];
    if (m > 3 && a[prev] == 0.0f && a[i] == 0.0f) {
      double ux = x[i] - x[prev], uy = y[i] - y[prev], vx = x[next] - x[i], vy = y[next] - y[i];
      double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
      if (lu > 0 && lv > 0 && std::fabs(ux * vy - uy * vx) <= 1e-6 * lu * lv && ux * vx + uy * vy > 0) continue;
    }
    keep.push_back(i);
  }
  std::vector<float> kx, ky;
  std::vector<int32_t> kb;
  for (int32_t i : keep) {
    kx.push_back(x[i]);
    ky.push_back(y[i]);
    kb.push_back(b[i]);
  }
  n2 = static_cast<int32_t>(keep.size());
  std::copy(kx.begin(), kx.end(), x2);
  std::copy(ky.begin(), ky.end(), y2);
  std::copy(kb.begin(), kb.end(), b2);
}

void HeadlessGraphics::op_JOINTDRAW(int32_t& n, const float* x, const float* y, float& xc, float& yc, float& a) {
  if (n < 2 || !x || !y) {
    a = 0.0f;
    return;
  }
  // The label runs along the outline's longest edge, read from below or from the right.
  double best = -1, dir = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t j = (i + 1) % n;
    double l = geom::distance(x[i], y[i], x[j], y[j]);
    if (l > best + 1e-9) {
      best = l;
      dir = geom::direction_degrees(x[i], y[i], x[j], y[j]);
    }
  }
  if (dir > 90.0 && dir <= 270.0) dir -= 180.0;
  else if (dir > 270.0) dir -= 360.0;
  a = static_cast<float>(dir);
}

void HeadlessGraphics::op_RAFTDRAWC(int32_t& n, const float* x, const float* y, float& area, float& cx, float& cy) {
  if (n <= 0 || !x || !y) {
    area = 0.0f;
    return;
  }
  std::vector<geom::Point> c = points_of(n, x, y);
  area = static_cast<float>(std::fabs(geom::signed_area(c)));
  geom::Point m = geom::centroid(c);
  cx = static_cast<float>(m.x);
  cy = static_cast<float>(m.y);
}

void HeadlessGraphics::op_SIDEBEAMGEOM(int32_t& n, const int32_t* inodes, const int32_t* jnodes, int32_t* order,
                                       int32_t* reversed, int32_t& count, int32_t& chains, int32_t* starts,
                                       int32_t& room, int32_t& status) {
  count = chains = 0;
  status = 0;
  if (n <= 0 || !inodes || !jnodes || !order || !reversed || !starts) return;
  // Chains of segments joined end to end: each chain starts at a segment with a free end when there
  // is one, and grows from its last node while an unused segment meets it.
  std::vector<bool> used(static_cast<size_t>(n), false);
  auto degree = [&](int32_t node) {
    int d = 0;
    for (int32_t k = 0; k < n; ++k) d += (inodes[k] == node) + (jnodes[k] == node);
    return d;
  };
  while (count < n) {
    int32_t s = -1;
    bool rev = false;
    for (int32_t k = 0; k < n && s < 0; ++k) {
      if (used[k]) continue;
      if (degree(inodes[k]) == 1) s = k;
      else if (degree(jnodes[k]) == 1) s = k, rev = true;
    }
    if (s < 0)
      for (int32_t k = 0; k < n && s < 0; ++k)
        if (!used[k]) s = k;
    if (chains >= room) return;
    starts[chains++] = count + 1;
    int32_t end = rev ? inodes[s] : jnodes[s];
    used[s] = true;
    order[count] = s + 1;
    reversed[count++] = rev ? 1 : 0;
    for (bool grew = true; grew;) {
      grew = false;
      for (int32_t k = 0; k < n; ++k) {
        if (used[k] || (inodes[k] != end && jnodes[k] != end)) continue;
        bool r = jnodes[k] == end;
        used[k] = true;
        order[count] = k + 1;
        reversed[count++] = r ? 1 : 0;
        end = r ? inodes[k] : jnodes[k];
        grew = true;
        break;
      }
    }
  }
  status = 1;
}

void HeadlessGraphics::op_FIGSETUPC(int32_t& value) {}

void HeadlessGraphics::op_COLGEOMB(const COLUMN_PLACE_RECORD* column, const float* nodes, float& x, float& y,
                                   float& angle, int32_t& status) {
  if (!column || !nodes || column->node <= 0) {
    status = 1;
    return;
  }
  x = nodes[2 * (column->node - 1)] + column->offset_x;
  y = nodes[2 * (column->node - 1) + 1] + column->offset_y;
  angle = column->angle;
  status = 0;
}

void HeadlessGraphics::op_RAFTCORNERB(float& xa1, float& ya1, float& xb1, float& yb1, int32_t& c1, float& o1,
                                      float& xa2, float& ya2, float& xb2, float& yb2, int32_t& c2, float& o2,
                                      float& x1, float& y1, float& x2, float& y2, int32_t& code, int32_t& flag,
                                      const float* nodes) {
  auto edge = [&](float xa, float ya, float xb, float yb, int32_t c, float o) {
    geom::OutlineEdge e;
    e.a = {xa, ya};
    e.b = {xb, yb};
    e.offset = o;
    if (c > 0 && nodes) {
      e.arc = true;
      e.centre = {nodes[2 * (c - 1)], nodes[2 * (c - 1) + 1]};
    }
    return e;
  };
  geom::Point p, q;
  bool met = geom::outline_corner(edge(xa1, ya1, xb1, yb1, c1, o1), edge(xa2, ya2, xb2, yb2, c2, o2), p, q);
  x1 = static_cast<float>(p.x);
  y1 = static_cast<float>(p.y);
  x2 = static_cast<float>(q.x);
  y2 = static_cast<float>(q.y);
  flag = met ? 0 : 1;
}

float HeadlessGraphics::op_CMPNTREAL(float& start, float& end, float& f) { return start + (end - start) * f; }

void HeadlessGraphics::op_RAFTCORNERC(int32_t& grid, int32_t& w1, int32_t& w2, int32_t& centre, const int16_t* axis,
                                      const int32_t* index) {
  centre = 0;
  if (!axis || !index || grid <= 0 || grid > kAxisIndexRoom) return;
  int32_t p = index[grid - 1];
  if (p <= 0 || p >= kAxisListRoom) return;
  if (axis[p - 1] < 0) centre = axis[p];
}

void HeadlessGraphics::op_COLWALLGEOM(int32_t& column, int32_t& n, float* x, float* y, const HvGjBlock* sections,
                                      const COLUMN_PLACE_RECORD* columns, const float* nodes, int32_t& count) {
  n = 0;
  if (!sections || !columns || !nodes || !x || !y || column < 1 || column > count) return;
  const COLUMN_PLACE_RECORD& c = columns[column - 1];
  if (c.section <= 0 || c.section > sections->count || c.section > kHostMaxColumnSections || c.node <= 0) return;
  const float* size = sections->sizes[c.section - 1];
  float cx = 0, cy = 0, angle = 0;
  int32_t status = 0;
  op_COLGEOMB(&c, nodes, cx, cy, angle, status);
  if (size[1] <= 0.0f) {
    n = 1;
    x[0] = cx;
    y[0] = cy;
    x[1] = size[0];
    return;
  }
  // Its corners only: the column drawings close the outline themselves (an edge from the last
  // corner to the first, the first corner again after the last in a solid's section).
  std::vector<geom::Point> r = geom::rectangle({cx, cy}, size[0], size[1], angle);
  n = static_cast<int32_t>(r.size()) - 1;
  for (int32_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(r[i].x);
    y[i] = static_cast<float>(r[i].y);
  }
}

void HeadlessGraphics::op_SOLIDDRAWA(int32_t& n, const float* x, const float* y, float& xa, float& ya, float& za, float& xb,
                                     float& yb, float& zb, int32_t& flag, int32_t& style) {
  if (n <= 0 || !x || !y) return;
  if (xa == xb && ya == yb) {
    // Straight up: the ring kept as the section of a vertical piece (relative to the piece, the
    // centre entry first, repeated points dropped), so the model's mesh and picture show a prism.
    Entity e = face3d({xa, xa}, {ya, ya}, {za, zb}, style);
    e.section_x = {0.0};
    e.section_y = {0.0};
    for (int32_t i = 0; i < n; ++i) {
      const double u = x[i] - xa, v = y[i] - ya;
      if (e.section_x.size() > 1 && e.section_x.back() == u && e.section_y.back() == v) continue;
      e.section_x.push_back(u);
      e.section_y.push_back(v);
    }
    e.size[0] = 1.0;
    draw(std::move(e));
    return;
  }
  std::vector<double> px, py, pz;
  for (int32_t i = 0; i < n; ++i) {
    px.push_back(x[i]);
    py.push_back(y[i]);
    pz.push_back(za);
  }
  for (int32_t i = 0; i < n; ++i) {
    px.push_back(x[i] + xb - xa);
    py.push_back(y[i] + yb - ya);
    pz.push_back(zb);
  }
  draw(face3d(std::move(px), std::move(py), std::move(pz), style));
}

void HeadlessGraphics::op_SOLIDDRAWB(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2, const float* y2,
                                     float& z2, int32_t& work, int32_t& style) {
  std::vector<double> px, py, pz;
  for (int32_t i = 0; i < n1 && x1 && y1; ++i) px.push_back(x1[i]), py.push_back(y1[i]), pz.push_back(z1);
  for (int32_t i = 0; i < n2 && x2 && y2; ++i) px.push_back(x2[i]), py.push_back(y2[i]), pz.push_back(z2);
  if (!px.empty()) draw(face3d(std::move(px), std::move(py), std::move(pz), style));
}

void HeadlessGraphics::op_SOLIDDRAWC(int32_t& n1, const float* x1, const float* y1, float& z1, int32_t& n2, const float* x2, const float* y2,
                                     float& z2, int32_t& code) {
  op_SOLIDDRAWB(n1, x1, y1, z1, n2, x2, y2, z2, code, code);
}

void HeadlessGraphics::op_SOLIDDRAWD(int32_t& n, const float* x, const float* y, float& px, float& py) {
  if (n <= 0 || !x || !y) return;
  std::vector<geom::Point> c = points_of(n, x, y);
  geom::Point m = geom::centroid(c);
  // The centroid when it lies inside; else the middle of a corner's two neighbours, which lies inside
  // for at least one corner of a simple polygon.
  if (geom::point_in_polygon(n, x, y, m, 0.0) != 1) {
    for (int32_t i = 0; i < n; ++i) {
      geom::Point a = c[(i + n - 1) % n], b = c[(i + 1) % n];
      geom::Point t{(a.x + b.x + 2 * c[i].x) / 4, (a.y + b.y + 2 * c[i].y) / 4};
      if (geom::point_in_polygon(n, x, y, t, 0.0) == 1) {
        m = t;
        break;
      }
    }
  }
  px = static_cast<float>(m.x);
  py = static_cast<float>(m.y);
}

void HeadlessGraphics::op_GETLINETYPE(const char* name, int32_t name_size, float* pattern, int32_t& n) {
  std::string key = trim(gbk_to_utf8(text_arg(name, name_size)));
  // The host's own dash patterns, in drawing units: dash-dot and dashed.
  static const std::map<std::string, std::vector<float>> kTypes = {
      {"点划线", {12.0f, -3.0f, 1.0f, -3.0f}},
      {"虚线", {6.0f, -3.0f}},
  };
  auto it = kTypes.find(key);
  if (it == kTypes.end()) {
    n = 0;
    return;
  }
  // The callers' pattern buffers hold 10 values.
  n = static_cast<int32_t>(std::min<size_t>(it->second.size(), 10));
  if (pattern) std::copy(it->second.begin(), it->second.begin() + n, pattern);
}

void HeadlessGraphics::op_SETPRODUCT(const char* tag, int32_t tag_size) { product_ = text_arg(tag, tag_size); }

void HeadlessGraphics::op_SORTLIST(int32_t n, int32_t* list) {
  if (n <= 0 || !list) return;
  int32_t* end = std::find(list, list + n, 0);
  std::sort(list, end);
}

void HeadlessGraphics::op_FIGSETUPA() {}

void HeadlessGraphics::op_CMPNTGEOMC(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
                                     float&, float&, float&) {}

HeadlessGraphics& headless_graphics() {
  static HeadlessGraphics object;
  return object;
}


}  // namespace qmp
