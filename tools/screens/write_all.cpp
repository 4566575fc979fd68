/*
 * Runs the screen writers in a fixed order, all on one shared output.
 */
#include "screens/parts.h"

namespace screens {

void WriteAll(Output& out) {
  WriteMenuButtons(out);
  WriteMenuPictures(out);
  WriteHelpPictures(out);
  WriteHud(out);
  WriteCursor(out);
  WriteBackgrounds(out);
  WriteLogos(out);
  WriteLandSets(out);
}

}  // namespace screens
