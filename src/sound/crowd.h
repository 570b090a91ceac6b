// The stadium crowd: a small engine of 46 tasks stepped once a match frame,
// the 46 reaction sounds of the crowd's size class, the sides' support
// flags, the reaction watchers, the supporters' chants and the crowd state
// code the stadium's animation reads.
#pragma once
#include <cstdint>

struct CrowdTask;
using CrowdTaskFn = void (*)(CrowdTask* task);
using CrowdCheckFn = int (*)(CrowdTask* task);
using CrowdCallbackFn = void (*)();
using CrowdGateFn = int (*)();

struct CrowdTask {
    CrowdTaskFn handler;
    CrowdCheckFn waitCheck;
    uint8_t finished;
    uint8_t waiting;
    uint16_t id;
    uint32_t delay;  // frames before the handler runs again
    CrowdTask* prev;
    CrowdTask* next;
    void* data;
};

enum : int {
    CROWD_TASKS = 46,
    CROWD_REACTIONS = 46,
    CROWD_CALLBACKS = 5,  // init, (empty), step, (empty), exit
};

struct CrowdWork {
    uint8_t installed;
    uint8_t enabled;      // reactions may sound
    uint8_t gatePending;  // the start gate must pass before tasks run
    CrowdCallbackFn callbacks[CROWD_CALLBACKS];
    CrowdGateFn gate;
    CrowdTask* active;  // sentinel heads
    CrowdTask* free;
    CrowdTask activeHead, freeHead;
    CrowdTask nodes[CROWD_TASKS];
    uint32_t reactions[CROWD_REACTIONS];
};
// Behind the work area, kept over an exit: side 0's and side 1's support
// flags, then the crowd class 0..3.
enum : int { CROWD_SIDE_BYTES = 8 };
extern uint8_t crowdSideBytes[CROWD_SIDE_BYTES];

// Crowd reactions by number (the sound of the class's set).
enum : int {
    CR_0_NORM = 0, CR_1_NONE = 1, CR_3_ENTER = 3, CR_4_START = 4, CR_5_BOO_01 = 5, CR_6_BOO_02 = 6,
    CR_7_BOO_03 = 7, CR_8_GOOD_01 = 8, CR_9_GOOD_02 = 9, CR_10_GOOD_03 = 10, CR_11_OH_01 = 11, CR_12_OH_02 = 12,
    CR_13_OH_03 = 13, CR_14_OH_CLAP_01 = 14, CR_15_OH_CLAP_02 = 15, CR_16_OH_CLAP_04 = 16, CR_17_GOAL_PK_01 = 17,
    CR_18_BOO_FUE = 18, CR_19_FOUL_01_PA1 = 19, CR_20_FOUL_01_PA2 = 20, CR_21_FOUL_02_PA1 = 21,
    CR_22_FOUL_02_PA2 = 22, CR_23_OH_BOO_01 = 23, CR_24_OH_BOO_02 = 24, CR_25_OH_BOO_03 = 25, CR_26_CLAP_01 = 26,
    CR_27_EXBOO_01 = 27, CR_28_OH_CLAP_03 = 28, CR_29_GOAL_01 = 29, CR_30_GOAL_02 = 30, CR_31_GOAL_03 = 31,
    CR_32_ANA_01 = 32, CR_33_CLAP_02 = 33, CR_34_END_01 = 34, CR_35_END_02 = 35, CR_36_MORI_01 = 36,
    CR_37_MORI_02 = 37, CR_38_MORI_03 = 38, CR_39_MORI_04 = 39, CR_40_MORI_05 = 40, CR_41_CTL_MORI_PLUS = 41,
    CR_42_CLAP_04 = 42, CR_44_MORI_UP = 44, CR_45_CTL_MORI_PLUS_A = 45,
};

CrowdWork* crowdWork();
uint8_t crowdSideFlag(int n);
int crowdClassOf();
void crowdSupportFlags(uint32_t mode, uint32_t side, uint8_t out[2]);
void crowdSetUp();
int crowdIsSetUp();
void crowdInstall(const CrowdCallbackFn (&callbacks)[CROWD_CALLBACKS]);
void crowdStep();  // every match frame and every frame of the match-flow shell
void crowdCallSlot4();
void crowdExit();
void crowdUninstallFlag();
CrowdTask* crowdAddTask(CrowdTaskFn handler, uint16_t id, void* data);
void crowdSetHandler(CrowdTask* task, CrowdTaskFn handler);
void crowdFinish(CrowdTask* task);
void crowdSetGate(CrowdGateFn check);
int crowdGateReady();
void crowdPlayReaction(int n);
void crowdStopReaction(int n);
void crowdPlayBase();
void crowdStopBase();
void crowdSetEnabled(int on);
void crowdStopControlLoops();
int crowdModeFiveQuiet();
int crowdReactionBusy(int reaction, const CrowdTask* except);  // another task holds the reaction

// The reaction watchers and the chants, started with the engine's tasks.
void crowdStartWatchers();
int crowdWatcherOf(int id);  // 1 while the watcher task of that id runs
void chantSetUp();

// The chant task's record (the commentary reads it).
struct ChantRecord;
using ChantCondFn = int (*)(ChantRecord* r);
enum : int { CHANT_CONDITIONS = 8 };
struct ChantRecord {
    uint32_t count, spare0;
    ChantCondFn conditions[CHANT_CONDITIONS];
    uint32_t age;  // frames since the chant started
    uint32_t base[2];
    uint8_t next[2], spare1[2];
    uint32_t sung[2];
    uint32_t frameRate, oneMinute;
    uint32_t waitCounter;
    uint32_t spare2;
    uint8_t spare3[2];
    uint8_t waitingDone;
    uint8_t spare4;
    uint8_t singingSide;
    uint8_t minuteFlag;
    uint32_t spare5;
};
ChantRecord* crowdGetChantRecord();
uint32_t chantBaseOf(int side);  // the first of the side's five chant FileIds

// The crowd state code 1..95 and the per-channel-pair pattern it implies.
uint32_t crowdGetCode();
void crowdSetCode(uint32_t code);  // 0 keeps the code
uint32_t crowdCodePatterns(uint32_t code, int pair);  // pair 0: channels 0-1, 1: 2-3
int crowdTrigger(int n);  // n 2 answers 1 once after a reset; 0 and 1 set it
void crowdStartCodeTasks();
// 1 after a period end without a decision, 2 once play stops after it, 0 at the match's end.
uint8_t crowdPeriodEnd();
// The competition's tests that ask for its own crowd codes, for game modes
// 1, 2 and 4; none installed: the plain codes.
enum : int { CROWD_REMAP_TESTS = 3 };
using CrowdRemapTestFn = int (*)();
extern CrowdRemapTestFn crowdRemapTests[CROWD_REMAP_TESTS];

// What the crowd asks of the layers above the sound: the match flow and the
// match modes (mode states 9 and 12) and the competition's auto-played scene
// (mode state 13). The program's top fills the table with their owners'
// answers; an entry left empty answers 0.
enum CrowdAsk : int {
    CROWD_ASK_FLOW_STEP,       ///< the match flow's step number
    CROWD_ASK_MODE_TEST,       ///< mode state 12: the match mode lets the flow's codes run
    CROWD_ASK_INTRO_SKIPPED,   ///< the shell skipped the introduction
    CROWD_ASK_SCENE_STATE,     ///< mode state 12's program: 1 a match, 2 the clip reel
    CROWD_ASK_SCENE_RUNNING,   ///< the auto-played scene runs
    CROWD_ASK_SCENE_SIDE,      ///< 1 when the scene is side B's
    CROWD_ASK_SCENE_ENTRANCE,  ///< the scene's entrance
    CROWD_ASK_SCENE_EVENT_A,   ///< the scene's first event
    CROWD_ASK_SCENE_EVENT_B,   ///< the scene's second event
    CROWD_ASK_SCENE_END_A,     ///< the scene's two end tests
    CROWD_ASK_SCENE_END_B,
    CROWD_ASK_RESULT_SEQUENCE,  ///< the result task runs the end-of-period sequence
    CROWD_ASKS,
};
using CrowdAskFn = int (*)();
extern CrowdAskFn crowdAsks[CROWD_ASKS];
int crowdAsk(int n);  // 0 for an empty entry or n out of the table
// Mode state 13's scene code: 88 for side A's scene, 92 for side B's; 0
// outside the scene or while it does not run.
uint32_t crowdSceneCode();

void crowdReset();  // the engine, the chant record and the code back to their load-time zero (tests)

