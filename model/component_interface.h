// The routines through which net forming, the model reader, the raft and wall routines and the
// component drawings reach the component store and the section table. Each is a thin forwarder in
// the routine convention: every argument by reference, 4-byte integers and reals.
#pragma once
#include <cstdint>

#include "model/component_store.h"

namespace qm {

// Rooms of the model blocks the store's geometry reads.
constexpr int32_t kAxisNodeRoom = 32000;
constexpr int32_t kGridLineRoom = 5000;
constexpr int32_t kNodeRoom = 8000;

// ---- store set-up and state ----
// Each address is that of entry 1 of its list: the axis node list, the grid-line index list and the
// node table (x, y pairs), in the rooms of the host model's blocks.
void TRANSJANDATA(int16_t* axis_nodes, int32_t* grid_index, float* node_xy);
void TRANSICOMDATA(const int32_t* t1, const int32_t* t2, const int32_t* c1, const int32_t* c2, const int32_t* t3,
                   const int32_t* t4, const int32_t* c3, const int32_t* c4);
void SET3DSTATE(int32_t& state);
void SETHZCMPNTSECZERO();
void VIEWITJDATA();

// ---- components ----
void ADDHZCOMPONENTDATA(int32_t& type, int32_t& node1, int32_t& node2, int32_t& grid, int32_t& ecc,
                        int32_t& section, int32_t& place, int32_t& count);
void GETENTITYDATA(int32_t& type, int32_t& index, int32_t* record);
void DELHZCOMPONENTDATABYLX(int32_t& type, int32_t& section, int32_t& removed);
void GETHZCOMPONENTNUM(int32_t& type, int32_t& node1, int32_t& node2, int32_t& grid, int32_t& index);
void DRWCMPNT(int32_t& type, int32_t& index);
void GETHCMAXLENGTH(int32_t& type, int32_t& index, int32_t& kind, float& length);
void GETCMPNTQXJD(int32_t& type, int32_t& index, float* x, float* y);
void GETFBEAMXY(int32_t& index, float* x, float* y);
void GETFBEAMXYANDAW(int32_t& index, int32_t& side, int32_t& position, float& x, float& y, float& angle);
void GETFBEAMXYANDAWINGROUP(int32_t& first, int32_t& last, int32_t& side, int32_t& position, float& x, float& y,
                            float& angle);
void GETENTITYWORH(int32_t& type, int32_t& index, int32_t& size);
float TJWIDTH(int32_t& index);

// ---- strip-footing sections ----
void SETTJSECDATA(int32_t& id, int32_t& b_wall, int32_t& kind, int32_t& b, int32_t& h, int32_t& h1_or_wl_h,
                  int32_t& b1_or_wl_b, float& bottom_value, int32_t& ec, int32_t& zj_or_b_top4, int32_t& gj,
                  int32_t& wl_zj_or_h_all, int32_t& wl_gj_or_b_top6, int32_t& unused, int32_t& h_end_l,
                  int32_t& h_end_r);
void GETTJSECDATA(int32_t& id, int32_t& b_wall, int32_t& kind, int32_t& b, int32_t& h, int32_t& h1_or_wl_h,
                  int32_t& b1_or_wl_b, float& bottom_value, int32_t& ec, int32_t& zj_or_b_top4, int32_t& gj,
                  int32_t& wl_zj_or_h_all, int32_t& wl_gj_or_b_top6, int32_t& h_end_l, int32_t& h_end_r);
int32_t IGETTJSECKIND(int32_t& id);
int32_t IGETTJSECB(int32_t& id);
int32_t IGETTJSECH(int32_t& id);
int32_t IGETTJSECEC(int32_t& id);
int32_t IGETTJSECH1ORWLH(int32_t& id);
int32_t IGETTJSECB1ORWLB(int32_t& id);
int32_t IGETTJSECZJORBTOP4(int32_t& id);
int32_t IGETTJSECGJ(int32_t& id);
int32_t IGETTJSECWLZJORHALL(int32_t& id);
int32_t IGETTJSECWLGJORBTOP6(int32_t& id);
int32_t IGETTJSECHENDL(int32_t& id);
int32_t IGETTJSECHENDR(int32_t& id);
int32_t IGETTJSECBWALL(int32_t& id);
void SETTJSECH(int32_t& id, int32_t& value);
void SETTJSECHENDL(int32_t& id, int32_t& value);
void SETTJSECHENDR(int32_t& id, int32_t& value);
void SETTJSECEC(int32_t& id, int32_t& value);
void GETTJSECWA(int32_t& id, float* block);
void SETTJSECDATAEQUAL(int32_t& a, int32_t& b);
void TJSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal);

// ---- wall and FWA-wall sections ----
void SETWALSECDATA(int32_t& n, float& thickness);
float WALL(int32_t* record);
void SETFWALSECDATA(int32_t& n, float& value);
void GETFWALSECDATA(int32_t* record, float& value);
float FWA(int32_t* record);
void SETFWALLSECDATAEQUAL(int32_t& a, int32_t& b);

// ---- beam sections ----
void SETFBEAMDATA(int32_t& n, int32_t& b, int32_t& h, int32_t& b2, int32_t& h2, int32_t& h3, float& level,
                  int32_t& seventh);
void GETFBEAMDATA(int32_t& n, int32_t& b, int32_t& h, int32_t& b2, int32_t& h2, int32_t& h3, float& level,
                  int32_t& seventh);
void SETFBEAMSECDATAZERO(int32_t& n);
void SETFBEAMSECDATAEQUAL(int32_t& a, int32_t& b);
void FBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal);
void SETLBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level);
void GETLBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level);
void SETLBEAMSECDATAZERO(int32_t& n);
void SETLBEAMSECDATAEQUAL(int32_t& a, int32_t& b);
void LBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal);
void SETQBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level);
void GETQBEAMDATA(int32_t& n, int32_t& width, int32_t& height, int32_t& third, int32_t& fourth, float& level);
void SETQBEAMSECDATAZERO(int32_t& n);
void SETQBEAMSECDATAEQUAL(int32_t& a, int32_t& b);
void QBEAMSECDATAEQUALORNOT(int32_t& a, int32_t& b, int32_t& equal);

// ---- entry points called directly with values ----
int32_t FindOrAddHzComponent(HzComponentRef record);
void SetTjSecExtraData(int32_t id, int32_t word);
int32_t GetHzComponentTypeCount(int32_t type);
float GetHzCmpntSecHeight(int32_t type, const int32_t* record);
float GetTjSecBottomValue(const int32_t* record);
// The bottom levels of walls (FWA walls) 1..n, wall k at levels[k - 1]; the length travels with the
// address, so that no wall reads past it (a wall past it has no bottom level).
void SETWALLELVPTR(const float* levels, const int32_t& n);
void SETFWALLELVPTR(const float* levels, const int32_t& n);

}  // namespace qm
