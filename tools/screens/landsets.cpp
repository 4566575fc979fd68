#include "screens/parts.h"

namespace screens {

void WriteLandSets(Output& out) { (void)out; }

}  // namespace screens
