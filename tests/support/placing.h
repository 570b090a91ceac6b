// Placing persons for a scripted scene in a headless match.
#pragma once
#include <cstdint>

#include "match/core/person.h"

// A person standing at (x, z) facing the angle, with no run left and no
// target elsewhere to walk back to.
inline void c9PlaceStanding(int i, float x, float z, uint16_t facing) {
    PersonRecord& p = mtPersons[i];
    p.pos[0] = x;
    p.pos[2] = z;
    p.targetX = x;
    p.targetZ = z;
    p.facing = p.moveDir = facing;
    p.runSpeed = 0;
}
