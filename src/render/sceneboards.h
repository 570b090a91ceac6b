// The stadium's per-frame texture work on its layers: the rotating
// advertising boards, the sky layer that moves with the camera and the sky
// texture's tint.
#pragma once
#include <cstdint>

// Board table entries, 4 bytes each, read until a first byte of 255.
struct FxBoardEntry {
    uint8_t texture;       // the board texture is 10400 + this
    uint8_t startQuarter;  // 0..3: the advert shown first
    uint8_t scroll[2];     // u16, non-zero: the board rotates
};
static_assert(sizeof(FxBoardEntry) == 4);

constexpr uint32_t FX_BOARD_MATERIAL_FIRST = 10300, FX_BOARD_TEXTURE_FIRST = 10400;
constexpr uint32_t FX_SKY_TEXTURE = 10008;
constexpr int FX_BOARD_STEPS = 50;  // frames of one rotation's scroll

struct FxBoardCycle {
    uint16_t frame;       // frames since the last rotation; kept across scenes
    uint16_t scrollStep;  // 0 idle, 1..49 while a rotation scrolls
    float phase;          // v offset added to every rotating board
};
extern FxBoardCycle fxBoardCycle;
extern float fxFollowFactor;

// The scene's board table (null: no boards); the tables come from loaded
// files, so the reader stops at the table's size as well as at the end mark.
void fxBoardsSetTable(const void* bytes, uint32_t size);
int fxBoardCount();  // entries read from the bound table
const FxBoardEntry* fxBoardEntry(int i);  // entry i of them, or null
void fxBoardsInit();
void fxBoardsStep();
void fxBoardsUpdate();

void fxBoardsReset();  // no table, the cycle and the follow factor cleared

void fxFollowCameraInit();
void fxFollowCamera();
void fxTintSkyTexture(const uint8_t colour[3]);

// The recolouring of texture 10020 by the view's direction: once, and again
// after a rearm only for a turn of 0.2 or more in either component.
struct FxCameraMove {
    uint32_t done, initialised;
    float lastDx, lastDz;
};
extern FxCameraMove fxCameraMove;
void fxCameraMoveInit();
void fxCameraMoveUpdate();
void fxCameraMoveRearm();
void fxCameraMoveFree();
