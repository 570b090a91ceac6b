#include "match/core/openplay.h"
#include "match/actions/handlers.h"

#include <array>

#include "match/actions/basic/run.h"
#include "match/actions/basic/stand.h"
#include "match/actions/basic/crossstate.h"
#include "match/actions/basic/kickstate.h"
#include "match/actions/clearance/clearance.h"
#include "match/actions/aerial/aerialpass.h"
#include "match/actions/aerial/aerialrecv.h"
#include "match/actions/aerial/divingstrike.h"
#include "match/actions/aerial/firststrike.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/overhead.h"
#include "match/actions/aerial/sidevolley.h"
#include "match/actions/aerial/stoop.h"
#include "match/actions/aerial/volley.h"
#include "match/actions/basic/down.h"
#include "match/actions/basic/dribblestate.h"
#include "match/actions/basic/firsttouch.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/basic/runin.h"
#include "match/actions/common/cornerrun.h"
#include "match/actions/common/heldplay.h"
#include "match/actions/common/injury.h"
#include "match/actions/common/positioning.h"
#include "match/actions/defend/chasestate.h"
#include "match/actions/defend/closedown.h"
#include "match/actions/defend/cover.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/guardpost.h"
#include "match/actions/dribble/dribble.h"
#include "match/actions/keeper/family.h"
#include "match/actions/fall/knocked.h"
#include "match/actions/pass/pass.h"
#include "match/actions/position/position.h"
#include "match/actions/receive/receivestate.h"
#include "match/actions/runon/passrecv.h"
#include "match/actions/runon/recvrun.h"
#include "match/actions/shot/shotstate.h"
#include "match/actions/strike/strikestate.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/wall.h"
#include "match/scenes/scenes.h"
#include "match/teamai/kickoff.h"
#include "match/core/match.h"
#include "match/teamai/modefive.h"
#include "match/teamai/referee.h"
#include "match/teamai/runningtouch.h"
#include "match/teamai/movingstate.h"
#include "match/teamai/thrower.h"
#include "match/teamai/throwin.h"

namespace {

// A scene's action state runs the routine the running scene put in its slot;
// an empty slot only lets the motion run, as the keeper family's dispatcher
// does for the states it has no handler for.
template <int Slot>
void sceneState(int person) {
    if (!scrRunStateWord(Slot, person)) gkDispatchState(person);
}

constexpr std::array<ActionHandler, 256> buildTable() {
    std::array<ActionHandler, 256> t{};
    t[0] = actStandState;
    t[1] = actRunState;
    t[2] = actFirstTouchState;
    t[ACT_DRIBBLE_STATE] = actDribbleState;
    t[4] = actShotState;
    t[5] = actKickState;
    t[6] = actKickState;  // as 5; only the kick kind differs
    t[7] = actMoveToPosition;
    t[ACT_PASS_STATE] = actPassState;
    t[ACT_CROSS_STATE] = actCrossState;
    t[10] = actClearState;
    t[ACT_STRIKE_STATE] = actMeetBallStrike;
    t[ACT_PASS_RECEIVER] = st11PassReceiver;
    t[ACT_TACKLE_STATE] = st12Tackle;
    t[14] = st14Update;
    t[15] = st15ChaseBall;
    t[16] = [](int person) { actDownState(person); };
    t[ACT_DOWN_GETUP_STATE] = actDownGetUpState;
    t[20] = [](int person) { actStaggerState(person); };
    t[ACT_RUN_IN_STATE] = actRunInWaitState;
    t[24] = taiState24;
    t[18] = taiState18;
    t[69] = taiState69;
    t[22] = st22CloseDown;
    t[23] = st23Cover;
    t[ACT_HEIGHT_STRIKE_STATE] = st30Strike;
    t[ACT_SIDE_VOLLEY_STATE] = st31Volley;
    t[ACT_OVERHEAD_STATE] = st32OverheadKick;
    t[ACT_VOLLEY_STATE] = st33Volley;
    t[ACT_AERIAL_RECEIVE_STATE] = st36AerialReceive;
    t[ACT_QUICK_RECEIVE_STATE] = st36AerialReceive;  // the quick-touch form of 36
    t[ACT_DIVING_STRIKE_STATE] = st41DivingStrike;
    t[ACT_AERIAL_PASS_STATE] = st42AerialPass;
    t[ACT_STOOP_STATE] = st66StoopStrike;
    t[34] = st34Header;
    t[38] = t[39] = t[40] = st38FirstTimeStrike;
    t[ACT_STRIKE_CONTEST] = actMeetBallStrike;
    t[ACT_STRIKE_DEFLECT] = actMeetBallStrike;
    t[26] = st26GuardPost;
    t[29] = st29CornerRun;
    t[ACT_RECEIVE_RUN] = st27ReceiveRun;
    t[ACT_PENALTY_STATE] = actPenaltyState;
    t[64] = actDribbleMoveState;
    t[67] = st15ChaseBall;  // the chase of a press slot
    t[65] = actClearState;  // as 10; only the kick kind differs
    t[82] = st82Injury;
    t[ACT_POSITION_STATE] = st253Position;
    t[83] = actState83Stop;
    t[84] = actState84HoldPlay;
    t[KICKOFF_STATE] = taiState43;
    t[SP_TAKER_STATE] = spState48;
    t[SP_WALL_STATE] = spState53;
    t[THROWIN_STATE] = taiThrowInState;
    t[REF_STATE] = taiState224;
    // The restart takers and bystanders of the match core's own set pieces.
    t[45] = mtGoalKickTakerState;
    t[47] = mtCornerTakerState;
    t[49] = mtPenaltyBystanderState;
    t[76] = mtPlacedRestartState;
    t[251] = actShotState;  // the forced shot: as 4 on the full gauge
    // Inactive: in mode five the players out of the attempt walk to their
    // benches; in a match nobody is benched, an inactive person only plays
    // his motion.
    t[255] = [](int person) {
        if (mtGameModeWord == 5) taiState255(person);
        else gkDispatchState(person);
    };
    // The scenes' action states, each to its slot of the scene hook table.
    t[46] = sceneState<2>;
    t[50] = sceneState<3>;
    t[51] = sceneState<5>;
    t[70] = sceneState<6>;
    t[71] = sceneState<7>;
    t[72] = sceneState<4>;
    t[73] = sceneState<0>;
    t[74] = sceneState<1>;
    t[75] = sceneState<10>;
    t[77] = sceneState<11>;
    t[78] = sceneState<13>;
    t[81] = sceneState<8>;
    t[225] = sceneState<9>;
    t[226] = sceneState<12>;
    // The goalkeeper's family runs through its own dispatcher (the save
    // states 135, 138 and 159 among them), which counts gkHoldOff down after each.
    for (uint32_t s = GK_FIRST_STATE; s <= GK_LAST_STATE; ++s) t[s] = gkDispatchState;
    return t;
}

constexpr std::array<ActionHandler, 256> kHandlers = buildTable();

}  // namespace

ActionHandler actStateHandler(uint32_t state) { return state < kHandlers.size() ? kHandlers[state] : nullptr; }
