// The strike's ball contact, frame by frame while the strike motion runs.
#include "match/actions/strike/strikecontact.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/ballcontact.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/strike/strikeseams.h"
#include "match/actions/strike/strikestate.h"
#include "match/camera/aireads/lanes.h"
#include "match/control/control.h"
#include "match/control/motion/runoff.h"
#include "match/control/queries/casenotes.h"
#include "match/core/foul.h"
#include "match/core/offside.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/strikeanswers.h"
#include "sound/sound.h"

using namespace bt;

namespace {

// Carries the strike's meeting with the ball on each frame the strike states ask for it.
// actStrikeBallContact works out the striker's contact point, compares it with the predicted ball,
// and sends the touch to control, playOn or glance; followUp then deals with the opponent. The
// word stateWordA marks a touch still to come: it is armed at strike entry and cleared once the
// ball has been touched, so repeated calls play the ball a single time. BodyPoint is shared
// scratch space, so the order in which it is written and read matters.
constexpr int32_t kTouchPlane2 = 2304;  // 48 units on the pitch plane
constexpr int32_t kTouchHeight = 56;
constexpr int32_t kAimedMax = 28672;

// The striker takes the ball under control (modes 1 and 2).
void control(PersonRecord* p, int mode) {
    // The holder is kept as passTarget before control changes hands, because the lines below make
    // this person the owner and followUp later needs to know whom the ball was won from. A target
    // already set is left alone.
    const int person = p->index;
    if ((p->passTarget == 0 || p->passTarget == 255) && person != BallOwner && BallHolder &&
        SideOutOfPossession[p->team & 1] == 1)
        p->passTarget = BallHolder;
    if (mode == 2) taiCheckOffsideOnTouch(person);
    plTakeBallControl(person);
    BallOwner = uint8_t(person);
    ballNoteToucher(10);
    mtBall->holdSmoothing = FrameStepTable[6];
    taiSwitchControlledPlayer(person, 1);
    CameraFollowState = 0;
}

// The ball played on from the ball point: an aimed shot near the goal, else a redirect.
void playOn(PersonRecord* p, float bx, float by, float bz) {
    const int person = p->index;
    BallRecord& ball = *mtBall;
    ball.pos[0] = bx;
    ball.pos[1] = by;
    ball.pos[2] = bz;
    // The aim starts from the body angle and is drawn toward the goal lane by a step of 2048,
    // which is 11.25 degrees where 65536 is a full turn, so a striker facing far from goal does
    // not shoot straight at it.
    const uint32_t aim = mtAngleApproach(recLaneAngle(person, actGoalAim(person, 0, 1)), taiGetBodyAngle(person), 2048) &
                         0xFFFFu;
    const float sign = p->side ? -1.0f : 1.0f;
    // The sign makes the attacked goal lie on the positive side for both teams, so one limit
    // serves each.
    const bool nearGoal = sign * p->pos[0] > 8217.0f && std::abs(int32_t(p->pos[2])) < 6184;
    const bool free = BallHolder == 0 && BallTouchTimer >= float(FrameStepTable[16]);
    if (nearGoal && (free || person == BallHolder)) {
        // At runSpeed 6400 the base is 11264 + 9600 = 20864 plus the random part. Running within
        // 24/256 of a turn of the aim adds (6400 - 2048) / 2 + 1024 = 3200 more.
        int32_t speed = 11264 + p->runSpeed * 15 / 10 + mtRandom(int32_t(p->strikePowerRange) / 20);
        if (p->runSpeed > 2048 && mtAngleDiffAbs(p->facing, aim) < 24) speed += (p->runSpeed - 2048) / 2 + 1024;
        // The shot must leave at least 2048 faster than the ball came in, but the cap is applied
        // last and wins over that floor.
        if (speed < ball.speed + 2048) speed = ball.speed + 2048;
        if (speed > kAimedMax) speed = kAimedMax;
        int32_t lift;
        if (BodyPoint[1] > ball.predY[0])
            lift = int32_t(BodyPoint[1] - ball.predY[0]);
        else
            lift = int32_t(float(mtRandomSpread(16)) - ball.vertSpeed / 188.0f);
        // Height is paid for with pace: each unit of lift takes 188 off the speed, and so does the
        // ball's present vertical speed.
        ballKickWithCurve(uint32_t(person), aim, int32_t(float(speed) - ball.vertSpeed - 188.0f * float(lift)), lift);
        plRefCaseNoteKick(person, 7);
        LastKickKind = 19;
        ballNoteToucher(4);
        if (!taiCheckOffsideOnTouch(person)) taiMarkOffsidePlayers(person);
    } else {
        if (BallHolder && SideOutOfPossession[p->team & 1] == 1) p->passTarget = BallHolder;
        int32_t lift = mtRandom(6);
        int32_t speed = (mtRandom(5) + 11) * p->runSpeed / 10 + 10240;
        // When the ball is sent back at 135 degrees or more from its own path, part of the pace
        // turns into height: r units of lift cost 188 * r of speed. At runSpeed 6400 r is drawn
        // with mtRandom(20).
        if (ball.speed > 4096 && mtAngleDiffAbs(aim, ball.dir) >= 96) {
            const int32_t r = mtRandom(p->runSpeed / 512 + 8);
            lift += r;
            speed -= 188 * r;
        }
        actDeflectBall(person, aim, lift, speed, 13);
        ballSetSpinFromKickMotion(uint32_t(person));
        taiMarkOffsidePlayersAt(person);
        ballNoteToucher(10);
        ball.spin = -ball.speed / 6;
        SideOutOfPossession[p->team & 1] = 1;
    }
    ball.state = BALL_RELEASED;
    ball.reachCountdown = FrameStepTable[3];
    sndPlayMatchEvent(2);
    BallTouchTimer = 1.0f;
}

// The ball glances off the contact point; true when it was moved.
bool glance(PersonRecord* p) {
    const int person = p->index;
    // A ball within 16/256 of a turn (22.5 degrees) of the facing leaves along the facing;
    // otherwise the rebound direction decides.
    const uint32_t dir = mtAngleDiffAbs(p->facing, p->angleToBall) <= 16 ? p->facing : (ballCalcReboundDir(person) & 0xFFFFu);
    int32_t speed;
    if (p->actionState == ACT_68_STRIKE_DEFLECT)
        speed = mtRandom(int32_t(p->strikePowerRange >> 3)) + p->runSpeed + 8192;
    else
        speed = ((128 - int32_t(mtAngleDiffAbs(dir, p->moveDir))) * p->runSpeed) / 128;
    const int32_t lift = ballCalcLiftError(person, dir);
    // On failure stateWordA stays set, so a later frame of the motion can try again.
    if (!actBallToContactPoint(person, 24, dir, speed, lift, 0, 0)) return false;
    const float sign = p->side ? -1.0f : 1.0f;
    if (sign * p->pos[0] > 0.0f && !taiCheckOffsideOnTouch(person)) taiMarkOffsidePlayers(person);
    ballNoteToucher(10);
    p->stateWordA = 0;
    p->aimOpen = 0;
    SideOutOfPossession[p->team & 1] = 1;
    return true;
}

// After the touch: the opponent to challenge is chased, knocked or judged.
void followUp(PersonRecord* p, int mode, bool played, int32_t cx, int32_t cz) {
    const int person = p->index;
    // Outside open play the touch stands alone and no opponent is affected.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    int target;
    if (p->passTarget != 0 && p->passTarget != 255) {
        target = p->passTarget % MT_PERSONS;
    } else {
        // The controlling touch of mode 1 looks for no opponent of its own; it acts on a target
        // that was already set.
        if (mode == 1) return;
        target = taiOppChaserOrSecond(person);
        if (target == 0) return;
    }
    if (taiIsPersonBusy(target)) return;
    // The contact point is put back from the caller's copies, since the touch in between may have
    // used BodyPoint for something else. The height is not restored.
    BodyPoint[0] = float(cx);
    BodyPoint[2] = float(cz);
    PersonRecord* t = mtPerson(uint32_t(target));
    if (mode == 1 || !taiCanChallenge(person, target, 0)) {
        // With no challenge possible, a played ball still sends the target into the moving state
        // from step 0, unless it is locked or already in one of the two states named here.
        // passTarget is kept on this path.
        if (played && !taiIsPersonLocked(target) && t->actionState != ACT_2_FIRST_TOUCH && t->actionState != ACT_24_MOVING) {
            t->touchMode = 0;
            t->actionState = ACT_24_MOVING;
            t->actionStep = 0;
        }
        return;
    }
    // From here the target is used up, so a further call in the same strike has to find one
    // afresh.
    p->passTarget = 0;
    t->touchMode = 0;
    if (mtAngleDiffAbs(p->facing, p->angleTo[target]) >= 96 || mtBall->touchKind == 4) return;
    // A knockdown needs either a zero from mtRandom(5) or a successful mtChance roll; in the other
    // cases the two bodies merely collide and nothing is judged.
    if (mtRandom(5) != 0 && !mtChance(int16_t(resc(p, 1, 0, 6, 50) - 50))) {
        actBodyContact(person, target, 0);
        return;
    }
    // An opponent already down is not restarted at step 0, yet the challenge below is still
    // evaluated.
    if (t->actionState != ACT_16_KNOCKED_DOWN) {
        actNoteStriker(target, person);
        t->actionState = ACT_16_KNOCKED_DOWN;
        t->actionStep = 0;
    }
    const RefChallengeResult r = taiEvalChallenge(person, target, 0);
    if (r.severity != 0) taiJudgeFoul(person, target, int(r.kind), int(r.severity));
}

}  // namespace

void actStrikeBallContact(int person, int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (ReceptionGuard) return;
    const int k0 = pk(FrameStepTable[0]);
    const float bx = mtBall->predX[k0], by = mtBall->predY[k0], bz = mtBall->predZ[k0];
    if (taiIsPointInGoalFrame(bx, by, bz)) return;
    // The frame is rounded to the nearest whole one, so 15.6 reads the contact point of frame 16.
    const int f = int(c->frame + 0.5f);
    mtMotionContactPoint(p, c->motionId, f, p->facing, c->mirror);
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    // Header event frames count at half the rate of the running frame, hence the doubling. Without
    // a header ev is 0 and the wait below never applies.
    const int ev = h ? 2 * int(h->eventFrame) : 0;
    // Still closing in on the ball: the touch comes later.
    if (f < ev && actStrikeContactDistNow(person) > actStrikeContactDistNext(person)) return;
    // The contact point is carried one step along the striker's velocity before it is compared
    // with the predicted ball; cx and cz keep that moved point for followUp.
    BodyPoint[0] += p->vel[0];
    BodyPoint[2] += p->vel[1];
    const int32_t cx = int32_t(BodyPoint[0]), cz = int32_t(BodyPoint[2]);
    bool played = false;
    // The ball was already touched in this strike. No second touch is made, but followUp still
    // runs, so the opponent can be met on a later frame.
    if (!p->stateWordA) {
        p->touchMode = 3;
    } else {
        // The differences are 64 bits wide so that their squares cannot overflow. Offsets of 40
        // and 24 give 2176 and count as a meeting; 40 and 27 give 2329 and go to glance.
        const int64_t dx = int32_t(BodyPoint[0] - bx), dz = int32_t(BodyPoint[2] - bz);
        const int32_t dy = int32_t(BodyPoint[1] - by);
        if (dx * dx + dz * dz < kTouchPlane2 && std::abs(dy) <= kTouchHeight) {
            // Clearing aimOpen also ends the steering toward the aim in the strike steps that
            // depend on it.
            p->aimOpen = 0;
            p->stateWordA = 0;
            // A fresh loose ball another played: no time to control it, it is played on.
            if (BallHolder == 0 && BallTouchTimer <= float(FrameStepTable[24]) && person != LastToucherHistory[0])
                mode = 0;
            if (mode == 1 || mode == 2)
                control(p, mode);
            else
                playOn(p, bx, by, bz);
            played = true;
        } else {
            played = glance(p);
        }
    }
    followUp(p, mode, played, cx, cz);
}
