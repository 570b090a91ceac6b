// The match scene's options, the file ids of the stadium's data files and
// the loader that brings them into the scene heap one slot at a time.
#include "match/core/scene.h"

#include <cstring>
#include <initializer_list>

#include "database/database.h"
#include "database/team.h"
#include "match/camera/camera.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/situation.h"
#include "match/scenes/framework/scenefiles.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/scenechan.h"
#include "match/core/seqstate.h"
#include "match/core/setupbytes.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/stances.h"
#include "matchui/presentation.h"
#include "render/person.h"
#include "render/sceneflash.h"
#include "render/model/mdlfile.h"
#include "render/scenefx.h"
#include "render/texture/texheader.h"
#include "render/stadiumbounds.h"
#include "runtime/bytes.h"
#include "runtime/file.h"
#include "runtime/flagtex.h"
#include "runtime/kit.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "runtime/view.h"
#include "sound/crowd.h"
#include "ui/resqueue.h"

MatchSceneOptions mtSceneOptions;
void* mtSceneSlots[SCENE_SLOTS];
uint32_t mtSceneSlotSize[SCENE_SLOTS];
uint32_t mtSceneSlotFile[SCENE_SLOTS];

namespace {

constexpr uint32_t kVolume1 = 0x10000;
constexpr uint32_t kGroups = SCENE_STADIUMS * 6;  // stadium x 6 + 3 x lighting + weather
constexpr uint32_t kFirstGroup = 9552;
constexpr uint32_t kGroupStride = 11;
// One group sits 15 files after its neighbour instead of 11, so the last one
// starts at 11393. Which gap it is the data does not tell; the last is taken.
constexpr uint32_t kWideGapBefore = kGroups - 1;

constexpr uint16_t kBoardFiles[14] = {9078, 9075, 9076, 9077, 9084, 9085, 9086,
                                      9087, 9088, 9079, 9080, 9081, 9082, 9083};
constexpr uint16_t kColdFiles[2] = {9073, 9074};

struct CrowdRow {
    uint16_t first;
    uint8_t count;
};
// By the crowd code's high byte; the second byte picks within the row.
constexpr CrowdRow kCrowdRows[4] = {{11412, 3}, {11404, 5}, {11409, 3}, {11415, 1}};

constexpr uint8_t kColourTriples[16][3] = {
    {0, 7, 0},  {1, 7, 1},   {2, 7, 2},   {3, 0, 3},   {12, 7, 12}, {5, 7, 5},   {0, 6, 0},   {7, 0, 7},
    {0, 7, 0},  {9, 7, 9},   {10, 7, 10}, {11, 7, 11}, {12, 7, 12}, {2, 13, 2}, {14, 0, 14}, {0, 0, 0},
};

// Team 53 never shows flags in the stands.
constexpr uint16_t kNoFlagsTeam = 53;

struct Loader {
    uint16_t step;
    uint16_t flag;
    uint32_t groupBase;
    int32_t readHeap, dataHeap;
    // Buffers that arrived through the step loader, waiting for mtSceneTakeLoaded.
    void* held[SCENE_SLOTS];
    uint32_t heldSize[SCENE_SLOTS];
    uint8_t pending[SCENE_SLOTS];
    uint8_t texPending;  // the team texture file is on its way
    uint8_t texWanted;   // its request was refused and is still to go out
};
Loader gLoader;

void* gTeamTex[2];

// The camera-shot sequence in use: its unpacked block and shot count.
struct CamSequence {
    void* block;
    uint32_t size;
    uint32_t count;
};
CamSequence gCamSeq;

struct SlotRequest {
    uint8_t slot;
    uint8_t takeNow;
};

void dropBlock(void*& p) {
    memFreeIfSet(p);
    p = nullptr;
}

void storeSlot(int slot, void* data, uint32_t size) {
    if (slot == SCENE_SLOT_MAIN || slot == SCENE_SLOT_GROUP10) mtSceneUnbindFxSlots();
    dropBlock(mtSceneSlots[slot]);
    // A block whose reference table does not fit is not handed to the renderer.
    if (data && !sysRelocateOffsets(data, size)) {
        memFree(data);
        data = nullptr;
        size = 0;
    }
    mtSceneSlots[slot] = data;
    mtSceneSlotSize[slot] = data ? size : 0;
}

void slotLoaded(FileDone* done) {
    SlotRequest rq;
    std::memcpy(&rq, done->caller, sizeof rq);
    if (rq.slot >= SCENE_SLOTS) return;
    gLoader.pending[rq.slot] = 0;
    void* data = done->error == FILE_OK ? done->data : nullptr;
    if (rq.takeNow) {
        storeSlot(rq.slot, data, done->dataSize);
    } else {
        dropBlock(gLoader.held[rq.slot]);
        gLoader.held[rq.slot] = data;
        gLoader.heldSize[rq.slot] = data ? done->dataSize : 0;
    }
}

// Queues one slot's file; 0 when the file queue refused it (the caller asks again).
int requestSlot(int slot, uint32_t fileId, bool takeNow) {
    mtSceneSlotFile[slot] = fileId;
    if (fileId == 0) return 1;  // nothing to load: the slot stays empty
    FileRequestOpts opts{};
    opts.readHeap = gLoader.readHeap;
    opts.dataHeap = gLoader.dataHeap;
    SlotRequest rq{static_cast<uint8_t>(slot), static_cast<uint8_t>(takeNow ? 1 : 0)};
    if (!fileRequest(fileId, slotLoaded, &rq, sizeof rq, &opts)) return 0;
    gLoader.pending[slot] = 1;
    return 1;
}

uint32_t groupFile(uint32_t offset) { return gLoader.groupBase ? gLoader.groupBase + offset : 0; }

// Issues the requests of one loader step; 0 when one of them was refused.
int issueStep(uint16_t step, bool takeNow) {
    const MatchSceneOptions& o = mtSceneOptions;
    switch (step) {
    case 1: return requestSlot(SCENE_SLOT_MAIN, SCENE_MAIN_FILE, takeNow);
    case 2: return requestSlot(SCENE_SLOT_GROUP8, groupFile(8), takeNow);
    case 3: return requestSlot(SCENE_SLOT_VARIANT_A, groupFile(4u + o.variant[0]), takeNow);
    case 4: return requestSlot(SCENE_SLOT_VARIANT_B, groupFile(o.variant[1]), takeNow);
    case 5: return requestSlot(SCENE_SLOT_COLD, mtSceneColdFile(o.cold), takeNow);
    case 6: return requestSlot(SCENE_SLOT_GROUP10, groupFile(10), takeNow);
    case 7: return requestSlot(SCENE_SLOT_BOARDS, mtSceneBoardFile(o.boardSet), takeNow);
    case 8: {
        const uint32_t a = mtSceneCrowdFile(o.crowdCode[0]);
        uint32_t b = mtSceneCrowdFile(o.crowdCode[1]);
        // Equal crowds share one file: side B's slot stays empty.
        if (b == a) b = 0;
        // The flag keeps how far a refused step got, so no file is asked for twice.
        if (gLoader.flag == 0) {
            if (!requestSlot(SCENE_SLOT_CROWD_A, a, takeNow)) return 0;
            gLoader.flag = 1;
        }
        if (gLoader.flag == 1) {
            if (!requestSlot(SCENE_SLOT_CROWD_B, b, takeNow)) return 0;
            gLoader.flag = 2;
        }
        if (!requestSlot(SCENE_SLOT_CROWD_HOME, mtSceneCrowdFile(o.crowdCode[2]), takeNow)) return 0;
        gLoader.flag = 0;
        return 1;
    }
    default: return 1;
    }
}

// One server step of the sector streams and the archive reader, then the queue.
void queueStep() {
    sndKitServer();
    fileQueueStep();
}
constexpr uint32_t kWaitSteps = 1u << 20;

bool anyPending() {
    for (uint8_t p : gLoader.pending)
        if (p) return true;
    return gLoader.texPending != 0;
}


void teamTexArrived(FileDone* done) {
    gLoader.texPending = 0;
    if (done->error == FILE_OK) mtSceneComposeTextures(done->data, done->dataSize);
    memFreeIfSet(done->data);
}

// Asks for the team texture file; 0 when the file queue refused it.
int requestTeamTextures() {
    FileRequestOpts opts{};
    opts.readHeap = gLoader.readHeap;
    opts.dataHeap = gLoader.dataHeap;
    if (!fileRequest(SCENE_TEAM_TEX_FILE, teamTexArrived, nullptr, 0, &opts)) return 0;
    gLoader.texPending = 1;
    return 1;
}

void createTeamTextures() {
    for (int t = 0; t < 2; t++) {
        if (gTeamTex[t]) continue;
        void* tex = texCreate(nullptr, SCENE_TEX_TEAM + uint32_t(t), TEXK_8BIT, SCENE_TEAM_TEX_W, SCENE_TEAM_TEX_H);
        if (!tex) continue;  // no memory: the scene draws without the team's colours
        TexAdd(tex);
        gTeamTex[t] = tex;
    }
}

}  // namespace

uint8_t mtSceneBoardSetFor(uint32_t stadium, uint32_t language) {
    switch (stadium) {
    case 1: return 5;
    case 3:
    case 13:
    case 15: return 7;
    case 12: return 6;
    case 14: return 8;
    default: break;
    }
    static constexpr uint8_t kByLanguage[5] = {10, 12, 9, 13, 11};
    return language < 5 ? kByLanguage[language] : 10;
}

uint32_t mtSceneGroupBase(uint32_t stadium, uint32_t lighting, uint32_t weather) {
    // A stadium byte past the table names no group rather than the next table's bytes.
    if (stadium >= SCENE_STADIUMS || weather > 2) return 0;
    const uint32_t n = stadium * 6 + 3 * (lighting ? 1 : 0) + weather;
    return kVolume1 + kFirstGroup + n * kGroupStride + (n >= kWideGapBefore ? 4 : 0);
}

uint32_t mtSceneBoardFile(uint32_t boardSet) { return boardSet < 14 ? kVolume1 + kBoardFiles[boardSet] : 0; }
uint32_t mtSceneColdFile(uint32_t cold) { return kVolume1 + kColdFiles[cold ? 1 : 0]; }

uint32_t mtSceneCrowdFile(uint32_t code) {
    const uint32_t row = code >> 24;
    const uint32_t col = (code >> 16) & 0xFF;
    if (row >= 4 || col >= kCrowdRows[row].count) return 0;
    return kVolume1 + kCrowdRows[row].first + col;
}

// Crowd files are numbered six per colour; codes from 0x3000006 up take the
// first of the six. Forty files to an archive volume, volumes from 512.
uint32_t mtFileIdFromCode(uint32_t colour, uint32_t code) {
    uint32_t n = colour * 6 + (code < 0x3000006 ? (code & 0xffff) : 1);
    return ((n / 40 + 512) << 16) + n % 40;
}

const uint8_t* mtSceneColourTriple(uint32_t colour) { return kColourTriples[colour & 15]; }

void mtSceneComposeTextures(void* file, uint32_t size) {
    createTeamTextures();
    void* palette = texFileImage(file, size, SCENE_TEAM_PICTURES);
    for (int t = 0; t < 2; t++) {
        void* tex = gTeamTex[t];
        if (!tex) continue;
        const SceneTeamLook look = mtSceneTeamLook(t);
        // A picture of another shape or kind is left out rather than read past its end.
        if (void* picture = texFileImage(file, size, look.image)) texCopyImage(tex, picture);
        if (!palette) continue;
        for (uint32_t k = 0; k < 3; k++) texCopyPaletteRange(tex, k, palette, look.index[k], 1);
    }
}

void* mtSceneTeamTexture(int team) { return team == 0 || team == 1 ? gTeamTex[team] : nullptr; }

void mtSceneFreeTextures() {
    for (void*& tex : gTeamTex) {
        if (!tex) continue;
        TexRelease(tex);
        memFree(tex);
        tex = nullptr;
    }
}

SceneTeamLook mtSceneTeamLook(int team) {
    const MatchSceneOptions& o = mtSceneOptions;
    const int t = team ? 1 : 0;
    const uint8_t lo = o.teamColour[t] & 15, hi = o.teamColour[t] >> 4;
    SceneTeamLook look{};
    uint32_t pictureSet = 0;
    if (hi == lo || hi == lo + 8) {
        // One colour (or its light shade): the colour's own triple.
        const uint8_t* tri = mtSceneColourTriple(lo);
        look.index[0] = tri[0];
        look.index[1] = tri[1];
        look.index[2] = tri[2];
    } else {
        look.index[0] = lo;
        look.index[1] = hi;
        look.index[2] = 0;
        pictureSet = 1;
    }
    // Three pictures to a set, turned by the scene so the stands vary.
    look.image = static_cast<uint8_t>(pictureSet * 3 + (o.stadium + o.weather + t + o.lighting) % 3);
    return look;
}

// ---- set-ups

namespace {
// Each team's supporter option (0 none .. 3 the most), kept for the scene
// effects' supporter levels.
uint8_t gSupporterOption[2];

constexpr uint8_t kMaxSupporterOption = 3;
constexpr uint8_t kNeutralCrowdLevel = 6;  // a crowd of no team's colours

// The crowd's look for the teams of the set-up: their own colour bytes, and
// the ground's crowd size as each team's supporter option where the set-up
// gives that team supporters; the fuller a team's support, the more of the
// stands wear its colours.
void crowdSetup() {
    uint8_t present[2];
    crowdSupportFlags(mtMatchSetup.supportMode, mtMatchSetup.supportSide, present);
    const uint8_t size = mtMatchSetup.crowd[0] > kMaxSupporterOption ? kMaxSupporterOption : mtMatchSetup.crowd[0];
    uint8_t level[2];
    for (int t = 0; t < 2; t++) {
        gSupporterOption[t] = present[t] ? size : 0;
        level[t] = uint8_t(kNeutralCrowdLevel - 2 * gSupporterOption[t]);
    }
    mtSceneSetTeamColours(uint8_t(dbGetSideColourByte(0)), uint8_t(dbGetSideColourByte(1)));
    mtSceneSetLevels(level[0], level[1]);
}

void commonSetup() {
    MatchSceneOptions& o = mtSceneOptions;
    o.stadium = mtMatchSetup.stadium;
    o.weather = mtSetupWeather;
    o.lighting = mtMatchSetup.night ? 1 : 0;
    o.sceneFlag = 0;
    mtSceneSetFlagsAllowed(mtMatchSetup.teamId[0], mtMatchSetup.teamId[1], 1);
    crowdSetup();
}
}  // namespace

void mtSetSupporterLevels(uint8_t side1, uint8_t side0) {
    fxSceneOptions.supporters[0] = side1;
    fxSceneOptions.supporters[1] = side0;
}

void mtSceneOptionsStandard(int modeFive) {
    commonSetup();
    uint8_t b = mtSceneBoardSetFor(mtSceneOptions.stadium, sysGetLanguage(SYS_LANG_TEXT));
    if (modeFive && b >= 9) b = 3;
    mtSceneSetBoardSet(b);
    mtSceneOptions.online = mtGetMatchVariant() == 4 ? 1 : 0;
}

void mtSceneOptionsCompetition(uint32_t competitionType) {
    commonSetup();
    uint8_t b = mtSceneBoardSetFor(mtSceneOptions.stadium, sysGetLanguage(SYS_LANG_TEXT));
    if (b >= 9) {
        if (mtSceneOptions.stadium == 0) b = 3;
        else if (competitionType == 26 || competitionType == 27) b = 4;
    }
    mtSceneSetBoardSet(b);
    mtSceneOptions.online = 0;
}

void mtSceneOptionsFixed(uint8_t stadium, uint8_t weather, uint8_t lighting) {
    mtSceneSetBasics(stadium, weather, lighting, 0);
    mtSceneSetBoardSet(mtSceneBoardSetFor(stadium, sysGetLanguage(SYS_LANG_TEXT)));
    mtSceneOptions.sceneFlag = 0;
    mtSceneOptions.online = 0;
}

// The edit mode's match: its two edit teams, the stadium's boards by language.
void mtSceneOptionsEditTeams() {
    commonSetup();
    mtSceneSetFlagsAllowed(TEAM_EDIT_A, TEAM_EDIT_B, 1);
    mtSceneSetBoardSet(mtSceneBoardSetFor(mtSceneOptions.stadium, sysGetLanguage(0)));
    mtSceneOptions.online = 0;
}

// The match-flow shells' match: the set-up's two teams and stadium, the
// stadium's boards by language, never online.
void mtSceneOptionsFromTeams() {
    commonSetup();
    mtSceneSetBoardSet(mtSceneBoardSetFor(mtSceneOptions.stadium, sysGetLanguage(SYS_LANG_TEXT)));
    mtSceneOptions.online = 0;
}

void mtApplyMatchOptionsByMode() {
    switch (mtGameModeWord) {
    case 0:
    case 7: mtSceneOptionsStandard(0); break;
    case 1:
    case 2:
    case 4:
    case 14: mtSceneOptionsCompetition(0); break;
    case 5: mtSceneOptionsStandard(1); break;
    case 10: mtSceneOptionsEditTeams(); break;
    default: break;  // other modes keep the record as it stands
    }
}

void mtSceneSetBasics(uint8_t stadium, uint8_t weather, uint8_t lighting, uint8_t cold) {
    mtSceneOptions.stadium = stadium;
    mtSceneOptions.weather = weather;
    mtSceneOptions.lighting = lighting ? 1 : 0;
    mtSceneOptions.cold = cold ? 1 : 0;
}
void mtSceneSetBoardSet(uint8_t boardSet) {
    mtSceneOptions.boardSet = boardSet;
    mtSceneOptions.boardSetIs4 = boardSet == 4 ? 1 : 0;
}
void mtSceneSetVariants(uint8_t a, uint8_t b) {
    mtSceneOptions.variant[0] = a;
    mtSceneOptions.variant[1] = b;
}
void mtSceneSetTeamColours(uint8_t a, uint8_t b) {
    mtSceneOptions.teamColour[0] = a;
    mtSceneOptions.teamColour[1] = b;
}
void mtSceneSetLevels(uint8_t a, uint8_t b) {
    mtSceneOptions.level[0] = a;
    mtSceneOptions.level[1] = b;
}
void mtSceneSetCrowdCodes(uint32_t a, uint32_t b, uint32_t home) {
    mtSceneOptions.crowdCode[0] = a;
    mtSceneOptions.crowdCode[1] = b;
    if (home != SCENE_NO_CODE) mtSceneOptions.crowdCode[2] = home;
}
void mtSceneSetFlagsAllowed(uint16_t teamA, uint16_t teamB, uint8_t flagSetting) {
    mtSceneOptions.flagsAllowed = teamA != kNoFlagsTeam && teamB != kNoFlagsTeam && flagSetting == 1 ? 1 : 0;
}
void mtSceneSetShellByte(uint8_t v) { mtSceneOptions.shellByte = v; }
void mtSceneSetOnline(uint8_t v) { mtSceneOptions.online = v; }
void mtSceneClearSceneFlag() { mtSceneOptions.sceneFlag = 0; }
uint8_t mtSceneGetStadium() { return mtSceneOptions.stadium; }
uint8_t mtSceneGetWeather() { return mtSceneOptions.weather; }
uint8_t mtSceneGetLighting() { return mtSceneOptions.lighting; }
uint8_t mtSceneGetBoardSet() { return mtSceneOptions.boardSet; }
uint8_t mtSceneGetFlagsAllowed() { return mtSceneOptions.flagsAllowed; }

// ---- resources

void mtSceneResetLoader() {
    gLoader.step = 0;
    gLoader.flag = 0;
    gLoader.texWanted = 0;
}

void mtSceneSetLoaderAreas(int32_t readHeap, int32_t dataHeap) {
    gLoader.readHeap = readHeap;
    gLoader.dataHeap = dataHeap;
}

uint16_t mtSceneLoaderStep() { return gLoader.step; }

int mtSceneLoadStep() {
    if (gLoader.step == 0) {
        gLoader.groupBase = mtSceneGroupBase(mtSceneOptions.stadium, mtSceneOptions.lighting, mtSceneOptions.weather);
        createTeamTextures();
        // Composed when the file arrives; a refused request is asked for
        // again with the later steps.
        gLoader.texWanted = requestTeamTextures() ? 0 : 1;
        gLoader.step = 1;
        return 0;
    }
    if (gLoader.texWanted && requestTeamTextures()) gLoader.texWanted = 0;
    if (gLoader.step >= 9) return gLoader.texWanted ? 0 : 1;
    // A refused request is asked for again on the next call: retrying in a
    // loop here would never let the file queue drain.
    if (issueStep(gLoader.step, false)) gLoader.step++;
    return 0;
}

void mtSceneLoadAll() {
    mtSceneResetLoader();
    gLoader.groupBase = mtSceneGroupBase(mtSceneOptions.stadium, mtSceneOptions.lighting, mtSceneOptions.weather);
    createTeamTextures();
    {
        uint32_t spins = 0;
        while (!requestTeamTextures() && spins++ < kWaitSteps) queueStep();
        spins = 0;
        while (anyPending() && spins++ < kWaitSteps) queueStep();
    }
    for (uint16_t step = 1; step < 9; step++) {
        // The queue only makes room as it steps, so a refusal steps it first.
        // The waits are bounded: a read that never ends leaves its slot empty
        // rather than freezing the game.
        uint32_t spins = 0;
        while (!issueStep(step, true) && spins++ < kWaitSteps) queueStep();
        spins = 0;
        while (anyPending() && spins++ < kWaitSteps) queueStep();
    }
    gLoader.step = 9;
}

void mtSceneTakeLoaded() {
    for (int s = 0; s < SCENE_SLOTS; s++) {
        if (!gLoader.held[s]) continue;
        storeSlot(s, gLoader.held[s], gLoader.heldSize[s]);
        gLoader.held[s] = nullptr;
        gLoader.heldSize[s] = 0;
    }
}

void mtSceneForgetStadiumHeap() {
    mtSceneUnbindFxSlots();
    for (int s = 0; s < SCENE_SLOTS; s++) {
        mtSceneSlots[s] = gLoader.held[s] = nullptr;
        mtSceneSlotSize[s] = gLoader.heldSize[s] = 0;
    }
}

void mtSceneFreeCrowd() {
    for (int s = SCENE_SLOT_CROWD_A; s <= SCENE_SLOT_CROWD_HOME; s++) {
        dropBlock(mtSceneSlots[s]);
        dropBlock(gLoader.held[s]);
        mtSceneSlotSize[s] = 0;
    }
}

void mtSceneFreeAll() {
    mtSceneUnbindFxSlots();  // the slots point into the main file
    for (int s = 0; s < SCENE_SLOTS; s++) {
        dropBlock(mtSceneSlots[s]);
        dropBlock(gLoader.held[s]);
        mtSceneSlotSize[s] = 0;
    }
    mtSceneFreeTextures();
}

// ---- scene start and stop

namespace {
void switchesOff() {
    fxSetEnabled(0);
    fxSetAnimating(0);
    fxSetSoundEnabled(0);
    mtSceneOptions.fxMaster = mtSceneOptions.fxAnimate = mtSceneOptions.fxSound = 0;
}

// Effects on, animated, with their sounds except in the edit mode's match.
void effectsOn() {
    fxSetEnabled(1);
    fxSetAnimating(1);
    fxSetSoundEnabled(mtGameModeWord != 10 ? 1 : 0);
    mtSceneOptions.fxMaster = 1;
    mtSceneOptions.fxAnimate = 1;
    mtSceneOptions.fxSound = mtGameModeWord != 10 ? 1 : 0;
}
}  // namespace

// ---- the effects' resource slots from the main scene file

namespace {

// What the effects' slots point at: built from the main file's blocks, which
// stay where they were loaded (the records hold addresses into them).
struct FxBinding {
    MdlFile files[FX_LAYERS];
    const MdlFile* models[FX_LAYERS];
    FxModelGroup layers;
    FxSceneTable sceneBlock;
    FxSceneTable boardsSet;
    MdlFile extraFiles[SCENE_FX_EXTRA_MODELS];
    const MdlFile* extraModels[SCENE_FX_EXTRA_MODELS];
    FxModelGroup extraLayers;
    FxSceneTable boardTable;
    void* textures[SCENE_FX_TEXTURES];
    TexList texList;
    const void* boundFrom;  // the main file the slots were bound from
    const void* weatherFrom;  // the group file whose scene block they took
};
FxBinding gFx;

// Entry i of a relocatable block as (address, bytes up to the next entry or
// the end); false when the block or the entry does not check out.
bool relocEntry(void* block, uint32_t size, uint32_t i, uint8_t** at, uint32_t* bytes) {
    if (!sysRelocateOffsets(block, size)) return false;
    auto* b = static_cast<uint8_t*>(block);
    const uint32_t count = rd32(b), table = rd32(b + 4);
    if (i >= count) return false;
    const uint32_t off = rd32(b + table + 4 * i);
    if (off == 0) return false;
    uint32_t end = size;
    for (uint32_t j = 0; j < count; j++) {
        const uint32_t o = rd32(b + table + 4 * j);
        if (o > off && o < end) end = o;
    }
    *at = b + off;
    *bytes = end - off;
    return true;
}
uint32_t relocCount(void* block, uint32_t size) { return sysRelocateOffsets(block, size) ? rd32(static_cast<uint8_t*>(block)) : 0; }

// The models of a relocatable block into files[0..max): each that checks
// out is bound, any other left empty; the number bound.
int bindModels(uint8_t* at, uint32_t bytes, MdlFile* files, const MdlFile** models, uint32_t max, const char* what) {
    int bound = 0;
    const uint32_t n = relocCount(at, bytes);
    for (uint32_t i = 0; i < n && i < max; i++) {
        uint8_t* model;
        uint32_t modelBytes;
        char error[96];
        if (!relocEntry(at, bytes, i, &model, &modelBytes)) continue;
        // A model that does not check out leaves its layer empty.
        if (!mdlCheck(model, modelBytes, what, error, sizeof error)) continue;
        files[i] = MdlFile{model, modelBytes};
        models[i] = &files[i];
        bound++;
    }
    return bound;
}

// The slots and the board table as the binding holds them.
void pointSlots() {
    fxSceneSlots[FX_SLOT_TEXLIST1] = gFx.texList.count ? &gFx.texList : nullptr;
    fxSceneSlots[FX_SLOT_MAIN_LAYERS] = &gFx.layers;
    fxSceneSlots[FX_SLOT_SCENE_BLOCK] = gFx.sceneBlock.bytes ? &gFx.sceneBlock : nullptr;
    fxSceneSlots[FX_SLOT_COLLISION1] = gFx.boardsSet.bytes ? &gFx.boardsSet : nullptr;
    fxSceneSlots[FX_SLOT_EXTRA_LAYERS] = gFx.extraLayers.count ? &gFx.extraLayers : nullptr;
    fxSceneBoardTable = gFx.boardTable;
}

}  // namespace

int mtSceneBindFxSlots() {
    void* main = mtSceneSlots[SCENE_SLOT_MAIN];
    const uint32_t size = mtSceneSlotSize[SCENE_SLOT_MAIN];
    for (int s : {FX_SLOT_TEXLIST1, FX_SLOT_MAIN_LAYERS, FX_SLOT_SCENE_BLOCK, FX_SLOT_COLLISION1, FX_SLOT_EXTRA_LAYERS})
        fxSceneSlots[s] = nullptr;
    fxSceneBoardTable = FxSceneTable{};
    // Bound once per load: the scene's set-up grows the collision quads in place.
    void* group = mtSceneSlots[SCENE_SLOT_GROUP10];
    if (main && gFx.boundFrom == main && gFx.weatherFrom == group) {
        pointSlots();
        return 2;
    }
    gFx = FxBinding{};
    if (!main || relocCount(main, size) < SCENE_FX_ENTRIES) return 0;
    int bound = 0;
    uint8_t* at;
    uint32_t bytes;
    if (relocEntry(main, size, SCENE_FX_LAYERS, &at, &bytes))
        bound += bindModels(at, bytes, gFx.files, gFx.models, uint32_t(FX_LAYERS), "scene layer");
    gFx.layers = FxModelGroup{uint32_t(FX_LAYERS), gFx.models};
    if (relocEntry(main, size, SCENE_FX_BLOCK, &at, &bytes)) gFx.sceneBlock = FxSceneTable{at, bytes};
    // The weather's own scene block, when the group's file holds one that reads as a scene block.
    FxSceneBlock weather;
    if (group && relocEntry(group, mtSceneSlotSize[SCENE_SLOT_GROUP10], SCENE_GROUP_SCENE_BLOCK, &at, &bytes) &&
        fxSceneBlockRead(at, bytes, &weather))
        gFx.sceneBlock = FxSceneTable{at, bytes};
    if (relocEntry(main, size, SCENE_FX_TEXTURES_ENTRY, &at, &bytes)) {
        const uint32_t n = relocCount(at, bytes);
        int32_t kept = 0;
        for (uint32_t i = 0; i < n && kept < int32_t(SCENE_FX_TEXTURES); i++) {
            uint8_t* tex;
            uint32_t texBytes;
            if (!relocEntry(at, bytes, i, &tex, &texBytes) || texBytes < sizeof(GameTextureHeader)) continue;
            // The header's own size must lie inside its entry.
            const GameTextureHeader h = texHeaderRead(tex);
            if (h.totalSize < sizeof(GameTextureHeader) || h.totalSize > texBytes) continue;
            gFx.textures[kept++] = tex;
        }
        gFx.texList = TexList{kept, gFx.textures};
    }
    if (relocCount(main, size) > SCENE_FX_BOARDS_SET && relocEntry(main, size, SCENE_FX_BOARDS_SET, &at, &bytes))
        gFx.boardsSet = FxSceneTable{at, bytes};
    if (relocCount(main, size) > SCENE_FX_EXTRA_LAYERS && relocEntry(main, size, SCENE_FX_EXTRA_LAYERS, &at, &bytes)) {
        bound += bindModels(at, bytes, gFx.extraFiles, gFx.extraModels, SCENE_FX_EXTRA_MODELS, "scene extra layer");
        gFx.extraLayers = FxModelGroup{SCENE_FX_EXTRA_MODELS, gFx.extraModels};
    }
    if (relocCount(main, size) > SCENE_FX_BOARD_TABLE && relocEntry(main, size, SCENE_FX_BOARD_TABLE, &at, &bytes))
        gFx.boardTable = FxSceneTable{at, bytes};
    gFx.boundFrom = main;
    gFx.weatherFrom = group;
    pointSlots();
    return bound ? 1 : 0;
}

void mtSceneUnbindFxSlots() {
    for (int s : {FX_SLOT_TEXLIST1, FX_SLOT_MAIN_LAYERS, FX_SLOT_SCENE_BLOCK, FX_SLOT_COLLISION1, FX_SLOT_EXTRA_LAYERS})
        fxSceneSlots[s] = nullptr;
    fxSceneBoardTable = FxSceneTable{};
    gFx = FxBinding{};
}

namespace {
// The options the effects read, from the match's.
void fxOptionsFromMatch() {
    fxSceneOptions.weather = mtSceneOptions.weather;
    fxSceneOptions.altLighting = mtSceneOptions.lighting;
    mtSetSupporterLevels(gSupporterOption[0], gSupporterOption[1]);
    for (int t = 0; t < 2; t++) {
        fxSceneOptions.crowdColours[t] = mtSceneOptions.teamColour[t];
        fxSceneOptions.crowdLevel[t] = mtSceneOptions.level[t];
    }
}
}  // namespace

void mtSceneStartMatch() {
    scrInstallDefaultSceneFiles();  // the scenes' data where the data folder holds it
    fxOptionsFromMatch();
    mtSceneBindFxSlots();
    fxSceneSetup();
    recInitPitchWeather();
    sysViewSetFrameHook(mtStadiumPartsStep);
    mtChannelsInit();
    // The channels' patterns and the situation's effects, first in every effects step.
    fxSetCameraHook(mtSceneFrameStep);
    fxCreateMatchParts();
    effectsOn();
}

void mtSceneStopMatch() {
    switchesOff();
    fxSetCameraHook(nullptr);
    fxDisableParts(0xFFFFFFFFu);
    fxSceneTeardown();
    mtSceneUnbindFxSlots();
    sysViewSetFrameHook(nullptr);
    mtSceneFreeCamSequence();
    mtSceneFreeAll();
}

void mtSceneStartMenu() {
    mtChannelsInit();
    // The menus' parts: corner flag and flare, rain when the scene has
    // weather, snow on a wet pitch in snowy weather.
    uint32_t parts = fxSceneHasWeather() ? 0x61u : 0x41u;
    if (fxSceneIsWetPitch() > 0 && mtSceneOptions.weather == 2) parts |= 0x10000u;
    fxCreateParts(parts);
    fxEnableParts(parts);
    effectsOn();
}

void mtSceneStopMenu() {
    switchesOff();
    fxDisableParts(0xFFFFFFFFu);
    mtSceneFreeCamSequence();
    mtSceneFreeAll();
}

// ---- camera-shot sequences

int mtSceneLoadCamSequence(uint32_t n) {
    // A second load replaces the first rather than losing its block.
    mtSceneFreeCamSequence();
    void* table = mtSceneSlots[SCENE_SLOT_GROUP8];
    const uint32_t tableSize = mtSceneSlotSize[SCENE_SLOT_GROUP8];
    if (!table || !sysRelocateOffsets(table, tableSize)) return 0;
    const auto* t = static_cast<const uint8_t*>(table);
    if (n >= rd32(t)) return 0;
    const uint32_t at = rd32(t + rd32(t + 4) + 4 * n);
    if (at == 0 || tableSize - at < 32) return 0;
    const uint32_t size = rd32(t + at + 8);  // the stored block's unpacked size
    if (size < 4) return 0;
    void* block = memAlloc(size);
    if (!block) return 0;
    auto* b = static_cast<uint8_t*>(block);
    bool ok = dbUnpackStored(t + at, tableSize - at, b, size) == DB_PACK_OK;
    // The block leads with its shot count and their offsets; every offset
    // must land inside it before a shot is handed out.
    const uint32_t count = ok ? rd32(b) : 0;
    ok = ok && uint64_t(count) * 4 + 4 <= size;
    for (uint32_t i = 0; ok && i < count; i++) {
        const uint32_t off = rd32(b + 4 + 4 * i);
        ok = off >= 4 + 4 * count && off < size;
    }
    if (!ok) {
        memFree(block);
        return 0;
    }
    gCamSeq = CamSequence{block, size, count};
    return 1;
}

void mtSceneFreeCamSequence() {
    memFreeIfSet(gCamSeq.block);
    gCamSeq = CamSequence{};
}

uint32_t mtSceneCamShotCount() { return gCamSeq.count; }

const void* mtSceneCamShot(uint32_t i) {
    if (!gCamSeq.block || i >= gCamSeq.count) return nullptr;
    const auto* b = static_cast<const uint8_t*>(gCamSeq.block);
    return b + rd32(b + 4 + 4 * i);
}

const void* mtSceneCamSequence(uint32_t* size) {
    *size = gCamSeq.block ? gCamSeq.size : 0;
    return gCamSeq.block;
}

// ---- match restart

namespace {
constexpr uint8_t kSitScripted = 13;  // the restarted drill's open play
constexpr int kStandMotion = MOTION_STAND;
constexpr float kCornerX = 13440.0f;  // the corner spot by the goal line
constexpr float kCornerZ = 8757.0f;   // and its touchline side

// Sent off (two yellows or a red) players stay out of the corner drill.
bool sentOff(const PersonRecord& p) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq && (sq->yellowCards >= 2 || sq->redCard >= 1);
}
}  // namespace

int mtRestartMatch(uint32_t mode) {
    if (!sprScreenFade(1, 32)) return 0;
    mtClockRunning = 0;
    rpResetRing();
    mtRestoreStamina();
    for (int i = 12; i < MT_PERSONS; i++) aiSetBehaviour(i, BEH_0_NONE);
    for (PersonRecord& p : mtPersons)
        if (p.motion) sysMotionStart(p.motion, kStandMotion, 0);
    mtBallOutByte = 0;
    mtMode5SetSubKind(mode);
    switch (mode) {
    case 1:
    case 2:
        mtPlayHoldByte = 0;
        CameraFollowState = 0;
        mtRestartPresentation(0);
        mtSetSeqState(SEQ_1_SITUATION, kSitScripted);
        break;
    case 3:
    case 4:
        for (int i = 1; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            if (!p.motion || sentOff(p)) continue;
            mtMotionCtrlSetInPlay(p.motion, 1);
            objSetVisible(mtMotionCtrlObject(p.motion), 1);
        }
        RestartPoint[0] = kCornerX;
        RestartPoint[2] = mode == 3 ? -kCornerZ : kCornerZ;
        SetPieceKicker = 1;
        mtStoppageWait = 0;
        mtRestartWait = 0;
        mtRestartPresentation(0);
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        mtRestartStances();
        break;
    default:
        mtRestartPresentation(0);
        mtSetSeqState(SEQ_0_STAGE, STAGE_3_DRESS);
        mtSetSeqState(SEQ_1_SITUATION, 0);  // the dressing stage from its first step
        break;
    }
    return 1;
}

void mtSceneReset() {
    gTeamTex[0] = gTeamTex[1] = nullptr;
    gCamSeq = CamSequence{};
    for (int s = 0; s < SCENE_SLOTS; s++) {
        mtSceneSlots[s] = nullptr;  // the heaps are reset with the test, not freed block by block
        mtSceneSlotSize[s] = 0;
        mtSceneSlotFile[s] = 0;
    }
    mtSceneOptions = MatchSceneOptions{};
    gSupporterOption[0] = gSupporterOption[1] = 0;
    gLoader = Loader{};
    mtSceneUnbindFxSlots();
}
