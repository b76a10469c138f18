// The host's text-style, layer and drawing-kind settings: its defaults, overlaid by the project's
// settings file when there is one.
#include "platform/host/host_utility.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/host/encoding.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace qmp {

namespace {

struct TextDefault {
  const char* group;
  const char* item;
  float first, second;
};

// The host's own defaults, in drawing millimetres. Dimension settings carry one value; text styles a
// width and a height.
const TextDefault kTextDefaults[] = {
    {"尺寸标注", "尺寸起止符号", 2.0f, 0.0f},
    {"尺寸标注", "尺寸外伸线", 3.0f, 0.0f},
    {"尺寸标注", "尺寸线间距离", 8.0f, 0.0f},
    {"尺寸标注", "轴线圈到尺寸线间距离", 4.0f, 0.0f},
    {"尺寸标注", "轴线圈直径", 8.0f, 0.0f},
    {"尺寸标注", "钢筋圈直径", 6.0f, 0.0f},
    {"字符宽高", "轴线标注", 2.1f, 3.0f},
    {"字符宽高", "轴线号", 3.5f, 5.0f},
    {"字符宽高", "构件尺寸", 2.1f, 3.0f},
    {"字符宽高", "图名", 4.9f, 7.0f},
    {"字符宽高", "构件名称", 2.1f, 3.0f},
    {"字符宽高", "钢筋标注", 2.1f, 3.0f},
    {"字符宽高", "标高标注", 2.1f, 3.0f},
    {"字符宽高", "剖面号", 3.5f, 5.0f},
    {"字符宽高", "详图名称", 3.5f, 5.0f},
    {"字符宽高", "其他标注", 2.1f, 3.0f},
};

struct LayerDefault {
  const char* name;
  int32_t number, colour;
};

// The host's reinforcement layers: bars in the layer colour, labels in white.
const LayerDefault kLayerDefaults[] = {
    {"筏板上筋钢筋X", 10010, 1}, {"筏板上筋标注X", 10110, 7}, {"筏板上筋钢筋Y", 10011, 1}, {"筏板上筋标注Y", 10111, 7},
    {"筏板中筋钢筋X", 10030, 5}, {"筏板中筋标注X", 10130, 7}, {"筏板中筋钢筋Y", 10031, 5}, {"筏板中筋标注Y", 10131, 7},
    {"筏板下筋钢筋X", 10020, 2}, {"筏板下筋标注X", 10120, 7}, {"筏板下筋钢筋Y", 10021, 2}, {"筏板下筋标注Y", 10121, 7},
};

// Settings keyed by GBK names.
struct Settings {
  // Keyed by group, then item: 轴线号 is found only under 字符宽高, as the pair is compared whole.
  std::map<std::pair<std::string, std::string>, std::pair<float, float>> texts;
  std::map<std::string, HostLayerInfo> layers;
  int32_t kind = kHostDrawingKind;
};

// True only when the whole word is a number: "2.1mm" stops at the m and fails. value may be
// changed even then, so callers read into locals.
bool read_float(const std::string& word, float& value) {
  std::istringstream in(word);
  in >> value;
  return in && in.peek() == EOF;
}

// Leaves value untouched on failure, so a bad kind line keeps the kind set before it.
bool read_int(const std::string& word, int32_t& value) {
  std::istringstream in(word);
  long long v = 0;
  in >> v;
  // 3000000000 reads as a long long but is refused here, before the cast could change it.
  if (!in || in.peek() != EOF || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Needs at least one word, which load_settings ensures by skipping blank lines. False means
// nothing in s was changed, as values are stored only after every number has been read.
bool apply_line(const std::vector<std::string>& w, Settings& s) {
  if (w[0] == "text" && w.size() == 5) {
    float a = 0, b = 0;
    if (!read_float(w[3], a) || !read_float(w[4], b)) return false;
    s.texts[{utf8_to_gbk(w[1]), utf8_to_gbk(w[2])}] = {a, b};
    return true;
  }
  if (w[0] == "layer" && (w.size() == 6 || w.size() == 7)) {
    HostLayerInfo info;
    if (!read_int(w[2], info.number) || !read_int(w[3], info.colour) || !read_int(w[4], info.line_type) ||
        !read_float(w[5], info.width))
      return false;
    // With six words the layer answers to its own name; a seventh gives another name to answer,
    // while the key stays w[1].
    info.name = utf8_to_gbk(w.size() == 7 ? w[6] : w[1]);
    // Replaces the entry whole: number, colour, line type and width of a default are not merged,
    // and of two lines for one layer the later wins.
    s.layers[utf8_to_gbk(w[1])] = info;
    return true;
  }
  if (w[0] == "kind" && w.size() == 2) return read_int(w[1], s.kind);
  return false;
}

// Defaults go in first so that the file's lines overwrite them under the same GBK keys.
Settings load_settings() {
  Settings s;
  for (const auto& t : kTextDefaults) s.texts[{utf8_to_gbk(t.group), utf8_to_gbk(t.item)}] = {t.first, t.second};
  for (const auto& l : kLayerDefaults) {
    HostLayerInfo info;
    info.name = utf8_to_gbk(l.name);
    info.number = l.number;
    info.colour = l.colour;
    info.line_type = 1;
    info.width = 0.0f;
    s.layers[info.name] = info;
  }
  std::ifstream file(recio::resolve_name(kHostSettingsFile));
  if (!file) return s;
  std::string line;
  // Blank and comment lines count too, so the number reported matches the one an editor shows.
  for (int number = 1; std::getline(file, line); ++number) {
    // Cuts at the first # even inside a word, so no name can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    if (!apply_line(w, s))
      transcript(std::string("host settings ") + kHostSettingsFile + " line " + std::to_string(number) +
                 " skipped: " + line);
  }
  return s;
}

}  // namespace

void GETDIMTEXTINFO(std::string_view gbk_group, std::string_view gbk_item, float& first, float& second) {
  Settings s = load_settings();
  auto it = s.texts.find({std::string(gbk_group), std::string(gbk_item)});
  first = it == s.texts.end() ? 0.0f : it->second.first;
  second = it == s.texts.end() ? 0.0f : it->second.second;
}

// Matches the name byte for byte. The name in info can differ from the one asked when a layer line
// gave an answer name.
void GETLAYERINFO(std::string_view gbk_layer, HostLayerInfo& info) {
  Settings s = load_settings();
  auto it = s.layers.find(std::string(gbk_layer));
  if (it != s.layers.end()) {
    info = it->second;
    return;
  }
  // Clears what the caller's info held before, leaving number and width at 0.
  info = HostLayerInfo{};
  info.name = std::string(gbk_layer);
  info.colour = 7;
  info.line_type = 1;
}

int32_t GetDrawingKind05() { return load_settings().kind; }

}  // namespace qmp
