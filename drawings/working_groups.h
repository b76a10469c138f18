// Bar groups (mother bars) on the working drawing: a collapsed group is drawn as one representative
// member bar carrying the group's label and number; whole-plan routines expand every collapsed group
// for their time and collapse it afterwards; the user drags a group's representative across it.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// Every collapsed group in use (expanded flag 0) gets the flag 2 for the time of a whole-plan routine
// and its member bars in use the shown byte 2; groups the user expanded are left alone.
void OPEN_MATHERREIN();
// Every group in use with the flag 2 is collapsed again (0), its member bars in use shown 0.
void CLOSE_MATHERREIN();

// The pair as a scope: opens when it is made, closes however the routine that made it ends (Esc, a
// full store, a script that stopped).
class ExpandedGroups {
 public:
  ExpandedGroups() { OPEN_MATHERREIN(); }
  ~ExpandedGroups() { CLOSE_MATHERREIN(); }
  ExpandedGroups(const ExpandedGroups&) = delete;
  ExpandedGroups& operator=(const ExpandedGroups&) = delete;
};

// The members in use of group G in slot order, and its representative member: the field when it
// names a member in use, else found again as the drawing finds it; 0 when the group has no member.
std::vector<int32_t> group_members(int32_t g);
int32_t group_representative(int32_t g);

// Draws collapsed group G as its representative member (found again by the group's stored line when
// its field is negative, as a reread slab data file leaves it; else the member nearest the members'
// centre) with the group's label style, side and layer, and the group number in the circle (the
// member's own mark while exclusive-or drawing is on). A group with no member in use draws nothing.
// The member comes into the working bar record; its middle line becomes the group's line.
void DRAW_WORKING_SINGLEMOTHERREINSITE(const int32_t& g);

// Only the content label of group G, with its number in the circle: MODE 0 in colour 0 (erasing what
// a label-placing command drew), any other value in the label colour.
void LABEL_MOTHERREINCONTEXT_STRING(const int32_t& g, const int32_t& mode);

// Drags the representative of through-bar group G (or of support-bar group G along its support
// lines) across the group: the member nearest the cursor becomes the representative and its middle
// line follows the cursor between its first and last bars, snapping onto the nearer outer bar beyond
// them. A click keeps the last place; Esc puts the group and its members' lines back as they were.
void MOVE_QUILLMAR_SPANMOTHERREINSITE(const int32_t& g);
void MOVE_QUILLMAR_SIDEMOTHERREINSITE(const int32_t& g);

}  // namespace qm
