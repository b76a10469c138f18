// The host graphics object's table of operations, in the order of its table of virtual operations.
// One row per operation; the abstract host interface, the module's CFG_ wrappers and the tracing
// dispatch of the stand-in are all generated from these rows, so no row can drift between them.
//
// Row: X(NAME, RESULT, (parameters as the host receives them), (the same names), FORM); the host
// object's method is op_NAME, the module's wrapper CFG_NAME.
//   FORM is PLAIN (the wrapper forwards the same arguments) or SPECIAL (the wrapper is written by
//   hand in core/cfg.cpp: NUMTEXT, DRAWTODC, SORTLIST).
//
// Conventions of every row:
//   - I4 values are int32_t&, R4 values float&, arrays are pointers to their first element; all
//     coordinates are plan millimetres, angles degrees counter-clockwise from +x unless a row says
//     otherwise.
//   - A text travels as its characters and its declared size (by value, never changed): `const char*`
//     for a text the host reads, `char*` for a buffer the host writes, which it never writes past its
//     size. Where the row also has a length word of its own, that word follows as its own argument.
//   - Results: "-" rows return void; I4 rows int32_t; R4 rows float.
//
// Meaning of the rows whose host table gives only a count of values, as the module's callers use
// them (argument order, in/out, result). "out" arguments are written by the host; all others read.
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
//   BAR3D         count, x[], y[], z[], holes, starts[holes] (I4), style: one face with holes.
//   FACE3D        n, x[n], y[n], x1, y1, z1, x2, y2, z2, factor (R4), mode (I4): the plane section
//                 (centre first, then the corners, the first again) swept from point 1 to point 2.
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
//   ARCPOLY       xc, yc, angle, c, a, b, w1..w4 (R4), n (I4 out), x, y, bulge (R4[] out), seg (I4
//                 out): the outline of a shaped pile section, at most 16 points.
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
//                 outline as COLGEOMA's, turned by its angle and placed at its node plus its offset;
//                 n = 0 for a column without a section.
//   SOLIDDRAWA    n, x[], y[], xa, ya, za, xb, yb, zb, flag (I4), style (I4).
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

#define QM_HOST_GRAPHICS_OPERATIONS(X)                                                                  \
  X(AFTEROPEN, void, (), (), PLAIN)                                                                     \
  X(PEN, void, (int32_t & layer, int32_t & line_type, int32_t & width, int32_t & colour, int32_t & tag), \
    (layer, line_type, width, colour, tag), PLAIN)                                                      \
  X(TITLEFIELD, void, (int32_t & id, int32_t & one, float& a, float& b, float& c, float* t),            \
    (id, one, a, b, c, t), PLAIN)                                                                       \
  X(LAYERNAME, void, (int32_t & layer, int32_t & nchars, const char* name, int32_t name_size),          \
    (layer, nchars, name, name_size), PLAIN)                                                            \
  X(SETXFORM, void, (float* t), (t), PLAIN)                                                             \
  X(RESETXFORM, void, (), (), PLAIN)                                                                    \
  X(SETLINETYPE, void, (int32_t & type, int32_t & n, float* pattern), (type, n, pattern), PLAIN)       \
  X(SETDISPMODE, void, (int32_t & mode), (mode), PLAIN)                                                 \
  X(MARKPOINT, void, (float& x, float& y), (x, y), PLAIN)                                               \
  X(LINE, void, (float& x1, float& y1, float& x2, float& y2), (x1, y1, x2, y2), PLAIN)                 \
  X(POLYLINE, void, (int32_t & n, float* x, float* y), (n, x, y), PLAIN)                                \
  X(ARC, void, (float& xc, float& yc, float& r, float& a1, float& a2), (xc, yc, r, a1, a2), PLAIN)      \
  X(CIRCLE, void, (float& xc, float& yc, float& r), (xc, yc, r), PLAIN)                                 \
  X(FILLCIRCLE, void, (float& x, float& y, float& r, int32_t& mode), (x, y, r, mode), PLAIN)           \
  X(TEXT, void,                                                                                         \
    (int32_t & nchars, const char* text, int32_t text_size, float& x, float& y, float& height,         \
     float& width, int32_t& halign, int32_t& valign, float& angle),                                     \
    (nchars, text, text_size, x, y, height, width, halign, valign, angle), PLAIN)                       \
  X(TEXT2, void,                                                                                        \
    (int32_t & nchars, const char* text, int32_t text_size, float& x, float& y, float& height,         \
     float& width, int32_t& halign, int32_t& valign, float& angle),                                     \
    (nchars, text, text_size, x, y, height, width, halign, valign, angle), PLAIN)                       \
  X(HATCH, void, (int32_t & n, float* x, float* y, int32_t& pattern), (n, x, y, pattern), PLAIN)       \
  X(LINE3D, void, (float& x1, float& y1, float& z1, float& x2, float& y2, float& z2),                  \
    (x1, y1, z1, x2, y2, z2), PLAIN)                                                                    \
  X(ELLIPARC, void,                                                                                     \
    (float& x, float& y, float& z, float& r1, float& a1, float& a2, float& h, float& r2, int32_t& mode), \
    (x, y, z, r1, a1, a2, h, r2, mode), PLAIN)                                                          \
  X(CMPNTFACE, void,                                                                                    \
    (int32_t & n, float* u, float* v, float& cx, float& cy, float& z, float& r, float& a1, float& a2,  \
     float& s, int32_t& mode),                                                                          \
    (n, u, v, cx, cy, z, r, a1, a2, s, mode), PLAIN)                                                    \
  X(CAPSOLIDA, void, (int32_t & n, float* x, float* y, float* z, int32_t& mode), (n, x, y, z, mode), PLAIN) \
  X(CAPSOLIDB, void, (int32_t & n, float* x, float* y, float* z, int32_t& mode), (n, x, y, z, mode), PLAIN) \
  X(BAR3D, void,                                                                                        \
    (int32_t & count, float* x, float* y, float* z, int32_t& holes, int32_t* starts, int32_t& style),   \
    (count, x, y, z, holes, starts, style), PLAIN)                                                      \
  X(FACE3D, void,                                                                                       \
    (int32_t & n, float* x, float* y, float& x1, float& y1, float& z1, float& x2, float& y2, float& z2, \
     float& factor, int32_t& mode),                                                                     \
    (n, x, y, x1, y1, z1, x2, y2, z2, factor, mode), PLAIN)                                             \
  X(SETVIEWPORT, void, (int32_t & x0, int32_t & x1, int32_t & y0, int32_t & y1, int32_t & mode),       \
    (x0, x1, y0, y1, mode), PLAIN)                                                                      \
  X(CLEARINPUT, void, (), (), PLAIN)                                                                    \
  X(3DEXTENTS, void, (float& x1, float& y1, float& z1, float& x2, float& y2, float& z2),               \
    (x1, y1, z1, x2, y2, z2), PLAIN)                                                                    \
  X(MSGWAIT, void, (int32_t & a, int32_t & b), (a, b), PLAIN)                                           \
  X(GETPOINT, void, (int32_t & cursor, float& x0, float& y0, float& x, float& y, int32_t& status),     \
    (cursor, x0, y0, x, y, status), PLAIN)                                                              \
  X(SEGTRACK, void, (float& x1, float& y1, float& x2, float& y2, float& a, float& b),                  \
    (x1, y1, x2, y2, a, b), PLAIN)                                                                      \
  X(SEGDONE, void, (float& x1, float& y1, float& x2, float& y2, float& a, float& b),                   \
    (x1, y1, x2, y2, a, b), PLAIN)                                                                      \
  X(GETWINDOW, void, (float& x1, float& y1, float& x2, float& y2, int32_t& status),                    \
    (x1, y1, x2, y2, status), PLAIN)                                                                    \
  X(GETFENCE, void, (int32_t & n, float* x, float* y, int32_t& status), (n, x, y, status), PLAIN)      \
  X(GETPICKBOX, void, (int32_t & cursor, float& half, float& third), (cursor, half, third), PLAIN)     \
  X(GETAPERTURE, void, (int32_t & cursor, float& aperture), (cursor, aperture), PLAIN)                 \
  X(STOREMODE, void, (int32_t & mode), (mode), PLAIN)                                                   \
  X(SETANGLES, void, (int32_t & n, float* angles), (n, angles), PLAIN)                                  \
  X(3DSTYLE, void, (int32_t & style), (style), PLAIN)                                                   \
  X(SETSTEPS, void, (float& s1, float& s2, float& s3), (s1, s2, s3), PLAIN)                             \
  X(XORMODE, void, (int32_t & on), (on), PLAIN)                                                         \
  X(FIGSETUPB, void, (int32_t & value), (value), PLAIN)                                                 \
  X(KINDLABELMODE, void, (int32_t & mode), (mode), PLAIN)                                               \
  X(ESCAPED, int32_t, (), (), PLAIN)                                                                    \
  X(PROMPT, void, (const char* text, int32_t text_size), (text, text_size), PLAIN)                      \
  X(CLEARPROMPT, void, (), (), PLAIN)                                                                   \
  X(SETWINDOW, void, (int32_t & w, int32_t & h, float& wx, float& wy, float& ox, float& oy),           \
    (w, h, wx, wy, ox, oy), PLAIN)                                                                      \
  X(REDRAW, void, (), (), PLAIN)                                                                        \
  X(ENDTAG, void, (), (), PLAIN)                                                                        \
  X(3DBEGIN, void, (), (), PLAIN)                                                                       \
  X(ZOOMALL, void, (), (), PLAIN)                                                                       \
  X(TITLETEXT, void, (int32_t & n, char* t10, int32_t t10_size, char* buf, int32_t buf_size),          \
    (n, t10, t10_size, buf, buf_size), PLAIN)                                                           \
  X(GETWORKNAME, void, (char* folder, int32_t folder_size, int32_t& length), (folder, folder_size, length), PLAIN) \
  X(COPYFIG, void, (const char* from, int32_t from_size, const char* to, int32_t to_size),             \
    (from, from_size, to, to_size), PLAIN)                                                              \
  X(OPENFIG, void, (int32_t & figure, const char* name, int32_t name_size, int32_t& length),           \
    (figure, name, name_size, length), PLAIN)                                                           \
  X(SAVEFIG, void, (), (), PLAIN)                                                                       \
  X(GETUNIT, void, (int32_t & unit), (unit), PLAIN)                                                     \
  X(FREEUNIT, void, (int32_t & unit), (unit), PLAIN)                                                    \
  X(CURFIGURE, void, (int32_t & figure), (figure), PLAIN)                                               \
  X(PURGE, void, (), (), PLAIN)                                                                         \
  X(3DFIGURE, void, (int32_t & figure), (figure), PLAIN)                                                \
  X(NEXTENTITY, void, (int32_t & figure, int32_t & entity), (figure, entity), PLAIN)                    \
  X(GETKEYSTR, void,                                                                                    \
    (const char* key, int32_t key_size, int32_t& kind, char* value, int32_t value_size, int32_t& length), \
    (key, key_size, kind, value, value_size, length), PLAIN)                                            \
  X(TITLEITEM, void, (const char* name, int32_t name_size, int32_t& id, float* e, int32_t& err),       \
    (name, name_size, id, e, err), PLAIN)                                                               \
  X(CLEARLAYER, void, (int32_t & layer), (layer), PLAIN)                                                \
  X(LAYERONOFF, void, (int32_t & layer, int32_t & on), (layer, on), PLAIN)                              \
  X(LAYERSONOFF, void, (int32_t & n, int32_t * layers, int32_t * flags), (n, layers, flags), PLAIN)     \
  X(PICKDETAIL, void, (int32_t & mode, int32_t & kind, float& x, float& y, int32_t& status),           \
    (mode, kind, x, y, status), PLAIN)                                                                  \
  X(DELENTITY, void, (int32_t & entity), (entity), PLAIN)                                               \
  X(GETENTITY, void,                                                                                    \
    (int32_t & entity, int32_t & kind, int32_t & room, int32_t & n, float* x, float* y, float* z,      \
     char* text, int32_t text_size, int32_t& length, float* sizes, int32_t* attrs, int32_t& status),    \
    (entity, kind, room, n, x, y, z, text, text_size, length, sizes, attrs, status), PLAIN)             \
  X(GETBOXDRAG, void,                                                                                   \
    (int32_t & first, int32_t & layer, int32_t & line_type, int32_t & width, int32_t & colour,          \
     int32_t & tag, int32_t & status),                                                                  \
    (first, layer, line_type, width, colour, tag, status), PLAIN)                                       \
  X(ANGLE, void, (float& a, float& x1, float& y1, float& x2, float& y2), (a, x1, y1, x2, y2), PLAIN)   \
  X(SEGINTERSECT, void,                                                                                 \
    (float& x1, float& y1, float& x2, float& y2, float& x3, float& y3, float& x4, float& y4, float& tol, \
     float& x, float& y, int32_t& f1, int32_t& f2),                                                     \
    (x1, y1, x2, y2, x3, y3, x4, y4, tol, x, y, f1, f2), PLAIN)                                         \
  X(DIVIDEGEOM, void,                                                                                   \
    (float& xc, float& yc, float& r, float& a1, float& a2, float& xc2, float& yc2, float& r2, float& b1, \
     float& b2, float& tol, int32_t& flag),                                                             \
    (xc, yc, r, a1, a2, xc2, yc2, r2, b1, b2, tol, flag), PLAIN)                                        \
  X(CMPNTGEOMA, void,                                                                                   \
    (float& v1, float& v2, float& v3, float& v4, float& v5, float& v6, float& v7, float& v8, float& v9, \
     float& v10, float& v11, float& v12),                                                               \
    (v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12), PLAIN)                                         \
  X(SEGPROJECT, void,                                                                                   \
    (float& xc, float& yc, float& r, float& a1, float& a2, float& x, float& y, float& x2, float& y2,    \
     float& tol, int32_t& flag),                                                                        \
    (xc, yc, r, a1, a2, x, y, x2, y2, tol, flag), PLAIN)                                                \
  X(PTSEGDIST2, void, (float& d, float& x1, float& y1, float& x2, float& y2, float& px, float& py),    \
    (d, x1, y1, x2, y2, px, py), PLAIN)                                                                 \
  X(PTSEGDIST, void,                                                                                    \
    (float& x1, float& y1, float& x2, float& y2, float& px, float& py, float& tol, float& fx, float& fy, \
     float& d),                                                                                         \
    (x1, y1, x2, y2, px, py, tol, fx, fy, d), PLAIN)                                                    \
  X(PTINPOLY, void, (int32_t & n, float* x, float* y, float& px, float& py, int32_t& f),               \
    (n, x, y, px, py, f), PLAIN)                                                                        \
  X(WASREDRAWN, void, (int32_t & flag), (flag), PLAIN)                                                  \
  X(DRAWTODC, int32_t, (int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t on), \
    (dc, left, top, right, bottom, on), SPECIAL)                                                        \
  X(DIMLINE, void,                                                                                      \
    (int32_t & c, const char* text, int32_t text_size, float* block, float& x1, float& y1, float& x2,  \
     float& y2, int32_t& zero, float& r1, float& r2, int32_t& code),                                    \
    (c, text, text_size, block, x1, y1, x2, y2, zero, r1, r2, code), PLAIN)                             \
  X(FIGFILENAME, void, (int32_t & figure, char* name, int32_t name_size, int32_t& length),             \
    (figure, name, name_size, length), PLAIN)                                                           \
  X(LAYERCOUNT, void, (int32_t & zero, int32_t & layer, int32_t & count), (zero, layer, count), PLAIN) \
  X(LABELCIRCLEPOS, void, (float& x, float& y, float& angle, float& move, float& xc, float& yc),       \
    (x, y, angle, move, xc, yc), PLAIN)                                                                 \
  X(TEXTWIDTH, int32_t, (const char* text, int32_t text_size), (text, text_size), PLAIN)                \
  X(PTINPOLYTOL, void, (int32_t & n, float* x, float* y, float& px, float& py, int32_t& f, float& tol), \
    (n, x, y, px, py, f, tol), PLAIN)                                                                   \
  X(3DMODE, void, (float& value), (value), PLAIN)                                                       \
  X(CLOSE3D, void, (), (), PLAIN)                                                                       \
  X(IS3DOPEN, int32_t, (), (), PLAIN)                                                                   \
  X(DIST, float, (float& x1, float& y1, float& x2, float& y2), (x1, y1, x2, y2), PLAIN)                 \
  X(CMPNTGEOMB, void,                                                                                   \
    (float& x1, float& y1, float& x2, float& y2, float& offset, int32_t& mode, float& ox1, float& oy1,  \
     float& ox2, float& oy2),                                                                           \
    (x1, y1, x2, y2, offset, mode, ox1, oy1, ox2, oy2), PLAIN)                                          \
  X(POLYOFFSET, void, (int32_t & n, float* x, float* y, float& tol, float& distance),                  \
    (n, x, y, tol, distance), PLAIN)                                                                    \
  X(ARCPOLY, void,                                                                                      \
    (float& xc, float& yc, float& angle, float& c, float& a, float& b, float& w1, float& w2, float& w3, \
     float& w4, int32_t& n, float* x, float* y, float* bulge, int32_t& seg),                            \
    (xc, yc, angle, c, a, b, w1, w2, w3, w4, n, x, y, bulge, seg), PLAIN)                               \
  X(POLYGEOM, void,                                                                                     \
    (float& x, float& y, float& width, float& length, float& angle, int32_t& n, float* px, float* py),  \
    (x, y, width, length, angle, n, px, py), PLAIN)                                                     \
  X(LENTRIM, int32_t, (const char* text, int32_t text_size), (text, text_size), PLAIN)                  \
  X(PILEGEOM, void, (int32_t & n, float* x, float* y, float* bulge, int32_t& mode), (n, x, y, bulge, mode), PLAIN) \
  X(REALPAIRA, float, (int32_t & n, float* v), (n, v), PLAIN)                                           \
  X(REALPAIRB, float, (int32_t & n, float* v), (n, v), PLAIN)                                           \
  X(CODEMARK, void, (float& x, float& y, int32_t& number, float& size, float& scale, int32_t& k),      \
    (x, y, number, size, scale, k), PLAIN)                                                              \
  X(TEXTSTYLE, void, (const char* text, int32_t text_size), (text, text_size), PLAIN)                   \
  X(RAFTTEST, void, (int32_t & n, float* x, float* y, float& px, float& py, int32_t& result),          \
    (n, x, y, px, py, result), PLAIN)                                                                   \
  X(BRICKSECTGEOM, void, (float& p, float& q), (p, q), PLAIN)                                           \
  X(SECTSTEPGEOM, void, (int32_t & n, float* x, float* y, float& tol), (n, x, y, tol), PLAIN)          \
  X(COLGEOMA, void, (const float* section, int32_t& n, float* x, float* y), (section, n, x, y), PLAIN) \
  X(SETLAYER, void, (const char* name, int32_t name_size), (name, name_size), PLAIN)                    \
  X(NUMTEXT, void, (int32_t & n, char* text, int32_t& value), (n, text, value), SPECIAL)                \
  X(RAFTSHAPEGEOM, void,                                                                                \
    (int32_t & parts, int32_t * starts, float* x, float* y, int32_t& n2, float* x2, float* y2,          \
     int32_t& flag),                                                                                    \
    (parts, starts, x, y, n2, x2, y2, flag), PLAIN)                                                     \
  X(WALLFOOTGEOM, void, (float& selector, float& a, float& c), (selector, a, c), PLAIN)                 \
  X(RAFTDRAWA, void, (int32_t & n, float* x, float* y, float* z, int32_t& mode), (n, x, y, z, mode), PLAIN) \
  X(RAFTDRAWB, void,                                                                                    \
    (int32_t & parts, int32_t * starts, float* x, float* y, int32_t& n2, float* x2, float* y2,          \
     int32_t& flag),                                                                                    \
    (parts, starts, x, y, n2, x2, y2, flag), PLAIN)                                                     \
  X(WALLCOUNTGEOM, int32_t, (int32_t & node, int32_t & grid, const int16_t* axis, const int32_t* index), \
    (node, grid, axis, index), PLAIN)                                                                   \
  X(RAFTCORNERA, void,                                                                                  \
    (int32_t & n, float* x, float* y, float* a, int32_t* b, int32_t& n2, float* x2, float* y2,          \
     int32_t* b2),                                                                                      \
    (n, x, y, a, b, n2, x2, y2, b2), PLAIN)                                                             \
  X(JOINTDRAW, void, (int32_t & n, float* x, float* y, float& xc, float& yc, float& a),                \
    (n, x, y, xc, yc, a), PLAIN)                                                                        \
  X(RAFTDRAWC, void, (int32_t & n, float* x, float* y, float& area, float& cx, float& cy),             \
    (n, x, y, area, cx, cy), PLAIN)                                                                     \
  X(SIDEBEAMGEOM, void,                                                                                 \
    (int32_t & n, const int32_t* inodes, const int32_t* jnodes, int32_t* order, int32_t* reversed,      \
     int32_t& count, int32_t& chains, int32_t* starts, int32_t& room, int32_t& status),                 \
    (n, inodes, jnodes, order, reversed, count, chains, starts, room, status), PLAIN)                   \
  X(FIGSETUPC, void, (int32_t & value), (value), PLAIN)                                                 \
  X(COLGEOMB, void,                                                                                     \
    (const qmp::COLUMN_PLACE_RECORD* column, const float* nodes, float& x, float& y, float& angle,  \
     int32_t& status),     \
    (column, nodes, x, y, angle, status), PLAIN)                                                        \
  X(RAFTCORNERB, void,                                                                                  \
    (float& xa1, float& ya1, float& xb1, float& yb1, int32_t& c1, float& o1, float& xa2, float& ya2,    \
     float& xb2, float& yb2, int32_t& c2, float& o2, float& x1, float& y1, float& x2, float& y2,        \
     int32_t& code, int32_t& flag, const float* nodes),                                                 \
    (xa1, ya1, xb1, yb1, c1, o1, xa2, ya2, xb2, yb2, c2, o2, x1, y1, x2, y2, code, flag, nodes), PLAIN) \
  X(CMPNTREAL, float, (float& start, float& end, float& f), (start, end, f), PLAIN)                     \
  X(RAFTCORNERC, void,                                                                                  \
    (int32_t & grid, int32_t & w1, int32_t & w2, int32_t & centre, const int16_t* axis,                 \
     const int32_t* index),                                                                             \
    (grid, w1, w2, centre, axis, index), PLAIN)                                                         \
  X(COLWALLGEOM, void,                                                                                  \
    (int32_t & column, int32_t & n, float* x, float* y, const qmp::HvGjBlock* sections,                \
     const qmp::COLUMN_PLACE_RECORD* columns, const float* nodes, int32_t& count),                                                               \
    (column, n, x, y, sections, columns, nodes, count), PLAIN)                                          \
  X(SOLIDDRAWA, void,                                                                                   \
    (int32_t & n, float* x, float* y, float& xa, float& ya, float& za, float& xb, float& yb, float& zb, \
     int32_t& flag, int32_t& style),                                                                    \
    (n, x, y, xa, ya, za, xb, yb, zb, flag, style), PLAIN)                                              \
  X(SOLIDDRAWB, void,                                                                                   \
    (int32_t & n1, float* x1, float* y1, float& z1, int32_t& n2, float* x2, float* y2, float& z2,       \
     int32_t& work, int32_t& style),                                                                    \
    (n1, x1, y1, z1, n2, x2, y2, z2, work, style), PLAIN)                                               \
  X(SOLIDDRAWC, void,                                                                                   \
    (int32_t & n1, float* x1, float* y1, float& z1, int32_t& n2, float* x2, float* y2, float& z2,       \
     int32_t& code),                                                                                    \
    (n1, x1, y1, z1, n2, x2, y2, z2, code), PLAIN)                                                      \
  X(SOLIDDRAWD, void, (int32_t & n, float* x, float* y, float& px, float& py), (n, x, y, px, py), PLAIN) \
  X(GETLINETYPE, void, (const char* name, int32_t name_size, float* pattern, int32_t& n),              \
    (name, name_size, pattern, n), PLAIN)                                                               \
  X(SETPRODUCT, void, (const char* tag, int32_t tag_size), (tag, tag_size), PLAIN)                      \
  X(SORTLIST, void, (int32_t n, int32_t* list), (n, list), SPECIAL)                                     \
  X(FIGSETUPA, void, (), (), PLAIN)                                                                     \
  X(CMPNTGEOMC, void,                                                                                   \
    (float& v1, float& v2, float& v3, float& v4, float& v5, float& v6, float& v7, float& v8, float& v9, \
     float& v10, float& v11, float& v12, float& v13),                                                   \
    (v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13), PLAIN)
