// Player instructions and the pass-plan routines: the review of a running
// pass plan, the nearer receiver on the same line, the holding and turning
// tests, and the receivers of a switch of play and of a quick release.
#include "match/ai/instruct.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/attackcode.h"
#include "match/ai/passopt.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "runtime/motion.h"
#include "runtime/mathlib.h"

namespace {

// Jogging motion: an opponent in it counts as unable to turn soon once he lies more than 10240 off
// the run direction. Angles use 65536 to the full circle, so 16384 is a quarter turn and 10240 is
// 56.25 degrees.
constexpr uint16_t kTrotMotion = 768;   // the opponent jogging: he will not turn quickly
constexpr uint16_t kStopMotion = 295;   // the holder settling on the ball
// distTo holds squared distances, so every limit is squared before comparing; 7680 gives
// 58,982,400, which fits 32 bits.
uint32_t sq(uint32_t d) { return d * d; }
bool playCase(const PersonRecord* p) { return mtPlayCase->sideFlag[mtSideOf(p)] != 0; }
// Multiplying both x values by the holder's side sign makes larger mean farther upfield for either
// side. Equal x does not count as behind.
bool behind(const PersonRecord* h, const PersonRecord* q) { return q->pos[0] * mtSideSign(h) < h->pos[0] * mtSideSign(h); }
uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0xFFFF; }
int32_t passAbility(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? int32_t(plRescalePercent(mtAbilityBits(s->ability, ABIL_D0), 30)) : 0;
}
// Distance, not squared, to the nearest opponent in the person's own list. An entry outside 1 to
// 22 gives the largest value, so a player with no listed opponent scores as completely free.
uint32_t nearestOppDist(const PersonRecord* q) {
    const uint8_t n = q->nearest[mtSideOf(q) ^ 1][0];
    if (n < 1 || n > 22) return 0xFFFFFFFFu;
    return uint32_t(sysSqrtF(float(q->distTo[n])));
}

// The first opponent of the other side's active pair turns away, or cannot turn soon.
bool opponentTurnsAway(const PersonRecord* h, uint16_t R, bool moving) {
    // One of three signs is enough: the opponent is already behind the holder, he jogs well off
    // the run direction R, or, only when moving is set, he both lies and runs more than a quarter
    // turn away from R.
    const PersonRecord* o = mtPersonAt(mtPersonIndexOf(taiSideActivePair[mtSideOf(h) ^ 1][0]));
    if (behind(h, o)) return true;
    if (motionOf(o) == kTrotMotion && mtAngleDiff(h->angleTo[o->index], R) > 10240) return true;
    return moving && mtAngleDiff(R, h->angleTo[o->index]) > 16384 && mtAngleDiff(o->moveDir, R) > 16384;
}

}  // namespace

// Entries are matched by team and squad slot, not by person index. A stored value of 0 cannot be
// told from having no instruction.
int aiInstructionValue(int person, int kind) {
    const PersonRecord* p = mtPersonAt(person);
    for (int e = 0; e < 3; e++) {
        const SideInstruction in = spInstruction(p->team & 1, e);
        if (in.slot == p->squadSlot && in.kind == kind) return in.value;
    }
    return 0;
}

// The search goes by pitch side, persons 1 to 11 or 12 to 22, but each person's instructions are
// read through his team. The lowest matching index wins.
int aiFindInstructedPlayer(int side, int kind) {
    const int first = (side & 1) ? 12 : 1;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* p = mtPersonAt(i);
        if (!mtPersonIsActive(p)) continue;
        for (int e = 0; e < 3; e++) {
            const SideInstruction in = spInstruction(p->team & 1, e);
            if (in.slot == p->squadSlot && in.kind == kind) return i;
        }
    }
    return 0;
}

// The order of the tests is the priority of the answers: shooting and ball-up come before turning,
// and turning before dropping the pass. A new test must be placed with that in mind.
int aiPassPlanReview(int person) {
    const PersonRecord* h = mtPersonAt(person);
    const int side = mtSideOf(h);
    const uint16_t R = uint16_t(taiChooseRunAngle(person, 0));
    if (h->callLevel == 2 || h->callLevel == 3) return 0;
    // At these two steps of the target pass the ball-up answer cannot be given, since it hangs on
    // the else. Without the play case the review ends here with 0.
    if (h->plan == PLAN_10_TARGET_PASS && (h->aiPlanStep == 64 || h->aiPlanStep == 80)) {
        if (!playCase(h)) return 0;
        if (mtAngleDiff(R, h->oppGoalDir) < 8192 && h->oppGoalDist2 < sq(7680)) return 4;
    } else if ((h->actionState == ACT_1_RUN || h->actionState == ACT_14_RECEIVE) && mtBall->pos[1] < -256.0f) {
        return 2;
    }
    // Turning needs a clear sector toward goal and a run direction within 67.5 degrees of refDir.
    // The second form demands the play case and ignores which way the opponent is moving.
    if (plGetFieldZone(person) != 4 && plSectorClear(person, h->oppGoalDir, 40, sq(2304))) {
        const bool along = mtAngleDiff(R, h->refDir) < 12288;
        if (plFocusBeyond3008(person) && along && opponentTurnsAway(h, R, true)) return 3;
        if (playCase(h) && along && plFocusInOwnHalfStrict(person) && opponentTurnsAway(h, R, false)) return 3;
    }
    const int t = int(h->aiTargetPerson);
    if (h->plan == PLAN_10_TARGET_PASS && t >= 1 && t <= 22) {
        const PersonRecord* q = mtPersonAt(t);
        if (plFocusOwnBeyond8729(t) && mtPersonOpponentWithin(t, 1280)) return 1;
        if (WallPassRecord[side][0].person == 255 && playCase(h) && plSectorClear(person, h->oppGoalDir, 24, sq(1536)) &&
            behind(h, q))
            return 1;
        // A receiver closer than 768 is dropped whatever he does; up to 1280 he is dropped only
        // when he faces the holder within 67.5 degrees.
        const uint32_t d2 = h->distTo[t];
        if (d2 < sq(768) || (d2 < sq(1280) && mtAngleDiff(q->facing, q->angleTo[h->index]) < 12288)) return 1;
        // At low holder levels, or with a weak passer at level 2, the receiver's rating is ignored
        // and the pass stands. Otherwise only a rating of 0 drops it, or 20 and below when the
        // side's flag is 2.
        if (aiHolderLevel <= 1 || (aiHolderLevel == 2 && passAbility(h) <= 45)) return 0;
        if (aiPassPlanFlag[side] == 2 && q->passRating <= 20) return 1;
        return q->passRating == 0 ? 1 : 0;
    }
    return 0;
}

int aiNearerReceiver(int holder, int receiver, int) {
    const PersonRecord* h = mtPersonAt(holder);
    if (WallPassRecord[mtSideOf(h)][0].person != 255) return 0;
    if (receiver < 1 || receiver > 22) return 0;
    const uint32_t far = h->distTo[receiver];
    int found = 0;
    const int first = mtSideOf(h) ? 12 : 1;
    // Starting at first + 1 leaves out persons 1 and 12. Later matches overwrite earlier ones, so
    // the highest index on the line is returned, not the nearest man.
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* m = mtPersonAt(i);
        if (!mtPersonIsActive(m) || i == h->index || i == receiver) continue;
        if (far < sq(1280) || m->passRating < 20 || h->distTo[i] >= far) continue;
        if (mtAngleDiff(h->angleTo[i], h->angleTo[receiver]) < 1024) found = i;
    }
    return found;
}

// The first two tests return at once and ignore the plan's age. The later reasons only set hold,
// which the age limit at the end can still cancel.
bool aiHoldPassCheck(int holder, uint16_t dir, uint32_t distSqT) {
    const PersonRecord* h = mtPersonAt(holder);
    const int side = mtSideOf(h);
    const BallRecord& b = *mtBall;
    if (h->actionState == ACT_1_RUN && (h->actionStep == 16 || h->actionStep == 18 || h->actionStep == 19) &&
        mtAngleDiff(h->moveDir, b.dir) < 8192) {
        // Compares the holder five velocity steps ahead with the predicted ball; a gap over 512
        // means that he is not yet with it.
        const int k = FrameStepTable[10];
        if (mtDistSqF(h->pos[0] + 5.0f * h->vel[0], h->pos[2] + 5.0f * h->vel[1], b.predX[k], b.predZ[k]) > float(sq(512)))
            return true;
    }
    if (motionOf(h) == kStopMotion) return true;

    const int t = int(h->aiTargetPerson);
    bool hold = false;
    // With no ball holder, a team-mate close to the pass direction blocks it, and the nearer he is
    // the wider the angle that counts. One 900 away and 30 degrees off fails the first test but
    // holds through the second.
    if (BallHolder == 0) {
        const int first = side ? 12 : 1;
        for (int i = first; i < first + 11 && !hold; i++) {
            if (i == t || i == h->index || !mtPersonIsActive(mtPersonAt(i))) continue;
            const uint32_t d2 = h->distTo[i], off = mtAngleDiff(h->angleTo[i], dir);
            hold = (d2 < sq(1536) && off < 4096) || (d2 < sq(1024) && off < 6144) || (d2 < sq(512) && off < 14336);
        }
    }
    if (t >= 1 && t <= 22 && recIsMarkedTrio(t)) {
        const PersonRecord* q = mtPersonAt(t);
        const float s = mtSideSign(h);
        const int32_t A = passAbility(h);
        // The receiver is behind the holder now but running to a point ahead of him, at more than
        // half his tired top figure: with tiredness 100 that is (6400 - 1200) / 2 = 2600.
        if (behind(h, q) && q->targetX * s > h->pos[0] * s && distSqT > sq(2048) &&
            q->runSpeed > (6400 - 12 * int32_t(h->tiredness)) / 2) {
            // Better passers need a narrower clear sector: ability 49 gives 16 + 5 = 21, ability
            // 99 gives 16.
            if (plSectorClear(holder, dir, uint16_t(16 + (99 - A) / 10), distSqT) &&
                plSectorClear(t, h->refDir, 16, sq(3072)))
                hold = true;
            if (!mtPersonOpponentWithin(holder, 512 - 5 * A) &&
                mtDistSqF(h->pos[0], h->pos[2], q->targetX, q->targetZ) > float(sq(1536)) &&
                mtCountOutfieldNear(side ^ 1, q->targetX, q->targetZ, 1536) == 0)
                hold = true;
        }
    }
    if (h->actionState == ACT_2_FIRST_TOUCH && mtAngleDiff(h->facing, taiChooseRunAngle(holder, 0)) > 16384) hold = true;
    if (!mtPersonOpponentWithin(holder, 2560) && h->actionState == ACT_14_RECEIVE) hold = true;
    // An old plan stops waiting, so the reasons gathered above cannot delay the pass without end.
    if (aiPlanAge[side] > uint32_t(taiFramesToSteps(768))) hold = false;
    return hold;
}

bool aiTurnBlockedCheck(int holder, uint16_t dir) {
    const PersonRecord* h = mtPersonAt(holder);
    // Only a turn of more than 90 degrees from the facing is tested. It is blocked if either the
    // long narrow or the short wide sector is not clear.
    if (!aiTurnedFlag[mtSideOf(h)] || mtAngleDiff(dir, h->facing) <= 16384) return false;
    return !plSectorClear(holder, dir, 32, sq(1024)) || !plSectorClear(holder, dir, 64, sq(512));
}

int aiFindSwitchReceiver(int holder) {
    const PersonRecord* h = mtPersonAt(holder);
    const float s = mtSideSign(h), x = h->pos[0] * s;
    const bool upper = h->pos[2] >= 0.0f;
    const int first = mtSideOf(h) ? 12 : 1;
    int found = 0;
    int32_t best = -1;
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* m = mtPersonAt(i);
        if (!mtPersonIsActive(m) || i == h->index || (m->pos[2] >= 0.0f) == upper) continue;
        const float mx = m->pos[0] * s;
        // The receiver may be at most 2048 behind the holder and must be 6144 or more away. If the
        // holder is moving back, the next test asks for at least 1024 ahead instead.
        if (!(mx + 2048.0f > x) || h->distTo[i] < sq(6144)) continue;
        if (h->vel[0] * s < 0.0f && x + 1024.0f > mx) continue;
        if (mx < -6732.5f || mtPersonOpponentWithin(i, 2048) || taiIsPersonLocked(i)) continue;
        const uint32_t near = nearestOppDist(m);
        // One point per 2048 of width, up to 4 for space and 2 for a clear way to goal. A width of
        // 9000 with the nearest opponent at 4000 and a clear way scores 4 + 3 + 2 = 9; ties keep
        // the earlier person.
        int32_t v = int32_t(std::fabs(h->pos[2] - m->pos[2]) / 2048.0f);
        v += near > 4608 ? 4 : near > 3584 ? 3 : near > 2560 ? 2 : near > 1536 ? 1 : 0;
        if (plSectorClear(i, m->oppGoalDir, 32, sq(4096))) v += 2;
        if (v > best) {
            best = v;
            found = i;
        }
    }
    return found;
}

int aiFindReleaseReceiver(int holder, int mode) {
    const PersonRecord* h = mtPersonAt(holder);
    const int side = mtSideOf(h);
    // Here 255 means none, unlike the 0 of the other searches, and a ball-up review also ends in
    // it.
    if (PassLockTimer[side] || aiPassPlanReview(holder) == 2) return 255;
    const uint32_t R = taiChooseRunAngle(holder, 0);
    // The search looks along refDir unless the holder is pressed in his own half, which brings in
    // the run direction. A first touch overrides both and uses the run direction alone.
    uint32_t d = h->refDir;
    if (plFocusInOwnHalf(holder) && mtPersonOpponentWithin(holder, 2048))
        d = aiTurnedFlag[side] ? mtAngleApproach(h->refDir, R, mode == 1 ? 8192 : 16384) : R;
    if (h->actionState == ACT_2_FIRST_TOUCH) d = R;
    struct Try {
        uint32_t dir;
        int rating;
        uint32_t cone;
    };
    const uint32_t ref = h->refDir;
    const Try first[] = {{d, 80, 14336}, {d, 50, 8192}};
    for (int k = 0; k < 2; k++) {
        if (k == 1 && plFocusOwnBeyond6016(holder)) break;
        const int r = aiPickPassReceiver(holder, first[k].dir, first[k].rating, first[k].cone);
        if (r > 0) return r;
    }
    if (mode != 1) return 255;
    // Mode 1 goes on with the run direction and then with ever wider cones round refDir. The first
    // receiver found ends the search, so the order is the preference.
    const Try more[] = {{R, 80, 16384}, {ref, 80, 10240}, {ref, 80, 16384}, {ref, 80, 22528}};
    for (const Try& t : more) {
        const int r = aiPickPassReceiver(holder, t.dir, t.rating, t.cone);
        if (r > 0) return r;
    }
    if (std::fabs(h->pos[2]) > 7193.0f) {
        // The mask wraps the reversed direction into one circle: 49152 + 32768 = 81920 becomes
        // 16384.
        const int r = aiPickPassReceiver(holder, (ref + 32768u) & 0xFFFFu, 80, 8192);
        if (r > 0) return r;
    }
    return 255;
}

bool aiTryReleasePass(int holder, int mode) {
    const PersonRecord* h = mtPersonAt(holder);
    if (PassLockTimer[mtSideOf(h)] || playCase(h)) return false;
    const int r = aiFindReleaseReceiver(holder, mode);
    if (r == 255) return false;
    aiSetPassPlan(holder, uint32_t(r), 1, 1);
    return true;
}
