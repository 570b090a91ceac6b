// The short challenges the strike planner, the block decision and the chase
// tackle hand over to: a shoulder, a block or a turn into the opponent,
// played in the tackle state's recovery and run-out steps.
#include "match/actions/defend/challengestart.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/routines.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"

using namespace bt;

namespace {

constexpr float kAreaX = 12825.0f, kAreaZ = 8089.0f;  // inside the goal lines and touch lines by a stride
constexpr uint32_t NONE = 255;

struct Start {
    uint16_t motion, step;
};
// The challenge motion and the tackle state's step it plays in, by kind.
constexpr Start kShoulder{154, 194}, kBlock{156, 193}, kRunIn{132, 192}, kLean{155, 195}, kHold{163, 196};
// Step and motion belong together: the step is written straight into the tackle state, so a new
// motion needs a step that can play it.
constexpr Start kTurn110{6, 205}, kTurn150{542, 204}, kTurn180{541, 203};

// Maps a pair entry to a usable person: 255 becomes 1, while 0 and anything above 22 become 0,
// which the callers take as nobody.
int valid(uint8_t n) { return n == 255 ? 1 : (n == 0 || n > 22 ? 0 : n); }
int64_t sq(float ax, float az, float bx, float bz) {
    const int64_t dx = int64_t(ax) - int64_t(bx), dz = int64_t(az) - int64_t(bz);
    return dx * dx + dz * dz;
}
int nearestOpp(const PersonRecord* p) {
    const int opp = (p->side ^ 1) & 1;
    // Must run before SideNearestPair is read, since the entry could otherwise belong to an
    // earlier search around another point.
    spSortSideByDistTo(opp, p->pos[0], p->pos[2], 1);
    return valid(SideNearestPair[opp][0]);
}
int firstActiveOpp(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    // 255 is caught before the remainder, which would turn it into 2. A result of 0 makes
    // actStartChallenge refuse.
    return n == 255 ? 1 : n % 23;
}

// Mode 0: the opponent about to strike the ball near the person's goal, and
// how far ahead to meet the ball, by what he is doing.
uint32_t blockStrike(const PersonRecord* p, int& o) {
    if (p->ownGoalDist2 > 5120u * 5120u) return NONE;
    const int k16 = plSteps(16);
    const float bx = mtBall->predX[pk(k16)], bz = mtBall->predZ[pk(k16)];
    const int opp = (p->side ^ 1) & 1;
    spPickNearestPairInReach(opp, bx, bz, 128);
    o = valid(SideNearestPair[opp][0]);
    if (!o) return NONE;
    const PersonRecord* O = mtPerson(uint32_t(o));
    if (sq(O->pos[0], O->pos[2], bx, bz) > 1536 * 1536) return NONE;
    int look;
    // The later the strike is expected, the further ahead the ball is met: 18 to 25 for a volley,
    // 12 to 15 for a header, 8 or 9 for the other two.
    if (O->actionState == ACT_33_VOLLEY) look = mtRandom(8) + 18;
    else if (O->actionState == ACT_34_HEADER && O->actionStep == 1) look = mtRandom(4) + 12;
    else if (O->actionState == ACT_39_FIRST_TIME_SHOT && O->actionStep <= 3) look = mtRandom(2) + 8;
    else if (O->actionState == ACT_64_DRIBBLE_MOVE && O->ballDist <= 272) look = mtRandom(2) + 8;
    else return NONE;
    uint32_t c = dirToPred(p, plSteps(look));
    // If the ball comes at him and its later point lies well off its present direction, it will
    // have passed him by then, so he goes for where it is now.
    if (mtAngleDiffAbs(c, p->angleToBall) >= 64 && mtAngleDiffAbs(p->facing, mtBall->dir) >= 96 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 96)
        c = p->angleToBall;
    if (mtBall->speed > 8192 && O->ballDist < 384) return NONE;
    // Refuses a distant opponent when the way to the ball runs much like that opponent's way to
    // goal, which would be a chase from behind.
    if (p->distTo[o] > 768u * 768u && mtAngleDiffAbs(c, O->oppGoalDir) < 48) return NONE;
    if (mtAngleDiffAbs(p->facing, c) >= 64) return NONE;
    return c;
}

}  // namespace

// Picks an opponent and a direction by mode, checks them, then starts one short challenge motion
// in the tackle state. The refusals all come before the first write to the person's record, so a 0
// leaves that record as it was here.
int actStartChallenge(int person, int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The motion is used unguarded further down, so a person without one has to be turned away
    // here.
    if (p->index == BallHolder || !p->motion) return 0;
    if ((std::abs(p->pos[0]) > kAreaX || std::abs(p->pos[2]) > kAreaZ) && mtBall->pos[1] < -896.0f &&
        mtBall->speed >= 1664)
        return 0;
    const bool kickKind4 = actKickKind(p->index) == 4;
    int o = 0;
    uint32_t c = NONE;
    switch (mode) {
        case 0: c = blockStrike(p, o); break;
        case 1:
            o = firstActiveOpp(p);
            c = dirToPred(p, plSteps(16 - mtRandom(4)));
            break;
        case 2:
            // Away from his own goal, a person running the same way as the ball does not
            // challenge, unless his kick kind is 4.
            if (!kickKind4 && mtAngleDiffAbs(p->moveDir, mtBall->dir) < 33 && p->ownGoalDist2 > 4096u * 4096u) return 0;
            o = nearestOpp(p);
            c = p->moveDir;
            break;
        case 3:
            o = nearestOpp(p);
            c = p->moveDir;
            break;
        case 4:
            o = firstActiveOpp(p);
            c = ContactDir;  // the strike planner's turn direction
            break;
        case 5: {
            o = nearestOpp(p);
            // This mode reads the opponent's record at once and cannot wait for the common check
            // after the switch.
            if (!o) return 0;
            const PersonRecord* O = mtPerson(uint32_t(o));
            // Aims 256 units in front of the opponent on his way to goal, to cut him off rather
            // than run at his back.
            const float ax = O->pos[0] + float(mtCosMul(O->oppGoalDir, 256));
            const float az = O->pos[2] + float(mtNegSinMul(O->oppGoalDir, 256));
            c = mtAngleTo(p->pos[0], p->pos[2], ax, az);
            break;
        }
        default: return 0;
    }
    if (c == NONE || !o) return 0;
    const PersonRecord* O = mtPerson(uint32_t(o));
    // The challenge must lie close to the present run, as the motion gives little room to turn.
    if (mtAngleDiffAbs(c, p->moveDir) >= 32) return 0;
    if (predY(plSteps(16)) > float(actScaleByAbility36(p->index, -384))) return 0;
    if (mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 112 && mode != 3 && p->distTo[o] >= 512u * 512u) return 0;
    if (mtAngleDiffAbs(c, p->facing) >= 48 || mtAngleDiffAbs(p->facing, p->angleTo[o]) >= 88) return 0;

    p->wantDir = uint16_t(c);
    // The limit is worked out from the old run direction and must come before that direction is
    // turned on the next line.
    p->runSpeed = plTurnSpeedLimit(p->index, c, p->moveDir, p->runSpeed + 512, 64);
    p->moveDir = uint16_t(mtAngleStepToward(p->wantDir, p->moveDir, 4096));

    int kind;
    // Challenges on the man: facing much the same way gives the plain run-in, otherwise one of
    // three turns is drawn. The other modes draw from kinds 0 to 4, or take the block for kick
    // kind 4.
    if (mode == 3 || mode == 5)
        kind = mtAngleDiffAbs(p->facing, O->facing) >= 48 ? 11 + mtRandom(3) : 10;
    else
        kind = kickKind4 ? 1 : mtRandom(5);
    const bool slowEnough = p->runSpeed < mtTiredSpeed(p, 5888);
    // Stays in force for kind 10, and for kind 0 unless mode 0 finds the opponent facing along the
    // challenge.
    Start s = kRunIn;
    switch (kind) {
        case 0:
            if (mode == 0 && mtAngleDiffAbs(c, O->facing) < 49)
                s = (mtRandom(2) == 0 && slowEnough) ? kShoulder : kBlock;
            break;
        case 1: s = kBlock; break;
        case 2: s = (mtRandom(2) == 0 && slowEnough) ? kShoulder : kBlock; break;
        case 3: s = kLean; break;
        case 4: s = kHold; break;
        case 11: s = kTurn110; break;
        case 12: s = kTurn150; break;
        case 13: s = kTurn180; break;
        default: break;  // 10: the run-in
    }
    sysMotionStartAtFrame(p->motion, s.motion, 0.0f);
    p->motion->mirror = mtAngleAhead(c, p->facing) ? 1 : 0;
    sysMotionBlendFromPose(p->motion, 4);
    p->actionState = ACT_12_TACKLE;
    p->actionStep = s.step;
    p->targetPerson = uint8_t(o);
    p->touchMode = 3;  // a challenge on the man: no touch of the ball to come
    // The threshold drops with tiredness: 6912 at 0, 6000 at 76. Up to it he gains as much as 1024
    // under a cap; above it he loses a twentieth, 8000 becoming 7600.
    if (p->runSpeed <= (576 - int32_t(p->tiredness)) * 12)
        p->runSpeed = std::min(p->runSpeed + 1024, mtTiredSpeed(p, 6400));
    else
        p->runSpeed = p->runSpeed * 95 / 100;
    return 1;
}
