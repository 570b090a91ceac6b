/*
 * Answers questions about a side's substitutions from the shared roster, squad records and
 * counters, without changing them. A side's list holds completed entries first and open ones
 * straight after, so mtSubsDone is both a count and the index of the first open entry. The need
 * checks combine open entries with bench availability to decide whether a side still has enough
 * players.
 */
#include "match/setpiece/manager/subquery.h"

#include <algorithm>

#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "net/transport/transport.h"

namespace {
constexpr int kPlayersToGoOn = 7;  // a side needs seven who can play

const SquadParamRecord& squadOf(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side & 1), slot & 31u); }
}  // namespace

int tmSquadSize() { return std::min<int>(mtCfgGetByte3(), 32); }

int tmOpenEntryCount(int side) {
    side &= 1;
    const int done = mtSubsDone[side], open = mtSubsPending[side];
    // Entries past the list are never open, whatever the counters say.
    return std::max(0, std::min(open, MT_SUB_ENTRIES - done));
}

namespace {
int openHas(int side, uint8_t slot, bool outgoing) {
    side &= 1;
    const int first = mtSubsDone[side];
    for (int i = 0; i < tmOpenEntryCount(side); i++) {
        const SubstitutionEntry& e = mtTeamBlock[side].subs[first + i];
        if ((outgoing ? e.out : e.in) == slot) return 1;
    }
    return 0;
}
}  // namespace

int tmIsOpenOutgoing(int side, uint8_t slot) { return openHas(side, slot, true); }
int tmIsOpenIncoming(int side, uint8_t slot) { return openHas(side, slot, false); }

// Roster positions from 11 up are the bench. Open entries are not deducted here, and the result
// can be negative when more are done than the limit allows.
int tmSubsAvailable(int side) {
    side &= 1;
    const int left = int(mtSubsLimit) - int(mtSubsDone[side]);
    const int size = tmSquadSize();
    if (size < 12) return std::min(left, 0);
    int count = 0;
    for (int pos = 11; pos < size; pos++) {
        const SquadParamRecord& r = squadOf(side, mtTeamBlock[side].roster[pos]);
        if (r.usable && !r.benchLocked && !r.substituted) count++;
    }
    return std::min(count, left);
}

// Returns 0 when enough players remain, 2 when a substitution could still help, and 1 when it
// could not. With six usable players and one injured the answer is 2 if a substitute is available;
// once his replacement is queued he counts as well, making seven and 0.
int tmSubstitutionNeedSide(int side) {
    side &= 1;
    int ok = 0;
    bool anyNeeds = false;
    for (int pos = 0; pos <= 10; pos++) {
        const uint8_t slot = mtTeamBlock[side].roster[pos] & 31u;
        const SquadParamRecord& r = squadOf(side, slot);
        if (r.usable) {
            ok++;
            continue;
        }
        bool needs = false;
        // Players sent off, by a red card or two yellows, cannot be replaced, so they never count
        // as a need.
        if (!r.redCard && r.yellowCards < 2) {
            const int c = taiGetInjuryClassFull(&r);
            needs = c == 2 || ((c == 0 || c == 1) && r.unavailable);
        }
        if (!needs) continue;
        anyNeeds = true;
        if (tmIsOpenOutgoing(side, slot)) ok++;
    }
    if (ok >= kPlayersToGoOn) return 0;
    // In a network match a short side gets 1 at once, without looking at the bench.
    if (netIsActive()) return 1;
    if (!anyNeeds) return 1;
    return tmSubsAvailable(side) >= 1 ? 2 : 1;
}

int tmSubstitutionNeedBoth() {
    const int a = tmSubstitutionNeedSide(0), b = tmSubstitutionNeedSide(1);
    // A side beyond help outranks one that can still substitute, so 1 is tested before 2.
    if (a == 1 || b == 1) return 1;
    if (a == 2 || b == 2) return 2;
    return 0;
}
