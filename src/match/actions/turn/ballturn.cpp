/*
 * Decides whether a person can change direction with the ball now and, if so, starts the motion
 * that does it. actTryBallTurn first runs cheap refusals, then fills one TurnCtx with the
 * commanded direction, the size of the turn and the pace. That context passes through the pick-up,
 * drag-back and wide turns in a fixed order and last to actSharpTurnStage. A candidate answers 1
 * for a started turn, 0 to end the whole search and -1 to let the next one try. Candidates leave
 * k, a, need and L4 behind in the context and later ones read them, so reordering changes results.
 */
#include "match/actions/turn/ballturn.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/turndribble.h"
#include "match/actions/turn/sharpturn.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/sprintturn.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/core/keeperrelease.h"
#include "match/teamai/runontouch.h"
#include "match/teamai/contact.h"  // taiCanWinBallNow

using namespace bt;

uint32_t PersonStepFlags;

namespace {

constexpr uint8_t kChooserRan = 2;
constexpr float kGoalLineX = 13465.0f;
// Side 0 attacks toward positive x and the other side toward negative x; the aim is the point at z
// 0.
uint32_t oppGoalDir(const PersonRecord* p) {
    return mtAngleTo(p->pos[0], p->pos[2], p->side ? -kGoalLineX : kGoalLineX, 0.0f);
}

// The turn pace from the turn ability and its second field.
float turnPace(const PersonRecord* p) {
    // The sum picks one of three bands: up to 120 the base step stands, 140 gives 940 * 0.00125 =
    // 1.175 times it, and 200 gives 700 * 0.002 = 1.4 times it.
    const int32_t a2 = resc(p, 2, 14, 20, 40) + int32_t(bits(p, 2, 7, 13));
    const float b = sysMotionBaseStep();
    if (a2 <= 120) return b;
    if (a2 <= 160) return float(a2 + 800) * b * 0.00125f;
    return float(a2 + 500) * b * 0.002f;
}

// A fast ball running away: the command bent between the facing and the
// ball's reverse direction.
void bendAgainstBall(TurnCtx& t) {
    // The second step starts from the result of the first. The size d has to be measured again
    // because the candidates choose by it.
    const uint32_t r1 = mtAngleStepToward(t.dir, t.p->facing, 28160);
    t.dir = mtAngleStepToward(r1, (mtBall->dir + 32768u) & 0xFFFFu, 28160);
    t.d = mtAngleDiffAbs(t.dir, t.p->facing);
}

// The common part of a started candidate: the measured aim and speeds.
void aimAt(TurnCtx& t, uint32_t pdir, uint32_t w, int k) {
    // Runs after startTurn and stores three different directions: the line from the contact point
    // to the ball, the aim w of the motion, and the player's command.
    PersonRecord* p = t.p;
    p->moveDir = uint16_t(pdir);
    p->wantDir = uint16_t(w);
    p->auxDir = uint16_t(t.dir);
    p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
}

// 3. The pick-up turn; -1 when the chooser goes on.
int pickUpTurn(TurnCtx& t) {
    PersonRecord* p = t.p;
    // Differences count 256 to the full turn, so 80 is 112.5 degrees. The ball's owner never takes
    // this turn.
    if (t.person == BallOwner || t.d < 80) return -1;
    if (p->runSpeed > mtTiredSpeed(p, 5888) && plDistToOppActive(t.person) < 65536u && t.d < 104) return -1;
    if (mtAngleDiffAbs(plAvoidOppActiveDir(t.person, t.dir, 262144), t.dir) >= 64) return -1;
    if (!(mtAngleDiffAbs(p->facing, mtBall->dir) < 32 || mtBall->speed < 4096)) return -1;
    if (p->runSpeed < p->kickBoost * 11 / 10) return -1;
    const int k = motFramesAtSpeed(24.0f, t.s);
    t.k = k;
    const uint32_t w = dirToPred(p, k);
    t.a = w;
    // From here on a refusal is mostly 0, which also keeps the later candidates from being tried.
    if (!taiIsFirstToBallPoint(t.person, k)) return 0;
    if (mtBall->predSpeed[pk(k)] > 8192 && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    // Heights are negative upward. With a body field of 35 the reach for 96 is -183 * 96 / 183 =
    // -96, so a predicted y of -100 is too high and -90 is playable.
    if (higher(p, k, 96) || mtAngleDiffAbs(p->facing, w) >= 16) return 0;
    const int m = t.d < 112 ? 552 : 28;
    // Close to a half turn, from 126 of 128, both ways round are about equally long, so the
    // preferred foot decides instead of the side of the command.
    const int mirror = t.d < 126 ? t.M ^ 1 : (t.foot ? 1 : 0);
    const Contact ct = contactAt(p, m, 0, w, mirror, k);
    // The run keeps its line, so the contact point must already lead to the ball within 16, or
    // 22.5 degrees, of the present movement.
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= 16) return 0;
    const int32_t need = needEvent(t.person, ct.dist, m, 0, 24, t.s);
    t.need = need;
    // Tiredness shifts the ceiling: 0 allows 512 above topSpeed, 4 allows none and 6 takes 256
    // off. The kNeedNone answer of needEvent fails here too.
    if (need <= p->runSpeed + 1024 && need <= (4 - int32_t(p->tiredness)) * 128 + p->topSpeed) {
        groupA(t.person, m);
        // The last argument is false, so unlike the other turns here this one does not save the
        // resume state.
        startTurn(t.person, m, 0, k, mirror, 96, 4, false);
        aimAt(t, ct.pdir, w, k);
        // Only motionSpeed takes the need; runSpeed keeps its value, while the drag-back and wide
        // turns set both.
        p->motionSpeed = need;
        p->stateWordB = t.person == BallHolder ? 0 : 512;
        return 1;
    }
    if (!higher(p, 0, 64) && t.person == BallHolder) mtBall->reachCountdown = 1;
    if (p->runSpeed > mtTiredSpeed(p, 6400)) return 0;
    return -1;
}

// 4. The drag-back family; -1 when the chooser goes on.
int dragBackFamily(TurnCtx& t) {
    PersonRecord* p = t.p;
    MotionCtrl* c = t.c;
    if (t.d < uint32_t(t.forced ? 88 : 80)) return -1;
    // Half the level becomes the start frame of the motion. A level of 4 gives r = 2, leaving 8
    // frames to an event at frame 10, so a higher level meets the ball sooner.
    const int r = actBallTurnLevel(t.person) / 2;
    int k = motFramesAtSpeed(float(10 - r), t.s);
    const int32_t fastBand = (448 - int32_t(p->tiredness)) * 12;
    // Unless one of these four motions is already playing, a pad turn that is too fast, too small
    // or on a strongly rising or falling ball goes on to the next candidate.
    if (t.forced && !mtMotionIn(c->motionId, {73, 79, 46, 93})) {
        if ((bits(p, 12, 14, 20) < 60 && p->runSpeed >= fastBand) ||
            (p->runSpeed >= fastBand && mtAngleDiffAbs(p->facing, mtBall->dir) > 48) || (t.d < 104 && BallHolder) || t.d < 100 ||
            std::fabs(mtBall->vertSpeed) >= 3008.0f)
            return -1;
    }
    t.k = k;
    t.a = dirToPred(p, k);
    if (!taiIsFirstToBallPoint(t.person, k)) return 0;
    if (mtBall->predSpeed[pk(k)] > 8192 && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    int mirror = t.foot ? 1 : 0;
    if ((p->heldWord & 0x200u) && t.forced && (p->runSpeed < 2048 || mtAngleDiffAbs(p->moveDir, t.dir) < 32))
        return actBallSteerTouch(t.person);
    const bool style = taiHasSkillFlagA(t.person) != 0;
    int m, n;
    uint32_t w;
    int32_t lim;
    // The motion follows from the command: with a pad direction 88 at a run, otherwise 741 with
    // the skill flag or 746 without it; with no pad direction 58. Each branch also sets its event
    // frame n and its speed limit.
    if (t.forced) {
        const bool fast = (style ? p->runSpeed > mtTiredSpeed(p, 4352) : p->runSpeed > 2048) && mtAngleDiffAbs(p->facing, p->moveDir) < 32;
        if (fast) {
            m = 88;
            k = motFramesAtSpeed(float(14 - r), t.s);
            w = t.dir + 32768u;
            n = 14;
            lim = taiMin(p->topSpeed, p->runSpeed + 1024);
        } else if (style) {
            m = 741;
            // 6916 is about 38 degrees, taken to the side that the mirror gives.
            w = mirror ? p->facing - 6916u : p->facing + 6916u;
            n = 10;
            lim = p->kickBoost - 1024;
        } else {
            m = 746;
            n = 10;
            lim = 3072;
            // Coming out of these motions, the side is read from the movement against the facing,
            // and the limit grows with the present run instead of staying at 3072.
            if (mtMotionIn(c->motionId, {73, 79, 46})) {
                mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
                lim = p->runSpeed + 1024;
            }
            const uint32_t rate = uint32_t(motTurnRateForDegrees(746, 10 - r, 180));
            w = mirror ? t.dir + 32768u - rate : t.dir + 32768u + rate;
        }
        // The sums can leave the 16-bit circle: 50000 + 32768 = 82768 comes back as 17232.
        w &= 0xFFFFu;
        if (!BallHolder && !actMotionMeetsBall(t.person, m, w, p->runSpeed, mirror, r, k, 10, t.s, 1)) return 0;
    } else {
        if (higher(p, 0, 48)) return 0;
        m = 58;
        w = p->facing;
        n = 10;
        lim = taiMin(p->runSpeed + 1024, mtTiredSpeed(p, 7424));
    }
    t.L4 = lim;
    // Stored again because the branch for motion 88 works with a later step than the one saved
    // above.
    t.k = k;
    const int f = r;
    Contact ct = contactAt(p, m, 0, w, mirror, k);
    int32_t need = needEvent(t.person, ct.dist, m, f, n, t.s);
    t.need = need;
    bool fits = !(p->runSpeed > 1536 && mtAngleDiffAbs(ct.pdir, p->moveDir) >= 40);
    if (fits && m == 88 &&
        !((need + 2560 >= p->runSpeed && need < mtTiredSpeed(p, 4352) && need < p->runSpeed) || mtAngleDiffAbs(ct.pdir, p->moveDir) < 64)) {
        if (mtMotionIn(c->motionId, {554, 555, 562, 692})) sysMotionStart(c, 50, 0);
        if (style) {
            m = 741;
            w = (mirror ? p->facing - 6552u : p->facing + 6552u) & 0xFFFFu;
            lim = p->kickBoost - 1024;
        } else {
            m = 566;
            w = (t.dir + 32768u) & 0xFFFFu;
        }
        t.L4 = lim;
        ct = contactAt(p, m, 0, w, mirror, k);
        need = needEvent(t.person, ct.dist, m, f, k, t.s);
        t.need = need;
    }
    if (fits) {
        // A turn that would brake the run by more than 2560 ends the search: at 6000 a need of
        // 3000 is refused and one of 3500 passes.
        if (higher(p, k, 48) || need + 2560 < p->runSpeed) return 0;
        if (need <= lim && need <= p->runSpeed + 3072) {
            int step = 82;
            if (t.forced) step = m == 88 ? 88 : m == 741 ? 216 : 89;
            if (m == 88) groupA(t.person, m);
            startTurn(t.person, m, f, k, mirror, step, 4);
            aimAt(t, ct.pdir, w, k);
            // The run takes the needed speed at once, since the need was computed for covering the
            // whole distance by the event frame.
            p->runSpeed = p->motionSpeed = need;
            p->lookDir = uint16_t(t.dir);
            if (t.forced && (m == 746 || m == 566)) p->facing = uint16_t(t.dir + 32768u);
            return 1;
        }
    }
    if (t.fb <= 16 && predY(0) > float(hgt(p, 48))) {
        p->touchMode = 0;
        return 0;
    }
    // Only a pad command at a run of 1024 or more, outside these motions, still reaches the wide
    // turn.
    if (!t.forced || p->runSpeed < 1024 || mtMotionIn(c->motionId, {46, 73, 79})) return 0;
    return -1;
}

// 5. The wide turn 57 (or, for a higher ball, the flick and chest turns); -1 goes on.
int wideTurn(TurnCtx& t) {
    PersonRecord* p = t.p;
    // Below 112 the step stays as the earlier candidates left it. For a turn under 80 neither has
    // set it, so k is 0 and the height test looks at the start of the path.
    if (t.d >= 112) t.k = motFramesAtSpeed(16.0f, t.s);
    const int k = t.k;
    if (higher(p, k, 96)) {
        if (actTryFlickTurn(t.person, t.dir, t.a, t.s, t.M) || actTryChestTurn(t.person, t.dir, t.a, t.s)) return 1;
        return -1;
    }
    if (t.d < 112) return -1;
    if (t.person == BallOwner && !(p->runSpeed < 3072 && taiIsFirstToBallPoint(t.person, k))) return 0;
    if (!BallHolder && mtBall->predSpeed[pk(k)] < 6144 && mtAngleDiffAbs(t.dir, mtBall->dir) <= 32) return 0;
    const int mirror = t.person == BallHolder && t.d >= 124 ? (t.foot ? 1 : 0) : t.M;
    const uint32_t w = (t.dir + 32768u) & 0xFFFFu;
    const Contact ct = contactAt(p, 57, 0, w, mirror, k);
    const int32_t need = needEvent(t.person, ct.dist, 57, 0, 16, t.s);
    t.need = need;
    const uint32_t tol = p->runSpeed > 2048 ? 32 : 8;
    // The direction tolerance is 45 degrees at a run and 11.25 when slow. Needs from 3072 to 4095
    // skip the upper limits below.
    bool fits = need >= 3072 && mtAngleDiffAbs(ct.pdir, p->moveDir) < tol && p->runSpeed <= need + 4096;
    if (fits && need >= 4096) {
        // L4 is the starting value or whatever the drag-back family left. The other bound, for a
        // rescaled ability of 80 and a topSpeed of 7000, is 240 + 7000 - 425 = 6815.
        const int32_t lim = taiMin(t.L4, 3 * resc(p, 2, 21, 27, 40) + p->topSpeed - 425);
        fits = need <= p->runSpeed + 3072 && need <= lim;
    }
    // A failed fit ends the search, so the sharp turns are not tried after it.
    if (!fits) {
        if (t.person == BallHolder && !higher(p, 0, 64) && (t.fb <= 16 || p->ballDist >= 256))
            mtBall->reachCountdown = 1;
        return 0;
    }
    startTurn(t.person, 57, 0, k, mirror, 80, 4);
    aimAt(t, ct.pdir, w, k);
    p->runSpeed = p->motionSpeed = need;
    // The rest up to event frame 16: a k of 12 leaves 4.
    p->moveDelay = uint8_t(16 - k);
    p->stateWordB = t.person == BallHolder ? 0 : 512;
    return 1;
}

}  // namespace

int actTryBallTurn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    // 1. Once per handler call, and only for the side's active person near the ball.
    if (PersonStepFlags & kChooserRan) return 0;
    // Set before the other tests, so a refusal also counts as the one run of this handler call.
    PersonStepFlags |= kChooserRan;
    if (!actFreeForBallPlay(p)) return 0;
    if (p->actionState != ACT_14_RECEIVE && taiSideActivePair[p->side & 1][0] != p->index) return 0;
    if (p->ballDist > 2048) return 0;
    if (mtBall->touchKind == 5 && p->runSpeed > mtTiredSpeed(p, 6400) / 4 && BallTouchTimer <= float(FrameStepTable[4])) return 0;
    if (actBallHighOrFar(person)) return 0;

    TurnCtx t;
    t.person = person;
    t.p = p;
    t.c = c;
    t.forced = ForcedDirCode != 0;
    // 2. The direction: the pad's, or the attacked goal's for a turn-back.
    if (t.forced) {
        t.dir = plGetDir8(person);
    } else {
        if (!(p->heldWord & 0x200u) || p->actionState == ACT_64_DRIBBLE_MOVE) return 0;
        // Rounds to the nearest of 16 directions: 5000 + 2048 = 7048 becomes 4096, and 64000 wraps
        // round to 0.
        t.dir = ((oppGoalDir(p) + 2048u) & 0xF000u) & 0xFFFFu;
        t.turnBack = true;
        // Already facing the goal within 24, there is nothing to turn; with either the ball or the
        // person moving at 1024 or more, a run onto the ball is tried instead.
        if (mtAngleDiffAbs(p->facing, t.dir) < 24) {
            if (c->motionId == 47 || c->motionId == 48) return 0;
            if (mtBall->speed >= 1024 || p->runSpeed >= 1024) return taiTryRunOntoBall(person, p->facing) ? 1 : 0;
            return 0;
        }
    }
    // 3. The size of the turn.
    t.d = mtAngleDiffAbs(t.dir, p->facing);
    if (!BallHolder) {
        // The ball comes at a person who looks straight at it, so the turn is measured from the
        // line to the ball.
        if (mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 112 && mtAngleDiffAbs(p->angleToBall, p->facing) <= 8)
            t.d = mtAngleDiffAbs(t.dir, p->angleToBall);
        if (t.d >= 80 && t.d <= 112 && mtBall->speed > 4096 && mtAngleDiffAbs(p->facing, p->moveDir) < 32 &&
            mtAngleDiffAbs(t.dir, mtBall->dir) < 48)
            bendAgainstBall(t);
    }
    // 4. A small turn only re-aims a wide turn already playing.
    if (t.d < 14) {
        if (c->motionId != 57 || mtAngleDiffAbs(t.dir, p->wantDir) < 14) return 0;
        // Measured from the aim of the playing turn, so the tests below no longer see a small
        // turn.
        t.d = mtAngleDiffAbs(t.dir, p->wantDir);
    }
    // 5. Who may turn now.
    const uint8_t last = mtLastToucher();
    if (last == person && person != BallOwner && p->runSpeed > mtTiredSpeed(p, 4864) && KeeperReleaseKind == 0 &&
        BallTouchTimer <= float(FrameStepTable[12]))
        return 0;
    if (!BallHolder && mtBall->touchKind != 5 && BallTouchTimer <= float(FrameStepTable[12])) return 0;
    if (person == BallOwner && p->runSpeed >= 2048 && mtBall->state != 0) return 0;
    if (BallHolder && BallHolder != person && BallTouchTimer <= float(FrameStepTable[18])) return 0;
    if (c->motionId == 69 || c->motionId == 70) return 0;
    if (mtMotionIn(c->motionId, {61, 62, 65}) && c->frame <= 10.0f) {
        // The cap of 72 lies below the 80 that the pick-up and drag-back turns ask for and the 112
        // of motion 57, which leaves the high-ball turns and the sharp stage.
        if (t.d > 72) t.d = 72;
        if (t.d <= 48) return 0;
    }
    if (last != person && BallTouchTimer >= float(FrameStepTable[16]) && !taiCanWinBallNow(person)) return 0;

    t.s = turnPace(p);
    t.foot = preferredFoot(p);
    t.fb = mtBall->speed < 4096 ? 0 : mtAngleDiffAbs(p->facing, mtBall->dir);
    t.P = t.d <= 112 && p->runSpeed > mtTiredSpeed(p, 5888) && plDistToOppActive(person) < 65536u;
    // A pad turn above 80 clears G, except one of 81 to 88 by a person running faster than the
    // tired 5888.
    t.G = !(t.forced && t.d > 80 && (p->runSpeed <= mtTiredSpeed(p, 5888) || t.d > 88));
    t.a = p->angleToBall;
    // Eight percent above kickBoost, 5400 for 5000; multiplied before dividing to keep the integer
    // precision.
    t.L4 = p->kickBoost * 108 / 100;

    // 7.1 The chase turn after a ball running away.
    const uint32_t e = mtAngleDiffAbs((mtBall->dir + 32768u) & 0xFFFFu, plGetDir8(person));
    if (t.d >= 32 && mtBall->predSpeed[0] > 6144 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 96 &&
        (plDistToOppActive(person) > 589824u || mtAngleDiffAbs(plAvoidOppActiveDir(person, t.dir, 147456), t.dir) < 32) &&
        p->runSpeed <= mtTiredSpeed(p, 7424) && !BallHolder && actTryReceiveTurnToDribble(person, t.dir, e))
        return 1;
    // A fast ball coming at a person who faces it, and still above height 144 about ten frames on,
    // is not turned with unless the command points within 40 of where it comes from.
    if (mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 96 && e >= 40 && mtAngleDiffAbs(p->facing, mtBall->dir) >= 112 &&
        mtAngleDiffAbs(p->facing, p->angleToBall) <= 32 && higher(p, taiFramesToSteps(10) + 1, 144) && mtBall->predSpeed[0] > 6144)
        return 0;
    if (t.d >= 112 && mtAngleDiffAbs(t.dir, mtBall->dir) < 32 && mtBall->speed > 2048) bendAgainstBall(t);

    // 7.2 A far pass still in the air is not turned with.
    if (!BallHolder && mtBall->speed > 18432 && BallLandingPoint[0] != BALL_POINT_NONE && last != person) return 0;
    // The owner's ball is stopped and its path predicted anew before the candidates run, because
    // they all measure against that path. This stays in force even when no turn starts.
    if (person == BallOwner) {
        mtBall->speed = 0;
        ballPredictPath(FrameStepTable[24]);
    }
    // Taken after the last possible bend, since bending moves dir and could change the side.
    t.M = mtAngleAhead(t.dir, p->facing) ? 1 : 0;

    // The first answer of 0 or 1 is final; only -1 moves on.
    int r = pickUpTurn(t);
    if (r >= 0) return r;
    r = dragBackFamily(t);
    if (r >= 0) return r;
    r = wideTurn(t);
    if (r >= 0) return r;
    return actSharpTurnStage(t);
}
