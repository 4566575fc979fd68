// particle_factory.h -- what the world tick asks of the particle kinds.
#pragma once

#include <cstdint>

// Debris (22, 30) joins entity_list when it is created; the trail decals are
// appended by whoever made them.
bool ParticleJoinsListAtCreation(int32_t kind);
