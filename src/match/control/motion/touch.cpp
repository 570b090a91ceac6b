// Touches of the ball: where the playing motion's contact point is and the
// speed that brings it to the ball's predicted position in time.
#include "match/control/motion/touch.h"
#include "match/core/reads.h"
#include "match/actions/aerial/strikeplan.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/meetcalls.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// Works out how fast and in which direction a person must move for a motion's contact point to
// meet the ball's predicted position. The calculations share BodyPoint: plContactOffset shifts it
// in place, and distance and angle to a path entry are measured from it, so the point must be
// found and shifted before either is taken. plBallTouch turns the result into the person's speed
// and direction; other functions give the opponent's meeting time, the reach of a motion and the
// aim toward the ball.
StrikePlanBlock StrikePlan;
int32_t& ContactSpeed = StrikePlan.planRunSpeed;
uint16_t& ContactDir = StrikePlan.planFaceDir;

namespace {

constexpr int kMirrorKickKind = 4;
constexpr int32_t kMirrorKickOffset = 16;  // units sideways of the contact point
constexpr int32_t kNoMeetFrame = 2147483647;

// The last usable entry of the path: f past it reads the final prediction.
int clampToPath(int f) {
    // With a horizon of 60 the last entry is 59, so f = 75 gives 59 and f = -3 gives 0.
    const int last = plMeetHorizon() - 1;
    return f < 0 ? 0 : f > last ? last : f;
}

// Ground distance from BodyPoint, height left out. f indexes the path unchecked, so callers pass
// it through clampToPath first.
double distToBallAt(int f) {
    const double dx = double(mtBall->predX[f]) - double(BodyPoint[0]);
    const double dz = double(mtBall->predZ[f]) - double(BodyPoint[2]);
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

int plContactOffset(int person, int motion, uint32_t dir, uint8_t mirror) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = actKickKind(person);
    if (k == kMirrorKickKind && (p->kickBytes[KICK_FLAGS] & 1)) {
        // Motion 684 reads the mirror the other way round. With dir 0 and no mirror it shifts
        // along 16384, a quarter turn up, while another motion shifts along 49152. The shift adds
        // to BodyPoint, so a second call without a new contact point would double it.
        const bool plus = motion == 684 ? !mirror : mirror;
        const uint32_t a = (plus ? dir + 16384u : dir - 16384u) & 0xFFFFu;
        BodyPoint[0] += float(mtCosMul(a, kMirrorKickOffset));
        BodyPoint[2] += float(mtNegSinMul(a, kMirrorKickOffset));
    }
    return k;
}

uint16_t plContactForMotion(int person, int motion, uint32_t dir, uint8_t mirror, float frame, int f, float playSpeed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    mtMotionContactPoint(p, motion, f, uint16_t(dir), mirror);
    plContactOffset(person, c ? c->motionId : motion, dir, c ? c->mirror : mirror);
    const int n = actFramesToMotionEvent(person, motion, frame, f, playSpeed);
    const int at = clampToPath(f);
    const int64_t dist = int64_t(distToBallAt(at));
    // distance x scale x 256 passes 32 bits
    const int64_t num = int64_t(double(dist) * double(plSpeedScale())) * 256;
    // With a distance of 100, a scale of 1 and 10 frames left this is 100 * 256 / 10 = 2560. An
    // event already reached (n <= 0) gives 0 instead of dividing by it.
    ContactSpeed = n > 0 ? int32_t(num / n) : 0;
    ContactDir = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[at], mtBall->predZ[at]));
    return ContactDir;
}

int32_t plBallTouch(int person, uint32_t dir, int contactFrame, int f, int gap) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    const int team = p->team & 1;
    // A group A motion takes its speed from plContactForMotion, so contactFrame and gap play no
    // part on this path.
    if (c && taiIsMotionInGroupA(c->motionId)) {
        plContactForMotion(person, c->motionId, dir, c->mirror, c->frame, f, c->speed);
        SideOutOfPossession[team] = 0;
        p->touchMode = 0;
        p->motionSpeed = ContactSpeed;
        actApplyMotionMovement(person);
        // Set after the movement, so this frame's actApplyMotionMovement still sees the old
        // moveDir.
        p->moveDir = ContactDir;
        return p->runSpeed;
    }
    if (BallOwner != 0 && BallOwner == p->index) {
        ballKickWithCurve(uint32_t(person), p->facing, p->runSpeed, int32_t(mtBall->vertSpeed * (-1.0f / 188.0f)));
        BallHolder = p->index;
        // The path is predicted anew after the kick and before predX and predZ are read below.
        ballPredictPath(FrameStepTable[24]);
    }
    SideOutOfPossession[team] = 0;
    p->touchMode = 0;
    mtMotionContactPoint(p, c ? c->motionId : 0, contactFrame, uint16_t(dir), c ? c->mirror : 0);
    plContactOffset(person, c ? c->motionId : 0, dir, c ? c->mirror : 0);
    const int at = clampToPath(f);
    p->moveDir = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[at], mtBall->predZ[at]));
    const int32_t dd = int32_t(distToBallAt(at));
    // A negative gap skips this stop. The value returned here is a distance, so a caller has to
    // look at runSpeed to tell it from a speed.
    if (gap >= 0 && dd < gap) {
        p->runSpeed = p->motionSpeed = 0;
        return dd;
    }
    // Entry 0 is one frame ahead, hence at + 1, which also keeps the count above zero. With dd
    // 500, gap 20, scale 1 and at 11, 480 units are spread over 12 frames; a gap of -50 would
    // spread 550.
    const int32_t speed = plDivByCount(int32_t(float(dd - gap) * plSpeedScale()), at + 1, 0);
    p->runSpeed = p->motionSpeed = speed;
    return speed;
}

int32_t plOppActiveMeetFrame(int person) {
    BallRecord& b = *mtBall;
    // The search below reports through the ball's shared meetFrames, so the old value is kept and
    // put back once the opponent's result has been copied out.
    const uint8_t kept = b.meetFrames;
    const uint8_t o = plOppActivePerson(person);
    const bool valid = mtGameModeWord == 5 ? (o >= 1 && o <= 22) : true;
    if (!valid) {
        b.meetFrames = kept;
        return kNoMeetFrame;
    }
    // 255 stands for no usable number and falls back to person 1; the remainder keeps the index
    // within 0 to 22.
    const int opp = o == 255 ? 1 : o % 23;
    if (!taiRestoreReachPrediction(opp, person))
        plFindBallMeetPoint(opp, person, mtPersons[opp].topSpeed, 0, 96, -plHeightLimit(person, 420));
    const int32_t frames = b.meetFrames;
    b.meetFrames = kept;
    return frames;
}

int32_t plBallReachForMotion(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    const int m = c ? c->motionId : 0;
    switch (m) {
    // Reach grows with speed: at 2560 it is 40 + 128 = 168. A person without a motion counts as
    // motion 0 and lands here too.
    case 0: case 302: case 423: return p->runSpeed / 64 + 128;
    case 17: case 18: case 19: case 20: case 36: return 256;
    case 193: return c->frame <= 10.0f ? 80 : 32;
    case 198: case 199: case 276: return 32;
    case 420: case 422: return 16;
    case 421: return 48;
    case 978: return p->runSpeed / 96 + 80;
    default: break;
    }
    if ((m >= 283 && m <= 287) || (m >= 296 && m <= 301)) return 32;
    return 80;
}

void plTurnToBallPoint(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const int k = clampToPath(FrameStepTable[10]);
    uint32_t target = mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]);
    // The predicted direction is kept if it lies within 96 of the present ball direction or of the
    // facing. With facing 1000 and the ball at 5000, a prediction of 5050 stays but 5200 is
    // replaced by 5000.
    if (mtAngleDiffAbs(p->angleToBall, target) >= 96 && mtAngleDiffAbs(p->facing, target) >= 96) target = p->angleToBall;
    const uint32_t d = mtAngleDiff(target, p->facing);
    if (d < 5633) {
        sysMotionStart(c, 106, 0);
    } else {
        // Mirrored when the shorter way round is toward smaller angles: facing 1000 and target
        // 60000 differ by 59000, so mirror is 1. Turns up to 12288 (67.5 degrees) use 109, wider
        // ones 110.
        c->mirror = ((target - p->facing) & 0xFFFFu) >= 32769u ? 1 : 0;
        sysMotionStart(c, d < 12289 ? 109 : 110, 0);
        p->turnRate = uint16_t(plTurnRateToDir(person, target));
    }
    p->moveDir = p->turnGoal = uint16_t(target);
}

uint32_t plAngleToOppActive(int person) {
    const uint8_t o = plOppActivePerson(person);
    return mtPerson(uint32_t(person))->angleTo[o == 255 ? 1 : o % 23];
}
