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
#include "modes/competition/competition.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"

MatchFlowState MatchFlow;
uint8_t FlowStep, FlowSubStep;
uint32_t FlowScriptIndex;
uint8_t FlowCameraKind, FlowCameraResult;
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

constexpr const FlowEntry* kFullScripts[FLOW_SCRIPTS] = {kFull0, kFull1, kFull2, kFull3, kFull4,  kFull5,
                                                         kFull3, kFull2, kFull8, kFull9, kFull10, nullptr};
constexpr const FlowEntry* kShortScripts[FLOW_SCRIPTS] = {kShort0, kShort1, kShort2, kShort3, kShort4, kShort2,
                                                          kShort3, kShort2, kShort2, kFull9,  kFull10, nullptr};

constexpr uint32_t kSkipButton = 0x4000, kStopButton = 0x8;
constexpr int kTimeUpLead = 12;  // frames before the phase's seconds run out
constexpr int kPads = 8;

uint32_t bit(int id) { return 1u << (id - 1); }
bool inFlowMode() {
    const uint32_t m = sysModeGet(0);
    return m == SYS_MODE_9_MATCH_SHELL || m == SYS_MODE_12_DEMO;
}
int rateDivisor() { return (MatchFlow.flags & FLOW_HALF_RATE) ? 2 : 1; }

int slotByTeams(uint32_t home, uint32_t away) {
    if (home <= 56 && away <= 56) return 0;
    struct Range { uint16_t lo, hi; uint8_t slot; };
    static constexpr Range kRanges[] = {{64, 83, 5}, {84, 103, 7}, {104, 121, 2}, {122, 141, 6}, {142, 159, 3}, {160, 179, 4}};
    for (const Range& r : kRanges)
        if (home >= r.lo && home <= r.hi) return r.slot;
    return 8;
}

int slotByType(int type, uint32_t home, uint32_t away) {
    switch (type) {
    case 40: case 41: case 42: case 43: case 44: case 45: case 46: return 0;
    case 5: case 6: case 8: case 19: case 21: case 23: case 25: case 27:
        return (MatchFlow.flags & FLOW_LAST_ROUND) ? 0 : slotByTeams(home, away);
    case 28: case 30: case 32: case 34:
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
    int side = 0;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.team != 0xFF) side = r.team;
    return side;
}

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
    MatchFlow = MatchFlowState{};
    return 1;
}

uint16_t mmFlowChooseScript() {
    MatchFlowState& f = MatchFlow;
    const uint32_t home = mtMatchSetup.teamId[0], away = mtMatchSetup.teamId[1];
    int type = 255;
    const uint32_t gm = mtGameModeWord;
    if (gm == 1 || gm == 2 || gm == 4 || gm == 14) type = cmpGetCompType();
    if (sysModeGet(0) == SYS_MODE_12_DEMO) type = 255;
    int slot = slotByType(type, home, away);
    // Lighting by the chooser's mode; the scene's own byte is read as 0.
    switch (f.lightingMode) {
    case 0: f.flags |= FLOW_LIGHT_A; break;
    case 1: f.flags &= ~FLOW_LIGHT_A; break;
    default: f.flags = (f.flags | FLOW_LIGHT_A) & ~FLOW_LIGHT_B; break;
    }
    if (mtCfgSide0TopSet()) {
        f.flags |= FLOW_NO_WALKOUT;
    } else if (mtCfgGetSideLevel(playerSide()) <= 1) {
        f.flags &= ~(FLOW_NO_WALKOUT | FLOW_SHORT);
    } else if (gm != 14) {
        const uint32_t r = sysRandom(1000) & 1;
        switch (f.variantMode) {
        case 0:
            if (!(f.flags & (FLOW_FIRST_ROUND | FLOW_LAST_ROUND))) f.flags |= FLOW_SHORT;
            else if (!((r == 0 && slot != 5) || slot == 4)) f.flags |= FLOW_NO_WALKOUT;
            break;
        case 1: f.flags |= FLOW_SHORT; break;
        case 2: f.flags |= FLOW_NO_WALKOUT; break;
        default: break;
        }
    }
    if (mtMatchSetup.stadium == 0) {
        f.flags |= FLOW_SHORT | FLOW_STADIUM_ZERO;
        slot = 5;
    }
    return uint16_t(slot);
}

void mmFlowBuildScript() {
    MatchFlowState& f = MatchFlow;
    uint32_t slot = mmFlowChooseScript();
    if (FlowScriptIndex == FLOW_SCRIPT_CHOOSE) FlowScriptIndex = slot;
    else slot = FlowScriptIndex > FLOW_SCRIPT_CHOOSE ? 10 : FlowScriptIndex;
    f.scriptUsed = uint16_t(slot);
    const FlowEntry* e = mmFlowScript((f.flags & FLOW_SHORT) != 0, int(slot));
    const bool noWalk = (f.flags & FLOW_NO_WALKOUT) != 0;
    int n = 0;
    for (; e && e->id != 0 && n < FLOW_ENTRIES; e++) {
        int id = e->id;
        if (id < 1 || id > FLOW_EVENTS) continue;
        if (id == 1 && noWalk) id = 2;
        if ((id == 15 || id == 17) && noWalk) continue;
        if (id == 16) {
            if (noWalk) continue;
            if ((mmPresTeamClass(mtMatchSetup.teamId[1]) & 0x0C) == 0) {
                id = 18;
                f.flags |= FLOW_EVENT16_AS_18;
            }
        } else if (id == 18 && (noWalk || (f.flags & FLOW_EVENT16_AS_18))) {
            continue;
        }
        f.entryIds[n] = uint8_t(id);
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
        if (f.eventBits & bit(id)) {
            if (!f.entryStarted) {
                const FlowEventRow& row = kFlowEvents[id];
                f.phase = row.phase;
                f.phaseSeconds = row.seconds;
                f.captionSeconds = row.captionSeconds;
                const uint8_t* p = f.entryParams[f.entryIndex];
                for (int i = 0; i < 4; i++) f.params[i] = p ? p[i] : 0;
                const int next = f.entryIndex + 1;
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

void mmFlowEndEvent() {
    const int id = mmFlowCurrentEvent();
    if (id) MatchFlow.eventBits &= ~bit(id);
}

int mmFlowCurrentEvent() {
    const MatchFlowState& f = MatchFlow;
    if (f.eventBits == 0 || f.entryIndex >= f.entryCount) return 0;
    const int id = f.entryIds[f.entryIndex];
    return (id >= 1 && id <= FLOW_EVENTS) ? id : 0;
}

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

int mmFlowPhaseTimeUp() {
    MatchFlowState& f = MatchFlow;
    if (int(f.phaseFrame) >= int(MatchFrameRate) * int(f.phaseSeconds) / rateDivisor() - kTimeUpLead) {
        f.flags &= ~FLOW_SKIPPED;
        return 1;
    }
    switch (mmFlowSkipPressed()) {
    case 1:
        f.flags |= sysModeGet(0) == SYS_MODE_9_MATCH_SHELL ? FLOW_SKIPPED : FLOW_STOP;
        return 1;
    case 2:
        f.flags |= FLOW_STOP;
        return 1;
    default:
        return 0;
    }
}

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
    if (!inFlowMode() || FlowStep != 2) return 0;
    static constexpr uint8_t kClass[FLOW_PHASES] = {0, 1, 1, 1, 2, 2, 2, 4, 4, 5, 5, 7, 8, 3, 6, 7, 8};
    return MatchFlow.phase < FLOW_PHASES ? kClass[MatchFlow.phase] : 3;
}
int8_t mmFlowCommentaryAllowed() {
    if (!inFlowMode()) return -1;
    if (FlowStep == 0 || (FlowStep == 1 && FlowSubStep < 16)) return -1;
    return (MatchFlow.flags & FLOW_SHORT) ? 0 : 1;
}
int8_t mmFlowHostKind() {
    const uint32_t m = sysModeGet(0);
    if (m == SYS_MODE_9_MATCH_SHELL) return 1;
    if (m == SYS_MODE_12_DEMO) return 0;
    return -1;
}
bool mmFlowStopRequested() { return inFlowMode() && FlowStep >= 2 && (MatchFlow.flags & FLOW_STOP) != 0; }

int mfGetPhase() { return inFlowMode() && FlowStep == 2 ? mmFlowCurrentEvent() : 0; }
int mfRunning() { return inFlowMode() ? int(MatchFlow.eventBits != 0) : 0; }
uint8_t mmSceneFlag() { return sysModeGet(0) == SYS_MODE_12_DEMO ? DemoProgram : 0; }
