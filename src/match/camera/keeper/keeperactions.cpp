// The keeper's action step: within reach of the ball he tries his ball
// actions in a fixed order until one starts a state; otherwise a ready keeper
// asked to come goes out to the ball.
#include <cstdint>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/nearopp.h"
#include "match/actions/keeper/savechoice.h"
#include "match/actions/keeper/savestart.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {

constexpr uint32_t kActionReach = 3072;       // ball distance within which he acts on it
constexpr uint32_t kOffLineStart = 104;       // meet direction this far off the ball's line (256ths)
constexpr float kGoalLineX = 13465.0f;        // the goal line, from the centre spot
constexpr int kLongLookFrames = 32;           // the team AI's long look-ahead, in frames
constexpr uint32_t kComeRequest = 0x10000u;   // the target-reached word of a keeper asked to come

int reactNow(int keeper) { return gkTryReactToShot(keeper, 0); }

int longLookStep() {
    const int n = kLongLookFrames <= 32 ? int(FrameStepTable[kLongLookFrames]) : taiFramesToSteps(kLongLookFrames);
    const int len = ballPathLength();
    if (len <= 0) return 0;
    return n >= len ? len - 1 : n;
}

// Only the low byte of the save choice's answer carries its result.
bool act(int which, int keeper) {
    const int r = GkBallActions[which](keeper);
    return (which == GK_ACT_SAVE ? (r & 0xFF) : r) != 0;
}

// Another man has the ball: the body save only when the keeper meets the
// ball across its line, and no dive or block while the other side has it
// and the ball at the long look-ahead is still in front of his goal line.
bool tryAgainstHolder(int keeper, const PersonRecord* k) {
    if (act(GK_ACT_REACT, keeper)) return true;
    if (mtAngleDiffAbs(k->meetDir, mtBall->dir) >= kOffLineStart && act(GK_ACT_START, keeper)) return true;
    if (act(GK_ACT_SAVE, keeper)) return true;
    const float s = k->side ? -1.0f : 1.0f;
    if (taiTeamLacksBall(keeper) && s * mtBall->predX[longLookStep()] >= -kGoalLineX) return false;
    return act(GK_ACT_CHOOSE, keeper);
}

bool tryBallActions(int keeper, const PersonRecord* k) {
    if (k->ballDist >= kActionReach) return false;
    // Outside the ball his hands may take, only the reaction (feet, slide, block).
    if (!k->gkBallThreat) return act(GK_ACT_REACT, keeper);
    if (BallHolder != 0 && BallHolder != keeper) return tryAgainstHolder(keeper, k);
    return act(GK_ACT_REACT, keeper) || act(GK_ACT_SAVE, keeper) || act(GK_ACT_START, keeper) ||
           act(GK_ACT_CHOOSE, keeper);
}

}  // namespace

GkBallAction GkBallActions[GK_ACT_COUNT] = {reactNow, gkTrySave, gkStartSave, gkChooseSave};

int gkActionStep(int keeper) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    if (tryBallActions(keeper, k)) return 1;
    if (k->actionState == GK_130_READY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && k->heldWord == kComeRequest) {
        k->actionState = GK_157_COME_OUT;
        k->actionStep = 0;
        return 1;
    }
    return 0;
}
