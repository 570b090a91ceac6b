/*
 * Moves a striking player's body off the ground and back, launches the ball and runs the follow-up
 * of a shot or pass. The body helpers share velY and pos[1]: actStrikeSetLift starts the offset,
 * actStrikeRiseStep extends it, and actStrikeLandStep undoes it once a landing speed has replaced
 * velY. The follow-ups come after actStrikeLaunchBall, because the pass receiver is chosen at the
 * ball's landing point.
 */
#include "match/actions/aerial/strikeframe.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotaim.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "sound/sound.h"

namespace {

constexpr uint32_t NEAR_GOAL_SQ = 16777216;  // 4096 squared: a strike this close keeps its lift
constexpr int32_t FAR_RISE_DIV = 64;         // eighths of a lift unit: 1 lift per 512 units out
constexpr uint16_t TOUCH_STRUCK = 4;  // every strike of the family leaves this touch kind
constexpr int SOUND_STRIKE = 2;

}  // namespace

void actStrikeSetLift(int n, float v) {
    PersonRecord* p = mtPersonAt(n);
    p->velY = v;
    p->pos[1] = v / mtRateFactorOr256();
}

void actStrikeRiseStep(int n) {
    PersonRecord* p = mtPersonAt(n);
    p->pos[1] += p->velY / mtRateFactorOr256();
}

int actStrikeLandStep(int n) {
    PersonRecord* p = mtPersonAt(n);
    p->pos[1] -= p->velY;
    // The product turns negative when the body crosses ground level from either side: from -30
    // with velY -20 it goes to -10, then to 10, which is set to 0.
    if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
    const MotionCtrl* c = p->motion;
    const MotionHeader* h = c ? sysMotionGetHeader(int(c->motionId)) : nullptr;
    // sectionEnd counts in pairs of frames. With no header or a zero section end the answer stays
    // 0, so the caller needs another way out of the landing.
    if (h && h->sectionEnd && c->frame > 2.0f * float(h->sectionEnd)) {
        p->pos[1] = 0.0f;
        return 1;
    }
    return 0;
}

void actStrikeMissBall(int n) {
    PersonRecord* p = mtPersonAt(n);
    p->touchMode = 3;
    // Another person's hold on the ball is left alone; 0 stands for no holder.
    if (BallHolder == p->index) BallHolder = 0;
}

uint8_t actStrikeCurveSide(uint32_t direction, uint32_t reference) {
    // The 16-bit cast carries the difference across the zero angle: 0xFF00 against 0x0100 gives
    // 0xFE00, which is clockwise. Equal and exactly opposite angles answer 0.
    const uint16_t d = uint16_t(direction - reference);
    return d != 0 && d > 32768u ? 1 : 0;  // angles grow anticlockwise: a turn back is clockwise
}

void actStrikeLaunchBall(int n, uint32_t direction, int32_t speed, int32_t lift, uint8_t curveSide, uint16_t spinWord,
                         int32_t verticalSpin) {
    BallRecord& b = *mtBall;
    b.curveSide = curveSide;
    b.curveCounter = spinWord;
    b.spin = verticalSpin;
    ballKick(uint32_t(n), direction & 0xFFFFu, speed, lift, 0);
    ballSetSpinFromKickMotion(uint32_t(n));
    b.touchKind = TOUCH_STRUCK;
    sndPlayMatchEvent(SOUND_STRIKE);
}

void actStrikeShotFollowUp(int n, int mateKind, int shotCase) {
    actAfterShot(n, mateKind);
    plRefCaseNoteKick(n, shotCase);
}

void actStrikePassFollowUp(int n) {
    mtMarkKickMoment();
    plAssignPassReceiver(n, 1, 1, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
    BallTouchTimer = 0.0f;
    taiMarkOffsidePlayers(n);
}

int actStrikeWeakerFoot(int n) {
    const PersonRecord* p = mtPersonAt(n);
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t strong = r ? mtAbilityBits(r->ability, ABIL_A0_FLAG) : 0u;
    // Without a motion the strong foot is assumed, so the answer is 0; without a squad record the
    // strong foot counts as 0.
    const uint32_t foot = p->motion ? (p->motion->mirror ? 1u : 0u) : strong;
    return foot != strong ? 1 : 0;
}

int32_t actStrikeFootSpeed(int n, int32_t speed, int byBonus) {
    if (!actStrikeWeakerFoot(n)) return speed;
    return byBonus ? speed - actAttr3Bonus(n, 2048) : speed * 9 / 10;
}

void actStrikeFrameTail(int n, int kickRequest) {
    plBallMeetPointEnsure(n);
    plGoalFrameBounds(n);
    if (kickRequest >= 0) actNotifyKickRequest(n, kickRequest);
}

// A player expects a strike from far out to rise more than one close in; the
// height-matched strike writes the same rise into its own lift.
int32_t actStrikeLiftBias(int n) {
    const uint32_t g = mtPersonAt(n)->oppGoalDist2;
    // The bias starts with a jump: 0 at 4096, but 64 just beyond, which is 8 lift units after the
    // callers' division by 8. At 8192 it is 128, or 16 units.
    if (g <= NEAR_GOAL_SQ) return 0;
    return int32_t(std::sqrt(double(g))) / FAR_RISE_DIV;
}
