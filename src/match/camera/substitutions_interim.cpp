// Until the records carry out substitutions with their board: the queue is
// carried out and the persons re-bound; no board, no news count, no scene
// hand-over of a casualty.
#include "match/camera/substitutions.h"

#include <algorithm>

#include "match/camera/records.h"
#include "match/control/padcontrol.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/lineup.h"
#include "match/setpiece/subquery.h"
#include "match/teamai/formplace.h"

uint8_t RedressPending;

namespace {

constexpr int kOnPitch = 11;  // places 0..10 play, 11 and above sit on the bench

int placeOf(int side, uint8_t slot) {
    for (int p = 0; p < 32; p++)
        if (mtTeamBlock[side].roster[p] == slot) return p;
    return -1;
}

SquadParamRecord& squad(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side), slot & 31u); }

}  // namespace

int subIsValid(const SubstitutionEntry& e, int side) {
    side &= 1;
    if (e.in == 255 || e.out == 255 || e.in >= 32 || e.out >= 32) return 0;
    const int in = placeOf(side, e.in), out = placeOf(side, e.out);
    if (in < kOnPitch || squad(side, e.in).substituted) return 0;
    if (out < 0 || out >= kOnPitch) return 0;
    const SquadParamRecord& o = squad(side, e.out);
    return !o.redCard && o.yellowCards < 2;
}

void subPurgeInvalid() {
    for (int side = 0; side < 2; side++) {
        SubstitutionEntry* subs = mtTeamBlock[side].subs;
        int e = mtSubsDone[side];
        while (e < mtSubsDone[side] + tmOpenEntryCount(side)) {
            if (subIsValid(subs[e], side)) {
                e++;
                continue;
            }
            for (int k = e; k + 1 < MT_SUB_ENTRIES; k++) subs[k] = subs[k + 1];
            std::fill_n(&subs[MT_SUB_ENTRIES - 1].in, 4, uint8_t(255));
            mtSubsPending[side]--;
        }
    }
}

void subExecutePending() {
    const int32_t minute = std::max<int32_t>(recGetMatchMinute() - (mtClockRunning ? 0 : 1), 0);
    subPurgeInvalid();
    for (int side = 0; side < 2; side++) {
        MatchTeamBlock& b = mtTeamBlock[side];
        const uint8_t* codes = tmActiveStrategySlot(side) + TM_SLOT_CODE;
        const int first = mtSubsDone[side], open = tmOpenEntryCount(side);
        int done = 0;
        for (int e = first; e < first + open && b.subs[e].in != 255; e++) {
            SubstitutionEntry& s = b.subs[e];
            // An earlier pair of this stoppage may have moved one of its players.
            if (!subIsValid(s, side)) break;
            const int in = placeOf(side, s.in), out = placeOf(side, s.out);
            std::swap(b.roster[in], b.roster[out]);
            SquadParamRecord& comes = squad(side, s.in);
            SquadParamRecord& goes = squad(side, s.out);
            comes.unavailable = goes.unavailable = 0;
            for (uint8_t& t : b.takers)
                if (t == s.out) t = s.in;
            if (b.captain == s.out) b.captain = s.in;
            // Mode five's attempts swap players back and forth.
            if (mtGameModeWord != 5) comes.substituted = goes.substituted = 1;
            s.extra[0] = uint8_t(minute);
            s.extra[1] = codes[out];
            done++;
        }
        mtSubsDone[side] = uint8_t(mtSubsDone[side] + done);
        mtSubsPending[side] = 0;
    }
}

void subApplyAfterStop() {
    if (mtSubsPending[0] || mtSubsPending[1]) {
        const uint8_t before[2] = {mtSubsDone[0], mtSubsDone[1]};
        subExecutePending();
        if (mtSubsDone[0] != before[0] || mtSubsDone[1] != before[1]) mtTeamChanged = 1;
    }
    mtSetupPersons();
    // The binding clears the persons' position codes: they follow the roster places.
    plApplyFormationPositions();
    plPadSlotsBindPersons();
    if (!mtTeamChanged) return;
    RedressPending = 1;
    mtTeamChanged = 0;
}
