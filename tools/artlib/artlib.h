// artlib.h -- everything of the shared art library in one include.
#pragma once

#include "artlib/contact_sheet.h"
#include "artlib/draw.h"
#include "artlib/image_write.h"
#include "artlib/pixels.h"
#include "artlib/rng.h"
