/*
 * Runs two separate displays. For the message window, hudMessageShow only records a request, and
 * messageUpdate, the element's update, builds the window, times it, ramps its alpha and tears it
 * down. The shoot-out tally is built by hudTallyBuild and driven by hudTallyFrame, which acts on
 * request bits in one word of mtHud; without a root its frame and alpha calls do nothing.
 */
#include "matchui/overlay/message.h"

#include <cstring>

#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudtask.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/widget.h"

namespace {

// --- the message window ---
constexpr TextId kMessages[3] = {0x000B001D, 0x000B003D, 0x000B0041};
constexpr float kScreenW = 512, kScreenH = 448;
constexpr int kAlphaStep = 32;
constexpr int kFont = 23;
// kShown is the wish to be seen and kBuilt says the widgets exist. During the fade-out kShown is
// clear while kBuilt is still set.
constexpr uint32_t kShown = 1u << 0, kInstalled = 1u << 2, kBuilt = 1u << 3;

struct MessageWindow {
    Text2D* text;
    Widget2D* root;
    Widget2D* window;
    int maxAlpha, alpha;
    uint32_t flags;
    int requested, applied;
    HudTimer hold;
};
MessageWindow gMsg;

void teardown() {
    sprWidgetDestroyRoot(gMsg.root);
    gMsg.root = gMsg.window = nullptr;
    sprTextDestroy(gMsg.text);
    gMsg.text = nullptr;
    gMsg.flags &= ~kBuilt;
    gMsg.applied = HUD_MESSAGE_NONE;
    hudTimerStop(&gMsg.hold);
}

void buildWindow(int index) {
    gMsg.root = sprWidgetCreateRoot();
    gMsg.window = sprWindowCreate(gMsg.root);
    sprWindowSetStyle(gMsg.window, 2);
    // Coordinates count from the middle of the screen: 25 - 256 gives x -231 and 92 - 224 gives y
    // -132. The text below starts 7 units further right.
    const float rect[4] = {25 - kScreenW / 2, 92 - kScreenH / 2, kScreenW - 50, 40};
    sprWidgetSetRect(gMsg.window, rect, nullptr);
    sprWidgetSetZ(gMsg.window, 4258);
    sprWidgetSetLayer(gMsg.window, HUD_LAYER);
    sprWidgetSetVisible(gMsg.window, 0);
    sprWidgetSetVisible(gMsg.root, 1);
    if (gMsg.text) sprTextDestroy(gMsg.text);
    const float at[3] = {-224, -132, 0};
    // hudMessageShow lets negative indexes through, so -1 arrives here and shows message 0.
    const char* s = sprTextGet(kMessages[index >= 0 && index < 3 ? index : 0]);
    gMsg.text = sprTextCreateAt(kFont, at, s ? s : "");
    sprTextSetBox(gMsg.text, kScreenW - 64, 40);
    sprTextSetZ(gMsg.text, 4250);
    sprTextSetLayer(gMsg.text, HUD_LAYER);
    sprTextSetAlignH(gMsg.text, 17);
    sprTextSetAlignV(gMsg.text, 1);
    sprTextSetVisible(gMsg.text, 0);
    gMsg.flags |= kBuilt;
}

void messageUpdate() {
    // Taken before the timer is ticked, so in the call where the hold ends the target is still
    // maxAlpha and the fade-out starts one update later.
    const int target = gMsg.flags & kShown ? gMsg.maxAlpha : 0;
    // Asking again for the index already applied changes nothing here: no rebuild, and a running
    // hold is not restarted.
    if (gMsg.requested != gMsg.applied) {
        if (gMsg.flags & kBuilt) teardown();
        if (gMsg.requested < HUD_MESSAGE_NONE) {
            buildWindow(gMsg.requested);
            sprTextSetVisible(gMsg.text, 1);
            sprWidgetSetVisible(gMsg.window, 1);
            hudTimerStart(&gMsg.hold, HUD_MESSAGE_HOLD);
        }
        gMsg.applied = gMsg.requested;
    }
    if (hudTimerTick(&gMsg.hold)) {
        gMsg.flags &= ~kShown;
        hudTimerStop(&gMsg.hold);
    }
    // Steps by 32 and clamps to the target: with 255, seven updates reach 224 and the eighth gives
    // 255. A maxAlpha lowered by the overlay's fade is followed at the same rate.
    if (gMsg.alpha < target) gMsg.alpha = gMsg.alpha + kAlphaStep > target ? target : gMsg.alpha + kAlphaStep;
    else if (gMsg.alpha > target) gMsg.alpha = gMsg.alpha - kAlphaStep < target ? target : gMsg.alpha - kAlphaStep;
    if (!(gMsg.flags & kBuilt)) return;
    sprTextSetAlpha(gMsg.text, uint8_t(gMsg.alpha));
    sprWindowSetAlpha(gMsg.window, uint8_t(gMsg.alpha));
    // kShown must be clear as well, because a message still wanted also has alpha 0 while the
    // overlay itself is faded out.
    if (!(gMsg.flags & kShown) && target == 0 && gMsg.alpha == 0) {
        teardown();
        // teardown has set applied to none; a request left standing would differ from it and
        // rebuild the window at the next update.
        gMsg.requested = HUD_MESSAGE_NONE;
    }
}

void messageExit() {
    teardown();
    gMsg.flags &= ~kInstalled;
}

int messageShowHook(int visible) {
    // Hiding the overlay drops the message for good: showing it again does not set kShown back.
    if ((gMsg.flags & kInstalled) && !visible) gMsg.flags &= ~kShown;
    return visible;
}
int messageAlphaHook(int alpha) {
    if (gMsg.flags & kInstalled) gMsg.maxAlpha = alpha;
    return alpha;
}

// --- the shoot-out tally ---
constexpr int kWord = 48;
// Bit numbers in word kWord. RESET, ADD and STOP are requests cleared as they are read; VISIBLE
// and RESULT are only read; PENDING keeps hudTallyFrame working.
enum : int { TALLY_PENDING = 0, TALLY_VISIBLE = 1, TALLY_RESET = 2, TALLY_ADD = 3, TALLY_RESULT = 4, TALLY_STOP = 5 };
constexpr int kRows = 2, kColumns = 5, kMarks = kRows * kColumns;
constexpr uint32_t kMarkTexture = 20161;
constexpr SprUvRect kMarkUv[2] = {{52, 94, 15, 18}, {52, 76, 15, 18}};
constexpr int kSeparatorAlpha = 204;
constexpr int kBlinkToggle = 20;

struct Tally {
    Widget2D* root;
    Widget2D* window;
    Widget2D* boxA;
    Widget2D* boxB;
    Sprite2D* separator;
    Sprite2D* emblems[2];
    Sprite2D* marks[kRows][kColumns];
    uint8_t count, shown;
    uint32_t blink;
    Sprite2D* blinking;
};
Tally gTally;

void stopBlinking() {
    // The blink may be cut off in its hidden half, so the mark is made visible before it is let
    // go.
    if (gTally.blinking) sprSetVisible(gTally.blinking, 1);
    gTally.blinking = nullptr;
    mtHud.w[kWord] &= ~1u;
}

void tallyClear() {
    stopBlinking();
    gTally.count = 0;
    for (auto& row : gTally.marks)
        for (Sprite2D* m : row) sprSetVisible(m, 0);
}

void tallyAdd(int result) {
    stopBlinking();
    // Marks alternate between the rows: count 0 is row 0 column 0, count 1 is row 1 column 0,
    // count 7 is row 1 column 3. The count must be below 10, which hudTallyFrame ensures.
    Sprite2D* m = gTally.marks[gTally.count & 1][gTally.count / 2];
    sprSetUvRect(m, &kMarkUv[result ? 1 : 0]);
    gTally.blink = 3u * mtFramesPerSecond;
    gTally.blinking = m;
    gTally.count++;
}

void blinkStep() {
    // Tested before the decrement, since the unsigned counter would wrap below 0.
    if (gTally.blink == 0) {
        stopBlinking();
        return;
    }
    // Switches at multiples of 20. At 60 frames a second the counter starts at 180, which hides
    // the mark, 160 shows it, 140 hides it, and the end at 0 leaves it visible.
    if (gTally.blink % kBlinkToggle == 0) sprSetVisible(gTally.blinking, gTally.blink % (2 * kBlinkToggle) == 0);
    gTally.blink--;
}

}  // namespace

void hudMessageInstall() {
    std::memset(&gMsg, 0, sizeof gMsg);
    gMsg.flags = kInstalled;
    gMsg.requested = gMsg.applied = HUD_MESSAGE_NONE;
    mmHudElementRegister(HUD_SLOT_MESSAGE, messageUpdate, messageExit);
    mmHudElementSetDisplayFns(HUD_SLOT_MESSAGE, messageShowHook, messageAlphaHook);
}

void hudMessageShow(int index) {
    if (!(gMsg.flags & kInstalled)) return;
    if (index < HUD_MESSAGE_NONE) {
        gMsg.requested = index;
        gMsg.flags |= kShown;
    } else {
        gMsg.flags &= ~kShown;
    }
}

// Values 1 and 2 map crosswise to messages 1 and 0; message 2 is never returned.
int hudMessageIndexOf(uint32_t value) { return value == 1 ? 1 : value == 2 ? 0 : HUD_MESSAGE_NONE; }
int hudMessageApplied() { return gMsg.applied; }
int hudMessageAlpha() { return gMsg.alpha; }
int hudMessageShown() { return gMsg.flags & kShown ? 1 : 0; }

void hudTallyBuild() {
    hudTallyDestroy();
    gTally.root = sprWidgetCreateRoot();
    const float rootRect[4] = {93, -212, 144, 60};
    sprWidgetSetRect(gTally.root, rootRect, nullptr);
    // The root alone holds the tally back: the window and boxes are visible from the start, and
    // hudTallyFrame switches the root when the bit differs from shown, which is 0 here.
    sprWidgetSetVisible(gTally.root, 0);
    gTally.window = sprWindowCreate(gTally.root);
    sprWidgetSetLayer(gTally.window, HUD_LAYER);
    const float winRect[4] = {0, 0, 144, 60};
    sprWidgetSetRect(gTally.window, winRect, nullptr);
    sprWindowSetStyle(gTally.window, 2);
    sprWidgetSetVisible(gTally.window, 1);
    gTally.boxA = sprSpriteBoxCreate(gTally.window);
    sprWidgetSetVisible(gTally.boxA, 1);
    sprSpriteBoxSetGroupMode(gTally.boxA, SPR_MODE_TEXTURED);
    for (int side = 0; side < 2; side++) {
        Sprite2D* s = sprSpriteBoxAddSprite(gTally.boxA);
        const SprRect r{5, 4 + 27.0f * side, 24, 24};
        sprSetCornerPositions(s, &r);
        sprSetTexture(s, mmHudEmblemListGetTeam(EMB_SIZE_SMALL, mtMatchSetup.teamId[side], nullptr));
        sprSetVisible(s, 1);
        gTally.emblems[side] = s;
    }
    TexEntry* marks = sprTexFind(kMarkTexture);
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            Sprite2D* s = sprSpriteBoxAddSprite(gTally.boxA);
            sprSetTexture(s, marks);
            // Columns are 21 apart and rows 27, so the last mark starts at x 123, y 34 and ends at
            // x 138, inside the 144 wide window.
            const SprRect rect{39 + 21.0f * c, 7 + 27.0f * r, 15, 18};
            sprSetCornerPositions(s, &rect);
            sprSetVisible(s, 0);
            gTally.marks[r][c] = s;
        }
    gTally.boxB = sprSpriteBoxCreate(gTally.window);
    sprWidgetSetVisible(gTally.boxB, 1);
    sprSpriteBoxSetGroupMode(gTally.boxB, SPR_MODE_PLAIN);
    gTally.separator = sprSpriteBoxAddSprite(gTally.boxB);
    const SprRect sep{33, 1, 1, 58};
    sprSetCornerPositions(gTally.separator, &sep);
    const uint8_t white[4] = {255, 255, 255, kSeparatorAlpha};
    sprSetColour(gTally.separator, white);
    sprSetVisible(gTally.separator, 1);
}

void hudTallyDestroy() {
    sprWidgetDestroyRoot(gTally.root);
    // Drops the pointers to the boxes and sprites too, and the null root turns later frame and
    // alpha calls into no-ops.
    std::memset(&gTally, 0, sizeof gTally);
}

void hudTallySetAlpha(int alpha) {
    if (!gTally.root) return;
    const uint8_t a = uint8_t(alpha);
    sprWindowSetAlpha(gTally.window, a);
    for (auto& row : gTally.marks)
        for (Sprite2D* m : row) sprSetAlpha(m, a);
    for (Sprite2D* e : gTally.emblems) sprSetAlpha(e, a);
    // Scaled so the line keeps its own share of the fade: 255 gives 204 and 128 gives 102.
    sprSetAlpha(gTally.separator, uint8_t(alpha * kSeparatorAlpha / 255));
}

void hudTallyFrame() {
    // Without the pending bit no other bit is read, so a visibility change or a reset waits until
    // it is set.
    if (!gTally.root || !mtHudGetBit(kWord, TALLY_PENDING)) return;
    if (gTally.blinking) blinkStep();
    else mtHud.w[kWord] &= ~1u;
    if (mtHudTestClear(kWord, TALLY_STOP)) stopBlinking();
    const int visible = mtHudGetBit(kWord, TALLY_VISIBLE);
    if (visible != gTally.shown) {
        gTally.shown = uint8_t(visible);
        sprWidgetSetVisible(gTally.root, visible);
    }
    // Reset comes before add, so when both are raised together the new mark becomes the first of a
    // fresh tally.
    if (mtHudTestClear(kWord, TALLY_RESET)) tallyClear();
    if (mtHudTestClear(kWord, TALLY_ADD)) {
        if (gTally.count == kMarks) tallyClear();
        tallyAdd(mtHudGetBit(kWord, TALLY_RESULT));
        // Set after tallyAdd, whose stopBlinking clears this bit; without it the next frame would
        // return early and the new mark would not blink.
        mtHud.w[kWord] |= 1u;
    }
}

int hudTallyCount() { return gTally.count; }
int hudTallyMarkVisible(int row, int column) {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns && gTally.marks[row][column]
               ? gTally.marks[row][column]->visible
               : 0;
}
int hudTallyShown() { return gTally.shown; }

void hudMessageReset() {
    gMsg = {};
    gTally = {};
}
