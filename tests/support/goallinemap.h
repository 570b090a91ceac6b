// A person's crowding map as if he stood on the attacked goal line at the
// centre: the line closes the octant ahead (99). The tests that check a
// reader takes its own person's map build this one for somebody else, or for
// him on an earlier frame, and put him back where he stood.
#pragma once
#include "match/control/queries/escape.h"
#include "match/core/person.h"

inline void buildThreatMapAtGoalLine(int person) {
    PersonRecord& m = mtPersons[person];
    const float x = m.pos[0], z = m.pos[2];
    m.pos[0] = 12300.0f;
    m.pos[2] = 0.0f;
    plBuildThreatMap(person);
    m.pos[0] = x;
    m.pos[2] = z;
}
