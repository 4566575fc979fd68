// parts.h -- the groups of textures this generator draws, one file each.
#pragma once

#include "screens/output.h"

namespace screens {

void WriteMenuButtons(Output& out);   // menu buttons, bars, knobs, arrows, icons
void WriteMenuPictures(Output& out);  // title logo and the two hero pictures
void WriteHelpPictures(Output& out);  // pictures of the help pages
void WriteHud(Output& out);           // play-screen HUD pieces and the face
void WriteCursor(Output& out);        // the game cursor sheet
void WriteBackgrounds(Output& out);   // backdrop and light layers
void WriteLogos(Output& out);         // intro logo and the two end pictures
void WriteLandSets(Output& out);      // floors, wall blocks and gate of each land set

// Every group above, in that order.
void WriteAll(Output& out);

}  // namespace screens
