// The component classes by type: the short-lived objects the component store makes for one query or
// drawing of one strip footing, wall, beam, slab band or FWA wall.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/component_store.h"
#include "model/tj_section.h"

namespace qm {

// The components that meet a member at one node, by section key: word 0 a count, words 1..n the
// members. One map per class; the model gives no joints, so every lookup finds nothing and a member
// meets only itself.
class CSectionRecordMap {
 public:
  using Record = std::array<int32_t, 20>;
  const Record* Find(int32_t key) const { return map_.Find(key); }
  void Clear() { map_.Clear(); }

 private:
  IdHashMap<Record> map_;
};

// Fills record with the members meeting at key: the map's record, or the component alone.
void SectionRecordFromMap(const CSectionRecordMap& map, int32_t own_index, int32_t* record, int32_t key);

// The gaps in walls by span: a key of two nodes and a grid line (the two nodes in either order) to a
// gap start and end measured from the first node. The model gives no gaps, so walls have none.
class CNodePairMap {
 public:
  struct Gap {
    int32_t start = 0, end = 0;
  };
  bool Find(int32_t i, int32_t j, int32_t k, Gap& gap) const;
  void Insert(int32_t i, int32_t j, int32_t k, Gap gap);
  void Clear();

 private:
  struct Entry {
    int32_t i, j, k;
    Gap gap;
  };
  static int Slot(int32_t i, int32_t j, int32_t k);
  std::vector<Entry> slots_[17];
};
extern CNodePairMap NodePairMap;

// A component's profile swept along its axis: entry 0 a leading entry, then the closed outline.
struct SweepProfile {
  std::vector<float> u, v;
  void Add(float a, float b) {
    u.push_back(a);
    v.push_back(b);
  }
  int32_t Count() const { return static_cast<int32_t>(u.size()); }
};
// A rectangle b wide and h high standing on the axis.
SweepProfile RectangleProfile(float b, float h);

class CHzTj : public CHzComponent {
 public:
  CHzTj(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
        int32_t table_count);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  void Draw() override;
  float GetHcLength(int32_t kind) override;
  virtual void Draw3D();
  // The footing table: one record per entry of the registered 92-byte table.
  ShapeTable FootingTable() const;
  static CSectionRecordMap section_records;
};

class CHzWa : public CHzComponent {
 public:
  CHzWa(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
        int32_t table_count);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  void Draw() override;
  float GetHcLength(int32_t kind) override;
  virtual void Draw3D();
  static CSectionRecordMap section_records;

 protected:
  // Draws the wall's solid from its bottom level up to the upper elevation.
  void DrawWallSolid(float thickness, bool have_bottom, float bottom);
};

class CHzFBeam : public CHzComponent {
 public:
  CHzFBeam(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, int32_t second_object);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  void GetXyAndAw(int32_t side, int32_t position, float& x, float& y, float& angle) override;
  void Draw() override;
  float GetHcLength(int32_t kind) override;
  void Draw3D();
  static CSectionRecordMap section_records;
};

class CHzDl : public CHzComponent {
 public:
  CHzDl(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
        int32_t table_count);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  void Draw() override;
  float GetHcLength(int32_t kind) override;
  virtual void Draw3D();
  static CSectionRecordMap section_records;

 protected:
  void DrawBeamSolid(const CBeamSection* section);
};

class CHzSlabBand : public CHzComponent {
 public:
  CHzSlabBand(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  void Draw() override;
  float GetHcLength(int32_t kind) override;
  static CSectionRecordMap section_records;
};

// A wall beam: outline, lengths and plan drawing as a tie beam; its own sections and solid.
class CHzQl : public CHzDl {
 public:
  CHzQl(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
        int32_t table_count);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  void Draw3D() override;
  static CSectionRecordMap section_records;
};

// An FWA wall: drawn as a wall, with an outline and lengths of its own.
class CHzFwa : public CHzWa {
 public:
  CHzFwa(const HzComponentRef& ref, int32_t type_count, int32_t index, int32_t type, const int32_t* table,
         int32_t table_count);
  void GetSectionRecord(int32_t* record, int32_t key) override;
  // The plan outline its queries measure; false when the component has no section.
  bool MeasuredOutline(PlanOutline& o);
  void GetQxjd(float* points) override;
  float GetHcLength(int32_t kind) override;
  void Draw3D() override;
  static CSectionRecordMap section_records;
};

}  // namespace qm
