// The strike states: one handler for states 13, 55 and 68, stepping through
// the strike motion chosen at entry and meeting the ball at its event frame.
#include "match/actions/strike/strikestate.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/fall/knocked.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/common/shared.h"
#include "match/actions/strike/strikechoice.h"
#include "match/actions/strike/strikecontact.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/core/actionstates.h"
#include "match/core/lookpass.h"
#include "match/core/offside.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/strikeanswers.h"
#include "sound/sound.h"

using namespace bt;

namespace {

// Runs a strike from its entry to the return to running or standing. Step 0 picks the opponent,
// arms the touch and lets actStrikeChooseMotion select the motion; on later frames
// actMeetBallStrike branches on actionStep, turns and moves the body, asks actStrikeBallContact
// for the touch and publishes a meeting point for the others. Several motions can break off into
// actStrikeTurnAfter, which continues in step 18 or 19. A branch that leaves the switch by break
// passes through endOfFrame, while one that returns skips it because another state or step has
// taken over.
constexpr int kOpenPlay = 1;
constexpr int32_t kTurnAfterNear2 = 409600;  // 640 units: too near to turn after
constexpr int32_t kHolderNear2 = 147456;     // 384 units: the holder may turn away

// The header counts at half the rate of the running frame, so both frame helpers double it. A
// missing header gives 0, which puts every later frame past the event.
int eventFrame(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? 2 * int(h->eventFrame) : 0;
}
int endFrame(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? 2 * int(h->sectionEnd) : 0;
}
int32_t speedWord(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? int32_t(h->speedWord) : 0;
}
bool mirrored(const PersonRecord* p) { return p->motion->mirror != 0; }

// The facing turned toward the aim within the first frames of the motion.
void steer(PersonRecord* p, bool anyFrame, int frame) {
    // Without anyFrame the steering stops after frame 6, or sooner once a touch has cleared
    // aimOpen.
    if (!anyFrame && (!p->aimOpen || frame > 6)) return;
    // An ability value of 50 gives a step of 50 * 12 + 2048 = 2648, about 14.5 degrees, before
    // scaling.
    const uint32_t step = uint32_t(resc(p, 0, 23, 29, 20) * 12 + 2048);
    p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, step));
}

// The turn that spreads the degrees over the frames after the event frame.
void turnOn(PersonRecord* p, int32_t degrees, bool reverse) {
    // The rate is worked out again on each call and left in turnRate, replacing whatever the
    // motion choice had put there.
    p->turnRate = uint16_t(plTurnPerFrameAfterEvent(p->index, degrees));
    // Mirrored motions turn the other way, and reverse swaps the two for motions that swing in the
    // opposite sense.
    const bool sub = mirrored(p) != reverse;
    p->facing = uint16_t(sub ? p->facing - p->turnRate : p->facing + p->turnRate);
}

void addTurnRate(PersonRecord* p) {
    // The cast to 16 bits is what wraps the angle: 1000 - 2000 becomes 64536, the same direction.
    p->facing = uint16_t(mirrored(p) ? p->facing - p->turnRate : p->facing + p->turnRate);
}

void endOfFrame(PersonRecord* p) {
    // This overrides any touchMode set earlier in the frame, including the 0 written at entry.
    p->touchMode = 3;
    actNotifyKickRequest(p->index, p->kickPower);
    plGoalFrameBounds(p->index);
}

// Step 2's knock aside by the owner of the ball.
void knockAside(PersonRecord* p) {
    // The ball goes off at 14336, or 78.75 degrees, from the facing; with an opponent still noted
    // it goes at 10240, or 56.25 degrees, and the target is used up.
    int32_t offset = 14336;
    if (p->passTarget != 0 && p->passTarget != 255) {
        offset = 10240;
        p->passTarget = 0;
    }
    const int32_t spread = mtRandomSpread(2048);
    const uint32_t dir = uint32_t(mirrored(p) ? p->facing + spread - offset : p->facing + spread + offset) & 0xFFFFu;
    const int32_t lift = BallHolder ? mtRandom(24) : 0;
    // Lift costs speed at 94 a unit, and the floor keeps the knock alive: a lift of 10 with a
    // random part of 500 gives 1608, raised to 3072. The extra 512 for a ball far out to the side
    // comes after the floor, so it is never lost.
    int32_t speed = mtRandom(1280) + 2048 - (lift * 188) / 2;
    if (speed < 3072) speed = 3072;
    if (std::abs(int32_t(mtBall->predZ[0])) >= 7961) speed += 512;
    ballKickWithCurve(p->index, dir, speed, lift);
    plRefCaseNoteTackle(p->index, 1);
    taiMarkOffsidePlayers(p->index);
    ballNoteToucher(10);
    mtBall->spin = -3072 - mtRandom(1024);
    mtBall->reachCountdown = FrameStepTable[8];
    // The timer starts below zero, so the ball counts as freshly touched for longer than after the
    // kick in playOn.
    BallTouchTimer = -float(FrameStepTable[4]);
    SideOutOfPossession[p->team & 1] = 1;
    sndPlayMatchEvent(2);
}

// Step 3's play on after the controlling touch at the event frame.
void playOn(PersonRecord* p) {
    const int32_t a = resc(p, 4, 7, 13, 30);
    const int32_t sign = p->side ? -1 : 1;
    // The base direction lies 84.375 degrees to the side of the facing, on the side given by the
    // mirror.
    const uint32_t side15 = uint32_t(mirrored(p) ? p->facing - 15360 : p->facing + 15360) & 0xFFFFu;
    if (float(sign) * p->pos[0] > 6732.5f && std::abs(int32_t(p->pos[2])) < 5160) {
        // Near the goal the sideways kick is drawn toward the goal aim by a step of 4096, or 22.5
        // degrees.
        const uint32_t dir = mtAngleApproach(actGoalAim(p->index, 0, 1), side15, 4096) & 0xFFFFu;
        // With a at 50 and runSpeed 4800 this is 306 * 80 + 300 = 24780 plus the random part; the
        // clearance below starts from 4000 + 12288 + 300 = 16588.
        const int32_t speed = mtRandom(a * 20 + 3072) + (a + 256) * 80 + p->runSpeed / 16;
        const int32_t lift = mtRandom((99 - resc(p, 4, 0, 6, 30)) / 8 + 16) + 16;
        ballKickWithCurve(p->index, dir, speed, lift);
        plRefCaseNoteKick(p->index, 7);
        LastKickKind = 19;
        ballNoteToucher(4);
        if (!taiCheckOffsideOnTouch(p->index)) taiMarkOffsidePlayers(p->index);
    } else {
        const uint32_t dir = (side15 + uint32_t(mtRandomSpread(4096))) & 0xFFFFu;
        const int32_t speed = mtRandom(a * 20 + 2048) + a * 80 + 12288 + p->runSpeed / 16;
        const int32_t lift = mtRandomSpread(8) + 24;
        ballKickWithCurve(p->index, dir, speed, lift);
        plRefCaseNoteTackle(p->index, 1);
        ballNoteToucher(10);
        taiMarkOffsidePlayersAt(p->index);
    }
    const int k = pk(FrameStepTable[0]);
    // The ball is set at its predicted place, so its path continues from where the contact was
    // tested.
    mtBall->pos[0] = mtBall->predX[k];
    mtBall->pos[1] = mtBall->predY[k];
    mtBall->pos[2] = mtBall->predZ[k];
    mtBall->reachCountdown = FrameStepTable[3];
    mtBall->state = BALL_RELEASED;
    BallTouchTimer = 0.0f;
    sndPlayMatchEvent(2);
}

// Step 0: the entry, run once. Answers false when the handler must return at once.
bool enter(PersonRecord* p) {
    const int person = p->index;
    if (p->actionState == ACT_13_STRIKE) {
        p->strikeFlag = 1;
        p->kickPower = 0;
    } else {
        p->strikeFlag = 0;
    }
    // A ball held by the own side, and not on its way into the own goal area, leaves nothing to
    // strike at. The answer is still true, so the rest of the frame is completed in the run state.
    if (BallHolder && !taiTeamLacksBall(person) && !taiIsBallIntoOwnGoalArea(person)) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return true;
    }
    p->touchMode = 0;
    if (taiTeamLacksBall(person)) {
        if (BallHolder) {
            p->passTarget = BallHolder;
        } else {
            const int k = pk(FrameStepTable[16]);
            const int other = (p->side ^ 1) & 1;
            // SideNearestPair is read right after this call because the sort is what brings it up
            // to date for the ball point.
            spSortSideByDistTo(other, mtBall->predX[k], mtBall->predZ[k], 1);
            p->passTarget = SideNearestPair[other][0];
        }
    } else if (BallHolder) {
        p->passTarget = 0;
    }
    // The arming must come before the choice: from here stateWordA says that a touch is due and
    // waitCount holds the delay that step 5 counts down.
    actStrikeArm(person);
    if (!actStrikeChooseMotion(person)) {
        // With no motion to play the person goes to the receiving run, and false stops the handler
        // before it works on with the old motion.
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
        p->receiveStep = 255;
        return false;
    }
    if (BallHolder) {
        PersonRecord* h = mtPerson(BallHolder);
        // The holder gets a chance to escape when the striker comes at him from within 384 units
        // and he faces back toward the striker, over 112.5 degrees off the line of approach. The
        // greater his lead of moveAbilityA over stealChance, the higher the chance.
        if (h->controlByte != 0 && !taiIsPersonBusy(h->index) &&
            mtChance(int16_t(int32_t(h->moveAbilityA) - int32_t(p->stealChance) - 10)) &&
            mtDistSqInt(p->pos[0], p->pos[2], h->pos[0], h->pos[2]) < kHolderNear2 &&
            mtAngleDiffAbs(p->moveDir, p->angleTo[h->index]) <= 32 && mtAngleDiffAbs(p->angleTo[h->index], h->facing) > 80) {
            // He is sent along the striker's line of approach, which leads away from the striker.
            h->wantDir = p->angleTo[h->index];
            mtSetActionState(h, ACT_18_RUNNING_TOUCH, 0);
        }
    }
    return true;
}

// The late turn check at frame `at` of the motion; true when the handler returns.
bool lateTurn(PersonRecord* p, int frame, int at) { return frame == at && actStrikeTurnAfter(p->index); }

bool receiveLate(PersonRecord* p) { return taiTryReceiveBallLate(p->index) != 0; }

}  // namespace

void actStrikeArm(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* opp = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
    // These two flags belong to one strike: aimOpen permits steering and stateWordA permits one
    // touch. Both are cleared when the ball is met, so a new strike must set them again.
    p->aimOpen = 1;
    p->stateWordA = 1;
    p->waitCount = FrameStepTable[12];
    p->holderAtStart = BallHolder;
    p->oppFacingGap = uint16_t(mtAngleDiffAbs(p->angleTo[opp->index], opp->facing));
}

// The point is written to the shared ball record before the two calls below it, so they run with
// the new meeting point in place. Mode 0 looks FrameStepTable[10] steps ahead; another mode takes
// half the steps of 224 frames.
void actStrikePublishMeetPoint(int person, int mode) {
    const int k = pk(mode == 0 ? FrameStepTable[10] : taiFramesToSteps(224) / 2);
    mtBall->meetX = mtBall->predX[k];
    mtBall->meetZ = mtBall->predZ[k];
    mtBall->meetFrames = uint8_t(k);
    taiSaveReachRecord(person);
    taiAssignBallAction(person);
}

int actStrikeTurnAfter(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay) return 0;
    const int k = pk(FrameStepTable[20]);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], bx, bz);
    const uint32_t body = taiGetBodyAngle(person) & 0xFFFFu;
    // A ball or a holder within 640 units is too close for the turning motion, so the strike
    // motion is left to finish.
    if (!BallHolder && mtDistSqInt(p->pos[0], p->pos[2], bx, bz) <= kTurnAfterNear2) return 0;
    if (BallHolder) {
        const PersonRecord* h = mtPerson(BallHolder);
        if (mtDistSqInt(p->pos[0], p->pos[2], h->pos[0], h->pos[2]) <= kTurnAfterNear2) return 0;
    }
    if (BallOwner == 1 || BallOwner == 12) return 0;
    const int m = c->motionId;
    const bool invert = m == 727 || m == 728 || m == 731 || m == 732;
    // The turn goes to the side on which the ball lies from the body. Four motions end with the
    // sides exchanged, so their answer is flipped here and their mirror again after the new motion
    // has started.
    uint8_t side = mtAngleAhead(toBall, body) ? 1 : 0;
    if (invert) side ^= 1;
    const uint32_t d = mtAngleDiff(body, toBall);
    // A turn under 45 degrees is normally not worth the motion. It is allowed above 25 degrees
    // when an opponent holds the ball and the side is marked as out of possession.
    if (d < 8192) {
        const PersonRecord* h = mtPerson(BallHolder);
        const bool allowed = BallHolder && SideOutOfPossession[p->team & 1] == 1 && h->side != p->side && d > 4551;
        if (!allowed) return 0;
    }
    const uint8_t oldMirror = c->mirror;
    const int next = oldMirror == side ? 654 : 653;
    sysMotionStart(c, next, 0);
    // The old mirror is put back after the start, since next was chosen by comparing that mirror
    // with the side.
    c->mirror = oldMirror;
    mtSetActionState(p, ACT_13_STRIKE, next == 654 ? 19 : 18);
    if (invert) c->mirror ^= 1;
    p->turnGoal = uint16_t(toBall);
    p->facing = uint16_t(body);
    // The turn is held between 60 and 135 degrees. A quarter turn of 16384 in a motion of 42
    // frames is spread over 40 of them, about 410 a frame.
    const int32_t turn = d < 10923 ? 10922 : d > 24576 ? 24576 : int32_t(d);
    const int32_t frames = sysMotionBankPtr ? sysMotionBankPtr->frameCount[next] : 0;
    p->turnRate = uint16_t(plDivByCount(turn, frames - 2, 0));
    actApplyMotionFacing(person);
    // The blend comes last so that it leads from the old pose into the motion with its facing and
    // mirror already settled.
    sysMotionBlendFromPose(c, 10);
    return 1;
}

void actMeetBallStrike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    plAddFatigue(person, -500);
    mtPersonSetAttention(person, 1);
    p->runDir = p->moveDir;
    // The frame is cut down to a whole number, so equality tests such as the late turn checks hold
    // for any fraction within that frame.
    const int frame = int(c->frame);
    plBallMeetPointEnsure(person);
    // The motion is read once here, and the tests below keep using this value even after another
    // motion has been started.
    const int m = c->motionId;
    const int ev = eventFrame(m);
    switch (p->actionStep) {
    case 0:
        if (!enter(p)) return;
        break;
    case 2: {
        taiResolveBodyContacts(person);
        if (lateTurn(p, frame, 48)) return;
        // Up to frame 16 the body turns to the chosen direction without being moved here; after
        // that it swings on by the rate for 90 degrees and the motion carries it.
        if (frame <= 16) {
            p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, p->turnRate));
        } else {
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
            addTurnRate(p);
            p->motionSpeed = speedWord(m);
            actApplyMotionMovement(person);
        }
        // The difference is cut toward zero, so the controlling touch is tried for frames above 13
        // and below 19.
        if (std::abs(int(c->frame - 16.0f)) <= 2) actStrikeBallContact(person, 1);
        // A striker who touched the ball last gets up early, at the end of the motion's section,
        // and runs on at half speed. The break keeps the knock aside from being tried in the same
        // frame.
        if (person == mtLastToucher() && frame >= endFrame(m)) {
            plTurnToBallPoint(person);
            p->runSpeed /= 2;
            sysMotionBlendFromPose(c, 16);
            mtSetActionState(p, ACT_1_RUN, 0);
            break;
        }
        // Control taken a few lines above can be played aside in the same frame, as the owner is
        // read again here.
        if (person == BallOwner && c->frame >= 12.0f) knockAside(p);
        if (sysMotionEnded(c)) {
            sysMotionStart(c, 0, 0);
            mtSetActionState(p, ACT_0_STAND, 0);
        }
        break;
    }
    case 3: {
        taiResolveBodyContacts(person);
        if (frame <= ev) {
            // Up to the event frame the stored rate is used unchanged; turnOn afterwards replaces
            // it.
            addTurnRate(p);
        } else {
            turnOn(p, 90, false);
            actApplyMotionMovement(person);
        }
        if (lateTurn(p, frame, m == 732 ? 64 : 52)) return;
        // The contact must come first: it is what can make this person the owner, and playOn then
        // kicks the ball at once.
        if (sysMotionAtEventFrame(c)) {
            actStrikeBallContact(person, 2);
            if (person == BallOwner) playOn(p);
        }
        if (frame > 16) {
            // Past frame 16 the ball may be received late, and that call takes over the person
            // when it succeeds, hence the return.
            p->touchMode = 3;
            if (receiveLate(p)) return;
            if (sysMotionEnded(c)) {
                sysMotionChainNext(c);
                p->runSpeed = 0;
                mtSetActionState(p, ACT_0_STAND, 0);
            }
            actStrikePublishMeetPoint(person, 1);
        }
        break;
    }
    case 5:
        // The count is lowered before the test and is 16 bits wide, so it must arrive here above
        // zero. A count of 1 ends the wait in this frame.
        p->waitCount = uint16_t(p->waitCount - 1);
        if (p->waitCount == 0) mtSetActionState(p, ACT_0_STAND, 0);
        plDecelerate(person, 1024);
        actStrikePublishMeetPoint(person, 1);
        break;
    case 7:
        if (lateTurn(p, frame, 62)) return;
        // This step makes no ball contact; it turns the body up to the event and then lets the
        // motion carry it.
        if (frame < ev) {
            actTurnFacingToward(person, p->turnRate);
        } else {
            turnOn(p, 90, false);
            actApplyMotionMovement(person);
        }
        if (sysMotionEnded(c)) {
            p->touchMode = 3;
            sysMotionChainNext(c);
            sysMotionBlendFromPose(c, 6);
            mtSetActionState(p, ACT_1_RUN, 0);
        } else {
            taiResolveBodyContacts(person);
        }
        break;
    case 8:
        steer(p, false, frame);
        // Motion 774 tries the ball at its event frame, the others on every frame from 14 on. The
        // repeats do no harm because the first touch clears stateWordA.
        if (m == 774 ? sysMotionAtEventFrame(c) != 0 : frame >= 14) actStrikeBallContact(person, 0);
        // Until frame 16 the near meeting point is published, afterwards the far one, since the
        // striker will be down for a while.
        if (frame > 16) {
            actApplyMotionMovement(person);
            actStrikePublishMeetPoint(person, 1);
        } else {
            actStrikePublishMeetPoint(person, 0);
        }
        if (m == 774 && lateTurn(p, frame, 56)) return;
        taiResolveBodyContacts(person);
        if (receiveLate(p)) return;
        if (sysMotionEnded(c)) {
            sysMotionChainNext(c);
            mtSetActionState(p, ACT_1_RUN, 0);
        }
        break;
    case 12:
    case 16: {
        // Per motion: the late turn frame, then the turn after the event (degrees, 0 none).
        struct Row { int motion, late, degrees; };
        static constexpr Row kRows[] = {{733, 60, 0}, {734, 60, 45}, {735, 62, 0}, {729, 48, 0}, {730, 70, 15}};
        // At most one row matches the motion. A motion not listed is neither steered nor moved
        // here but still reaches the contact and the ending below.
        for (const Row& r : kRows) {
            if (r.motion != m) continue;
            if (lateTurn(p, frame, r.late)) return;
            if (frame <= ev) {
                steer(p, true, frame);
            } else {
                if (r.degrees) turnOn(p, r.degrees, true);
                actApplyMotionMovement(person);
            }
        }
        // Step 12 tries for the ball up to a fixed frame 32, step 16 up to its motion's event
        // frame.
        const bool early = p->actionStep == 12 ? c->frame <= 32.0f : frame <= ev;
        if (early) {
            actStrikeBallContact(person, 0);
            if (p->actionStep == 12) actStrikePublishMeetPoint(person, 0);
        } else {
            p->touchMode = 3;
            actStrikePublishMeetPoint(person, 1);
        }
        // A person recovering for the ball has been dealt with by that call, so the motion's
        // normal ending is passed over.
        if (actRecoverForBall(person, uint32_t(endFrame(m)))) break;
        if (sysMotionEnded(c)) {
            const int blend = p->actionStep == 12 ? 4 : 10;
            sysMotionChainNext(c);
            sysMotionBlendFromPose(c, blend);
            mtSetActionState(p, ACT_1_RUN, 0);
        } else {
            taiResolveBodyContacts(person);
        }
        break;
    }
    case 17: {
        actStrikePublishMeetPoint(person, 1);
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 40));
        const float t = float(p->turnRate) * c->speed;
        // The signs are the reverse of addTurnRate, and the rate follows the playback speed. The
        // sum passes through a signed integer because it can fall below zero before the 16-bit
        // wrap.
        p->facing = uint16_t(int32_t(mirrored(p) ? float(p->facing) + t : float(p->facing) - t));
        actApplyMotionMovement(person);
        // This leaves by break, so unlike the other late turns it still completes the frame
        // through endOfFrame.
        if (frame == 10 && actStrikeTurnAfter(person)) break;
        if (receiveLate(p)) return;
        if (sysMotionEnded(c)) {
            sysMotionStart(c, 0, 0);
            p->runSpeed = 0;
            mtSetActionState(p, ACT_0_STAND, 0);
        }
        break;
    }
    case 18:
    case 19:
        p->touchMode = 3;
        plBallMeetPointEnsure(person);
        taiAssignBallAction(person);
        actApplyMotionFacing(person);
        // The evasion waits until the turn motion is finished, so the turn is not cut short by a
        // near opponent.
        if (taiIsMotionFinished(person) && actReactionCalls.evade(person)) break;
        if (sysMotionEnded(c)) {
            // Step 18 blends through its chain call, while step 19 chains first and then blends by
            // itself over 4.
            if (p->actionStep == 18) {
                sysMotionChainNextBlend(c);
            } else {
                sysMotionChainNext(c);
                sysMotionBlendFromPose(c, 4);
            }
            p->stateTimer = FrameStepTable[9];
            mtSetActionState(p, ACT_1_RUN, 0);
        }
        break;
    case 20:
        if (frame >= ev) actApplyMotionMovement(person);
        steer(p, false, frame);
        // The far meeting point is published once the event is past, or earlier if a touch has
        // already closed the aim.
        if (frame > ev || !p->aimOpen) actStrikePublishMeetPoint(person, 1);
        if (sysMotionEnded(c)) {
            sysMotionChainNext(c);
            sysMotionBlendFromPose(c, 10);
            mtSetActionState(p, ACT_1_RUN, 0);
        } else {
            // The ball can be met from frame 6 to 24, both included; outside that window touchMode
            // is set instead.
            if (c->frame >= 6.0f && c->frame <= 24.0f)
                actStrikeBallContact(person, 0);
            else
                p->touchMode = 3;
            if (receiveLate(p)) return;
            taiResolveBodyContacts(person);
        }
        break;
    case 21: {
        if (frame <= ev)
            p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, p->turnRate));
        else
            turnOn(p, 90, false);
        actApplyMotionMovement(person);
        if (frame == 56) {
            // A third of a turn off the facing, toward the mirrored side.
            const float third = 21845.334f;
            // Unmirrored with facing 10000, a is 31845. Mirrored it is -11845, which the 64-bit
            // cast and the mask turn into 53691.
            const uint32_t a = uint32_t(int64_t(mirrored(p) ? float(p->facing) - third : float(p->facing) + third)) & 0xFFFFu;
            const uint32_t b = dirToPred(p, FrameStepTable[10]);
            const uint32_t ba = (b - a) & 0xFFFFu;
            // The get-up is taken when the ball lies within 45 degrees of a, or in the half turn
            // beyond it on the turning side. With a at 31845 and b at 40000, ba is 8155 and an
            // unmirrored person gets up.
            if (mtAngleDiffAbs(a, b) <= 32 || (!mirrored(p) && ba <= 32768u) || (mirrored(p) && ba > 32768u)) {
                sysMotionStart(c, 645, 0);
                sysMotionBlendFromPose(c, 10);
                c->speed *= 1.2f;
                // The facing is moved to a together with the new motion, which begins from that
                // direction.
                p->facing = uint16_t(a);
                mtSetActionState(p, ACT_17_DOWN_GET_UP, 35);
                return;
            }
        }
        if (sysMotionEnded(c)) {
            p->touchMode = 3;
            sysMotionChainNext(c);
            sysMotionBlendFromPose(c, 6);
            // The run that follows must start along the new facing, as the body has turned away
            // from its old movement direction.
            p->moveDir = p->facing;
            mtSetActionState(p, ACT_1_RUN, 0);
        } else {
            if (sysMotionAtEventFrame(c))
                actStrikeBallContact(person, 0);
            else
                p->touchMode = 3;
            if (frame > ev || !p->aimOpen) actStrikePublishMeetPoint(person, 1);
            taiResolveBodyContacts(person);
        }
        break;
    }
    case 129:
        p->touchMode = 3;
        // The target below is taken from meetX and meetZ, so the point has to be published first.
        actStrikePublishMeetPoint(person, 1);
        plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
        if (receiveLate(p)) return;
        if (sysMotionEnded(c)) {
            sysMotionStart(c, 0, 0);
            p->runSpeed = 0;
            sysMotionBlendFromPose(c, 6);
            mtSetActionState(p, ACT_0_STAND, 0);
        } else {
            actApplyMotionMovement(person);
        }
        break;
    default:
        break;
    }
    // Steps without a case of their own come straight here, so the kick request and the goal frame
    // bounds are handled for them as well.
    endOfFrame(p);
}
