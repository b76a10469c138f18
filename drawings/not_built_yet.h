// Routines of the working drawing, the sections and the crack check that the dispatcher, the life cycle and the page switches
// already call but whose own work has not been built yet. Each one says in the transcript that it was
// reached and does nothing else; it is never reported as done. When a routine is built it moves out of
// this file into its topic's file, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

// The working drawing's commands and what they reach.
void CHECK_SIDEREIN_LABLESIZE();
// NAME and TITLE of 256 characters; OK stays 0 until the save dialog is built.
void GET_SAVEFILENAME(char* name, int32_t& frame, char* title, int32_t& title_length, int32_t& ok);

}  // namespace qm
