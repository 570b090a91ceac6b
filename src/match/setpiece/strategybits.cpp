/*
 * Turns strategy button presses into order bits in teamOrderFlags and derives the codes in force,
 * the active formation slot and the formation from them. taiStrategyButtonStep handles the pads
 * first and rebuilds both teams afterwards, so a toggle takes effect in the same step. An online
 * client skips the pads but still rebuilds from the bits it holds. Switching on goes through
 * taiActivateStrategy, which also deals with the order timer.
 */
#include "match/setpiece/strategybits.h"

#include <cstdint>

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/strategylock.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "modes/teamsetup/teamsetup.h"
#include "net/transport/transport.h"

uint8_t ActiveStrategyCodes[2][4];
uint8_t StrategyButtonArmed[2];

namespace {
constexpr int kButtonCodes = 588 + 12;  // the four button codes among the team's parameters
constexpr uint8_t kOffsideTrapCode = 10;   // the offside trap, a timed order
constexpr int kOffsideTrapBehaviour = BEH_38_OFFSIDE_TRAP;  // steps up to the line of the opponents' front man
constexpr int kButtonMode = 2;           // 1: one button, for button 1 only
constexpr uint32_t kSingleButton = 0x100;
// The pad commands of buttons 1..4.
constexpr uint32_t kButtonCommands[4] = {0x4000000u, 0x8000000u, 0x1000000u, 0x2000000u};
// Codes 11 and 12 play formation slot B or C, when that slot is defined.
constexpr uint8_t kSlotBCode = 11, kSlotCCode = 12;

void toggle(int team, int bit) {
    if (teamOrderFlags[team] & bit)
        taiClearTeamOrderBits(team, bit);
    else
        taiActivateStrategy(team, bit);
}

// In single-button mode the order toggles on release, and only if the button was seen held before;
// buttons 2 to 4 do nothing. Otherwise each newly pressed button toggles its own bit at once.
void padButtons(int pad, int team) {
    const PadInputSlot& in = MatchInputBlock[pad];
    if (tsSideSetupRecord(team)[kButtonMode] == 1) {
        if (in.held & kSingleButton) {
            StrategyButtonArmed[team] = 1;
        } else if (StrategyButtonArmed[team] && (in.released & kSingleButton)) {
            // Disarmed so that one hold gives one toggle; the flag is shared by the team's pads.
            StrategyButtonArmed[team] = 0;
            toggle(team, 1);
        }
        return;
    }
    for (int k = 0; k < 4; k++)
        if (in.pressed & kButtonCommands[k]) toggle(team, 1 << k);
}

bool slotDefined(const uint8_t* rec, int slot) { return rec[TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * slot] != 0; }

}  // namespace

void taiStrategyButtonsReset() { StrategyButtonArmed[0] = StrategyButtonArmed[1] = 0; }

// Flags of 5 (bits 1 and 4) fill entries 0 and 2 with the team's codes and set entries 1 and 3 to
// 0.
void taiRebuildStrategyCodes(int team) {
    team &= 1;
    const uint8_t* rec = tsSideSetupRecord(team);
    for (int k = 0; k < 4; k++)
        ActiveStrategyCodes[team][k] = (teamOrderFlags[team] & (1 << k)) ? rec[kButtonCodes + k] : 0;
}

void taiStrategyButtonStep() {
    // The lock also holds back the rebuild below, so codes, slot and formation stay as they were.
    if (mtStrategyLock) return;
    if (!(netIsActive() && netIsClient())) {
        for (int t = 0; t < 2; t++) {
            const int main = teamMainPad[t];
            if (main < PAD_INPUT_SLOTS) padButtons(main, t);
            // The main pad was handled above; taking it again here would toggle the same press
            // twice and cancel it.
            for (const PadControlRecord& r : PadControlRecords)
                if (r.team == t && r.padSlot < PAD_INPUT_SLOTS && r.padSlot != main) padButtons(r.padSlot, t);
        }
    }
    for (int t = 0; t < 2; t++) {
        taiRebuildStrategyCodes(t);
        uint8_t* rec = tsSideSetupRecord(t);
        bool want11 = false, want12 = false;
        for (uint8_t c : ActiveStrategyCodes[t]) {
            want11 = want11 || c == kSlotBCode;
            want12 = want12 || c == kSlotCCode;
        }
        // Code 11 is tested last and wins over 12 when both slots are defined. If only C is
        // defined, C stays; otherwise slot 0 is used.
        uint8_t slot = 0;
        if (want12 && slotDefined(rec, 2)) slot = 2;
        if (want11 && slotDefined(rec, 1)) slot = 1;
        rec[TS_SIDE_ACTIVE_SLOT] = slot;
        mtApplySideFormation(t);
    }
    plApplyFormationPositions();
}

void taiActivateStrategy(int team, int bit) {
    team &= 1;
    // 16, 32 and 64 become 2, 4 and 8. The lowest set bit then counts, so 6 means button 2, and a
    // value without a usable bit returns unchanged.
    if (bit >= 16) bit >>= 3;
    int k = 0;
    while (k < 3 && !(bit & (1 << k))) k++;
    if (!(bit & (1 << k))) return;
    const uint8_t code = tsSideSetupRecord(team)[kButtonCodes + k];
    // Set before the code is looked at, so the order is on even where the switch leaves early.
    teamOrderFlags[team] |= uint8_t(1 << k);
    switch (code) {
    case 1: case 2: case 3: case 4: case 7: case 8: case 9: teamOrderTimer[team] = 0; break;
    case kOffsideTrapCode: {
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        // Outside situations 0 to 4 and 9 neither the timer nor any behaviour is touched.
        if (s > 4 && s != 9) break;
        const int steps = taiFramesToSteps(120);
        // The timer is a byte: without the cap 300 steps would wrap to 44.
        teamOrderTimer[team] = uint8_t(steps > 255 ? 255 : steps);
        if (!SideOutOfPossession[team]) break;
        for (int i = 1; i <= 22; i++)
            if (i != 1 && i != 12 && mtPersons[i].team == team) aiChangeBehaviour(i, kOffsideTrapBehaviour);
        break;
    }
    default: break;
    }
}
