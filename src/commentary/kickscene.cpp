// The situation-12 kick: its watcher, the call and the kick moment.
#include "commentary/kickscene.h"

#include <cmath>
#include <cstdlib>

#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/shots.h"
#include "commentary/speechq.h"
#include "commentary/stoppage.h"

namespace {
enum : int { kLinkPlayLog = 0, kLinkShot = 1, kLinkGoal = 2 };
// The watcher's locals: 0 the remark was made, 1 the kick moment was started.
enum : int { kLocalRemark = 0, kLocalMoment = 1 };
constexpr int32_t kResetPriority = 3;
constexpr uint32_t kResetKind = 4;
constexpr int32_t kCallIdle = 12000;         // half a second of silence
constexpr float kDeepX = 9241.0f;            // the kick point inside the penalty area's depth
constexpr int32_t kMomentGoals = 5;          // the two goal counts within 4 of each other
constexpr float kFarX = 12057.0f;            // the opposing player near the goal line
constexpr int32_t kNearUnits = 4;            // within four 256ths of the kick point
constexpr float kRecentShotSeconds = 2.0f;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
// The child takes over its parent's priority and links, so its step can use the same link numbers
// as the watcher.
CmtNode* child(CmtNode* parent, uint32_t id, CmtStepFn step) {
    CmtNode* c = cmtNodeCreate(id, step, parent->priority);
    cmtNodeCopyArgs(c, parent);
    return c;
}
}  // namespace

CmtNode* cmtCreateKickSceneWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICK_SCENE, cmtKickSceneWait, CMT_KICK_SCENE_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Idles until the set piece is ready, then prepares one kick and hands the node over to
// cmtKickSceneTrack. The queued reset and the call both run at priority 3, outside the 4..12 range
// the reset removes, so the call is not lost to it.
uint32_t cmtKickSceneWait(CmtNode* node) {
    if (!cmtMvSetPieceReady()) return 0;
    cmtStateSet(CMT_STATE_KICK_SCENE, 1);
    cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
    child(node, CMT_NODE_KICK_SCENE_CALL, cmtPhraseKickScene);
    // Both locals are cleared for each kick, since the same node serves one kick after another.
    cmtNodeSetLocal(node, kLocalRemark, 0);
    cmtNodeSetLocal(node, kLocalMoment, 0);
    cmtNodeSetNext(node, cmtKickSceneTrack);
    return 1;
}

// Follows the kick until the stoppage is over, then clears both state bytes and returns the node
// to cmtKickSceneWait for the next one.
uint32_t cmtKickSceneTrack(CmtNode* node) {
    const bool celebration = cmtMvCelebrationFlag() != 0;
    cmtStateSet(CMT_STATE_CELEBRATION, celebration ? 1 : 0);
    if (!cmtNodeGetLocal(node, kLocalRemark) && celebration && !cmtIsSpeaking()) {
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 1, &word);
        put(&set, 0, true);
        // The remark counts as made only when the request succeeds; a refused one is tried again
        // on a later step.
        if (cmtRequestGroup(CMT_GROUP_KICK_SCENE_REMARK, &set)) cmtNodeSetLocal(node, kLocalRemark, 1);
    }
    // Speech is tested afresh here, so a remark that has just begun puts the moment off to a later
    // step. A difference of 4 passes and 5 does not.
    if (celebration && !cmtNodeGetLocal(node, kLocalMoment) &&
        std::abs(cmtMvScoreWordB() - cmtMvScoreWordA()) < kMomentGoals && !cmtIsSpeaking()) {
        child(node, CMT_NODE_KICK_MOMENT, cmtPhraseKickMoment);
        cmtNodeSetLocal(node, kLocalMoment, 1);
    }
    if (cmtMvNotInStoppage()) {
        cmtStateSet(CMT_STATE_KICK_SCENE, 0);
        cmtStateSet(CMT_STATE_CELEBRATION, 0);
        cmtNodeSetNext(node, cmtKickSceneWait);
    }
    return 1;
}

// Puts bits 0, 1, 4 and 5 of the group's 13. The event e is looked at only if one was found for
// the kicker.
uint32_t cmtPhraseKickScene(CmtNode* node) {
    const int k = cmtMvKickByte();
    CmtBallEvent e{};
    const bool have = cmtMvFindEventOfPerson(k, &e) != 0;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 13, &word);
    put(&set, 0, cmtSpeechIdleFor(kCallIdle) != 0);
    // The absolute value makes the test work at either end of the pitch.
    put(&set, 1, std::fabs(cmtMvKickFloat()) > kDeepX);
    put(&set, 4, have && cmtEvKick4(&e));
    put(&set, 5, cmtPosInAttackMid(cmtMvPosX(k), cmtMvPosZ(k)) != 0);
    cmtRequestGroup(CMT_GROUP_KICK_SCENE, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseKickMoment(CmtNode* node) {
    int p = 1;
    cmtMvRestartPartner(&p);
    // Both x values oriented at the goal p attacks.
    const float px = cmtMvPosX(p);
    const float d = px - cmtMvOriented(p, cmtMvKickFloat(), 1);
    const auto* goal = static_cast<const CmtGoalRecord*>(node->args[kLinkGoal]);
    const auto* shot = static_cast<const CmtShotRecord*>(node->args[kLinkShot]);
    // Without a shot record this is -1, which lies below the limit used for bit 8, leaving that
    // bit to the position alone.
    const int32_t newest = shot ? int32_t(shot->shotTimes[cmtMvSide(p)][0]) : -1;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 15, &word);
    put(&set, 1, goal && goal->uncounted);
    // The cast drops the fraction: d = 1023 gives 3 and passes, 1024 gives 4 and fails. A negative
    // d passes as well, so bits 2 and 7 can be set together.
    put(&set, 2, int32_t(d / 256.0f) < kNearUnits);
    put(&set, 7, d < 0.0f);
    put(&set, 8, px > kFarX && newest < cmtMatchLenScaled(kRecentShotSeconds));
    cmtRequestGroup(CMT_GROUP_KICK_MOMENT, &set);
    return cmtNodeFinish(node);
}
