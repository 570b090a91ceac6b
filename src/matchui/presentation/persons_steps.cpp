// The presentation's per-phase person steps: what a person plays next when
// a motion ends, how a walker stops and turns at his target, which queued
// motion follows at its transition point, and how persons keep apart.
#include "matchui/presentation/persons.h"

#include <cmath>
#include <cstdlib>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "matchui/presentation/flow.h"
#include "runtime/fade.h"
#include "runtime/motion.h"

namespace {

constexpr uint16_t kNext[] = {1438, 1439, 1442, 1443, 1444, 1445};
constexpr uint8_t kNextW[] = {20, 20, 15, 15, 15, 15};
// The walk-out choices without 1444, for walkers it does not suit; also used to draw again when a
// pick repeats the current motion.
constexpr uint16_t kNextSide[] = {1438, 1439, 1442, 1443, 1445};
constexpr uint8_t kNextSideW[] = {20, 20, 20, 20, 16};
// One row per idle class from MatchFlow.perPersonB. The weights favour the last two motions of the
// row with 90 of 100.
constexpr uint16_t kIdle[3][4] = {{1434, 1435, 1437, 1439}, {1434, 1436, 1438, 1439}, {1435, 1436, 1437, 1439}};
constexpr uint8_t kIdleW[4] = {5, 5, 45, 45};

MotionCtrl* ctrl(int person) { return mtPerson(uint32_t(person))->motion; }
bool shown(int person) {
    const MotionCtrl* c = ctrl(person);
    return c && c->active;
}

// The speed belongs to the motion, so it is set again as soon as the blend to a new one starts.
void blendTo(int person, int motion, int frames) {
    MotionCtrl* c = ctrl(person);
    if (!c) return;
    sysMotionBlendToPose(c, motion, 0.0f, frames);
    mmPresMotionSpeedSet(person);
}

// Squared ground distance, compared with squared limits: 65536 is 256 units and 589824 is 768.
float dist2(const PersonRecord* p, float x, float z) {
    const double dx = double(x) - p->pos[0], dz = double(z) - p->pos[2];
    return float(dx * dx + dz * dz);
}

// Where the queued motion starts from its base: position in 1/10000.
struct TransitionRow {
    // The queued motion may start once the base has reached pos; 10000 makes it wait for the base
    // to end. From 1446, motion 1451 waits for 7727, or 77.27 percent.
    uint16_t base, queued;
    uint16_t pos;
};
constexpr TransitionRow kTransitions[] = {
    {1434, 1439, 5000}, {1434, 1442, 5000}, {1434, 1440, 937},  {1434, 1441, 10000}, {1434, 1443, 10000},
    {1434, 1445, 10000}, {1434, 1444, 10000}, {1446, 1447, 8181}, {1446, 1448, 5000},  {1446, 1454, 5000},
    {1446, 1449, 5000}, {1446, 1451, 7727}, {1446, 1452, 7727}, {1446, 1453, 454},   {1446, 1455, 6363},
    {1446, 1456, 9545}, {1446, 1457, 9545}, {1446, 1458, 9545}};

// The walking motion a finished motion falls back to, 0 for none. 1442 and 1448 are left out
// because they go back only when their base has been queued, which mmPresTransition handles
// separately.
int returnBase(int motion) {
    switch (motion) {
    case 1436: case 1437: case 1438: case 1459: return 1446;
    case 1439: case 1440: case 1441: case 1443: case 1444: case 1445: return 1434;
    case 1447: case 1449: case 1451: case 1452: case 1453: case 1454: case 1455: case 1456: case 1457: case 1458:
        return 1446;
    default: return 0;
    }
}

// Starts the motion at pos, or at its beginning when pos is negative, and empties the queue and
// the hold so that the next choice can be made. The person must have a motion control.
void startQueued(int person, int motion, int pos) {
    MotionCtrl* c = ctrl(person);
    PresPersonWork& w = mmPresPersons[person];
    if (pos >= 0)
        sysMotionStartAtPos(c, motion, pos);
    else
        sysMotionStart(c, motion, 0);
    w.queued = 0;
    w.holdWord = 0;
    mmPresMotionSpeedSet(person);
}

// Where the base motion picks up after the given motion, so the walk goes on in stride instead of
// from its first frame; 0 without a header.
int resumePos(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? h->followPos : 0;
}

}  // namespace

// Looks at persons 1-22 of both sides, hidden ones too, since active is not tested.
int mmPresMotionFree(int motion) {
    for (int i = 1; i < PRES_PERSONS; i++) {
        const MotionCtrl* c = mtPersons[i].motion;
        if (c && c->motionId == motion) return 0;
    }
    return 1;
}

// Moves a person from his base motion to the queued one at its transition point, and back to the
// base when a motion ends. A queued motion that matches no rule falls through to the return at the
// bottom.
void mmPresTransition(int person) {
    MotionCtrl* c = ctrl(person);
    if (!c) return;
    PresPersonWork& w = mmPresPersons[person];
    const int cur = c->motionId;
    const int q = int(w.queued);
    if (q) {
        for (const TransitionRow& r : kTransitions) {
            if (r.base != cur || r.queued != q) continue;
            if (r.pos == 10000) {
                // The hold keeps the loop rules off the base motion, so its end can be seen here.
                w.holdWord = 1;
                if (!sysMotionEnded(c)) return;
            } else if (sysMotionGetPos(c) < r.pos) {
                return;
            }
            // Only one person at a time plays each motion queued from 1446.
            if (cur == 1446 && !mmPresMotionFree(q)) return;
            startQueued(person, q, -1);
            return;
        }
        // These two go back on request. If the motion itself is queued instead, nothing matches
        // and he stays in it until the draw at frame 30 or 42 comes round again.
        if ((cur == 1442 && q == 1434) || (cur == 1448 && q == 1446)) {
            w.holdWord = 1;
            if (sysMotionEnded(c)) startQueued(person, q, resumePos(cur));
            return;
        }
    }
    // For example, 1447 has no queued follower of its own: when it ends, 1446 resumes at the
    // position named by 1447's header.
    const int base = returnBase(cur);
    if (base && sysMotionEnded(c)) {
        if (cur == 1449) w.blendGuard = 0;
        startQueued(person, base, resumePos(cur));
    }
}

// Pushes a person away from each other shown person within 192 units. Positions are read again for
// every neighbour, so earlier pushes count.
void mmPresSeparate(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!shown(person)) return;
    for (int j = 1; j < PRES_PERSONS; j++) {
        if (j == person || !shown(j)) continue;
        PersonRecord* q = &mtPersons[j];
        const int px = int(p->pos[0]), pz = int(p->pos[2]), qx = int(q->pos[0]), qz = int(q->pos[2]);
        const int dx = qx - px, dz = qz - pz;
        const int d2 = dx * dx + dz * dz;
        if (d2 > 36864) continue;  // 192 units apart
        const int d = int(std::sqrt(double(d2)));
        const int64_t speeds = int64_t(p->runSpeed) + q->runSpeed;
        const bool fast = speeds >= 0xB000;
        // Slow or very close pairs use a fixed 6 units. Fast pairs from 128 units up are pushed
        // more the closer they are: 17 at distance 160, 1 at 192.
        const int k = (!fast || d < 128) ? 6 : (192 - d) / 2 + 1;
        // Equal x counts as the other being ahead, so two persons on the same spot still come
        // apart.
        p->pos[0] += qx >= px ? -float(k) : float(k);
        if (fast) {
            // Fast pairs also step aside, both of them, across the axis on which they are further
            // apart, so that they pass each other.
            if (std::abs(dz) < std::abs(dx)) {
                p->pos[2] += dz > 0 ? -8.0f : 8.0f;
                q->pos[2] += dz > 0 ? 8.0f : -8.0f;
            } else {
                p->pos[0] += dx > 0 ? -8.0f : 8.0f;
                q->pos[0] += dx > 0 ? 8.0f : -8.0f;
            }
        }
        // After a push the old heading no longer leads to the target, so walkers are aimed again.
        // The neighbour is aimed only in the fast case, the one in which his position may have
        // changed.
        if (p->runSpeed > 0x80 && q->runSpeed > 0x80) {
            if (fast) q->facing = q->moveDir = mmPresAngleTo(q, q->targetX, q->targetZ);
            p->facing = p->moveDir = mmPresAngleTo(p, p->targetX, p->targetZ);
        }
    }
}

// Turns by at most 0x20 per call, and the last step is shortened to land exactly: from 0x4000 to
// 0x4050 takes 0x4020, 0x4040, 0x4050. Motions 1447, 1449 and 1451 are left to finish without it.
void mmPresTurnTowardsTarget(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (c && (c->motionId == 1447 || c->motionId == 1449 || c->motionId == 1451)) return;
    const uint16_t t = mmPresPersons[person].targetFacing;
    // Compared as plain numbers, not the short way round.
    if (p->facing < t) p->facing = uint16_t(p->facing + (t - p->facing > 0x20 ? 0x20 : t - p->facing));
    else if (p->facing > t) p->facing = uint16_t(p->facing - (p->facing - t > 0x20 ? 0x20 : p->facing - t));
    p->moveDir = p->facing;
}

void mmPresStepPhase(int phase, int p0, int p2) {
    switch (phase) {
    case 1: mmPresStepWalkOut(p0); break;
    case 2: case 11: mmPresStepTakePositions(p0); break;
    case 4: mmPresStepGroupA(p0, p2); break;
    case 5: mmPresStepGroupB(p0, p2); break;
    case 6: mmPresStepGroupC(p0, p2); break;
    case 8: mmPresStepRow(p0, p2); break;
    case 13: mmPresStepSingle(); break;
    case 15: mmPresStepKickOff(p0); break;
    default: break;
    }
}

// Picks the next motion for each walker whose motion has ended. 1436 and 1437 have fixed
// followers; the others draw from the weighted list.
void mmPresStepWalkOut(int p0) {
    const bool both = (p0 & 3) == 3;
    for (int k = 0; k < 22; k++) {
        PersonRecord* p = mmPresListPerson(k);
        if (!p || !shown(p->index)) continue;
        MotionCtrl* c = p->motion;
        if (!sysMotionEnded(c)) continue;
        const int cur = c->motionId;
        int next = cur == 1436 ? 1438 : cur == 1437 ? 1439 : mmPresWeightedPick(kNext, kNextW, 6);
        // 1444 must match the walker's mirroring. With both sides out, list places 0-10 need it
        // mirrored and 11-21 unmirrored; with one side, places 0-5 of the eleven need it mirrored
        // and 6-10 unmirrored.
        if (next == 1444) {
            const bool wrongWay = both ? (k < 11 ? !c->mirror : c->mirror)
                                       : (((k % 11) >= 6) ? c->mirror : !c->mirror);
            if (wrongWay) next = mmPresWeightedPick(kNextSide, kNextSideW, 5);
        }
        // Avoids playing the same motion twice running; after 64 draws a repeat is accepted so
        // that the loop ends.
        for (int tries = 0; next == cur && tries < 64; tries++) next = mmPresWeightedPick(kNextSide, kNextSideW, 5);
        blendTo(p->index, next, 8);
        // Without the hold the loop rules could act on the motion, while this step waits for its
        // end to choose the next.
        mmPresPersons[p->index].holdWord = 1;
    }
}

// Runs a small state machine per person in perPersonA. State 0 walks up and goes to 1 (turn) or 2
// (stop), state 3 runs up and goes to 4 or 5, and all four end in 6, standing. p0 of 1 or 2 limits
// it to one side.
void mmPresStepTakePositions(int p0) {
    const int first = p0 == 2 ? 12 : 1, last = p0 == 1 ? 11 : 22;
    for (int i = first; i <= last; i++) {
        mmPresSeparate(i);
        if (!shown(i)) continue;
        PersonRecord* p = &mtPersons[i];
        MotionCtrl* c = p->motion;
        uint8_t& st = MatchFlow.perPersonA[i - 1];
        PresPersonWork& w = mmPresPersons[i];
        // Chooses how to stop so as to end up facing the pitch's origin: up to 0x1000 (22.5
        // degrees) a plain stop, up to 0x4000 the middle turn, beyond that the big one. Facing
        // 0x2000 with a target of 0x5000 differs by 0x3000, so the middle turn plays, unmirrored
        // because 0x2000 - 0x5000 wraps to 0xD000.
        const auto arrive = [&](int small, int mid, int big, int stSmall, int stTurn) {
            w.targetFacing = mmPresAngleTo(p, 0.0f, 0.0f);
            const uint32_t d = mtAngleDiffAbs(p->facing, w.targetFacing);
            const int mirror = uint16_t(p->facing - w.targetFacing) > 0x8000 ? 0 : 1;
            int motion = d <= 0x1000 ? small : d <= 0x4000 ? mid : big;
            blendTo(i, motion, 8);
            c->mirror = uint8_t(mirror);
            st = uint8_t(d <= 0x1000 ? stSmall : stTurn);
        };
        switch (st) {
        case 0:
            // Walkers begin to stop 256 units from the target, runners in state 3 already at 768.
            if (dist2(p, p->targetX, p->targetZ) <= 65536.0f) arrive(PRES_M_STOP, PRES_M_TURN_A, PRES_M_TURN_B, 2, 1);
            break;
        case 3:
            if (dist2(p, p->targetX, p->targetZ) <= 589824.0f)
                arrive(PRES_M_RUN_STOP, PRES_M_RUN_TURN_B, PRES_M_RUN_TURN_A, 5, 4);
            break;
        case 1: case 4:
            if (sysMotionEnded(c)) {
                blendTo(i, PRES_M_STAND_WAIT, 8);
                st = 6;
            }
            break;
        case 2: case 5:
            if (sysMotionEnded(c)) {
                // Keeps the mirroring chosen on arrival, as the idle motions of state 6 do.
                mmPresStartMotion(i, PRES_M_STAND_WAIT, 0.0f, c->mirror);
                st = 6;
            }
            break;
        case 6:
            if (sysMotionEnded(c)) {
                const int cls = MatchFlow.perPersonB[i - 1];
                // An idle motion can follow only the waiting stand, on one draw in three; after an
                // idle motion the stand comes back, so two never play in a row.
                const bool change = c->motionId == PRES_M_STAND_WAIT && sysRandom(3) == 0;
                const int row = cls <= 1 ? 0 : cls == 2 ? 1 : 2;
                mmPresStartMotion(i, change ? int(mmPresWeightedPick(kIdle[row], kIdleW, 4)) : int(PRES_M_STAND_WAIT), 0.0f,
                                  c->mirror);
            }
            break;
        default: break;
        }
    }
}

namespace {

constexpr uint16_t kCeremonyA[] = {1434, 1441, 1443};
constexpr uint8_t kCeremonyAW[] = {30, 20, 20};
constexpr uint16_t kCeremonyB[] = {1434, 1439, 1440, 1441, 1445};
constexpr uint8_t kCeremonyBW[] = {20, 20, 15, 15, 15};
constexpr uint16_t kGroup4[] = {1446};
constexpr uint8_t kGroup4W[] = {50};
constexpr uint16_t kGroupB[] = {1446, 1453, 1454, 1455, 1456, 1457, 1458};
constexpr uint8_t kGroupBW[] = {8, 8, 8, 8, 8, 8, 8};
constexpr uint16_t kGroup5[] = {1446};
constexpr uint8_t kGroup5W[] = {70};
constexpr uint8_t kGroup5BW[] = {23, 7, 7, 7, 7, 7, 7};

// Queues from a group list only when the pick hits an entry: a short list
// misses on purpose (the person keeps its base motion).
uint16_t pickOrNone(const uint16_t* v, const uint8_t* w, int n) {
    int total = 0;
    for (int i = 0; i < n; i++) total += w[i];
    // The draw covers 0 to 99 while the weights may add up to less. In kCeremonyA a draw of 45
    // falls in 30-49 and gives 1441; 70 and above gives 0.
    const int r = int(sysRandom(1000) % 100);
    int lo = 0;
    for (int i = 0; i < n; i++) {
        if (r >= lo && r < lo + w[i]) return v[i];
        lo += w[i];
    }
    (void)total;
    return 0;
}

// Shared step of phases 4 to 6. Each shown person is kept apart, turned and perhaps given a queued
// motion, and mmPresTransition comes last so that a fresh choice can take effect in the same
// frame.
void groupStep(int phase, int p0, int p2) {
    int ranges[2][2];
    mmPresSideRanges(p0, ranges);
    for (int side = 0; side < 2; side++) {
        if (ranges[side][0] < 0) continue;
        // Bit 2 of p2 gives side 0 the second motion list, bit 3 does so for side 1.
        const bool groupB = side == 0 ? (p2 & 0x4) : (p2 & 0x8);
        for (int lp = ranges[side][0]; lp <= ranges[side][1]; lp++) {
            PersonRecord* p = mmPresListPerson(lp);
            if (!p || !shown(p->index)) continue;
            const int i = p->index;
            MotionCtrl* c = p->motion;
            PresPersonWork& w = mmPresPersons[i];
            if (phase != 4) mmPresSeparate(i);
            const bool lit = MatchFlow.flags & FLOW_LIGHT_A;
            const int cur = c->motionId;
            // This variant of phase 4 walks on base motion 1434; everything in the else branch is
            // based on 1446.
            if (phase == 4 && (p2 & 3) == 1) {
                // Draws at the first frame of the base motion, before the z limit and with an
                // empty queue. A miss leaves the queue empty, so he draws again at the next frame
                // 0.
                if (cur == 1434 && c->frame == 0.0f && p->pos[2] < (lit ? 11801.0f : 7193.0f) && !w.queued) {
                    uint32_t& once = mmPresScene.onceFlags[side];
                    uint16_t q = groupB ? pickOrNone(kCeremonyB, kCeremonyBW, 5) : pickOrNone(kCeremonyA, kCeremonyAW, 3);
                    if (q == 1441) {
                        // The low two bits count uses of 1441 on this side. Counting stops at 3,
                        // so it can't carry into bit 2, which marks 1443.
                        if ((once & 3) == 3) q = 1434;
                        else once += (once & 1) ? 1 : 1;
                    } else if (q == 1443) {
                        // 1443 is given once per side and to unmirrored persons; 1445 below is
                        // also once per side, under bit 4.
                        if ((once & 4) || c->mirror) q = 1434;
                        else once |= 4;
                    } else if (q == 1445) {
                        if (once & 0x10) q = 1434;
                        else once |= 0x10;
                    }
                    // A queued 1434 matches no transition from 1434, so he keeps walking, and
                    // while it fills the queue the draw above is skipped.
                    if (q) w.queued = q;
                }
                if (cur == 1442 && sysMotionIsAtFrame(c, 30.0f)) w.queued = sysRandom(2) ? 1442 : 1434;
            } else {
                const uint16_t tf = w.targetFacing;
                if (phase == 4 && lit && p->pos[2] < 9753.0f) mmPresTurnTowardsTarget(i);
                // The second group turns only when its target lies off the stand's line.
                if (phase == 5 && lit && p->pos[2] < 9753.0f && (tf < 0x3C00 || tf > 0x4400)) mmPresTurnTowardsTarget(i);
                if (phase == 6 && lit && p->pos[2] < 8729.0f) mmPresTurnTowardsTarget(i);
                if (cur == 1436 || cur == 1437 || cur == 1438 || cur == 1459) {
                    // Held so that the motion runs to its end and mmPresTransition can return him
                    // to 1446; phase 5 leaves this to the loop rules.
                    if (phase != 5) w.holdWord = 1;
                    // Aims at the target from where he has got to by frame 60, which
                    // mmPresTurnTowardsTarget then follows.
                    if (sysMotionIsAtFrame(c, 60.0f)) w.targetFacing = mmPresAngleTo(p, p->targetX, p->targetZ);
                }
                const bool near = p->pos[2] < (lit ? 9753.0f : 7705.0f);
                // Phase 6 waits with its draws until the person is below the z limit; phases 4 and
                // 5 draw anywhere.
                if (cur == 1446 && c->frame == 0.0f && !w.queued && (phase != 6 || near)) {
                    uint16_t q;
                    if (phase == 4) q = groupB ? pickOrNone(kGroupB, kGroupBW, 7) : pickOrNone(kGroup4, kGroup4W, 1);
                    else if (phase == 5)
                        q = groupB ? pickOrNone(kGroupB, side ? kGroup5BW : kGroupBW, 7) : pickOrNone(kGroup5, kGroup5W, 1);
                    else {
                        // Out of 18, the second list gives 1446 once, 1449 five times and 1447,
                        // 1451 and 1452 four times each. The other gives 1446 twelve times and
                        // 1448 six.
                        const int r = int(sysRandom(1000) % 18);
                        if (groupB) q = r == 0 ? 1446 : r <= 5 ? 1449 : r <= 9 ? 1447 : r <= 13 ? 1451 : 1452;
                        else q = r <= 11 ? 1446 : 1448;
                    }
                    // 1446 is already playing, so it is not queued and the next loop draws again.
                    // The one-entry lists of phases 4 and 5 therefore never change the walk.
                    if (q && q != 1446) w.queued = q;
                }
                if (cur == 1448 && sysMotionIsAtFrame(c, 42.0f)) w.queued = sysRandom(2) ? 1446 : 1448;
            }
            mmPresTransition(i);
        }
    }
}

}  // namespace

void mmPresStepGroupA(int p0, int p2) { groupStep(4, p0, p2); }
void mmPresStepGroupB(int p0, int p2) { groupStep(5, p0, p2); }
void mmPresStepGroupC(int p0, int p2) { groupStep(6, p0, p2); }

// Adjusts the frames of the row's motions by variant p2. A p0 of 1 leaves out side 1 and 2 leaves
// out side 0.
void mmPresStepRow(int p0, int p2) {
    for (int side = 0; side < 2; side++) {
        if ((p0 & 3) == (side ? 1 : 2)) continue;
        for (int lp = side * 11; lp < side * 11 + 11; lp++) {
            PersonRecord* p = mmPresListPerson(lp);
            if (!p || !shown(p->index)) continue;
            MotionCtrl* c = p->motion;
            // Variant 0 keeps 1435 going round between frames 140 and 259; variant 5 skips that
            // stretch and jumps to 260.
            if (p2 == 0 && c->motionId == 1435 && c->frame > 259.0f) c->frame = 140.0f;
            if (p2 == 5 && c->motionId == 1435 && c->frame > 139.0f && c->frame < 260.0f) c->frame = 260.0f;
            // Holds the side at the first frame of 1434 until the shared counter reaches 170 or
            // 60. Every held person adds his own advance: eleven persons at one frame each reach
            // 170 during the sixteenth step. The position goes back to the target because the
            // motion may have moved him.
            if ((p2 == 2 || p2 == 3) && c->motionId == 1434 && mmPresScene.sideFrames[side] < (p2 == 2 ? 170.0f : 60.0f)) {
                mmPresScene.sideFrames[side] += c->frame;
                c->frame = 0.0f;
                p->pos[0] = p->targetX;
                p->pos[2] = p->targetZ;
            }
        }
    }
}

void mmPresStepSingle() {
    struct Restart {
        uint16_t motion;
        int16_t at, to;
    };
    // Each motion repeats a part of itself: at frame at it starts again from frame to, so 1442
    // goes round from 30 to 196. The start frame is passed as a byte, so to must stay within 255.
    static const Restart kRestarts[] = {{1442, 196, 30}, {1443, 310, 20}, {1444, 172, 30}, {1445, 228, 28}};
    for (int i = 1; i < PRES_PERSONS; i++) {
        if (!shown(i)) continue;
        MotionCtrl* c = mtPersons[i].motion;
        for (const Restart& r : kRestarts)
            if (c->motionId == r.motion && sysMotionIsAtFrame(c, float(r.at))) {
                sysMotionStart(c, r.motion, uint8_t(r.to));
                mmPresMotionSpeedSet(i);
                break;
            }
    }
}

// Handles the first seven list places of each side: joggers stop one after another, then stand and
// now and then shift.
void mmPresStepKickOff(int p0) {
    (void)p0;
    for (int lp = 0; lp < 22; lp++) {
        if ((lp % 11) > 6) continue;
        PersonRecord* p = mmPresListPerson(lp);
        if (!p || !shown(p->index)) continue;
        const int i = p->index;
        MotionCtrl* c = p->motion;
        PresPersonWork& w = mmPresPersons[i];
        const int cur = c->motionId;
        if (cur == PRES_M_STOP && sysMotionEnded(c)) {
            mmPresStartMotion(i, PRES_M_STAND_WAIT, 0.0f, 0);
        } else if (cur == PRES_M_STAND_WAIT) {
            // Three low bits of the draw must be zero, one chance in eight per frame.
            if ((sysRandom(32) & 7) == 0) {
                sysMotionBlendTo(c, PRES_M_IDLE_SHIFT, 0.0f, 4);
                mmPresMotionSpeedSet(i);
            }
        } else if (cur == PRES_M_JOG) {
            // subState 0 is on the way, 1 has come within 256 units and waits for the next person,
            // 2 waits for the right point in the stride to stop.
            if (w.subState == 0) {
                w.targetFacing = mmPresAngleTo(p, p->targetX, p->targetZ);
                if (dist2(p, p->targetX, p->targetZ) <= 65536.0f) w.subState = 1;
            } else if (w.subState == 1) {
                // The walker waits on the next person of the order list (not
                // the person numbered by the list position).
                const PersonRecord* n = lp + 1 < 22 && (lp + 1) % 11 != 0 ? mmPresListPerson(lp + 1) : nullptr;
                // A missing person or motion gives 0, which counts as not moving, so nobody waits
                // for him.
                const int nm = n && n->motion ? n->motion->motionId : 0;
                const bool nextMoving = nm == PRES_M_JOG || nm == PRES_M_STOP;
                // Waiting also ends if he has jogged more than 256 units away from his target
                // again.
                if (!nextMoving || dist2(p, p->targetX, p->targetZ) > 65536.0f) w.subState = 2;
            } else if (w.subState == 2 && sysMotionGetPos(c) >= 4705) {
                sysMotionBlendToPose(c, PRES_M_STOP, 0.0f, 20);
                mmPresMotionSpeedSet(i);
                w.subState = 0;
            }
        }
    }
}
