/*
 * Routes a keeper's action state to its handler through a table indexed by state - 129, and gives
 * handlers a common way to end an action. The two halves meet in actionState: gkReturnToReady
 * writes it, and the next dispatch reads it to pick the handler. Each change of state there also
 * resets actionStep.
 */
#include "match/actions/keeper/family.h"
#include "match/core/reads.h"

#include <array>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/comeout.h"
#include "match/actions/keeper/gather.h"
#include "match/actions/keeper/handrelease.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/ready.h"
#include "match/actions/keeper/family_saves.h"
#include "match/actions/keeper/dive.h"
#include "match/actions/keeper/standingcatch.h"
#include "match/control/motion/speed.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keepdive.h"
#include "match/teamai/keepstate.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

using KeeperHandler = void (*)(int person);

// The family's handlers by state - 129; the reserved states 139, 152 and 155
// have none. The catch, dive and block states 135, 138 and 159 are the team
// AI's save states.
constexpr std::array<KeeperHandler, 31> buildFamily() {
    // Value-initialised, so a state without an entry holds a null pointer, which the dispatcher
    // tests before calling.
    std::array<KeeperHandler, 31> t{};
    // State 141 lands at index 12. The table is built at compile time, so a state outside 129 to
    // 159 fails to compile instead of writing past the array.
    auto at = [&t](uint8_t state, KeeperHandler h) { t[state - GK_FIRST_STATE] = h; };
    at(GK_129_HOLD_BALL, gkState129HoldBall);
    at(GK_130_READY, gkState130Ready);
    at(GK_131_GATHER_BALL, gkState131GatherBall);
    at(GK_132_DIVE_RECOVER, gkState132DiveRecover);
    at(GK_133_RISE_WITH_BALL, gkState133RiseWithBall);
    at(GK_134_RISE, gkState134Rise);
    at(GK_135_CATCH_OR_PARRY, gkSaveState);
    at(GK_136_STANDING_CATCH, gkState136StandingCatch);
    at(GK_137_BODY_SAVE, gkSaveStep);
    at(GK_138_DIVE_SAVE, gkDiveState);
    at(GK_140_BLOCK, gkState140Block);
    at(GK_141_DIVE_MID, gkState141DiveMid);
    at(GK_142_DIVE_HIGH, gkState142DiveHigh);
    at(GK_143_DIVE_LOW, gkState143DiveLow);
    at(GK_144_PUSH_SAVE, gkState144);
    at(GK_145_FEET_DIVE, gkState145FeetDive);
    at(GK_146_THROW, gkState146Throw);
    at(GK_147_STEP_ACROSS, gkState147);
    at(GK_148_KICK_FROM_HANDS, gkState148KickFromHands);
    at(GK_149_CARRY_BALL, gkState149CarryBall);
    at(GK_150_WATCH_BALL, gkState150WatchBall);
    at(GK_151_AWAIT_RELEASE, gkState151AwaitRelease);
    at(GK_153_MOVE_TO_SPOT, gkState153MoveToSpot);
    // Shares the handler of state 140, so a change to that handler affects both states.
    at(GK_154_BLOCK_ALT, gkState140Block);
    at(GK_156_GROUNDED, gkState156Grounded);
    at(GK_157_COME_OUT, gkState157ComeOut);
    at(GK_158_RECOVER, gkState158Recover);
    at(GK_159_CATCH_REACTION, gkBlockState);
    return t;
}
constexpr std::array<KeeperHandler, 31> kFamily = buildFamily();

}  // namespace

// The state is read once, before the handler runs, so a state the handler sets waits for the next
// call. The hold-off drops after the handler: a value of 10 set there for this person is 9 on
// return, and 0 stays 0.
void gkDispatchState(int n) {
    PersonRecord* p = mtPersonAt(n);
    const uint8_t s = p->actionState;
    if (s >= GK_FIRST_STATE && s <= GK_LAST_STATE)
        if (const KeeperHandler h = kFamily[s - GK_FIRST_STATE]) h(n);
    if (p->gkHoldOff) p->gkHoldOff--;
}

void gkReturnToReady(int n) {
    PersonRecord* p = mtPersonAt(n);
    // Outside open play the early return leaves speed, direction and the reference point as they
    // were.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) {
        if (p->motion) {
            sysMotionStart(p->motion, MOTION_STAND, 0);
            sysMotionBlendFromPose(p->motion, 8);
        }
        p->actionState = ACT_253_STOPPAGE_STAND;
        p->actionStep = 0;
        return;
    }
    if (p->motion) sysMotionBlendToPose(p->motion, 0, 0.0f, 4);
    plDecelerate(n, 1024);
    // Tested after plDecelerate, so a keeper with no speed left takes his facing as his direction
    // of movement.
    if (p->runSpeed == 0) p->moveDir = p->facing;
    // Where his momentum takes him in eight frames, truncated toward zero.
    const float ahead = float(F(8));
    // With F(8) = 8, a position of 100 and a velocity of -15.3 give -22.4, stored as -22.
    p->stateWordA = int32_t(p->pos[0] + ahead * p->vel[0]);
    p->stateWordB = int32_t(p->pos[2] + ahead * p->vel[1]);
    p->gkReadyMode = 0;
    p->actionState = GK_130_READY;
    p->actionStep = 0;
}
