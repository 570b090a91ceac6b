#include "matchui/modes/replaypanel.h"

#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "platform/win32/pad.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/matchpage.h"
#include "ui/sprite.h"

ReplayPanel mmReplayPanel;

namespace {

constexpr int kLayer = 3;
constexpr float kBarDepth = -200.0f;
constexpr uint8_t kBarColour[4] = {200, 180, 30, 200};
constexpr int kAnimCycle = 64;  ///< frames of one blink of a lit part

// Which parts each button lights, and what a press of it does to playing.
enum : uint8_t { PLAY_KEEP = 0, PLAY_SET = 1, PLAY_CLEAR = 2 };
struct ButtonRow {
    uint32_t button;
    uint32_t parts;  ///< bit i: part i
    uint8_t play;
};
constexpr ButtonRow kButtons[] = {
    {0x2000, 1u << 0, PLAY_SET},   {0x1000, 1u << 1, PLAY_CLEAR}, {0x800, (1u << 5) | (1u << 13), PLAY_KEEP},
    {0x400, (1u << 4) | (1u << 12), PLAY_KEEP}, {0x200, 1u << 7, PLAY_KEEP}, {0x100, 1u << 6, PLAY_KEEP},
    {0x80, 1u << 8, PLAY_CLEAR},   {0x40, 1u << 11, PLAY_KEEP},   {0x20, 1u << 10, PLAY_KEEP},
    {0x10, 1u << 9, PLAY_KEEP},
};
// The parts shown only outside a foul's replay.
constexpr int kSlowParts[] = {4, 5, 9, 11, 12, 13};

ReplayPanel& P = mmReplayPanel;

void judgeSlowParts() {
    const bool on = (P.state & REPLAY_SHOWN) && mtRestartKind != REPLAY_KIND_FOUL;
    for (int i : kSlowParts) sprLayoutSetVisible(P.parts[i], on ? 1 : 0);
}

void drawBar() {
    if (!P.barSprite) return;
    const float w = mmReplayPanelBarWidth(rpCursor.frame, rpCursor.oldest, P.barFullWidth);
    const SprRect r{P.barX, P.barY, w, P.barHeight};
    sprSetCornerPositions(P.barSprite, &r);
}

void animate() {
    for (int i = 0; i < REPLAY_PANEL_PARTS; i++) {
        const ReplayPartAnim a = mmReplayPanelPartAnim(int((P.lit >> i) & 1), P.frames);
        if (a.endMode >= 0) sprLayoutSetEndMode(P.parts[i], uint8_t(a.endMode));
        if (a.step >= 0) sprLayoutSetStep(P.parts[i], a.step);
        if (a.playState >= 0) sprLayoutSetPlayState(P.parts[i], uint8_t(a.playState));
    }
}

}  // namespace

uint32_t mmReplayPanelLitMask(uint32_t held) {
    uint32_t lit = 0;
    for (const ButtonRow& b : kButtons)
        if (held & b.button) lit |= b.parts;
    return lit;
}

float mmReplayPanelBarWidth(int cursor, int start, float fullWidth) {
    const int position = ((cursor - start) % RP_RING_FRAMES + RP_RING_FRAMES) % RP_RING_FRAMES;
    return float(position) * (1.0f / RP_RING_FRAMES) * fullWidth;
}

ReplayPartAnim mmReplayPanelPartAnim(int lit, uint16_t frames) {
    if (!lit) return {0, 0, -1};
    switch (frames % kAnimCycle) {
    case 0: return {0, 2, 0};
    case 1:
    case 32: return {1, 2, -1};
    case 31: return {2, 2, 1};
    default: return {-1, -1, -1};
    }
}

void mmReplayPanelCreate() {
    P = ReplayPanel{};
    P.state = REPLAY_CREATED | REPLAY_PLAYING;
    P.def = sprLayoutDefFind(REPLAY_PANEL_LAYOUT);
    if (!P.def) {
        P.state = 0;
        return;
    }
    for (int i = 0; i < REPLAY_PANEL_PARTS; i++) {
        P.parts[i] = sprLayoutCreate(P.def);
        sprLayoutSetSequence(P.parts[i], i);
        sprLayoutSetLayer(P.parts[i], kLayer);
        sprLayoutSetVisible(P.parts[i], 0);
    }
    // Part 14's first rectangle is where the bar starts, its second the bar at full length.
    float a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(P.parts[REPLAY_PART_BAR], 0, a);
    sprLayoutGetPartRect(P.parts[REPLAY_PART_BAR], 1, b);
    P.barX = a[0];
    P.barY = a[1];
    P.barHeight = a[3];
    P.barFullWidth = b[2];
    P.bar = mnSpriteGroupMake(SPR_MODE_PLAIN, kBarDepth);
    sprGroupSetLayer(P.bar, kLayer);
    P.barSprite = mnSpriteMake(P.bar, nullptr, nullptr);
    sprSetColour(P.barSprite, kBarColour);
    sprGroupSetVisible(P.bar, 0);
    drawBar();
}

void mmReplayPanelDestroy() {
    if (!(P.state & REPLAY_CREATED)) return;
    sprGroupDestroy(P.bar);
    for (Layout2D*& l : P.parts) {
        sprLayoutDestroy(l);
        l = nullptr;
    }
    P.bar = nullptr;
    P.barSprite = nullptr;
    P.state &= uint8_t(~(REPLAY_CREATED | REPLAY_SHOWN));
}

void mmReplayPanelShow(int on) {
    if (!P.def) {
        P.state &= uint8_t(~(REPLAY_CREATED | REPLAY_SHOWN));
        return;
    }
    P.state |= REPLAY_CREATED;
    if (on) {
        P.state |= REPLAY_SHOWN;
        for (int i = 0; i < REPLAY_PART_TOGGLE; i++) {
            sprLayoutSetStep(P.parts[i], 0);
            sprLayoutSetVisible(P.parts[i], 1);
            sprLayoutSetPlayState(P.parts[i], 2);
        }
        sprLayoutSetVisible(P.parts[REPLAY_PART_RUN_ONLY], 0);
        sprGroupSetVisible(P.bar, 1);
    } else {
        P.state &= uint8_t(~REPLAY_SHOWN);
        for (Layout2D* l : P.parts) sprLayoutSetVisible(l, 0);
        sprGroupSetVisible(P.bar, 0);
    }
    judgeSlowParts();
}

void mmReplayPanelFrame(int pad) {
    if (!(P.state & REPLAY_CREATED)) return;
    P.frames++;
    const uint32_t held = padGetHeld(pad);
    P.changed = held ^ P.held;
    const uint32_t pressed = P.changed & held;
    P.held = held;
    P.lit = mmReplayPanelLitMask(held);
    for (const ButtonRow& b : kButtons) {
        if (!(pressed & b.button)) continue;
        P.frames = 0;
        if (b.play == PLAY_SET) P.state |= REPLAY_PLAYING;
        if (b.play == PLAY_CLEAR) P.state &= uint8_t(~REPLAY_PLAYING);
    }
    if (P.changed & REPLAY_BUTTON_SHIFT) judgeSlowParts();
    if (held & REPLAY_BUTTON_HOLD) return;
    if (P.state & REPLAY_SHOWN) {
        // The end of the ring stops the replay.
        if (rpCursor.frame == rpCursor.newest) P.state &= uint8_t(~REPLAY_PLAYING);
        P.lit |= 1u << (P.state & REPLAY_PLAYING ? REPLAY_PART_PLAYING : REPLAY_PART_PAUSED);
        drawBar();
        animate();
    }
}
