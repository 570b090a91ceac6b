/*
 * Moves a defender through guarding a post of his own goal, as a small machine over actionStep.
 * Step 0 walks to the spot, 1 and 3 wait there, 4 plays a preparation motion, 5 hands a started
 * block on and 2 plays it out and knocks the ball away. After steps 1, 3 and 4 the ball's
 * predicted path is tested, and a ball within reach starts the block. The post is chosen through
 * stateWordC, a signed z kept in an unsigned field, which the waiting step may rewrite. Heights
 * are negative upwards.
 */
#include "match/actions/defend/guardpost.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/routines.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/personstate.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr float POST_LINE_X = 13433.0f;   // the spot just inside the goal line
// postSpot pulls the spot onto the field by 128 at most, and 13433 - 128 = 13305, so a person
// standing on the spot still counts as on the line.
constexpr float ON_LINE_X = 13305.0f;     // standing on the line
constexpr int32_t POST_WIDTH = 939;       // half the goal mouth
constexpr int32_t FAR_POST_Z = 811;       // beside the post with the keeper at home
constexpr int32_t NEAR_POST_Z = 313;      // nearer the centre with the keeper off his line
constexpr float KEEPER_HOME_X = -12526.333f;
constexpr float BLOCK_WIDTH = 1051.0f;    // a ball this wide of the centre is left
constexpr float BLOCK_HEIGHT = -736.0f;   // and one this high
constexpr uint32_t FAR_BALL = 8192u * 8192u;

int32_t S(int n) { return plSteps(n); }

// An entry of 255 gives person 1 whichever side is asked; the remainder keeps other values within
// 0 to 22.
int firstActive(int side) {
    const uint8_t n = taiSideActivePair[side & 1][0];
    return n == 255 ? 1 : n % 23;
}

// The step goes back to 0 together with the state, or the next state would begin at the step the
// guard had reached.
void leave(PersonRecord* p, int state) {
    p->actionState = uint8_t(state);
    p->actionStep = 0;
}

struct Spot {
    float x, z;
    uint32_t angle;
    int32_t dist;
};

// The post spot: on the own goal line, pulled onto the field by up to 128
// for a person standing outside the goal width.
Spot postSpot(const PersonRecord* p) {
    Spot t{};
    const int32_t s = mtSideDir(p);
    t.x = float(int32_t(-POST_LINE_X * float(s)));
    const int32_t az = std::abs(int32_t(p->pos[2]));
    // With s = 1 a person at z 1000 is 61 outside, so x becomes -13433 + 61 = -13372.
    if (az >= POST_WIDTH) t.x += float((az - POST_WIDTH < 128 ? az - POST_WIDTH : 128) * s);
    t.z = float(int32_t(p->stateWordC));
    t.angle = mtAngleTo(p->pos[0], p->pos[2], t.x, t.z);
    const double dx = double(t.x) - p->pos[0], dz = double(t.z) - p->pos[2];
    t.dist = int32_t(std::sqrt(dx * dx + dz * dz));
    return t;
}

int32_t runSpeed(int32_t d) { return int32_t(float(d) * mtFrameRateFactor); }

void walkToPost(int person, PersonRecord* p, const Spot& t) {
    // If one of these three tests fails the person starts waiting where he stands, even far from
    // the spot. Otherwise the distance picks the step: at 2000 from the spot with the ball 1000
    // away it is still plRunStepSelect, because only a ball beyond 1536 allows the long run.
    if (mtAngleDiffAbs(p->refDir, mtBall->dir) < 80 && t.dist > 159 && !BallHighFlag) {
        if (t.dist < 512) {
            plRunStepGuarded(person, t.angle, p->angleToBall, runSpeed(t.dist), t.dist);
        } else if (t.dist < 1024 || p->distSqToBall <= 1536u * 1536u) {
            plRunStepSelect(person, t.angle, p->angleToBall, runSpeed(t.dist), t.dist);
        } else {
            // The long run is aimed through the ball's shared meet point, so whatever meet point
            // was there is lost.
            mtBall->meetX = t.x;
            mtBall->meetZ = t.z;
            plRunToBallMeet(person, p->topSpeed, 1, 0);
        }
        return;
    }
    p->actionStep = 1;
    p->stateTimer = uint8_t(mtFramesPerSecond / 2);
}

bool onLine(const PersonRecord* p) { return std::fabs(p->pos[0]) >= ON_LINE_X; }

// Faces the play: on the line at once, elsewhere once the person stands.
void faceThePlay(int person, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    uint32_t aim = p->refDir;
    if (b.touchKind != 3) {
        const uint32_t in = mtAngleTo(p->pos[0], p->pos[2], b.predX[0], b.predZ[0]);
        if (onLine(p) || mtAngleDiffAbs(in, b.dir) > 103) aim = p->angleToBall;
    }
    if (onLine(p))
        taiTurnTowards(person, aim, 1);
    else if (plStopStep(person, 0))
        taiTurnTowards(person, aim, 1);
}

// Waiting at the post; false when the person left the state.
bool waitAtPost(int person, PersonRecord* p) {
    // The order decides: a listed stoppage wins over a controller, and a controller over the
    // timers. The caller ignores the result and looks at actionState instead.
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_6_FOUL_WHISTLE || situation == SIT_7_SCRIPTED_STOPPAGE || situation == SIT_9_GOAL_KICK ||
        situation == SIT_10_SCRIPTED_RESTART || situation == SIT_12_FOUL_STOPPAGE) {
        leave(p, ACT_7_MOVE_TO_POSITION);
        return false;
    }
    const bool handedOver = BallHolder != 0 && BallHolder != person;
    if (taiHasController(person)) {
        leave(p, ACT_1_RUN);
        return false;
    }
    // Step 3 keeps the state, so a person sent there is still counted: of two waiting guards on
    // one side, both go over to the timed wait.
    if (handedOver || taiCountSideInState(p->side, ACT_26_GUARD_POST) > 1) {
        p->stateTimer = uint8_t(taiFramesToSteps(60));
        p->actionStep = 3;
        return true;
    }
    const BallRecord& b = *mtBall;
    if (b.touchKind != 3 && b.touchKind != 4) {
        if (p->distSqToBall >= FAR_BALL || BallHighFlag) {
            leave(p, ACT_7_MOVE_TO_POSITION);
            return false;
        }
        // Repeated on each pass this empties the timer quickly, as the division drops the
        // fraction: 40 becomes 30, 22, 16, 12, 9, 6, 4, 3, 2, 1, 0.
        if (firstActive(p->side) == person) p->stateTimer = uint8_t(p->stateTimer * 3 / 4);
        const int32_t s2 = S(2);
        // Near a goal line the wait is stretched: with s2 = 2 the timer gains one on odd frame
        // counts. The s2 <= 0 test keeps the remainder from dividing by zero. The gain comes
        // before the test for 0, so an empty timer can get another pass.
        if (std::fabs(b.pos[0]) > 9241.0f && (s2 <= 0 || mtFrameCounter % uint32_t(s2) != 0)) p->stateTimer++;
        if (p->stateTimer == 0) {
            leave(p, ACT_7_MOVE_TO_POSITION);
            return false;
        }
    } else {
        // The timer is a byte: at 60 frames a second this is 180, and 85 is the highest rate whose
        // count still fits.
        p->stateTimer = uint8_t(mtFramesPerSecond * 3);
    }
    if (mtAngleDiffAbs(p->refDir, b.dir) < 80) {
        const PersonRecord* k = mtPerson(uint32_t(p->side & 1 ? 12 : 1));
        // The side's direction puts the own goal at negative x for both sides, so one limit
        // serves. The sign of the old z is kept: -811 becomes -313 once the keeper is off his
        // line. Only a changed z sends the person back to walking.
        const int32_t z = k->pos[0] * float(mtSideDir(p)) < KEEPER_HOME_X ? FAR_POST_Z : NEAR_POST_Z;
        const int32_t post = int32_t(p->stateWordC) < 0 ? -z : z;
        if (post != int32_t(p->stateWordC)) {
            p->stateWordC = uint32_t(post);
            p->actionStep = 0;
        }
    }
    return true;
}

void clearBall(int person, PersonRecord* p) {
    if (taiTryReceiveBallLate(person)) return;
    p->touchMode = 0;
    MotionCtrl* c = p->motion;
    if (c && c->motionId == 544 && c->header && c->frame > float(c->header->eventFrame * 2)) {
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
        // against the mirror's side
        p->facing = uint16_t(c->mirror ? p->facing + p->turnRate : p->facing - p->turnRate);
    }
    actApplyMotionMovement(person);
    // The state may change here, but the function runs on: the draws are made and the ball is
    // offered to the contact point in this last pass too.
    if (c && sysMotionEnded(c)) {
        sysMotionStart(c, 0, 0);
        sysMotionBlendFromPose(c, 8);
        p->runSpeed = 0;
        p->actionStep = 0;
        p->actionState = uint8_t(mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE ? 51 : ACT_7_MOVE_TO_POSITION);
    }
    // The draws in their order: the direction, then the lift's two.
    const uint32_t dir = uint32_t(p->facing + mtRandomSpread(6144));
    // Each draw has its own statement because C++ leaves the order of evaluating call arguments
    // open, and another order would hand out the random numbers differently.
    const int32_t spread = mtRandomSpread(4);
    const int32_t drop = mtRandom(int32_t(std::fabs(mtBall->vertSpeed) * 0.005319149f));
    actBallToContactPoint(person, 24, dir & 0xFFFFu, 0, spread - drop, 0, 0);
}

// Step 3: a ball coming back over the person ends the wait early or holds it.
void timedWait(int person, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    if (mtAngleDiffAbs(b.dir, p->angleToBall) > 111) {
        // For a body of 183 the limits are 48 - 544 = -496 and -96. An approaching ball at -60
        // empties the timer and the person leaves at once; at -300 the timer gains one; at -600 it
        // is left alone.
        const int32_t body = 148 + mtBodySizeAbility(mtPersonSquad(p));
        if (b.predY[0] > float(48 - body * 544 / 183)) {
            if (b.predY[0] > float(-(body * 96 / 183)))
                p->stateTimer = 0;
            else
                p->stateTimer++;
        }
    }
    if (p->stateTimer == 0) {
        leave(p, ACT_7_MOVE_TO_POSITION);
        return;
    }
    faceThePlay(person, p);
}

void kickPreparation(int person, PersonRecord* p) {
    MotionCtrl* c = p->motion;
    const PersonRecord* kicker = SetPieceKicker == 255 ? nullptr : mtPerson(SetPieceKicker);
    if (c && kicker && kicker->actionState == ACT_47_CORNER_TAKER) sysMotionKeepInLoop(c);
    actApplyMotionMovement(person);
    if (c && c->frame >= 140.0f) {
        sysMotionChainNext(c);
        sysMotionBlendFromPose(c, 4);
        p->runSpeed = 0;
        p->actionStep = 0;
    }
}

// The block motion for a ball at height y (negative up) dz across from the person.
int blockMotion(int32_t body, float y, int32_t dz) {
    // The bands grow with the body and are tried from the highest ball down. For a body of 183
    // they end at -384, -256 and -128, so a ball at -300 with dz 120 gives motion 7.
    const int32_t h = -body;
    if (y < float(h * 384 / 183)) return dz <= 111 ? 543 : 544;
    if (y < float(h * 256 / 183)) return dz <= 95 ? 546 : 7;
    if (y < float(h * 128 / 183)) return dz < 96 ? 545 : dz <= 255 ? 547 : 8;
    return dz < 96 ? 545 : dz < 192 ? 769 : dz <= 303 ? 768 : 8;
}

void blockCheck(int person, PersonRecord* p) {
    if (BallTouchTimer < 0.0f || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    const BallRecord& b = *mtBall;
    const int32_t n = S(24);
    // The line lies 24 short of the person: 13281 for one at 13305. The block aims at the step
    // before the crossing, so k = 7 uses 6 and k = 0 stays at 0. A crossing only at n is left for
    // a later pass.
    const float line = float(std::abs(int32_t(p->pos[0])) - 24);
    int k = -1;
    for (int i = 0; i <= n && i < BALL_PREDICT_STEPS; ++i)
        if (std::fabs(b.predX[i]) > line) {
            k = i;
            break;
        }
    if (k < 0 || k >= n) return;
    const int kp = mtPredictStep(k > 0 ? k - 1 : 0);
    if (std::fabs(b.predZ[kp]) >= BLOCK_WIDTH || b.predY[kp] <= BLOCK_HEIGHT) return;
    const int32_t dz = std::abs(int32_t(p->pos[2] - b.predZ[kp]));
    if (dz >= 504 || mtAngleDiffAbs(p->facing, p->refDir) > 16) {
        leave(p, ACT_7_MOVE_TO_POSITION);
        return;
    }
    const int32_t body = 148 + mtBodySizeAbility(mtPersonSquad(p));
    const int motion = blockMotion(body, b.predY[kp], dz);
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], b.predX[kp], b.predZ[kp]);
    const uint8_t mirror = uint16_t(p->facing - toBall) <= 0x8000 ? 1 : 0;
    const MotionHeader* hd = sysMotionGetHeader(motion);
    int fE = hd ? hd->eventFrame * 2 : 0;
    uint32_t aim = p->refDir;
    if (motion == 544) {
        const int32_t off = fE * int32_t(plTurnPerFrameOfMotion(544, 90));
        aim = uint32_t(mirror ? aim + off : aim - off) & 0xFFFFu;
    }
    if (motion == 8) {
        // Later contact frames while they bring the foot closer across the line.
        mtMotionContactPoint(p, motion, fE, uint16_t(aim), mirror);
        // Tries fE + 2 and fE + 4 at most and stops at the first that brings no gain. After a
        // rejected try BodyPoint no longer belongs to fE, which is why the contact point is worked
        // out again before the run-in.
        float best = std::fabs(BodyPoint[2] - b.predZ[kp]);
        for (int i = 0; i < 2; ++i) {
            mtMotionContactPoint(p, motion, fE + 2, uint16_t(aim), mirror);
            const float next = std::fabs(BodyPoint[2] - b.predZ[kp]);
            if (next >= best) break;
            best = next;
            fE += 2;
        }
    }
    // Holds the start back until the ball is close enough in time: with the contact at frame 12
    // nothing starts before kp is down to 13.
    if (kp - 1 > fE || !p->motion) return;
    MotionCtrl* c = p->motion;
    sysMotionStart(c, motion, 0);
    c->mirror = mirror;
    sysMotionBlendFromPose(c, 6);
    // The empty timer lets step 5 pass on to clearBall, which keeps this motion going and ends the
    // block with it.
    p->stateTimer = 0;
    p->markFrame = uint8_t(fE);
    p->actionStep = 5;
    p->touchMode = 3;
    p->velY = 0.0f;
    p->turnRate = uint16_t(fE > 0 ? mtAngleDiff(p->facing, aim) / uint32_t(fE) : 0);
    mtMotionContactPoint(p, motion, fE, uint16_t(aim), mirror);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    const int32_t e = actFramesToMotionEvent(person, motion, 0.0f, fE, c->speed);
    p->moveDir = uint16_t(mtAngleTo(cx, cz, b.predX[kp], b.predZ[kp]));
    const double dx = double(b.predX[kp]) - cx, dzz = double(b.predZ[kp]) - cz;
    const int32_t reach = int32_t(std::sqrt(dx * dx + dzz * dzz));
    // With a rate factor of 1, a reach of 300 in 10 frames needs 300 * 256 / 10 = 7680, but a
    // speedWord of 2000 allows no more than 3024.
    const int32_t cap = (hd ? int32_t(hd->speedWord) : 0) + 1024;
    // No time to the contact: no run-in.
    const int32_t need = e > 0 ? int32_t(float(reach) * mtFrameRateFactor * 256.0f / float(e)) : 0;
    p->motionSpeed = need < cap ? need : cap;
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 72)
        p->moveDir = uint16_t(uint16_t(p->moveDir - p->facing) <= 32768 ? p->facing + 16384 : p->facing);
}

}  // namespace

void st26GuardPost(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    p->touchMode = 3;
    const Spot t = postSpot(p);
    switch (p->actionStep) {
    case 0: walkToPost(person, p, t); break;
    case 1:
        faceThePlay(person, p);
        waitAtPost(person, p);
        break;
    case 2: clearBall(person, p); break;
    case 3: timedWait(person, p); break;
    case 4: kickPreparation(person, p); break;
    case 5:
        if (p->stateTimer == 0) {
            p->actionStep = 2;
            clearBall(person, p);
        }
        break;
    default: leave(p, ACT_7_MOVE_TO_POSITION); break;
    }
    // Read after the switch, so a person who reached step 1 in this very pass can already block.
    const uint16_t s = p->actionStep;
    if (p->actionState == ACT_26_GUARD_POST && (s == 1 || s == 3 || s == 4)) blockCheck(person, p);
    plGoalFrameBounds(person);
}
