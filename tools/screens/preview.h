// preview.h -- mock screens composed from the stored textures the way the
// game places them, written beside the contact sheets for looking at.
#pragma once

#include "screens/output.h"

namespace screens {

// Writes the play screen of each land set with its HUD, and the main menu,
// into the output's sheet folder. Does nothing without one.
void WritePreviews(Output& out);

}  // namespace screens
