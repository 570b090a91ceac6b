/*
 * Sets the code of the current play case and answers questions about the play just past by walking
 * the history in mtPlayCase, where index 0 is the latest entry. Several queries stop at the first
 * entry that breaks the chain they follow, so older play cannot sway them. An entry's argument
 * bytes are laid out differently per code, so they mean something only together with it. Side 1
 * has its x negated, which makes a larger value lie nearer the attacked goal for both sides.
 */
#include "match/core/reads.h"
#include "match/control/queries/playcase.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/pressure.h"
#include "match/camera/aireads/casecalls.h"
#include "match/camera/replay/playcapture.h"
#include "match/core/sharedwords.h"
#include "match/teamai/refcalls.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/person.h"

namespace {

// Clears the stage with the code, so a new case does not start at the stage the last one had
// reached.
void setCode(uint32_t code) {
    mtPlayCase->current.code = code;
    mtPlayCase->current.stage = 0;
}

// No bounds check: the loops below reach k = 9, so the history must hold at least ten entries.
const PlayCaseBlock& hist(int k) { return mtPlayCase->history[k]; }
// A case by a player of the other side than the person.
bool byOther(const PlayCaseBlock& e, int person) { return mtIsPlayerIndex(e.person) && !mtSameGroup(e.person, person); }
// An entry without a player is neither byOwn nor byOther, so a false answer from one does not
// imply the other.
bool byOwn(const PlayCaseBlock& e, int person) { return mtIsPlayerIndex(e.person) && mtSameGroup(e.person, person); }

// Returns the first match by index, not the one nearest the ball. range2 is a squared distance and
// is itself still near enough.
int sideNearBall(int side, uint32_t range2, bool (*inState)(const PersonRecord*)) {
    const int first = side ? 12 : 1;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        if (mtPersonIsActive(q) && inState(q) && q->distSqToBall <= range2) return i;
    }
    return 0;
}

}  // namespace

void plCaseSet6() { setCode(6); }
void plCaseSet12() { setCode(12); }
void plCaseSet16() { setCode(16); }
uint8_t plCaseSameFrame() { return mtPlayCase->current.sameFrame; }
void plCaseBumpCounter() { mtPlayCase->extraByte++; }

// Unless the latest entry is by a player of this side, every position gives 0. The codes do not
// rise with depth, so they cannot be compared by size. For side 1, x = -9500 gives a = 9500: with
// z = 0 the result is 2, with z = 6000 it falls through to 1.
int plCaseZone(int side, float x, float z) {
    const uint8_t who = mtPlayCase->history[0].person;
    if (who < 1 || who > 22 || mtPerson(who)->side != (side & 1)) return 0;
    const float a = (side & 1) ? -x : x;
    if (a > 9241.0f && std::fabs(z) < 5160.0f) return 2;
    if (a > 7680.0f) return 1;
    if (a > 3840.0f) return 3;
    return 0;
}

// Opponents' entries are skipped without being counted, and so are team-mates' entries of code 11;
// any other team-mate's entry ends the count. For person 5, the entries 5, 14, 5, 5, 5 count four
// and give 1.
int plCaseStreak(int person) {
    int count = 0;
    for (const PlayCaseBlock& e : mtPlayCase->history) {
        if (e.person == person) {
            count++;
        } else if (e.person >= 1 && e.person <= 22 && mtSameGroup(e.person, person) && e.code != 11) {
            break;
        }
    }
    return count > 3;
}

// Looks for bit 0x80 on a code 4 entry among the four latest. Unmarked code 4 and code 15 entries
// of the same person are passed over; anything else ends the search.
int plCaseHasMarkedTouch(int person) {
    for (int k = 0; k < 4; k++) {
        const PlayCaseBlock& e = hist(k);
        if (e.person != person) break;
        if (e.code == 4 && (plCaseU8(&e, CASE_FLAGSB) & 0x80)) return 1;
        if (e.code != 4 && e.code != 15) break;
    }
    return 0;
}

int plCaseLongRun(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = p->side ? -1.0f : 1.0f;
    int longRun = 0;
    for (int k = 0; k < 10; k++) {
        const PlayCaseBlock& e = hist(k);
        if (e.person != person || e.code != 4) break;
        // This bit cancels the answer even after a more recent entry has set longRun, which is why
        // the loop does not return 1 early.
        if (plCaseU8(&e, CASE_FLAGSB) & 0x02) return 0;
        if (s * p->pos[0] - s * e.x > 5120.0f) longRun = 1;
    }
    return longRun;
}

// The tests are ranked: a code 7 entry wins, even one entry back when the person himself made the
// latest. The code 11 test takes its argument from the current block, not from the history entry.
int plCaseRecentKind(int person) {
    const PlayCaseBlock &h0 = hist(0), &h1 = hist(1);
    if (h0.code == 7 && plCaseU8(&h0, CASE_ARG0) == 2) return 2;
    if (h1.code == 7 && plCaseU8(&h1, CASE_ARG0) == 2 && h0.person == person) return 2;
    const uint8_t a0 = plCaseU8(&mtPlayCase->current, CASE_ARG0);
    if (h0.code == 11 && (a0 == 1 || a0 == 2)) return 1;
    if (h0.code == 6 && byOther(h0, person)) return 3;
    return 0;
}

int plCaseAgainstSide(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PlayCaseBlock& h0 = hist(0);
    if (!byOther(h0, person) || p->actionState == ACT_12_TACKLE || p->actionState == ACT_13_STRIKE) return 0;
    if (h0.code != 1) return 1;
    const uint8_t a1 = plCaseU8(&h0, CASE_ARG1);
    if (a1 == 9 || a1 == 10) return 1;
    // These kinds count only when the entry before was by the person's own side. Kind 2 after a
    // team-mate's entry gives 1, after an opponent's entry 0.
    const bool lateKind = (a1 >= 1 && a1 <= 4) || (a1 >= 13 && a1 <= 15);
    return lateKind && byOwn(hist(1), person);
}

int plCaseLastToucherMatch(int person) {
    if (!byOther(hist(0), person)) return 0;
    for (const PlayCaseBlock& e : mtPlayCase->history)
        if (byOwn(e, person)) return e.person == person;
    return 0;
}

int plCaseDuelWon(int person) {
    const PlayCaseBlock &h0 = hist(0), &h1 = hist(1), &h2 = hist(2);
    if (h0.person == 0 || h1.person == 0 || h2.person == 0) return 0;
    if (byOwn(h1, person) || byOwn(h2, person)) return 0;
    // 37748736 is 6144 squared. The word sits at CASE_FLAGSB for code 1 but at CASE_ARG3 for code
    // 2, hence the two tests.
    if (h1.code == 1 && plCaseU32(&h1, CASE_FLAGSB) > 37748736u) return 0;
    if (h1.code == 2 && plCaseU32(&h1, CASE_ARG3) > 37748736u) return 0;
    if (h0.person != person) return 0;
    return h0.code == 10 || ((h0.code == 6 || h0.code == 15) && h1.code == 4);
}

int plSideTacklerNearBall(int side) {
    return sideNearBall(side, 262144u, [](const PersonRecord* q) {
        const uint16_t st = q->actionStep;
        return q->actionState == ACT_12_TACKLE && (st == 8 || st == 10 || st == 96 || st == 201);
    });
}

int plSideStrikerNearBall(int side) {
    return sideNearBall(side, 1048576u, [](const PersonRecord* q) { return q->actionState == ACT_13_STRIKE; });
}

int plHolderInState3() { return mtIsPlayerIndex(BallHolder) && mtPerson(BallHolder)->actionState == ACT_3_DRIBBLE; }

int plHolderMoveKind() {
    if (!mtIsPlayerIndex(BallHolder)) return 255;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->actionState == ACT_64_DRIBBLE_MOVE && (h->kickMode < 5 || h->kickMode == 6)) return h->kickMode;
    return 255;
}

int plCaseTurnedAway() {
    const PlayCaseBlock& h0 = hist(0);
    if (h0.person == 0) return 0;
    const uint8_t who = h0.person;
    // Brings every byte value into the person table: 255 becomes person 1 and the others wrap by
    // MT_PERSONS.
    const PersonRecord* p = mtPerson(who == 255 ? 1u : uint32_t(who) % MT_PERSONS);
    // The play before this person's: a pass to him shortly before now.
    const PlayCaseBlock* before = nullptr;
    for (const PlayCaseBlock& e : mtPlayCase->history)
        if (e.person != 0 && e.person != who) {
            before = &e;
            break;
        }
    bool passIn = false;
    uint16_t dir = plCaseU16(&mtPlayCase->current, CASE_ARG2);
    if (before) {
        const uint8_t a1 = plCaseU8(before, CASE_ARG1);
        passIn = before->code == 1 && (a1 == 1 || a1 == 4) && mtFrameCounter - before->frameNo <= mtFramesPerSecond;
        dir = plCaseU16(before, CASE_ARG2);
    }
    // refDir must lie more than a quarter turn off the earlier direction, and he must face within
    // an eighth turn of refDir. With dir 0, refDir 20000 and facing 18000 the gaps are 20000 and
    // 2000, so it counts.
    if (h0.code == 4 && mtAngleDiff(dir, p->refDir) > 16384 && mtAngleDiff(p->refDir, p->facing) <= 8192)
        return passIn ? 1 : 2;
    return 0;
}

int plCaseAttackBroken(int person) {
    if (!plInAttackedPenaltyArea(person)) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = p->side ? -1.0f : 1.0f;
    const uint32_t window = 10u * mtFramesPerSecond;
    for (const PlayCaseBlock& e : mtPlayCase->history) {
        if (e.person != person || e.code != 4 || mtFrameCounter - e.frameNo > window) break;
        if (s * e.x < 8217.0f) return 1;
    }
    return 0;
}

int plCaseDribbleChallenge(int person, int other) {
    if (!mtIsPlayerIndex(uint32_t(other)) || plFocusInOwnHalf(person)) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* o = mtPerson(uint32_t(other));
    const float s = p->side ? -1.0f : 1.0f;
    if (p->oppGoalDist2 > o->oppGoalDist2 || s * p->pos[0] < s * o->pos[0]) return 0;
    bool beaten = false, flagged = false, flaggedOther = false, bit4 = false;
    for (const PlayCaseBlock& e : mtPlayCase->history) {
        if (e.person != person || e.code != 4) break;
        const uint8_t fl = plCaseU8(&e, CASE_FLAGSB);
        const uint8_t named = plCaseU8(&e, CASE_ARG1);
        if (fl & 0x18) {
            flagged = true;
            if (named != other) flaggedOther = true;
            if (fl & 0x10) bit4 = true;
            continue;
        }
        if (named != other) continue;
        // The aim point of the run, kept as two signed halves.
        const float ax = float(int16_t(plCaseU16(&e, CASE_ARG3))), az = float(int16_t(plCaseU16(&e, CASE_ARG3 + 2)));
        if (!(s * ax > s * e.x)) continue;
        const uint16_t run = uint16_t(mtAngleTo(e.x, e.z, ax, az));
        if (mtAngleDiff(run, p->refDir) <= 15616 && p->distTo[other] < 2359296u) beaten = true;
    }
    if (beaten && !flagged) return 1;
    // A flagged entry naming someone else lowers the answer to 2, and bit 0x10 on any flagged
    // entry rules that out too. Once beaten is set, flags 0x08 naming person 15 while other is 14
    // give 2; flags 0x10 give 0.
    if (beaten && flaggedOther && !bit4) return 2;
    return 0;
}

int plCaseAttackStopped(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = p->side ? -1.0f : 1.0f;
    if (SideOutOfPossession[p->team & 1] == 1 && CaptureCounter > 64) return 0;
    if (mtCountOppNearPerson(person, 2560) == 0) return 0;
    // The depth limits in this function are fractions of 13465: a third here, then two thirds and
    // a half.
    if (s * p->pos[0] > -4488.33f) return 0;
    bool pressed = false;
    for (int k = 0; k < 4; k++) {
        const PlayCaseBlock& e = hist(k);
        if (e.person == 0) break;
        if (byOther(e, person)) pressed = true;
    }
    if (!pressed && mtCountOppNearPerson(person, 1024) == 0) return 0;
    // 32767 stands for no landing point, so the landing tests are skipped.
    if (BallLandingPoint[0] != 32767) {
        const float lx = s * float(BallLandingPoint[0]);
        // Deep in his box with the ball sent out of the danger zone.
        if (s * p->pos[0] < -8976.67f && !(lx < -6732.5f)) return 1;
        if (lx < -13465.0f || std::abs(BallLandingPoint[1]) > 8729) return 1;
    }
    const PlayCaseBlock& h0 = hist(0);
    return byOther(h0, person) && h0.code == 1 && plInDefendedPenaltyArea(person) &&
           mtAngleDiff(p->refDir, mtBall->dir) <= 8192 && mtBall->speed > 16384;
}

int plCaseKeeperPassReceived(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t first = p->side ? 12 : 1;
    if (LastTouchSide != first) return 0;
    const float s = p->side ? -1.0f : 1.0f;
    if (s * p->pos[0] < -2048.0f || s * p->pos[0] < s * DirectionLine[(p->side ^ 1) & 1]) return 0;
    for (const PlayCaseBlock& e : mtPlayCase->history) {
        if (e.person == 0 || e.person == person) continue;
        return e.person == first && e.code == 1 && plCaseU8(&e, CASE_ARG1) == 15;
    }
    return 0;
}

int plCaseTackleLoss(int person) {
    const PlayCaseBlock& h0 = hist(0);
    // The lane test is asked about the opponent who made the entry, not about the person, and runs
    // only when the rest holds.
    return byOther(h0, person) && h0.code == 1 && plCaseU8(&h0, CASE_ARG1) == 4 && recLaneTest(h0.person);
}

int plCaseChallengeKind(int person, uint8_t* flag) {
    if (hist(0).person == 0) return 255;
    const uint32_t window = 3u * mtFramesPerSecond;
    for (int k = 0; k < 10; k++) {
        const PlayCaseBlock& e = hist(k);
        if (byOther(e, person)) {
            // An opponent's code 6 may lie in between; any other play of his ends the search,
            // while own-side entries that do not qualify are stepped over.
            if (e.code != 6) return 255;
            continue;
        }
        if (!byOwn(e, person) || !(e.code == 6 || e.code == 10 || e.code == 15)) continue;
        if (mtFrameCounter - e.frameNo > window) continue;
        const PlayCaseBlock* next = k < 9 ? &hist(k + 1) : nullptr;
        const int v = (next && next->code == 1 && plCaseU32(next, CASE_FLAGSB) > 16777216u) ? 2 : 1;
        if (hist(0).code == 1) {
            const uint8_t lane = plCaseU8(&hist(0), CASE_DIST2A) & 15;
            return (lane == 1 || lane == 2) ? v : 255;
        }
        // flag may be null and is never cleared here, so the caller sets its starting value.
        if (flag && plTacklesOnHolder() == 2) *flag = 1;
        return (mtIsPlayerIndex(BallHolder) && plHasRunningRoom(BallHolder)) ? v : 0;
    }
    return 255;
}
