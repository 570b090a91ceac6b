// The presentation's flow record and its script runner: the script of events
// chosen for the coming match, the event the presentation is playing, the
// phase time-out with the skip buttons and the half-rate switch; and the
// queries the crowd, the commentary and the captions ask of it.
#pragma once
#include <cstdint>

#include "match/camera/campath.h"

enum : uint32_t {
    FLOW_SKIP_LOADER_STEP = 0x4,       ///< the frame driver skips the resource loader step
    FLOW_EVENT16_AS_18 = 0x8,          ///< the builder turned event 16 into 18
    FLOW_ANIMATE_ALL = 0x10,           ///< persons without an active controller move too
    FLOW_SKIP_PERSON_STEPS = 0x20,     ///< the frame driver skips the person steps
    FLOW_EXTRA_ACTORS = 0x80,          ///< the three extra actors are present
    FLOW_STADIUM_ZERO = 0x400,         ///< stadium number 0: the short script is forced
    FLOW_LIGHT_A = 0x800,              ///< lighting variant bits from the stadium scene
    FLOW_STOP = 0x1000,                ///< stop the script after the current event
    FLOW_HALF_RATE = 0x2000,           ///< two frames per logic step
    FLOW_SKIPPED = 0x4000,             ///< the player skipped the current event
    FLOW_LIGHT_B = 0x8000,
    FLOW_NO_WALKOUT = 0x10000,         ///< event 1 becomes 2; events 15, 16, 17 dropped
    FLOW_SHORT = 0x20000,              ///< the short script table
    FLOW_FIRST_ROUND = 0x40000,        ///< first round of a competition
    FLOW_LAST_ROUND = 0x80000,         ///< last round or final of a competition
    FLOW_EXTRAS_OFF = 0x100000,        ///< the stadium's extra weather pieces are off
};

constexpr int FLOW_EVENTS = 28;    ///< event ids 1..28
constexpr int FLOW_ENTRIES = 29;   ///< entries a script can hold
constexpr int FLOW_SCRIPTS = 12;   ///< slots per script table; slot 11 is empty
constexpr int FLOW_PHASES = 17;    ///< phase 0 (none) and phases 1..16
constexpr uint32_t FLOW_SCRIPT_CHOOSE = 12;  ///< `FlowScriptIndex`: choose from the match

struct FlowEventRow {
    uint16_t phase;
    uint16_t seconds;
    uint8_t captionSeconds;
    uint8_t unused;
};
// One script entry: an event id and its four parameter bytes; id 0 ends a script.
struct FlowEntry {
    int16_t id;
    uint8_t p[4];
};

struct MatchFlowState {
    uint32_t flags;
    uint8_t savedFrameStep, savedPresentInterval;
    uint32_t eventBits;   ///< bit (id - 1) set: event id still to be played; 0 = the script is over
    uint32_t cleared;
    uint32_t effectsMask;  ///< the scene-effect parts removed when the presentation ends
    uint16_t phaseStep;    ///< the phase handler's own step (0 when an event starts)
    uint16_t phaseFrame;   ///< frames since the event started
    uint16_t phaseSeconds, captionSeconds;
    uint16_t scriptUsed;   ///< 0..10
    uint8_t entryIndex, entryCount, entryStarted;
    uint8_t entryIds[FLOW_ENTRIES];
    const uint8_t* entryParams[FLOW_ENTRIES];  ///< the script table's parameter bytes, null none
    uint16_t phase, nextPhase;  ///< 0..16, 0 none
    uint8_t params[4], nextParams[4];
    uint8_t personOrder[22];  ///< walk-out order: side A in 0-10, side B in 11-21
    uint8_t setupBytes[2];
    uint8_t perPersonA[22], perPersonB[22];
    uint16_t perPersonC[22], perPersonD[22];
    uint8_t setupBlock[24];
    // The camera shot.
    uint16_t cameraActive, shotNumber, shotVariant;
    float shotLength;  ///< frames
    uint8_t cameraKind;  ///< 0 none, 1 and 2 shot camera, 3 the match camera director
    uint8_t cameraResult;
    // The chooser's inputs.
    uint8_t lightingMode;  ///< 0 force 0x800, 1 clear it, 2 from the scene
    uint8_t variantMode;   ///< 0 random in competitions, 1 force short, 2 force no walk-out
};

extern MatchFlowState MatchFlow;
extern uint8_t FlowStep, FlowSubStep;  ///< the presentation sequencer's step 0..6 and its sub-step
extern uint32_t FlowScriptIndex;       ///< 0..10, or 12: choose from the match
extern uint8_t FlowCameraKind, FlowCameraResult;

extern const FlowEventRow kFlowEvents[FLOW_EVENTS + 1];  // row 0 all zeros
const FlowEntry* mmFlowScript(int shortTable, int slot);  // null for slot 11 and past the table

int mmFlowReset();
uint16_t mmFlowChooseScript();
void mmFlowBuildScript();
void mmFlowRunScript();
int mmFlowPhaseTimeUp();
// Frames until the current phase times out (0 or less once it has).
int mmFlowPhaseFramesLeft();
int mmFlowSkipPressed();  // 0, 1 (button 0x4000 newly pressed) or 2 (button 0x8)
void mmFlowSetFrameRate();
void mmFlowRestoreFrameRate();
void mmFlowHalfRateOn();
void mmFlowHalfRateOff();
void mmFlowEndEvent();    // a phase handler ends the current event
int mmFlowCurrentEvent(); // the current entry's event id, 0 when none plays

// The frame driver of the sequencer's step 2: 1 when the script is over.
int mmFlowStepRun();
void mmFlowPhaseDispatch();
void mmFlowCameraStep();
void mmFlowBuildPersonOrder(uint8_t out[22]);
// The persons of side A with the highest and second highest walk-out key
// (the formation position code; 29 and 30 never count); the number found.
int mmFlowTopWalkOutKeys(uint8_t top[2]);

// The camera shots: 97 shots, each a few variants of a camera path.
constexpr int FLOW_SHOTS = 97;
constexpr int FLOW_SHOT_VARIANTS_MAX = 6;
constexpr uint8_t FLOW_VARIANT_RANDOM = 255;
struct FlowShotVariant {
    CamKeyRecord keys[4];  ///< the camera path for the match camera
    uint16_t flags;        ///< the match camera's flags
    uint8_t mode;          ///< the camera mode; 0 keeps the subject
    uint8_t target;        ///< below 23 a place of the walk-out order, else a subject code
    int8_t path;           ///< negative: path group + 128; positive: an animation clip; 0 neither
    uint8_t unread[3];
    uint32_t param[2];     ///< the two path parameters
    uint8_t speed;         ///< the path speed
    uint8_t spare[3];
};
static_assert(sizeof(FlowShotVariant) == 100);
const FlowShotVariant* mmFlowShotVariant(int shot, int variant);  // null past the shot's variants
uint8_t mmFlowShotVariantCount(int shot);
uint8_t mmFlowShotPathOption(int shot);
// Starts a shot; variant 255 picks one at random. Shots above 96 are ignored.
void mmFlowStartCameraShot(uint8_t shot, float seconds, uint8_t variant);

// The sound and commentary queries; outside modes 9 and 12: 0, -1, -1, false.
uint32_t mmFlowSoundPhaseClass();
int8_t mmFlowCommentaryAllowed();
int8_t mmFlowHostKind();
bool mmFlowStopRequested();

extern uint8_t DemoProgram;  ///< the demonstration program being played: 0, 1 or 2
