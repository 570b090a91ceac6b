// The presentation's flow record, its scripts and the runner that plays them
// event by event. A phase handler ends its event by clearing the event's bit;
// the runner then moves to the next entry in the same frame.
#include "matchui/presentation/flow.h"

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "matchui/matchflow.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/offlinematch.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "commentary/lifecycle.h"
#include "match/camera/campath.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/presentation/captions.h"
#include "matchui/presentation/persons.h"
#include "matchui/presentation/phases.h"
#include "render/scenedata.h"
#include "match/core/scene.h"
#include "sound/crowd.h"
#include "sound/matchsound.h"
#include "match/camera/presentcam.h"
#include "match/core/presentseams.h"
#include "matchui/presentation/compcalls.h"

// Chooses a presentation script from the teams, competition and settings, copies it into
// MatchFlow, and plays it entry by entry. mmFlowReset clears the record, mmFlowBuildScript fills
// the entry list and sets one bit per event, and mmFlowStepRun then runs each frame: the runner
// selects the phase, its handler acts and ends the event by clearing the bit, and the camera
// follows. The script is over when no bits remain. The camera shots and the walk-out order at the
// end serve the phase handlers, and MatchFlow is the state that joins these parts.
MatchFlowState MatchFlow;
uint8_t FlowStep, FlowSubStep;
uint32_t FlowScriptIndex;
uint8_t FlowCameraKind, FlowCameraResult;
// Written by the demonstration rotation and read here by mmSceneFlag; it means something only
// while mode 12 is on top.
uint8_t DemoProgram;

// {phase, seconds, caption seconds, unused} by event id.
const FlowEventRow kFlowEvents[FLOW_EVENTS + 1] = {
    {0, 0, 0, 0},
    {1, 6, 6, 0},   {1, 12, 12, 0}, {2, 16, 6, 0},  {2, 16, 20, 0}, {3, 4, 4, 0},   {4, 5, 3, 0},
    {5, 5, 3, 0},   {6, 30, 30, 0}, {6, 30, 30, 0}, {7, 8, 8, 0},   {7, 8, 8, 0},   {8, 4, 8, 0},
    {8, 4, 8, 0},   {8, 4, 6, 0},   {9, 6, 5, 0},   {9, 6, 5, 0},   {10, 6, 5, 0},  {10, 6, 5, 0},
    {11, 18, 6, 0}, {12, 4, 3, 0},  {13, 2, 2, 0},  {13, 2, 2, 0},  {14, 5, 4, 0},  {14, 5, 4, 0},
    {14, 5, 4, 0},  {15, 4, 4, 0},  {15, 4, 4, 0},  {16, 4, 4, 0},
};

namespace {

// The opening every full script shares: stadium, walk-out, line-up.
#define FLOW_OPEN(walk) {3, {0, 0, 0, 0}}, {1, {walk, 0, 0, 0}}, {5, {0, 0, 0, 0}}
// The close every full script shares: kick-off scenes.
#define FLOW_CLOSE {19, {3, 0, 0, 3}}, {20, {3, 1, 0, 1}}, {0, {0, 0, 0, 0}}

// Each entry is an event id with four parameter bytes that the runner copies to MatchFlow.params;
// id 0 ends the list. An event may stand in a script only once, because it has a single bit: a
// second entry would count as finished as soon as the first one ended.
constexpr FlowEntry kFull0[] = {FLOW_OPEN(3), {6, {27, 0, 1, 2}}, {10, {1, 0, 0, 3}}, {11, {2, 1, 0, 3}},
                                {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull1[] = {FLOW_OPEN(3), {6, {27, 0, 15, 2}}, {10, {1, 1, 1, 3}}, {11, {2, 1, 1, 3}},
                                {13, {1, 0, 1, 3}}, {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull2[] = {FLOW_OPEN(3), {6, {27, 0, 3, 2}}, {13, {1, 0, 2, 3}},
                                {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull3[] = {FLOW_OPEN(3), {6, {27, 0, 3, 2}}, {13, {1, 0, 4, 3}},
                                {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull4[] = {FLOW_OPEN(1), {6, {25, 0, 3, 2}}, {13, {1, 0, 3, 3}}, {15, {1, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull5[] = {FLOW_OPEN(3), {7, {27, 0, 6, 2}}, FLOW_CLOSE};
constexpr FlowEntry kFull8[] = {FLOW_OPEN(3), {6, {27, 0, 15, 2}}, {10, {1, 1, 2, 3}}, {11, {2, 1, 2, 3}},
                                {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
constexpr FlowEntry kFull9[] = {FLOW_OPEN(3), {9, {2, 0, 10, 2}}, {14, {2, 0, 0, 3}}, {8, {1, 0, 6, 3}},
                                {13, {1, 0, 5, 3}}, {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, FLOW_CLOSE};
// The only script holding both 16 and 18, which is why mmFlowBuildScript must drop the 18 when it
// has already turned the 16 into one.
constexpr FlowEntry kFull10[] = {FLOW_OPEN(3), {6, {0, 0, 0, 2}}, {7, {3, 0, 14, 3}}, {10, {1, 1, 0, 3}},
                                 {11, {2, 1, 0, 3}}, {13, {1, 0, 5, 3}}, {14, {2, 0, 0, 3}}, {15, {1, 0, 0, 3}},
                                 {16, {2, 0, 0, 3}}, {17, {1, 0, 0, 3}}, {18, {2, 0, 0, 3}}, FLOW_CLOSE};

// The short scripts: stadium, line-up, then the kick-off set-ups.
#define FLOW_SHORT_END {28, {27, 1, 0, 1}}, {0, {0, 0, 0, 0}}
constexpr FlowEntry kShort0[] = {{3, {0, 0, 0, 0}}, {6, {11, 0, 1, 2}}, {23, {27, 0, 0, 3}}, {27, {27, 0, 0, 3}},
                                 FLOW_SHORT_END};
constexpr FlowEntry kShort1[] = {{3, {0, 0, 0, 0}}, {6, {11, 0, 1, 2}}, {13, {1, 0, 2, 3}}, {26, {27, 0, 64, 3}},
                                 {27, {27, 0, 80, 3}}, FLOW_SHORT_END};
constexpr FlowEntry kShort2[] = {{3, {0, 0, 0, 0}}, {6, {11, 0, 1, 2}}, {26, {27, 0, 64, 3}}, {27, {27, 0, 80, 3}},
                                 FLOW_SHORT_END};
constexpr FlowEntry kShort3[] = {{3, {0, 0, 0, 0}}, {6, {11, 0, 1, 2}}, {25, {27, 0, 0, 3}}, {26, {27, 0, 0, 3}},
                                 FLOW_SHORT_END};
constexpr FlowEntry kShort4[] = {{3, {0, 0, 0, 0}}, {6, {25, 0, 1, 2}}, {26, {27, 0, 64, 3}}, {27, {27, 0, 80, 3}},
                                 FLOW_SHORT_END};

// Slots 6 and 7 reuse the scripts of slots 3 and 2. The null at the end yields an empty script,
// which the builder accepts. In the short table, slots 9 and 10 still play the full scripts.
constexpr const FlowEntry* kFullScripts[FLOW_SCRIPTS] = {kFull0, kFull1, kFull2, kFull3, kFull4,  kFull5,
                                                         kFull3, kFull2, kFull8, kFull9, kFull10, nullptr};
constexpr const FlowEntry* kShortScripts[FLOW_SCRIPTS] = {kShort0, kShort1, kShort2, kShort3, kShort4, kShort2,
                                                          kShort3, kShort2, kShort2, kFull9,  kFull10, nullptr};

constexpr uint32_t kSkipButton = 0x4000, kStopButton = 0x8;
constexpr int kTimeUpLead = 12;  // frames before the phase's seconds run out
constexpr int kPads = 8;

// Event ids start at 1, so id 28 takes bit 27. Id 0 must be filtered out first, as it would shift
// by a negative amount, and the 32-bit word leaves room for ids up to 32.
uint32_t bit(int id) { return 1u << (id - 1); }
bool inFlowMode() {
    const uint32_t m = sysModeGet(0);
    return m == SYS_MODE_9_MATCH_SHELL || m == SYS_MODE_12_DEMO;
}
// At half rate a second has half as many frames, so phase lengths and shot lengths are divided by
// this.
int rateDivisor() { return (MatchFlow.flags & FLOW_HALF_RATE) ? 2 : 1; }

int slotByTeams(uint32_t home, uint32_t away) {
    // Outside this case the home team alone decides. 64 against 70 gives slot 5, and 187 against
    // 189 gives 8; 30 against 70 also gives 8, because 30 lies in none of the ranges.
    if (home <= 56 && away <= 56) return 0;
    struct Range { uint16_t lo, hi; uint8_t slot; };
    static constexpr Range kRanges[] = {{64, 83, 5}, {84, 103, 7}, {104, 121, 2}, {122, 141, 6}, {142, 159, 3}, {160, 179, 4}};
    for (const Range& r : kRanges)
        if (home >= r.lo && home <= r.hi) return r.slot;
    return 8;
}

// Reads FLOW_LAST_ROUND from MatchFlow, so the round flags must be set before the call. Type 255,
// used without a competition and in the demonstration, falls to the default and is decided by the
// teams.
int slotByType(int type, uint32_t home, uint32_t away) {
    switch (type) {
    case 40: case 41: case 42: case 43: case 44: case 45: case 46: return 0;
    case 5: case 6: case 8: case 19: case 21: case 23: case 25: case 27:
        return (MatchFlow.flags & FLOW_LAST_ROUND) ? 0 : slotByTeams(home, away);
    case 28: case 30: case 32: case 34:
        // A variant byte outside 0 to 3, such as the 255 reported without a career area, gives
        // slot 8.
        switch (cmpGetByte101082()) {
        case 0: return 2;
        case 1: return 4;
        case 2: return 6;
        case 3: return 5;
        default: return 8;
        }
    case 29: case 33: case 39: return 8;
    case 36: case 37: case 38: return 1;
    default: return slotByTeams(home, away);
    }
}

// The player's side: the owner pads first, then the last pad record with a side.
int playerSide() {
    if (mmSideOwnerPad(0) != 0xFF) return 0;
    if (mmSideOwnerPad(1) != 0xFF) return 1;
    // Side 0 is the answer when no record has a side. With several, the last record wins.
    int side = 0;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.team != 0xFF) side = r.team;
    return side;
}

// Clearing eventBits is what makes mmFlowStepRun report the end; clearing both phases keeps the
// dispatcher from calling a handler again.
void stopScript() {
    MatchFlow.eventBits = 0;
    MatchFlow.phaseFrame = 0;
    MatchFlow.entryStarted = 0;
    MatchFlow.nextPhase = 0;
    MatchFlow.phase = 0;
}

}  // namespace

const FlowEntry* mmFlowScript(int shortTable, int slot) {
    if (slot < 0 || slot >= FLOW_SCRIPTS) return nullptr;
    return (shortTable ? kShortScripts : kFullScripts)[slot];
}

int mmFlowReset() {
    // Wipes the saved frame step and present interval too, so mmFlowRestoreFrameRate has to run
    // before a reset, not after it.
    MatchFlow = MatchFlowState{};
    mmPresLoaderReset();
    return 1;
}

// Returns the slot and, as a side effect, sets the flags that mmFlowBuildScript filters by. The
// round and extras flags are only ever added here, so it relies on a record that mmFlowReset has
// cleared.
uint16_t mmFlowChooseScript() {
    MatchFlowState& f = MatchFlow;
    const uint32_t home = mtMatchSetup.teamId[0], away = mtMatchSetup.teamId[1];
    int type = 255;
    const uint32_t gm = mtGameModeWord;
    const int sceneByte = fxSceneGetByte16();
    // These modes set the round flags as well as the type, and a first round takes precedence over
    // a last one. Mode 14 takes the type alone and later skips the variant choice.
    if (gm == 1 || gm == 2 || gm == 4) {
        if (cmpIsFirstRound()) f.flags |= FLOW_FIRST_ROUND;
        else if (cmpIsLastRound() || cmpIsFinalMatch()) f.flags |= FLOW_LAST_ROUND;
        type = cmpGetCompType();
    } else if (gm == 14) {
        type = cmpGetCompType();
    }
    if (mtStadiumExtrasOff()) f.flags |= FLOW_EXTRAS_OFF;
    // Overrides whatever type was read above, so a demonstration's script depends on its preset
    // teams.
    if (sysModeGet(0) == SYS_MODE_12_DEMO) type = 255;
    int slot = slotByType(type, home, away);
    // Modes 0 and 1 force the first lighting flag on or off and leave FLOW_LIGHT_B alone; mode 2
    // sets both from the scene byte. Other values change nothing.
    switch (f.lightingMode) {
    case 0: f.flags |= FLOW_LIGHT_A; break;
    case 1: f.flags &= ~FLOW_LIGHT_A; break;
    case 2:
        // The stadium scene's lighting byte: 0 the first variant, 8 both, others neither.
        if (sceneByte == 0) f.flags = (f.flags | FLOW_LIGHT_A) & ~FLOW_LIGHT_B;
        else if (sceneByte == 8) f.flags |= FLOW_LIGHT_A | FLOW_LIGHT_B;
        else f.flags &= ~(FLOW_LIGHT_A | FLOW_LIGHT_B);
        break;
    default: break;
    }
    if (mtCfgSide0TopSet()) {
        f.flags |= FLOW_NO_WALKOUT;
    } else if (mtCfgGetSideLevel(playerSide()) <= 1) {
        f.flags &= ~(FLOW_NO_WALKOUT | FLOW_SHORT);
    } else if (gm != 14) {
        const uint32_t r = sysRandom(1000) & 1;
        switch (f.variantMode) {
        case 0:
            // Matches that are neither a first nor a last round get the short script. For the
            // others slot 4 keeps the walk-out, slot 5 loses it, and the remaining slots keep it
            // only when the random bit is 0.
            if (!(f.flags & (FLOW_FIRST_ROUND | FLOW_LAST_ROUND))) f.flags |= FLOW_SHORT;
            else if (!((r == 0 && slot != 5) || slot == 4)) f.flags |= FLOW_NO_WALKOUT;
            break;
        case 1: f.flags |= FLOW_SHORT; break;
        case 2: f.flags |= FLOW_NO_WALKOUT; break;
        default: break;
        }
    }
    // Comes last so that it overrides the earlier choice: stadium 0 plays short slot 5, which is
    // the same list as short slot 2.
    if (mtMatchSetup.stadium == 0) {
        f.flags |= FLOW_SHORT | FLOW_STADIUM_ZERO;
        slot = 5;
    }
    return uint16_t(slot);
}

void mmFlowBuildScript() {
    MatchFlowState& f = MatchFlow;
    // Called even when FlowScriptIndex already names a script, because the flags it sets are
    // needed below.
    uint32_t slot = mmFlowChooseScript();
    // The choice is written back, so a later build repeats the same slot until FlowScriptIndex is
    // set to FLOW_SCRIPT_CHOOSE again. A value above that marker selects slot 10.
    if (FlowScriptIndex == FLOW_SCRIPT_CHOOSE) FlowScriptIndex = slot;
    else slot = FlowScriptIndex > FLOW_SCRIPT_CHOOSE ? 10 : FlowScriptIndex;
    f.scriptUsed = uint16_t(slot);
    const FlowEntry* e = mmFlowScript((f.flags & FLOW_SHORT) != 0, int(slot));
    const bool noWalk = (f.flags & FLOW_NO_WALKOUT) != 0;
    int n = 0;
    for (; e && e->id != 0 && n < FLOW_ENTRIES; e++) {
        int id = e->id;
        if (id < 1 || id > FLOW_EVENTS) continue;
        // Event 2 belongs to the same phase as event 1 but lasts 12 seconds instead of 6; the
        // entry's own parameters are kept.
        if (id == 1 && noWalk) id = 2;
        if ((id == 15 || id == 17) && noWalk) continue;
        if (id == 16) {
            if (noWalk) continue;
            // The two special ids are looked up as team 16, since the class word is only read for
            // ids up to 56. If bits 0x0C of that word are clear, event 16 of phase 9 becomes event
            // 18 of phase 10.
            uint32_t away = mtMatchSetup.teamId[1];
            if (away == 0xFFFC || away == 0xFFFD) away = 16;
            // Teams past the class table keep their own side walk-out.
            if (away <= 56 && (mmPresClassWord(away) & 0x0C) == 0) {
                id = 18;
                f.flags |= FLOW_EVENT16_AS_18;
            }
        } else if (id == 18 && (noWalk || (f.flags & FLOW_EVENT16_AS_18))) {
            continue;
        }
        f.entryIds[n] = uint8_t(id);
        // Only the pointer is kept. The script tables are static, so it stays valid for as long as
        // the flow runs.
        f.entryParams[n] = e->p;
        n++;
    }
    for (int i = n; i < FLOW_ENTRIES; i++) {
        f.entryIds[i] = 0;
        f.entryParams[i] = nullptr;
    }
    f.entryIndex = 0;
    f.entryCount = uint8_t(n);
    f.eventBits = 0;
    // Short script 0 holds events 3, 6, 23, 27 and 28, so entryCount becomes 5 and eventBits
    // 0x0C400024.
    for (int i = 0; i < n; i++) f.eventBits |= bit(f.entryIds[i]);
}

void mmFlowRunScript() {
    MatchFlowState& f = MatchFlow;
    // Each pass either plays the current entry or moves past a finished one.
    for (int guard = 0; guard <= FLOW_ENTRIES; guard++) {
        if (f.entryIndex >= f.entryCount) {
            stopScript();
            return;
        }
        const int id = f.entryIds[f.entryIndex];
        if (id == 0) {
            f.phaseStep = 0;
            f.phaseFrame = 0;
            f.entryStarted = 0;
            f.entryIndex++;
            continue;
        }
        // A set bit means the event is still to be played or is playing. entryStarted makes the
        // set-up below run once per entry, while phaseFrame counts every frame and reads 1 on the
        // first.
        if (f.eventBits & bit(id)) {
            if (!f.entryStarted) {
                const FlowEventRow& row = kFlowEvents[id];
                f.phase = row.phase;
                f.phaseSeconds = row.seconds;
                f.captionSeconds = row.captionSeconds;
                const uint8_t* p = f.entryParams[f.entryIndex];
                for (int i = 0; i < 4; i++) f.params[i] = p ? p[i] : 0;
                const int next = f.entryIndex + 1;
                // Looks one entry ahead so that the next phase and its parameters are known while
                // this one plays. At the end of the list, or if that event's bit is already clear,
                // nextPhase is 0.
                const int nid = next < f.entryCount ? f.entryIds[next] : 0;
                if (nid != 0 && (f.eventBits & bit(nid))) {
                    f.nextPhase = kFlowEvents[nid].phase;
                    const uint8_t* q = f.entryParams[next];
                    for (int i = 0; i < 4; i++) f.nextParams[i] = q ? q[i] : 0;
                } else {
                    f.nextPhase = 0;
                }
                f.entryStarted = 1;
            }
            f.phaseFrame++;
            break;
        }
        f.entryStarted = 0;
        // A stop takes effect only here, after the current handler has cleared its event. It drops
        // the remaining events, and the flag is used up.
        if (f.flags & FLOW_STOP) {
            f.eventBits = 0;
            f.phaseFrame = 0;
            f.flags &= ~FLOW_STOP;
            f.nextPhase = 0;
            f.phase = 0;
            break;
        }
        f.phaseStep = 0;
        f.phaseFrame = 0;
        f.entryIndex++;
    }
    if (f.eventBits == 0) {
        f.nextPhase = 0;
        f.phase = 0;
    }
}

// Only clears the bit. The runner comes before the phase dispatch in a frame, so the move to the
// next entry happens in the next frame.
void mmFlowEndEvent() {
    const int id = mmFlowCurrentEvent();
    if (id) MatchFlow.eventBits &= ~bit(id);
}

// Goes by the entry index and not by the entry's own bit: after mmFlowEndEvent it still returns
// the ended event until the runner advances, unless that was the last bit.
int mmFlowCurrentEvent() {
    const MatchFlowState& f = MatchFlow;
    if (f.eventBits == 0 || f.entryIndex >= f.entryCount) return 0;
    const int id = f.entryIds[f.entryIndex];
    return (id >= 1 && id <= FLOW_EVENTS) ? id : 0;
}

// Returns 1 for skip and 2 for stop, and skip wins if both are pressed on the same pad. Pad 0 is
// consulted only when no record has a usable pad, as in a demonstration.
int mmFlowSkipPressed() {
    bool anyPad = false;
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot >= kPads) continue;
        anyPad = true;
        if (padTrigAll(r.padSlot, kSkipButton)) return 1;
        if (padTrigAll(r.padSlot, kStopButton)) return 2;
    }
    if (!anyPad) {
        if (padTrigAll(0, kSkipButton)) return 1;
        if (padTrigAll(0, kStopButton)) return 2;
    }
    return 0;
}

int mmFlowPhaseFramesLeft() {
    const MatchFlowState& f = MatchFlow;
    // A phase of 6 seconds at a frame rate of 60 runs out at frame 348, which is 360 less the lead
    // of 12; at half rate it is frame 168. The result can go negative.
    return int(MatchFrameRate) * int(f.phaseSeconds) / rateDivisor() - kTimeUpLead - int(f.phaseFrame);
}

int mmFlowPhaseTimeUp() {
    MatchFlowState& f = MatchFlow;
    // Time is checked before the pads, so a press on the expiring frame is not read, and a phase
    // that runs out normally clears the mark of an earlier skip.
    if (mmFlowPhaseFramesLeft() <= 0) {
        f.flags &= ~FLOW_SKIPPED;
        return 1;
    }
    switch (mmFlowSkipPressed()) {
    case 1:
        // In the match shell the skip button ends just this phase. In the demonstration it stops
        // the whole script, as the stop button does in both.
        f.flags |= sysModeGet(0) == SYS_MODE_9_MATCH_SHELL ? FLOW_SKIPPED : FLOW_STOP;
        return 1;
    case 2:
        f.flags |= FLOW_STOP;
        return 1;
    default:
        return 0;
    }
}

// Must be paired with mmFlowRestoreFrameRate: calling it twice in a row would save the
// presentation's own values of 2 and 1 over the original ones.
void mmFlowSetFrameRate() {
    MatchFlow.savedFrameStep = uint8_t(pcGetFrameStep());
    MatchFlow.savedPresentInterval = uint8_t(pcGetPresentInterval());
    pcSetFrameStep(2);
    pcSetPresentInterval(1);
    MatchFlow.flags &= ~FLOW_HALF_RATE;
}
void mmFlowRestoreFrameRate() {
    pcSetFrameStep(MatchFlow.savedFrameStep);
    pcSetPresentInterval(MatchFlow.savedPresentInterval);
    MatchFlow.flags &= ~FLOW_HALF_RATE;
}
// Doubling the present interval goes together with the flag, which makes rateDivisor halve the
// frame counts; changing one without the other would alter how long phases last.
void mmFlowHalfRateOn() {
    pcSetFrameStep(2);
    pcSetPresentInterval(2);
    MatchFlow.flags |= FLOW_HALF_RATE;
}
void mmFlowHalfRateOff() {
    pcSetFrameStep(2);
    pcSetPresentInterval(1);
    MatchFlow.flags &= ~FLOW_HALF_RATE;
}

// ---- the queries ----

uint32_t mmFlowSoundPhaseClass() {
    // Class 0 means no presentation is playing. Event 19, for example, runs in phase 11 and so
    // gives class 7; a phase beyond the table gives 3.
    if (!inFlowMode() || FlowStep != 2) return 0;
    static constexpr uint8_t kClass[FLOW_PHASES] = {0, 1, 1, 1, 2, 2, 2, 4, 4, 5, 5, 7, 8, 3, 6, 7, 8};
    return MatchFlow.phase < FLOW_PHASES ? kClass[MatchFlow.phase] : 3;
}
int8_t mmFlowCommentaryAllowed() {
    if (!inFlowMode()) return -1;
    // Nothing is allowed until the loading step has reached sub-step 16. From there the answer is
    // 0 for the short script and 1 for the full one.
    if (FlowStep == 0 || (FlowStep == 1 && FlowSubStep < 16)) return -1;
    return (MatchFlow.flags & FLOW_SHORT) ? 0 : 1;
}
int8_t mmFlowHostKind() {
    const uint32_t m = sysModeGet(0);
    if (m == SYS_MODE_9_MATCH_SHELL) return 1;
    if (m == SYS_MODE_12_DEMO) return 0;
    return -1;
}
// True only from the press until the runner uses up FLOW_STOP, so a caller has to poll it each
// frame.
bool mmFlowStopRequested() { return inFlowMode() && FlowStep >= 2 && (MatchFlow.flags & FLOW_STOP) != 0; }

// The crowd's flow step codes are the sound phase classes.
int mfGetStep() { return int(mmFlowSoundPhaseClass()); }
// Despite its name this returns the event id and not the phase number.
int mfGetPhase() { return inFlowMode() && FlowStep == 2 ? mmFlowCurrentEvent() : 0; }
int mfRunning() { return inFlowMode() ? int(MatchFlow.eventBits != 0) : 0; }
// A result of 0 stands both for the presentation program and for being outside the demonstration.
uint8_t mmSceneFlag() { return sysModeGet(0) == SYS_MODE_12_DEMO ? DemoProgram : 0; }

// ---- the frame driver ----

int mmFlowStepRun() {
    // Persons are advanced before the runner, so they move once more under the phase of the
    // previous frame. The runner must precede the dispatch, which uses the phase it selects, and
    // the camera comes after the handlers because they may start a shot.
    if (!(MatchFlow.flags & FLOW_SKIP_PERSON_STEPS)) {
        mmPresMotionAdvanceAll();
        mmPresPersonStepAll();
        mmPresMoveAll();
    }
    mmFlowRunScript();
    if (!(MatchFlow.flags & FLOW_SKIP_LOADER_STEP)) mmPresLoaderStep();
    mmFlowPhaseDispatch();
    mmFlowCameraStep();
    mmCaptionRunner();
    cmtTick();
    crowdStep();
    sndMatchMusicStep();
    return MatchFlow.eventBits == 0 ? 1 : 0;
}

void mmFlowPhaseDispatch() {
    const uint16_t phase = MatchFlow.phase;
    // Phase 0 means nothing to play, and the upper limit keeps the index inside the handler table.
    if (phase == 0 || phase >= FLOW_PHASES) return;
    mmFlowPhaseTable[phase]();
}

void mmFlowCameraStep() {
    switch (MatchFlow.cameraKind) {
    case 1:
    case 2: MatchFlow.cameraResult = camUpdate(); break;
    case 3: camSceneModeStep(); break;
    default: break;
    }
}

// ---- the camera shots ----

namespace {

constexpr int kShotCount = FLOW_SHOTS;
constexpr uint8_t kMirrorSide = 6;  // the second shot of a side pair plays its path mirrored and backwards
constexpr uint8_t kCamKindKeys4 = 3;  // a key path of four keys

// The counts must not exceed FLOW_SHOT_VARIANTS_MAX, the width of gVariants.
uint8_t variantCount(int shot) {
    switch (shot) {
    case 16: return 6;
    case 37: return 2;
    case 85: case 96: return 1;
    default: return 3;
    }
}

// The shot whose variant array a shot plays: side pairs share one, and so do 50-53 and 72-75.
int arrayOf(int shot) {
    // The two groups of four are tested before the pair rule, which would split them: 53 gives 50
    // and not 52. An ordinary pair such as 56 and 57 shares array 56.
    if (shot >= 50 && shot <= 53) return 50;
    if (shot >= 72 && shot <= 75) return 72;
    if (shot >= 42 && shot <= 83) return shot & ~1;
    return shot;
}

uint8_t pathOption(int shot) {
    // Mostly the odd shot of a pair, but for 60, 62 and 82 it is the even one, so the list cannot
    // be replaced by a parity test.
    static constexpr uint8_t kMirrored[] = {43, 45, 47, 49, 51, 53, 55, 57, 59, 60, 62,
                                            65, 67, 69, 71, 73, 75, 77, 79, 81, 82};
    for (uint8_t s : kMirrored)
        if (s == shot) return kMirrorSide;
    return 0;
}

// Where a family of shots looks: the eye at the start and the end of the
// path, and the point it looks at, in pitch units (y negative is up).
struct ShotFrame {
    int16_t eye0[3], eye1[3];
    int16_t target[3];
    float shot;  // the negated shot size
};
// By shot family: the stadium from high, the walk-out from the tunnel side,
// the groups from the pitch as they come out of the tunnel (it stands
// beyond the near touchline, at z 8729, and they walk in to about z 4500),
// the line-up along the halfway line, close rows, the photo and huddle, the
// featured player, the officials' line (at about z 5800-6100, before the
// near stand) and the kick-off set-ups.
const ShotFrame kFamilies[] = {
    {{-16000, -6000, 15000}, {16000, -6000, 15000}, {0, -200, 0}, -9000.0f},     // 0 stadium, high pan
    {{-3000, -600, 12500}, {3000, -500, 11500}, {0, -180, 7000}, -3200.0f},      // 1 walk-out
    {{-2200, -700, 2600}, {-1200, -600, 3200}, {0, -220, 6600}, -3600.0f},       // 2 groups
    {{-4500, -300, 3500}, {4500, -300, 3500}, {0, -180, 0}, -2600.0f},           // 3 line-up
    {{-2200, -250, 2600}, {2200, -250, 2600}, {0, -170, 0}, -1500.0f},           // 4 rows
    {{0, -400, 3200}, {0, -380, 2600}, {0, -170, 0}, -1800.0f},                  // 5 photo and huddle
    {{600, -220, 900}, {-600, -220, 900}, {0, -180, 0}, -500.0f},                // 6 featured player
    {{-1800, -420, 2600}, {1800, -380, 2900}, {300, -200, 5950}, -1600.0f},      // 7 officials
    {{-7000, -2500, 7500}, {-3000, -1200, 4500}, {0, -100, 0}, -4200.0f},        // 8 kick-off
};
// Called with the array number from arrayOf, and no shared array crosses a family boundary, so
// both shots of a pair get the same framing.
int familyOf(int shot) {
    if (shot <= 16) return shot == 6 || shot == 7 || shot == 14 || shot == 15 || (shot >= 8 && shot <= 13) ? 1 : 0;
    if (shot <= 41) return 2;
    if (shot <= 59) return 3;
    if (shot <= 75) return 4;
    if (shot <= 84) return 5;
    if (shot == 85) return 6;
    if (shot <= 88) return 7;
    return 8;
}

// Starts zeroed and is filled on demand; a last key time other than 1 marks a variant that has not
// been built.
FlowShotVariant gVariants[kShotCount][FLOW_SHOT_VARIANTS_MAX];

// Spreads four keys evenly from eye0 to eye1. For the stadium family the x values are -16000,
// -5333, 5333 and 16000; variant 1 adds 900 to x and takes 150 from y. The largest offset, 4500
// for variant 5, still fits 16 bits.
void buildVariant(FlowShotVariant& v, int array, int n) {
    const ShotFrame& f = kFamilies[familyOf(array)];
    // Each variant comes in from a little further round and higher.
    const int16_t swing = int16_t(900 * n), lift = int16_t(-150 * n);
    for (int k = 0; k < 4; k++) {
        CamKeyRecord& key = v.keys[k];
        const float t = float(k) / 3.0f;
        for (int i = 0; i < 3; i++) {
            const float e = float(f.eye0[i]) + (float(f.eye1[i]) - float(f.eye0[i])) * t;
            key.eye[i] = int16_t(e);
            key.target[i] = f.target[i];
        }
        key.eye[0] = int16_t(key.eye[0] + swing);
        key.eye[1] = int16_t(key.eye[1] + lift);
        key.shot = f.shot;
        key.time = t;
    }
    // Exactly 1, because mmFlowShotVariant compares against it to see that the variant is built.
    v.keys[3].time = 1.0f;
    v.flags = 0;
    v.mode = 0;    // keep the subject
    v.target = 23;
    v.path = 0;    // the key path itself
    v.param[0] = v.param[1] = 0;
    v.speed = 0;
}

}  // namespace

// Builds a variant on first use and returns a pointer into the shared table. Mirrored shots return
// the same record as their partner; the mirroring comes from pathOption when the shot starts.
// Out-of-range numbers give null.
const FlowShotVariant* mmFlowShotVariant(int shot, int variant) {
    if (shot < 0 || shot >= kShotCount || variant < 0 || variant >= variantCount(shot)) return nullptr;
    FlowShotVariant& v = gVariants[arrayOf(shot)][variant];
    if (v.keys[3].time != 1.0f) buildVariant(v, arrayOf(shot), variant);
    return &v;
}
uint8_t mmFlowShotVariantCount(int shot) { return shot >= 0 && shot < kShotCount ? variantCount(shot) : 0; }
uint8_t mmFlowShotPathOption(int shot) { return shot >= 0 && shot < kShotCount ? pathOption(shot) : 0; }

void mmFlowStartCameraShot(uint8_t shot, float seconds, uint8_t variant) {
    if (shot >= kShotCount) return;
    MatchFlowState& f = MatchFlow;
    const uint8_t count = variantCount(shot);
    // An explicit variant is reduced by the count too, so number 4 of a shot with three variants
    // plays variant 1 and the lookup below cannot miss.
    const uint32_t pick = variant == FLOW_VARIANT_RANDOM ? sysRandom(100) : variant;
    f.shotNumber = shot;
    f.shotVariant = uint16_t(pick % count);
    // Counted at 60 frames per second regardless of MatchFrameRate: 6 seconds make 360 frames, or
    // 180 at half rate.
    f.shotLength = seconds * 60.0f / float(rateDivisor());
    const FlowShotVariant* v = mmFlowShotVariant(shot, f.shotVariant);
    camSetShotSize(0.0f);
    if (v->mode != 0) {
        // Targets below 23 are places in the person order, so the shot follows whoever stands
        // there; higher values are passed on as they are.
        const int subject = v->target < 23 ? f.personOrder[v->target] : v->target;
        camSetSubject(subject);
    }
    camSetOption(v->mode);
    const uint8_t option = pathOption(shot);
    // A negative path names a path group, with -128 for group 0 and -1 for group 127. Zero plays
    // the four keys, and a positive value also starts an animation clip. Variants from
    // buildVariant have path 0.
    if (v->path < 0) {
        camPlayPathGroup(camGetOption(), v->path + 128);
        camSetPathFlags(option);
    } else {
        camStartPath(camGetOption(), kCamKindKeys4, v, option, uint16_t(f.shotLength));
        camSetPathParams(v->param[0], v->param[1], v->speed);
        if (v->path > 0) {
            camStartAnimClip(v->path);
            camSetAnimEnable(1);
        }
    }
    camSetFlags(0);
    uint16_t flags = v->flags;
    // The wide camera kind swaps the two framing flags when only one is set.
    if (camGetKind() == 6 && (((flags & 4) != 0) != ((flags & 8) != 0))) flags ^= 0xC;
    mtSetCameraFlags(flags);
    // Clears the outcome of the previous shot, and kind 1 makes mmFlowCameraStep call camUpdate
    // from now on.
    f.cameraResult = 0;
    f.cameraKind = 1;
    f.cameraActive = 1;
}

// ---- the walk-out order ----

namespace {

// Formation position codes that never lead the walk-out.
constexpr int kWalkOutKeyIgnoredA = 29, kWalkOutKeyIgnoredB = 30;

bool personUsable(int person) {
    const SquadParamRecord* s = mtPersonSquad(mtPerson(uint32_t(person)));
    return s && s->usable;
}
bool personCaptain(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->squadSlot == mtTeamBlock[p->team & 1].captain;
}

}  // namespace

// Fills 11 places per side: the leader, the other usable persons in random order, and the unusable
// ones at the end. If person 4 alone is unusable, place 10 holds 4 and places 0 to 9 the rest.
void mmFlowBuildPersonOrder(uint8_t out[22]) {
    for (int side = 0; side < 2; side++) {
        uint8_t* o = out + 11 * side;
        const int first = 1 + 11 * side;
        uint8_t usable[11];
        int nu = 0, back = 10;
        for (int i = 0; i < 11; i++) {
            const int person = first + i;
            if (personUsable(person)) usable[nu++] = uint8_t(person);
            else o[back--] = uint8_t(person);
        }
        // The places are already filled from the back, so a side without usable persons still has
        // a complete order, only without a leader.
        if (nu == 0) continue;
        // The first usable person leads unless the captain is among the usable ones.
        int lead = usable[0];
        for (int i = 0; i < nu; i++)
            if (personCaptain(usable[i])) lead = usable[i];
        o[0] = uint8_t(lead);
        int at = 1;
        for (int i = 0; i < nu; i++)
            if (usable[i] != lead) o[at++] = usable[i];
        // Shuffles places 1 to nu - 1 by swapping each with itself or a later one; place 0 is left
        // out so that the leader stays in front.
        for (int i = 1; i <= nu - 2; i++) {
            const int j = i + int(sysRandom(uint16_t(nu - i)));
            const uint8_t t = o[i];
            o[i] = o[j];
            o[j] = t;
        }
    }
    // Side A's two highest walk-out keys walk right behind the leader.
    uint8_t top[2];
    const int found = mmFlowTopWalkOutKeys(top);
    // The keys come from persons 1 to 11, so the second side finds no match and keeps its order.
    // Starting at k = 1 leaves a leader who holds a top key in front, and an unusable holder is
    // not found at all.
    for (int side = 0; side < 2; side++) {
        uint8_t* o = out + 11 * side;
        int nu = 0;
        while (nu < 11 && o[nu] && personUsable(o[nu])) nu++;
        for (int t = 0; t < found; t++)
            for (int k = 1; k < nu; k++)
                if (o[k] == top[t]) {
                    o[k] = o[t + 1];
                    o[t + 1] = top[t];
                    break;
                }
    }
}

// Keeps the best two in a single pass and returns how many were found, 0 to 2; a place without a
// person stays 0. With keys 5, 9 and 9 for persons 1 to 3, the result is 2 and then 3.
int mmFlowTopWalkOutKeys(uint8_t top[2]) {
    int key[2] = {-1, -1};
    top[0] = top[1] = 0;
    for (int person = 1; person <= 11; person++) {
        const int k = mtPerson(uint32_t(person))->formationPos;
        if (k == kWalkOutKeyIgnoredA || k == kWalkOutKeyIgnoredB) continue;
        // Strictly higher: a tie keeps the earlier person.
        if (k > key[0]) {
            key[1] = key[0], top[1] = top[0];
            key[0] = k, top[0] = uint8_t(person);
        } else if (k > key[1]) {
            key[1] = k, top[1] = uint8_t(person);
        }
    }
    return (key[0] >= 0) + (key[1] >= 0);
}
