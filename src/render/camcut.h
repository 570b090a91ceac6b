// The stadium's camera-cut lists: straight-line camera moves of eye, target
// and screen distance, each opened by a command stream that shows or hides
// stadium layers and model parts and starts effects parts; played once or
// in a loop by the match camera's stadium shots.
#pragma once
#include <cstdint>

// The list as loaded (little-endian): i32 count, then count u32 offsets of
// the cuts from the list's start.
constexpr uint32_t FX_CUT_LIST_HEAD = 4;
constexpr int FX_CUT_MAX = 64;  // cuts a list may hold
constexpr uint32_t FX_CUT_END = 0xff000001u, FX_CUT_HIDE_LAYERS = 0xff000002u, FX_CUT_HIDE_PARTS = 0xff000003u,
                   FX_CUT_START_PARTS = 0xff000004u;
constexpr uint32_t FX_CUT_COMMAND_BASE = 0xff000000u;  // words at or above are commands
constexpr int FX_CUT_LAYERS = 27, FX_CUT_MODEL_PARTS = 10;
// The parts every cut's stream starts with off: side flags, ribbons, side
// banner, smoke, flare, flashes, fireworks, paper throw, paper streamers.
constexpr uint32_t FX_CUT_STREAM_PARTS = 0x1cde;

// One cut as it lies in the list (68 bytes, then its command stream).
struct FxCutRecord {
    uint32_t spare0;    ///< carried, not read
    int32_t duration;   ///< frames; the cut shows frames 0..duration
    float dist0;        ///< screen distance at the start
    float eye0[3], target0[3];
    float dist1;        ///< screen distance at the end
    float eye1[3], target1[3];
    uint32_t spare64;   ///< carried, not read
};
static_assert(sizeof(FxCutRecord) == 68);

// The players' state.
struct FxCutState {
    uint32_t index;   ///< the cut playing
    uint16_t phase;   ///< 0 a cut about to start, 1 running, 2 and 3 see the players
    int16_t frame;    ///< frame in the cut
    // The list bound by the relocation: each cut's record and the words of
    // its stream that lie inside the list.
    uint32_t count;
    const uint8_t* cuts[FX_CUT_MAX];
    uint32_t streamWords[FX_CUT_MAX];
};
extern FxCutState fxCut;

// What the players drive, so that a test can watch them: the layers and
// parts, the effects parts and the view. The program's own are the default.
struct FxCutOps {
    void (*showAll)();
    void (*showLayer)(int layer, uint8_t on);
    void (*showPart)(int layer, int part, uint8_t on);
    void (*createParts)(uint32_t mask);
    void (*enableParts)(uint32_t mask);
    void (*disableParts)(uint32_t mask);
    void (*flagsStart)(int variant);
    void (*ribbonsStart)(int variant);
    void (*flashChannels)(uint32_t mask);
    void (*smokePrewarm)();
    void (*snowReset)();
    void (*layerResetFlags)();
    void (*setScreenDist)(float d);
    void (*setEye)(const float v[3]);
    void (*setTarget)(const float v[3]);
};
extern const FxCutOps fxCutProgramOps;
void fxCutSetOps(const FxCutOps* ops);  // null: the program's own

// Binds the list loaded in scene slot 7 (its bytes and size): each cut's
// offset is checked to hold a whole cut record inside the list, and its
// stream is cut at the list's end. A list that fails the checks binds as
// empty. Returns the cuts bound.
uint32_t fxCutListRelocate(const void* list, uint32_t size);
void fxCutListClear();
// The stadium shots' start: the clip set the match camera asked for is
// loaded from the stadium's cut lists and bound (none binds as empty),
// then the players reset.
void fxCutStartLoaded();
void fxCutReset();
void fxCutStop();  // and the bound list let go: its owner frees it
void fxCutSetActive(uint32_t on);
// The parts the lists start for the stadium shots alone (the side flags,
// ribbons, banner, fireworks, paper and streamers) switched off, their
// records kept: whatever films the match next must not show them.
void fxCutEndShotParts();
int fxCutPlayOnce();  // 1 when the list has been played through (an empty list at once)
int fxCutPlayLoop();  // 1 from the frame the first pass ends (an empty list never)
// Runs a command stream of at most `words` words.
void fxCutRunCommands(const uint32_t* stream, uint32_t words);
void fxCutApplyCamera(const FxCutRecord& cut, int frame);
