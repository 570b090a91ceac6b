// The overlay's player card (slot 8): one player's name, shirt number, side
// emblem, position icon, age, height, goals in the match, his cards and an
// injury icon. The match fills it from a person index (0..22) through
// request words 28 to 31; it fades in, holds until told to end, and fades
// out.
#pragma once
#include <cstdint>

struct Sprite2D;

constexpr int HUD_SLOT_CARD = 8;
constexpr uint8_t HUD_CARD_IDLE = 255;
constexpr int HUD_CARD_MOST_GOALS = 99;

enum : uint32_t {
    HUD_CARD_REBUILD = 1u << 0,
    HUD_CARD_REBUILT = 1u << 1,
};
enum : uint32_t {
    HUD_CARD_SHOWN = 1u << 0,
    HUD_CARD_CHANGED = 1u << 1,
    HUD_CARD_CARDS = 1u << 2,
    HUD_CARD_INJURY_BLINK = 1u << 3,
    HUD_CARD_VARIANT = 1u << 4,
};
// Card kinds of a sprite: none, a caution, a sending-off.
enum : int8_t { HUD_CARD_NONE = 0, HUD_CARD_CAUTION = 1, HUD_CARD_SENT_OFF = 2 };

struct HudCardView {
    uint8_t state;  ///< HUD_CARD_IDLE or a display lifecycle step
    uint32_t build, display;
    uint32_t slot, side;
    int32_t age, height, goals;
    int8_t icon, injury, card[2];
    int16_t fade;
    int step;        ///< the layout step: 1 with goals
    uint8_t built;   ///< a box exists (from install to exit)
};
const HudCardView& hudCardView();
// What a text part of the card shows (0 number, 1 name, 2 age, 3 height,
// 4 goals); null when there is no box.
const char* hudCardPartText(int part);
// Whether sprite n (HUD_CARD_SPRITE_*) is visible; -1 without a box.
enum : int {
    HUD_CARD_SPRITE_EMBLEM,
    HUD_CARD_SPRITE_ICON,
    HUD_CARD_SPRITE_CARD_A,
    HUD_CARD_SPRITE_CARD_B,
    HUD_CARD_SPRITE_INJURY,
    HUD_CARD_SPRITES
};
int hudCardSpriteVisible(int n);
// The texel rectangle sprite n shows (u, v, w, h); zeros without a box.
void hudCardSpriteRect(int n, int out[4]);
int hudCardVisible();  // the box's layout is visible
const Sprite2D* hudCardSprite(int n);  // null without a box
const uint8_t* hudCardPartColour(int part);  // a text part's RGBA; null without a box

void hudCardInstall();
void hudCardExit();
// The dispatch's operations (declared with the other element calls).
void hudCardFill(int person, int variant);
void hudCardSetCards(int on);
void hudCardSetInjuryIcon(int on);
void hudCardShow(int on);
void hudCardEnd();
void hudCardReset();  // tests
