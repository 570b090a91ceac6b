// The overlay record's routines: the element registry with its per-element
// callbacks, the shown flag and the fade, 72 sprite slots and 3 text slots
// addressed by number, the draw-mode pair and the overlay's emblem list.
#pragma once
#include <cstdint>

#include "matchui/overlay/hudwork.h"

struct SprUvRect;
struct SprVec4;
struct EmblemList;
struct SprRect;

// Element registry: ids of 28 and above, or no element list, are ignored.
void mmHudElementRegister(int id, HudUpdateFn update, HudEndFn end);
// Stores both, calls them with the shown bit and the current alpha; answers
// the last call's result (the id when nothing was called).
int mmHudElementSetDisplayFns(int id, HudShowFn visibility, HudAlphaFn alpha);
void mmHudElementUnregister(int id);
int mmHudElementRegistered(int id);
void mmHudElementsEnd();  // every element's end routine, in list order

int mmHudSetShown(int on);  // the previous shown bit
int mmHudGetShown();
void mmHudRequestRefresh();
int mmHudIsRefreshing();
int mmHudSetUserFlag(int on);  // the previous bit
int mmHudGetUserFlag();
void mmHudElementsUpdate();
void mmHudMasterFrame();
int mmHudFadeOutStep();  // 1 when finished
int mmHudFadeOutCounter();  // the steps taken; 0 while it does not run
void mmHudFadeOutReset();
void mmHudElementsAlpha(int alpha);  // every element's alpha routine

SpriteGroup* mmHudGroupA();
SpriteGroup* mmHudGroupB();
SpriteGroup* mmHudGroupFourth();
TexEntry* mmHudTexture(int i);  // 0..2, else null
Text2D* mmHudText(int i);       // 0..2, else text 0
void* mmHudRecord();
int mmHudAlpha();

// Sprite slots 0..71; every call ignores a higher slot.
Sprite2D* mmHudSpriteCreate(int slot, float x, float y, float w, float h, SpriteGroup* group, TexEntry* texture);
Sprite2D* mmHudSpriteCreateUv(int slot, float x, float y, float w, float h, const SprUvRect* uv, SpriteGroup* group,
                              TexEntry* texture);
Sprite2D* mmHudSpriteCreateColoured(int slot, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                                    uint8_t a);
void mmHudSpriteRemove(int slot);
void mmHudSpriteRemoveC(int slot);
Sprite2D* mmHudSprite(int slot);
void mmHudSpriteSetVisible(int slot, int on);
void mmHudSpriteSetTexture(int slot, TexEntry* texture);
void mmHudSpriteSetPosition(int slot, float x, float y);  // keeps z and w
void mmHudSpriteSetCorners(int slot, float w, float h);
void mmHudSpriteSetUvRect(int slot, const SprUvRect* uv);
void mmHudSpriteSetColour(int slot, const uint8_t rgba[4]);
void mmHudSpriteSetAlpha(int slot, uint8_t alpha);
int mmHudSpriteGetPosition(int slot, float out[4]);  // 0 for no sprite
int mmHudSpriteGetColour(int slot, uint8_t out[4]);

// Text slots 0..2.
Text2D* mmHudTextCreate(int slot, float x, float y, const char* text);  // needs font 0 (23) loaded
void mmHudTextSet(int slot, Text2D* text);
void mmHudTextDestroy(int slot);
void mmHudTextsDestroy();
void mmHudTextSetVisible(int slot, int on);
float mmHudTextWidth(int slot);  // 0.0 above slot 2

float mmHudButtonGuideDepth();
int mmHudDrawPairSetDepths();
int mmHudDrawPairOff();
int mmHudDrawPairSet(int on);

void mmHudEmblemListCreate(int n);  // 2n entries when none exists
EmblemList* mmHudEmblemListGet();
// The texture of a team's emblem of a size kind, with its rectangle.
TexEntry* mmHudEmblemListGetTeam(int kind, uint32_t team, SprRect* rect);
void mmHudEmblemListFree();
void mmSpriteColourIfListed(Sprite2D* sprite, int value, const int* list, int count);

// Back to a fresh start (tests).
void mmHudRecordReset();
