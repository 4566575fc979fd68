// run_data.h -- the generated data set in a test's working folder.
#pragma once

// Links the run folder's data/ (VEK_RUN_DIR) into the working folder as
// "data"; false when the build made none.
bool LinkRunData();
