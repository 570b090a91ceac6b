// The clearance states 10 and 65: wait for the arriving ball, choose the
// striking motion and its step, and strike at the motion's contact frame;
// and the header a high ball is handed to first.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>

#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/onetouchsearch.h"  // kpTryJumpHeader
#include "match/actions/aerial/volley.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/clearance/clearance.h"
#include "match/actions/common/motionface.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikestart.h"
#include "match/camera/records/evade.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/personstate.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

using shot::heightAt;
using shot::preferredFoot;
using shot::step;

namespace {
constexpr uint16_t kReceiveStep = 64;
constexpr uint32_t kRunButton = 0x800, kRunOffButton = 0x200;
constexpr int kFeintFrame = 16;              // the frame a feint out of the kick counts its delay to
constexpr uint32_t kNearOwnGoal2 = 16777216u;  // 4096 squared
constexpr uint32_t kMateNear2 = 2359296u;      // 1536 squared
constexpr float kInPlayX = 13721.0f, kInPlayZ = 8985.0f;
constexpr int32_t kTurnPassRange2 = 104857600;  // 10240 squared
constexpr uint32_t kFirstTouchRange2 = 1048576;  // 1024 squared
bool nearOwnGoal(const PersonRecord* p) { return p->ownGoalDist2 <= kNearOwnGoal2; }
const MotionHeader* headerOf(const PersonRecord* p) {
    return p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
}
// Twice the header's event word: the motion frame of the contact.
float eventFrame2(const PersonRecord* p) {
    // With no motion or header this yields 0, so the "before contact" tests fail for any frame of
    // 0 or more and strikeGoesOn passes on its first term. An event word of 8 means contact at
    // motion frame 16.
    const MotionHeader* h = headerOf(p);
    return h ? 2.0f * float(h->eventFrame) : 0.0f;
}

// Writes state and step together, because the step numbers mean something different in each state.
// It serves the kicker as well as a team-mate sent off to receive.
void enterState(PersonRecord* p, uint8_t state, uint16_t stepNo) {
    p->actionState = state;
    p->actionStep = stepNo;
}
// The chooser's steps belong to the clearance; a caller from another state
// (the buffered kick) lands in state 10.
void toClearStep(PersonRecord* p, uint16_t stepNo) {
    if (p->actionState != ACT_10_CLEAR && p->actionState != ACT_65_CLEAR_OTHER_KIND) p->actionState = ACT_10_CLEAR;
    p->actionStep = stepNo;
}

// The contact of every strike step: at its frame the ball may be struck.
void strikeAt(int person, bool contactFrame) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!contactFrame) return;
    // touchMode becomes 3 on the contact frame even when the contact test then refuses. The ball
    // is launched only after taiTryBallContact answers nonzero, so a miss lets the motion play on
    // without a kick.
    p->touchMode = 3;
    if (taiTryBallContact(person, 1)) actKickClear(person);
}

void receiveTest(int person) {
    if (actKickCanRecover(person)) taiTryReceiveBall(person);
}

// The strike goes on unless the ball is better left to a receive.
bool strikeGoesOn(const PersonRecord* p, bool owner) {
    // From the contact frame on the answer is yes, so a started swing is not dropped halfway.
    // Before it, the strike is given up only when the person does not own the ball, is farther
    // than 4096 from the own goal and taiMayLeavePlay agrees. The caller decides what counts as
    // owning.
    return mtMotionFrameOf(p) >= eventFrame2(p) || owner || nearOwnGoal(p) || !taiMayLeavePlay(p->index);
}

// Motion 9 or 205 after a stumble at frame 20: into the volley-kick state's recovery.
void stumble(PersonRecord* p, int motion) {
    if (p->motion) sysMotionStart(p->motion, motion, 0);
    p->kickPower = 0;
    enterState(p, ACT_9_CROSS, 10);
}

// Ownership here means holding the ball, while step 3 asks for the last toucher. Steering stops at
// the contact frame. A strike that is given up tries a receive and returns before the feint and
// the contact, so one call cannot do both.
void strikeStep2(int person, PersonRecord* p) {
    const float ev2 = eventFrame2(p);
    if (mtMotionFrameOf(p) < ev2) actSteerBeforeEvent(person);
    if (!strikeGoesOn(p, BallHolder == p->index)) {
        taiTryReceiveBall(person);
        return;
    }
    if (actKickToFeint(person, kFeintFrame)) return;
    strikeAt(person, mtMotionAtEvent(p));
    actFinishMotionToState(person);
    receiveTest(person);
    if (mtMotionFrameOf(p) > ev2 && !actNearOppContact(person)) actClearCalls.followThrough(person);
}

void strikeStep3(int person, PersonRecord* p) {
    if (actKickToFeint(person, kFeintFrame)) return;
    if (!strikeGoesOn(p, mtIsLastToucher(p))) {
        taiTryReceiveBall(person);
        return;
    }
    strikeAt(person, mtMotionAtEvent(p));
    if (mtMotionAtFrame(p, 20.0f) && taiDribbleMishap(person)) {
        // The stumble keeps the running pace, rescaled for motion 9: a runSpeed of 2030 gives 2030
        // * 256 / 203 = 2560. It is set here because stumble() itself leaves motionSpeed alone.
        p->motionSpeed = p->runSpeed * 256 / 203;
        return stumble(p, 9);
    }
    receiveTest(person);
    actFinishMotionToState(person);
    if (mtMotionFrameOf(p) > eventFrame2(p) && !actNearOppContact(person)) actClearCalls.followThrough(person);
}

void strikeStep4(int person, PersonRecord* p) {
    // This step works with the fixed frame 18 instead of the header's event frame: steering and
    // the chance to give up end there, and the leg is tested against opponents after it. The
    // contact is tried at frame 17 and also at the motion's own event.
    bool goesOn = mtMotionFrameOf(p) >= 18.0f;
    if (!goesOn) {
        actSteerBeforeEvent(person);
        goesOn = mtIsLastToucher(p) || nearOwnGoal(p) || !taiMayLeavePlay(person);
    }
    if (!goesOn) {
        taiTryReceiveBall(person);
        return;
    }
    strikeAt(person, mtMotionAtFrame(p, 17.0f) || mtMotionAtEvent(p));
    // Motion 232 is exempt from the stumble. Returning here skips the finish, receive and
    // follow-through tests, which would otherwise work on the motion and state that stumble() has
    // just replaced.
    if (mtMotionIdOf(p) != 232 && mtMotionAtFrame(p, 20.0f) && taiDribbleMishap(person)) return stumble(p, 205);
    actFinishMotionToState(person);
    receiveTest(person);
    if (mtMotionFrameOf(p) > 18.0f) actClearCalls.followThrough(person);
}

void strikeStep7(int person, PersonRecord* p) {
    if (mtMotionAtEvent(p)) {
        p->touchMode = 3;
        if (taiTryBallContact(person, 1)) {
            // The strike direction is settled only once contact is made, and before actKickClear,
            // which launches along it. The running direction is used if it lies within 56 of
            // refDir; otherwise recEvadeAngle derives one from the old strikeDir.
            p->strikeDir = int32_t(mtAngleDiffAbs(p->moveDir, p->refDir) <= 56 ? p->moveDir
                                                                     : recEvadeAngle(person, uint32_t(p->strikeDir)));
            actKickClear(person);
        }
    }
    // A hit by the kicking leg ends the step, so the block test below cannot also act in the same
    // call.
    if (actClearCalls.followThrough(person)) return;
    const MotionHeader* h = headerOf(p);
    const float end2 = h ? 2.0f * float(h->spare3) : 0.0f;  // header byte 3: the end frame / 2
    if (mtMotionFrameOf(p) > end2 && !actNearOppContact(person)) actTryBlockKick(person, p->angleToBall);
}

void strikeStep(int person, PersonRecord* p) {
    actApplyMotionFacing(person);
    const float ev2 = eventFrame2(p);
    switch (p->actionStep) {
    case 2: strikeStep2(person, p); break;
    case 3: strikeStep3(person, p); break;
    case 4: strikeStep4(person, p); break;
    case 5:
        strikeAt(person, mtMotionAtEvent(p));
        actFinishMotionToState(person);
        receiveTest(person);
        if (mtMotionFrameOf(p) > 20.0f) actClearCalls.followThrough(person);
        break;
    // Step 6 keeps steering to the meeting point until the contact frame. It does not call
    // actFinishMotionToState, unlike steps 5, 17 and 18.
    case 6:
        if (mtMotionFrameOf(p) < ev2) actSteerToBallMeet(person, int(ev2));
        strikeAt(person, mtMotionAtEvent(p));
        if (mtMotionFrameOf(p) > ev2) actClearCalls.followThrough(person);
        receiveTest(person);
        break;
    case 7: strikeStep7(person, p); break;
    default:  // 17, 18
        strikeAt(person, mtMotionAtEvent(p));
        actFinishMotionToState(person);
        receiveTest(person);
        if (mtMotionFrameOf(p) > ev2) actClearCalls.followThrough(person);
        break;
    }
}

// The meet point the strike tests leave behind is put back after each.
struct MeetPoint {
    int32_t steps;
    uint8_t frames;
    int32_t height;
    float x, y, z;
};
MeetPoint saveMeet() {
    const BallRecord& b = *mtBall;
    return {b.meetSteps, b.meetFrames, b.meetHeight, b.meetX, b.meetY, b.meetZ};
}
void restoreMeet(const MeetPoint& m) {
    BallRecord& b = *mtBall;
    b.meetSteps = m.steps;
    b.meetFrames = m.frames;
    b.meetHeight = m.height;
    b.meetX = m.x;
    b.meetY = m.y;
    b.meetZ = m.z;
}

// A team-mate beyond the ball on the strike line and near: the clearance goes
// long over him (stateWordA), and an outfield kicker sends him to receive.
void callMatesOnLine(PersonRecord* p) {
    // The loop starts at first + 1, so the first person of the group is never called, and it
    // covers the ten after him. Locked or inactive persons and those close to the edge of the
    // pitch are passed over.
    const int first = mtGroupFirstPerson(p->side & 1);
    for (int i = first + 1; i <= first + 10; ++i) {
        if (i == p->index) continue;
        PersonRecord* m = &mtPersons[i];
        if (!mtPersonIsActive(m) || taiIsPersonLocked(i)) continue;
        if (std::fabs(m->pos[2]) >= 8729.0f || std::fabs(m->pos[0]) >= 13465.0f) continue;
        const uint32_t toBall = mtAngleTo(m->pos[0], m->pos[2], mtBall->pos[0], mtBall->pos[2]);
        // The angle runs from the mate to the ball, so a mate lying ahead along the strike sees
        // the ball in nearly the opposite direction. That is why a large difference, above 95,
        // selects him. distTo holds squared distances, to match kMateNear2.
        if (mtAngleDiffAbs(toBall, uint32_t(p->strikeDir)) <= 95 || p->distTo[i] > kMateNear2) continue;
        if (p->formationPos == 0) {
            p->stateWordA = 1;
            continue;
        }
        // The draw decides only whether stateWordA is set; the mate is sent to receive either way.
        // The kicker's motion has already been chosen by now, so setting the word here cannot
        // change that choice.
        if (mtRandom(3) == 0) p->stateWordA = 1;
        enterState(m, ACT_27_RECEIVE_RUN, kReceiveStep);
    }
}

bool firstOfActivePair(const PersonRecord* p) { return taiSideActivePair[p->side & 1][0] == p->index; }

// One frame of waiting. The early returns are ordered: approach, carrying the ball, leaving the
// state, then the starters. Each must come before the next, since an earlier one may already have
// changed the state or begun a motion.
void waitFrame(int person, PersonRecord* p) {
    p->touchMode = 4;
    // The count rises only while nobody holds the ball and its direction is within 95 of the
    // facing. A ball coming almost head-on therefore does not use up the waiting time.
    if (BallHolder == 0 && mtAngleDiffAbs(p->facing, mtBall->dir) <= 95) p->waitCount++;
    if (plApproachBallStep(person, 1)) return;
    if (BallOwner == p->index) taiCarryBall(person);
    // taiCarryBall may have put the person into the run state, in which case nothing of the
    // clearance may follow.
    if (p->actionState == ACT_1_RUN) return;
    if ((p->heldWord & kRunButton) && (p->heldWord & kRunOffButton)) return enterState(p, ACT_1_RUN, 0);
    const BallRecord& b = *mtBall;
    const bool inPlay = std::fabs(b.pos[0]) <= kInPlayX && std::fabs(b.pos[2]) <= kInPlayZ;
    // The product with mtSideSign makes the own goal the negative end for both sides, so this
    // catches a person behind his own goal line. The ball, in contrast, is checked against all
    // four lines.
    if (!inPlay || p->pos[0] * mtSideSign(p) < -kInPlayX) return enterState(p, ACT_24_MOVING, 0);

    // Two limits apply. A loose ball is awaited for FrameStepTable[32] counts; a person who may
    // not leave play waits up to twice mtRateByte, so 100 counts at a rate of 50. The count stands
    // still while the ball is held, so the second limit can then last.
    const bool waiting = (p->waitCount < FrameStepTable[32] && BallHolder == 0) ||
                         (!taiMayLeavePlay(person) && p->waitCount <= 2 * uint32_t(mtRateByte));
    if (!waiting) {
        // The ball neither came nor stayed: run on, or chase a ball the keeper holds.
        if (ReceptionGuard == 0 && b.state != BALL_HELD) return enterState(p, ACT_1_RUN, 0);
        return enterState(p, ACT_24_MOVING, 0);
    }
    const MeetPoint kept = saveMeet();
    const int blocked = actTryBlockKick(person, p->angleToBall);
    // The meet point is put back before the result is looked at, so the next test starts from the
    // same values and a successful one does not leave its own behind either.
    restoreMeet(kept);
    if (blocked) return;
    const int striking = actTryStrikeStart(person);
    restoreMeet(kept);
    if (striking) return;
    const int started = actChooseClearMotion(person);
    restoreMeet(kept);
    if (started) return callMatesOnLine(p);
    if (!actTryLooseBallAction(person) && BallHolder == 0 && firstOfActivePair(p)) taiAssignBallAction(person);
}

// Starts a chosen kick at its start frame so that its event meets the ball
// frames steps ahead.
void startKick(int person, PersonRecord* p, int motion, int start, int frames, uint32_t aim, uint8_t mirror,
               int blend) {
    // The turn is spread over the frames left until contact, and the playback speed is set so the
    // motion's event falls on that same frame. Pass the same frames value that the strike test
    // accepted, or foot and ball no longer meet.
    p->turnRate = uint16_t(actTurnPerStep(person, aim, frames));
    if (p->motion) {
        sysMotionStart(p->motion, motion, uint8_t(start));
        p->motion->speed = actFramesToEventPer(person, frames);
        p->motion->mirror = mirror;
    }
    plBallTouch(person, aim, 0, frames, 0);
    if (p->motion) sysMotionBlendFromPose(p->motion, blend);
    p->wantDir = uint16_t(aim);
}

// The turning kick: start frames 4, 2, 0 meeting the ball at frame 16, and
// for the short turns 10 and 12 a late start at 12.
int chooseTurnKick(int person, PersonRecord* p, uint32_t aim, uint32_t meet, uint8_t mirror, int32_t carry,
                   float runStep) {
    const int motion = actPickCrossMotionTurn(person, aim, meet, mirror, kTurnPassRange2);
    // ContactDir is shared, so it is copied once after the picker has run. The strike tests and
    // the start then all use the same direction.
    const uint32_t d2 = ContactDir;
    // Later start frames come first because they reach the ball sooner: starts 4, 2 and 0 leave
    // 12, 14 and 16 motion frames to the contact at 16. The first one accepted wins.
    for (int start = 4; start >= 0; start -= 2) {
        const int n = motFramesAtSpeed(float(16 - start), runStep);
        if (!taiTryStrikeAtFrame(person, motion, mirror, start, n, d2, carry, runStep, 0)) continue;
        startKick(person, p, motion, start, n, d2, mirror, 4);
        toClearStep(p, 3);
        return 1;
    }
    if (motion == 10 || motion == 12) {
        const int n = motFramesAtSpeed(4.0f, runStep);
        if (taiTryStrikeAtFrame(person, motion, mirror, 12, n, d2, carry, runStep, 0)) {
            startKick(person, p, motion, 12, n, d2, mirror, 4);
            toClearStep(p, 3);
            // The late start leaves just 4 motion frames before contact. It replaces the 256 that
            // stateWordB was given on entry with 232 plus a random draw.
            p->stateWordB = 232 + mtRandom(9);
            return 1;
        }
    }
    return 0;
}

// The kick for distance (stateWordA set): the instep drives 206/207, the
// outside-foot 213, and the short stabs 225, 227, 228 when the reach fails.
// 1 started, 0 the choice fails, -1 go on to the long kick.
int chooseDistanceKick(int person, PersonRecord* p, uint32_t d, uint32_t m, int32_t t, uint8_t mirror,
                       int32_t carry, float runStep) {
    const uint8_t pf = uint8_t(preferredFoot(p));
    // Up to 0x800 off the line the preferred foot is used; beyond that the side of the turn
    // decides. If that is the wrong foot, the branches below may still switch to the preferred
    // foot with motion 213 or 227.
    uint8_t f = std::abs(t) <= 0x800 ? pf : mirror;
    const int n = motFramesAtSpeed(10.0f, runStep);
    // Limits the carry speed for the short stabs and falls with tiredness: at 48 it is (448 - 48)
    // * 12 = 4800.
    const int32_t stabCap = (448 - int32_t(p->tiredness)) * 12;
    const int32_t at = std::abs(t);
    int motion;
    uint32_t aim = d;
    if (at <= 0x1200 || f != mirror) {
        if (!taiCheckStrikeReach(person, 206, 0, m, f, n, runStep)) {
            motion = 228;
            if (f != pf) {
                motion = 227;
                f = pf;
            }
            if (carry > stabCap) carry = stabCap;
        } else if (f == pf) {
            motion = at <= 0x800 || mirror == f ? 206 : 213;
            if (motion == 213) aim = mtAngleApproach(d, p->facing, 3072);
        } else {
            motion = 213;
            f = pf;
            aim = mtAngleApproach(d, p->facing, 3072);
        }
    } else if (!taiCheckStrikeReach(person, 207, 0, m, f, n, runStep)) {
        // Example with the preferred foot 0 and mirror 1: at 0x1400 a failed reach gives motion
        // 227 on foot 0, but at 0x1A00 it stays 225 on foot 1, because the switch stops at 0x1800.
        motion = 225;
        if (f != pf && at < 0x1800) {
            motion = 227;
            f = pf;
        }
        if (carry > stabCap) carry = stabCap;
    } else if (f == pf) {
        motion = 207;
    } else {
        motion = 213;
        f = pf;
        aim = mtAngleApproach(d, m, 6912);
    }
    if (taiTryStrikeAtFrame(person, motion, f, 0, n, aim, carry, runStep, 0)) {
        // Unlike toClearStep, this also moves a person from state 65 into state 10.
        enterState(p, ACT_10_CLEAR, 18);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        taiApplyTurnJump(person);
        if (p->motion) {
            sysMotionStart(p->motion, motion, 0);
            p->motion->speed = actFramesToEventPer(person, n);
            p->motion->mirror = f;
        }
        plBallTouch(person, aim, 0, n, 0);
        if (p->motion) sysMotionBlendFromPose(p->motion, 4);
        p->wantDir = uint16_t(aim);
        return 1;
    }
    // A ball below the knee is not worth the long kick.
    if (heightAt(n) < float(shot::heightFor(p, 48))) return 0;
    // A negative answer makes the caller go on to the one-touch, first-touch and long kicks, while
    // 0 ends its choice for this call.
    return -1;
}

}  // namespace

void actClearState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -400);
    switch (p->actionStep) {
    // The cases fall through, so the entry step decides how much is reset: 0 clears everything, 16
    // keeps kickMode, and 19 also keeps kickPower, the reach record and the approach timers. All
    // of them run the first waiting frame in the same call.
    case 0:
        p->kickMode = 0;
        [[fallthrough]];
    case 16:
        taiClearReachRecord(person);
        plClearApproachTimers(person);
        p->kickPower = 0;
        [[fallthrough]];
    case 19:
        p->waitCount = 0;
        p->strikeSpeed = p->runSpeed < p->topSpeed ? p->runSpeed : p->topSpeed;
        p->stateWordB = 256;
        p->stateWordA = 0;
        p->actionStep = 1;
        [[fallthrough]];
    case 1: waitFrame(person, p); break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 17: case 18: strikeStep(person, p); break;
    default: break;  // 8-15: the tail only
    }
    // The tail runs on every path, also after a change of state.
    if (BallTouchTimer <= float(FrameStepTable[4]) ||
        (BallTouchTimer <= float(FrameStepTable[8]) && !mtIsLastToucher(p)))
        p->touchMode = 3;
    plBallMeetPointEnsure(person);
    actNotifyKickRequest(person, p->kickPower);
    plGoalFrameBounds(person);
    // A team-mate is picked only while waiting or before the contact frame. The step is read again
    // here, so it may be one that was set earlier in this call.
    if (p->actionStep < 2 || mtMotionFrameOf(p) < eventFrame2(p)) plPickTeammateState69(person, 0);
    if (!mtIsLastToucher(p) && firstOfActivePair(p)) taiAssignBallAction(person);
}

// The starters are matched to the struct by position. A change in the member order or in a default
// must be made here and in actClearCallsReset alike.
ActClearCalls actClearCalls = {st33TryStart, st42TryStart, actKickFollowThroughContact, actPlanBallReceive,
                               kpTryJumpHeader};
void actClearCallsReset() {
    actClearCalls =
        ActClearCalls{st33TryStart, st42TryStart, actKickFollowThroughContact, actPlanBallReceive, kpTryJumpHeader};
}

// Tries the ways to strike in a fixed order, and the first that starts sets the step that later
// handles its contact. Callers prepare strikeSpeed, stateWordA and stateWordB beforehand. A 0
// leaves the step as it was, so a waiting person tries again next frame, though strikeDir may have
// changed.
int actChooseClearMotion(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (actTryHeader(person) || actClearCalls.tryAerialPass(person)) return 1;

    // Deep in the own area the ball may be taken on the volley instead.
    if (p->pos[0] * mtSideSign(p) < -7705.0f && std::fabs(p->pos[2]) < 5160.0f &&
        (plDistToOppActive(person) <= 1024u * 1024u || mtAngleDiffAbs(b.dir, p->angleToBall) <= 80 ||
         taiIsBallIntoOwnGoalArea(person)) &&
        taiMayTakeLooseBall(person) && actClearCalls.tryVolley(person)) {
        enterState(p, ACT_33_VOLLEY, 0);
        return 1;
    }

    const float runStep = actRunFrameStep(person);
    uint32_t d = actChooseClearDir(person);
    int n = motFramesAtSpeed(16.0f, runStep);
    const int k = step(n);
    // Sets how fast he may run before the direction is drawn toward his facing: a rescaled value
    // of 150 gives 3 * 150 - 425 = 25, so with a topSpeed of 5000 the limit is a strikeSpeed of
    // 5025.
    const int32_t reachBoost = 3 * int32_t(plRescalePercent(uint32_t(shot::bits(p, 2, 21, 7)), 40)) - 425;
    if (actPointInGoalMouth(person, p->facing, b.predX[k], b.predZ[k], 1024) ||
        reachBoost + p->topSpeed <= p->strikeSpeed)
        d = mtAngleApproach(d, p->facing, uint32_t(16384 + mtRandom(4096)));
    p->strikeDir = int32_t(d);
    p->strikeFacing = p->facing;

    const uint32_t m = actChooseRunDir(person, d, n);
    // The 16-bit wrap gives the shorter turn with its sign. With m 0x1000 and d 0xF000 the
    // difference is 0x2000 and mirror is 1; swapped, it is -0x2000 and mirror is 0. The thresholds
    // below compare the size, where 0x8000 is half a turn.
    const int32_t t = int16_t(uint16_t(m - d));
    const int32_t at = std::abs(t);
    const int32_t carry = plCarrySpeed(person);
    const uint8_t mirror = uint16_t(m - d) <= 32768u ? 1 : 0;

    if (taiChooseDribbleTouch(person, mirror, m, d, carry)) {
        const uint32_t mo = mtMotionIdOf(p);
        if (mo == 563 || mo == 399 || mo == 515 || mo == 773 || mo == 774)
            p->strikeDir = int32_t(mtAngleApproach(p->wantDir, uint32_t(p->strikeDir), 6144));
        toClearStep(p, 6);
        return 1;
    }
    if (taiChooseCarryTouch(person, preferredFoot(p), m, d, 0)) {
        toClearStep(p, 7);
        return 1;
    }
    if (at >= 0x7000 && taiChooseAngledKick(person, d, m, mirror, carry, 0, 0)) {
        toClearStep(p, 5);
        return 1;
    }
    const uint32_t d1 = mtAngleApproach(d, p->facing, 20480);
    if (at >= 0x4800) {
        if (taiChooseAngledKickB(person, d1, m, mirror, carry, 0, 0)) {
            toClearStep(p, 4);
            return 1;
        }
        // With the angled kick refused, a holder, or a person whose ball runs along his facing,
        // waits for another frame. Others go on to the turning kick, as the test below is then
        // true as well.
        if (BallHolder == p->index || mtAngleDiffAbs(p->facing, b.dir) <= 16) return 0;
    }
    // This returns whatever the result, so everything below deals with turns smaller than 0x2000,
    // an eighth of a circle.
    if (at >= 0x2000) return chooseTurnKick(person, p, d1, m, mirror, carry, runStep);

    const uint8_t f = at <= 0x800 ? uint8_t(preferredFoot(p)) : mirror;
    if (p->stateWordA == 1) {
        const int r = chooseDistanceKick(person, p, d, m, t, mirror, carry, runStep);
        if (r >= 0) return r;
    }

    const int r = taiChooseOneTouchKick(person, m, f, carry);
    if (r == 1) {
        toClearStep(p, 17);
        return 1;
    }
    // Refusal is recognised both as 255 and as -1. Other answers besides 1 fall through to the
    // next kicks.
    if (r == 255 || r == -1) return 0;
    if (taiIsBallComingFast(person) && taiTryFirstTouch(person, m, d, f, carry, kFirstTouchRange2) == 1) {
        p->stateWordA = 1;
        toClearStep(p, 17);
        return 1;
    }
    const int motion = actPickCrossMotionNear(person, d1, m, f);
    const uint8_t longMirror = crossFoot;
    // If the ball's direction is more than 16 from m, starts 8, 6, 4, 2 and 0 are tried, meeting
    // the ball after 8 to 16 motion frames. Otherwise the loop runs once, from frame 0.
    for (int start = mtAngleDiffAbs(b.dir, m) > 16 ? 8 : 0; start >= 0; start -= 2) {
        n = motFramesAtSpeed(float(16 - start), runStep);
        if (!taiTryStrikeAtFrame(person, motion, longMirror, start, n, m, carry, runStep, 0)) continue;
        startKick(person, p, motion, start, n, m, longMirror, 6);
        toClearStep(p, 2);
        return 1;
    }
    return 0;
}

// Works only for a ball predicted above 192. The target is settled first, then the direction, then
// the starters are asked. The buffered strike uses it too, and puts strikeDir back when it is
// refused.
int actTryHeader(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int ahead = FrameStepTable[10];
    if (!(heightAt(ahead) > 192.0f)) return 0;
    if (actNeedsQuickTouch(person)) {
        p->passTarget = 0;
    } else {
        const uint8_t t = p->passTarget;
        const int first = mtGroupFirstPerson(p->side & 1);
        // The old target is kept only if it is another of the eleven in the own group and lies
        // within 32 of the pad direction. If first is 12, that means 12 to 22 without the person
        // himself.
        const bool mate = t >= first && t < first + 11 && t != p->index;
        if (!(mate && mtAngleDiffAbs(p->angleTo[t], plGetDir8(person)) <= 32)) p->passTarget = actPickPassReceiverInDir(person);
    }
    uint32_t d = actStrikeAim(person);
    if (p->runSpeed >= (448 - int32_t(p->tiredness)) * 12 && shot::rescaled(p, 5, 7, 50) < 80)
        d = mtAngleApproach(d, p->facing, 18432);
    p->strikeDir = int32_t(actOwnBoxClearAim(person, uint16_t(d)));
    const float base = sysMotionBaseStep();
    // Body size sets the height above which the jump is tried: -148 gives 96 and 35 gives 96 + 183
    // * 544 / 183 = 640.
    const int32_t jumpHeight = 96 + (shot::bodySize(p) + 148) * 544 / 183;
    // The receive is asked first, and the jump only when it refuses and the ball is higher than
    // jumpHeight.
    if (actClearCalls.planReceive(person, base) || (heightAt(ahead) > float(jumpHeight) && actClearCalls.jumpHeader(person))) {
        // Clears the buffered request, which actPrepareBufferedKick would otherwise act on again
        // while the header is playing.
        p->resumeState = MT_RESUME_NONE;
        return 1;
    }
    return 0;
}
