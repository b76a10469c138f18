// The component store: the linear foundation components of the host model (strip footings, walls,
// beams, slab bands) kept as small reference records grouped by type, and the base class of the
// short-lived component objects that compute their geometry.
#pragma once
#include <cstdint>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qm {

// Component types.
enum : int32_t {
  kTypeStripFooting = 1,
  kTypeWall = 2,
  kTypeFoundationBeam = 3,
  kTypeTieBeam = 4,
  kTypeSlabBand = 5,
  kTypeWallBeam = 6,
  kTypeFwaWall = 7,
};
constexpr int kComponentTypes = 7;

// The reference record of one component. A negative section number -q links the component to
// component q of the same type (its index within the type), whose section it uses.
struct HzComponentRef {
  int32_t section = 0;
  int32_t node1 = 0;
  int32_t node2 = 0;
  int32_t grid = 0;
  int32_t ecc = 0;  // offset of the component's axis from its nodes' line, mm
  bool Matches(const HzComponentRef& o) const { return node1 == o.node1 && node2 == o.node2 && grid == o.grid; }
  bool operator==(const HzComponentRef&) const = default;
};
static_assert(sizeof(HzComponentRef) == 20, "five 4-byte words");

// The grid-line lists and node table the store's geometry reads (set once per model). Each pointer
// addresses entry 1; the rooms bound every read.
struct HzJanData {
  int16_t* axis_nodes = nullptr;  // axis node list
  int32_t axis_room = 0;
  int32_t* grid_index = nullptr;  // entry in the axis node list of grid line g
  int32_t grid_room = 0;
  float* node_xy = nullptr;  // x, y of node n
  int32_t node_room = 0;
  int16_t AxisNode(int32_t k) const { return k >= 1 && k <= axis_room && axis_nodes ? axis_nodes[k - 1] : 0; }
  int32_t GridEntry(int32_t g) const { return g >= 1 && g <= grid_room && grid_index ? grid_index[g - 1] : 0; }
  bool NodeXY(int32_t n, float& x, float& y) const;
};

// The eight tables and counts of the model reader that the component objects are handed.
struct HzIComData {
  const int32_t* t1 = nullptr;  // 20-byte records, handed to walls and beams with count c1
  const int32_t* t2 = nullptr;
  const int32_t* c1 = nullptr;
  const int32_t* c2 = nullptr;
  const int32_t* t3 = nullptr;  // 20-byte records, handed to strip footings with count c3
  const int32_t* t4 = nullptr;  // 92-byte records, the strip footing's shape table, count c4
  const int32_t* c3 = nullptr;
  const int32_t* c4 = nullptr;
};

// Process-wide state of the store's module.
// The drawing state and the label settings are the host's component-drawing settings
// (`CCMPNTDRAWPARA`), which the store reads where the host writes them.
struct HzStoreState {
  HzJanData jan;
  HzIComData icom;
  const float* wall_elv = nullptr;  // bottom level of wall n at [n - 1], n = 1..wall_elv_count
  int32_t wall_elv_count = 0;
  const float* fwa_elv = nullptr;
  int32_t fwa_elv_count = 0;
};
extern HzStoreState HzStore;

// The frame of one component: its nodes, the section it uses, its width and offset, its end points
// and the centre node of its arc (0 straight).
struct CmpntFrame {
  int32_t node1 = 0, node2 = 0, section = 0;
  float o = 0.0f, w = 0.0f;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  int32_t centre = 0;
};

// A plan outline in slots 1..12: straight, P1-P2 edge B, P3-P4 edge A, P5..P8 a gap, P9..P12 joint
// points; arc, X1 X2 / X3 X4 the angles of edges B / A, Y1 / Y2 their radii, X5 X6 a gap's angles.
// Beside it the ten switches the drawing takes and the code of each edge (12 drawn, 0 not).
struct PlanOutline {
  int32_t centre = 0;
  float X[13] = {};
  float Y[13] = {};
  int32_t start_open = 0, end_open = 0, start_cap = 1, end_cap = 1, edge_a = 1, edge_b = 1;
  int32_t joints[4] = {};
  int32_t code_a = 12, code_b = 12;
};

// Records of 20 words the plan geometry may trim ends against (no trimming is done; kept for it).
using ShapeTable = std::vector<std::array<float, 20>>;

class CHzComponent {
 public:
  CHzComponent() = default;
  // A component object of one type, built from its record.
  CHzComponent(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type);
  virtual ~CHzComponent();
  CHzComponent(const CHzComponent&) = delete;
  CHzComponent& operator=(const CHzComponent&) = delete;

  // ---- operations of a component object (the classes by type replace them) ----
  virtual int32_t CountRefs(int32_t node1, int32_t node2, int32_t grid) const;
  virtual void GetSectionRecord(int32_t* record, int32_t key) { record[0] = 0; }
  virtual void GetQxjd(float* points) {}
  virtual void GetXyAndAw(int32_t side, int32_t position, float& x, float& y, float& angle) {}
  virtual void Draw() {}
  virtual float GetHcLength(int32_t kind) { return 0.0f; }
  virtual float GetExtraValue(float a, float b) { return 0.0f; }

  // ---- plan geometry shared by the classes ----
  CmpntFrame GetCmpntFrame(int32_t index, float width_factor, float offset_factor) const;
  void GetPlanOutline(int32_t wall_mode, float gap_start, float gap_end, float end_extension, float width_factor,
                      float offset_factor, const ShapeTable* shapes, PlanOutline& out);
  float GetOutlineLength(int32_t arc, const float* X, const float* Y) const;
  float GetEccentricLength(int32_t centre, const float* X, const float* Y) const;
  float GetArcAxisLength(int32_t centre) const;
  float GetNodeDistance(int32_t a, int32_t b) const;
  static float GetPointDistance(float x1, float y1, float x2, float y2);
  static bool FindNodeNeighbours(const int32_t* list, int32_t own, int32_t reverse, int32_t& next, int32_t& prev);
  void DrawPlanComponent(const PlanOutline& o, int32_t wall_mode, float gap_size);
  static void GetBeamGroupPoint(int32_t first, int32_t last, int32_t side, int32_t position, float& x, float& y,
                                float& direction);
  // The bottom level of wall (FWA wall) n from the registered array; false when none is registered
  // or n lies outside it.
  static bool GetWallBottomLevel(int32_t n, float& level);
  static bool GetFwaBottomLevel(int32_t n, float& level);
  // The section the object's record uses (following a link once); 0 when it has none.
  int32_t OwnSection() const;
  // Folds a direction in degrees into -89..90 so a label never reads upside down.
  static int32_t LabelDirection(float degrees);
  static int32_t ArcCentreOfGrid(int32_t grid);

  // ---- the store ----
  void AddHzComponentData(int32_t type, int32_t node1, int32_t node2, int32_t grid, int32_t ecc, int32_t section,
                          int32_t& place, int32_t& count);
  int32_t FindOrAddHzComponent(const HzComponentRef& request);
  int32_t DelHzComponentDataByLx(int32_t type, int32_t section);
  int32_t GetHzComponentNum(int32_t type, int32_t node1, int32_t node2, int32_t grid) const;
  // Copies component (type, index) into the record; false, and the record untouched, when there is none.
  bool GetEntityData(int32_t type, int32_t index, HzComponentRef& record) const;
  const HzComponentRef* Member(int32_t type, int32_t index) const;
  // The record whose section a component uses: its own, or the one its link names.
  const HzComponentRef* SectionOwner(int32_t type, int32_t index) const;
  void TypeRun(int32_t type, int32_t& start, int32_t& end, int32_t& count) const;
  int32_t GetHzComponentTypeCount(int32_t type) const;
  // A new object of the type's class for component (type, index); none when there is no such
  // component. For the length query the beam objects are made without the registered table.
  std::unique_ptr<CHzComponent> MakeComponent(int32_t type, int32_t index, int32_t second_object = 0,
                                              bool for_length = false) const;
  void DrwCmpnt(int32_t type, int32_t index) const;
  void Clear();
  size_t SequenceLength() const { return sequence_.size(); }

  // ---- fields of a component object ----
  int32_t second_object_ = 0;
  HzComponentRef ref_;
  int32_t index_ = 0;
  int32_t type_count_ = 0;
  const int32_t* node_marks_ = nullptr;
  int32_t type_ = 0;
  int32_t related_count_ = 0;
  const int32_t* related_table_ = nullptr;

 private:
  int32_t& CountOf(int32_t type);
  int32_t CountOf(int32_t type) const;
  int32_t RunStart(int32_t type) const;
  void InsertAt(int32_t type, int32_t index, std::unique_ptr<HzComponentRef> rec);
  void RemoveAt(int32_t type, int32_t index);
  void LinksAfterInsert(int32_t type, int32_t index);
  void LinksAfterRemoval(int32_t type, int32_t index);
  int32_t PositionOnGrid(int32_t node, int32_t grid) const;

  // How many records of a type match a key: a key no record holds needs no scan of the type's run.
  // Kept by every insertion and removal; an overwrite keeps the matching words.
  struct MatchKey {
    int32_t type, node1, node2, grid;
    bool operator==(const MatchKey&) const = default;
  };
  struct MatchKeyHash {
    size_t operator()(const MatchKey& k) const;
  };
  static MatchKey KeyOf(int32_t type, const HzComponentRef& r) { return {type, r.node1, r.node2, r.grid}; }
  bool MayMatch(int32_t type, const HzComponentRef& key) const;

  // Counts in the order of types 1, 2, 7, 3, 4, 6, 5.
  int32_t counts_[kComponentTypes] = {};
  std::vector<std::unique_ptr<HzComponentRef>> sequence_;
  std::unordered_map<MatchKey, int32_t, MatchKeyHash> matching_;
};

extern CHzComponent HzComponentStore;

}  // namespace qm
