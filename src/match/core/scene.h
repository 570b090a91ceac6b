// The match scene's option record, the file ids it derives and the loader
// that brings the stadium's data files into the scene heap.
#pragma once
#include <cstdint>

// How the stadium scene looks; the scene renderer reads it too.
struct MatchSceneOptions {
    uint8_t stadium;
    uint8_t boardSetIs4;  // 1 when boardSet is 4
    uint8_t boardSet;     // 2..13
    uint8_t teamColour[2];  // high and low nibble select colour triples
    uint8_t weather;        // 0, 1 or 2
    uint8_t lighting;       // evening lights on
    uint8_t cold;           // the temperature is below 15
    uint8_t variant[2];     // offset two files of the stadium group
    uint8_t level[2];       // stand levels 0..6
    uint8_t fxMaster, fxAnimate, fxSound;  // scene-effects switches
    uint8_t flagsAllowed;
    uint8_t shellByte;  // set by the match-flow shells
    uint8_t sceneFlag;  // cleared at every set-up, set by the scene code
    uint8_t online;
    uint8_t pad;
    uint32_t crowdCode[3];  // team A, team B, the home stadium's own
};
static_assert(sizeof(MatchSceneOptions) == 32, "scene option layout");
extern MatchSceneOptions mtSceneOptions;

// The loaded blocks, one per resource slot (the renderer skips a null one).
enum : int {
    SCENE_SLOT_MAIN,     // the main scene file
    SCENE_SLOT_GROUP8,   // group file +8
    SCENE_SLOT_VARIANT_A,
    SCENE_SLOT_VARIANT_B,
    SCENE_SLOT_COLD,
    SCENE_SLOT_GROUP10,
    SCENE_SLOT_BOARDS,
    SCENE_SLOT_CROWD_A,
    SCENE_SLOT_CROWD_B,
    SCENE_SLOT_CROWD_HOME,
    SCENE_SLOTS
};
extern void* mtSceneSlots[SCENE_SLOTS];
extern uint32_t mtSceneSlotSize[SCENE_SLOTS];

enum : uint32_t {
    SCENE_STADIUMS = 28,
    SCENE_MAIN_FILE = 0x10000 + 9089,  // volume 1
    SCENE_TEX_TEAM = 16998,            // 16998 team A, 16999 team B
    SCENE_NO_CODE = 0xFFFFFFFFu,
    // The team textures' source: a relocatable block of seven 8-bit game
    // textures, the six pictures (two sets of three, 64 x 48) and last the
    // palette texture whose entries the colour bytes pick.
    SCENE_TEAM_TEX_FILE = 0x10000 + 11416,
    SCENE_TEAM_TEX_W = 64,
    SCENE_TEAM_TEX_H = 48,
    SCENE_TEAM_PICTURES = 6,
};

// Board set of a stadium: the fixed ones, else by the text language.
uint8_t mtSceneBoardSetFor(uint32_t stadium, uint32_t language);
// File ids on volume 1; 0 when the input names no file.
uint32_t mtSceneGroupBase(uint32_t stadium, uint32_t lighting, uint32_t weather);
uint32_t mtSceneBoardFile(uint32_t boardSet);
uint32_t mtSceneColdFile(uint32_t cold);
uint32_t mtSceneCrowdFile(uint32_t code);
uint32_t mtFileIdFromCode(uint32_t colour, uint32_t code);
// The three palette indices of a scene colour (0..15).
const uint8_t* mtSceneColourTriple(uint32_t colour);

// How a team's small scene texture (16998 + team) is composed from the
// texture file: the file's image and the three palette indices copied into
// palette entries 0, 1 and 2.
struct SceneTeamLook {
    uint8_t index[3];
    uint8_t image;
};
SceneTeamLook mtSceneTeamLook(int team);
// Creates textures 16998 and 16999 when they are missing and composes them
// from the texture file (a file that does not check out leaves them blank).
void mtSceneComposeTextures(void* file, uint32_t size);
void* mtSceneTeamTexture(int team);  // the composed texture, null before
void mtSceneFreeTextures();

// Set-ups.
void mtApplyMatchOptionsByMode();
void mtSceneOptionsStandard(int modeFive);
void mtSceneOptionsCompetition(uint32_t competitionType);
void mtSceneOptionsFixed(uint8_t stadium, uint8_t weather, uint8_t lighting);
void mtSceneOptionsEditTeams();
void mtSceneOptionsFromTeams();  // the match-flow shells' set-up from the match's teams

// Setters and getters: plain stores and loads.
void mtSceneSetBasics(uint8_t stadium, uint8_t weather, uint8_t lighting, uint8_t cold);
void mtSceneSetBoardSet(uint8_t boardSet);
void mtSceneSetVariants(uint8_t a, uint8_t b);
void mtSceneSetTeamColours(uint8_t a, uint8_t b);
void mtSceneSetLevels(uint8_t a, uint8_t b);
// The scene effects' supporter levels (0 none .. 3): the byte read for side 1
// and the byte read for side 0.
void mtSetSupporterLevels(uint8_t side1, uint8_t side0);
void mtSceneSetCrowdCodes(uint32_t a, uint32_t b, uint32_t home);
void mtSceneSetFlagsAllowed(uint16_t teamA, uint16_t teamB, uint8_t flagSetting);
void mtSceneSetShellByte(uint8_t v);
void mtSceneSetOnline(uint8_t v);
void mtSceneClearSceneFlag();
uint8_t mtSceneGetStadium();
uint8_t mtSceneGetWeather();
uint8_t mtSceneGetLighting();
uint8_t mtSceneGetBoardSet();
uint8_t mtSceneGetFlagsAllowed();

// Resources.
void mtSceneResetLoader();
void mtSceneSetLoaderAreas(int32_t readHeap, int32_t dataHeap);
int mtSceneLoadStep();  // one slot per call; 1 when done
void mtSceneLoadAll();  // every slot, waiting on each request
void mtSceneTakeLoaded();
void mtSceneFreeAll();
// After the stadium's heap was reset: the blocks the scene held there went
// with it, so they are forgotten, never freed again (the effect layers'
// table is the caller's to forget as well).
void mtSceneForgetStadiumHeap();
void mtSceneFreeCrowd();
uint16_t mtSceneLoaderStep();
// The file id each slot asked for last (0 none).
extern uint32_t mtSceneSlotFile[SCENE_SLOTS];

// The main file's blocks the effects take: the layer models (a relocatable
// block of up to 27 model files), the scene block, the scene's textures.
enum : uint32_t { SCENE_FX_LAYERS, SCENE_FX_BLOCK, SCENE_FX_TEXTURES_ENTRY, SCENE_FX_ENTRIES, SCENE_FX_TEXTURES = 64 };
// A fourth entry a main file may carry: the boards' collision set (the
// effects' collision slot 1, whose contacts are the boards').
enum : uint32_t { SCENE_FX_BOARDS_SET = 3 };
// Then the extra layers' models (a relocatable block of three: object 0 to
// layer 21, 1 to 7, 2 to 3) and the advertising boards' table.
enum : uint32_t { SCENE_FX_EXTRA_LAYERS = 4, SCENE_FX_BOARD_TABLE = 5, SCENE_FX_EXTRA_MODELS = 3 };
// A stadium group's file +10 may carry, after its tag, the scene block of
// its own weather (its settings say whether rain falls and the pitch is
// wet); the effects take it in place of the main file's.
enum : uint32_t { SCENE_GROUP_SCENE_BLOCK = 1 };
// Points the effects' resource slots at the main file's blocks (checked; a
// model or texture that does not fit is left out). 1 when some layer is
// bound, 2 when the same load was bound before, 0 when none.
int mtSceneBindFxSlots();
void mtSceneUnbindFxSlots();

// The scene's per-frame services on (the view's frame hook runs the stadium
// part step) and off again; stopping frees every slot.
void mtSceneStartMatch();
void mtSceneStopMatch();
// The same for menu screens that show the stadium, without the part step.
void mtSceneStartMenu();
void mtSceneStopMenu();

// Camera-shot sequences of the loaded stadium: the group's +8 file holds a
// table of stored blocks; entry n unpacked is a count and that many offsets
// of its shots. 1 when the sequence is in place.
int mtSceneLoadCamSequence(uint32_t n);
void mtSceneFreeCamSequence();  // harmless when nothing is loaded
uint32_t mtSceneCamShotCount();
const void* mtSceneCamShot(uint32_t i);  // null past the count
const void* mtSceneCamSequence(uint32_t* size);  // the whole block and its size; null none

// Restarts play of the match by mode (1, 2: situation 13; 3, 4: a corner on
// the -z or +z side; others: the kick-off phase). 0 while the fade refuses.
int mtRestartMatch(uint32_t mode);

void mtSceneReset();  // options, slots and loader back to a fresh start
