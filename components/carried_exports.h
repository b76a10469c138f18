// The routines of the carried foundation code that the plug-in exports to the host, one row each:
// name, result, the parameters as the host passes them, and the arguments handed on. The plug-in's
// C-linkage exports and the headless host's `call` verb are both made from this one list, so the
// two cannot drift apart.
//
// The routine convention: every argument by reference (an array by its first element), a text as
// its address followed by its length (the length by value, as the host's own operations take it).
// So a parameter is one of: int32_t& (an integer), float& (a real), int32_t* or float* (an array),
// char* followed by int32_t (a text), each `const` when the routine only reads it. This header
// includes nothing of the module: the headless host, which only loads the plug-in, reads it too.
#pragma once
#include <cstdint>

// X(name, result, (parameters), (arguments))
#define QM_CARRIED_ROUTINES(X)                                                                                    \
  /* component names and elevations */                                                                            \
  X(GETTJNAME, void, (int32_t& id, char* name, int32_t length), (id, name, length))                               \
  X(GETFBEAMNAME, void, (int32_t& id, char* name, int32_t length), (id, name, length))                            \
  X(GETLBEAMNAME, void, (int32_t& id, char* name, int32_t length), (id, name, length))                            \
  X(GETQBEAMNAME, void, (int32_t& id, char* name, int32_t length), (id, name, length))                            \
  X(GETUPELV, float, (), ())                                                                                      \
  X(CBELV, void, (const int32_t& mode), (mode))                                                                   \
  X(GETCOLUMNBASEQ, float, (const int32_t& i), (i))                                                               \
  /* component drawings */                                                                                        \
  X(DRW_TJ, void, (const int32_t& n), (n))                                                                        \
  X(DRW_WA, void, (const int32_t& n), (n))                                                                        \
  X(DRW_FBEAM, void, (const int32_t& n), (n))                                                                     \
  X(DRW_DL, void, (const int32_t& n), (n))                                                                        \
  X(DRW_SLABBAND, void, (const int32_t& n), (n))                                                                  \
  X(DRW_QL, void, (const int32_t& n), (n))                                                                        \
  X(DRW_FWA, void, (const int32_t& n), (n))                                                                       \
  X(DRW_RAFT, void, (const int32_t& n), (n))                                                                      \
  X(ERASE_TJ, void, (const int32_t& n), (n))                                                                      \
  X(ERASE_WA, void, (const int32_t& n), (n))                                                                      \
  X(ERASE_FBEAM, void, (const int32_t& n), (n))                                                                   \
  X(ERASE_DL, void, (const int32_t& n), (n))                                                                      \
  X(ERASE_SLABBAND, void, (const int32_t& n), (n))                                                                \
  X(ERASE_QL, void, (const int32_t& n), (n))                                                                      \
  X(ERASE_FWA, void, (const int32_t& n), (n))                                                                     \
  X(ERASE_RAFT, void, (const int32_t& n), (n))                                                                    \
  X(DRW_CS, void, (const int32_t& item, const int32_t& n), (item, n))                                             \
  X(DRW_TJKIND, void, (const int32_t& n), (n))                                                                    \
  X(TJKINDCHAR, void, (const int32_t& kind, char* text, int32_t length, int32_t& nch), (kind, text, length, nch)) \
  X(DRW_DJ, void, (const int32_t& i), (i))                                                                        \
  X(ERASE_DJ, void, (const int32_t& i), (i))                                                                      \
  X(DRW_DJKIND, void, (const int32_t& i), (i))                                                                    \
  X(DRW_PILE, void, (const int32_t& i), (i))                                                                      \
  X(ERASE_PILE, void, (const int32_t& i), (i))                                                                    \
  X(DRAW_PILE, void, (const int32_t& i), (i))                                                                     \
  X(DRW_DAIS, void, (const int32_t& i), (i))                                                                      \
  X(ERASE_DAIS, void, (const int32_t& i), (i))                                                                    \
  X(DRW_CL, void, (const int32_t& i), (i))                                                                        \
  X(ERASE_CL, void, (const int32_t& i), (i))                                                                      \
  X(DRW_COLCAP, void, (const int32_t& i), (i))                                                                    \
  X(ERASE_COLCAP, void, (const int32_t& i), (i))                                                                  \
  X(BAR3D_C, void,                                                                                                \
    (const int32_t& nholes, const int32_t* start, const float* x, const float* y, const float& xa,                \
     const float& ya, const float& za, const float& xb, const float& yb, const float& zb, const int32_t& flag,    \
     const int32_t& code),                                                                                        \
    (nholes, start, x, y, xa, ya, za, xb, yb, zb, flag, code))                                                    \
  /* footing-parameter map */                                                                                     \
  X(SETDJCS, void, (const int32_t& id, const float* rec), (id, rec))                                              \
  X(GETDJCS, void, (const int32_t& id, float* rec), (id, rec))                                                    \
  X(COUNTCOLCAPIPBYCOL, void, (const int32_t& mode, const int32_t& n, int32_t* map), (mode, n, map))              \
  /* node loads */                                                                                                \
  X(UPDATALOADSDATA, void,                                                                                        \
    (const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,               \
     const float& a6, const float& a7, const int32_t& node),                                                      \
    (source, kase, a3, a4, a5, a6, a7, node))                                                                     \
  X(ADDLOADSDATA, void,                                                                                           \
    (const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,               \
     const float& a6, const float& a7, const int32_t& node),                                                      \
    (source, kase, a3, a4, a5, a6, a7, node))                                                                     \
  X(SORTLOADDATA, void, (), ())                                                                                   \
  X(GETLOADNUMBYNODENUM, void, (const int32_t& node, int32_t& first, int32_t& count), (node, first, count))       \
  X(GETLOADDATABYNUM, void, (const int32_t& position, int32_t& key, float* vector), (position, key, vector))      \
  X(GETLOADDATABYNODENUMANDTYPE, void,                                                                            \
    (const int32_t& node, const int32_t& key, float* vector),                                                     \
    (node, key, vector))                                                                                          \
  X(GETONETYPENODELOAD, void,                                                                                     \
    (const int32_t& i, float* vector, int32_t& node, int32_t& key),                                               \
    (i, vector, node, key))                                                                                       \
  X(NUMBEROFTYPENODELOAD, int32_t, (), ())                                                                        \
  X(IFHAVEAPPNODELOAD, int32_t, (), ())                                                                           \
  X(DELLOADDATABYNODENUMANDTYPE, void,                                                                            \
    (const int32_t& source, const int32_t& kase, const int32_t& node),                                            \
    (source, kase, node))                                                                                         \
  X(DELLOADDATABYNODENUM, void, (const int32_t& node), (node))                                                    \
  X(DELNODELOADDATA, void, (const int32_t& mode), (mode))                                                         \
  X(EXCHANGEADDNODELOAD, void, (const int32_t* map, const int32_t& n), (map, n))                                  \
  X(IGETTYPENODELOADGROPNUM, int32_t, (), ())                                                                     \
  X(IGETTYPENODELOADGROP, int32_t, (const int32_t& i), (i))                                                       \
  X(GETNODELOADBYSOURCEANDCASE, void,                                                                             \
    (const int32_t& node, const int32_t& source, const int32_t& kase, float* vector),                             \
    (node, source, kase, vector))                                                                                 \
  X(LISTNODELOADKEYS, void,                                                                                       \
    (const int32_t& node, int32_t& n, int32_t* keys, char* names, int32_t length),                                \
    (node, n, keys, names, length))                                                                               \
  /* line loads */                                                                                                \
  X(ADDLINELOADSDATA, int32_t,                                                                                    \
    (const int32_t& source, const int32_t& kase, const float& w1, const float& w2, const float& w3,               \
     const int32_t& line),                                                                                        \
    (source, kase, w1, w2, w3, line))                                                                             \
  X(DELLINELOADBYWAGNUMANDTYPE, void,                                                                             \
    (const int32_t& source, const int32_t& kase, const int32_t& line),                                            \
    (source, kase, line))                                                                                         \
  X(DELLINELOADDATA, void, (const int32_t& mode), (mode))                                                         \
  X(SORTLINELOADDATA, void, (), ())                                                                               \
  X(GETLINELOADNUMBYMESHNUM, void, (const int32_t& line, int32_t& first, int32_t& count), (line, first, count))   \
  X(GETLINELOADDATABYNUM, void, (const int32_t& position, int32_t& key, float* vector), (position, key, vector))  \
  X(GETLINELOADDATA, void, (const int32_t& line, const int32_t& key, float* vector), (line, key, vector))         \
  X(GETONETYPELINELOAD, void,                                                                                     \
    (const int32_t& i, float* vector, int32_t& line, int32_t& key),                                               \
    (i, vector, line, key))                                                                                       \
  X(NUMBEROFTYPELINELOAD, int32_t, (), ())                                                                        \
  X(IFHAVEAPPLINELOAD, int32_t, (), ())                                                                           \
  X(EXCHANGEADDLINELOAD, void, (const int32_t* map, const int32_t& n), (map, n))                                  \
  X(IHAVENETLOADAROUNDNODE, int32_t, (const int32_t& node), (node))                                               \
  X(GETLINELOADBYSOURCEANDCASE, void,                                                                             \
    (const int32_t& line, const int32_t& source, const int32_t& kase, float* vector),                             \
    (line, source, kase, vector))                                                                                 \
  X(LISTLINELOADKEYS, void,                                                                                       \
    (const int32_t& line, int32_t& n, int32_t* keys, char* names, int32_t length),                                \
    (line, n, keys, names, length))                                                                               \
  /* load factors and combination formulas */                                                                     \
  X(GETLOADFACTORSET, void, (float* factors), (factors))                                                          \
  X(SETLOADFACTORSET, void, (const float* factors), (factors))                                                    \
  X(READCOMFORMULAFILE, void, (), ())                                                                             \
  X(WRITEDEFAULTCOMFORMULAWQ, void, (), ())                                                                       \
  X(CHOICECOMFORMULA, void, (), ())                                                                               \
  X(GETSELECTEDCOMFORMULATOTALNUM, int32_t, (int32_t& n), (n))                                                    \
  X(NLOAD, int32_t, (), ())                                                                                       \
  X(GETSELECTEDCOMFORMULA, void, (const int32_t& i, char* text, int32_t length), (i, text, length))               \
  X(GETBRIEFCOMFORMULA, void, (const int32_t& i, char* text, int32_t length), (i, text, length))                  \
  X(IGETFORMULANUMINFACT, int32_t, (const int32_t& i), (i))                                                       \
  X(GETEFLOADLIST, void, (int32_t& n, int32_t* list), (n, list))                                                  \
  X(GETDESIGNLOADDATA, void, (const int32_t& node, const int32_t& i, float* vector), (node, i, vector))           \
  X(GETDESIGNLINELOADDATA, void, (const int32_t& line, const int32_t& i, float* vector), (line, i, vector))       \
  X(GETDHZ, void, (const int32_t& node, const int32_t& i, float* vector), (node, i, vector))                      \
  X(GETXHZ, void, (const int32_t& line, const int32_t& i, float* vector), (line, i, vector))
