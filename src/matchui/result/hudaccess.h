// The overlay elements' own data: the variant selectors, the per-variant byte
// tables, digit sprites from text-texture lists, the caption timer and the
// team-colour flash that runs as overlay element 21.
#pragma once
#include <cstdint>

struct Sprite2D;
struct SpriteGroup;
struct TextTexList;

// Selectors: each kind keeps the caller's variant; every variant names the
// same element descriptor, so only the choice is recorded.
void hudElemSelect(int kind, int32_t index);  // kinds 1..9
int32_t hudElemVariant(int kind);             // -1 outside 1..9

// The per-variant byte tables (18 entries, one value each).
uint8_t hudElem1Byte0(int variant);
uint8_t hudElem1Layer(int variant);
uint8_t hudElem2Byte(int variant);
uint8_t hudElem3Layer(int variant);
uint8_t hudElem3Byte(int variant);
uint8_t hudElem4Byte(int variant);
uint8_t hudElem5Layer(int level, int variant);  // levels 5..0, then 6 for "B": 5, 4, 3, 2, 1, 0, 0
uint8_t hudElem6Layer10(int variant);
uint8_t hudElem6Layer9(int variant);
uint8_t hudElem6Byte(int variant);

// The index-th text texture of a list on a sprite, corners at (x, y) with the
// texture's size, left hidden; nothing for a null sprite or list or an index
// past the list.
void hudDigitSpriteSet(Sprite2D* sprite, const TextTexList* list, int index, float x, float y);
Sprite2D* hudDigitSpriteAdd(SpriteGroup* group, const TextTexList* list, int index);
// Writes value right-aligned at x from the lowest digit (0 writes one digit);
// spacing 0 steps by each digit's width. Unused sprites are cleared and
// hidden. Answers the digits written.
int hudNumberSpritesSet(Sprite2D* const* sprites, int count, uint32_t value, const TextTexList* font, float x, float y,
                        float spacing);

struct CaptionTimer {
    int32_t state;
    int32_t counter;
    int32_t spare;
};
CaptionTimer* hudCaptionTimerNew();
void hudCaptionTimerFree(CaptionTimer* timer);
void hudCaptionTimerClear(CaptionTimer* timer);
int hudCaptionTimerStep(CaptionTimer* timer);  // 1 while running, 0 once done
int hudCaptionTimerRun(CaptionTimer* timer);

float hudElemDepthA();
float hudElemDepthB();

// The team-colour flash (overlay element 21).
void hudTeamFlashStart();
void hudTeamFlashStep();
void hudTeamFlashEndRequest();
void hudTeamFlashStop();
int hudTeamFlashNoop(int shown);
int hudTeamFlashActive();
int hudTeamFlashMachineStep();  // the flash machine's step, -1 when idle
int16_t hudTeamFlashIntensity();
void hudAccessReset();  // tests
