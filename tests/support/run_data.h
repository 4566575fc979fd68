// run_data.h -- the generated data set in a test's working folder.
#pragma once

// Links the run folder's data/ (VEK_RUN_DIR) into the working folder as
// "data"; false when the build made none.
bool LinkRunData();

// Makes "data" in the working folder a private copy of the run folder's
// data/: links to everything except data/default/sl.dvk, which the game
// writes; false when the build made no level set.
bool MakePrivateRunData();
