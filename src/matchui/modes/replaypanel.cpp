/*
 * Puts the replay's controls over the picture, turning the pad's buttons into lit parts, a play or
 * pause mark and a progress bar. One shared record, mmReplayPanel, carries the state between
 * calls: creation fills it from the layout, showing switches the parts on, and each frame reads
 * the pad, updates the playing bit and draws from it. The frame call does nothing while the
 * created bit is clear. The title at the end is separate, with its own text slot and shown flag.
 */
#include "matchui/modes/replaypanel.h"

#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "ui/btnguide.h"
#include "ui/drawpair.h"
#include "ui/text.h"
#include "ui/textpack.h"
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
// Rows are walked top to bottom, so when two presses land in the same frame the later row decides:
// 0x2000 with 0x1000 ends up cleared. Parts 2 and 3 are in no row, because the frame lights one of
// them from the playing state.
constexpr ButtonRow kButtons[] = {
    {0x2000, 1u << 0, PLAY_SET},   {0x1000, 1u << 1, PLAY_CLEAR}, {0x800, (1u << 5) | (1u << 13), PLAY_KEEP},
    {0x400, (1u << 4) | (1u << 12), PLAY_KEEP}, {0x200, 1u << 7, PLAY_KEEP}, {0x100, 1u << 6, PLAY_KEEP},
    {0x80, 1u << 8, PLAY_CLEAR},   {0x40, 1u << 11, PLAY_KEEP},   {0x20, 1u << 10, PLAY_KEEP},
    {0x10, 1u << 9, PLAY_KEEP},
};
// The guide's entries by button: the replay's save (left out where a replay
// cannot be saved), the camera, a spacer and the end.
constexpr uint32_t kGuideSave = 0x006D0005, kGuideCamera = 0x006C0046, kGuideGap = 0x006C001D, kGuideEnd = 0x006C0045;
constexpr float kGuideDepth = 4250.0f;
constexpr int kGuideLayer = 3;
constexpr uint32_t kNoSaveMode = 10;  ///< the edit mode's matches keep no replay
constexpr uint32_t kModeFive = 5;     ///< mode five's practice keeps its own recordings
constexpr uint8_t kOverlayToggle = 1;  ///< the overlay's preset flag that part 18 marks
// The title's place, size (1/128ths) and alignment (centred, one line).
constexpr float kTitleX = -242.0f, kTitleY = -207.0f, kTitleScale = 148.0f / 128.0f;
constexpr uint8_t kTitleAlign = 17;
uint8_t gTitleShown;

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
        // Every part gets the same counter, so parts lit at different moments still blink in step,
        // and a new press restarts the blink for all of them.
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
    // A remainder of a negative number is negative or zero in C++, so the ring length is added and
    // the remainder taken again. With 300 frames, cursor 10 and start 290 give -280, then 20, and
    // the bar is 20/300 of its full width.
    const int position = ((cursor - start) % RP_RING_FRAMES + RP_RING_FRAMES) % RP_RING_FRAMES;
    return float(position) * (1.0f / RP_RING_FRAMES) * fullWidth;
}

ReplayPartAnim mmReplayPanelPartAnim(int lit, uint16_t frames) {
    if (!lit) return {0, 0, -1};
    // Settings are handed out at counts 0, 1, 31 and 32, and the frames between leave the part
    // alone. The 16-bit counter wraps at 65536, a multiple of 64, so a long hold blinks on without
    // a jump.
    switch (frames % kAnimCycle) {
    case 0: return {0, 2, 0};
    case 1:
    case 32: return {1, 2, -1};
    case 31: return {2, 2, 1};
    default: return {-1, -1, -1};
    }
}

void mmReplayPanelCreate() {
    // Clearing the record drops its pointers without freeing anything, so an existing panel has to
    // be destroyed first.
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
        // The loop stops before part 18, whose showing is decided in mmReplayPanelButtonGuide;
        // hiding covers all 19.
        for (int i = 0; i < REPLAY_PART_TOGGLE; i++) {
            sprLayoutSetStep(P.parts[i], 0);
            sprLayoutSetVisible(P.parts[i], 1);
            sprLayoutSetPlayState(P.parts[i], 2);
        }
        sprLayoutSetVisible(P.parts[REPLAY_PART_RUN_ONLY], 0);
        sprGroupSetVisible(P.bar, 1);
    } else {
        P.state &= uint8_t(~REPLAY_SHOWN);
        mtHudRequest14Set(0);
        for (Layout2D* l : P.parts) sprLayoutSetVisible(l, 0);
        sprGroupSetVisible(P.bar, 0);
    }
    // Has to come last: the loop above has just shown the slow parts, and a foul's replay must
    // hide them again.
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
        // Undoes the count above, so the frame of the press itself is count 0, where a blink
        // begins.
        P.frames = 0;
        if (b.play == PLAY_SET) P.state |= REPLAY_PLAYING;
        if (b.play == PLAY_CLEAR) P.state &= uint8_t(~REPLAY_PLAYING);
    }
    if (P.changed & REPLAY_BUTTON_SHIFT) judgeSlowParts();
    // The held buttons and the playing bit are already stored here, so a press made during the
    // hold still counts, while the stop test, the drawing and the guide are skipped.
    if (held & REPLAY_BUTTON_HOLD) return;
    if (P.state & REPLAY_SHOWN) {
        // The pad's stop bit and the end of the ring stop the replay.
        if (padHeldBitX(pad, REPLAY_PAD_STOP_BIT) || rpCursor.frame == rpCursor.newest) P.state &= uint8_t(~REPLAY_PLAYING);
        // Chosen after the stop test, so the pause mark lights in the same frame that the replay
        // stops.
        P.lit |= 1u << (P.state & REPLAY_PLAYING ? REPLAY_PART_PLAYING : REPLAY_PART_PAUSED);
        drawBar();
        animate();
    }
    if (mtHudRequest15Shown()) mmReplayPanelButtonGuide(1);
}

void mmReplayPanelButtonGuide(int on) {
    if (!on) {
        mnBtnGuideClose();
        return;
    }
    const bool save = mtGameModeWord != kNoSaveMode && mtGameModeWord != kModeFive;
    mnBtnGuideSetDepth(kGuideDepth);
    mnBtnGuideSetDrawLayer(kGuideLayer);
    // The cast makes the choice 64 bits wide; with a 32-bit unsigned id the -1 of a left-out entry
    // would turn into 4294967295.
    mnBtnGuideSetStd(save ? int64_t(kGuideSave) : -1, kGuideCamera, kGuideGap, kGuideEnd, -1, -1);
    mnBtnGuideBarOff();
    if (P.state & REPLAY_CREATED) sprLayoutSetVisible(P.parts[REPLAY_PART_TOGGLE], mmHudGetUserFlag() == kOverlayToggle);
}

void mmReplayTitleCreate() {
    const char* t = sprTextGet(REPLAY_TITLE_TEXT);
    Text2D* title = mmHudTextCreate(REPLAY_TITLE_TEXT_SLOT, kTitleX, kTitleY, t ? t : " ");
    const float scale[2] = {kTitleScale, kTitleScale};
    sprTextSetScale(title, scale);
    sprTextSetAlignH(title, kTitleAlign);
    mmHudTextSetVisible(REPLAY_TITLE_TEXT_SLOT, 0);
    gTitleShown = 0;
    mmHudElementRegister(HUD_SLOT_REPLAY_TITLE, nullptr, mmReplayTitleDestroy);
    mmHudElementSetDisplayFns(HUD_SLOT_REPLAY_TITLE, mmReplayTitleSetShown, nullptr);
}

void mmReplayTitleDestroy() {
    mmHudTextDestroy(REPLAY_TITLE_TEXT_SLOT);
    gTitleShown = 0;
}

int mmReplayTitleSetShown(int on) {
    if (!on) mmReplayTitleShow(0);
    return on;
}

void mmReplayTitleShow(int on) {
    // Any nonzero value is stored as 1, so the flag and the text slot agree.
    gTitleShown = uint8_t(on ? 1 : 0);
    mmHudTextSetVisible(REPLAY_TITLE_TEXT_SLOT, gTitleShown);
}

int mmReplayTitleShown() { return gTitleShown; }
