/*
 * Classifies, applies and hands over line-up changes. lineupCheckSwap sorts a pair of roster
 * positions into a class and lineupApplySwap acts on it: a plain swap changes the roster at once,
 * while a substitution only adds or removes an entry in the side's subs array. There the first
 * mtSubsDone entries are made and the next mtSubsPending wait. lineupCommitAfterPause turns the
 * waiting changes, or takers that differ from those lineupSaveTakers stored, into the match's next
 * step, so the takers must be saved first.
 */
#include "matchui/overlay/lineup.h"

#include <algorithm>

#include "match/camera/tactics/substitutions.h"
#include "match/core/openplay.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "ui/takermenu.h"

uint8_t LineupSavedTakers[2] = {0xFF, 0xFF};
uint8_t LineupSyncRequested;

namespace {

constexpr uint8_t kNone = 255;
constexpr int kKeeperPosition = 0;
constexpr int kCautionsSendingOff = 2;  // a second caution is a sending-off
constexpr uint8_t kSituationThrowIn = 3;

uint8_t gSent;

bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
bool validSide(int side) { return side == 0 || side == 1; }
bool validPosition(int p) { return p >= 0 && p < LINEUP_POSITIONS; }

// A squad slot outside the side's 32 reads as nobody: not usable.
const SquadParamRecord* player(int side, uint8_t slot) {
    // Both sides lie end to end in one table: slot 5 of side 1 is record 37. The empty mark 255
    // fails the bound and gives null.
    return slot < MT_SQUAD_SLOTS ? &mtSquad[side * MT_SQUAD_SLOTS + slot] : nullptr;
}
bool usable(int side, uint8_t slot) {
    const SquadParamRecord* p = player(side, slot);
    return p && p->usable;
}
bool restricted(int side, uint8_t slot) {
    const SquadParamRecord* p = player(side, slot);
    return p && p->restricted;
}

// The entries [made, made + pending), bounded by the seven the block holds.
int pendingEnd(int side) { return std::min<int>(mtSubsDone[side] + mtSubsPending[side], MT_SUB_ENTRIES); }

// Needs lo on the pitch and hi on the bench. The player tests come before the scan of pending
// entries, so repeating a pending pair reaches the take-back answer only if both players still
// pass them.
int checkSubstitution(int lo, int hi, int side) {
    const uint8_t* roster = mtTeamBlock[side].roster;
    const uint8_t off = roster[lo], on = roster[hi];
    const SquadParamRecord* goingOff = player(side, off);
    if (!goingOff || goingOff->redCard || goingOff->yellowCards >= kCautionsSendingOff) return LINEUP_0_REFUSED;
    const SquadParamRecord* comingOn = player(side, on);
    if (!comingOn || !comingOn->usable || comingOn->substituted) return LINEUP_0_REFUSED;
    if (comingOn->restricted) {
        // Starts at 1 for the player coming on and leaves out the one going off. With a limit of
        // 3, three other restricted players on the pitch make 4 and refuse; if one of the three is
        // at lo, the count is 3 and passes. Pending entries do not alter the count, as the roster
        // has not changed yet.
        int count = 1;
        for (int p = 0; p < LINEUP_ON_PITCH; p++)
            if (p != lo && restricted(side, roster[p])) count++;
        if (count > mtCfgGetByte4()) return LINEUP_0_REFUSED;
    }
    // Each player may stand in one pending entry only.
    for (int e = mtSubsDone[side]; e < pendingEnd(side); e++) {
        const SubstitutionEntry& entry = mtTeamBlock[side].subs[e];
        // With 4 off for 15 pending, asking for the same pair scores 2 and takes it back; 4 off
        // for 16 scores 1 and is refused.
        const int matches = (entry.out == off ? 1 : 0) + (entry.in == on ? 1 : 0);
        if (matches == 2) return LINEUP_3_TAKE_BACK;
        if (matches == 1) return LINEUP_0_REFUSED;
    }
    const int used = mtSubsDone[side] + mtSubsPending[side];
    if (used + 1 > mtSubsLimit || used + 1 > MT_SUB_ENTRIES) return LINEUP_0_REFUSED;
    return LINEUP_2_SUBSTITUTE;
}

// The designated takers of the pending set piece follow the swapped players.
void takersFollow(int lo, int hi, int side) {
    if (!mnTakerCanOpen(side)) return;
    const uint8_t* roster = mtTeamBlock[side].roster;
    if (mtGetSeqState(SEQ_1_SITUATION) == kSituationThrowIn && usable(side, roster[lo]) && usable(side, roster[hi]))
        return;
    for (uint8_t& t : mnTakerSlots) {
        if (t == lo)
            t = uint8_t(hi);
        else if (t == hi)
            t = uint8_t(lo);
    }
}

int takeBack(int lo, int side) {
    MatchTeamBlock& b = mtTeamBlock[side];
    const uint8_t off = b.roster[lo];
    // Matching the outgoing player is enough, since the check has already matched the pair. Later
    // entries move down to keep the pending run unbroken: with one made and three pending,
    // removing entry 2 moves entry 3 into its place.
    for (int e = mtSubsDone[side]; e < pendingEnd(side); e++) {
        if (b.subs[e].out != off) continue;
        for (int k = e; k + 1 < MT_SUB_ENTRIES; k++) b.subs[k] = b.subs[k + 1];
        b.subs[MT_SUB_ENTRIES - 1].in = b.subs[MT_SUB_ENTRIES - 1].out = kNone;
        mtSubsPending[side]--;
        return 1;
    }
    return 0;
}

void bringPeersIntoStep() {
    if (!online()) return;
    netIsHost();
    netSetSyncMode(1);
    LineupSyncRequested = 1;
    netResetPeerReady();
}

// The made entries the announcement still lists, at most max of them.
int listedEnd(int side, int max) {
    // With 2 shown, 5 made and max 2 the end is 4, so entries 2 and 3 are listed.
    const int from = mtSubsShown[side];
    return std::min<int>({int(mtSubsDone[side]), MT_SUB_ENTRIES, from + std::max(max, 0)});
}

}  // namespace

int lineupCheckSwap(int a, int b, int side) {
    if (a == b || !validSide(side) || !validPosition(a) || !validPosition(b)) return LINEUP_0_REFUSED;
    // Sorting makes the argument order irrelevant and leaves one mixed case: 14 and 3 become lo 3,
    // hi 14, a substitution.
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (hi < LINEUP_ON_PITCH || lo >= LINEUP_ON_PITCH) {
        // The goalkeeper's place is only ever given to a player who can take it.
        if (lo != kKeeperPosition) return LINEUP_1_SWAP;
        return usable(side, mtTeamBlock[side].roster[hi]) ? LINEUP_1_SWAP : LINEUP_0_REFUSED;
    }
    return checkSubstitution(lo, hi, side);
}

int lineupCanSwap(int side, int a, int b) { return lineupCheckSwap(a, b, side) != LINEUP_0_REFUSED ? 1 : 0; }

int lineupApplySwap(int a, int b, int side) {
    const int result = lineupCheckSwap(a, b, side);
    if (result == LINEUP_0_REFUSED) return 0;
    const int lo = std::min(a, b), hi = std::max(a, b);
    MatchTeamBlock& block = mtTeamBlock[side];
    switch (result) {
    case LINEUP_1_SWAP:
        takersFollow(lo, hi, side);
        std::swap(block.roster[lo], block.roster[hi]);
        mtTeamChanged = 1;
        return 1;
    case LINEUP_2_SUBSTITUTE: {
        // The first free entry. The check allowed it only with used + 1 within the seven, so the
        // index is at most 6; it must be taken before the pending count rises.
        SubstitutionEntry& e = block.subs[mtSubsDone[side] + mtSubsPending[side]];
        e.in = block.roster[hi];
        e.out = block.roster[lo];
        mtSubsPending[side]++;
        return 1;
    }
    case LINEUP_3_TAKE_BACK: return takeBack(lo, side);
    default: return 0;
    }
}

int lineupApplySwapRegs(int side, int a, int b) { return lineupApplySwap(a, b, side); }

void lineupSaveTakers() {
    LineupSavedTakers[0] = mnTakerSlots[0];
    LineupSavedTakers[1] = mnTakerSlots[1];
}

void lineupCommitAfterPause() {
    subBoardPrepare();
    if (!mtRestartByte) return;
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (mtSubsPending[0] || mtSubsPending[1] || mtTeamChanged) {
        // The situation's step that carries the changes out.
        int step = -1;
        switch (situation) {
        case SIT_0_KICKOFF: step = KO_5_SUBSTITUTION_CHECK; break;
        case SIT_2_FREE_KICK: step = FK_6_SUBSTITUTION_CHECK; break;
        case SIT_3_THROW_IN: step = THROW_6_SUBSTITUTION_CHECK; break;
        case SIT_4_CORNER: step = CORNER_7_SUBSTITUTION_CHECK; break;
        case SIT_9_GOAL_KICK: step = GOAL_KICK_9_SUBSTITUTION_CHECK; break;
        case SIT_24_PENALTY: step = PENALTY_3_SUBSTITUTION_CHECK; break;
        default: break;
        }
        bringPeersIntoStep();
        // The substitution step wins over a change of takers. A situation without such a step
        // falls through to the taker test.
        if (step >= 0) {
            mtSetSeqState(SEQ_2_STEP, uint8_t(step));
            return;
        }
    }
    if (mnTakerSlots[0] != LineupSavedTakers[0] || mnTakerSlots[1] != LineupSavedTakers[1]) {
        bringPeersIntoStep();
        switch (situation) {
        case SIT_2_FREE_KICK: mtSetSeqState(SEQ_2_STEP, FK_12_REDRESS_WAIT); break;
        case SIT_4_CORNER: mtSetSeqState(SEQ_2_STEP, CORNER_12_REDRESS_WAIT); break;
        case SIT_3_THROW_IN: mtSetSeqState(SEQ_2_STEP, THROW_11_REDRESS_WAIT); break;
        case SIT_24_PENALTY: mtSetSeqState(SEQ_2_STEP, PENALTY_11_RETAKE_WAIT); break;
        // Returns without the fade below, which the other situations go on to.
        case SIT_9_GOAL_KICK: return;
        default: break;
        }
    }
    if (online() && !netIsHost() && sysFadeIsIdle()) sysFade(1, 16);
}

// Offline the answer is 1 whatever gSent holds.
int lineupSentFlag() { return online() ? gSent : 1; }
void lineupClearSent() { gSent = 0; }
void lineupSetSent() { gSent = 1; }

int lineupList(int kind, int side, uint8_t* out, int max) {
    switch (kind) {
    case 0: return lineupListCameOn(max, side, out);
    case 1: return lineupListWentOff(side, max, out);
    default: return 0;
    }
}

int lineupListCameOn(int max, int side, uint8_t* out) {
    if (!out || max <= 0 || !validSide(side)) return 0;
    // Clears max bytes, so out must have room for that many. Squad slot 0 is also 0, so only the
    // returned count tells where the list ends.
    std::fill(out, out + max, uint8_t(0));
    const SubstitutionEntry* subs = mtTeamBlock[side].subs;
    const int from = mtSubsShown[side], end = listedEnd(side, max);
    int n = 0;
    for (int e = from; e < end; e++) {
        const uint8_t on = subs[e].in;
        if (on == kNone) continue;
        // A player who came on and went off again within these entries is not listed.
        bool wentOff = false;
        for (int k = from; k < end; k++)
            if (subs[k].out == on) wentOff = true;
        if (!wentOff && n < max) out[n++] = on;
    }
    return n;
}

// Takes side before max, the reverse of lineupListCameOn. Players who came on earlier are kept:
// for 15 on, 4 off and then 16 on, 15 off, this lists 4 and 15, while the other lists 16 alone.
int lineupListWentOff(int side, int max, uint8_t* out) {
    if (!out || max <= 0 || !validSide(side)) return 0;
    const SubstitutionEntry* subs = mtTeamBlock[side].subs;
    int n = 0;
    for (int e = mtSubsShown[side]; e < listedEnd(side, max); e++)
        if (subs[e].out != kNone && n < max) out[n++] = subs[e].out;
    return n;
}

void lineupReset() {
    LineupSavedTakers[0] = LineupSavedTakers[1] = kNone;
    LineupSyncRequested = 0;
    gSent = 0;
}
