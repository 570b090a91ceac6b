// The match overlay's one work block: its sprite groups, the 72 sprite and 3
// text slots, its textures, the element registry of 28 slots, the shown flag
// and the whole-overlay fade. The overlay task builds it; the element and
// slot routines (matchui/modes/hudrecord.h) are how everything else reaches it.
#pragma once
#include <cstdint>

#include "runtime/list.h"

struct SpriteGroup;
struct Sprite2D;
struct Text2D;
struct TexEntry;
struct TaskRecord;
struct MnDrawModePair;
struct DrawStateNode;

constexpr int HUD_ELEMENTS = 28;
constexpr int HUD_SPRITE_SLOTS = 72;
constexpr int HUD_TEXT_SLOTS = 3;
constexpr int HUD_GROUPS = 5;
constexpr int HUD_TEXTURES = 3;
constexpr int16_t HUD_ALPHA_FULL = 255;
constexpr int16_t HUD_ALPHA_STEP = 32;

enum : uint32_t {
    HUD_FLAG_ACTIVE = 1u << 0,
    HUD_FLAG_SHOWN = 1u << 2,
    HUD_FLAG_FROZEN = 1u << 3,  // the users' flag: elements keep the values they show
    HUD_FLAG_REFRESH_SHIFT = 4,
    HUD_FLAG_REFRESH = 3u << HUD_FLAG_REFRESH_SHIFT,  // the two-frame re-layout countdown
};

using HudUpdateFn = void (*)();
using HudEndFn = void (*)();
using HudShowFn = int (*)(int shown);
using HudAlphaFn = int (*)(int alpha);

struct HudElement {
    ListNode node;
    HudUpdateFn update;
    HudEndFn end;
    HudShowFn show;
    HudAlphaFn alpha;
};

struct HudWork {
    SpriteGroup* groups[HUD_GROUPS];  // 0 "A", 1 "B", 2 "C", 3, 4 the fourth handle
    Sprite2D* sprites[HUD_SPRITE_SLOTS];
    Text2D* texts[HUD_TEXT_SLOTS];
    TexEntry* textures[HUD_TEXTURES];
    TexEntry* nameTexture;  // the name record, released at exit
    Sprite2D* nameSprite;
    DrawStateNode* root;  // the overlay's root draw object (depth 4266, layer 3)
    uint32_t flags;
    uint32_t displayOptions;
    int16_t alphaTarget, alpha, alphaStep;
    TaskRecord* task;
    ListHeader* list;
    HudElement elements[HUD_ELEMENTS];
};
extern HudWork hudWork;
extern MnDrawModePair* hudDrawPair;
