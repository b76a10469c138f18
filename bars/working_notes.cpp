// Erasing a bar's drawing from the working drawing by its tag, one bar or many in one walk.
#include "bars/working_notes.h"

#include "base/cfg.h"
#include "platform/host/graphics.h"

namespace qm {

namespace {
// The attributes an entity is read back with: layer, line type, width, colour, tag, alignments, number.
constexpr int32_t kAttributes = 8;
constexpr int32_t kLayerAttribute = 0, kTagAttribute = 4;
// Room for the points read back: only the attributes are looked at.
constexpr int32_t kPointRoom = 2;
constexpr int32_t kTextRoom = 80;

// Walks the figure from the entity after E (0: from the first) and deletes each entity for which
// DELETES(layer, tag) holds; E is the last entity looked at.
template <typename Deletes>
void walk_and_delete(int32_t& e, const Deletes& deletes) {
  int32_t figure = qmp::kReadBack;
  CFG_CURFIGURE(figure);
  // Every entity of the figure is looked at, however many it holds: a working drawing of a large slab
  // holds many thousands, and a bar drawn late must be erased as surely as one drawn first.
  for (;;) {
    int32_t next = e;
    CFG_NEXTENTITY(figure, next);
    if (next == 0 || next == e) break;
    e = next;
    int32_t kind = 0, n = 0, length = 0, status = 1;
    float x[kPointRoom] = {}, y[kPointRoom] = {}, z[kPointRoom] = {}, sizes[4] = {};
    char text[kTextRoom];
    int32_t attrs[kAttributes] = {};
    CFG_GETENTITY(e, kind, kPointRoom, n, x, y, z, text, kTextRoom, length, sizes, attrs, status);
    if (status != 0) continue;
    if (deletes(attrs[kLayerAttribute], attrs[kTagAttribute])) CFG_DELENTITY(e);
  }
}

}  // namespace

void DEL_OLDSITE_REINFIGURE(int32_t& e, const int32_t& layer, const int32_t& layer2, const int32_t& tag) {
  walk_and_delete(e, [&](int32_t at, int32_t t) { return layer2 >= 0 && at >= layer && t == tag; });
  CFG_PURGE();
  e = 0;
}

void delete_tagged_drawings(const std::unordered_map<int32_t, int32_t>& from_layer) {
  int32_t e = 0;
  if (!from_layer.empty()) {
    walk_and_delete(e, [&](int32_t at, int32_t t) {
      const auto found = from_layer.find(t);
      return found != from_layer.end() && at >= found->second;
    });
  }
  CFG_PURGE();
}

}  // namespace qm
