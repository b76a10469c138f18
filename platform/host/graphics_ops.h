// The host graphics object's table of operations, in the order of its table of virtual operations.
// One row per operation; the abstract host interface, the module's CFG_ wrappers and the tracing
// dispatch of the stand-in are all generated from these rows, so no row can drift between them.
//
// Row: X(NAME, RESULT, (parameters, each with its direction), (the argument names), FORM); the host
// object's method is op_NAME, the module's wrapper CFG_NAME.
//   FORM is PLAIN (the wrapper forwards the same arguments) or SPECIAL (the wrapper is written by
//   hand in base/cfg.cpp: NUMTEXT, DRAWTODC, SORTLIST).
//
// Directions, and how each parameter is declared:
//   - QM_IN(T, name): a value the host only reads. The host receives it by reference, as its calling
//     convention passes every value; the module's wrapper takes `const T&` and hands the host a copy,
//     so a caller passes a constant as it stands. A consumer of the rows defines QM_IN_FORM(T) before
//     it expands them: `T&` on the host's side, `const T&` for the wrappers.
//   - QM_OUT(T, name): a value the host writes; QM_IO(T, name): one it reads and writes (a status in
//     and out, the read-back value 9999). `T&` on both sides.
//   - QM_IN_ARRAY(T, name): `const T*`, an array the host only reads; QM_OUT_ARRAY and QM_IO_ARRAY:
//     `T*`. Arrays are pointers to their first element.
//   - QM_IN_TEXT(name), QM_OUT_TEXT(name): a text, as its characters and its declared size (by value,
//     never changed): `const char* name` for a text the host reads, `char* name` for a buffer the host
//     writes, which it never writes past its size, then `int32_t name_size`. Where the row also has a
//     length word of its own, that word follows as its own argument.
//   - QM_VALUE(T, name): passed by value (only in the rows whose wrappers are written by hand).
//
// Conventions of every row: I4 values are int32_t, R4 values float; all coordinates are plan
// millimetres, angles degrees counter-clockwise from +x unless a row says otherwise. Results: "-" rows
// return void; I4 rows int32_t; R4 rows float.
//
// Meaning of the rows whose host table gives only a count of values, as the module's callers use
// them (argument order, in/out, result); the rows below mark the same directions.
//
//   TITLEFIELD    id, one, a, b, c (R4), t (R4[9]): insert host block id with transform t
//                 (offsets x y z, scales x y z, angles x y z); the sheet block passes 1 and 9999.0 x3.
//   FILLCIRCLE    x, y, r (R4), mode (I4): a filled round primitive.
//   HATCH         n, x[n], y[n], pattern (I4): fills the closed polygon; 31 is a solid fill.
//   LINE3D        x1, y1, z1, x2, y2, z2 (R4).
//   ELLIPARC      x, y, z, r1, a1, a2, h, r2 (R4), mode (I4): surface of revolution about the vertical
//                 through (x, y) from level z, radius r1, over signed height h to radius r2.
//   CMPNTFACE     n, u[n], v[n], cx, cy, z, r, a1, a2, s (R4), mode (I4): a profile swept along an arc.
//   CAPSOLIDA     n, x[n], y[n], z[n], mode: one face of a solid.
//   CAPSOLIDB     m, x[m], y[m], z[m], mode: a solid side from a zig-zag strip between two rings.
//   BAR3D         count, x[count], y[], z[], holes, starts[holes + 1] (I4), style: one face with
//                 holes; counting the points from 1, the outline is points 1 to starts[0] - 1 and
//                 hole h points starts[h - 1] to starts[h] - 1.
//   FACE3D        n, x[n], y[n], x1, y1, z1, x2, y2, z2, factor (R4), mode (I4): the plane section
//                 (centre first, then the corners, the first again) swept from point 1 to point 2;
//                 the centre is the section's point on the piece.
//   3DEXTENTS     x1, y1, z1, x2, y2, z2 (R4): the 3-D model box.
//   MSGWAIT       a, b (I4): lets the user see a message; the result-file store passes 1 and 30.
//   SEGTRACK      x1, y1, x2, y2, a, b (R4): the segment dragged so far; nothing comes back.
//   SEGDONE       x1, y1, x2, y2, a, b (R4): the segment given; nothing comes back.
//   3DSTYLE       style (I4). 3DFIGURE: figure (I4), starts a 3-D model for that figure.
//   FIGSETUPB/C   one I4. KINDLABELMODE: mode (I4).
//   SETWINDOW     w, h (I4: picture size), wx, wy (R4: world width and height), ox, oy (R4: place
//                 of the world origin in the window, across and up).
//   TITLETEXT     n (I4 out), t10 (text, 10), buf (text out, 80): a host folder and its length.
//   TITLEITEM     name (text, 80), id (I4), e (R4[6] out: lower x y z, upper x y z), err (I4 out).
//   CURFIGURE     figure (I4 in/out).
//   NEXTENTITY    figure (I4), entity (I4 in/out): in the entity to start after (0: before the
//                 first); out the next entity, 0 when none is left.
//   LAYERSONOFF   n (I4), layers (I4[n]), flags (I4[n]).
//   PICKDETAIL    mode (I4), kind (I4 out), x, y (R4 out), status (I4 out).
//   DELENTITY     entity (I4).
//   GETENTITY     entity (I4), kind (I4 out), room (I4: points x, y, z can hold), n (I4 out: points),
//                 x, y, z (R4[room] out), text (text out, 80), length (I4 out), sizes (R4[4] out),
//                 attrs (I4[8] out), status (I4 out: 0 read, 1 no such entity).
//                 kinds: 1 point mark, 2 line, 3 dimension (its two ends), 4 polyline, 5 circle,
//                 6 filled circle, 7 arc (its centre), 8 text, 9 code mark, 10 hatch, 11 3-D line,
//                 12 3-D face or solid. sizes: text height, width, angle; arc and circle radius,
//                 start angle, end angle. attrs: layer, line type, width, colour, tag, horizontal
//                 and vertical alignment, code-mark number.
//   GETBOXDRAG    first, layer, line type, width, colour, tag, status (I4, all out): one entity picked.
//   ANGLE         a (R4 out), x1, y1, x2, y2: direction from point 1 to 2, 0 <= a < 360.
//   SEGINTERSECT  x1..y4 (R4), tol, x, y (R4 out), f1, f2 (I4 out): the crossing of the lines 1-2 and
//                 3-4 and a flag per segment: negative parallel (x, y untouched), 0 outside,
//                 1 / 2 within tol of its first / second end, 3 strictly inside.
//   DIVIDEGEOM    xc, yc, r, a1, a2 (first arc), xc2, yc2, r2, b1, b2 (second arc), tol, flag (I4
//                 out): the crossing of two arcs, returned in place of the first arc's centre (as
//                 SEGPROJECT returns its crossing in place of the first end); flag = crossings found.
//   CMPNTGEOMA    v1..v12 (R4): no caller fixes their meaning; the stand-in changes nothing.
//   SEGPROJECT    xc, yc, r, a1, a2, x, y (in/out), x2, y2 (in/out), tol, flag (I4 in/out): the
//                 crossings of the arc with the segment (x, y)-(x2, y2), within tol of both; the
//                 first (nearer to the first end) comes back in (x, y), a second in (x2, y2);
//                 flag = their count.
//   PTSEGDIST2    d (R4 out), x1, y1, x2, y2, px, py: the distance from the point to the segment.
//   PTSEGDIST     x1, y1, x2, y2, px, py, tol, fx, fy, d (out): the foot of the perpendicular on the
//                 line through the two points (not clamped) and the distance to it.
//   PTINPOLY      n, x[n], y[n], px, py, f (I4 out): 0 outside, 1 inside, 2 on the boundary.
//   PTINPOLYTOL   as PTINPOLY, then tol (R4): within tol of the boundary counts as on it (2).
//   DIMLINE       c (I4), text, block (R4[10]), x1, y1, x2, y2 (R4), zero (I4), r1, r2 (R4),
//                 code (I4): a dimension; code 1023 draws an arc dimension whose centre is (x1, y1)
//                 and whose angles are x2, y2.
//   LAYERCOUNT    zero (I4), layer (I4), count (I4 out).
//   LABELCIRCLEPOS x, y, angle, move (R4), xc, yc (R4 out): (x, y) moved by `move` along the angle.
//   TEXTWIDTH     text -> I4: the count of characters of the text without trailing blanks.
//   3DMODE        value (R4).
//   CMPNTGEOMB    x1, y1, x2, y2, offset (R4), mode (I4), ox1, oy1, ox2, oy2 (R4 out): the segment
//                 shifted sideways by the signed offset, positive to the left of its direction.
//   POLYOFFSET    n, x[n], y[n] (in/out), tol, distance: the polygon widened by distance (a negative
//                 distance narrows it); corners whose edges are parallel within tol move square.
//   ARCPOLY       xc, yc, angle (radians, as the pile records keep it), c, a, b, w1..w4 (R4), n (I4
//                 out), x, y, bulge (R4[] out), seg (I4 out): the outline of a shaped pile section,
//                 at most 16 points.
//   POLYGEOM      x, y, width, length, angle (R4), n (I4 in/out), px, py (R4[5] out): the rectangle
//                 centred at (x, y), width along the angle, length across it, as a closed outline of
//                 five points (n in is 5; n out 5).
//   PILEGEOM      n, x[], y[], bulge[] (R4), mode (I4): draws a pile outline (n = 1: centre with the
//                 diameter in x[1]).
//   REALPAIRA/B   n, v[n] -> R4: the largest / the smallest value.
//   CODEMARK      x, y (R4), number (I4), size, scale (R4), k (I4): a number mark.
//   TEXTSTYLE     text: the label about to be measured.
//   RAFTTEST      n, x[n], y[n], px, py, result (I4 out): 1 inside or on the boundary, else 0.
//   BRICKSECTGEOM p, q (R4 in/out): exchanged.
//   SECTSTEPGEOM  n (in/out), x[], y[], tol: may tidy a finished outline; the stand-in keeps it.
//   COLGEOMA      section (R4[2]: the section's two sizes in CHVGJ), n (I4 out), x, y (R4[5] out): the
//                 section outline about the column's own origin, closed (n = 5); a round section
//                 (second size 0) gives n = 1, the centre, and the diameter in x[1].
//   RAFTSHAPEGEOM parts, starts[], x[], y[], n2, x2[], y2[], flag: clips the outline (parts rings
//                 starting at starts[]) by the second polygon, updating the points and starts.
//                 Counting the points from 1, part k (from 0) runs from starts[k] to
//                 starts[k + 1] - 1 (so starts holds parts + 1 entries), here and in RAFTDRAWB.
//   WALLFOOTGEOM  selector, a, c (R4 out): two brick lengths.
//   RAFTDRAWA     n, x[n], y[n], z[n], mode: draws a raft-region outline.
//   RAFTDRAWB     parts, starts[], x[], y[], n2, x2[], y2[], flag: combines a child outline with the
//                 parts of a region's outline.
//   WALLCOUNTGEOM node, grid line (I4), axis node list (I2[]), axis index list (I4[]) -> I4: the
//                 1-based place of the node among the grid line's nodes, 0 when it is not on it.
//   RAFTCORNERA   n, x[], y[], a[], b[] (I4), n2 (out), x2[], y2[], b2[] (out): the corner list with
//                 repeated and straight-through corners dropped.
//   JOINTDRAW     n, x[n], y[n], xc, yc, a (R4 out): a = the label angle of a footing outline.
//   RAFTDRAWC     n, x[n], y[n], area (out), cx, cy (out): area and centroid of one outline part.
//   SIDEBEAMGEOM  n, inodes[n], jnodes[n], order[n] (out), reversed[n] (out), count (out), chains
//                 (out), starts[] (out), room (I4: starts can hold), status (I4 out: 1 done).
//   COLGEOMB      column (its CHVGJBZ record), nodes (R4 pairs of CXY_HV_FDT), x, y, angle (R4 out),
//                 status (I4 out: 0, or 1 for a column without a node): the column's plan position.
//   RAFTCORNERB   xa, ya, xb, yb (R4), c (I4 node), o (R4) of edge 1; the same six of edge 2;
//                 x1, y1, x2, y2 (R4 out: candidates); code (I4); flag (I4 out: 1 no corner);
//                 nodes (R4 pairs of the node block).
//   CMPNTREAL     start, end, f -> R4: start + (end - start) * f.
//   RAFTCORNERC   grid line (I4), w1, w2 (I4), centre (I4 out), axis node list (I2[]), axis index
//                 list (I4[]): the arc centre node of the grid line, 0 for a straight one.
//   COLWALLGEOM   column (1-based), n (out), x[], y[] (R4[5] out), sections (CHVGJ), columns (the
//                 CHVGJBZ records), nodes (R4 pairs of CXY_HV_FDT), count (I4: columns): the column's plan
//                 outline as COLGEOMA's, turned by its angle and placed at its node plus its offset,
//                 as its corners, not closed (n = 4; a round one n = 1); n = 0 for a column without a
//                 section.
//   SOLIDDRAWA    n, x[], y[], xa, ya, za, xb, yb, zb, flag (I4), style (I4): the side walls of the
//                 ring (its first point repeated before and after it) swept from level za to zb,
//                 moved on the way by (xb - xa, yb - ya).
//   SOLIDDRAWB    n1, x1[], y1[], z1, n2, x2[], y2[], z2, work (I4), style (I4).
//   SOLIDDRAWC    n1, x1[], y1[], z1, n2, x2[], y2[], z2, code (I4).
//   SOLIDDRAWD    n, x[], y[], px, py (R4 out): a point inside the polygon.
//   GETLINETYPE   name, pattern (R4[10] out), n (I4 out, at most 10).
//   SETPRODUCT    tag text.
//   SORTLIST      n, list (by value): the entries before the first 0 are sorted ascending.
//   CMPNTGEOMC    v1..v13 (R4): no caller fixes their meaning; the stand-in changes nothing.
#pragma once
#include <cstdint>

#include "platform/host/host_blocks.h"

#define QM_IN(T, name) QM_IN_FORM(T) name
#define QM_OUT(T, name) T& name
#define QM_IO(T, name) T& name
#define QM_IN_ARRAY(T, name) const T* name
#define QM_OUT_ARRAY(T, name) T* name
#define QM_IO_ARRAY(T, name) T* name
#define QM_IN_TEXT(name) const char* name, int32_t name##_size
#define QM_OUT_TEXT(name) char* name, int32_t name##_size
#define QM_VALUE(T, name) T name

#define QM_HOST_GRAPHICS_OPERATIONS(X)                                                                                \
  X(AFTEROPEN, void, (), (), PLAIN)                                                                                   \
  X(PEN, void,                                                                                                        \
    (QM_IO(int32_t, layer), QM_IO(int32_t, line_type), QM_IO(int32_t, width), QM_IO(int32_t, colour),                 \
     QM_IO(int32_t, tag)),                                                                                            \
    (layer, line_type, width, colour, tag), PLAIN)                                                                    \
  X(TITLEFIELD, void,                                                                                                 \
    (QM_IN(int32_t, id), QM_IN(int32_t, one), QM_IN(float, a), QM_IN(float, b), QM_IN(float, c),                      \
     QM_IN_ARRAY(float, t)),                                                                                          \
    (id, one, a, b, c, t), PLAIN)                                                                                     \
  X(LAYERNAME, void,                                                                                                  \
    (QM_IN(int32_t, layer), QM_IN(int32_t, nchars), QM_IN_TEXT(name)),                                                \
    (layer, nchars, name, name_size), PLAIN)                                                                          \
  X(SETXFORM, void, (QM_IO_ARRAY(float, t)), (t), PLAIN)                                                              \
  X(RESETXFORM, void, (), (), PLAIN)                                                                                  \
  X(SETLINETYPE, void,                                                                                                \
    (QM_IN(int32_t, type), QM_IN(int32_t, n), QM_IN_ARRAY(float, pattern)),                                           \
    (type, n, pattern), PLAIN)                                                                                        \
  X(SETDISPMODE, void, (QM_IN(int32_t, mode)), (mode), PLAIN)                                                         \
  X(MARKPOINT, void, (QM_IN(float, x), QM_IN(float, y)), (x, y), PLAIN)                                               \
  X(LINE, void, (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2)), (x1, y1, x2, y2), PLAIN)    \
  X(POLYLINE, void, (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y)), (n, x, y), PLAIN)              \
  X(ARC, void,                                                                                                        \
    (QM_IN(float, xc), QM_IN(float, yc), QM_IN(float, r), QM_IN(float, a1), QM_IN(float, a2)),                        \
    (xc, yc, r, a1, a2), PLAIN)                                                                                       \
  X(CIRCLE, void, (QM_IN(float, xc), QM_IN(float, yc), QM_IN(float, r)), (xc, yc, r), PLAIN)                          \
  X(FILLCIRCLE, void,                                                                                                 \
    (QM_IN(float, x), QM_IN(float, y), QM_IN(float, r), QM_IN(int32_t, mode)),                                        \
    (x, y, r, mode), PLAIN)                                                                                           \
  X(TEXT, void,                                                                                                       \
    (QM_IN(int32_t, nchars), QM_IN_TEXT(text), QM_IN(float, x), QM_IN(float, y), QM_IN(float, height),                \
     QM_IN(float, width), QM_IN(int32_t, halign), QM_IN(int32_t, valign), QM_IN(float, angle)),                       \
    (nchars, text, text_size, x, y, height, width, halign, valign, angle), PLAIN)                                     \
  X(TEXT2, void,                                                                                                      \
    (QM_IN(int32_t, nchars), QM_IN_TEXT(text), QM_IN(float, x), QM_IN(float, y), QM_IN(float, height),                \
     QM_IN(float, width), QM_IN(int32_t, halign), QM_IN(int32_t, valign), QM_IN(float, angle)),                       \
    (nchars, text, text_size, x, y, height, width, halign, valign, angle), PLAIN)                                     \
  X(HATCH, void,                                                                                                      \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(int32_t, pattern)),                       \
    (n, x, y, pattern), PLAIN)                                                                                        \
  X(LINE3D, void,                                                                                                     \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, z1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, z2)),     \
    (x1, y1, z1, x2, y2, z2), PLAIN)                                                                                  \
  X(ELLIPARC, void,                                                                                                   \
    (QM_IN(float, x), QM_IN(float, y), QM_IN(float, z), QM_IN(float, r1), QM_IN(float, a1), QM_IN(float, a2),         \
     QM_IN(float, h), QM_IN(float, r2), QM_IN(int32_t, mode)),                                                        \
    (x, y, z, r1, a1, a2, h, r2, mode), PLAIN)                                                                        \
  X(CMPNTFACE, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, u), QM_IN_ARRAY(float, v), QM_IN(float, cx), QM_IN(float, cy),             \
     QM_IN(float, z), QM_IN(float, r), QM_IN(float, a1), QM_IN(float, a2), QM_IN(float, s), QM_IN(int32_t, mode)),    \
    (n, u, v, cx, cy, z, r, a1, a2, s, mode), PLAIN)                                                                  \
  X(CAPSOLIDA, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, z), QM_IN(int32_t, mode)),   \
    (n, x, y, z, mode), PLAIN)                                                                                        \
  X(CAPSOLIDB, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, z), QM_IN(int32_t, mode)),   \
    (n, x, y, z, mode), PLAIN)                                                                                        \
  X(BAR3D, void,                                                                                                      \
    (QM_IN(int32_t, count), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, z),                      \
     QM_IN(int32_t, holes), QM_IN_ARRAY(int32_t, starts), QM_IN(int32_t, style)),                                     \
    (count, x, y, z, holes, starts, style), PLAIN)                                                                    \
  X(FACE3D, void,                                                                                                     \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, x1), QM_IN(float, y1),             \
     QM_IN(float, z1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, z2), QM_IN(float, factor),                    \
     QM_IN(int32_t, mode)),                                                                                           \
    (n, x, y, x1, y1, z1, x2, y2, z2, factor, mode), PLAIN)                                                           \
  X(SETVIEWPORT, void,                                                                                                \
    (QM_IN(int32_t, x0), QM_IN(int32_t, x1), QM_IN(int32_t, y0), QM_IN(int32_t, y1), QM_IN(int32_t, mode)),           \
    (x0, x1, y0, y1, mode), PLAIN)                                                                                    \
  X(CLEARINPUT, void, (), (), PLAIN)                                                                                  \
  X(3DEXTENTS, void,                                                                                                  \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, z1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, z2)),     \
    (x1, y1, z1, x2, y2, z2), PLAIN)                                                                                  \
  X(MSGWAIT, void, (QM_IN(int32_t, a), QM_IN(int32_t, b)), (a, b), PLAIN)                                             \
  X(GETPOINT, void,                                                                                                   \
    (QM_IN(int32_t, cursor), QM_IN(float, x0), QM_IN(float, y0), QM_OUT(float, x), QM_OUT(float, y),                  \
     QM_IO(int32_t, status)),                                                                                         \
    (cursor, x0, y0, x, y, status), PLAIN)                                                                            \
  X(SEGTRACK, void,                                                                                                   \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, a), QM_IN(float, b)),       \
    (x1, y1, x2, y2, a, b), PLAIN)                                                                                    \
  X(SEGDONE, void,                                                                                                    \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, a), QM_IN(float, b)),       \
    (x1, y1, x2, y2, a, b), PLAIN)                                                                                    \
  X(GETWINDOW, void,                                                                                                  \
    (QM_OUT(float, x1), QM_OUT(float, y1), QM_OUT(float, x2), QM_OUT(float, y2), QM_IO(int32_t, status)),             \
    (x1, y1, x2, y2, status), PLAIN)                                                                                  \
  X(GETFENCE, void,                                                                                                   \
    (QM_OUT(int32_t, n), QM_OUT_ARRAY(float, x), QM_OUT_ARRAY(float, y), QM_IO(int32_t, status)),                     \
    (n, x, y, status), PLAIN)                                                                                         \
  X(GETPICKBOX, void,                                                                                                 \
    (QM_OUT(int32_t, cursor), QM_OUT(float, half), QM_OUT(float, third)),                                             \
    (cursor, half, third), PLAIN)                                                                                     \
  X(GETAPERTURE, void, (QM_OUT(int32_t, cursor), QM_OUT(float, aperture)), (cursor, aperture), PLAIN)                 \
  X(STOREMODE, void, (QM_IO(int32_t, mode)), (mode), PLAIN)                                                           \
  X(SETANGLES, void, (QM_IN(int32_t, n), QM_IN_ARRAY(float, angles)), (n, angles), PLAIN)                             \
  X(3DSTYLE, void, (QM_IN(int32_t, style)), (style), PLAIN)                                                           \
  X(SETSTEPS, void, (QM_IN(float, s1), QM_IN(float, s2), QM_IN(float, s3)), (s1, s2, s3), PLAIN)                      \
  X(XORMODE, void, (QM_IO(int32_t, on)), (on), PLAIN)                                                                 \
  X(FIGSETUPB, void, (QM_IN(int32_t, value)), (value), PLAIN)                                                         \
  X(KINDLABELMODE, void, (QM_IN(int32_t, mode)), (mode), PLAIN)                                                       \
  X(ESCAPED, int32_t, (), (), PLAIN)                                                                                  \
  X(PROMPT, void, (QM_IN_TEXT(text)), (text, text_size), PLAIN)                                                       \
  X(CLEARPROMPT, void, (), (), PLAIN)                                                                                 \
  X(SETWINDOW, void,                                                                                                  \
    (QM_IN(int32_t, w), QM_IN(int32_t, h), QM_IN(float, wx), QM_IN(float, wy), QM_IN(float, ox), QM_IN(float, oy)),   \
    (w, h, wx, wy, ox, oy), PLAIN)                                                                                    \
  X(REDRAW, void, (), (), PLAIN)                                                                                      \
  X(ENDTAG, void, (), (), PLAIN)                                                                                      \
  X(3DBEGIN, void, (), (), PLAIN)                                                                                     \
  X(ZOOMALL, void, (), (), PLAIN)                                                                                     \
  X(TITLETEXT, void,                                                                                                  \
    (QM_OUT(int32_t, n), QM_IN_TEXT(t10), QM_OUT_TEXT(buf)),                                                          \
    (n, t10, t10_size, buf, buf_size), PLAIN)                                                                         \
  X(GETWORKNAME, void, (QM_OUT_TEXT(folder), QM_OUT(int32_t, length)), (folder, folder_size, length), PLAIN)          \
  X(COPYFIG, void, (QM_IN_TEXT(from), QM_IN_TEXT(to)), (from, from_size, to, to_size), PLAIN)                         \
  X(OPENFIG, void,                                                                                                    \
    (QM_IN(int32_t, figure), QM_IN_TEXT(name), QM_IN(int32_t, length)),                                               \
    (figure, name, name_size, length), PLAIN)                                                                         \
  X(SAVEFIG, void, (), (), PLAIN)                                                                                     \
  X(GETUNIT, void, (QM_OUT(int32_t, unit)), (unit), PLAIN)                                                            \
  X(FREEUNIT, void, (QM_IN(int32_t, unit)), (unit), PLAIN)                                                            \
  X(CURFIGURE, void, (QM_IO(int32_t, figure)), (figure), PLAIN)                                                       \
  X(PURGE, void, (), (), PLAIN)                                                                                       \
  X(3DFIGURE, void, (QM_IN(int32_t, figure)), (figure), PLAIN)                                                        \
  X(NEXTENTITY, void, (QM_IN(int32_t, figure), QM_IO(int32_t, entity)), (figure, entity), PLAIN)                      \
  X(GETKEYSTR, void,                                                                                                  \
    (QM_IN_TEXT(key), QM_IN(int32_t, kind), QM_OUT_TEXT(value), QM_OUT(int32_t, length)),                             \
    (key, key_size, kind, value, value_size, length), PLAIN)                                                          \
  X(TITLEITEM, void,                                                                                                  \
    (QM_IN_TEXT(name), QM_IN(int32_t, id), QM_OUT_ARRAY(float, e), QM_OUT(int32_t, err)),                             \
    (name, name_size, id, e, err), PLAIN)                                                                             \
  X(CLEARLAYER, void, (QM_IN(int32_t, layer)), (layer), PLAIN)                                                        \
  X(LAYERONOFF, void, (QM_IN(int32_t, layer), QM_IN(int32_t, on)), (layer, on), PLAIN)                                \
  X(LAYERSONOFF, void,                                                                                                \
    (QM_IN(int32_t, n), QM_IN_ARRAY(int32_t, layers), QM_IN_ARRAY(int32_t, flags)),                                   \
    (n, layers, flags), PLAIN)                                                                                        \
  X(PICKDETAIL, void,                                                                                                 \
    (QM_IN(int32_t, mode), QM_OUT(int32_t, kind), QM_OUT(float, x), QM_OUT(float, y), QM_OUT(int32_t, status)),       \
    (mode, kind, x, y, status), PLAIN)                                                                                \
  X(DELENTITY, void, (QM_IN(int32_t, entity)), (entity), PLAIN)                                                       \
  X(GETENTITY, void,                                                                                                  \
    (QM_IN(int32_t, entity), QM_OUT(int32_t, kind), QM_IN(int32_t, room), QM_OUT(int32_t, n),                         \
     QM_OUT_ARRAY(float, x), QM_OUT_ARRAY(float, y), QM_OUT_ARRAY(float, z), QM_OUT_TEXT(text),                       \
     QM_OUT(int32_t, length), QM_OUT_ARRAY(float, sizes), QM_OUT_ARRAY(int32_t, attrs), QM_OUT(int32_t, status)),     \
    (entity, kind, room, n, x, y, z, text, text_size, length, sizes, attrs, status), PLAIN)                           \
  X(GETBOXDRAG, void,                                                                                                 \
    (QM_OUT(int32_t, first), QM_OUT(int32_t, layer), QM_OUT(int32_t, line_type), QM_OUT(int32_t, width),              \
     QM_OUT(int32_t, colour), QM_OUT(int32_t, tag), QM_OUT(int32_t, status)),                                         \
    (first, layer, line_type, width, colour, tag, status), PLAIN)                                                     \
  X(ANGLE, void,                                                                                                      \
    (QM_OUT(float, a), QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2)),                       \
    (a, x1, y1, x2, y2), PLAIN)                                                                                       \
  X(SEGINTERSECT, void,                                                                                               \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, x3), QM_IN(float, y3),      \
     QM_IN(float, x4), QM_IN(float, y4), QM_IN(float, tol), QM_OUT(float, x), QM_OUT(float, y), QM_OUT(int32_t, f1),  \
     QM_OUT(int32_t, f2)),                                                                                            \
    (x1, y1, x2, y2, x3, y3, x4, y4, tol, x, y, f1, f2), PLAIN)                                                       \
  X(DIVIDEGEOM, void,                                                                                                 \
    (QM_IO(float, xc), QM_IO(float, yc), QM_IN(float, r), QM_IN(float, a1), QM_IN(float, a2), QM_IN(float, xc2),      \
     QM_IN(float, yc2), QM_IN(float, r2), QM_IN(float, b1), QM_IN(float, b2), QM_IN(float, tol),                      \
     QM_OUT(int32_t, flag)),                                                                                          \
    (xc, yc, r, a1, a2, xc2, yc2, r2, b1, b2, tol, flag), PLAIN)                                                      \
  X(CMPNTGEOMA, void,                                                                                                 \
    (QM_IO(float, v1), QM_IO(float, v2), QM_IO(float, v3), QM_IO(float, v4), QM_IO(float, v5), QM_IO(float, v6),      \
     QM_IO(float, v7), QM_IO(float, v8), QM_IO(float, v9), QM_IO(float, v10), QM_IO(float, v11), QM_IO(float, v12)),  \
    (v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12), PLAIN)                                                       \
  X(SEGPROJECT, void,                                                                                                 \
    (QM_IN(float, xc), QM_IN(float, yc), QM_IN(float, r), QM_IN(float, a1), QM_IN(float, a2), QM_IO(float, x),        \
     QM_IO(float, y), QM_IO(float, x2), QM_IO(float, y2), QM_IN(float, tol), QM_IO(int32_t, flag)),                   \
    (xc, yc, r, a1, a2, x, y, x2, y2, tol, flag), PLAIN)                                                              \
  X(PTSEGDIST2, void,                                                                                                 \
    (QM_OUT(float, d), QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, px),      \
     QM_IN(float, py)),                                                                                               \
    (d, x1, y1, x2, y2, px, py), PLAIN)                                                                               \
  X(PTSEGDIST, void,                                                                                                  \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, px), QM_IN(float, py),      \
     QM_IN(float, tol), QM_OUT(float, fx), QM_OUT(float, fy), QM_OUT(float, d)),                                      \
    (x1, y1, x2, y2, px, py, tol, fx, fy, d), PLAIN)                                                                  \
  X(PTINPOLY, void,                                                                                                   \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, px), QM_IN(float, py),             \
     QM_OUT(int32_t, f)),                                                                                             \
    (n, x, y, px, py, f), PLAIN)                                                                                      \
  X(WASREDRAWN, void, (QM_OUT(int32_t, flag)), (flag), PLAIN)                                                         \
  X(DRAWTODC, int32_t,                                                                                                \
    (QM_VALUE(int32_t, dc), QM_VALUE(int32_t, left), QM_VALUE(int32_t, top), QM_VALUE(int32_t, right),                \
     QM_VALUE(int32_t, bottom), QM_VALUE(int32_t, on)),                                                               \
    (dc, left, top, right, bottom, on), SPECIAL)                                                                      \
  X(DIMLINE, void,                                                                                                    \
    (QM_IN(int32_t, c), QM_IN_TEXT(text), QM_IN_ARRAY(float, block), QM_IN(float, x1), QM_IN(float, y1),              \
     QM_IN(float, x2), QM_IN(float, y2), QM_IN(int32_t, zero), QM_IN(float, r1), QM_IN(float, r2),                    \
     QM_IN(int32_t, code)),                                                                                           \
    (c, text, text_size, block, x1, y1, x2, y2, zero, r1, r2, code), PLAIN)                                           \
  X(FIGFILENAME, void,                                                                                                \
    (QM_IN(int32_t, figure), QM_OUT_TEXT(name), QM_OUT(int32_t, length)),                                             \
    (figure, name, name_size, length), PLAIN)                                                                         \
  X(LAYERCOUNT, void,                                                                                                 \
    (QM_IN(int32_t, zero), QM_IN(int32_t, layer), QM_OUT(int32_t, count)),                                            \
    (zero, layer, count), PLAIN)                                                                                      \
  X(LABELCIRCLEPOS, void,                                                                                             \
    (QM_IN(float, x), QM_IN(float, y), QM_IN(float, angle), QM_IN(float, move), QM_OUT(float, xc),                    \
     QM_OUT(float, yc)),                                                                                              \
    (x, y, angle, move, xc, yc), PLAIN)                                                                               \
  X(TEXTWIDTH, int32_t, (QM_IN_TEXT(text)), (text, text_size), PLAIN)                                                 \
  X(PTINPOLYTOL, void,                                                                                                \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, px), QM_IN(float, py),             \
     QM_OUT(int32_t, f), QM_IN(float, tol)),                                                                          \
    (n, x, y, px, py, f, tol), PLAIN)                                                                                 \
  X(3DMODE, void, (QM_IN(float, value)), (value), PLAIN)                                                              \
  X(CLOSE3D, void, (), (), PLAIN)                                                                                     \
  X(IS3DOPEN, int32_t, (), (), PLAIN)                                                                                 \
  X(DIST, float, (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2)), (x1, y1, x2, y2), PLAIN)   \
  X(CMPNTGEOMB, void,                                                                                                 \
    (QM_IN(float, x1), QM_IN(float, y1), QM_IN(float, x2), QM_IN(float, y2), QM_IN(float, offset),                    \
     QM_IN(int32_t, mode), QM_OUT(float, ox1), QM_OUT(float, oy1), QM_OUT(float, ox2), QM_OUT(float, oy2)),           \
    (x1, y1, x2, y2, offset, mode, ox1, oy1, ox2, oy2), PLAIN)                                                        \
  X(POLYOFFSET, void,                                                                                                 \
    (QM_IN(int32_t, n), QM_IO_ARRAY(float, x), QM_IO_ARRAY(float, y), QM_IN(float, tol), QM_IN(float, distance)),     \
    (n, x, y, tol, distance), PLAIN)                                                                                  \
  X(ARCPOLY, void,                                                                                                    \
    (QM_IN(float, xc), QM_IN(float, yc), QM_IN(float, angle), QM_IN(float, c), QM_IN(float, a), QM_IN(float, b),      \
     QM_IN(float, w1), QM_IN(float, w2), QM_IN(float, w3), QM_IN(float, w4), QM_OUT(int32_t, n),                      \
     QM_OUT_ARRAY(float, x), QM_OUT_ARRAY(float, y), QM_OUT_ARRAY(float, bulge), QM_OUT(int32_t, seg)),               \
    (xc, yc, angle, c, a, b, w1, w2, w3, w4, n, x, y, bulge, seg), PLAIN)                                             \
  X(POLYGEOM, void,                                                                                                   \
    (QM_IN(float, x), QM_IN(float, y), QM_IN(float, width), QM_IN(float, length), QM_IN(float, angle),                \
     QM_IO(int32_t, n), QM_OUT_ARRAY(float, px), QM_OUT_ARRAY(float, py)),                                            \
    (x, y, width, length, angle, n, px, py), PLAIN)                                                                   \
  X(LENTRIM, int32_t, (QM_IN_TEXT(text)), (text, text_size), PLAIN)                                                   \
  X(PILEGEOM, void,                                                                                                   \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, bulge),                      \
     QM_IN(int32_t, mode)),                                                                                           \
    (n, x, y, bulge, mode), PLAIN)                                                                                    \
  X(REALPAIRA, float, (QM_IN(int32_t, n), QM_IN_ARRAY(float, v)), (n, v), PLAIN)                                      \
  X(REALPAIRB, float, (QM_IN(int32_t, n), QM_IN_ARRAY(float, v)), (n, v), PLAIN)                                      \
  X(CODEMARK, void,                                                                                                   \
    (QM_IN(float, x), QM_IN(float, y), QM_IN(int32_t, number), QM_IN(float, size), QM_IN(float, scale),               \
     QM_IN(int32_t, k)),                                                                                              \
    (x, y, number, size, scale, k), PLAIN)                                                                            \
  X(TEXTSTYLE, void, (QM_IN_TEXT(text)), (text, text_size), PLAIN)                                                    \
  X(RAFTTEST, void,                                                                                                   \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, px), QM_IN(float, py),             \
     QM_OUT(int32_t, result)),                                                                                        \
    (n, x, y, px, py, result), PLAIN)                                                                                 \
  X(BRICKSECTGEOM, void, (QM_IO(float, p), QM_IO(float, q)), (p, q), PLAIN)                                           \
  X(SECTSTEPGEOM, void,                                                                                               \
    (QM_IO(int32_t, n), QM_IO_ARRAY(float, x), QM_IO_ARRAY(float, y), QM_IN(float, tol)),                             \
    (n, x, y, tol), PLAIN)                                                                                            \
  X(COLGEOMA, void,                                                                                                   \
    (QM_IN_ARRAY(float, section), QM_OUT(int32_t, n), QM_OUT_ARRAY(float, x), QM_OUT_ARRAY(float, y)),                \
    (section, n, x, y), PLAIN)                                                                                        \
  X(SETLAYER, void, (QM_IN_TEXT(name)), (name, name_size), PLAIN)                                                     \
  X(NUMTEXT, void, (QM_OUT(int32_t, n), QM_OUT_ARRAY(char, text), QM_IN(int32_t, value)), (n, text, value), SPECIAL)  \
  X(RAFTSHAPEGEOM, void,                                                                                              \
    (QM_IO(int32_t, parts), QM_IO_ARRAY(int32_t, starts), QM_IO_ARRAY(float, x), QM_IO_ARRAY(float, y),               \
     QM_IN(int32_t, n2), QM_IN_ARRAY(float, x2), QM_IN_ARRAY(float, y2), QM_IN(int32_t, flag)),                       \
    (parts, starts, x, y, n2, x2, y2, flag), PLAIN)                                                                   \
  X(WALLFOOTGEOM, void, (QM_IN(float, selector), QM_OUT(float, a), QM_OUT(float, c)), (selector, a, c), PLAIN)        \
  X(RAFTDRAWA, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, z), QM_IN(int32_t, mode)),   \
    (n, x, y, z, mode), PLAIN)                                                                                        \
  X(RAFTDRAWB, void,                                                                                                  \
    (QM_IO(int32_t, parts), QM_IO_ARRAY(int32_t, starts), QM_IO_ARRAY(float, x), QM_IO_ARRAY(float, y),               \
     QM_IN(int32_t, n2), QM_IN_ARRAY(float, x2), QM_IN_ARRAY(float, y2), QM_IN(int32_t, flag)),                       \
    (parts, starts, x, y, n2, x2, y2, flag), PLAIN)                                                                   \
  X(WALLCOUNTGEOM, int32_t,                                                                                           \
    (QM_IN(int32_t, node), QM_IN(int32_t, grid), QM_IN_ARRAY(int16_t, axis), QM_IN_ARRAY(int32_t, index)),            \
    (node, grid, axis, index), PLAIN)                                                                                 \
  X(RAFTCORNERA, void,                                                                                                \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN_ARRAY(float, a),                          \
     QM_IN_ARRAY(int32_t, b), QM_OUT(int32_t, n2), QM_OUT_ARRAY(float, x2), QM_OUT_ARRAY(float, y2),                  \
     QM_OUT_ARRAY(int32_t, b2)),                                                                                      \
    (n, x, y, a, b, n2, x2, y2, b2), PLAIN)                                                                           \
  X(JOINTDRAW, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, xc), QM_IN(float, yc),             \
     QM_OUT(float, a)),                                                                                               \
    (n, x, y, xc, yc, a), PLAIN)                                                                                      \
  X(RAFTDRAWC, void,                                                                                                  \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_OUT(float, area), QM_OUT(float, cx),         \
     QM_OUT(float, cy)),                                                                                              \
    (n, x, y, area, cx, cy), PLAIN)                                                                                   \
  X(SIDEBEAMGEOM, void,                                                                                               \
    (QM_IN(int32_t, n), QM_IN_ARRAY(int32_t, inodes), QM_IN_ARRAY(int32_t, jnodes), QM_OUT_ARRAY(int32_t, order),     \
     QM_OUT_ARRAY(int32_t, reversed), QM_OUT(int32_t, count), QM_OUT(int32_t, chains),                                \
     QM_OUT_ARRAY(int32_t, starts), QM_IN(int32_t, room), QM_OUT(int32_t, status)),                                   \
    (n, inodes, jnodes, order, reversed, count, chains, starts, room, status), PLAIN)                                 \
  X(FIGSETUPC, void, (QM_IN(int32_t, value)), (value), PLAIN)                                                         \
  X(COLGEOMB, void,                                                                                                   \
    (QM_IN_ARRAY(qmp::COLUMN_PLACE_RECORD, column), QM_IN_ARRAY(float, nodes), QM_OUT(float, x), QM_OUT(float, y),    \
     QM_OUT(float, angle), QM_OUT(int32_t, status)),                                                                  \
    (column, nodes, x, y, angle, status), PLAIN)                                                                      \
  X(RAFTCORNERB, void,                                                                                                \
    (QM_IN(float, xa1), QM_IN(float, ya1), QM_IN(float, xb1), QM_IN(float, yb1), QM_IN(int32_t, c1),                  \
     QM_IN(float, o1), QM_IN(float, xa2), QM_IN(float, ya2), QM_IN(float, xb2), QM_IN(float, yb2),                    \
     QM_IN(int32_t, c2), QM_IN(float, o2), QM_OUT(float, x1), QM_OUT(float, y1), QM_OUT(float, x2),                   \
     QM_OUT(float, y2), QM_IN(int32_t, code), QM_OUT(int32_t, flag), QM_IN_ARRAY(float, nodes)),                      \
    (xa1, ya1, xb1, yb1, c1, o1, xa2, ya2, xb2, yb2, c2, o2, x1, y1, x2, y2, code, flag, nodes), PLAIN)               \
  X(CMPNTREAL, float, (QM_IN(float, start), QM_IN(float, end), QM_IN(float, f)), (start, end, f), PLAIN)              \
  X(RAFTCORNERC, void,                                                                                                \
    (QM_IN(int32_t, grid), QM_IN(int32_t, w1), QM_IN(int32_t, w2), QM_OUT(int32_t, centre),                           \
     QM_IN_ARRAY(int16_t, axis), QM_IN_ARRAY(int32_t, index)),                                                        \
    (grid, w1, w2, centre, axis, index), PLAIN)                                                                       \
  X(COLWALLGEOM, void,                                                                                                \
    (QM_IN(int32_t, column), QM_OUT(int32_t, n), QM_OUT_ARRAY(float, x), QM_OUT_ARRAY(float, y),                      \
     QM_IN_ARRAY(qmp::HvGjBlock, sections), QM_IN_ARRAY(qmp::COLUMN_PLACE_RECORD, columns),                           \
     QM_IN_ARRAY(float, nodes), QM_IN(int32_t, count)),                                                               \
    (column, n, x, y, sections, columns, nodes, count), PLAIN)                                                        \
  X(SOLIDDRAWA, void,                                                                                                 \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_IN(float, xa), QM_IN(float, ya),             \
     QM_IN(float, za), QM_IN(float, xb), QM_IN(float, yb), QM_IN(float, zb), QM_IN(int32_t, flag),                    \
     QM_IN(int32_t, style)),                                                                                          \
    (n, x, y, xa, ya, za, xb, yb, zb, flag, style), PLAIN)                                                            \
  X(SOLIDDRAWB, void,                                                                                                 \
    (QM_IN(int32_t, n1), QM_IN_ARRAY(float, x1), QM_IN_ARRAY(float, y1), QM_IN(float, z1), QM_IN(int32_t, n2),        \
     QM_IN_ARRAY(float, x2), QM_IN_ARRAY(float, y2), QM_IN(float, z2), QM_IN(int32_t, work), QM_IN(int32_t, style)),  \
    (n1, x1, y1, z1, n2, x2, y2, z2, work, style), PLAIN)                                                             \
  X(SOLIDDRAWC, void,                                                                                                 \
    (QM_IN(int32_t, n1), QM_IN_ARRAY(float, x1), QM_IN_ARRAY(float, y1), QM_IN(float, z1), QM_IN(int32_t, n2),        \
     QM_IN_ARRAY(float, x2), QM_IN_ARRAY(float, y2), QM_IN(float, z2), QM_IN(int32_t, code)),                         \
    (n1, x1, y1, z1, n2, x2, y2, z2, code), PLAIN)                                                                    \
  X(SOLIDDRAWD, void,                                                                                                 \
    (QM_IN(int32_t, n), QM_IN_ARRAY(float, x), QM_IN_ARRAY(float, y), QM_OUT(float, px), QM_OUT(float, py)),          \
    (n, x, y, px, py), PLAIN)                                                                                         \
  X(GETLINETYPE, void,                                                                                                \
    (QM_IN_TEXT(name), QM_OUT_ARRAY(float, pattern), QM_OUT(int32_t, n)),                                             \
    (name, name_size, pattern, n), PLAIN)                                                                             \
  X(SETPRODUCT, void, (QM_IN_TEXT(tag)), (tag, tag_size), PLAIN)                                                      \
  X(SORTLIST, void, (QM_VALUE(int32_t, n), QM_IO_ARRAY(int32_t, list)), (n, list), SPECIAL)                           \
  X(FIGSETUPA, void, (), (), PLAIN)                                                                                   \
  X(CMPNTGEOMC, void,                                                                                                 \
    (QM_IO(float, v1), QM_IO(float, v2), QM_IO(float, v3), QM_IO(float, v4), QM_IO(float, v5), QM_IO(float, v6),      \
     QM_IO(float, v7), QM_IO(float, v8), QM_IO(float, v9), QM_IO(float, v10), QM_IO(float, v11), QM_IO(float, v12),   \
     QM_IO(float, v13)),                                                                                              \
    (v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13), PLAIN)

