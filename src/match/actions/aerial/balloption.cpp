/*
 * Picks a first-time action for an arriving ball by calling the strike starters in a fixed order
 * and returning the state of the first that accepts, so the earlier one wins where two would do.
 * In the own half no starter is called: the answer is the shot request or -1.
 */
#include "match/actions/aerial/balloption.h"
#include "match/core/reads.h"

#include "match/actions/aerial/divingstrike.h"
#include "match/actions/aerial/headerstart.h"
#include "match/actions/aerial/overhead.h"
#include "match/actions/aerial/stoop.h"
#include "match/actions/aerial/volley.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/basic/strikeentry.h"
#include "match/actions/common/routines.h"
#include "match/actions/strike/deflect.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include <cstdint>
#include "match/teamai/teamai.h"

namespace {

constexpr int kShotRequest = 10;
constexpr uint32_t kSelfShotBit = 1u << 15;  // the held word's ask-for-the-shot bit
constexpr float kGoalX = 13465.0f;

// In his own half: the shot request, or nothing.
int8_t ownHalf(int n, const PersonRecord* p, uint8_t allowSelf) {
    if (actKickKind(n) == 4) return -1;
    if (p->controlByte != 0) return kShotRequest;
    if (!aiBallIsPlayable()) {
        const SquadParamRecord* r = mtPersonSquad(p);
        // Up is negative and both limits grow with body size: size 0 gives h 148, h1 -131 and h2
        // -310. A ball at 310 or higher gets the request at any distance, one between the limits
        // only within 1024, and a lower one goes on to the distance test below.
        const int64_t h = 148 + int64_t(r ? mtAbilityBits(r->ability, ABIL_BODY_SIZE) : 0u);
        const float h1 = -float(h * 160 / 180), h2 = -float(h * 384 / 183);
        const float y = mtBall->predY[0];
        if (y < h1) {
            if (p->distSqToBall < 1048577u) return kShotRequest;
            return h2 < y ? int8_t(-1) : int8_t(kShotRequest);
        }
    }
    if (p->distSqToBall > 9437184u || allowSelf == 0) return -1;
    return (p->heldWord & kSelfShotBit) ? int8_t(kShotRequest) : int8_t(-1);
}

}  // namespace

int8_t actChooseFirstTimeAction(int n, uint8_t allowSelf) {
    if (!taiMayTakeLooseBall(n)) return -1;
    const PersonRecord* p = mtPerson(uint32_t(n));
    const BallRecord& b = *mtBall;
    const float s = (p->side & 1) ? -1.0f : 1.0f;
    const int i = mtPredictStep(taiFramesToSteps(10));
    if (s * p->pos[0] < 0.0f) return ownHalf(n, p, allowSelf);
    if (actBallHighOrFar(n)) return -1;

    // The sector of the ball's point ahead, counted from the attacked goal's way.
    const uint32_t a = mtAngleTo(float(int16_t(p->pos[0])), float(int16_t(p->pos[2])), float(int16_t(b.predX[i])),
                                 float(int16_t(b.predZ[i])));
    // A sector is a sixteenth of a turn. The odd side attacks the other way, so its count is
    // turned by half: angle 0x8000 gives sector 8, which becomes 0, straight ahead.
    uint32_t sector = (a & 0xFFFFu) >> 12;
    if (p->side & 1) sector = (sector + 8) & 15u;
    const uint32_t g = mtAngleTo(b.pos[0], b.pos[2], kGoalX * s, 0.0f);
    const bool offGoal = mtAngleDiffAbs(b.dir, g) > 48;
    if (sector < 3 || sector > 13) {
        if (b.speed < 4096 && offGoal && st32TryStart(n)) return 32;
        if (actTryVolleyStrike(n)) return 30;
    } else {
        if (b.speed < 8192 && offGoal && st32TryStart(n)) return 32;
        // With ball and person both pointed at the goal, the volley and jump strikes are passed
        // over and the choice starts at st33TryStart.
        if (!(mtAngleDiffAbs(b.dir, g) < 25 && mtAngleDiffAbs(p->facing, g) < 24)) {
            if (actTryVolleyStrike(n)) return 30;
            if (actTryJumpStrike(n)) return 31;
        }
    }
    if (st33TryStart(n)) return 33;
    // 255 means nothing was started here, so the later starters still get their turn.
    const uint32_t h = actTryHeaderOrFirstTime(n);
    if (h != 255) return int8_t(h);
    if (st66TryStart(n)) return 66;
    if (st41TryStart(n)) return 41;
    if (actTryDeflectStart(n, 1, 0)) return 68;
    return -1;
}
