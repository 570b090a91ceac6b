// What the first-touch step groups share: the person's touch words in their
// slots, the touch abilities, the frame counts, the turns and the exits that
// close a touch.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <initializer_list>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/basic/firsttouch.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/sprintturn.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/balldecide.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "match/teamai/touchcalls.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"

namespace ftk {

// The touch words the entry routines leave in the person's slots.
inline uint16_t& strikeTarget(PersonRecord* p) { return p->auxDir; }  // the touch direction
inline uint16_t& kickWord(PersonRecord* p) { return p->lookDir; }     // the onward direction
// The touch bonus lives where the turns with the ball leave it (0 for the
// holder, else 512); the word after it holds the receive run's and the
// close-down's work (its meet height, 32767 for none), which the touch added
// as speed and sent the ball off at a shot's pace.
inline int32_t& touchBonus(PersonRecord* p) { return p->stateWordB; }
inline uint8_t& kicked(PersonRecord* p) { return p->moveDelay; }      // the touch option, 0 plain
inline uint16_t& heldDir(PersonRecord* p) { return p->turnGoal; }
inline uint8_t& steerTimer(PersonRecord* p) { return p->stateTimer; }
inline uint8_t& touchTimer(PersonRecord* p) { return p->timerA; }
inline int32_t dash(const PersonRecord* p) { return int32_t(ftDashFrames(const_cast<PersonRecord*>(p))); }
inline int32_t fatigue(const PersonRecord* p) { return int32_t(p->tiredness); }
inline int32_t cap(const PersonRecord* p, int32_t base) { return base - 12 * fatigue(p); }

// The touch abilities: C14', C21', P, G0' (A6'), B0'', M14, H16.
inline int32_t c14(const PersonRecord* p) { return bt::resc(p, 2, 14, 20, 40); }
inline int32_t c21(const PersonRecord* p) { return bt::resc(p, 2, 21, 27, 40); }
inline int32_t abilityP(const PersonRecord* p) { return 5 * (c21(p) - c14(p)); }
inline int32_t a6(const PersonRecord* p) { return bt::resc(p, 6, 0, 6, 40); }
inline int32_t b0(const PersonRecord* p) { return bt::resc(p, 1, 0, 6, 50); }
inline uint32_t m14(const PersonRecord* p) { return bt::bits(p, 12, 14, 20); }
inline uint32_t h16(const PersonRecord* p) { return bt::bits(p, 7, 16, 18); }

// reach(k): the ball is within it when its height coordinate is not above it.
inline int32_t reach(const PersonRecord* p, int32_t k) { return bt::hgt(p, k); }
inline bool withinReach(const PersonRecord* p, int32_t k) { return mtBall->predY[0] >= float(reach(p, k)); }

// n frames at 60 a second in steps; past the table through the team AI.
inline int steps(int n) { return n < 0 ? 0 : n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
// The ball was played within the last n frames.
inline bool playedWithin(int n) { return float(steps(n)) >= BallTouchTimer; }

inline bool holder(const PersonRecord* p) { return BallHolder == p->index; }
inline bool owner(const PersonRecord* p) { return BallOwner == p->index; }
inline bool buffered(const PersonRecord* p) { return p->resumeState != MT_RESUME_NONE; }
inline bool stickHeld() { return ForcedDirCode != 0; }
inline bool cmd(const PersonRecord* p, uint32_t bit) { return (p->heldWord & bit) != 0; }
// a - k when the mirror flag is 1, a + k when 0.
inline uint16_t footSide(const MotionCtrl* c, uint32_t a, int32_t k) {
    return uint16_t(c->mirror ? a - uint32_t(k) : a + uint32_t(k));
}
inline uint16_t toward(uint32_t target, uint32_t cur, uint32_t step) {
    return uint16_t(mtAngleApproach(target & 0xFFFFu, cur & 0xFFFFu, step));
}
inline uint16_t dirToPred(const PersonRecord* p, int k) { return uint16_t(bt::dirToPred(p, k)); }

inline int motion(const MotionCtrl* c) { return int(c->motionId); }
inline int frameCount(const MotionCtrl* c) { return int(sysMotionLength(int(c->motionId))); }
// The motion's event frame in whole frames (the header keeps half counts).
inline int eventFrame(const MotionCtrl* c) { return c->header ? 2 * int(c->header->eventFrame) : 0; }

inline int32_t played(const FtStep& s) { return int32_t(s.c->playCount); }
inline int32_t contact(const FtStep& s) { return int32_t(ftContactDist(s.p)); }
inline bool onContact(const FtStep& s) { return played(s) == contact(s); }
inline bool afterContact(const FtStep& s) { return played(s) > contact(s); }

// The touch of the step's contact step: the body meets the ball.
inline bool touchNow(const FtStep& s, int kind) { return onContact(s) && taiTryBallContact(s.person, kind) != 0; }

// Turning: toward wantDir by turnRate; the spin toward the foot side; the
// spin while 96 or more off wantDir, else the turn.
inline void turn(const FtStep& s) { actTurnFacingToward(s.person, s.p->turnRate); }
inline void spin(const FtStep& s) { actStepFacingByMirror(s.person, s.p->turnRate, 0); }
inline void turnOrSpin(const FtStep& s) {
    if (mtAngleDiffAbs(s.p->facing, s.p->wantDir) >= 96) spin(s);
    else turn(s);
}
// Movement by the motion: before the contact step only in motions with
// contact data.
inline void move(const FtStep& s) {
    if (afterContact(s) || taiIsMotionInGroupA(int(s.c->motionId))) actApplyMotionMovement(s.person);
}
inline void moveAlways(const FtStep& s) { actApplyMotionMovement(s.person); }
// After the contact step: a person without the ball stays out of the ball
// contests; true when a push on an opponent ends the call.
inline bool afterTouchContest(const FtStep& s) {
    if (!holder(s.p)) s.p->poseClass = 3;
    return actNearOppContact(s.person) != 0;
}

// The size of a turn spread over the steps the motion has left; a motion on
// its last frames (no steps left) takes the whole turn at once.
inline int32_t turnOverRest(const FtStep& s, int32_t turn) {
    const int n = actStepsForFrames(s.person, float(frameCount(s.c)) - s.c->frame - 2.0f);
    return plDivIfPositive(turn, n);
}
inline int32_t turnSize(uint32_t a, uint32_t b) { return int32_t(mtAngleDiff(a & 0xFFFFu, b & 0xFFFFu)); }

// The exits that close a touch.
inline bool command(const FtStep& s) { return actDispatchCommand(s.person, 3) != 0; }
inline bool bufferedKick(const FtStep& s) { return actPrepareBufferedKick(s.person) == 1; }
inline bool chooser(const FtStep& s) { return actTryBallTurn(s.person) != 0; }
inline bool quickKick(const FtStep& s) { return actBallSteerTouch(s.person) != 0; }
inline bool receive(const FtStep& s) { return taiTryReceiveBall(s.person) != 0; }
// Running on: state 1 step 19, or the buffered action.
inline void runOnOrResume(const FtStep& s) {
    if (buffered(s.p)) {
        actRestoreSavedState(s.person);
        return;
    }
    s.p->actionState = ACT_1_RUN;
    s.p->actionStep = 19;
}
// The near-opponent reaction: the person runs on in its facing.
inline bool nearOpp(const FtStep& s, uint32_t dir) {
    if (!plNearOppReaction(s.person, dir, cap(s.p, 6400))) return false;
    s.p->facing = s.p->moveDir;
    runOnOrResume(s);
    return true;
}
// Motion 554 restarted at a position and the buffered action resumed.
inline void resumeVia554(const FtStep& s, int pos) {
    sysMotionStartAtPos(s.c, 554, pos);
    actRestoreSavedState(s.person);
}

}  // namespace ftk
