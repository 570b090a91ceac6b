// The stadium's life done with textures: the crowd's palettes in the two
// teams' colours, the crowd sections' frames, the big screen's cells and
// transitions, the four-image texture cycle and the scene textures' tints.
// Every routine looks its textures up by number and does nothing without them.
#pragma once
#include <cstdint>

enum : uint32_t {
    FX_TEX_TINT_COLOUR = 10000,
    FX_TEX_TINT_ALPHA_A = 10006,
    FX_TEX_TINT_ALPHA_B = 10007,
    FX_TEX_DIR_TINT = 10020,
    FX_TEX_CYCLE_FIRST = 10056,  // 10056..10059: the images, shown as 10059
    FX_TEX_CYCLE_SHOWN = 10059,
    FX_TEX_SCREEN = 10065,
    FX_TEX_SCREEN_PICTURE = 10066,
    FX_MAT_CROWD_FIRST = 10100,  // 10100..10104: the crowd sections' materials
    FX_TEX_CROWD_STILL = 10500,
    FX_TEX_CROWD_FRAME_FIRST = 10501,
    FX_TEX_CROWD_PAL_TEAM = 10533,     // sixteen colours of sixteen entries
    FX_TEX_CROWD_PAL_NEUTRAL = 10534,  // ten neutral blocks, then entries 160..191
    FX_TEX_CROWD_PAL_BASE = 10535,     // entries 0..63 become 192..255
    FX_TEX_CROWD_FIRST = 10536,        // 10536..10543
    FX_TEX_TEAM_COLOURS = 11011,
};
enum : int { FX_CROWD_TEXTURES = 8, FX_CROWD_LEVELS = 7, FX_CROWD_BLOCKS = 5, FX_SCREEN_MODES = 4 };

// ---- crowd colours

// The palette of crowd texture i (0..7) at a crowd level (0 all in team
// colours .. 6 all neutral) with the team's two colour indices (0..15).
void fxCrowdPaletteBuild(int level, int i, int index2, int index1);
// Texture 11011's six 16-entry blocks of both teams' colours.
void fxTeamColourPaletteBuild(int team1Index1, int team0Index1, int team1Index2, int team0Index2);
// All eight crowd palettes from the scene options' pairs and levels, then 11011.
void fxCrowdColoursInit();

// ---- crowd frames

struct FxCrowdFrames {
    uint8_t current[4];
    uint8_t applied[4];  // 255: never applied
};
extern FxCrowdFrames fxCrowdFrames;
void fxSetCrowdFrame(int channel, uint8_t frame);
void fxCrowdFramesInit();
void fxCrowdFramesApply();

// ---- the big screen (layers 12 and 2 show texture 10065)

struct FxScreenEntry {
    uint16_t duration;  // frames; 0 ends the program
    uint8_t cell;       // bit 0 column, bits 1-3 row, bits 4-7 transition
    uint8_t carried;
};
static_assert(sizeof(FxScreenEntry) == 4);
enum : uint8_t { FX_SCREEN_START = 0, FX_SCREEN_LOAD = 1, FX_SCREEN_RUN = 2 };
struct FxScreenState {
    uint8_t requested, current, phase, index;
    uint16_t counter, duration, cell, freeze;  // freeze 1: no UV update
    float u, v;
};
extern FxScreenState fxScreen;
// The program of a mode (0..3); an unknown mode shows mode 0's.
const FxScreenEntry* fxScreenProgram(int mode);
void fxScreenSetMode(uint32_t mode);
void fxScreenSetFreeze(uint16_t word);
void fxScreenReset();
void fxScreenStep();
void fxScreenDraw();
// The UV transform of the screen's cell at its transition's point.
struct FxScreenUv {
    float uOffset, vOffset, uScale, vScale;
};
FxScreenUv fxScreenUvNow();

// ---- the texture cycle: four images shown in turn as 10059, 10 frames each

struct FxTexCycle {
    uint8_t enabled;
    uint16_t counter;
    uint8_t index;
    void* images[4];
};
extern FxTexCycle fxTexCycle;
void fxTexCycleInit();
void fxTexCycleEnable(uint8_t on);
void fxTexCycleStep();

// ---- palette work

void fxTintColourTexture();
void fxTintAlphaTextures();
void fxDirTintInit();
void fxDirTint(float a, float b);  // |view direction x|, |view direction z|
void fxDirTintFree();
struct FxDirTintState {
    uint8_t saved;  // the first 16 entries are held
    uint8_t base, range;
    uint8_t alpha[16];  // the saved entries' alpha
};
extern FxDirTintState fxDirTintState;
// The screen texture's palette kept while the owner shows another in its place.
void fxScreenTexInit();
void fxScreenTexReplace(void* header);
void fxScreenTexRestore();
void fxScreenTexReapply();

// The goal nets' four palette textures (10900 and 10901 from the net's and
// the frame's images in the team-colour scale of kind 1, 10902 and 10903 in
// the other kind's): made and registered only when both images are; freed.
void fxTintedPalettesInit();
void fxTintedPalettesFree();
void* fxTintedPalette(int i);  // the header of 10900 + i, or null

void fxSceneTexReset();  // every record above back to a fresh start
