// Per-motion facing: each motion that turns the body has one row saying how
// the facing changes before and after its split frame and whether the motion
// moves the person; the few motions with steps of their own have a routine.
#include "match/actions/common/motionface.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

// Equals the upper end of the last row in kRules. A row added for a higher id is not found until
// this is raised as well.
constexpr int kLastRuledMotion = 983;

// Playback position and header marks on one scale. F keeps the fraction for the float comparisons
// and f drops it for the whole-frame ones.
struct Frames {
    float F;  // motionFrame
    int f;    // F truncated
    int E;    // event frame
    int S1;   // play section end
};

// Uses the controller's own header and looks one up by motion id when there is none. If that fails
// too, E and S1 stay 0, so a split at the event has its first phase only while the whole frame is
// 0.
Frames framesOf(const MotionCtrl* c) {
    const MotionHeader* h = c->header ? c->header : sysMotionGetHeader(c->motionId);
    Frames fr{c->frame, int(c->frame), 0, 0};
    if (h) {
        // Header frames are doubled to match the controller's count: an eventFrame of 12 is
        // compared as 24.
        fr.E = 2 * int(h->eventFrame);
        fr.S1 = 2 * int(h->sectionEnd);
    }
    return fr;
}

// Signs in the rules are written for the unmirrored motion; a mirrored one turns the other way
// through this factor. A person without a controller counts as unmirrored.
int mirrorSign(const PersonRecord* p) { return p->motion && p->motion->mirror ? -1 : 1; }

// Angles are 16 bits to a full turn and wrap. With facing 100, turnRate 455, sign 1 and a mirrored
// motion, the sum is -355, stored as 65181.
void turnBy(PersonRecord* p, int sign) {
    const int32_t d = int32_t(mirrorSign(p)) * sign * int32_t(p->turnRate);
    p->facing = uint16_t(p->facing + d);
}

// Turns first and moves second, so the movement call finds this frame's new facing. The cases that
// work out a rate store it in turnRate, where it stays for later frames and other code.
void runPhase(int person, const ActFacePhase& ph) {
    PersonRecord* p = mtPerson(uint32_t(person));
    switch (ph.face) {
    case FACE_TOWARD: actTurnFacingToward(person, p->turnRate); break;
    case FACE_QUICK: actTurnFacing4096(person); break;
    case FACE_TOWARD1536: actTurnFacingToward(person, 1536); break;
    case FACE_TURN: turnBy(p, ph.sign); break;
    // The rate is worked out again on every call from the row's degrees, so whatever turnRate held
    // before is lost.
    case FACE_SPREAD:
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, ph.amount));
        turnBy(p, ph.sign);
        break;
    // Differs from FACE_SPREAD only in the rate function, which here is the one for the part after
    // the event.
    case FACE_LATE:
        p->turnRate = uint16_t(plTurnPerFrameAfterEvent(person, ph.amount));
        turnBy(p, ph.sign);
        break;
    // The rate is asked for by motion id alone, without the person.
    case FACE_WHOLE:
        p->turnRate = plTurnPerFrameOfMotion(p->motion->motionId, ph.amount);
        turnBy(p, ph.sign);
        break;
    // The amount is the turn per call in angle units here, not degrees.
    case FACE_FIXED:
        p->turnRate = uint16_t(ph.amount);
        turnBy(p, ph.sign);
        break;
    case FACE_SPREAD_TOWARD:
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, ph.amount));
        actTurnFacingToward(person, p->turnRate);
        break;
    // FACE_KEEP ends here: facing and turnRate are left alone, and the row may still move the
    // person.
    default: break;
    }
    // A group A row asks about the motion at run time, so the same phase can move one motion and
    // hold another in place.
    const bool move = ph.move == FMOVE_YES ||
                      (ph.move == FMOVE_GROUP_A && taiIsMotionInGroupA(p->motion->motionId));
    if (move) actApplyMotionMovement(person);
}

// The LE and LT forms differ only on the split frame itself. The integer and float forms differ
// between frames: at 24.5 with E at 24, FSPLIT_LE_E is still in the first phase because 24 is
// compared, while FSPLIT_FLE_E has left it.
bool inFirstPhase(const ActFaceRule& r, const Frames& fr) {
    switch (r.split) {
    case FSPLIT_LE_E: return fr.f <= fr.E;
    case FSPLIT_LT_E: return fr.f < fr.E;
    case FSPLIT_LE_N: return fr.f <= r.splitAt;
    case FSPLIT_LT_N: return fr.f < r.splitAt;
    case FSPLIT_LE_S1: return fr.f <= fr.S1;
    case FSPLIT_LT_S1: return fr.f < fr.S1;
    case FSPLIT_FLT_E: return fr.F < float(fr.E);
    case FSPLIT_FLE_E: return fr.F <= float(fr.E);
    // FSPLIT_ALWAYS comes here, so the second phase of such a row never runs.
    default: return true;
    }
}

// The product is taken in 64 bits so a large speed cannot overflow. The loss compounds when called
// on successive frames: 98 percent of 4000 is 3920, then 3841 after truncation.
void keepPercent(PersonRecord* p, int pct) { p->runSpeed = int32_t(int64_t(p->runSpeed) * pct / 100); }

// 10: toward while the run-in lasts, a fixed turn through the kick, then the
// follow-through only moves.
void face10(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= 16) {
        actTurnFacingToward(person, p->turnRate);
    } else if (fr.f < 36) {
        // 455 units are about 2.5 degrees. The turn applies to whole frames 17 to 35, and the
        // mirrored motion turns the other way.
        p->turnRate = 455;
        turnBy(p, 1);
    }
    actApplyMotionMovement(person);
}

// 14, 260, 262: toward up to the event, a fixed turn up to a frame, then moving on.
template <int kLast, int kRate>
void faceFixedAfterEvent(int person) {
    // Motion 14 turns 546 a call up to frame 30, 260 turns 614 up to 40 and 262 turns 819 up to
    // 20, which is about 3, 3.4 and 4.5 degrees. If the event is at or after kLast, the fixed turn
    // is never used.
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacingToward(person, p->turnRate);
        return;
    }
    // The person moves from the first frame after the event, but not before it, since the branch
    // above returns.
    if (fr.f <= kLast) {
        p->turnRate = kRate;
        turnBy(p, 1);
    }
    actApplyMotionMovement(person);
}

// 89: the turn snaps onto wantDir once it is closer than one frame's turn.
void face89(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // turnBy goes one way by a fixed amount, so without this snap the body would step past wantDir
    // and keep turning.
    if (mtAngleDiff(p->facing, p->wantDir) < p->turnRate) {
        p->facing = p->wantDir;
    } else {
        turnBy(p, 1);
    }
    if (framesOf(p->motion).f > 10) actApplyMotionMovement(person);
}

// 243: two turns a frame toward wantDir while standing, then the run turns on.
void face243(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actTurnFacingToward(person, p->turnRate);
    if (framesOf(p->motion).f <= 16) {
        actTurnFacingToward(person, p->turnRate);
        return;
    }
    // After frame 16 the movement sits between two turns: it sees the facing from the turn toward
    // wantDir, and the extra turn below shows only in the next frame's movement.
    actApplyMotionMovement(person);
    turnBy(p, 1);
}

// 386: the body turns even on the frame the motion ends.
void face386(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 25));
    turnBy(p, -1);
    if (sysMotionEnded(p->motion)) return;
    actApplyMotionMovement(person);
}

// 430: the turn stops at frame 52, the movement goes on.
void face430(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A zero rate makes turnBy do nothing, and it also stays in the record for whatever reads
    // turnRate next.
    if (framesOf(p->motion).f > 52) p->turnRate = 0;
    turnBy(p, -1);
    actApplyMotionMovement(person);
}

// 437: the turn on the spot covers 215 degrees over the play section, then the
// person moves without turning.
void face437(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f > fr.S1) {
        actApplyMotionMovement(person);
        return;
    }
    // 39130 is 215 times 182, with 182 units close to one degree. A play section ending at frame
    // 40 gives about 978 a call.
    p->turnRate = uint16_t(plDivByCount(39130, fr.S1, 0));
    turnBy(p, -1);
}

// 706: a slide that only slows, held up early so it carries.
void face706(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int f = framesOf(p->motion).f;
    const int32_t v = int32_t(int64_t(p->runSpeed) * 9 / 10);
    if (f <= 10) {
        p->runSpeed = v > 3072 ? v : 3072;
    } else {
        p->runSpeed = f <= 23 && v < 1792 ? 1792 : v;
    }
}

// 870: toward, slowing after frame 10.
void face870(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actTurnFacingToward(person, p->turnRate);
    // The loss compounds: 4000 becomes 3600 on the first call after frame 10 and 3240 on the next.
    if (framesOf(p->motion).f > 10) keepPercent(p, 90);
}

// 839, 845: toward up to the event; an ended motion does not move.
void face839(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (framesOf(p->motion).f <= framesOf(p->motion).E) actTurnFacingToward(person, p->turnRate);
    // Tested after the turn, so a motion that ends on or before its event still turns toward
    // wantDir on that frame.
    if (sysMotionEnded(p->motion)) return;
    actApplyMotionMovement(person);
}

// 793, 891: the run direction follows the movement.
void face793(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacingToward(person, p->turnRate);
    } else {
        actApplyMotionMovement(person);
    }
    // Copied in both phases and after the movement call, so a direction changed by that call is
    // taken over in the same frame.
    p->runDir = p->moveDir;
}


// The direction to the ball's predicted point n frames ahead.
uint16_t ballDirIn(const PersonRecord* p, int frames) {
    const int last = ballPathLength() - 1;
    int k = mtSteps(frames);
    if (k > last) k = last < 0 ? 0 : last;
    return uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]));
}

bool isHolder(int person) { return int(BallHolder) == person; }

// 9: a turning touch up to frame 30, then the recovery motion.
void face9(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (framesOf(p->motion).f <= 30) {
        // 600 units are about 3.3 degrees, added directly so that turnRate keeps its value.
        p->facing = uint16_t(p->facing + mirrorSign(p) * 600);
        p->touchMode = 3;
        actApplyMotionMovement(person);
    }
    // Checked apart from the turning part, so the handover also happens for a motion that ends at
    // or before frame 30. The get-up state is entered at step 35 with motion 645 already started.
    if (sysMotionEnded(p->motion)) {
        sysMotionStart(p->motion, 645, 0);
        p->actionState = ACT_17_DOWN_GET_UP;
        p->actionStep = 35;
    }
}

// 205: a braking turn; at the end the follow-on motion takes over.
void face205(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The end is tested first, so the follow-on motion is not turned or slowed by the rules of
    // this one.
    if (sysMotionEnded(p->motion)) {
        sysMotionChainNext(p->motion);
        sysMotionBlendFromPose(p->motion, 4);
        p->actionState = ACT_17_DOWN_GET_UP;
        p->actionStep = 35;
        return;
    }
    p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
    turnBy(p, 1);
    // The brake hardens at frame 20: a run of 4000 becomes 3800 on a call before it and 3600 on a
    // call from it on.
    keepPercent(p, framesOf(p->motion).f < 20 ? 95 : 90);
}

// 244, 258: at frame 17 the wanted direction swings round by the motion's turn.
void face244(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int f = framesOf(p->motion).f;
    if (f <= 28) actTurnFacingToward(person, p->turnRate);
    // 5460 units are about 30 degrees. The turn above has already run, so the new wantDir is first
    // followed on the next call, and only up to frame 28.
    if (sysMotionIsAtFrame(p->motion, 17.0f)) p->wantDir = uint16_t(p->facing - mirrorSign(p) * 5460);
    if (f > 16) actApplyMotionMovement(person);
}
void face258(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Unlike face244, the target is set before the turn, so the swing of 8192 units, 45 degrees,
    // starts on this very frame with the new rate.
    if (sysMotionIsAtFrame(p->motion, 17.0f)) {
        p->wantDir = uint16_t(p->facing + mirrorSign(p) * 8192);
        p->turnRate = uint16_t(plTurnPerFrameAfterEvent(person, 45));
    }
    actTurnFacingToward(person, p->turnRate);
    if (framesOf(p->motion).f > 16) actApplyMotionMovement(person);
}

// 250: toward up to the event, a fixed turn from 42 to 58.
void face250(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) actTurnFacingToward(person, p->turnRate);
    // Both ends are included, and 511 units are about 2.8 degrees. It is separate from the turn
    // above, so both would apply if the event came at frame 42 or later.
    if (fr.f >= 42 && fr.f <= 58) p->facing = uint16_t(p->facing + mirrorSign(p) * 511);
    actApplyMotionMovement(person);
}

// 395: after the event the slowed motion plays at the bank's pace again.
void face395(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacing4096(person);
        return;
    }
    const float base = sysMotionBaseStep();
    // Only a playback step below the base is raised, and only from the third whole frame after the
    // event; a faster motion keeps its pace.
    if (fr.f > fr.E + 2 && p->motion->speed < base) p->motion->speed = base;
    p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 98));
    turnBy(p, 1);
    actApplyMotionMovement(person);
}

// 496, 497: at frame 16 the holder turns to the ball's path, others turn on.
void face496(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actTurnFacingToward(person, p->turnRate);
    // The turn toward wantDir has already run with the old rate, so the holder follows the new
    // target from the next call. The others get one turn in the motion's own direction now and
    // then go on toward their unchanged wantDir.
    if (sysMotionIsAtFrame(p->motion, 16.0f)) {
        p->turnRate = uint16_t(plTurnPerFrameAfterEvent(person, 90));
        if (isHolder(person)) {
            p->wantDir = ballDirIn(p, 16);
        } else {
            turnBy(p, 1);
        }
    }
    // Taken before the movement call, so the run already points along the body when the person is
    // moved.
    p->runDir = p->facing;
    const Frames fr = framesOf(p->motion);
    if (fr.f > fr.E) actApplyMotionMovement(person);
}

// 583: from the event the turn covers a quarter over the motion's frames.
void face583(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) return;
    // 16384 is a quarter turn. A motion length of 66 divides it by 64, about 256 a call.
    p->turnRate = uint16_t(plDivByCount(16384, sysMotionLength(p->motion->motionId) - 2, 0));
    turnBy(p, 1);
    actApplyMotionMovement(person);
}

// 674, 675: once the raw section end is reached, the turn covers the rest.
template <int32_t kTurn>
void faceFromRawSection(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionHeader* h = p->motion->header ? p->motion->header : sysMotionGetHeader(p->motion->motionId);
    // sectionEnd is not doubled here, unlike in framesOf, so the new rate starts at half the frame
    // count S1 would give. Until then turnBy uses the turnRate already in the record. The 24576 of
    // motion 674 is 135 degrees and the 16384 of 675 is 90.
    if (h && p->motion->frame >= float(h->sectionEnd))
        p->turnRate = uint16_t(plDivByCount(kTurn, sysMotionLength(p->motion->motionId) - 2, 0));
    turnBy(p, 1);
    actApplyMotionMovement(person);
}

// 841 (and 835, 858, 860, 864, the same steps): toward to frame 10, then
// moving; from frame 25 the body follows the ball's near path.
void face841(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (framesOf(p->motion).f <= 10) {
        actTurnFacingToward(person, p->turnRate);
        return;
    }
    // The target is read anew on each call, so the body tracks a moving ball, limited by turnRate.
    // Between frames 11 and 24 the person moves without turning.
    if (p->motion->frame >= 25.0f) p->facing = uint16_t(mtAngleApproach(ballDirIn(p, 4), p->facing, p->turnRate));
    actApplyMotionMovement(person);
}

// 872: after the event the body turns to the ball's near path.
void face872(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) return;
    // wantDir is refreshed on each call after the event; up to the event the routine neither turns
    // nor moves him.
    p->wantDir = ballDirIn(p, 4);
    p->turnRate = uint16_t(plTurnPerFrameAfterEvent(person, 45));
    actTurnFacingToward(person, p->turnRate);
    actApplyMotionMovement(person);
}

// 888: at frame 20 the holder aims at the ball's path; the others stop turning.
void face888(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacingToward(person, p->turnRate);
    } else {
        // Reached only after the event, so the event has to be before frame 20 for this to happen.
        // The holder's direction is fixed once here, not followed frame by frame.
        if (sysMotionIsAtFrame(p->motion, 20.0f)) {
            if (isHolder(person)) {
                p->wantDir = ballDirIn(p, 16);
                p->turnRate = 640;
            } else {
                // The zero rate is what holds the others' facing when the approach below runs from
                // frame 26 on.
                p->turnRate = 0;
            }
        }
        if (fr.f > 25) p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, p->turnRate));
    }
    actApplyMotionMovement(person);
    p->runDir = p->facing;
}

// 889: at frame 16 the holder aims at the ball's path.
void face889(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actTurnFacingToward(person, p->turnRate);
    const Frames fr = framesOf(p->motion);
    if (fr.f > fr.E) actApplyMotionMovement(person);
    // The turn at the top has already run, so the new target and rate count from the next call.
    // The rate of 640, about 3.5 degrees, is set for everyone, while wantDir changes only for the
    // holder.
    if (sysMotionIsAtFrame(p->motion, 16.0f)) {
        if (isHolder(person)) p->wantDir = ballDirIn(p, 16);
        p->turnRate = 640;
    }
    p->runDir = p->moveDir;
}

// 892: toward, moving after the event; the run follows the body.
void face892(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actTurnFacingToward(person, p->turnRate);
    const Frames fr = framesOf(p->motion);
    if (fr.f > fr.E) actApplyMotionMovement(person);
    p->runDir = p->facing;
}


// 754, 755, 927, 928: the motion's own run speed takes over after the event.
int32_t nominalOf(const MotionCtrl* c) {
    const MotionHeader* h = c->header ? c->header : sysMotionGetHeader(c->motionId);
    // Without a header the speed is 0, so the ramp in the callers would head for a standstill.
    return h ? int32_t(h->speedWord) : 0;
}
constexpr int32_t kNominalRampFrames = 6;
void face754(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    // Compared with the fraction: with E at 24, frame 24.5 already belongs to the later part.
    // face755 compares whole frames and changes over at 25.
    if (float(fr.E) < fr.F) {
        plApproachMotionSpeed(person, nominalOf(p->motion), kNominalRampFrames);
        actApplyMotionMovement(person);
        return;
    }
    actTurnFacingToward(person, p->turnRate);
    // Keeps the motion's speed equal to the run up to the event, so the ramp afterwards starts
    // from the real pace instead of an old value.
    p->motionSpeed = p->runSpeed;
}
void face755(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacingToward(person, p->turnRate);
        p->motionSpeed = p->runSpeed;
        return;
    }
    p->turnRate = uint16_t(plTurnPerFrameAfterEvent(person, 45));
    turnBy(p, -1);
    plApproachMotionSpeed(person, nominalOf(p->motion), kNominalRampFrames);
    actApplyMotionMovement(person);
}

// 231, 586: the jump toward the ball's height, then toward wantDir up to the
// event, moving once the motion meets the ball or after it.
void face231(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actJumpToBallHeight(person);
    const Frames fr = framesOf(p->motion);
    const bool early = fr.f <= fr.E;
    if (early) actTurnFacingToward(person, p->turnRate);
    // Before the event only a group A motion moves the person; after it the group no longer
    // matters.
    if (!early || taiIsMotionInGroupA(p->motion->motionId)) actApplyMotionMovement(person);
}

// 232: a quarter turn spread from the event to frame 58; the jump every frame.
void face232(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f > fr.E && fr.f <= 58) {
        // The divisor is at least 1, since the condition above needs a frame after E and no later
        // than 58. With E at 26 the quarter turn is 16384 / 32, or 512 a call.
        p->turnRate = uint16_t(plDivByCount(16384, 58 - fr.E, 0));
        turnBy(p, 1);
        actApplyMotionMovement(person);
    }
    actJumpToBallHeight(person);
}

// 305: toward up to the event (moving only a ball-contact motion), then a
// turn of 42 degrees; the jump every frame after the turn.
void face305(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const Frames fr = framesOf(p->motion);
    if (fr.f <= fr.E) {
        actTurnFacingToward(person, p->turnRate);
        if (taiIsMotionInGroupA(p->motion->motionId)) actApplyMotionMovement(person);
    } else {
        // The rate is worked out on each call after the event and applied with sign -1, so an
        // unmirrored motion lowers the facing angle.
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 42));
        turnBy(p, -1);
        actApplyMotionMovement(person);
    }
    actJumpToBallHeight(person);
}

// Ready-made phases for the table. The Toward and Quick ones differ in the turn routine, and the
// ending of the name tells whether the person also moves in that phase.
constexpr ActFacePhase kNone{FACE_KEEP, 0, 0, FMOVE_NO};
constexpr ActFacePhase kMove{FACE_KEEP, 0, 0, FMOVE_YES};
constexpr ActFacePhase kToward{FACE_TOWARD, 0, 0, FMOVE_NO};
constexpr ActFacePhase kTowardMove{FACE_TOWARD, 0, 0, FMOVE_YES};
constexpr ActFacePhase kTowardGroupA{FACE_TOWARD, 0, 0, FMOVE_GROUP_A};
constexpr ActFacePhase kQuick{FACE_QUICK, 0, 0, FMOVE_NO};
constexpr ActFacePhase kQuickMove{FACE_QUICK, 0, 0, FMOVE_YES};
// Movement is on unless the row says otherwise. Rows that turn on the spot first, such as 120,
// pass FMOVE_NO in the first phase and repeat the same turn with movement in the second.
constexpr ActFacePhase spread(int sign, int deg, uint8_t move = FMOVE_YES) {
    return ActFacePhase{FACE_SPREAD, int8_t(sign), int16_t(deg), move};
}
constexpr ActFacePhase late(int sign, int deg, uint8_t move = FMOVE_YES) {
    return ActFacePhase{FACE_LATE, int8_t(sign), int16_t(deg), move};
}
constexpr ActFacePhase whole(int sign, int deg) { return ActFacePhase{FACE_WHOLE, int8_t(sign), int16_t(deg), FMOVE_YES}; }
constexpr ActFacePhase spin(int sign) { return ActFacePhase{FACE_TURN, int8_t(sign), 0, FMOVE_YES}; }

// FIN stops the frame's work when the finish call returns 1, GO_ON makes the same call but ignores
// its result, and UE skips the phases once the motion has ended.
constexpr uint8_t FIN = FFLAG_FINISH, GO_ON = FFLAG_FINISH_GO_ON, UE = FFLAG_UNLESS_ENDED;

// A row per range; one motion list of the rules is several rows. Sorted by id.
#define ALWAYS(lo, hi, fl, a) {lo, hi, fl, FSPLIT_ALWAYS, 0, a, kNone, nullptr}
#define SPLIT(lo, hi, fl, sp, a, b) {lo, hi, fl, sp, 0, a, b, nullptr}
// n is read only by the two splits against a fixed frame; rows 7 and 8 use this form with another
// split and pass 0.
#define UPTO(lo, hi, fl, sp, n, a, b) {lo, hi, fl, sp, n, a, b, nullptr}
// Leaves the flags at 0. A routine that also needs the finish check is written out in braces, as
// for 260, 262, 305 and 583.
#define SPECIAL(lo, hi, fn) {lo, hi, 0, FSPLIT_ALWAYS, 0, kNone, kNone, fn}
constexpr ActFaceRule kRules[] = {
    ALWAYS(4, 5, 0, kMove),
    UPTO(7, 7, 0, FSPLIT_FLT_E, 0, kNone, (ActFacePhase{FACE_SPREAD_TOWARD, 0, 25, FMOVE_YES})),
    UPTO(8, 8, 0, FSPLIT_FLT_E, 0, kNone, (ActFacePhase{FACE_SPREAD_TOWARD, 0, 20, FMOVE_YES})),
    SPECIAL(9, 9, face9),
    SPECIAL(10, 10, face10),
    SPLIT(11, 11, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 180)),
    UPTO(12, 12, 0, FSPLIT_LT_N, 16, kTowardMove, spread(1, 90)),
    SPLIT(13, 13, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 60)),
    SPECIAL(14, 14, (faceFixedAfterEvent<30, 546>)),
    SPLIT(15, 15, FIN, FSPLIT_LE_E, kQuickMove, kMove),
    ALWAYS(36, 36, 0, kMove),
    SPLIT(37, 37, 0, FSPLIT_LE_E, kToward, spread(1, 180)),
    ALWAYS(44, 44, 0, kMove),
    ALWAYS(72, 72, 0, kMove),
    SPECIAL(89, 89, face89),
    SPLIT(98, 98, UE, FSPLIT_LE_E, kToward, kTowardMove),
    UPTO(99, 99, 0, FSPLIT_LE_N, 16, kToward, kTowardMove),
    SPLIT(119, 119, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(120, 120, 0, FSPLIT_LE_S1, spread(-1, 135, FMOVE_NO), spread(-1, 135)),
    SPLIT(121, 122, 0, FSPLIT_LE_S1, late(-1, 45, FMOVE_NO), late(-1, 45)),
    SPLIT(123, 125, 0, FSPLIT_LE_S1, kNone, kMove),
    ALWAYS(126, 128, 0, kMove),
    SPLIT(130, 130, 0, FSPLIT_LE_S1, spread(-1, 90, FMOVE_NO), spread(-1, 90)),
    SPLIT(133, 136, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(138, 139, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(141, 142, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(144, 144, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(149, 149, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(150, 150, 0, FSPLIT_LE_S1, spread(-1, 90, FMOVE_NO), spread(-1, 90)),
    SPLIT(151, 152, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(157, 157, FFLAG_KEEP98, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(160, 161, FFLAG_KEEP98, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(166, 166, FFLAG_KEEP98, FSPLIT_LE_S1, late(-1, 90, FMOVE_NO), late(-1, 90)),
    SPLIT(167, 167, FFLAG_KEEP98, FSPLIT_LE_S1, kNone, kMove),
    ALWAYS(168, 168, 0, whole(-1, 50)),
    SPLIT(170, 171, FFLAG_KEEP98, FSPLIT_LE_S1, kNone, kMove),
    ALWAYS(172, 172, 0, spread(-1, 90)),
    ALWAYS(175, 175, 0, spread(-1, 50)),
    SPLIT(176, 176, FFLAG_KEEP98, FSPLIT_LE_S1, kNone, kMove),
    ALWAYS(178, 178, 0, spread(-1, 90)),
    SPLIT(179, 181, 0, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(201, 201, FIN, FSPLIT_LE_E, kQuickMove, kMove),
    UPTO(202, 202, FIN, FSPLIT_LE_N, 16, kToward, spread(1, 90)),
    SPLIT(203, 203, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 135)),
    SPLIT(204, 204, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPECIAL(205, 205, face205),
    SPLIT(206, 206, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(207, 207, 0, FSPLIT_LE_E, kQuick, spread(-1, 30)),
    SPLIT(208, 208, FIN, FSPLIT_LE_E, kTowardMove, kMove),
    SPLIT(209, 210, FIN, FSPLIT_LE_E, kToward, kMove),
    SPLIT(211, 211, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(212, 212, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 90)),
    SPLIT(213, 213, FIN, FSPLIT_LE_E, kQuick, spread(1, 75)),
    SPLIT(214, 214, FIN, FSPLIT_LE_E, kQuick, spread(1, 15)),
    SPLIT(215, 217, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(218, 218, FIN, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(219, 219, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(220, 220, FIN, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(221, 221, 0, FSPLIT_LE_E, kToward, spread(1, 180)),
    SPLIT(222, 222, FIN, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(223, 223, FIN, FSPLIT_LE_E, kToward, spread(1, 90)),
    SPLIT(224, 224, 0, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(225, 225, 0, FSPLIT_LE_E, kToward, spread(1, 10)),
    SPLIT(226, 226, 0, FSPLIT_LE_E, kToward, spread(1, 90)),
    SPLIT(227, 228, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(229, 230, 0, FSPLIT_LE_E, kToward, spread(1, 90)),
    SPECIAL(231, 231, face231),
    SPECIAL(232, 232, face232),
    UPTO(233, 233, FIN, FSPLIT_LE_N, 18, kToward, spread(1, 135)),
    UPTO(234, 234, FIN, FSPLIT_LE_N, 16, kToward, spread(1, 90)),
    SPLIT(235, 235, FIN, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(236, 236, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 135)),
    SPLIT(237, 237, FIN, FSPLIT_LE_E, kTowardMove, kMove),
    ALWAYS(238, 240, 0, kTowardMove),
    SPLIT(241, 241, 0, FSPLIT_LE_E, kTowardGroupA, spread(1, 45)),
    SPLIT(242, 242, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 135)),
    SPECIAL(243, 243, face243),
    SPECIAL(244, 244, face244),
    SPLIT(245, 245, 0, FSPLIT_LE_E, kTowardMove, spread(1, 18)),
    ALWAYS(246, 246, 0, kTowardMove),
    SPLIT(247, 247, 0, FSPLIT_LE_E, kTowardGroupA, spread(1, 45)),
    SPLIT(248, 248, UE, FSPLIT_LE_E, kTowardMove, spread(1, 135)),
    UPTO(249, 249, UE, FSPLIT_LE_N, 16, kToward, kTowardMove),
    SPECIAL(250, 250, face250),
    UPTO(251, 251, 0, FSPLIT_LE_N, 16, kTowardMove, spread(1, 45)),
    SPLIT(252, 252, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 90)),
    SPLIT(253, 253, FIN, FSPLIT_LE_E, kTowardMove, kMove),
    SPLIT(254, 254, 0, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(255, 256, GO_ON, FSPLIT_LE_E, kTowardMove, spread(1, 90)),
    SPLIT(257, 257, FIN, FSPLIT_LE_E, kToward, late(1, 135)),
    SPECIAL(258, 258, face258),
    SPLIT(259, 259, FIN, FSPLIT_LE_E, kToward, spread(1, 180)),
    {260, 260, FIN, FSPLIT_ALWAYS, 0, kNone, kNone, faceFixedAfterEvent<40, 614>},
    SPLIT(261, 261, FIN, FSPLIT_LT_E, kToward, spread(1, 215)),
    {262, 262, FIN, FSPLIT_ALWAYS, 0, kNone, kNone, faceFixedAfterEvent<20, 819>},
    ALWAYS(264, 265, 0, kMove),
    ALWAYS(267, 267, 0, spread(1, 35)),
    ALWAYS(268, 268, 0, spread(1, 30)),
    SPLIT(304, 304, 0, FSPLIT_LE_E, kToward, kMove),
    {305, 305, FIN, FSPLIT_ALWAYS, 0, kNone, kNone, face305},
    ALWAYS(358, 358, 0, spin(1)),
    ALWAYS(359, 359, 0, kMove),
    SPLIT(360, 360, FIN, FSPLIT_LE_E, kTowardGroupA, spread(1, 22)),
    ALWAYS(368, 368, 0, kMove),
    SPLIT(371, 371, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(376, 376, 0, FSPLIT_LT_S1, spread(-1, 45, FMOVE_NO), spread(-1, 45)),
    ALWAYS(377, 377, 0, spread(-1, 20)),
    ALWAYS(380, 380, 0, spread(1, 90)),
    SPECIAL(386, 386, face386),
    ALWAYS(388, 388, UE, kMove),
    ALWAYS(389, 390, 0, kMove),
    ALWAYS(391, 391, 0, spread(1, 45)),
    ALWAYS(392, 392, 0, kMove),
    ALWAYS(393, 393, 0, spread(1, 90)),
    SPLIT(394, 394, 0, FSPLIT_LE_E, kToward, late(-1, 90)),
    SPECIAL(395, 395, face395),
    SPLIT(396, 396, FIN, FSPLIT_LE_E, kTowardGroupA, spread(1, 90)),
    SPLIT(397, 397, 0, FSPLIT_LE_E, kToward, spread(1, 90)),
    SPLIT(398, 398, 0, FSPLIT_LE_E, kQuick, spread(-1, 180)),
    SPLIT(399, 399, FIN, FSPLIT_LE_E, kToward, kMove),
    ALWAYS(425, 429, 0, kMove),
    SPECIAL(430, 430, face430),
    SPECIAL(437, 437, face437),
    SPLIT(442, 446, FIN, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(448, 448, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(449, 449, FFLAG_FINISH_AFTER, FSPLIT_LE_E, kTowardMove, spread(-1, 45)),
    SPLIT(451, 451, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(452, 453, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(454, 454, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(457, 457, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    ALWAYS(460, 460, UE, kMove),
    SPLIT(461, 461, 0, FSPLIT_LE_E, kToward, kTowardMove),
    ALWAYS(465, 465, 0, whole(-1, 130)),
    ALWAYS(466, 467, UE, kMove),
    SPLIT(469, 469, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(471, 472, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    ALWAYS(479, 479, 0, spread(-1, 135)),
    SPLIT(480, 480, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(492, 494, 0, FSPLIT_LE_E, kToward, late(-1, 90)),
    SPLIT(495, 495, 0, FSPLIT_LE_E, kToward, late(1, 90)),
    SPECIAL(496, 497, face496),
    SPLIT(502, 502, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    ALWAYS(506, 506, 0, spread(-1, 45)),
    SPLIT(511, 511, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(515, 515, FIN, FSPLIT_LE_E, kToward, kMove),
    SPLIT(516, 516, FIN, FSPLIT_LE_E, kTowardGroupA, spread(-1, 18)),
    SPLIT(517, 517, FIN, FSPLIT_LE_E, kTowardGroupA, kMove),
    ALWAYS(543, 547, 0, kMove),
    SPLIT(548, 548, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 135)),
    SPLIT(549, 549, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 180)),
    UPTO(550, 550, 0, FSPLIT_LT_N, 16, kTowardMove, spread(1, 90)),
    SPLIT(551, 551, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 90)),
    SPLIT(556, 556, 0, FSPLIT_LE_E, kToward, spread(1, 45)),
    ALWAYS(557, 557, 0, kMove),
    ALWAYS(559, 561, 0, kMove),
    SPLIT(563, 563, FFLAG_FINISH_AFTER, FSPLIT_LE_E, (ActFacePhase{FACE_TOWARD1536, 0, 0, FMOVE_YES}), kMove),
    ALWAYS(568, 568, 0, kMove),
    SPLIT(570, 570, 0, FSPLIT_LE_S1, spread(-1, 180, FMOVE_NO), spread(-1, 180)),
    ALWAYS(572, 572, 0, spread(-1, 90)),
    SPLIT(573, 573, 0, FSPLIT_LE_S1, kNone, kMove),
    SPLIT(574, 574, 0, FSPLIT_LE_S1, spread(-1, 45, FMOVE_NO), spread(-1, 45)),
    SPLIT(575, 575, 0, FSPLIT_LE_S1, spread(-1, 90, FMOVE_NO), spread(-1, 90)),
    SPLIT(577, 578, 0, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(580, 580, FIN, FSPLIT_LE_E, kTowardMove, spread(-1, 45)),
    SPLIT(581, 581, FIN, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(582, 582, FIN, FSPLIT_LE_E, kTowardMove, spread(1, 45)),
    {583, 583, FIN, FSPLIT_ALWAYS, 0, kNone, kNone, face583},
    SPLIT(584, 584, 0, FSPLIT_LE_E, kToward, spread(1, 5)),
    SPLIT(585, 585, GO_ON, FSPLIT_LE_E, kToward, spread(1, 15)),
    SPECIAL(586, 586, face231),
    ALWAYS(587, 587, 0, kTowardMove),
    ALWAYS(588, 594, UE, kMove),
    ALWAYS(605, 605, 0, kMove),
    SPLIT(612, 612, 0, FSPLIT_LE_S1, spread(-1, 180, FMOVE_NO), spread(-1, 180)),
    ALWAYS(653, 653, 0, spin(1)),
    ALWAYS(654, 654, 0, spin(-1)),
    ALWAYS(667, 667, 0, spread(-1, 180)),
    ALWAYS(671, 672, 0, spin(1)),
    SPECIAL(674, 674, faceFromRawSection<24576>),
    SPECIAL(675, 675, faceFromRawSection<16384>),
    SPLIT(683, 688, FIN, FSPLIT_LE_E, kTowardGroupA, kMove),
    SPLIT(689, 689, 0, FSPLIT_LE_E, kQuick, spread(-1, 330)),
    SPLIT(690, 690, 0, FSPLIT_LE_E, kQuick, late(-1, 180)),
    UPTO(691, 691, UE, FSPLIT_LE_N, 16, kToward, kTowardMove),
    SPECIAL(706, 706, face706),
    ALWAYS(707, 707, 0, kMove),
    ALWAYS(709, 709, 0, kMove),
    SPLIT(712, 712, 0, FSPLIT_LE_E, kQuick, kMove),
    SPLIT(713, 713, FIN, FSPLIT_LE_E, kQuickMove, kMove),
    SPLIT(750, 750, 0, FSPLIT_LE_E, kToward, spread(1, 30)),
    SPLIT(752, 752, 0, FSPLIT_LE_E, kToward, spread(1, 45)),
    SPECIAL(754, 754, face754),
    SPECIAL(755, 755, face755),
    SPLIT(756, 756, 0, FSPLIT_LE_E, kToward, spread(1, 45)),
    SPLIT(762, 762, 0, FSPLIT_FLE_E, kTowardMove, late(1, 60)),
    SPLIT(765, 765, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(768, 769, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(773, 773, FIN, FSPLIT_LE_E, kToward, kMove),
    SPLIT(774, 774, FFLAG_FINISH_AFTER, FSPLIT_LE_E, (ActFacePhase{FACE_TOWARD1536, 0, 0, FMOVE_YES}), kMove),
    SPLIT(775, 775, GO_ON, FSPLIT_LE_E, kToward, spread(1, 90)),
    SPLIT(776, 776, FIN, FSPLIT_LE_E, kTowardMove, kMove),
    SPLIT(777, 777, FFLAG_FINISH_AFTER, FSPLIT_LE_E, kTowardMove, spread(-1, 45)),
    SPLIT(778, 778, FIN, FSPLIT_LE_E, kTowardMove, kMove),
    SPLIT(779, 779, GO_ON, FSPLIT_LE_E, kToward, spread(1, 90)),
    ALWAYS(790, 790, 0, kMove),
    SPLIT(791, 792, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPECIAL(793, 793, face793),
    SPLIT(794, 794, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(797, 801, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(803, 804, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(807, 810, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(812, 815, UE | FFLAG_CLEAR_TOUCH, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(816, 818, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    SPLIT(826, 826, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(835, 835, face841),
    SPLIT(836, 838, UE, FSPLIT_LE_E, kToward, kTowardMove),
    SPECIAL(839, 839, face839),
    SPLIT(840, 840, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(841, 841, face841),
    SPLIT(842, 842, 0, FSPLIT_LE_E, kToward, kTowardMove),
    ALWAYS(843, 843, UE | FFLAG_TOWARD_FIRST, kMove),
    SPLIT(844, 844, 0, FSPLIT_LE_E, kToward, kTowardMove),
    SPECIAL(845, 845, face839),
    SPLIT(850, 850, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(858, 858, face841),
    SPLIT(859, 859, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(860, 860, face841),
    SPLIT(861, 861, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    SPECIAL(864, 864, face841),
    SPLIT(865, 866, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    SPLIT(868, 868, 0, FSPLIT_LE_E, kToward, kTowardMove),
    SPLIT(869, 869, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(870, 870, face870),
    ALWAYS(871, 871, 0, kMove),
    SPECIAL(872, 872, face872),
    SPLIT(877, 881, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    SPLIT(882, 882, 0, FSPLIT_LE_E, kToward, kMove),
    SPLIT(883, 886, UE | FFLAG_TOWARD_FIRST, FSPLIT_LE_E, kNone, kMove),
    SPLIT(887, 887, 0, FSPLIT_LE_E, kToward, kMove),
    SPECIAL(888, 888, face888),
    SPECIAL(889, 889, face889),
    SPECIAL(891, 891, face793),
    SPECIAL(892, 892, face892),
    ALWAYS(919, 919, 0, spread(-1, 90)),
    ALWAYS(920, 920, 0, kMove),
    ALWAYS(923, 923, 0, kMove),
    ALWAYS(925, 925, UE, spread(-1, 90)),
    SPECIAL(927, 928, face754),
    SPLIT(934, 934, FIN, FSPLIT_LT_E, kTowardMove, spread(1, 215)),
    ALWAYS(982, 982, 0, spread(1, 10)),
    ALWAYS(983, 983, 0, spread(1, 30)),
};
#undef ALWAYS
#undef SPLIT
#undef UPTO
#undef SPECIAL

// The extra motions turn by kind: degrees over the motion, or nothing.
struct ExtraKindRule {
    // Matched against the result of motKindOfExtraMotion, not against a motion id.
    uint8_t kind;
    // Op 4 turns like op 1, but refreshes the rate only outside the section from S0 to E. The
    // person is moved whatever the op.
    uint8_t op;   // 0 nothing, 1 turn+ degrees, 2 move only, 3 turnRate 0
    int16_t deg;  // turn+ degrees outside S0..E when op 4
};
// Kinds 21, 29 and 32 are dealt with before this table is searched. A kind without an entry, such
// as 4, gets no turn and no movement.
constexpr ExtraKindRule kExtraRules[] = {
    {0, 1, 45}, {1, 1, 27}, {2, 1, 90}, {3, 2, 0}, {5, 2, 0}, {6, 1, 45}, {7, 1, 45}, {8, 1, 45},
    {17, 1, 45}, {18, 1, 23}, {19, 3, 0}, {20, 4, 45}, {22, 1, 60}, {23, 4, 45}, {24, 1, 45},
    {25, 4, 45}, {28, 4, 42}, {64, 2, 0},
};

}  // namespace

// Hands out the table itself, not a copy, and writes the row count through count, which must not
// be null.
const ActFaceRule* actFaceRules(int* count) {
    *count = int(sizeof(kRules) / sizeof(kRules[0]));
    return kRules;
}

// Walks the rows upward and gives up at the first one that starts above the id, so a row out of
// order would hide others. Id 20 passes row 15, meets row 36 and returns null.
const ActFaceRule* actFaceRuleFor(int motionId) {
    if (motionId < 4 || motionId > kLastRuledMotion) return nullptr;
    for (const ActFaceRule& r : kRules) {
        if (motionId < r.lo) return nullptr;
        if (motionId <= r.hi) return &r;
    }
    return nullptr;
}

// Applies one frame of the motion's rule: finish check, optional turn, end check, then one of the
// two phases. Since rates and speed losses are applied per call, it is meant to run once a frame
// for a person. A motion without a row leaves him as he is.
void actApplyMotionFacing(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    // Ids from this value on are extra motions and have no rows in kRules; they are ruled by kind
    // instead.
    if (c->motionId >= MOTION_ALIAS_FIRST) {
        actApplyExtraMotionFacing(person);
        return;
    }
    const ActFaceRule* r = actFaceRuleFor(c->motionId);
    if (!r) return;
    if (r->special) {
        // FFLAG_FINISH is the only flag looked at for a row with a routine; another flag on such a
        // row would have no effect.
        if ((r->flags & FFLAG_FINISH) && actFinishMotionToState(person) == 1) return;
        r->special(person);
        return;
    }
    if (r->flags & FFLAG_FINISH) {
        if (actFinishMotionToState(person) == 1) return;
    } else if (r->flags & FFLAG_FINISH_GO_ON) {
        // The row was chosen before this call, so the rest of the frame still follows it, while
        // the frame numbers are read from the controller afterwards.
        actFinishMotionToState(person);
    }
    // Comes before the end check, so these rows turn toward wantDir even on a motion that has
    // ended. It also covers both phases, which is why rows such as 457 can use kNone and kMove and
    // still turn.
    if (r->flags & FFLAG_TOWARD_FIRST) actTurnFacingToward(person, p->turnRate);
    if ((r->flags & FFLAG_UNLESS_ENDED) && sysMotionEnded(c)) return;
    // Placed after the end check, so a motion that has ended with FFLAG_UNLESS_ENDED set leaves
    // touchMode as it was.
    if (r->flags & FFLAG_CLEAR_TOUCH) p->touchMode = 0;
    const Frames fr = framesOf(c);
    if (inFirstPhase(*r, fr)) {
        runPhase(person, r->first);
        // The run loses 2 percent per call only in the first phase; in the second it keeps what is
        // left.
        if (r->flags & FFLAG_KEEP98) keepPercent(p, 98);
    } else {
        runPhase(person, r->second);
    }
    // Runs after the phase, so the last frame is still turned and moved before the finish call.
    // Its result is not needed, as nothing follows.
    if (r->flags & FFLAG_FINISH_AFTER) actFinishMotionToState(person);
}

// Three kinds have steps of their own, and the rest take theirs from kExtraRules. Finish flags and
// split rules play no part here.
void actApplyExtraMotionFacing(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const int kind = motKindOfExtraMotion(c->motionId);
    const MotionHeader* h = c->header ? c->header : sysMotionGetHeader(c->motionId);
    // Doubled like the marks in framesOf, but kept as floats because they are compared with the
    // unrounded frame. Without a header both are 0.
    const float S0 = h ? 2.0f * float(h->sectionStart) : 0.0f;
    const float E = h ? 2.0f * float(h->eventFrame) : 0.0f;
    if (kind == 21) {
        p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, 512));
        actApplyMotionMovement(person);
        return;
    }
    if (kind == 29) {
        // The quick turn lasts through whole frame 16; the movement runs for the entire motion.
        if (int(c->frame) <= 16) actTurnFacing4096(person);
        actApplyMotionMovement(person);
        return;
    }
    if (kind == 32) {
        turnBy(p, 1);
        // On the section's first frame the ball touch takes the place of the movement, after the
        // turn has been made. The event frame is passed along in doubled frames.
        if (sysMotionIsAtFrame(c, S0)) {
            plBallTouch(person, p->wantDir, 0, int(E), 0);
            return;
        }
        actApplyMotionMovement(person);
        return;
    }
    for (const ExtraKindRule& r : kExtraRules) {
        if (r.kind != kind) continue;
        switch (r.op) {
        case 1: p->turnRate = uint16_t(plTurnPerFrameForMotion(person, r.deg)); turnBy(p, 1); break;
        case 3: p->turnRate = 0; break;
        case 4:
            // With S0 at 10 and E at 24, frames 9 and 25 work out a new rate, while 10 to 24 keep
            // the one in the record. The turn itself is made on both sides of that test.
            if (c->frame < S0 || c->frame > E) p->turnRate = uint16_t(plTurnPerFrameForMotion(person, r.deg));
            turnBy(p, 1);
            break;
        default: break;
        }
        // Shared by the listed kinds, so op 3, which only clears the rate, still moves the person.
        // Returning here ends the search at the first matching entry.
        actApplyMotionMovement(person);
        return;
    }
}
