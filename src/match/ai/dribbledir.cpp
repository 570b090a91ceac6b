#include "match/ai/dribbledir.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plandribblekit.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/core/proximity.h"
#include "match/core/random.h"

using namespace plan1kit;

namespace {

// Before the general pick: the run toward the goal on a wing, the take-on
// and the attacking choice. kNone when none of them gives a direction;
// *done when the answer is final (direction and dash already written).
struct Early {
    uint32_t dir = kNone;
    bool done = false;
    bool general = true;  // go through the general choice's last rule
};

Early attackingChoice(const PersonRecord* p) {
    const int s = mtSideOf(p);
    Early e;
    const bool turned = aiTurnedFlag[s] != 0;
    const int limit = advance(p) <= mtSideBitSign(p) * TeamLines[s ^ 1].rearLine2 + 256.0f ? 30 : 50;
    uint32_t d;
    if (absZ(p) < 939.0f) {
        d = firstOpen(forwardList(p), 3, limit);
        if (d == kNone) d = firstOpen(forwardList(p), 3, limit + 25);
        if (!turned || d != kNone) {
            e.dir = d;
            e.general = !turned;
            return e;
        }
        // Style bit 0 turns toward -z first.
        d = firstOpen(flag(p, ABIL_A0_FLAG) ? 6 : 7, 3, limit + 25);
    } else {
        d = kNone;
        if (absX(p) > 10649.0f) {
            const uint8_t k = EscapeLists[acrossList(p)][0];
            if (k != 255) {
                const uint32_t first = uint32_t(k & 7) * 8192u;
                if (crowd(first) <= limit || crowd(first) <= limit + 25) d = first;
            }
        }
        if (d == kNone) d = firstOpen(centreList(p), 3, limit + 25);
        if (!turned || d != kNone) {
            e.dir = d;
            e.general = !turned;
            return e;
        }
        d = firstOpen(acrossList(p), 3, limit + 25);
    }
    e.dir = d;
    e.general = d == kNone;
    return e;
}

// The general pick, run when nothing was found yet; kNone when even the
// last fallbacks find no octant.
// *straight when the forward list gave it (no bend toward the facing).
uint32_t generalPick(int person, const PersonRecord* p, bool* straight) {
    const int s = mtSideOf(p);
    const bool takeOn = aiTakeOnFlag[s] != 0;
    uint32_t d = kNone;
    *straight = false;
    if (!playCase(p) && absZ(p) < 4136.0f) {
        d = firstOpen(forwardList(p), 2, 30);
        *straight = d != kNone;
        if (d != kNone) return d;
    }
    if (takeOn)
        d = pickOpen(person, within(p->facing, p->oppGoalDir, 8192), 4, 50);
    else if (BallHolder == 0 || plFocusInOwnHalf(person))
        d = pickOpen(person, 1, 8, 50);
    else
        d = pickOpen(person, 0, 8, 50);
    if (d == kNone && aiHolderLevel <= 3 && !takeOn) d = pickOpen(person, BallHolder == 0 ? 1 : 0, 8, 50);
    if (d == kNone && takeOn) d = pickOpen(person, 0, 4, 75);
    return d;
}

}  // namespace

bool aiDashCheck(int person, uint32_t dir) {
    const PersonRecord* p = mtPersonAt(person);
    return BallHolder != 0 && absX(p) <= 9241.0f && aiHolderLevel >= 2 && p->formationPos != 0 && crowd(dir) == 0 &&
           within(dir, p->facing, 8192);
}

uint16_t aiChooseDribbleDir(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    aiDashFlag[s] = 0;

    if (aiHolderLevel >= 2) {
        // Along the touch line in a carry: keep going, fast.
        if (p->actionState == ACT_3_DRIBBLE && mtAngleDiff(p->facing, p->refDir) < 8 && absZ(p) > 7705.0f && absX(p) < 10265.0f) {
            aiRunOctantDir[s] = p->refDir;
            aiDashFlag[s] = 1;
            return 0;
        }
        // Deep in the attacked half with room: straight for the front of the goal.
        if (plFocusBeyond8729(person) && !mtPersonOpponentWithin(person, 3072)) {
            const uint32_t d = mtAngleTo(p->pos[0], p->pos[2], 10521.0f * mtSideBitSign(p), 0.0f) & 0xFFFFu;
            aiRunOctantDir[s] = uint16_t(d);
            aiDashFlag[s] = freeWithin(person, d, 32, 4096) ? 1 : 0;
            return 0;
        }
    }

    // Take-on start.
    if (aiHolderLevel >= 2 && aiTakeOnFlag[s] && plGetFieldZone(person) < 4 && within(p->facing, p->refDir, 8192)) {
        uint32_t d = firstOpen(forwardList(p), 3, 30);
        if (d != kNone) {
            if (!(crowd(d) < crowd(p->oppGoalDir))) d = p->oppGoalDir;
            aiRunOctantDir[s] = uint16_t(d);
            aiDashFlag[s] = aiDashCheck(person, d) ? 1 : 0;
            return 0;
        }
    }

    const uint8_t zone = plGetFieldZone(person);
    uint32_t d = kNone;
    bool general = true;
    if (playCase(p) && (zone == 5 || (zone == 4 && aiTakeOnFlag[s]))) {
        const Early e = attackingChoice(p);
        d = e.dir;
        general = e.general;
    }
    if (general) {
        bool straight = false;
        if (d == kNone) d = generalPick(person, p, &straight);
        if (d == kNone) return ESCAPE_NONE;
        // A picked octant bends toward the facing when that is freer.
        if (!straight) {
            const uint16_t e = turnToward(p->facing, d, 10240);
            if (crowd(d) > crowd(e)) d = e;
        }
    }

    const float az = absZ(p);
    const int32_t tired = 12 * int32_t(p->tiredness);
    // Zig-zag past a marker straight ahead who mirrors the holder.
    if (p->runSpeed < 6400 - tired && az < 7193.0f && !aiTurnedFlag[s] && off(d, p->refDir) >= 24576 &&
        aiCaseCountdown != 0 && !playCase(p) && (zone == 3 || zone == 5) && az < 5160.0f &&
        !freeWithin(person, p->refDir, 8, 768) && within(mtPersonAt(firstOpponent(p))->facing, p->facing, 8192)) {
        static constexpr uint16_t kFrom[4] = {8192, 57344, 24576, 40960}, kTo[4] = {57344, 8192, 40960, 24576};
        for (int i = 0; i < 4; i++)
            if (within(p->facing, kFrom[i], 4096)) {
                d = kTo[i];
                break;
            }
    }
    // Side step off a heading the holder is turning away from.
    if (az < 5160.0f && zone >= 3 && within(p->facing, p->refDir, 8192) && off(d, p->refDir) >= 24576) {
        bool skip = false;
        if (!flag(p, ABIL_E28_FLAG)) {
            const int32_t c = rescaled(p, ABIL_C14, 40);
            skip = mtRandom((99 - c) / 10) > 4 * int32_t(flag(p, ABIL_F30_FLAG));
        }
        if (!skip) {
            const uint16_t a = uint16_t(p->facing + 16384), b = uint16_t(p->facing - 16384);
            if (freeWithin(person, a, 32, 1536)) d = a;
            if (freeWithin(person, b, 32, 1536)) d = b;
        }
    }
    // A crowded octant gives way to a freer neighbour.
    if (crowd(d) >= 70) {
        const uint16_t up = uint16_t(d + 8192), down = uint16_t(d - 8192);
        const int c = crowd(d), cu = crowd(up), cd = crowd(down);
        if (cu < c && cd < c)
            d = cu < cd ? up : down;
        else if (cu < c)
            d = up;
        else if (cd < c)
            d = down;
    }
    // A loose ball on the touch line with the way ahead shut: bend in.
    if (BallHolder == 0 && az > 7193.0f && d == p->refDir && crowd(p->facing) >= 99)
        d = turnToward(d, p->oppGoalDir, 8192);
    aiRunOctantDir[s] = uint16_t(d);
    return 0;
}
