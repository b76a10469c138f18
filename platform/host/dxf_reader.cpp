// The DXF reader of the stand-in host: group-code pairs read line by line, every number checked, the
// entities of the ENTITIES section built into a scratch figure that is handed over only when the
// whole section was read.
#include "platform/host/dxf_reader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/host/encoding.h"

namespace qmp {
namespace {

struct Pair {
  int code = 0;
  std::string_view value;
  size_t line = 0;  // of the group code, from 1
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

class PairReader {
 public:
  explicit PairReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }
  // False at the end of the text, or with `error` set on a pair that is not one.
  bool next(Pair& pair, std::string& error) {
    std::string_view code_line;
    if (!take_line(code_line)) return false;
    pair.line = line_;
    code_line = trim(code_line);
    if (code_line.empty() && at_end()) return false;  // blank lines after EOF
    if (!parse_code(code_line, pair.code)) {
      error = "line " + std::to_string(line_) + ": not a group code";
      return false;
    }
    if (!take_line(pair.value)) {
      error = "line " + std::to_string(line_) + ": the file ends after a group code";
      return false;
    }
    return true;
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  bool take_line(std::string_view& out) {
    if (at_end()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    out = text_.substr(pos_, end - pos_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    return true;
  }
  static bool parse_code(std::string_view s, int& code) {
    if (s.empty() || s.size() > 5) return false;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    code = v;
    return true;
  }
  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 0;
};

bool parse_number(std::string_view s, double& out) {
  s = trim(s);
  char buf[64];
  if (s.empty() || s.size() >= sizeof buf) return false;
  std::memcpy(buf, s.data(), s.size());
  buf[s.size()] = '\0';
  char* end = nullptr;
  double v = std::strtod(buf, &end);
  if (end != buf + s.size() || !std::isfinite(v) || std::fabs(v) > kMostDxfValue) return false;
  out = v;
  return true;
}

// The value of an integer group (a colour, flags, an alignment): no such value reaches a million, and
// one that does must not leave the integer's range.
int whole(double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); }

// One entity's pairs, as read up to the next group 0.
struct Raw {
  std::string type;
  std::vector<Pair> pairs;
};

class Builder {
 public:
  // POINTS counts the points of the whole file: a file may hold more than one ENTITIES section.
  Builder(bool utf8_texts, size_t& points) : utf8_texts_(utf8_texts), points_(points) {}

  // The group codes an entity is built from: its text, points, sizes, angles, colour and flags.
  static bool reads(int code) {
    static const int kCodes[] = {1, 10, 20, 11, 21, 40, 41, 50, 51, 62, 70, 72, 73};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
  }

  bool add(const Raw& raw, std::string& error) {
    Entity e;
    e.pen = Pen{0, 0, 0, 0, 0};  // colour 0: the colour of whatever inserts it
    double x[2] = {0, 0}, y[2] = {0, 0}, size[3] = {0, 0, 0}, width_factor = 1;
    int align[2] = {0, 0}, flags = 0;
    bool second_point = false;
    std::vector<double> px, py;
    const bool light = raw.type == "LWPOLYLINE";
    for (const Pair& p : raw.pairs) {
      if (p.code == 1) {
        e.text = utf8_texts_ ? utf8_to_gbk(p.value) : std::string(p.value);
        continue;
      }
      double v = 0;
      if (!parse_number(p.value, v)) {
        error = "line " + std::to_string(p.line + 1) + ": a number is expected";
        return false;
      }
      switch (p.code) {
        case 10:
          x[0] = v;
          if (light) {
            px.push_back(v);
            py.push_back(0);
          }
          break;
        case 20:
          y[0] = v;
          if (light && !py.empty()) py.back() = v;
          break;
        case 11: x[1] = v, second_point = true; break;
        case 21: y[1] = v; break;
        case 40: size[0] = v; break;
        case 41: width_factor = v; break;
        case 50: size[1] = v; break;
        case 51: size[2] = v; break;
        case 62: {
          int c = whole(std::fabs(v));
          // An AutoCAD colour, as the writer writes the host's; 0 by block, 256 by layer: the
          // inserting pen's.
          if (c >= 1 && c <= 255) e.pen.colour = colour_of_aci(c);
          break;
        }
        case 70: flags = whole(v); break;
        case 72: align[0] = whole(v); break;
        case 73: align[1] = whole(v); break;
        default: break;
      }
    }
    const std::string& t = raw.type;
    if (t == "VERTEX") {
      if (!polyline_open_) return true;  // a vertex outside a polyline draws nothing
      return add_points(pending_, {x[0]}, {y[0]}, error);
    }
    if (t == "SEQEND") return finish_polyline(error);
    if (polyline_open_ && !finish_polyline(error)) return false;
    if (t == "LINE") {
      e.kind = EntityKind::Line;
      return add_points(e, {x[0], x[1]}, {y[0], y[1]}, error) && keep(std::move(e));
    }
    if (t == "POINT") {
      e.kind = EntityKind::PointMark;
      return add_points(e, {x[0]}, {y[0]}, error) && keep(std::move(e));
    }
    if (t == "CIRCLE" || t == "ARC") {
      e.kind = t == "CIRCLE" ? EntityKind::Circle : EntityKind::Arc;
      e.size = {size[0], t == "CIRCLE" ? 0.0 : size[1], t == "CIRCLE" ? 360.0 : size[2], 0};
      return add_points(e, {x[0]}, {y[0]}, error) && keep(std::move(e));
    }
    if (t == "TEXT") {
      e.kind = EntityKind::Text;
      // An aligned text stands at its alignment point; the host's alignments run from 1.
      bool aligned = (align[0] != 0 || align[1] != 0) && second_point;
      e.halign = align[0] == 1 || align[0] == 4 ? 2 : (align[0] == 2 ? 3 : 1);
      e.valign = align[1] == 2 ? 2 : (align[1] == 3 ? 3 : 1);
      e.size = {size[0], size[0] * width_factor, size[1], 0};
      return add_points(e, {aligned ? x[1] : x[0]}, {aligned ? y[1] : y[0]}, error) && keep(std::move(e));
    }
    if (t == "POLYLINE") {
      pending_ = Entity{};
      pending_.kind = EntityKind::Polyline;
      pending_.pen = e.pen;
      pending_closed_ = (flags & 1) != 0;
      polyline_open_ = true;
      return true;
    }
    if (t == "LWPOLYLINE") {
      e.kind = EntityKind::Polyline;
      bool closed = (flags & 1) != 0;
      if (px.empty()) return true;  // a polyline without vertices draws nothing
      if (!add_points(e, px, py, error)) return false;
      close_ring(e, closed);
      return keep(std::move(e));
    }
    return true;  // an entity the host does not draw from a block
  }

  // The section ended: a polyline left open ends there too.
  bool end(std::string& error) { return !polyline_open_ || finish_polyline(error); }
  std::vector<Entity>& entities() { return entities_; }

 private:
  bool add_points(Entity& e, const std::vector<double>& xs, const std::vector<double>& ys, std::string& error) {
    points_ += xs.size();
    if (points_ > kMostDxfPoints) {
      error = "more than " + std::to_string(kMostDxfPoints) + " points";
      return false;
    }
    e.x.insert(e.x.end(), xs.begin(), xs.end());
    e.y.insert(e.y.end(), ys.begin(), ys.end());
    return true;
  }
  static void close_ring(Entity& e, bool closed) {
    if (closed && e.x.size() > 1 && (e.x.front() != e.x.back() || e.y.front() != e.y.back())) {
      e.x.push_back(e.x.front());
      e.y.push_back(e.y.front());
    }
  }
  bool finish_polyline(std::string& error) {
    polyline_open_ = false;
    close_ring(pending_, pending_closed_);
    if (!pending_.x.empty()) {
      points_ += pending_closed_ ? 1 : 0;
      if (points_ > kMostDxfPoints) {
        error = "more than " + std::to_string(kMostDxfPoints) + " points";
        return false;
      }
      entities_.push_back(std::move(pending_));
    }
    pending_ = Entity{};
    return true;
  }
  bool keep(Entity e) {
    entities_.push_back(std::move(e));
    return true;
  }

  bool utf8_texts_;
  bool polyline_open_ = false, pending_closed_ = false;
  Entity pending_;
  size_t& points_;
  std::vector<Entity> entities_;
};

}  // namespace

bool read_dxf(std::string_view text, Figure& figure, std::string& error) {
  if (text.size() > kMostDxfBytes) {
    error = "larger than " + std::to_string(kMostDxfBytes) + " bytes";
    return false;
  }
  PairReader reader(text);
  Pair pair;
  std::string version;
  bool seen_section = false;
  std::vector<Entity> read;
  size_t points = 0;
  error.clear();
  while (reader.next(pair, error)) {
    if (pair.code != 0 || trim(pair.value) != "SECTION") {
      if (pair.code == 0 && trim(pair.value) == "EOF") break;
      continue;
    }
    if (!reader.next(pair, error)) {
      if (error.empty()) error = "the file ends inside a section";
      return false;
    }
    std::string_view section = trim(pair.value);
    seen_section = true;
    if (pair.code != 2) {
      error = "line " + std::to_string(pair.line) + ": a section without its name";
      return false;
    }
    if (section != "ENTITIES") {
      bool want_version = false, ended = false;
      while (reader.next(pair, error)) {
        if (pair.code == 0 && trim(pair.value) == "ENDSEC") {
          ended = true;
          break;
        }
        if (section != "HEADER") continue;
        if (pair.code == 9) want_version = trim(pair.value) == "$ACADVER";
        else if (pair.code == 1 && want_version) version = std::string(trim(pair.value));
      }
      if (!error.empty()) return false;
      if (!ended) {
        error = "the file ends inside a section";
        return false;
      }
      continue;
    }
    // Releases from 2007 on write their texts in UTF-8; earlier ones in the drawing's code page,
    // which for the host's drawings is GBK, kept as the bytes it is.
    Builder builder(version.size() == 6 && version >= "AC1021", points);
    Raw raw;
    bool ended = false;
    while (reader.next(pair, error)) {
      if (pair.code != 0) {
        if (raw.type.empty() || !Builder::reads(pair.code)) continue;
        if (raw.pairs.size() >= 2 * kMostDxfPoints) {
          error = "line " + std::to_string(pair.line) + ": an entity of more values than any drawing has";
          return false;
        }
        raw.pairs.push_back(pair);
        continue;
      }
      if (!raw.type.empty() && !builder.add(raw, error)) return false;
      raw.type = std::string(trim(pair.value));
      raw.pairs.clear();
      if (raw.type == "ENDSEC") {
        ended = true;
        break;
      }
    }
    if (!error.empty()) return false;
    if (!ended) {
      error = "the file ends inside its entities";
      return false;
    }
    if (!builder.end(error)) return false;
    for (Entity& e : builder.entities()) read.push_back(std::move(e));
  }
  if (!error.empty()) return false;
  if (!seen_section) {
    error = "not a DXF file";
    return false;
  }
  for (size_t i = 0; i < read.size(); ++i) read[i].id = static_cast<int32_t>(i) + 1;
  figure.entities = std::move(read);
  figure.next_id = static_cast<int32_t>(figure.entities.size()) + 1;
  return true;
}

bool read_dxf_file(const std::string& path, Figure& figure, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::string text;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMostDxfBytes) {
      error = "larger than " + std::to_string(kMostDxfBytes) + " bytes";
      return false;
    }
  }
  return read_dxf(text, figure, error);
}

}  // namespace qmp
