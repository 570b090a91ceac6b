/*
 * Runs two substitution displays of the overlay from request flags: a caption of up to two
 * substitutions and a pair of summary boxes. The public show and hide calls only set flags; the
 * registered update callbacks later build or destroy the layout boxes. Row data must be set before
 * the show request, because the setters change nothing while the shown flag is on. Both displays
 * share the helpers for text, visibility and alpha, but the caption has a timed life while the
 * summary stays until it is hidden. Each keeps its state in a file-level record that install and
 * exit clear.
 */
#include "matchui/overlay/subsdisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "match/core/match.h"
#include "match/core/squad.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/lineup.h"
#include "render/view/view.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/tween.h"

namespace {

constexpr int kStyleDarkRows = 12;  // the style whose first row is drawn in colour 0
// Never nearer than this beyond the 3D view's near bound.
constexpr float kDepthBeyondNear = 2500.0f;
constexpr uint8_t kColours[2][4] = {{255, 255, 255, 128}, {240, 200, 60, 128}};  // menu colours 0 and 1
constexpr int kNameBytes = 48;

// The caption: sequence 4 of the style layout, one step per count; for
// substitution i, its emblem at slot i and row r's number and name at text
// parts 4i + 2r and 4i + 2r + 1.
constexpr int kCaptionTexts = 8;
constexpr HudTextEntry kCaptionTextEntries[kCaptionTexts] = {{0, nullptr, 0}, {1, nullptr, 1}, {2, nullptr, 2},
                                                             {3, nullptr, 3}, {4, nullptr, 4}, {5, nullptr, 5},
                                                             {6, nullptr, 6}, {7, nullptr, 7}};
constexpr HudDescriptor kCaption{4, 0, 0, kCaptionTexts, nullptr, 0, kCaptionTextEntries, kCaptionTexts, nullptr, 0, nullptr, 0};
// The summary: sequences 5 (the left box) and 6 (the right), one step per
// count; the came-on names at text parts 0..6, the went-off ones at 7..13,
// the emblem at slot 0.
constexpr int kSummaryTexts = 2 * HUD_SUBS_LIST_MOST;
constexpr HudTextEntry kSummaryTextEntries[kSummaryTexts] = {
    {0, nullptr, 0},  {1, nullptr, 1},  {2, nullptr, 2},   {3, nullptr, 3},   {4, nullptr, 4},
    {5, nullptr, 5},  {6, nullptr, 6},  {7, nullptr, 7},   {8, nullptr, 8},   {9, nullptr, 9},
    {10, nullptr, 10}, {11, nullptr, 11}, {12, nullptr, 12}, {13, nullptr, 13}};
constexpr HudDescriptor kSummary[2] = {
    {5, 0, 0, kSummaryTexts, nullptr, 0, kSummaryTextEntries, kSummaryTexts, nullptr, 0, nullptr, 0},
    {6, 0, 0, kSummaryTexts, nullptr, 0, kSummaryTextEntries, kSummaryTexts, nullptr, 0, nullptr, 0}};

// The display lifecycle of an element that shows for a while.

struct Caption {
    HudLayoutBox* box;
    // Parts of the box's layout, so the pointers are dropped when the box is destroyed.
    LayoutPart* emblems[HUD_SUBS_CAPTION_MOST];
    Tween fade;
    HudTimer hold;
    // Outlives the box: captionDestroy keeps the flags, rows and sides, while exit clears them.
    HudSubsCaptionView v;
    char texts[HUD_SUBS_CAPTION_MOST][2][2][kNameBytes];  // [sub][row][number, name]
};
struct Summary {
    HudLayoutBox* box;
    LayoutPart* emblem;
    Tween fade;
    HudSubsSummaryView v;
    char texts[2][HUD_SUBS_LIST_MOST][kNameBytes];  // [came on, went off][n]
};
Caption gCaption;
Summary gSummary[2];

// Null for a side other than 0 or 1 or a slot past the squad. HUD_SUBS_IDLE (255) is rejected this
// way, so an empty row yields empty texts; side 1, slot 3 reads entry 35.
const SquadParamRecord* squadOf(int side, uint8_t slot) {
    return side >= 0 && side < 2 && slot < MT_SQUAD_SLOTS ? &mtSquad[side * MT_SQUAD_SLOTS + slot] : nullptr;
}
void nameOf(char* out, int side, uint8_t slot) {
    const SquadParamRecord* r = squadOf(side, slot);
    std::snprintf(out, kNameBytes, "%s", r ? r->name : "");
}
void numberOf(char* out, int side, uint8_t slot) {
    const SquadParamRecord* r = squadOf(side, slot);
    // The shirt number is kept less one.
    if (r) std::snprintf(out, kNameBytes, "%d", r->rosterSlotByte + 1);
    else out[0] = 0;
}

Layout2D* layoutOf(HudLayoutBox* box) { return box ? box->layout : nullptr; }
Text2D* textOf(HudLayoutBox* box, int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(box, 1), n)); }
Sprite2D* spriteOf(LayoutPart* p) { return p ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->object), 0) : nullptr; }

void placeDepth(HudLayoutBox* box) {
    // The middle of the view's depth range, raised when it is too near: near 100 and far 3100 give
    // 1600, which becomes 2600; near 100 and far 20100 give 10100, which stays.
    float z = (grView.nearClip + grView.farClip) * 0.5f;
    if (z < grView.nearClip + kDepthBeyondNear) z = grView.nearClip + kDepthBeyondNear;
    sprLayoutSetZ(layoutOf(box), z);
}

void setVisible(HudLayoutBox* box, LayoutPart* const* emblems, int n, int on) {
    hudBoxSetVisible(box, on);
    for (int i = 0; i < n; i++) sprSetVisible(spriteOf(emblems[i]), uint8_t(on ? 1 : 0));
}
// Box, emblems and texts each take the alpha through a call of their own; leaving one out would
// let it stand still during a fade.
void setAlpha(HudLayoutBox* box, LayoutPart* const* emblems, int n, int alpha) {
    hudBoxSetFade(box, alpha);
    for (int i = 0; i < n; i++) sprSetAlpha(spriteOf(emblems[i]), uint8_t(alpha));
    hudTextsSetAlpha(hudLayoutBoxGetArray(box, 1), alpha);
}

// --- the caption ---

void captionFill() {
    Caption& c = gCaption;
    const bool dark = hudGetStyle() == uint32_t(kStyleDarkRows);
    for (int i = 0; i < HUD_SUBS_CAPTION_MOST; i++) {
        const int side = c.v.sides[i];
        for (int r = 0; r < 2; r++) {
            char* number = c.texts[i][r][0];
            char* name = c.texts[i][r][1];
            // Cleared first so that a row past its count shows nothing instead of an earlier
            // player.
            number[0] = name[0] = 0;
            if (i < c.v.rowCount[r]) {
                numberOf(number, side, c.v.rows[r][i]);
                nameOf(name, side, c.v.rows[r][i]);
            }
            // Row 0 takes colour 1 except in the dark style; row 1 takes colour 0 in every style.
            const uint8_t* colour = kColours[r == 0 && !dark ? 1 : 0];
            for (int k = 0; k < 2; k++) {
                // The second substitution (i = 1) uses parts 4 and 5 for row 0 and parts 6 and 7
                // for row 1.
                Text2D* t = textOf(c.box, 4 * i + 2 * r + k);
                sprTextSetString(t, c.texts[i][r][k]);
                sprTextSetColour(t, colour);
            }
        }
        Sprite2D* e = spriteOf(c.emblems[i]);
        const int used = std::max(c.v.rowCount[0], c.v.rowCount[1]) > i;
        if (used) hudEmblemAtPart(e, side, 1, layoutOf(c.box), uint32_t(i), uint32_t(i));
        sprSetVisible(e, uint8_t(used ? 1 : 0));
    }
}

void captionBuild() {
    Caption& c = gCaption;
    // The layout step counts from 0: one substitution gives step 0, two give step 1. The update
    // builds only with at least one row, which keeps the step from becoming -1.
    c.v.step = std::max(c.v.rowCount[0], c.v.rowCount[1]) - 1;
    c.box = hudLayoutBoxCreate(hudStyleLayoutId(), kCaption.sequence);
    hudLayoutBoxBuild(c.box, &kCaption, hudStyleLayoutId());
    for (int i = 0; i < HUD_SUBS_CAPTION_MOST; i++) c.emblems[i] = hudLayoutAddSpriteGroup(layoutOf(c.box), uint32_t(i), 1);
    hudLayoutBoxSetLayer(c.box, HUD_LAYER);
    sprLayoutSetStep(layoutOf(c.box), c.v.step);
    captionFill();
    setVisible(c.box, c.emblems, HUD_SUBS_CAPTION_MOST, 1);
    setAlpha(c.box, c.emblems, HUD_SUBS_CAPTION_MOST, 255);
    // Value and target start equal, so the caption appears at full alpha without fading in.
    c.fade.value = c.fade.target = 255;
    // The final visibility follows the show callback. hudSubsCaptionShow does not set
    // HUD_SUBS_VISIBLE, so a caption requested before that callback has asked for visibility is
    // built unseen.
    setVisible(c.box, c.emblems, HUD_SUBS_CAPTION_MOST, (c.v.flags & HUD_SUBS_VISIBLE) ? 1 : 0);
    c.v.state = HUD_LIFE_0_CLEAR;
    c.v.built = 1;
}

void captionDestroy() {
    Caption& c = gCaption;
    hudLayoutBoxDestroy(c.box);
    c.box = nullptr;
    for (LayoutPart*& e : c.emblems) e = nullptr;
    c.v.state = HUD_SUBS_IDLE;
    c.v.built = 0;
}

void captionAlpha(int alpha) { setAlpha(gCaption.box, gCaption.emblems, HUD_SUBS_CAPTION_MOST, alpha); }

// Held until the end request starts the timer with its frames.
void captionLife() { hudCaptionLifeStep(&gCaption.v.state, &gCaption.fade, &gCaption.hold, true, captionAlpha); }

void captionUpdate() {
    Caption& c = gCaption;
    // PENDING marks a request and SHOWN its direction. A show followed by a hide before this
    // update leaves PENDING without SHOWN, so nothing is built.
    if (c.v.flags & HUD_SUBS_PENDING) {
        c.v.flags &= ~HUD_SUBS_PENDING;
        if (!(c.v.flags & HUD_SUBS_SHOWN)) {
            if (c.v.built) captionDestroy();
        } else if (!c.v.built && std::max(c.v.rowCount[0], c.v.rowCount[1]) >= 1) {
            captionBuild();
        }
    }
    // The flag is kept while nothing is built, so a visibility change waits for the next box.
    if ((c.v.flags & HUD_SUBS_REAPPLY) && c.v.built) {
        c.v.flags &= ~HUD_SUBS_REAPPLY;
        setVisible(c.box, c.emblems, HUD_SUBS_CAPTION_MOST, (c.v.flags & HUD_SUBS_VISIBLE) ? 1 : 0);
    }
    if (!c.v.built) return;
    mmHudRequestRefresh();
    captionLife();
    // The life step receives the fade too, so it runs first and a fade it starts can move in the
    // same update.
    if (ovlTweenIsMoving(&c.fade)) setAlpha(c.box, c.emblems, HUD_SUBS_CAPTION_MOST, ovlTweenStep(&c.fade));
    c.v.fade = c.fade.value;
    // Placed again on every update, since the view's near and far bounds can change.
    placeDepth(c.box);
}

int captionShowHook(int visible) {
    Caption& c = gCaption;
    c.v.flags = (c.v.flags & ~HUD_SUBS_VISIBLE) | (visible ? uint32_t(HUD_SUBS_VISIBLE) : 0u) | HUD_SUBS_REAPPLY;
    return visible;
}
int captionAlphaHook(int alpha) {
    gCaption.fade.value = gCaption.fade.target = int16_t(alpha);
    gCaption.v.fade = int16_t(alpha);
    return alpha;
}

// --- the summary ---

void summaryFillTexts(int k) {
    Summary& s = gSummary[k];
    // The lists hold squad slots without a side, and the side is worked out again here, so
    // mtEndSwap must be the same as when hudSubsSummaryFill ran.
    const int side = hudSubsSummarySide(k);
    for (int n = 0; n < HUD_SUBS_LIST_MOST; n++) {
        s.texts[0][n][0] = s.texts[1][n][0] = 0;
        if (n < s.v.onCount) nameOf(s.texts[0][n], side, s.v.on[n]);
        if (n < s.v.offCount) nameOf(s.texts[1][n], side, s.v.off[n]);
    }
}

void summaryBuild(int k) {
    Summary& s = gSummary[k];
    const bool dark = hudGetStyle() == uint32_t(kStyleDarkRows);
    s.v.step = std::max(s.v.onCount, s.v.offCount) - 1;
    s.box = hudLayoutBoxCreate(hudStyleLayoutId(), kSummary[k].sequence);
    hudLayoutBoxBuild(s.box, &kSummary[k], hudStyleLayoutId());
    s.emblem = hudLayoutAddSpriteGroup(layoutOf(s.box), 0, 1);
    hudLayoutBoxSetLayer(s.box, HUD_LAYER);
    sprLayoutSetStep(layoutOf(s.box), s.v.step);
    summaryFillTexts(k);
    for (int list = 0; list < 2; list++)
        for (int n = 0; n < HUD_SUBS_LIST_MOST; n++) {
            Text2D* t = textOf(s.box, list * HUD_SUBS_LIST_MOST + n);
            sprTextSetString(t, s.texts[list][n]);
            sprTextSetColour(t, kColours[list == 0 && !dark ? 1 : 0]);
        }
    hudEmblemAtPart(spriteOf(s.emblem), hudSubsSummarySide(k), 1, layoutOf(s.box), 0, 0);
    setAlpha(s.box, &s.emblem, 1, 0);
    s.fade.value = s.fade.target = 255;
    setVisible(s.box, &s.emblem, 1, 1);
    s.v.built = 1;
}

void summaryDestroy(int k) {
    Summary& s = gSummary[k];
    hudLayoutBoxDestroy(s.box);
    s.box = nullptr;
    s.emblem = nullptr;
    s.v.built = 0;
}

// The two boxes live apart: a side without substitutions gets no box while the other is shown.
void summaryUpdate() {
    for (int k = 0; k < 2; k++) {
        Summary& s = gSummary[k];
        if (s.v.flags & HUD_SUBS_PENDING) {
            s.v.flags &= ~HUD_SUBS_PENDING;
            if (!(s.v.flags & HUD_SUBS_SHOWN)) {
                if (s.v.built) summaryDestroy(k);
            } else if (!s.v.built && std::max(s.v.onCount, s.v.offCount) >= 1) {
                summaryBuild(k);
            }
        }
        // hudSubsSummaryShow sets REAPPLY together with PENDING, so a box built just above gets
        // its visibility in the same pass.
        if ((s.v.flags & HUD_SUBS_REAPPLY) && s.v.built) {
            s.v.flags &= ~HUD_SUBS_REAPPLY;
            setVisible(s.box, &s.emblem, 1, (s.v.flags & HUD_SUBS_VISIBLE) ? 1 : 0);
        }
        if (!s.v.built) continue;
        mmHudRequestRefresh();
        // No hold and no timed fade: the summary stays until it is hidden.
        if (ovlTweenIsMoving(&s.fade)) setAlpha(s.box, &s.emblem, 1, ovlTweenStep(&s.fade));
        s.v.fade = s.fade.value;
    }
}

int summaryShowHook(int visible) {
    for (Summary& s : gSummary)
        s.v.flags = (s.v.flags & ~HUD_SUBS_VISIBLE) | (visible ? uint32_t(HUD_SUBS_VISIBLE) : 0u) | HUD_SUBS_REAPPLY;
    return visible;
}
int summaryAlphaHook(int alpha) {
    for (Summary& s : gSummary) {
        s.fade.value = s.fade.target = int16_t(alpha);
        s.v.fade = int16_t(alpha);
        if (s.v.built) setAlpha(s.box, &s.emblem, 1, alpha);
    }
    return alpha;
}

}  // namespace

const HudSubsCaptionView& hudSubsCaptionView() { return gCaption.v; }
const HudSubsSummaryView& hudSubsSummaryView(int k) { return gSummary[k & 1].v; }
// With mtEndSwap 1 the left box (k = 0) shows side 1 and the right box side 0.
int hudSubsSummarySide(int k) { return (mtEndSwap ^ k) & 1; }
const char* hudSubsCaptionText(int sub, int row, int number) {
    return gCaption.texts[sub & 1][row & 1][number ? 0 : 1];
}
const char* hudSubsSummaryText(int k, int list, int n) {
    return n >= 0 && n < HUD_SUBS_LIST_MOST ? gSummary[k & 1].texts[list & 1][n] : "";
}

namespace {
// Reads what the text part itself holds, not the stored strings, and leaves rgba alone when it
// returns null.
const char* partText(HudLayoutBox* box, int part, uint8_t rgba[4]) {
    const Text2D* t = box ? textOf(box, part) : nullptr;
    if (!t) return nullptr;
    if (rgba) sprTextGetColour(t, rgba);
    return sprTextGetString(t);
}
}  // namespace
const char* hudSubsCaptionPartText(int part, uint8_t rgba[4]) { return partText(gCaption.box, part, rgba); }
const char* hudSubsSummaryPartText(int k, int part, uint8_t rgba[4]) { return partText(gSummary[k & 1].box, part, rgba); }

void hudSubsCaptionInstall() {
    gCaption = Caption{};
    // Idle is 255, so clearing the record is not enough and the state is set on its own.
    gCaption.v.state = HUD_SUBS_IDLE;
    mmHudElementRegister(HUD_SLOT_SUBS_CAPTION, captionUpdate, hudSubsCaptionExit);
    mmHudElementSetDisplayFns(HUD_SLOT_SUBS_CAPTION, captionShowHook, captionAlphaHook);
}

void hudSubsCaptionSet(int count, const uint8_t* sides, const uint8_t* row0, const uint8_t* row1) {
    Caption& c = gCaption;
    // The built texts and step come from these rows, so they stay fixed from the show request to
    // the hide request.
    if (c.v.flags & HUD_SUBS_SHOWN) return;
    // A count of 5 becomes 2 and a negative one 0; with 0 the show request builds nothing.
    const int n = std::clamp(count, 0, HUD_SUBS_CAPTION_MOST);
    c.v.rowCount[0] = c.v.rowCount[1] = n;
    for (int i = 0; i < n; i++) {
        c.v.sides[i] = sides ? uint8_t(sides[i] & 1) : 0;
        // A missing row list becomes slot 255, which squadOf rejects, so that row is drawn empty.
        c.v.rows[0][i] = row0 ? row0[i] : HUD_SUBS_IDLE;
        c.v.rows[1][i] = row1 ? row1[i] : HUD_SUBS_IDLE;
    }
}
void hudSubsCaptionShow() { gCaption.v.flags |= HUD_SUBS_PENDING | HUD_SUBS_SHOWN; }
void hudSubsCaptionHide() {
    gCaption.v.flags = (gCaption.v.flags & ~HUD_SUBS_SHOWN) | HUD_SUBS_PENDING;
}
void hudSubsCaptionEnd() { hudTimerStart(&gCaption.hold, 1); }
void hudSubsCaptionExit() {
    // The box must go before the record is cleared, since the record holds the pointer needed to
    // destroy it.
    if (gCaption.v.built) captionDestroy();
    gCaption = Caption{};
    gCaption.v.state = HUD_SUBS_IDLE;
}

void hudSubsSummaryInstall() {
    gSummary[0] = gSummary[1] = Summary{};
    mmHudElementRegister(HUD_SLOT_SUBS_SUMMARY, summaryUpdate, hudSubsSummaryExit);
    mmHudElementSetDisplayFns(HUD_SLOT_SUBS_SUMMARY, summaryShowHook, summaryAlphaHook);
}

void hudSubsSummaryFill() {
    for (int k = 0; k < 2; k++) {
        Summary& s = gSummary[k];
        if (s.v.flags & HUD_SUBS_SHOWN) continue;
        const int side = hudSubsSummarySide(k);
        // At most seven slots are written, the size of the array; selector 0 gathers the came-on
        // list and 1 the went-off list.
        s.v.onCount = lineupList(0, side, s.v.on, HUD_SUBS_LIST_MOST);
        s.v.offCount = lineupList(1, side, s.v.off, HUD_SUBS_LIST_MOST);
    }
}
void hudSubsSummaryShow() {
    // Unlike the caption, the summary sets HUD_SUBS_VISIBLE itself, overriding an earlier hide
    // from summaryShowHook.
    for (Summary& s : gSummary) s.v.flags |= HUD_SUBS_PENDING | HUD_SUBS_SHOWN | HUD_SUBS_REAPPLY | HUD_SUBS_VISIBLE;
}
// SHOWN drops at once, so new lists can be filled, but a box still standing is not built again: an
// update must run between hide and show for them to appear.
void hudSubsSummaryHide() {
    for (Summary& s : gSummary) s.v.flags = (s.v.flags & ~HUD_SUBS_SHOWN) | HUD_SUBS_PENDING;
}
void hudSubsSummaryExit() {
    for (int k = 0; k < 2; k++)
        if (gSummary[k].v.built) summaryDestroy(k);
    gSummary[0] = gSummary[1] = Summary{};
}

void hudSubsReset() {
    // Forgets the boxes without destroying them, unlike the exit functions.
    gCaption = Caption{};
    gCaption.v.state = HUD_SUBS_IDLE;
    gSummary[0] = gSummary[1] = Summary{};
}
