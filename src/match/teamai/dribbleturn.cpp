#include "match/teamai/dribbleturn.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/special.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/smalltests.h"
#include "runtime/motion.h"

namespace {
constexpr int kBodyTurn = 19;         // the body swings round while the run goes on
constexpr int kSharpTurn = 700;       // the sharp turn with the ball
constexpr int kSideCut = 193;
constexpr int kTurnBackFast = 183;
constexpr int kTurnBackSlow = 187;
constexpr int32_t kSlow = 2048;       // below it the run step turns the person
constexpr int32_t kNearPoint = 768;   // this close to the point a slow person turns nothing
constexpr float kSharpTurnPace = 4.0f;

uint32_t d8(uint32_t x, uint32_t y) { return mtAngleDiffAbs(x & 0xFFFFu, y & 0xFFFFu); }
// x lies counter-clockwise of y or opposite it: (x - y) as u16 at most 32768.
bool ccwOf(uint32_t x, uint32_t y) { return uint16_t(x - y) < 32769u; }

void startBlended(MotionCtrl* c, int motion, uint8_t frame) {
    sysMotionStart(c, motion, frame);
    sysMotionBlendFromPose(c, 6);
}
}  // namespace

int taiStartDribbleTurn(int person, uint32_t a, uint32_t b, int32_t d) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    a &= 0xFFFFu;
    b &= 0xFFFFu;
    const int32_t pen = 12 * int32_t(p->tiredness);

    if (p->runSpeed < kSlow) {
        if (d <= kNearPoint || BallHolder != 0) return 0;
        if (d8(p->facing, a) < 56) return 0;
        plRunMotionStep(person, a, a, 6400 - pen, 512);
        return 1;
    }

    if (taiIsMotionClass1(person) == 1 || taiIsRunTurnable(person) == 0) return 0;
    // The ball swung far from the facing he kept: a committed move may take it.
    const uint32_t swing = d8(b, p->savedFacing);
    if (swing >= 64 && plStartSpecialMove(person, b, swing, d) == 1) return 1;

    // Fast enough, the turn is measured from where the person goes; slower,
    // from where the ball goes.
    const uint32_t from = p->runSpeed > (320 * 12 - pen) ? p->moveDir : b;
    const uint32_t r = d8(from, a);
    p->motionSpeed = p->runSpeed;

    const uint32_t face = d8(p->facing, a);
    if (!(r > 96 && face > 80) && face < 97) {
        if (p->runSpeed > 576 * 12 - pen && d8(p->moveDir, b) < 33) {
            startBlended(c, kBodyTurn, 4);
            c->mirror = ccwOf(p->moveDir, a) ? 1 : 0;
            p->turnGoal = uint16_t(a);
            p->faceGoal = uint16_t(mtAngleApproach(b, p->moveDir, 4096));
            actSetTurnRate(person, a);
            return 1;
        }
        if (face < 41 && d8(b, p->moveDir) >= 40) {
            if (r > 80) return 0;
            c->mirror = ccwOf(b, p->facing) ? 1 : 0;
            startBlended(c, kSharpTurn, 0);
            if (p->runSpeed < 4352 - pen) c->speed = kSharpTurnPace;
            p->turnGoal = uint16_t(b);
            return 1;
        }
        if (d8(a, b) > 32) {
            plTurnFacingForMotion(person);
            startBlended(c, kSideCut, 4);
            c->mirror = ccwOf(a, p->facing) ? 0 : 1;
            p->turnGoal = uint16_t(a);
            p->faceGoal = uint16_t(mtAngleApproach(b, p->moveDir, 2048));
            actSetTurnRate(person, a);
            return 1;
        }
        // Nothing fits so small a turn: the stop step brings him round to the ball.
        plStopStepDone(person, 0);
        return 1;
    }

    // A turn behind the run: far enough from the point, the turn-back motions.
    if (d >= p->runSpeed / 64 + 256) {
        plTurnFacingForMotion(person);
        c->mirror = ccwOf(a, p->facing) ? 0 : 1;
        startBlended(c, p->runSpeed <= 4864 - pen ? kTurnBackSlow : kTurnBackFast, 4);
        actSetTurnRate(person, a);
        p->faceGoal = uint16_t(a);
        p->turnGoal = p->moveDir;
        return 1;
    }
    plStopStepDone(person, 0);
    return 1;
}
