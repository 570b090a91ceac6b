// The dribble moves' pad gestures: each frame the secondary stick, the
// double presses and the standing request build up the move-request bits;
// the strongest request starts its move in state 64.
#include "match/actions/dribble/moves.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/setpiece/nearest.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr uint32_t kHoldUp = 0x100, kRunOff = 0x200, kDoubleTap = 0x400, kRun = 0x800;
constexpr uint32_t kStickPushed = 3;           // a stick power above this counts as a push
constexpr uint32_t kPullBack = 0xC000, kPushUp = 0x4000;
constexpr int kFollowMotion = 568;

// The argument picks an entry of FrameStepTable; it is not itself a number of frames.
uint8_t T(int n) { return FrameStepTable[n]; }
// The limit sinks with tiredness: at 50 it is 4352 - 600 = 3752.
int32_t slowRun(const PersonRecord* p) { return 4352 - 12 * int32_t(p->tiredness); }
// 1 for a turn of at most half a circle from b to a: side 0, else side 1.
uint8_t sideFrom(uint32_t a, uint32_t b) { return uint16_t(a - b) <= 32768u ? 0 : 1; }

void releaseBall(const PersonRecord* p) {
    if (BallOwner == p->index) {
        BallOwner = 0;
        mtBall->state = 1;
    }
}

// A stage's countdown; its end sends the gesture back to its start.
bool countDown(MoveGestureStage& s) {
    // The count drops before the test, so a stage armed with 5 survives four calls and the fifth
    // resets it. A count already at 0 resets on the next call.
    if (s.countdown) s.countdown--;
    if (s.countdown) return false;
    s.stage = 0;
    return true;
}

// A double push of the secondary stick inside a band off the facing: push,
// release, push again before the countdown ends.
template <typename InBand>
bool doublePush(MoveGestureStage& s, uint32_t power, uint16_t angle, InBand inBand) {
    // One countdown covers both the release and the second push, since stage 2 does not arm it
    // anew. The expiry test comes first, so a push in the very frame the count runs out is lost.
    const bool pushed = power > kStickPushed;
    switch (s.stage) {
    case 0:
        if (pushed && inBand(angle, true)) {
            s.stage = 1;
            s.countdown = T(8);
        }
        return false;
    case 1:
        if (countDown(s)) return false;
        if (!pushed) s.stage = 2;
        return false;
    case 2:
        if (countDown(s)) return false;
        if (!pushed || !inBand(angle, false)) return false;
        s.stage = 0;
        s.countdown = 0;
        return true;
    // Stage 3 of the side gesture must not reach this machine, which would neither count it down
    // nor leave it; sidePush deals with it first.
    default:
        return false;
    }
}

void rotation(PersonRecord* p, uint32_t gate) {
    MoveGestureRecord& g = MoveGestureState;
    MoveGestureStage& s = g.stick[MG_ROTATE];
    // Both later stages measure from the angle stored at the first push, not from the last frame.
    // Offsets of 40 and then 60 complete the turn, whereas a jump straight to 70 misses the first
    // window and only runs the countdown down.
    const uint32_t turn = mtAngleDiffAbs(p->stick2Angle, g.rotateAngle);
    switch (s.stage) {
    case 0:
        if (gate > kStickPushed) {
            g.rotateAngle = p->stick2Angle;
            s.countdown = T(4);
            s.stage = 1;
        }
        break;
    case 1:
        if (turn >= 32 && turn <= 64) {
            RotateSide = sideFrom(p->stick2Angle, g.rotateAngle);
            s.stage = 2;
            s.countdown = T(4);
        } else {
            countDown(s);
        }
        break;
    case 2:
        if (turn >= 56 && turn <= 80) {
            p->stateWordA |= MOVE_REQ_ROTATE;
            s.stage = 0;
            s.countdown = 0;
        } else {
            countDown(s);
        }
        break;
    default:
        s.stage = 0;
        break;
    }
}

void sidePush(PersonRecord* p, uint32_t power) {
    MoveGestureRecord& g = MoveGestureState;
    MoveGestureStage& s = g.stick[MG_SIDE];
    if (s.stage == MG_SIDE_FOLLOW_UP_STAGE) {
        // After the 744/745 turn: a direction command along the recorded one.
        if (ForcedDirCode && p->runSpeed < slowRun(p) &&
            mtAngleDiffAbs(taiPadDirToAngle(ForcedDirCode), g.recordedAngle) <= 32) {
            p->stateWordA |= MOVE_REQ_FOLLOW;
            s.stage = 0;
            s.countdown = 0;
            return;
        }
        countDown(s);
        return;
    }
    // The bounds are measured off the facing, and the second push must also lie within 48 of the
    // first. Pushes at +64 and -64 are each in the band but 128 apart, so one to each side gives
    // no feint.
    const auto band = [&](uint16_t a, bool first) {
        const uint32_t off = mtAngleDiffAbs(a, p->facing);
        if (off < 32 || off > 96) return false;
        if (first) {
            g.recordedAngle = a;
            return true;
        }
        return mtAngleDiffAbs(a, g.recordedAngle) <= 48;
    };
    if (doublePush(s, power, p->stick2Angle, band))
        p->stateWordA |= sideFrom(p->stick2Angle, p->facing) == 0 ? MOVE_REQ_FEINT_0 : MOVE_REQ_FEINT_1;
}

void flick(PersonRecord* p, uint32_t power) {
    MoveGestureStage& s = MoveGestureState.stick[MG_FLICK];
    // The power test must come first, because 18 - power is unsigned and would wrap above 18. The
    // angle allowed narrows as the push grows: 30 either way at power 3, 20 at power 8, an exact
    // match at 18.
    const bool upWindow = power <= 18 && mtAngleDiffAbs(p->stick2Angle, kPushUp) <= (18 - power) * 2;
    switch (s.stage) {
    case 0:
        if (BallHolder == p->index && power > kStickPushed && mtAngleDiffAbs(p->stick2Angle, kPullBack) <= 16) {
            s.stage = 1;
            s.countdown = T(20);
        }
        break;
    case 1:
        if (mtBall->pos[1] >= -42.0f && upWindow) {
            p->flickPower = power;
            s.stage = 2;
            s.countdown = T(3);
        } else {
            countDown(s);
        }
        break;
    case 2:
        // Waits while the push holds or grows, up to full power; the latch
        // keeps the strongest power seen.
        if (upWindow && power >= p->flickPower) {
            // Powers 4, 6, 5 on successive frames, with the count still running, latch 4 and then
            // 6, and the drop to 5 falls through and asks for the flick with 6. Stage 2 ends only
            // in a request; countDown would cancel the gesture instead.
            p->flickPower = power;
            if (s.countdown) s.countdown--;
            if (s.countdown && power < 8) break;
        }
        p->stateWordA |= MOVE_REQ_FLICK;
        if (p->flickPower == 1) p->flickPower = 2;
        s.stage = 0;
        s.countdown = 0;
        break;
    default:
        s.stage = 0;
        break;
    }
}

// A button pressed twice within entry 16: the request, the held copy without
// the button and a short repeat window.
void doublePress(PersonRecord* p, MovePressLatch l, uint32_t button, int32_t request) {
    MoveGestureRecord& g = MoveGestureState;
    // commandWord has to carry the button for one frame per press, as a second frame with it set
    // counts as the second press.
    if (p->commandWord & button) {
        if (!g.latch[l]) {
            g.latch[l] = 1;
            g.latchCountdown[l] = T(16);
            return;
        }
        g.latch[l] = 0;
        g.latchCountdown[l] = 0;
        p->stateWordA |= request;
        p->heldCopy = p->heldWord & ~button;
        p->moveTimer = T(4);
        return;
    }
    // A single press that runs out also withdraws the request bit, whichever gesture set it. After
    // a completed double press the latch is already 0, so the request stays.
    if (g.latch[l] && g.latchCountdown[l] && --g.latchCountdown[l] == 0) {
        g.latch[l] = 0;
        p->stateWordA &= ~request;
    }
}

}  // namespace

int actOppTackleComing(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int opp = 1 - int(p->side & 1);
    spSortSideByDistTo(opp, p->pos[0], p->pos[2], 1);
    const uint8_t o = SideNearestPair[opp][0];
    if (o == 255) return 0;
    const PersonRecord* t = mtPerson(o);
    if (p->distTo[t->index % MT_PERSONS] > 147456u) return 0;  // 384 squared
    if (t->actionState != ACT_13_STRIKE && t->actionState != ACT_55_STRIKE_CONTEST && t->actionState != ACT_68_STRIKE_DEFLECT) return 0;
    if (!t->motion) return 0;
    const MotionHeader* h = sysMotionGetHeader(t->motion->motionId);
    // The header's event frame is doubled before it is compared with motion->frame: an event frame
    // of 10 gives 20, and the answer is 1 while the frame is below 18. Without a header the limit
    // is -2, so a motion at frame 0 or later gives 0.
    const float event = h ? 2.0f * float(h->eventFrame) : 0.0f;
    return t->motion->frame < event - 2.0f ? 1 : 0;
}

void actStartJumpOver(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    releaseBall(p);
    p->wantDir = p->facing;
    p->actionState = ACT_18_RUNNING_TOUCH;
    p->actionStep = 0;
}

void actScanMoveInput(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MoveGestureRecord& g = MoveGestureState;

    // The idle counter: bit 0x01 after more than 3 frames without a direction.
    if ((ForcedDirCode == 0 && !(p->heldWord & kRunOff)) || mtMotionIdOf(p) == 51) {
        // The counter stops at 255 to keep the byte from wrapping, and a direction lowers it by
        // only one a frame. After ten idle frames from 0, one frame of direction clears the bit
        // and leaves 9, so the next idle frame sets the bit again at once.
        if (g.idleCounter < 255) g.idleCounter++;
        if (g.idleCounter > 3 || mtMotionIdOf(p) == 51) p->stateWordA |= MOVE_REQ_IDLE;
    } else {
        if (g.idleCounter) g.idleCounter--;
        p->stateWordA &= ~MOVE_REQ_IDLE;
    }

    if ((p->commandWord & kRunOff) && !(p->heldWord & kHoldUp) && actOppTackleComing(person))
        p->stateWordA |= MOVE_REQ_JUMP;

    const uint32_t gate = actUserCmdGate320(person, 0);
    rotation(p, gate);
    // The bands meet at their edges: an offset of 32 counts as ahead and as side, 96 as behind and
    // as side. The order of tests in actStartRequestedMove settles which request wins.
    const auto ahead = [&](uint16_t a, bool) { return mtAngleDiffAbs(a, p->facing) <= 32; };
    if (doublePush(g.stick[MG_FORWARD], gate, p->stick2Angle, ahead)) p->stateWordA |= MOVE_REQ_AHEAD;
    const auto behind = [&](uint16_t a, bool) { return mtAngleDiffAbs(a, p->facing) > 95; };
    if (doublePush(g.stick[MG_BACKWARD], gate, p->stick2Angle, behind)) p->stateWordA |= MOVE_REQ_BACK;
    sidePush(p, gate);
    flick(p, gate);

    doublePress(p, ML_PRESS_400, kDoubleTap, MOVE_REQ_AHEAD);
    if (p->runSpeed < 1024 && p->ballDist <= 288 && mtBall->speed < 512 && (p->heldWord & kDoubleTap) &&
        (p->heldWord & kRun))
        p->stateWordA |= MOVE_REQ_PULL;
    // With kHoldUp held the latch is not visited, so its countdown stands still and resumes on
    // release.
    if (!(p->heldWord & kHoldUp)) doublePress(p, ML_PRESS_200, kRunOff, MOVE_REQ_BACK);
}

int actStartRequestedMove(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The order of the tests below is the priority when several bits are set, so moving one
    // changes which move wins. The bits themselves are left set.
    const int32_t r = p->stateWordA;
    const auto start = [&](uint8_t kind, bool release) {
        if (release) releaseBall(p);
        p->kickMode = kind;
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->actionStep = 0;
        p->kickPower = 0;
        return 1;
    };
    if (r & MOVE_REQ_FLICK) return start(4, false);
    if (r & MOVE_REQ_ROTATE) return start(3, true);
    if (r & MOVE_REQ_AHEAD) return start(0, true);
    if (r & MOVE_REQ_FOLLOW) {
        releaseBall(p);
        if (p->motion) {
            sysMotionStart(p->motion, kFollowMotion, 0);
            p->motion->mirror = uint16_t(p->wantDir - p->facing) <= 32768u ? 1 : 0;
            sysMotionBlendFromPose(p->motion, 4);
        }
        p->kickPower = 0;
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->actionStep = 7;
        return 1;
    }
    if (r & MOVE_REQ_PULL) return start(5, true);
    if (r & MOVE_REQ_BACK) return start(2, true);
    if (r & MOVE_REQ_JUMP) {
        actStartJumpOver(person);
        return 1;
    }
    if (r & (MOVE_REQ_FEINT_0 | MOVE_REQ_FEINT_1)) {
        p->stateAux = (r & MOVE_REQ_FEINT_0) ? 0 : 1;
        p->moveDelay = 0;
        return start(1, false);
    }
    return 0;
}
