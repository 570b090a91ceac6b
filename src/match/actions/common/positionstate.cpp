// The positioning state: the target point comes from the player AI's
// stoppage rules; the steps choose a gait, steer round the goal mouth and
// obstacles, side-step while watching the ball, and stop facing the play.
#include "match/actions/common/positionstate.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/turn/stopping.h"
#include "match/ai/positioning.h"
#include "match/control/abilities.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/walk.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/turns.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "match/core/situation.h"

namespace {

constexpr int kStand = MOTION_STAND, kJogTurn = 17, kSideStep = 711, kWalk = 701, kJog = 704, kIdleWalk = 908,
              kOverLine = 913;
// The pitch is centred on 0, so these are limits on the absolute value: goal lines at x = ±13465,
// touch lines at z = ±8729.
constexpr float kGoalLine = 13465.0f, kTouchLine = 8729.0f;
// Squared distances, compared with d2 directly so that no root is needed; 1024 units become
// 1048576.
constexpr uint64_t k1024 = 1024u * 1024u, k1536 = 1536u * 1536u, k4096 = 4096u * 4096u;

// One person's working values for one frame. d2, toTarget and u0 are a snapshot: whoever changes
// targetX, targetZ or the position has to call measure() again before reading them. c is the
// motion pointer taken at the start of the frame and may be null.
struct Spot {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint8_t situation;
    uint64_t d2;
    uint32_t toTarget;  // angle to the target point
    uint32_t u0;        // facing against it, 1/256 turns

    void measure() {
        // Each difference loses its fraction before squaring: 3.7 and -4.9 become 3 and -4, so d2
        // is 25. The products are formed in double to keep large distances exact.
        const float dx = std::trunc(p->targetX - p->pos[0]), dz = std::trunc(p->targetZ - p->pos[2]);
        d2 = uint64_t(double(dx) * dx + double(dz) * dz);
        toTarget = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        u0 = mtAngleDiffAbs(p->facing, toTarget);
    }
    // Asks the stoppage rules for the target again, then measures, so the distance and angles
    // belong to the same target.
    void restartTarget() {
        aiStoppageTarget(person, 1);
        measure();
    }
    // The way to the spot: straight, or along the pitch out of a goal mouth,
    // or round whatever blocks it.
    void want() {
        // Each result is stored before the next call runs, so a later routine can start from the
        // earlier direction; the last one decides. The first value is only as fresh as the last
        // measure().
        p->wantDir = uint16_t(toTarget);
        p->wantDir = aiStoppageFacing(person);
        p->wantDir = aiStoppageWalkAngle(person);
    }
    bool reached() const {
        // The root is capped at the largest int32_t, because converting a larger double to that
        // type is undefined.
        const double d = std::sqrt(double(d2));
        return taiIsBallInReach(person, int32_t(d > 2147483647.0 ? 2147483647.0 : d), 192) == 1;
    }
    uint32_t angleTo(float x, float z) const { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
    uint32_t ballAngle() const { return angleTo(mtBall->pos[0], mtBall->pos[2]); }
    uint32_t predAngle() const {
        // The look-ahead index is held to the last predicted step, so a large frame step can't
        // read past the prediction arrays.
        const int i = FrameStepTable[0] < BALL_PREDICT_STEPS ? FrameStepTable[0] : BALL_PREDICT_STEPS - 1;
        return angleTo(mtBall->predX[i], mtBall->predZ[i]);
    }
    uint32_t personAngle(uint8_t who) const {
        const PersonRecord* q = mtPerson(who);
        return angleTo(q->pos[0], q->pos[2]);
    }
    // Only stores the step; the new one runs on the next call of the state. subStep and the
    // counters stay as they are, so callers set those the next step reads.
    void go(int step) { p->actionStep = uint16_t(step); }
    void leave(int state, int step) {
        p->actionState = uint8_t(state);
        p->actionStep = uint16_t(step);
    }
    bool restartSituation() const { return situation == SIT_2_FREE_KICK || situation == SIT_3_THROW_IN || situation == SIT_4_CORNER || situation == SIT_9_GOAL_KICK; }
};

bool isKicker(const Spot& s) { return s.p->index == SetPieceKicker; }

// Step 0: choose how to set off. Answers false when the frame ends at once.
bool decide(Spot& s) {
    // Returning false without go() leaves actionStep at 0, so the whole choice is made again next
    // frame. That is how a side-step still playing is waited out.
    PersonRecord* p = s.p;
    // Slot 0 is the keeper's: the steps below tell him from the outfield by it.
    const bool keeperSlot = p->formationPos == 0;
    p->touchMode = 3;
    s.restartTarget();
    s.want();
    if (mtGameModeWord == 5 && mtMode5IsSub1() == 1) return false;
    if (s.situation == SIT_7_SCRIPTED_STOPPAGE) {
        s.leave(ACT_51_CELEBRATION, 0);
        return false;
    }
    if (s.c && s.c->motionId == kSideStep) {
        plContinueMotion(s.person);
        if (s.c->motionId == kSideStep && !sysMotionEnded(s.c)) return false;
    }
    // A person who still owns the ball plays it away along his facing at 1.2 times his run speed:
    // 2000 gives 2400.
    if (BallOwner == p->index) ballKickWithCurve(uint32_t(s.person), p->facing, p->runSpeed * 12 / 10, 0);
    if (keeperSlot && !isKicker(s)) {
        // The keeper goes back to just in front of his own goal.
        p->targetX = p->side ? 13209.0f : -13209.0f;
        p->targetZ = 0.0f;
        s.measure();
    }
    // Someone already moving roughly where he faces, within 16/256 of a turn (22.5 degrees), may
    // carry on without stopping. The keeper's slot fails the first test, so no random number is
    // drawn for him; reordering the tests changes the number of draws.
    if (!keeperSlot && mtRandom(100) < 75 && p->runSpeed >= 1664 && mtAngleDiffAbs(p->moveDir, p->facing) <= 16) {
        p->subStep = 0;
        if (p->runSpeed > 2560) {
            // The result is negative for draws of 0 to 99: 0 gives -106 and 99 gives -7, both
            // within int8_t.
            p->runVariance = int8_t(mtRandom(100) - 106);
            p->actByteB = 0;
            // Above 2560 he runs on. From 1664 to 2560 he walks if the spot is less than a quarter
            // turn off his facing, otherwise he side-steps and watches the play while actByteB
            // lasts.
            s.go(1);
        } else if (s.u0 < 64) {
            s.go(5);
        } else {
            p->actByteB = uint8_t(mtRandom(20) + 10);
            s.go(18);
        }
        return false;
    }
    p->subStep = 0;
    // Tiredness lowers the speed needed to keep running: at 50 the limit is 4864 - 600 = 4264.
    // Anyone not allowed to run on stops first, and stateTimer holds him in step 4 for a while.
    if (p->runSpeed > 4864 - 12 * int32_t(p->tiredness) && taiIsMotionClass1(s.person) == 0 &&
        mtAngleDiff(p->facing, p->moveDir) < 512) {
        p->actByteB = uint8_t(mtRandom(20) + 10);
        s.go(1);
    } else {
        actStopAndTurn(s.person, p->facing);
        s.go(4);
        p->stateTimer = uint8_t(mtRandom(8) + 1);
    }
    return true;
}

// Steers the run and picks its gait. While a free kick or goal kick is being taken, a person near
// his spot whose way there differs by a quarter turn or more from the predicted ball gets the
// ball-watching movement instead of the usual gait.
void runToSpot(Spot& s) {
    PersonRecord* p = s.p;
    s.want();
    int close = 0;
    if (s.situation == SIT_2_FREE_KICK || s.situation == SIT_9_GOAL_KICK) {
        const PersonRecord* k = mtPerson(SetPieceKicker);
        if ((k->actionState == ACT_45_GOAL_KICK_TAKER || k->actionState == ACT_48_SET_PIECE_TAKER) && mtAngleDiffAbs(s.toTarget, s.predAngle()) >= 64) {
            if (s.d2 <= k1024) close = 2;
            else if (s.d2 <= k1536) close = 1;
        }
    }
    if (s.reached()) return s.go(8);
    // 48/256 of a turn is 67.5 degrees; beyond that he stops and turns through step 8. Within 1024
    // of the spot during the kick (close 2) this is waived, since plRunDirSelect takes the way and
    // the ball angle separately.
    if (close != 2 && mtAngleDiffAbs(p->facing, p->wantDir) >= 48) return s.go(8);
    const uint32_t a = s.predAngle();
    // The steering calls take a signed 32-bit distance, so the 64-bit square is capped first.
    const int32_t d2 = int32_t(s.d2 > 0x7fffffffu ? 0x7fffffffu : s.d2);
    if (close == 1) {
        plRunMotionStep(s.person, p->wantDir, a, 4352, d2);
        mtPersonSetAttention(s.person, 1);
    } else if (close == 2) {
        plRunDirSelect(s.person, p->wantDir, a, 4352, d2);
    } else if (p->walkMode == 6) {
        if (s.c && s.c->motionId == kJogTurn) {
            // The two run motions swap with a gap in distance: kJogTurn starts at 1536 or more and
            // is dropped below 1024, so he doesn't flicker between them at one boundary. The angle
            // has no such gap: under 5 lets it start, over 4 ends it. The phase is kept so the
            // stride doesn't jump.
            if (s.d2 < k1024 || mtAngleDiffAbs(p->facing, p->wantDir) > 4) {
                sysMotionSwitchKeepPhase(s.c, kJog, s.c->frame);
            } else {
                const SquadParamRecord* sq = mtPersonSquad(p);
                // Without a squad record the ability share is 0 and the rate is paceRate + 40. The
                // division drops the remainder: an accel of 35 takes off 3.
                const int32_t accel = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_B21), 50)) : 0;
                plApproachRunSpeed(s.person, p->topSpeed, int32_t(p->paceRate) - accel / 10 + 40);
            }
        } else if (s.c && s.c->motionId == kJog) {
            plStepMotion908Anim(s.person, p->wantDir, kJog);
            if (s.d2 >= k1536 && sysFadeScreenShown() == 0 && mtAngleDiffAbs(p->facing, p->wantDir) < 5)
                sysMotionSwitchKeepPhase(s.c, kJogTurn, s.c->frame);
        } else {
            plStepMotion908Anim(s.person, p->wantDir, kJog);
        }
    } else {
        // st253Position sets walkMode to 4 or 6 before the steps run, and 4 gives kJog here.
        plStepMotion908Anim(s.person, p->wantDir, p->walkMode < 4 ? kWalk : kJog);
    }
}

// Step 2: watching the ball (or the second taker) from where he stands.
bool watch(Spot& s) {
    PersonRecord* p = s.p;
    if (s.situation == SIT_3_THROW_IN || s.situation == SIT_4_CORNER || s.situation == SIT_9_GOAL_KICK) {
        s.restartTarget();
        // 589824 is 768 squared. If the refreshed target lies farther away than that, he goes back
        // to step 0 and sets off anew; the false result skips the closing work of the frame.
        if (s.d2 > 589824u) {
            s.go(0);
            return false;
        }
    }
    uint32_t a = s.ballAngle();
    // At a foul whistle the others look at SetPiecePartner, while that person keeps his own facing
    // instead of taking an angle to himself.
    if (s.situation == SIT_6_FOUL_WHISTLE) a = SetPiecePartner == p->index ? p->facing : s.personAngle(SetPiecePartner);
    p->wantDir = uint16_t(a);
    taiTurnOnSpot(s.person, a, 8192);
    plDecelerate(s.person, 1024);
    return true;
}

void stopping(Spot& s) {
    PersonRecord* p = s.p;
    // The stop routine comes first in the test so that it advances every frame, even while
    // stateTimer still holds him. Both the idle pose and a timer of 0 are needed to go on.
    if (actStopToIdle(s.person, 0) == 0 || p->stateTimer != 0) return;
    if (s.reached()) return s.go(9);
    p->subStep = 0;
    // Only from 4096 or farther is a number drawn for running; nearer, he walks.
    s.go(s.d2 >= k4096 && mtRandom(2) == 0 ? 1 : 5);
}

// Walks toward the spot, with actByteB as the delay before he may break into a run. An obstacle
// ahead renews that delay.
void walkToSpot(Spot& s) {
    PersonRecord* p = s.p;
    s.want();
    if (p->actByteB) p->actByteB--;
    const bool kickerAtRestart = (s.situation == SIT_3_THROW_IN || s.situation == SIT_4_CORNER || s.situation == SIT_9_GOAL_KICK) && isKicker(s);
    if (!kickerAtRestart && taiIsBlockedAhead(s.person, 768)) {
        // When blocked he turns bit by bit toward the spot and walks where he faces. The counter
        // becomes twice the frame rate, 120 at 60, which keeps him from running at the obstacle.
        // The kicker of a throw-in, corner or goal kick skips this.
        p->facing = uint16_t(mtAngleApproachScaled(s.toTarget, p->facing, 512));
        p->wantDir = p->facing;
        p->actByteB = uint8_t(2 * mtFpsOr60());
    }
    // This also catches the blocked case: wantDir then equals the facing, so a facing a quarter
    // turn or more off the spot leads to the side-step.
    if (mtAngleDiffAbs(p->wantDir, s.toTarget) >= 64) return s.go(18);
    plStepMotion908Dir(s.person, p->wantDir);
    if (s.reached()) return s.go(8);
    if (p->actByteB == 0 && mtAngleDiff(p->facing, p->wantDir) < 512 && s.d2 >= k1024) s.go(1);
}

void slowDown(Spot& s) {
    PersonRecord* p = s.p;
    plDecelerate(s.person, 1024);
    // Arrival is judged by the old target, before restartTarget() can move it.
    if (s.reached()) {
        p->moveOrder = 0;
        p->wantDir = p->facing;
        p->kickDir = p->angleToBall;
        return s.go(8);
    }
    s.restartTarget();
    s.want();
    // Target and way are refreshed on the waiting frames too, so the choice below uses current
    // angles.
    if (p->stateTimer != 0) return;
    p->actByteB = uint8_t(mtRandom(mtFpsOr60()) + 10);
    s.go(mtAngleDiffAbs(p->facing, p->wantDir) > 64 ? 18 : 5);
}

// Lasts one frame: it sets the direction to watch, starts the turn and hands over to step 9, which
// waits for the idle pose and leads to step 22. Situations without a case here keep the present
// facing.
void turnToWatch(Spot& s) {
    PersonRecord* p = s.p;
    uint32_t a = p->facing;
    if (s.restartSituation()) a = s.ballAngle();
    else if (s.situation == SIT_6_FOUL_WHISTLE) a = s.personAngle(SetPieceKicker);
    p->resumeDir = uint16_t(a);
    actStopAndTurn(s.person, a);
    s.go(9);
}

void comeToRest(Spot& s) {
    PersonRecord* p = s.p;
    if (actStopToIdle(s.person, 0) == 0) return;
    p->runSpeed = 0;
    p->subStep = 0;
    s.restartTarget();
    s.go(22);
}

bool playOut(Spot& s) {
    PersonRecord* p = s.p;
    actApplyMotionMovement(s.person);
    aiStoppageFaceAcross(s.person);
    // Without a motion, or while it still plays, he stays in this step and the frame closes
    // normally.
    if (!s.c || !sysMotionEnded(s.c)) return true;
    sysMotionChainNext(s.c);
    p->subStep = 0;
    if (s.situation == SIT_7_SCRIPTED_STOPPAGE) {
        s.leave(ACT_51_CELEBRATION, 0);
        return false;
    }
    // 2359296 is 1536 squared. The keeper's slot this near its spot side-steps with the longest
    // count a byte holds, so he watches the play for up to 255 frames.
    if (p->formationPos == 0 && s.d2 < 2359296u) {
        p->actByteB = 255;
        s.go(18);
        return false;
    }
    if (s.u0 > 64) {
        p->actByteB = uint8_t(mtRandom(30) + mtFpsOr60());
        s.go(18);
    } else {
        s.go(5);
    }
    return true;
}

// Step 18: side-step to the spot while looking at the play.
void sideStep(Spot& s) {
    PersonRecord* p = s.p;
    s.want();
    uint32_t look = p->wantDir;
    // actByteB counts the frames spent watching the play; at 0 he looks along his way. Within 640
    // (409600 squared) and with the way 72/256 of a turn or more off his facing, he looks opposite
    // to his facing instead: 40000 + 32768 wraps to 7232.
    if (p->actByteB == 0) {
        if (s.d2 <= 409600u && mtAngleDiffAbs(p->facing, p->wantDir) >= 72) look = (p->facing + 32768u) & 0xFFFFu;
    } else if (s.situation == SIT_4_CORNER) {
        // The corner being taken.
        look = s.angleTo(RestartPoint[0] < 0.0f ? -kGoalLine : kGoalLine, RestartPoint[2] < 0.0f ? -kTouchLine : kTouchLine);
    } else {
        look = p->angleToBall;
    }
    plStepMotion908Dir2(s.person, p->wantDir, look);
    p->kickDir = uint16_t(look);
    if (p->actByteB) p->actByteB--;
    if (s.reached()) return s.go(8);
    // Once the way lies within 22.5 degrees of his facing there is nothing left to side-step, so
    // he walks, with a short delay before he may run.
    if (mtAngleDiffAbs(p->wantDir, p->facing) < 16) {
        p->actByteB = uint8_t(mtRandom(10) + 10);
        s.go(5);
    }
}

void waitThenGo(Spot& s) {
    PersonRecord* p = s.p;
    if (p->actByteB) p->actByteB--;
    // The count is lowered before the test, so both 1 and 0 go on in this frame.
    if (p->actByteB != 0) return;
    s.restartTarget();
    p->subStep = 0;
    p->wantDir = uint16_t(s.toTarget);
    if (mtAngleDiffAbs(p->facing, p->wantDir) >= 48) {
        p->actByteB = uint8_t(mtRandom(20) + mtFpsOr60() / 2);
        s.go(18);
    } else {
        s.go(5);
    }
}

// Shared end of steps 20 and 30. The flag comes from a different counter in each: actByteB for
// step 20, stateTimer for step 30. In open play it is ignored and he moves to another state.
void backOnPitch(Spot& s, bool stillWaiting) {
    PersonRecord* p = s.p;
    if (s.situation == SIT_1_OPEN_PLAY) {
        actStopAndTurn(s.person, p->wantDir);
        return s.leave(ACT_7_MOVE_TO_POSITION, 11);
    }
    s.go(stillWaiting ? 5 : 18);
}

void overGoalLine(Spot& s) {
    PersonRecord* p = s.p;
    if (s.c && s.c->motionId == kOverLine && !sysMotionEnded(s.c)) {
        actApplyMotionMovement(s.person);
        return;
    }
    // Aiming at x = 0 with his own z takes him straight back across the goal line.
    p->wantDir = uint16_t(s.angleTo(0.0f, p->pos[2]));
    // Behind the goal: out toward the nearer touch line first.
    if (std::fabs(p->pos[0]) >= 13935.0f && std::fabs(p->pos[2]) <= 1099.0f)
        p->wantDir = uint16_t(s.angleTo(p->pos[0], p->pos[2] < 0.0f ? -kTouchLine : kTouchLine));
    plStepMotion908Anim(s.person, p->wantDir, kWalk);
    // The step ends 192 inside the goal line (13465 - 13273), not on the line itself.
    if (std::fabs(p->pos[0]) <= 13273.0f) backOnPitch(s, p->actByteB != 0);
}

void settle(Spot& s) {
    PersonRecord* p = s.p;
    if (s.situation == SIT_1_OPEN_PLAY) {
        if (s.c && s.c->motionId != kIdleWalk) sysMotionSwitchKeepPhase(s.c, kIdleWalk, s.c->frame);
        return s.leave(ACT_7_MOVE_TO_POSITION, 28);
    }
    // In other situations, such as a foul whistle, he stays in step 22 and this is tested again
    // each frame.
    if (!s.restartSituation()) return;
    p->spotFlag = 0;
    s.restartTarget();
    if (isKicker(s) || (s.situation == SIT_2_FREE_KICK && spIsWallMember(s.person))) {
        if (s.c) {
            // The kicker and the wall hold a standing loop in step 25; everyone else moves to
            // another state. The blend of 8 frames is set after the start, and the end of
            // st253Position adds its own only where blendFrames is 0.
            sysMotionStart(s.c, kStand, 0);
            sysMotionBlendFromPose(s.c, 8);
        }
        return s.go(25);
    }
    s.leave(ACT_7_MOVE_TO_POSITION, 0);
}

void ontoPitch(Spot& s) {
    PersonRecord* p = s.p;
    // The goal line is dealt with first: from (14000, 9000) he heads for (0, 9000), and once |x|
    // is within 13465 he turns toward z = 0. Inside both lines wantDir stays as it was.
    if (std::fabs(p->pos[0]) > kGoalLine) p->wantDir = uint16_t(s.angleTo(0.0f, p->pos[2]));
    else if (std::fabs(p->pos[2]) > kTouchLine) p->wantDir = uint16_t(s.angleTo(p->pos[0], 0.0f));
    plStepMotion908Dir(s.person, p->wantDir);
    if (taiIsBlockedAhead(s.person, 256)) p->runSpeed = 0;
    if (std::fabs(p->pos[0]) <= kGoalLine && std::fabs(p->pos[2]) <= kTouchLine) backOnPitch(s, p->stateTimer != 0);
}

}  // namespace

// Runs one frame of the state: measure, let the stoppage rules act or end it, set walkMode, run
// one step, then do the shared closing work. Step 0 picks running (1), stopping (4), walking (5)
// or side-stepping (18); these swap as distance and facing change, and arrival usually passes
// through 8, 9 and 22. Steps 20 and 30 bring him back over the lines.
void st253Position(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    Spot s{int(p->index), p, p->motion, mtGetSeqState(SEQ_1_SITUATION), 0, 0, 0};
    s.measure();
    aiStoppageGiveWay(s.person);
    // Taken before any step can change the motion, for the comparison at the end.
    const int motionBefore = s.c ? int(s.c->motionId) : -1;
    if (aiStoppageLeave(s.person) == 1) return;
    const bool runs = isKicker(s);
    switch (s.situation) {
    case SIT_2_FREE_KICK: p->walkMode = runs || spIsWallMember(s.person) == 1 ? 6 : 4; break;
    // 6553600 is 2560 squared: away from the kicker's role, only those at least that far off get
    // mode 6. d2 still refers to the target held at the start of the frame.
    case SIT_3_THROW_IN: case SIT_4_CORNER: case SIT_9_GOAL_KICK: case SIT_28_PLACED_RESTART: p->walkMode = runs || s.d2 >= 6553600u ? 6 : 4; break;
    default: p->walkMode = 4; break;
    }
    bool close = true;
    switch (p->actionStep) {
    case 1: runToSpot(s); break;
    case 2: close = watch(s); break;
    case 4: stopping(s); break;
    case 5: walkToSpot(s); break;
    case 7: slowDown(s); break;
    case 8: turnToWatch(s); break;
    case 9: comeToRest(s); break;
    case 10: close = playOut(s); break;
    case 18: sideStep(s); break;
    case 19: waitThenGo(s); break;
    case 20: overGoalLine(s); break;
    case 22: settle(s); break;
    case 25: if (s.c) sysMotionKeepInLoop(s.c); break;
    case 30: ontoPitch(s); break;
    // Any step number without a case is treated as step 0 and chooses afresh.
    default:
        p->actionStep = 0;
        close = decide(s);
        break;
    }
    if (!close) return;
    aiStoppageStopAtObstacle(s.person);
    // The step is read after its handler ran, so a person who has just left step 20 is held by the
    // goal frame in the same frame. During step 20 the bounds are off, as he may be behind the
    // goal.
    if (p->actionStep != 20) plGoalFrameBounds(s.person);
    // A changed motion with no blend of its own gets 4 frames from the old pose. Only ids are
    // compared, so restarting the same motion adds none.
    if (s.c && int(s.c->motionId) != motionBefore && s.c->blendFrames == 0) sysMotionBlendFromPose(s.c, 4);
}
