// A person's waiting place for a restart of the current stoppage.
#pragma once

// The person's waiting place for the restart into the set-piece place words
// (MarkPointX, MarkPointZ): the free-kick place for the side's restart, kept
// out of the ring round the restart spot; the kicker's is the spot.
void spSituation12WaitPoint(int person, int side);
