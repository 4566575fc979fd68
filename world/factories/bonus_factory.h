// bonus_factory.h -- what the pickup factory computes that others read.
#pragma once

#include <cstdint>

// The points of the treasure on sheet frame w (0..31).
int32_t TreasureValue(uint32_t w);
