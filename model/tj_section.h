// Strip-footing sections (parametric and polygon), the section table that also keeps the wall and
// beam section arrays, and the map of polygon sections.
#pragma once
#include <cstdint>
#include <forward_list>
#include <memory>
#include <string_view>
#include <vector>

#include "model/tj_outline.h"

namespace qm {

// Ids from this one up are polygon sections; the model file numbers parametric sections below it.
constexpr int32_t kFirstPolySectionId = 10000;

constexpr int kWallSectionRoom = 700;
constexpr int kFwaSectionRoom = 700;
constexpr int kFBeamSectionRoom = 300;
constexpr int kLBeamSectionRoom = 200;
constexpr int kQBeamSectionRoom = 200;
constexpr int kMaxStepHeights = 29;
constexpr int kMaxPolyParts = 10;
constexpr int kMaxPolyPoints = 1000;
constexpr int kPolyNameLength = 16;

// A map from an integer id with the host library's hashing (17 slots, key shifted right by 4), so
// that a listing of its ids comes out in the order the host's own maps give.
template <typename T>
class IdHashMap {
 public:
  static constexpr int kSlots = 17;
  T* Find(int32_t id) const {
    for (const auto& e : slots_[Slot(id)])
      if (e.id == id) return e.value.get();
    return nullptr;
  }
  T& Insert(int32_t id, std::unique_ptr<T> value) {
    auto& slot = slots_[Slot(id)];
    slot.push_front(Entry{id, std::move(value)});
    return *slot.front().value;
  }
  // Ids by slot 0..16, within a slot the most recently entered first.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& slot : slots_)
      for (const auto& e : slot) ids.push_back(e.id);
    return ids;
  }
  void Clear() {
    for (auto& slot : slots_) slot.clear();
  }

 private:
  struct Entry {
    int32_t id;
    std::unique_ptr<T> value;
  };
  static int Slot(int32_t id) { return static_cast<int>((static_cast<uint32_t>(id) >> 4) % kSlots); }
  std::forward_list<Entry> slots_[kSlots];
};

class CTjSectionBase {
 public:
  virtual ~CTjSectionBase() = default;
  virtual void GetBrickOutline(int32_t f, OutlinePoints& out) {}
  virtual void GetRubbleOutline(OutlinePoints& out) {}
  virtual void GetConcreteOutline(int32_t f, OutlinePoints& out) {}
  virtual int32_t GetH() const { return 0; }
  virtual float GetBottomValue() const { return 0.0f; }
  virtual int32_t GetKind() const { return -1; }
  virtual int32_t GetB() const { return 0; }
  virtual int32_t GetEc() const { return 0; }
  virtual int32_t GetH1OrWlH() const { return 0; }
  virtual int32_t GetB1OrWlB() const { return 0; }
  virtual int32_t GetZjOrBTop4() const { return 0; }
  virtual int32_t GetGj() const { return 0; }
  virtual float GetTotalHeight() const { return 0.0f; }
  virtual int32_t GetWlZjOrHAll() const { return 0; }
  virtual int32_t GetWlGjOrBTop6() const { return 0; }
  virtual int32_t GetHEndL() const { return 0; }
  virtual int32_t GetHEndR() const { return 0; }
  virtual int32_t GetBWall() const { return 0; }
  virtual int32_t GetExtraData() const { return 0; }
  virtual const TjParamBlock* GetWa() const { return nullptr; }
  virtual float GetExtraReal() const { return 0.0f; }
  virtual void SetH(int32_t) {}
  virtual void SetHEndL(int32_t) {}
  virtual void SetHEndR(int32_t) {}
  virtual void SetEc(int32_t) {}
  virtual void SetBWall(int32_t) {}
  virtual void SetExtraData(int32_t) {}
};

// The fields of a parametric section in the order the model's section statement gives them.
struct TjSectionFields {
  int32_t kind = 0;
  int32_t b = 0;
  int32_t h = 0;
  int32_t h1_or_wl_h = 0;
  int32_t b1_or_wl_b = 0;
  float bottom_value = 0.0f;  // metres
  int32_t ec = 0;
  int32_t zj_or_b_top4 = 0;
  int32_t gj = 0;
  int32_t wl_zj_or_h_all = 0;
  int32_t wl_gj_or_b_top6 = 0;
  int32_t h_end_l = 0;
  int32_t h_end_r = 0;
  int32_t b_wall = 0;
  int32_t extra_data = 1;
  bool operator==(const TjSectionFields&) const = default;
};

class CTjSection : public CTjSectionBase {
 public:
  void GetBrickOutline(int32_t f, OutlinePoints& out) override;
  void GetRubbleOutline(OutlinePoints& out) override;
  void GetConcreteOutline(int32_t f, OutlinePoints& out) override;
  int32_t GetH() const override { return f_.h; }
  float GetBottomValue() const override { return f_.bottom_value; }
  int32_t GetKind() const override { return f_.kind; }
  int32_t GetB() const override { return f_.b; }
  int32_t GetEc() const override { return f_.ec; }
  int32_t GetH1OrWlH() const override { return f_.h1_or_wl_h; }
  int32_t GetB1OrWlB() const override { return f_.b1_or_wl_b; }
  int32_t GetZjOrBTop4() const override { return f_.zj_or_b_top4; }
  int32_t GetGj() const override { return f_.gj; }
  float GetTotalHeight() const override;
  int32_t GetWlZjOrHAll() const override { return f_.wl_zj_or_h_all; }
  int32_t GetWlGjOrBTop6() const override { return f_.wl_gj_or_b_top6; }
  int32_t GetHEndL() const override { return f_.h_end_l; }
  int32_t GetHEndR() const override { return f_.h_end_r; }
  int32_t GetBWall() const override { return f_.b_wall; }
  int32_t GetExtraData() const override { return f_.extra_data; }
  const TjParamBlock* GetWa() const override { return &wa_; }
  float GetExtraReal() const override { return extra_real_; }
  void SetH(int32_t v) override;
  void SetHEndL(int32_t v) override;
  void SetHEndR(int32_t v) override;
  void SetEc(int32_t v) override;
  void SetBWall(int32_t v) override;
  void SetExtraData(int32_t v) override;

  const TjSectionFields& Fields() const { return f_; }
  // Sets every field, then derives the parameter block and the step heights.
  void SetFields(const TjSectionFields& fields);
  void CopyFrom(const CTjSection& other);
  const std::vector<float>& StepHeights() const { return steps_; }

 private:
  void Derive();
  void DeriveStepHeights();
  TjSectionFields f_;
  std::vector<float> steps_;
  float extra_real_ = 0.0f;
  TjParamBlock wa_;
};

class CTjPolySection : public CTjSectionBase {
 public:
  void GetBrickOutline(int32_t f, OutlinePoints& out) override { PartOutline(4, out); }
  void GetRubbleOutline(OutlinePoints& out) override { PartOutline(3, out); }
  void GetConcreteOutline(int32_t f, OutlinePoints& out) override;
  int32_t GetB() const override;
  float GetTotalHeight() const override;
  float GetBottomValue() const override;

  int32_t part_count = 0;
  int32_t part_ids[kMaxPolyParts] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t point_counts[kMaxPolyParts] = {};
  float x[kMaxPolyPoints] = {};
  float y[kMaxPolyPoints] = {};
  char name[kPolyNameLength] = {};  // zero-terminated only when shorter than 16

  int32_t TotalPoints() const;
  // Points of the first part with that id; false when there is none.
  bool PartOutline(int32_t part_id, OutlinePoints& out) const;
};

// A foundation-beam section: widths and heights in millimetres, level in metres.
struct CFBeamSection {
  int32_t b = 0, h = 0, b2 = 0, h2 = 0, h3 = 0;
  float level = 0.0f;
  int32_t seventh = 0;
  bool operator==(const CFBeamSection&) const = default;
};

// A tie-beam or wall-beam section: width, height, two further words, level in metres.
struct CBeamSection {
  int32_t width = 0, height = 0, third = 0, fourth = 0;
  float level = 0.0f;
  bool operator==(const CBeamSection&) const = default;
};

// One family of beam sections: slots 1..room, and a count that grows by one for each slot stored
// above it (the model file numbers its sections in order).
template <typename R, int Room>
struct SectionArray {
  R slots[Room + 1] = {};
  int32_t count = 0;
  static bool InRoom(int32_t n) { return n >= 1 && n <= Room; }
  const R* Get(int32_t n) const { return InRoom(n) ? &slots[n] : nullptr; }
  bool Set(int32_t n, const R& r) {
    if (!InRoom(n)) return false;
    slots[n] = r;
    if (n > count) ++count;
    return true;
  }
  void Zero(int32_t n) {
    if (!InRoom(n)) return;
    slots[n] = R{};
    if (n <= count) --count;
  }
  void CopySlot(int32_t a, int32_t b) {
    if (!InRoom(a) || !InRoom(b)) return;
    slots[a] = slots[b];
    if (a > count) ++count;
  }
  int32_t Equal(int32_t a, int32_t b) const {
    if (!InRoom(a) || !InRoom(b)) return 0;
    return slots[a] == slots[b] ? 1 : 0;
  }
};

class CTjPolySectionMap {
 public:
  // Fills the section of that id, or creates it; id <= 0 takes the next free id and hands it back.
  void SetTjPolySec(int32_t& id, int32_t part_count, const int32_t* part_ids, const int32_t* point_counts,
                    const float* x, const float* y, std::string_view name);
  void GetTjPolySec(int32_t id, int32_t& part_count, int32_t* part_ids, int32_t* point_counts, float* x,
                    float* y) const;
  std::vector<int32_t> ListTjPolySecIds() const { return map_.Ids(); }
  // Copies the name into the caller's text and blank-fills the rest; an unknown id leaves it alone.
  void GetTjPolySecName(int32_t id, char* text, int32_t length) const;
  CTjPolySection* Find(int32_t id) const { return map_.Find(id); }
  int32_t Counter() const { return counter_; }
  void Clear();

 private:
  IdHashMap<CTjPolySection> map_;
  int32_t counter_ = kFirstPolySectionId;
};

class CTjSectionTable {
 public:
  CTjSectionBase* FindTjSection(int32_t id) const;
  CTjSection* FindParametric(int32_t id) const { return map_.Find(id); }
  CTjSection& StoreTjSection(int32_t id, const TjSectionFields& fields);
  void CopyTjSection(int32_t target, int32_t source);
  int32_t TjSectionEquals(int32_t a, int32_t b) const;
  int32_t GetSectionHeight(int32_t type, int32_t index) const;
  int32_t GetSectionWidth(int32_t type, int32_t index) const;
  float GetSectionTopLevel(int32_t type, int32_t index) const;
  void Clear();

  SectionArray<float, kWallSectionRoom> walls;
  SectionArray<float, kFwaSectionRoom> fwa_walls;
  SectionArray<CFBeamSection, kFBeamSectionRoom> fbeams;
  SectionArray<CBeamSection, kLBeamSectionRoom> lbeams;
  SectionArray<CBeamSection, kQBeamSectionRoom> qbeams;

 private:
  IdHashMap<CTjSection> map_;
};

extern CTjSectionTable TjSectionTable;
extern CTjPolySectionMap TjPolySectionMap;

}  // namespace qm
