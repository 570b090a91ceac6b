// The action-state handler table.
#include "match/actions/states.h"

#include <array>

#include "match/actions/pass.h"

namespace {
// The table has an entry for every uint8_t value, so no state can index past it; unassigned states
// stay null.
constexpr std::array<ActStateHandler, 256> makeTable() {
    std::array<ActStateHandler, 256> t{};
    t[ACT_PASS_STATE] = actPassState;
    return t;
}
constexpr std::array<ActStateHandler, 256> kHandlers = makeTable();
}  // namespace

ActStateHandler actStateHandler(uint8_t state) { return kHandlers[state]; }
