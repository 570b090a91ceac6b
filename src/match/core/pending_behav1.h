// Match core person services the positioning behaviours call, until the
// match core's own land.
#pragma once
#include <cstdint>

// Keep-apart: picks a nearby team-mate (the slot's one while it stays near,
// else a new one written back) and moves aiPointZ to at least reach from his
// z; clears the person's jitter; the person chosen, 0 none.
int mtPersonTrackMark(int person, int32_t reach, uint32_t* markSlot);
// The zone test that opens the wide roles' forward runs.
int mtPersonBehindBallLine(int person, int useRole);
