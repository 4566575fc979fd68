// arc_flight.h -- the flight of missiles and debris: from flight_origin to
// target_pos on a half-sine arc, in 1 / base_speed seconds whatever its length.
//
// x leads whenever its span is not 0, else y. Progress is the share of the leading span already
// covered; every moving axis stops at target_pos, and the flight arrives when
// the leading coordinate reaches it (a zero span arrives on the first step).
#pragma once

#include "world/entity/entity.h"

// e's flight_origin := its position, aim_cell := the span |target_pos - pos|,
// class_flag := 1; flight_length (span in hundreds of units) and slope
// (|span y / span x|, 0 for a zero x span) are written to the two floats.
void AimArcFlight(Entity& e, float& flight_length, float& slope);

// One frame's step by e.speed. The arc lifts y (while x leads) and z; straight
// up and down (directions 3 and 7) lift z by the factor 1/57 per degree. True
// on arrival: x, y at target_pos and z at 0; the caller runs OnArrived.
bool StepArcFlight(Entity& e, float flight_length, float arc_height, float slope);
