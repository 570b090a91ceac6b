/*
 * Counts struck balls per team in mtTally; a pass goes through the same counter as the other
 * kinds, then also records its two persons. The counts only grow here.
 */
#include "match/core/tally.h"

#include <cmath>

#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/pitch.h"

MatchTally mtTally;

void mtTallyPlay(int person, MtTallyKind kind) {
    if (person < 1 || person > 22 || kind >= TALLY_KINDS) return;
    // By team: the teams change person blocks at half time.
    const int group = mtPersons[person].team & 1;
    mtTally.count[kind][group]++;
    if (kind != TALLY_HEADER) return;
    const PersonRecord& p = mtPersons[person];
    // An odd side attacks toward negative x, so its header at -45 is tested as 45.
    const float x = (p.side & 1) ? -p.pos[0] : p.pos[0];  // toward the goal he attacks
    if (x > MT_PENALTY_AREA_X && std::fabs(p.pos[2]) < MT_PENALTY_AREA_Z) mtTally.headersInBox[group]++;
}

void mtTallyPass(int person, int receiver) {
    if (person < 1 || person > 22) return;
    mtTallyPlay(person, TALLY_PASS);
    mtTally.lastPasser = uint8_t(person);
    mtTally.lastReceiver = uint8_t(receiver);
}
