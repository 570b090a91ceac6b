// The automatic camera director of replays, highlights and presentation
// scenes: small scripts of 12-byte commands, run on two timers, score a
// candidate shot, test whether a cut is allowed now and apply the shot
// through the match camera. Scene code asks it for single cuts.
#pragma once
#include <cstdint>

constexpr int CAM_DIR_CANDIDATES = 26;
constexpr uint8_t CAM_DIR_NOBODY = 26;  // no featured person
constexpr int CAM_DIR_HISTORY = 4, CAM_DIR_RECENT = 4;
constexpr int CAM_DIR_LAST_OPCODE = 53;
constexpr int CAM_DIR_MAX_STEPS = 512;  // commands one run may execute before it gives up

// A script command as scripts are stored: a jump's `a` (and a choice's `b`)
// names a block of the script by its number; a negative one is none.
struct CamDirCommand {
    uint32_t op;
    int32_t a, b;
};
static_assert(sizeof(CamDirCommand) == 12);

struct CamDirBlock {
    const CamDirCommand* commands;
    uint32_t count;
};
// A script: its blocks, run from block 0.
struct CamDirScript {
    const CamDirBlock* blocks;
    uint32_t count;
};

struct CamDirHistoryEntry {
    uint32_t score;
    float clipDistance, viewDistance;
    int8_t mode, pathGroup;
};

// Shot flags.
enum : uint32_t {
    CAM_DIR_SHOT_PATH_1 = 0x1,
    CAM_DIR_SHOT_PATH_2 = 0x2,
    CAM_DIR_SHOT_REVERSE = 0x4,
    CAM_DIR_SHOT_NEAR_CLIP = 0x8,
    CAM_DIR_SHOT_UNRECORDED = 0x10,  ///< the mode is not noted as used
};

struct CamDirStateRecord {
    const CamDirScript* scriptA;
    const CamDirScript* scriptB;
    uint32_t spare;
    float shotMin, shotMax;  ///< seconds
    uint32_t shotScore;
    float smoothing, clipDistance, viewDistance;  ///< negative: leave the camera's
    float paramP1;
    float paramP2;
    uint8_t optionO1;
    int8_t mode, preset, pathGroup, secondMode, animClip, pathOption;  ///< negative: leave
    uint32_t shotFlags;  ///< CAM_DIR_SHOT_
    float shotElapsed, earliestCut, latestCut;
    uint32_t previousScore, shotCount;
    CamDirHistoryEntry history[CAM_DIR_HISTORY];  ///< newest first
    float sequenceTime, sequenceEnd;
    float timerA, timerB;
    uint32_t excludedModes, usedModes;  ///< bit n: mode n
    uint8_t recentModes[CAM_DIR_RECENT];  ///< newest first
    uint8_t phase;
    uint8_t featuredA, featuredB;
    uint8_t groupBaseA, groupBaseB;
    uint8_t interest[CAM_DIR_CANDIDATES], order[CAM_DIR_CANDIDATES];
    uint8_t interest2[CAM_DIR_CANDIDATES], order2[CAM_DIR_CANDIDATES];
    uint32_t seed;  ///< the ticks' own camera numbers
};
extern CamDirStateRecord CamDirState;

// The persons' records the director films by: each the scene data the
// tracker camera refreshes every frame (a flag byte, nonzero while the scene
// gives the person a part, and its word); command 39 mirrors the path of a
// person whose flag is set.
struct CamDirPersonRecord {
    uint8_t flag;
    int32_t word;
};
extern CamDirPersonRecord CamDirPersons[CAM_DIR_CANDIDATES];

// What the director reads of a person that the match keeps elsewhere: the
// squad position class (1 defender, 2 midfielder, 3 forward; 0 none) and the
// flag command 39 tests. The program's own read no class (0) and the flag of
// the person's record above.
struct CamDirPersonReads {
    int (*positionClass)(int person);
    int (*pathFlag)(int person);
};
void camDirSetPersonReads(const CamDirPersonReads* reads);  // null: none

// The camera calls a shot makes, so that a test can trace them; the match
// camera's own are the default.
struct CamDirCameraOps {
    void (*reset)();
    void (*setMode)(int mode);
    void (*setModeSlot)(int mode, int slot);
    void (*setParamP1)(float value, uint8_t option);
    void (*setParamP2)(float value);
    void (*setSmoothing)(float frames);
    void (*setFarClip)(float distance);
    void (*setViewDistance)(float distance);
    void (*startPreset)(int n);
    void (*orFlags)(uint8_t bits);
    void (*playPathGroup)(int options, int group);
    float (*pathLength)();
    int (*hasPathTable)();
    void (*startAnimClip)(int n);
    void (*setAnimEnable)(int on);
    void (*setPathFlags)(uint8_t flags);
    void (*setViewClip)(float nearClip, float farClip);
};
extern const CamDirCameraOps camDirMatchCamera;
void camDirSetCameraOps(const CamDirCameraOps* ops);  // null: the match camera

// The director's own scripts: the main script and the highlight script.
extern const CamDirScript camDirMainScript;
extern const CamDirScript camDirHighlightScript;

void camDirReset();
void camDirClearShot();
void camDirSetScript(const CamDirScript* script);
void camDirTick();
void camDirRunScript(const CamDirScript* script);
// The featured persons (negative: none) and the path group base of person A,
// then the highlight script.
void camDirRunHighlight(int featuredA, int featuredB, int groupBaseA);
int camDirTryCut();
int camDirCanCut();
// rules: {kind, weight} pairs ending with kind 0; scores of persons 0..22.
void camDirAddEventScores(uint8_t scores[], const uint8_t* rules);
void camDirSortByScore(uint8_t order[], const uint8_t keys[], int n);
int camDirFindInsertPos(uint8_t key, const uint8_t keys[], const uint8_t order[], int count);
bool camDirPickCandidate(int8_t* outMode, int n, uint32_t allowed, const uint8_t interest[], const uint8_t order[],
                         int length);
int camDirRandomBit(uint32_t mask);
