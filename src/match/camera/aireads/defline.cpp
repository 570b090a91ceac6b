// The defending block's line. The line starts each frame from the side's
// offside line and eases towards a target: a few metres inside the own half
// while the ball is up the pitch, deeper the deeper the ball. It retreats
// faster than it steps up, so a ball played in behind is covered first.
#include "match/camera/aireads/defline.h"

#include <cstdlib>

#include "match/ai/schedule.h"  // aiSideFirst
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"  // plGetFieldZone
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/tacticlevel.h"  // SideTacticLevel

int16_t SideHoldLineX[2] = {-13465, 13465};
int16_t recLineBallX[2];

namespace {
constexpr int32_t kGoalLineX = 13465;
constexpr int32_t kBallMoveMin = 1024;   // the remembered ball x follows past this
constexpr int32_t kTargetGap = 2560;     // the target's distance behind halfway at the centre spot
constexpr int32_t kFoulShift = 512;      // a free kick: the line stands a little higher
constexpr int32_t kRestartStep = 512;    // per attack level below 4, out of open play
constexpr int32_t kForwardGap = 4096;    // kept behind the opponents' foremost player
// Open play: how far each attack level (0..4) moves the target up the pitch.
constexpr int32_t kLevelShift[5] = {-3072, -1024, 0, 512, 1024};
constexpr int32_t kReachPerKick = 32;    // a stronger kicker lets the line stand higher
// Per field zone of the defending side (0..5): the depth past which the
// target is eased back (0: no limit, the wide deep zone).
constexpr int32_t kZoneLimit[6] = {-8729, -8729, -8729, -9241, 0, -10649};
constexpr int32_t kEaseFactor = 5;

int32_t clampAbs(int32_t v, int32_t cap) { return v > cap ? cap : v < -cap ? -cap : v; }
// How deep the line may stand in front of the group's keeper: his kicking
// ability (bits 7-13 of word 4, rescaled from 30) pulls it up.
int32_t keeperReach(int group) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(group ? 12 : 1)));
    const int32_t kick = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_SHOOTING), 30)) : 0;
    return kGoalLineX - kReachPerKick * kick;
}
int attackLevel(int group) {
    const uint8_t l = SideTacticLevel[mtTeamOfGroup(group) & 1];
    return l > 4 ? 4 : l;
}
}  // namespace

void recHoldLineReset() {
    SideHoldLineX[0] = -kGoalLineX;
    SideHoldLineX[1] = kGoalLineX;
    SideHoldWeight[0] = SideHoldWeight[1] = 0;
    recLineBallX[0] = recLineBallX[1] = 0;
}

int32_t recLineTarget(int32_t ballAlong) {
    const int32_t half = std::abs(ballAlong) / 2;
    return ballAlong > 0 ? -(kTargetGap - half) : -(half + kTargetGap);
}

void recUpdateDefensiveLine() {
    const int d = aiSideFirst(1) == 13 ? 1 : 0;  // the group without the ball
    const int32_t s = d ? -1 : 1;
    const int32_t ballX = int32_t(mtBall->pos[0]);
    if (std::abs(ballX - recLineBallX[d]) > kBallMoveMin) recLineBallX[d] = int16_t(clampAbs(ballX, 32767));

    // Everything below is in d's own frame: forward is +, its goal at -13465.
    int32_t line = clampAbs(int32_t(TeamLines[d].rearLine2) * s, REC_LINE_START);
    if (line < -keeperReach(d)) line = -keeperReach(d);
    int32_t t = recLineTarget(recLineBallX[d] * s);
    const int level = attackLevel(d);
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit != SIT_1_OPEN_PLAY) {
        if (sit == SIT_2_FREE_KICK) t += kFoulShift;
        t = (t + 3 * (line + (4 - level) * kRestartStep)) / 4;
    } else {
        t += kLevelShift[level];
    }
    const uint8_t zone = plGetFieldZone(255);
    const int32_t limit = zone < 6 ? kZoneLimit[zone] : 0;
    if (limit && t < limit) t = ((kEaseFactor - 1) * limit + t) / kEaseFactor;
    const int32_t fore = int32_t(TeamLines[d ^ 1].foreLine) * s;
    if (t > fore - kForwardGap) t = fore - kForwardGap;
    const int32_t next = t < line ? (3 * line + t) / 4 : (7 * line + t) / 8;
    SideHoldLineX[d] = int16_t(clampAbs(next, REC_LINE_CAP) * s);
}
