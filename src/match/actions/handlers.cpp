#include "match/actions/handlers.h"

#include <array>

#include "match/actions/basic/run.h"
#include "match/actions/basic/stand.h"
#include "match/actions/clearance.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/volley.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/guardpost.h"
#include "match/actions/dribble.h"
#include "match/actions/keeper/family.h"
#include "match/actions/knocked.h"
#include "match/actions/pass.h"
#include "match/actions/position.h"
#include "match/actions/receive/receivestate.h"
#include "match/actions/strikestate.h"

namespace {

constexpr std::array<ActionHandler, 256> buildTable() {
    std::array<ActionHandler, 256> t{};
    t[0] = actStandState;
    t[1] = actRunState;
    t[7] = actMoveToPosition;
    t[ACT_PASS_STATE] = actPassState;
    t[10] = actClearState;
    t[ACT_STRIKE_STATE] = actMeetBallStrike;
    t[ACT_TACKLE_STATE] = st12Tackle;
    t[14] = st14Update;
    t[16] = [](int person) { actDownState(person); };
    t[20] = [](int person) { actStaggerState(person); };
    t[ACT_VOLLEY_STATE] = st33Volley;
    t[34] = st34Header;
    t[ACT_STRIKE_CONTEST] = actMeetBallStrike;
    t[ACT_STRIKE_DEFLECT] = actMeetBallStrike;
    t[26] = st26GuardPost;
    t[64] = actDribbleMoveState;
    t[65] = actClearState;  // as 10; only the kick kind differs
    // The goalkeeper's family runs through its own dispatcher.
    for (uint32_t s = GK_FIRST_STATE; s <= GK_LAST_STATE; ++s) t[s] = gkDispatchState;
    return t;
}

constexpr std::array<ActionHandler, 256> kHandlers = buildTable();

}  // namespace

ActionHandler actStateHandler(uint32_t state) { return state < kHandlers.size() ? kHandlers[state] : nullptr; }
