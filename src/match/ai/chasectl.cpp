/*
 * Drives a player after the ball by writing pad-style words (a direction in heldWord, buttons in
 * commandWord) and action states. aiChaseStep keeps him in one of two modes, closing down or
 * intercepting, and passes him to aiChaseCloseDown or aiChaseIntercept. The intercept is a step
 * machine that asks aiChaseDecideHigh or aiChaseDecideDeep what to try and carries it out over
 * later calls. All of it reads the ball's predicted path. The meeting point on the ball record is
 * shared by everybody, so a person's own prediction has to be restored or rebuilt before it is
 * trusted.
 */
#include "match/ai/chasectl.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/common/shared.h"
#include "match/ai/instruct.h"
#include "match/ai/plans/planshootkit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/actions/common/kickcalls.h"
#include "match/core/situation.h"
#include "match/teamai/chasecalls.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

// The controller's state lives in the chasing behaviours' three countdown bytes.
uint8_t& cooldown(PersonRecord* p) { return p->aiCountdown[0]; }
// 0 is not begun, 1 closing down, 2 intercepting; aiChaseStep turns 0 into 1 on the first call.
uint8_t& mode(PersonRecord* p) { return p->aiCountdown[1]; }
// The step of aiChaseIntercept, 0 to 12. Both kinds of mode change put it back to 0.
uint8_t& step(PersonRecord* p) { return p->aiCountdown[2]; }

constexpr uint32_t kRunBit = 0x200, kHandOver = 0x40000, kButtonA = 0x4000, kButtonB = 0x8000;
constexpr uint32_t kDirBits = 0xF0;
bool teamHasBall(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] == 0; }
// Needs a holder as well as the possession byte, so a loose ball last played by the opponents does
// not count.
bool oppHolds(const PersonRecord* p) { return BallHolder != 0 && !teamHasBall(p); }
// A thrown ball is his side's while the other side lacks it; a touch begun
// that never took the ball leaves both sides' bytes 0, and that ball is loose.
bool sideHasThrow(const PersonRecord* p) {
    return teamHasBall(p) && SideOutOfPossession[(p->team & 1) ^ 1] == 1;
}
// A person whose controlByte is not 1 plays as level 5 whatever the setting, so he passes each
// "level 3 or more" test below.
int level(const PersonRecord* p) { return p->controlByte == 1 ? int(LevelSetting) : 5; }
int firstActive(int side) { return personOf(taiSideActivePair[side & 1][0]); }
int secondActive(int side) { return personOf(taiSideActivePair[side & 1][1]); }
int oppFirst(const PersonRecord* p) { return firstActive(mtSideOf(p) ^ 1); }

// Ability reads of the chase (word n of the squad record).
int32_t jumpJ(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? int32_t(mtAbilityBits(s->ability, ABIL_BODY_SIZE)) : 0;
}
// Heights are negative because y grows downward, so a bigger J reaches higher: J 0 gives -116 and
// J 35 gives -144.
int32_t heightH(int32_t J) { return ((-148 - J) * 144) / 183; }
// A second, much higher limit from the same J, used by mayGoUp for a ball coming down: J 35 gives
// -672.
int32_t heightH2(int32_t J) { return -128 - ((J + 148) * 544) / 183; }
// The height at which he waits for a falling ball. A rescaled ability of 50 and J 27 make 25 + 27
// + 148 = 200, so about -512.
int32_t heightJ(const PersonRecord* p, int32_t J) {
    return int32_t(-(2.56f * float(rescaled(p, ABIL_F14, 50) / 2 + J + 148)));
}
bool f28(const PersonRecord* p) { return flagBit(p, ABIL_SHOT_RANGE_FLAG); }
int32_t a24(const PersonRecord* p) { return rescaled(p, ABIL_RUN_TIMING, 40); }

// The prediction walked by the chase: its frame count, never past the path.
int walkLength() {
    const int n = taiFramesToSteps(224), path = ballPathLength();
    return n < path ? n : path;
}
// Keeps an index on the walked path: with 50 steps, -3 gives 0 and 60 gives 49. An empty path
// gives 0, so callers then read the first entry.
int clampIndex(int i) {
    const int n = walkLength();
    return i < 0 ? 0 : i >= n ? (n > 0 ? n - 1 : 0) : i;
}
uint32_t flightWord() { return uint32_t(mtBall->speed < 0 ? -mtBall->speed : mtBall->speed); }

// Adding 4096 and keeping the top three bits rounds to the nearest of eight directions: 3000
// becomes 0, 5000 becomes 8192, and 65000 wraps to 0. ESCAPE_NONE leaves the old direction
// standing, and bits outside the direction field are kept.
void setDir(PersonRecord* p, uint32_t dir, uint32_t extra) {
    if (dir == ESCAPE_NONE) return;
    p->heldWord = (p->heldWord & ~kDirBits) | taiAngleToPadDir((dir + 4096u) & 0xE000u) | extra;
}
// Both chase modes end with this. A direction set earlier in the step therefore lasts only if
// button B is down or no escape direction is found; the run bit stays set either way.
void defaultRun(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->commandWord & kButtonB) return;
    plThreatMapFor(person);  // his own crowding, not the last one built
    setDir(p, plChooseEscapeDir(person), 0);
}
void runTo(int person, float x, float z) {
    PersonRecord* p = mtPersonAt(person);
    setDir(p, mtAngleTo(p->pos[0], p->pos[2], x, z) & 0xFFFFu, kRunBit);
}
// Adds the button to those already down, unlike the plain assignments to commandWord elsewhere,
// which replace them. Going for the ball also gives up his marking target.
void press(PersonRecord* p, uint32_t button) {
    p->commandWord |= button;
    p->markTarget = 0;
}
// The step must go back to 0 together with the state, or the new state would begin in the middle.
void enter(PersonRecord* p, uint8_t state) {
    p->actionState = state;
    p->actionStep = 0;
}
float distTo(const PersonRecord* p, float x, float z) {
    const float dx = x - p->pos[0], dz = z - p->pos[2];
    return std::sqrt(dx * dx + dz * dz);
}
// True if person o is within 768 units of the landing point (589824 is 768 squared) and, seen from
// that point, less than a quarter turn from the ball, so he stands on the side it comes from.
bool landingContested(int o) {
    if (BallLandingPoint[0] == BALL_POINT_NONE) return false;
    const PersonRecord* q = mtPersonAt(o);
    const float lx = float(BallLandingPoint[0]), lz = float(BallLandingPoint[1]);
    const float dx = q->pos[0] - lx, dz = q->pos[2] - lz;
    if (dx * dx + dz * dz >= 589824.0f) return false;
    return mtAngleDiff(mtAngleTo(lx, lz, q->pos[0], q->pos[2]) & 0xFFFFu,
                       mtAngleTo(lx, lz, mtBall->pos[0], mtBall->pos[2]) & 0xFFFFu) < 16384;
}

// With change set, the close-down mode is held for FrameStepTable[4], so the two modes cannot swap
// on each call. The action runs first and the bookkeeping follows.
void closeDownAs(int person, bool change) {
    aiChaseCloseDown(person);
    if (change) {
        PersonRecord* p = mtPersonAt(person);
        mode(p) = 1;
        step(p) = 0;
        cooldown(p) = FrameStepTable[4];
    }
}
// Mirrors closeDownAs for mode 2. The step is zeroed after the run, so progress made in this first
// call is dropped and the next call starts at step 0.
void interceptAs(int person, bool change) {
    aiChaseIntercept(person);
    if (change) {
        PersonRecord* p = mtPersonAt(person);
        mode(p) = 2;
        step(p) = 0;
        cooldown(p) = FrameStepTable[4];
    }
}

// The height and holder tests of the mode decision.
void decide(int person, bool inIntercept) {
    PersonRecord* p = mtPersonAt(person);
    // Without a restored prediction the low-ball question cannot be asked, and from level 3 up the
    // height test below then runs anyway.
    const bool fresh = taiRestoreReachPrediction(person, person) != 0;
    bool height;
    if (aiBallIsPlayable() && !(mtBall->touchKind == 6 && std::fabs(mtBall->pos[0]) < 6681.0f))
        height = true;
    else
        height = level(p) >= 3 && (!fresh || taiBallLowAtReach(person));
    if (height) {
        const float H = float(heightH(jumpJ(p)));
        const int r = mtBall->meetSteps;
        // Larger y is lower, so this asks that the ball be under his jump height both now and at
        // the meeting step. meetSteps may be negative or past the path, hence the range test
        // before it is used as an index.
        if (mtBall->predY[0] > H && r >= 0 && r < walkLength() && mtBall->predY[r] > H) {
            closeDownAs(person, inIntercept);
            return;
        }
    }
    if (oppHolds(p)) {
        closeDownAs(person, true);
        return;
    }
    interceptAs(person, !inIntercept);
}

}  // namespace

// Finds the first predicted step at which the ball has dropped below the height and makes it the
// meeting point. With run 0 just the point is set, which step 12 of the intercept uses.
void aiSteerToBallFall(int person, int32_t height, int run) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    const int n = walkLength();
    if (n <= 0) return;
    const float h = float(height);
    int i = 0;
    while (i < n - 1 && !(b.predY[i] > h)) i++;
    // The pace he can be expected to keep per step, midway between his present speed and 8448. A
    // frame rate factor of zero or less gives 0, which switches the distance check off.
    const float lim = mtFrameRateFactor > 0.0f ? float((p->runSpeed + 8448) / 2) / mtFrameRateFactor : 0.0f;
    // Compares the pace needed with that limit: 1000 units to cover by index 9 is ten steps, so
    // 100 a step.
    if (lim > 0.0f && distTo(p, b.predX[i], b.predZ[i]) / float(i + 1) > lim) {
        // Too far to be there: the first frame below the height after the next bounce.
        int j = i + 1;
        while (j < n && !(b.predVertSpeed[j - 1] > 0 && b.predVertSpeed[j] < 0)) j++;
        while (j < n - 1 && !(b.predY[j] > h)) j++;
        // If no bounce follows, j has run off the path and the clamp brings it back to the last
        // step.
        i = clampIndex(j);
    }
    // Overwrites the shared meeting point, so the distances the decision functions measure
    // afterwards are to this spot.
    mtBall->meetX = b.predX[i];
    mtBall->meetZ = b.predZ[i];
    if (run) runTo(person, b.predX[i], b.predZ[i]);
}

// Returns 0 when he should give up: an opponent reaches the ball sooner, or he needs more than 48
// frames. A tie keeps him going, and a held ball always returns 1.
int aiKeepChasing(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (BallHolder != 0) return 1;
    // The test runs for a person whose index is a multiple of
    // FrameStepTable[10], on the frames that are multiples of it too; he
    // keeps chasing in between.
    const int every = FrameStepTable[10];
    if (every <= 0 || p->index % every != 0 || mtFrameCounter % uint32_t(every) != 0) return 1;
    const int o = oppFirst(p);
    const PersonRecord* q = mtPersonAt(o);
    const int cap = walkLength() - 1;
    // Estimates arrival from the better of his present speed and a floor that falls with
    // tiredness. Speed 3000 and tiredness 100 give 5200, so 21 units a step, and 2100 units take
    // 100 steps unless the path is shorter.
    auto framesOf = [&](const PersonRecord* r, float x, float z) {
        const int32_t sp = std::max(r->runSpeed, 6400 - 12 * int32_t(r->tiredness));
        const int32_t per = sp / 256 + 1;
        const int f = int(distTo(r, x, z)) / per;
        return f > cap ? cap : f;
    };
    if (!taiRestoreReachPrediction(person, person)) plFindBallMeetPoint(person, person, 8448, 0, 0, -256);
    // The two are measured differently on purpose of the test: he runs to the meeting point, while
    // the opponent is timed to where the ball is now.
    const int mine = framesOf(p, mtBall->meetX, mtBall->meetZ);
    const int theirs = framesOf(q, mtBall->pos[0], mtBall->pos[2]);
    if (theirs < mine || mine > taiFramesToSteps(48)) return 0;
    return 1;
}

// Asks for a ball more than 512 up with a known landing point, zone 5, and no opponent within
// 1024, before the lane towards the ball is tested.
int aiShotLaneOpen(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (!(mtBall->pos[1] < -512.0f) || BallLandingPoint[0] == BALL_POINT_NONE || p->fieldZone != 5) return 0;
    if (oppWithin(person, 1024)) return 0;
    // Ability lowers the figure passed on: 30 with A 0, 26 with A 40. The last argument is a
    // squared distance, 1536 here.
    return laneFree(person, p->angleToBall, uint32_t(30 - a24(p) / 10), 2359296u) ? 1 : 0;
}

// Two separate ways to a yes: a loose ball he is about to meet within 6144 of goal, or a wall pass
// entry of kind 4 that names him. The second still needs him to face the goal closely enough.
int aiShotChanceNearGoal(int person, float x, float z) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->controlByte == 0) return 0;
    const int32_t A = a24(p);
    const bool f = f28(p);
    auto facingOk = [&]() {
        // The allowed angle off goal grows with ability and the flag: A 40 gives 13288 without it
        // and 17384 with it, out of 65536 for a full turn.
        return int32_t(mtAngleDiff(p->facing, p->oppGoalDir)) < 25 * A + (int32_t(f) + 3) * 4096;
    };
    if (plFocusBeyond6016(person) && playCaseOpen(p) && BallHolder == 0 && p->oppGoalDist2 < 37748736u) {
        const int frames = FrameStepTable[10];
        bool meets = false;
        for (int i = 0; i < frames && !meets; i++) {
            const int k = clampIndex(i);
            // Carries him on in a straight line at his present velocity and checks whether he
            // comes within 256 units of the predicted ball in the coming steps.
            const float px = p->pos[0] + float(i) * p->vel[0], pz = p->pos[2] + float(i) * p->vel[1];
            const float dx = px - mtBall->predX[k], dz = pz - mtBall->predZ[k];
            meets = dx * dx + dz * dz < 65536.0f;
        }
        if (meets && mtAngleDiff(mtAngleTo(p->pos[0], p->pos[2], x, z) & 0xFFFFu, p->oppGoalDir) < 12288) {
            if (laneFree(person, p->oppGoalDir, uint32_t(32 - A / 10), 2359296u)) return 1;
            // With the lane blocked he may still try from close in: 2560 units, or 2816 with the
            // flag.
            const uint32_t r = uint32_t((int32_t(f) + 10) * 256);
            if (p->oppGoalDist2 < r * r && facingOk()) return 1;
        }
    }
    const WallPassEntry& e = WallPassRecord[mtSideOf(p)][0];
    return e.person == p->index && e.kind == 4 && facingOk() ? 1 : 0;
}

// A ball roughly goalward of him, up to 20480 off the goal direction, passes at once. Otherwise it
// returns 0 if the ball's place six steps on is farther from where he stands now than the ball is.
int aiBallNotLeaving(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (mtAngleDiff(p->angleToBall, p->oppGoalDir) <= 20480) return 1;
    const int k = clampIndex(6);
    const float dx = mtBall->predX[k] - p->pos[0], dz = mtBall->predZ[k] - p->pos[2];
    return float(p->distSqToBall) < dx * dx + dz * dz ? 0 : 1;
}

void aiChaseStep(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (!mtInOpenPlay()) return;
    if (mtBall->touchKind == 6 && sideHasThrow(p)) return;
    // At level 0 such a person finishes his run to position first; the chase starts once the ball
    // is loose and 240 frames have passed since the last touch.
    if (p->controlByte == 1 && p->actionState == ACT_7_MOVE_TO_POSITION && LevelSetting == 0 &&
        (BallTouchTimer < float(taiFramesToSteps(240)) || BallHolder != 0))
        return;
    if (mode(p) == 0) {
        mode(p) = 1;
        step(p) = 0;
    }
    const bool high = mtBall->predY[0] <= -128.0f || flightWord() > 4095;
    if (mode(p) == 1) {
        // Closing down goes on while an opponent has the ball or the last change is still cooling
        // off, so neither the height tests nor an intercept is considered.
        if (oppHolds(p) || cooldown(p)) {
            aiChaseCloseDown(person);
            return;
        }
        // For touch kind 3 height or speed settles the mode at once: a high or fast ball is
        // intercepted, and in mode 2 a low slow one sends him back to closing down.
        if (mtBall->touchKind == 3 && high) {
            interceptAs(person, true);
            return;
        }
        decide(person, false);
        return;
    }
    if (cooldown(p)) {
        aiChaseIntercept(person);
        return;
    }
    if (mtBall->touchKind == 3 && !high) {
        closeDownAs(person, true);
        return;
    }
    decide(person, true);
}

// Puts a free player into a chasing state, lets that state move on, then picks a direction. It
// does nothing while his own side holds the ball.
void aiChaseCloseDown(int person) {
    PersonRecord* p = mtPersonAt(person);
    if ((BallHolder != 0 && teamHasBall(p)) || !mtInOpenPlay() || ReceptionGuard) return;
    const int s = mtSideOf(p);
    const uint8_t st = p->actionState;
    if (st == ACT_0_STAND || (st == ACT_1_RUN && p->actionStep != 16 && p->actionStep != 18) || st == ACT_3_DRIBBLE || st == ACT_7_MOVE_TO_POSITION) {
        // A player who is not his side's lead covers (23). The lead chases directly (15) when the
        // opponent is within 288 units, since 82944 is 288 squared, and otherwise closes down
        // (22).
        const uint8_t next = !taiIsSideLeadPerson(person) ? 23 : plDistToOppActive(person) < 82944u ? 15 : 22;
        enter(p, next);
        // Where he will be in 32 frames, whole units.
        p->kickWord = uint32_t(int32_t(p->pos[0] + 32.0f * p->vel[0]));
        // A negative coordinate is stored as its unsigned wrap, so a reader of these two words
        // must cast back to int32_t.
        p->restartFacing = uint32_t(int32_t(p->pos[2] + 32.0f * p->vel[1]));
        p->stateTimer = 0;
        p->heldWord = kHandOver;
    }
    // Both slots of the active pair can name the same person; he then counts as first, not second.
    const bool second = secondActive(s) == p->index && firstActive(s) != p->index;
    switch (p->actionState) {
    case ACT_15_CHASE_BALL: p->kickChoice = 8; break;
    case ACT_22_CLOSE_DOWN:
        if (second && (mtBall->touchKind != 1 || BallTouchTimer <= float(FrameStepTable[32]))) {
            enter(p, ACT_23_COVER);
            p->kickHoldFrames = mtFramesPerSecond;
        }
        p->heldWord = kHandOver;
        // The state is tested again because the lines above may just have moved him to cover, and
        // he must not be sent on from there to the receive run.
        if (p->actionState == ACT_22_CLOSE_DOWN && !aiKeepChasing(person) && BallTouchTimer > float(FrameStepTable[32]) &&
            !taiHasBallControl(person)) {
            enter(p, ACT_27_RECEIVE_RUN);
            p->receiveStep = 2;
        }
        break;
    case ACT_23_COVER:
        if (taiIsSideLeadPerson(person)) enter(p, ACT_22_CLOSE_DOWN);
        if (second) p->kickHoldFrames = uint8_t(mtFramesPerSecond / 2);
        p->heldWord = kHandOver;
        break;
    case ACT_27_RECEIVE_RUN:
        // Button B replaces whatever was pressed, and defaultRun then leaves his direction alone.
        if (actTryStrikeOnArrival(person) || aiShotChanceNearGoal(person, mtBall->meetX, mtBall->meetZ))
            p->commandWord = kButtonB;
        break;
    default: break;
    }
    defaultRun(person);
}

// Answers step 1 of the intercept: 0 carry on, 1 take it in the receive run, 3 go up for it, 5
// strike. From a free state it can start the receive run but still returns 0, so a real choice
// waits for a later call.
int aiChaseDecideHigh(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->controlByte == 0) return 0;
    const int s = mtSideOf(p);
    const uint8_t st = p->actionState;
    const bool freeState = st == ACT_0_STAND || st == ACT_1_RUN || st == ACT_3_DRIBBLE || st == ACT_7_MOVE_TO_POSITION || st == ACT_15_CHASE_BALL || st == ACT_21_RUN_IN || st == ACT_22_CLOSE_DOWN || st == ACT_23_COVER;
    if (freeState) {
        if (st == ACT_22_CLOSE_DOWN) {
            p->heldWord = kHandOver;
            aiKeepChasing(person);
        }
        if (firstActive(s) == p->index && !taiHasBallControl(person)) {
            enter(p, ACT_27_RECEIVE_RUN);
            p->receiveStep = 2;
        }
        return 0;
    }
    if (!(st == ACT_27_RECEIVE_RUN || (st == ACT_12_TACKLE && p->actionStep == 80))) return 0;
    const int L = int(LevelSetting);
    const float t = BallTouchTimer;
    // Reaction delays that shrink as the level rises. The basic wait is 16 at level 0 and 6 at
    // level 5; against an opposing side it is 24 and 14, and after his own side's touch of kind 4
    // it is 96 and 46.
    if (t <= float((8 - L) * 2)) return 0;
    if (mtBall->touchKind == 11 && t <= float((16 - L) * 2)) return 0;
    if (teamHasBall(p) && mtBall->touchKind == 4 && t <= float(96 - 10 * L)) return 0;
    if (!teamHasBall(p) && t <= float((12 - L) * 2)) return 0;
    if (teamHasBall(p) && plFocusInOwnHalf(person) &&
        (mtBall->touchKind == 6 ||
         (mtBall->predY[0] <= -160.0f && absX(p) > 5160.0f && std::fabs(p->pos[0] - mtBall->pos[0]) > 3759.0f)))
        return 0;
    // The distances below use the shared meeting point, so without a prediction of his own there
    // is nothing to decide on.
    if (!taiRestoreReachPrediction(person, person)) return 0;
    if (mtBall->touchKind != 3 && actPickState22Run(person, 0)) return 0;
    // A better rescaled ability shortens the distance at which he commits: 20 gives 2380 instead
    // of 2560.
    const float reach = float(2560 - 9 * rescaled(p, ABIL_PLACEMENT, 20));
    if (distTo(p, mtBall->meetX, mtBall->meetZ) > reach) return 0;
    const bool turned = mtAngleDiff(p->facing, p->refDir) > 16384 && absZ(p) < 1003.0f && forwardX(p) > 12441.0f;
    const bool inBox = absZ(p) < 2344.0f && forwardX(p) > 11033.0f && oppWithin(person, 1024);
    if (turned || inBox || actTryStrikeOnArrival(person)) return 5;
    // The opponent's timing against his: first to the point goes for it.
    const PersonRecord* o = mtPersonAt(oppFirst(p));
    const float mine = distTo(p, mtBall->meetX, mtBall->meetZ), theirs = distTo(o, mtBall->meetX, mtBall->meetZ);
    // A tie goes to him. A meeting point above his jump height asks for the jump, a lower one for
    // the receive run.
    if (mine <= theirs) return mtBall->meetY < float(heightH(jumpJ(p))) ? 3 : 1;
    return 0;
}

// Answers step 7 with codes of its own. The tests run in order and the first to pass wins, so
// moving one changes how often those after it come up.
int aiChaseDecideDeep(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int32_t A = a24(p);
    // Ability shortens the roll: A 39 draws from 20, A 0 from 33. The later rolls work the same
    // way with other bases.
    if (aiShotLaneOpen(person) && mtRandom(33 - A / 3) == 0) return 7;
    const PersonRecord* o = mtPersonAt(oppFirst(p));
    const float mine = distTo(p, mtBall->meetX, mtBall->meetZ), theirs = distTo(o, mtBall->meetX, mtBall->meetZ);
    if (mtBall->predY[0] < float(heightH(jumpJ(p))) && mine <= theirs) return 3;
    if (mtAngleDiff(p->facing, p->oppGoalDir) < 8192 && laneFree(person, p->oppGoalDir, 8, sq(3072))) {
        // Facing goal with a clear lane always ends here: now and then the receive run (1),
        // otherwise the prepared strike (4).
        if (mtRandom(50 - A / 3) == 0) return 1;
        return 4;
    }
    if (laneFree(person, p->oppGoalDir, 32, sq(2048)) && mtRandom(40 - A / 3) == 0) return 2;
    if (!laneFree(person, p->oppGoalDir, 48, sq(1024)) && mtRandom(35 - A / 3) == 0) return 6;
    return 0;
}

void aiChaseIntercept(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (!mtInOpenPlay()) return;
    if (p->controlByte == 1 && LevelSetting == 0 && !teamHasBall(p)) return;
    if (mtBall->touchKind != 4 && p->specialMove) return;
    const uint8_t st = p->actionState;
    // A kick of any of these kinds is under way, and new directions or buttons would disturb it.
    if (st == ACT_4_SHOT || st == ACT_5_KICK || st == ACT_6_KICK_OTHER_KIND || st == ACT_8_PASS || st == ACT_9_CROSS || st == ACT_10_CLEAR) return;
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    const int32_t J = jumpJ(p), hJ = heightJ(p, J);
    const float H = float(heightH(J));
    const int o = oppFirst(p);
    // A reference into the person's record, so assigning k moves the stored step. st, in contrast,
    // is a copy taken before the decision functions can change his state.
    uint8_t& k = step(p);
    auto outcome0 = [&]() {
        if (level(p) >= 3 && landingContested(o)) aiSteerToBallFall(person, hJ, 1);
        else defaultRun(person);
    };
    // Going up: the press reaches the receive run as the kick 5 (36 when he
    // cannot win the ball yet, which the run buffers as 5 too); the buffered
    // strike of a ball still high asks the header, whose aerial receive is
    // the state 36 step 6 waits for.
    auto goUp = [&]() {
        k = 6;
        press(p, kButtonA);
    };
    // The ball can be met up there: the low levels always go, else a ball
    // that no longer climbs fast and comes down within the jump, or an
    // opposing header man waiting at its landing point.
    auto mayGoUp = [&]() {
        // These formation slots stand for the header man; he matters only if he is also waiting at
        // the landing point.
        const int slot = mtPersonAt(o)->formationPos;
        const bool oppHeader = (slot == 33 || slot == 34 || (slot >= 36 && slot <= 40)) && landingContested(o);
        const int f20 = clampIndex(FrameStepTable[20]);
        return level(p) < 3 || (mtBall->vertSpeed >= -1000.0f && mtBall->predY[f20] >= float(heightH2(J))) ||
               oppHeader;
    };
    // Sets his target so that the body point of the given motion, not his centre, meets the ball,
    // and returns the step of contact. Standing at x 100 with the body point at 140 and the ball
    // at 1000, the target is 960; blend goes a third of the way, to about 387.
    auto bodyWalk = [&](int motion, uint32_t dir, bool blend) {
        mtMotionContactPoint(p, motion, 0, uint16_t(dir), uint8_t(flagBit(p, ABIL_A0_FLAG)));
        const float bx = BodyPoint[0], by = BodyPoint[1], bz = BodyPoint[2];
        const int n = walkLength();
        int i = 0;
        while (i < n - 1 && !(mtBall->predY[i] > by)) i++;
        const float tx = blend ? (2.0f * p->pos[0] + (p->pos[0] - bx) + mtBall->predX[i]) / 3.0f
                               : p->pos[0] - bx + mtBall->predX[i];
        const float tz = p->pos[2] - bz + mtBall->predZ[i];
        p->targetX = tx;
        p->targetZ = tz;
        return i;
    };
    switch (k) {
    case 0:
        // Chooses between the two decision steps: 7 well forward, 1 farther back. In between, 7
        // needs him in the forward half and within 6732.5 units of his side's foreLine.
        if (plFocusBeyond6016(person) || forwardX(p) > 6732.5f) k = 7;
        else if (std::fabs(p->pos[0] - TeamLines[s].foreLine) >= 6732.5f) k = 1;
        else k = forwardX(p) > 0.0f ? 7 : 1;
        break;
    case 1:
        switch (aiChaseDecideHigh(person)) {
        case 0: outcome0(); break;
        case 1: k = 2; break;
        case 3:
            // The cooldown set on leaving step 6 blocks another jump straight after the last one.
            if (cooldown(p) == 0) {
                if (mayGoUp())
                    goUp();
                else
                    aiSteerToBallFall(person, hJ, 1);
            }
            break;
        case 5:
            if (mtBall->pos[0] * sg < 0.0f) {
                k = 4;
                press(p, kButtonB);
            } else {
                aiSteerToBallFall(person, hJ, 1);
            }
            break;
        default: break;
        }
        break;
    case 2: {
        // This step is valid during the receive run alone; any other state starts the choice over.
        if (st != ACT_27_RECEIVE_RUN) {
            k = 0;
            break;
        }
        const bool f = f28(p);
        // The range at which he thinks of finishing: 4096 plus up to ten units per ability point,
        // or 5120 plus the same with the flag.
        const int32_t reach = (int32_t(f) + 4) * 1024 + 10 * rescaled(p, ABIL_E14, 30);
        if (!playCaseOpen(p) || p->oppGoalDist2 < uint32_t(reach) * uint32_t(reach)) {
            bool go = f;
            if (!go) go = mtChance(int16_t(a24(p))) || mtChance(int16_t(rescaled(p, ABIL_E0, 30)));
            if (go && p->oppGoalDist2 < 37748736u && mtAngleDiffAbs(p->facing, p->refDir) < 24) k = 12;
        } else {
            if (mtBall->pos[1] < -336.0f) p->setPieceStyle = uint32_t(actScaleByAbility36(person, 336));
            plThreatMapFor(person);
            if (playCaseOpen(p) && !(p->commandWord & kButtonB) && plDirThreat(p->oppGoalDir) <= 59)
                setDir(p, p->oppGoalDir, 0);
        }
        break;
    }
    case 4:
        // The button is pressed again on each call until the receive state shows that it has been
        // taken up; then the approach of step 2 follows.
        if (st == ACT_14_RECEIVE) k = 2;
        else press(p, kButtonB);
        break;
    case 5:
        if (st == ACT_14_RECEIVE) {
            k = 2;
        } else {
            setDir(p, mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ) & 0xFFFFu, 0);
            p->commandWord = kButtonB;
            p->kickAlter = 0;
        }
        break;
    case 6:
        // Once he is out of the aerial receive the attempt is over, and the cooldown keeps him
        // from going up again at once. He is still steered to the fall of the ball on this call.
        if (st != ACT_36_AERIAL_RECEIVE) {
            k = 0;
            cooldown(p) = FrameStepTable[8];
        }
        aiSteerToBallFall(person, hJ, 1);
        break;
    case 7:
        switch (aiChaseDecideDeep(person)) {
        case 0: outcome0(); break;
        case 1: k = 2; break;
        case 2:
        case 6: k = 5; break;
        case 3:
            if (cooldown(p) == 0 &&
                (mtAngleDiff(p->facing, p->angleToBall) < 20480 || p->runSpeed <= 4352 - 12 * int32_t(p->tiredness))) {
                if (mayGoUp() && mtBall->predY[0] < H &&
                    (mtBall->predY[0] < -256.0f || std::fabs(p->pos[0] - mtBall->pos[0]) >= 1504.0f))
                    goUp();
                else
                    aiSteerToBallFall(person, hJ, 1);
            }
            break;
        case 4: k = 8; break;
        case 7: k = 12; break;
        default: break;
        }
        break;
    case 8:
        k = 9;
        // Step 10 needs goal within 3072 units and no opponent within 1536; otherwise he takes
        // step 9, which checks the lane on the way.
        if (p->oppGoalDist2 < 9437184u && !oppWithin(person, 1536)) k = 10;
        break;
    case 9: {
        const int i = bodyWalk(272, p->angleToBall, true);
        const int near = taiFramesToSteps(16) + 1;
        // Contact is close enough for the strike to start now, so he presses and skips the run to
        // the target.
        if (i <= near) {
            p->commandWord = kButtonB;
            p->kickAlter = 0;
            break;
        }
        if (i <= FrameStepTable[10] + taiFramesToSteps(16)) {
            int32_t r = a24(p) / 8 + 8 * int32_t(f28(p));
            // The team instruction can override ability: a hit raises r to 24 and the lane figure
            // falls to 8, while A 40 with the flag gives r 13 and 19.
            if (mtRandom(100) < aiInstructionValue(person, 14)) r = 24;
            if ((absZ(p) < 4392.0f && forwardX(p) > 9241.0f) || oppWithin(person, 512) ||
                !laneFree(person, p->angleToBall, uint32_t(32 - r < 0 ? 0 : 32 - r), 1048576u))
                k = 5;
        }
        if (distTo(p, p->targetX, p->targetZ) > 64.0f) runTo(person, p->targetX, p->targetZ);
        break;
    }
    case 10: {
        // Half a turn is added to the goal direction, so this motion is placed with his back to
        // goal.
        const int i = bodyWalk(689, (p->oppGoalDir + 32768u) & 0xFFFFu, false);
        if (distTo(p, p->targetX, p->targetZ) > 64.0f) runTo(person, p->targetX, p->targetZ);
        if (i <= taiFramesToSteps(16) + 1) {
            p->commandWord = kButtonB;
            p->kickAlter = 0;
        }
        break;
    }
    case 11: k = 12; break;
    case 12: {
        aiSteerToBallFall(person, -128, 0);
        // He lines up 320 units to one side of the meeting point along x, by his side's sign, not
        // on the point itself.
        const float ax = mtBall->meetX - 320.0f * sg, az = mtBall->meetZ;
        if (distTo(p, ax, az) > 128.0f) runTo(person, ax, az);
        const int n = walkLength();
        const bool rising = mtBall->vertSpeed < 0.0f;  // y grows downward
        // The default look-ahead. For a rising ball it is replaced by the first step at which the
        // ball is more than 256 up, unless he is close and it is already that high.
        int i = clampIndex(FrameStepTable[16]);
        if (rising) {
            const bool close = distTo(p, ax, az) < 256.0f || p->ballDist < 256;
            if (!(close && mtBall->pos[1] < -256.0f)) {
                i = 0;
                while (i < n - 1 && !(mtBall->predY[i] < -256.0f)) i++;
            }
        }
        if (i <= taiFramesToSteps(16) + 1 && distTo(p, ax, az) < 256.0f) {
            p->commandWord = kButtonB;
            p->kickAlter = 0;
        }
        p->targetX = ax;
        p->targetZ = az;
        // A ball climbing beyond his jump with the opponent nearer to it is given up, and the
        // choice starts again from step 0.
        if (rising && mtBall->predY[0] < H && mtPersonAt(o)->ballDist < p->ballDist) k = 0;
        break;
    }
    default: k = 0; break;
    }
    // Something has sent him back to his position during the call, so the plan restarts and waits
    // out a cooldown before another jump.
    if (p->actionState == ACT_7_MOVE_TO_POSITION) {
        k = 0;
        cooldown(p) = FrameStepTable[8];
    }
    defaultRun(person);
}
