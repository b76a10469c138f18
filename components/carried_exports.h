// The routines of the carried foundation code that the plug-in exports to the host, one row each:
// name, result, the parameters as the host passes them, and the arguments handed on. The plug-in's
// C-linkage exports and the headless host's `call` verb are both made from this one list, so the
// two cannot drift apart.
//
// The routine convention: every argument by reference (an array by its first element), a text as
// its address followed by its length (the length by value, as the host's own operations take it).
// So a parameter is one of: int32_t& (an integer), float& (a real), int32_t* or float* (an array),
// char* followed by int32_t (a text). This header includes nothing of the module: the headless
// host, which only loads the plug-in, reads it too.
#pragma once
#include <cstdint>

// X(name, result, (parameters), (arguments))
#define QM_CARRIED_ROUTINES(X)                                                                                   \
  /* component names and elevations */                                                                          \
  X(GETTJNAME, void, (int32_t & id, char* name, int32_t length), (id, name, length))                           \
  X(GETFBEAMNAME, void, (int32_t & id, char* name, int32_t length), (id, name, length))                        \
  X(GETLBEAMNAME, void, (int32_t & id, char* name, int32_t length), (id, name, length))                        \
  X(GETQBEAMNAME, void, (int32_t & id, char* name, int32_t length), (id, name, length))                        \
  X(GETUPELV, float, (), ())                                                                                    \
  /* component drawings */                                                                                      \
  X(DRW_TJ, void, (int32_t & n), (n))                                                                           \
  X(DRW_WA, void, (int32_t & n), (n))                                                                           \
  X(DRW_FBEAM, void, (int32_t & n), (n))                                                                        \
  X(DRW_DL, void, (int32_t & n), (n))                                                                           \
  X(DRW_SLABBAND, void, (int32_t & n), (n))                                                                     \
  X(DRW_QL, void, (int32_t & n), (n))                                                                           \
  X(DRW_FWA, void, (int32_t & n), (n))                                                                          \
  X(DRW_RAFT, void, (int32_t & n), (n))                                                                         \
  X(ERASE_TJ, void, (int32_t & n), (n))                                                                         \
  X(ERASE_WA, void, (int32_t & n), (n))                                                                         \
  X(ERASE_FBEAM, void, (int32_t & n), (n))                                                                      \
  X(ERASE_DL, void, (int32_t & n), (n))                                                                         \
  X(ERASE_SLABBAND, void, (int32_t & n), (n))                                                                   \
  X(ERASE_QL, void, (int32_t & n), (n))                                                                         \
  X(ERASE_FWA, void, (int32_t & n), (n))                                                                        \
  X(ERASE_RAFT, void, (int32_t & n), (n))                                                                       \
  X(DRW_CS, void, (int32_t & item, int32_t & n), (item, n))                                                     \
  X(DRW_TJKIND, void, (int32_t & n), (n))                                                                       \
  X(TJKINDCHAR, void, (int32_t & kind, char* text, int32_t length, int32_t& nch), (kind, text, length, nch))    \
  X(BAR3D_C, void,                                                                                              \
    (int32_t & nholes, int32_t * start, float* x, float* y, float& xa, float& ya, float& za, float& xb,         \
     float& yb, float& zb, int32_t& flag, int32_t& code),                                                       \
    (nholes, start, x, y, xa, ya, za, xb, yb, zb, flag, code))                                                  \
  /* footing-parameter map */                                                                                   \
  X(SETDJCS, void, (int32_t & id, float* rec), (id, rec))                                                       \
  X(GETDJCS, void, (int32_t & id, float* rec), (id, rec))                                                       \
  X(COUNTCOLCAPIPBYCOL, void, (int32_t & mode, int32_t & n, int32_t * map), (mode, n, map))                     \
  /* node loads */                                                                                              \
  X(UPDATALOADSDATA, void,                                                                                      \
    (int32_t & source, int32_t & kase, float& a3, float& a4, float& a5, float& a6, float& a7, int32_t& node),   \
    (source, kase, a3, a4, a5, a6, a7, node))                                                                   \
  X(ADDLOADSDATA, void,                                                                                         \
    (int32_t & source, int32_t & kase, float& a3, float& a4, float& a5, float& a6, float& a7, int32_t& node),   \
    (source, kase, a3, a4, a5, a6, a7, node))                                                                   \
  X(SORTLOADDATA, void, (), ())                                                                                 \
  X(GETLOADNUMBYNODENUM, void, (int32_t & node, int32_t & first, int32_t & count), (node, first, count))        \
  X(GETLOADDATABYNUM, void, (int32_t & position, int32_t & key, float* vector), (position, key, vector))        \
  X(GETLOADDATABYNODENUMANDTYPE, void, (int32_t & node, int32_t & key, float* vector), (node, key, vector))     \
  X(GETONETYPENODELOAD, void, (int32_t & i, float* vector, int32_t& node, int32_t& key), (i, vector, node, key)) \
  X(NUMBEROFTYPENODELOAD, int32_t, (), ())                                                                      \
  X(IFHAVEAPPNODELOAD, int32_t, (), ())                                                                         \
  X(DELLOADDATABYNODENUMANDTYPE, void, (int32_t & source, int32_t & kase, int32_t & node), (source, kase, node)) \
  X(DELLOADDATABYNODENUM, void, (int32_t & node), (node))                                                       \
  X(DELNODELOADDATA, void, (int32_t & mode), (mode))                                                            \
  X(EXCHANGEADDNODELOAD, void, (int32_t * map, int32_t & n), (map, n))                                          \
  X(IGETTYPENODELOADGROPNUM, int32_t, (), ())                                                                   \
  X(IGETTYPENODELOADGROP, int32_t, (int32_t & i), (i))                                                          \
  X(GETNODELOADBYSOURCEANDCASE, void, (int32_t & node, int32_t & source, int32_t & kase, float* vector),        \
    (node, source, kase, vector))                                                                               \
  X(LISTNODELOADKEYS, void, (int32_t & node, int32_t & n, int32_t * keys, char* names, int32_t length),         \
    (node, n, keys, names, length))                                                                             \
  /* line loads */                                                                                              \
  X(ADDLINELOADSDATA, int32_t,                                                                                  \
    (int32_t & source, int32_t & kase, float& w1, float& w2, float& w3, int32_t& line),                         \
    (source, kase, w1, w2, w3, line))                                                                           \
  X(DELLINELOADBYWAGNUMANDTYPE, void, (int32_t & source, int32_t & kase, int32_t & line), (source, kase, line)) \
  X(DELLINELOADDATA, void, (int32_t & mode), (mode))                                                            \
  X(SORTLINELOADDATA, void, (), ())                                                                             \
  X(GETLINELOADNUMBYMESHNUM, void, (int32_t & line, int32_t & first, int32_t & count), (line, first, count))    \
  X(GETLINELOADDATABYNUM, void, (int32_t & position, int32_t & key, float* vector), (position, key, vector))    \
  X(GETLINELOADDATA, void, (int32_t & line, int32_t & key, float* vector), (line, key, vector))                 \
  X(GETONETYPELINELOAD, void, (int32_t & i, float* vector, int32_t& line, int32_t& key), (i, vector, line, key)) \
  X(NUMBEROFTYPELINELOAD, int32_t, (), ())                                                                      \
  X(IFHAVEAPPLINELOAD, int32_t, (), ())                                                                         \
  X(EXCHANGEADDLINELOAD, void, (int32_t * map, int32_t & n), (map, n))                                          \
  X(IHAVENETLOADAROUNDNODE, int32_t, (int32_t & node), (node))                                                  \
  X(GETLINELOADBYSOURCEANDCASE, void, (int32_t & line, int32_t & source, int32_t & kase, float* vector),        \
    (line, source, kase, vector))                                                                               \
  X(LISTLINELOADKEYS, void, (int32_t & line, int32_t & n, int32_t * keys, char* names, int32_t length),         \
    (line, n, keys, names, length))
