// The action-state table: every subsystem's handler of a person's action
// state, by state number. It sees every room of the match, so it sits above
// them all, beside the program's start.
#include "match/actions/handlers.h"

#include "match/core/openplay.h"

#include "match/core/actionstates.h"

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
#include "match/actions/common/injurystate.h"
#include "match/actions/common/positionstate.h"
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
#include "match/teamai/modefiveattempt.h"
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

// One row per state, in number order; a state without a row has no handler.
constexpr std::array<ActionHandler, 256> buildTable() {
    std::array<ActionHandler, 256> t{};
    auto at = [&t](uint8_t state, ActionHandler h) { t[state] = h; };
    at(ACT_0_STAND, actStandState);
    at(ACT_1_RUN, actRunState);
    at(ACT_2_FIRST_TOUCH, actFirstTouchState);
    at(ACT_3_DRIBBLE, actDribbleState);
    at(ACT_4_SHOT, actShotState);
    at(ACT_5_KICK, actKickState);
    at(ACT_6_KICK_OTHER_KIND, actKickState);
    at(ACT_7_MOVE_TO_POSITION, actMoveToPosition);
    at(ACT_8_PASS, actPassState);
    at(ACT_9_CROSS, actCrossState);
    at(ACT_10_CLEAR, actClearState);
    at(ACT_11_PASS_RECEIVER, st11PassReceiver);
    at(ACT_12_TACKLE, st12Tackle);
    at(ACT_13_STRIKE, actMeetBallStrike);
    at(ACT_14_RECEIVE, st14Update);
    at(ACT_15_CHASE_BALL, st15ChaseBall);
    at(ACT_16_KNOCKED_DOWN, [](int person) { actDownState(person); });
    at(ACT_17_DOWN_GET_UP, actDownGetUpState);
    at(ACT_18_RUNNING_TOUCH, taiState18);
    at(ACT_20_STAGGER, [](int person) { actStaggerState(person); });
    at(ACT_21_RUN_IN, actRunInWaitState);
    at(ACT_22_CLOSE_DOWN, st22CloseDown);
    at(ACT_23_COVER, st23Cover);
    at(ACT_24_MOVING, taiState24);
    at(ACT_26_GUARD_POST, st26GuardPost);
    at(ACT_27_RECEIVE_RUN, st27ReceiveRun);
    at(ACT_29_CORNER_RUN, st29CornerRun);
    at(ACT_30_HEIGHT_STRIKE, st30Strike);
    at(ACT_31_SIDE_VOLLEY, st31Volley);
    at(ACT_32_OVERHEAD, st32OverheadKick);
    at(ACT_33_VOLLEY, st33Volley);
    at(ACT_34_HEADER, st34Header);
    at(ACT_36_AERIAL_RECEIVE, st36AerialReceive);
    at(ACT_37_QUICK_RECEIVE, st36AerialReceive);
    at(ACT_38_FIRST_TIME_PASS, st38FirstTimeStrike);
    at(ACT_39_FIRST_TIME_SHOT, st38FirstTimeStrike);
    at(ACT_40_FIRST_TIME_PRESSED, st38FirstTimeStrike);
    at(ACT_41_DIVING_STRIKE, st41DivingStrike);
    at(ACT_42_AERIAL_PASS, st42AerialPass);
    at(ACT_43_KICK_OFF, taiState43);
    at(ACT_44_THROW_IN, taiThrowInState);
    // The restart takers and bystanders of the match core's own set pieces.
    at(ACT_45_GOAL_KICK_TAKER, mtGoalKickTakerState);
    at(ACT_47_CORNER_TAKER, mtCornerTakerState);
    at(ACT_48_SET_PIECE_TAKER, spState48);
    at(ACT_49_PENALTY_BYSTANDER, mtPenaltyBystanderState);
    at(ACT_53_WALL, spState53);
    at(ACT_54_PENALTY, actPenaltyState);
    at(ACT_55_STRIKE_CONTEST, actMeetBallStrike);
    at(ACT_64_DRIBBLE_MOVE, actDribbleMoveState);
    at(ACT_65_CLEAR_OTHER_KIND, actClearState);
    at(ACT_66_STOOP, st66StoopStrike);
    at(ACT_67_PRESS_CHASE, st15ChaseBall);
    at(ACT_68_STRIKE_DEFLECT, actMeetBallStrike);
    at(ACT_69_SUPPORT_RUN, taiState69);
    at(ACT_76_PLACED_RESTART, mtPlacedRestartState);
    at(ACT_82_INJURY, st82Injury);
    at(ACT_83_STOP, actState83Stop);
    at(ACT_84_HOLD_PLAY, actState84HoldPlay);
    at(ACT_224_REFEREE, taiState224);
    at(ACT_251_FORCED_SHOT, actShotState);
    at(ACT_253_STOPPAGE_STAND, st253Position);
    // Inactive: in mode five the players out of the attempt walk to their
    // benches; in a match nobody is benched, an inactive person only plays
    // his motion.
    at(ACT_255_INACTIVE, [](int person) {
        if (mtGameModeWord == 5) taiState255(person);
        else gkDispatchState(person);
    });
    // The scenes' action states, each to its slot of the scene hook table.
    at(ACT_46_PERIOD_END_REACTION, sceneState<2>);
    at(ACT_50_FOUL_OFFENDER, sceneState<3>);
    at(ACT_51_CELEBRATION, sceneState<5>);
    at(ACT_70_FOULED_PLAYER, sceneState<6>);
    at(ACT_71_REACTION, sceneState<7>);
    at(ACT_72_FOUL_BYSTANDER, sceneState<4>);
    at(ACT_73_SHOOTOUT_WALK_ON, sceneState<0>);
    at(ACT_74_SHOOTOUT_PERSON, sceneState<1>);
    at(ACT_75_ANIMATE_ONLY, sceneState<10>);
    at(ACT_77_WALK_AND_REACT, sceneState<11>);
    at(ACT_78_WALK_AND_REACT_SECOND, sceneState<13>);
    at(ACT_81_OFFSIDE_PLAYER, sceneState<8>);
    at(ACT_225_REFEREE_AT_FOUL, sceneState<9>);
    at(ACT_226_RESTART_REACTION, sceneState<12>);
    // The goalkeeper's family runs through its own dispatcher (the save
    // states 135, 138 and 159 among them), which counts gkHoldOff down after each.
    for (uint32_t s = GK_FIRST_STATE; s <= GK_LAST_STATE; ++s) t[s] = gkDispatchState;
    return t;
}

constexpr std::array<ActionHandler, 256> kHandlers = buildTable();

}  // namespace

ActionHandler actStateHandler(uint32_t state) { return state < kHandlers.size() ? kHandlers[state] : nullptr; }
