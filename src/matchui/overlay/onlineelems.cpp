// The online overlay elements: the pause reservation banner beside the side
// bars, the four per-peer indicators and the controller label of a side.
#include "matchui/overlay/onlineelems.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/playerpanels.h"
#include "matchui/overlay/elementcalls.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/readouts.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/textpack.h"

HudReserveBanner hudReserveBanner;
// The pulse lives outside the banner's record, so the memset in hudReserveBannerInstall leaves it
// alone and a new banner goes on from where the last one stopped.
int32_t hudBannerPulseCounter = 0;
int8_t hudBannerPulseDirection = 1;
HudPeerIndicators hudPeerIndicators;
HudControllerLabel hudControllerLabel;

namespace {

constexpr uint32_t kAlive = 1;
constexpr int kFull = 255;
constexpr int kColourMode = 2;
constexpr uint32_t kNumberFormat = 0x00670000;  ///< "%d"-style count of the pack
constexpr int kCountMost = 9;                   ///< the counts shown stop at 9
constexpr int kNumberBytes = 4;
// Keep a pack format from writing past the small count buffers.
void formatCount(char* out, int value) {
    const int32_t v = value;
    const char* f = sprTextGet(kNumberFormat);
    sprTextFormat(out, kNumberBytes, f ? f : "%d", &v, 1, nullptr, 0);
}
// The result indexes reserveFlip, so an id outside 1 to ONL_RESERVE_BYTES - 1 is replaced by 1 to
// keep the index in that range.
int ownPlayer() {
    const int pid = netOwnPlayerId();
    return pid >= 1 && pid < ONL_RESERVE_BYTES ? pid : 1;
}
int situation() { return mtGetSeqState(SEQ_1_SITUATION); }

// --- the reservation banner ---
constexpr uint32_t kBannerSequences[BANNER_LAYOUTS] = {0, 1, 5};
constexpr uint32_t kTextRestart = 0x000C0029, kTextPlay = 0x000C001C, kTextReserved = 0x01F90002;
constexpr uint32_t kMarkText6 = 0x00670004, kMarkText7 = 0x000C000C;
// The pulse: 25 steps each way, alpha 10 a step, held at 230 over the top two.
constexpr int kPulseTop = 25, kPulseHold = 23, kPulseStepAlpha = 10, kPulseHeldAlpha = 230;

// The text callback hands back a pointer, so the formatted count needs storage that outlives the
// call; the next call overwrites it.
char gFlipText[kNumberBytes];
const char* bannerKindText(const char*) { return sprTextGet(situation() == SIT_3_THROW_IN ? kTextRestart : kTextPlay); }
const char* bannerReservedText(const char*) { return sprTextGet(kTextReserved); }
const char* bannerFlipText(const char*) {
    formatCount(gFlipText, reserveFlip[ownPlayer()]);
    return gFlipText;
}
constexpr HudTextEntry kBannerTexts[BANNER_TEXTS] = {
    {0, nullptr, 0}, {1, bannerKindText, 1}, {2, bannerReservedText, 2}, {3, bannerFlipText, 3}};
constexpr HudTextEntry kBannerRefresh[2] = {kBannerTexts[1], kBannerTexts[3]};

// The banner's modes 0..3: {mark flag, pending flag}.
constexpr uint8_t kBannerModes[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};

HudReserveBanner& B = hudReserveBanner;

void bannerLayoutVisible(int i, int on) {
    B.layoutVisible[i] = uint8_t(on ? 1 : 0);
    sprLayoutSetVisible(B.layouts[i], B.layoutVisible[i]);
}

// The loop gives the three layouts the common state, then an active banner narrows it: the mark
// flag decides layout 0 and the pending flag layout 2. Mode 1, for example, has mark 0 and pending
// 1, so layout 0 is hidden and layout 2 stays, at step 1. The anchor follows the common state
// alone.
void bannerVisibility(uint32_t active) {
    for (int i = 0; i < BANNER_LAYOUTS; i++) bannerLayoutVisible(i, int(active));
    B.textsVisible = uint8_t(active ? 1 : 0);
    hudTextsSetVisible(B.texts, int(active));
    if (!active) return;
    bannerLayoutVisible(BANNER_LAYOUT_0_BANNER, int(B.mark));
    bannerLayoutVisible(BANNER_LAYOUT_2_MARK, int(B.pending));
    B.markStep = uint8_t(B.mark ? 0 : 1);
    sprLayoutSetStep(B.layouts[BANNER_LAYOUT_2_MARK], B.markStep);
}

// The anchor's step says which of the side bars' pieces stand beside it.
void bannerPlace(int target) {
    // Both pieces give step 0, the plate alone 1, the controller mark alone 2 and neither 3. The
    // step is set before the part's rectangle is read, so that the rectangle belongs to the
    // present arrangement.
    const int plate = mmPanelsGetNamePlate() != 0, mark = mmPanelsGetControllerMark() != 0;
    B.anchorStep = plate && mark ? 0 : plate ? 1 : mark ? 2 : 3;
    Layout2D* anchor = B.layouts[BANNER_LAYOUT_1_ANCHOR];
    sprLayoutSetStep(anchor, B.anchorStep);
    if (!anchor || !B.layouts[target]) return;
    // Just the first two components of the target's position are replaced; the position is read
    // first so that the other two go back unchanged.
    float rect[4] = {0, 0, 0, 0}, pos[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(anchor, B.side ? 1 : 0, rect);
    sprLayoutGetPosition(B.layouts[target], pos);
    pos[0] = rect[0];
    pos[1] = rect[1];
    sprLayoutSetPosition(B.layouts[target], pos);
}

// Applies the stored requests: the pulse first, then a new layout if something requested differs
// from what was last applied, then the text refresh. The setters merely store values, so several
// calls between two passes cost one layout.
void bannerUpdate() {
    if (!B.alive) return;
    const uint32_t active = B.shown && !mmHudIsRefreshing() ? 1 : 0;
    if (active) {
        // Counter 12 gives 120 and 23 gives 230; 24 and 25 would give 240 and 250 and are held
        // back.
        B.markAlpha = hudBannerPulseCounter > kPulseHold ? kPulseHeldAlpha : hudBannerPulseCounter * kPulseStepAlpha;
        sprLayoutSetAlpha(B.layouts[BANNER_LAYOUT_2_MARK], B.markAlpha);
        // The direction turns before the step is added, so 25 is followed by 24 and 0 by 1, and
        // the counter stays within its range. It moves in active passes only, so a hidden banner
        // keeps its place in the pulse.
        if (hudBannerPulseCounter == kPulseTop) hudBannerPulseDirection = -1;
        else if (hudBannerPulseCounter == 0) hudBannerPulseDirection = 1;
        hudBannerPulseCounter += hudBannerPulseDirection;
    }
    if (active != B.appliedActive || B.mark != B.appliedMark || B.pending != B.appliedPending ||
        B.side != B.appliedSide) {
        sprLayoutSetStep(B.layouts[BANNER_LAYOUT_1_ANCHOR], 0);
        bannerPlace(BANNER_LAYOUT_0_BANNER);
        bannerPlace(BANNER_LAYOUT_2_MARK);
        bannerVisibility(active);
        if (active) B.refresh = 1;
        B.appliedActive = active;
        B.appliedMark = B.mark;
        B.appliedPending = B.pending;
        B.appliedSide = B.side;
    }
    if (B.refresh) {
        hudTextsRefresh(B.texts, B.layouts[BANNER_LAYOUT_0_BANNER], kBannerRefresh, 2);
        B.refresh = 0;
    }
}

// Texts go before the layouts they were added to, and the parts before the array that lists them.
// Clearing alive turns bannerUpdate and the setters into no-ops until the next install.
void bannerExit() {
    hudPartArrayReleaseAll(B.texts);
    hudPartArrayDestroy(B.texts);
    B.texts = nullptr;
    for (Layout2D*& l : B.layouts) {
        sprLayoutDestroy(l);
        l = nullptr;
    }
    B.alive = 0;
}

// Hiding the display withdraws the request itself, so showing it again brings nothing back until
// hudReserveBannerSet asks anew. The layouts are hidden by the next bannerUpdate.
int bannerShowHook(int visible) {
    if (!visible) B.shown = 0;
    return visible;
}

// --- the per-peer indicators ---
constexpr uint32_t kPeerSequences[PEER_LAYOUTS] = {2, 3, 2, 3, 4};
constexpr int kFrame = 4;                // layout 4 holds the count texts and the anchors
constexpr uint32_t kAnchorLeft = 2, kAnchorRight = 3;
constexpr int kFrameWithScore = 0, kFrameWithoutScore = 2;
constexpr int16_t kFadeOutSteps = 32;

char gCountText[2][kNumberBytes];
// The left count is the player who plays the left end: player 2 once the ends changed.
int countOf(int left) {
    // With the ends swapped the left is player 2 and the right 3 - 2 = 1. One is added to the
    // stored reserve, so 0 shows as 1, and 8 or more shows as 9.
    const int first = mtEndSwap ? 2 : 1;
    const int pid = left ? first : 3 - first;
    const int n = reserve[pid] + 1;
    return n > kCountMost ? kCountMost : n;
}
const char* leftCount(const char*) {
    formatCount(gCountText[0], countOf(1));
    return gCountText[0];
}
const char* rightCount(const char*) {
    formatCount(gCountText[1], countOf(0));
    return gCountText[1];
}
constexpr HudTextEntry kPeerTexts[2] = {{0, leftCount, 4}, {1, rightCount, 5}};

HudPeerIndicators& P = hudPeerIndicators;

bool flashes(int i) { return i == 1 || i == 3; }
// Dividing by 256 keeps the result a little under the full value: 255 with 255 gives 254, and 128
// with 255 gives 127. A product below 256 becomes 0, which peerUpdate reads as faded out.
int scaled(uint32_t max, int value) { return int(max) * value / 256; }

void peerAlpha(int i, int alpha) {
    P.alpha[i] = alpha;
    sprLayoutSetAlpha(P.layouts[i], alpha);
}
void peerVisible(int i, int on) {
    P.layoutVisible[i] = uint8_t(on ? 1 : 0);
    sprLayoutSetVisible(P.layouts[i], P.layoutVisible[i]);
}

// Moves indicators 0 and 1 to the frame's left anchor part and 2 and 3 to the right one. The
// frame's step depends on the score display, so peerUpdate runs this again when it applies an
// indicator that is on.
void peerPlace() {
    P.frameStep = DisplayOptionsWord & DISPLAY_SCORE ? kFrameWithScore : kFrameWithoutScore;
    Layout2D* frame = P.layouts[kFrame];
    sprLayoutSetStep(frame, P.frameStep);
    if (!frame) return;
    for (int i = 0; i < PEER_INDICATORS; i++) {
        if (!P.layouts[i]) continue;
        float rect[4] = {0, 0, 0, 0}, pos[4] = {0, 0, 0, 0};
        sprLayoutGetPartRect(frame, i < 2 ? kAnchorLeft : kAnchorRight, rect);
        sprLayoutGetPosition(P.layouts[i], pos);
        pos[0] = rect[0];
        pos[1] = rect[1];
        sprLayoutSetPosition(P.layouts[i], pos);
    }
}

void peerBuild() {
    for (uint32_t& m : P.maxAlpha) m = kFull;
    P.texts = hudPartArrayCreate(2);
    for (int i = 0; i < PEER_LAYOUTS; i++) {
        P.layouts[i] = hudLayoutCreate(HUD_ONLINE_LAYOUT, kPeerSequences[i]);
        sprLayoutSetColourMode(P.layouts[i], kColourMode);
        sprLayoutSetLayer(P.layouts[i], HUD_LAYER);
        if (i < PEER_INDICATORS) peerAlpha(i, scaled(P.maxAlpha[i], kFull));
        peerVisible(i, 0);
    }
    peerPlace();
    P.dirty |= 2u;
    hudLayoutAddTexts(P.texts, P.layouts[kFrame], kPeerTexts, 2);
    hudTextsSetVisible(P.texts, 0);
    hudTextsSetAlpha(P.texts, kFull);
    P.built |= 1u;
}

void peerTextVisible(int n, int on) {
    P.textVisible[n] = uint8_t(on ? 1 : 0);
    if (LayoutPart* part = hudPartArrayGet(P.texts, n)) sprTextSetVisible(sprLayoutPartText(part), P.textVisible[n]);
}

// Bit 0 of dirty brings in requests and display changes; the second loop then runs timers and
// fades in each pass, whether or not something changed.
void peerUpdate() {
    if (!P.alive) return;
    if (P.dirty & 1u) {
        for (int i = 0; i < PEER_INDICATORS; i++) {
            // A flash that has been started is left alone, so a change to another indicator does
            // not restart its hold time.
            if (P.latched[i]) continue;
            if (P.on[i]) {
                peerPlace();
                sprLayoutSetPlayState(P.layouts[i], 1);
                peerVisible(i, 1);
                // Shown at its full alpha: the fade stands full until the flash ends.
                P.fade[i].value = P.fade[i].target = kFull;
                P.lastMax[i] = P.maxAlpha[i];
                peerAlpha(i, scaled(P.maxAlpha[i], kFull));
                if (flashes(i)) {
                    hudTimerStart(&P.hold[i], mtFramesPerSecond);
                    P.latched[i] = 1;
                } else {
                    hudTimerStop(&P.hold[i]);
                }
            } else {
                peerAlpha(i, 0);
                hudTimerStop(&P.hold[i]);
            }
        }
        if (P.on[0] || P.on[2]) hudTextsRefresh(P.texts, P.layouts[kFrame], kPeerTexts, 2);
        peerVisible(kFrame, 1);
        peerTextVisible(0, P.on[0]);
        peerTextVisible(1, P.on[2]);
        P.dirty &= ~1u;
    }
    for (int i = 0; i < PEER_INDICATORS; i++) {
        if (hudTimerTick(&P.hold[i])) {
            // This 0 lasts just until the next block: the fade has been sent from 255 to 0, so it
            // is moving, and its first step sets the alpha again before the test for 0 below.
            peerAlpha(i, 0);
            ovlTweenSetSteps(&P.fade[i], kFadeOutSteps);
            ovlTweenSetTarget(&P.fade[i], 0);
            P.lastMax[i] = P.maxAlpha[i];
            hudTimerStop(&P.hold[i]);
        }
        // A standing fade is applied again when peerAlphaHook has changed the ceiling: with a fade
        // of 255 and a new ceiling of 128 the alpha becomes 127.
        if (ovlTweenIsMoving(&P.fade[i]) || P.maxAlpha[i] != P.lastMax[i]) {
            const int16_t v = ovlTweenIsMoving(&P.fade[i]) ? ovlTweenStep(&P.fade[i]) : ovlTweenGet(&P.fade[i]);
            peerAlpha(i, scaled(P.maxAlpha[i], v));
            P.lastMax[i] = P.maxAlpha[i];
        }
        // End of a flash: it is hidden and both flags are cleared, which lets hudPeerIndicatorSet
        // start it again, and dirty makes the next pass apply the off state. A count whose ceiling
        // has dropped to 0 is switched off here as well.
        if (P.on[i] && P.alpha[i] == 0) {
            peerVisible(i, 0);
            P.on[i] = P.latched[i] = 0;
            P.dirty |= 1u;
        }
    }
}

void peerExit() {
    if (P.built & 1u) {
        hudPartArrayReleaseAll(P.texts);
        hudPartArrayDestroy(P.texts);
        P.texts = nullptr;
        for (Layout2D*& l : P.layouts) {
            sprLayoutDestroy(l);
            l = nullptr;
        }
        P.built &= ~1u;
    }
    P.alive = 0;
}

// Unlike the banner's hook this one keeps the requests: hiding touches the layouts' visibility,
// and showing marks the record dirty so that the next pass looks at them again.
int peerShowHook(int visible) {
    if (visible) {
        P.dirty |= 1u;
    } else if (P.built & 1u) {
        for (int i = 0; i < PEER_LAYOUTS; i++) peerVisible(i, 0);
    }
    return visible;
}
int peerAlphaHook(int alpha) {
    // The ceiling is stored clamped, -5 as 0 and 300 as 255, and reaches the layouts in the next
    // peerUpdate; the caller gets its own value back.
    for (uint32_t& m : P.maxAlpha) m = uint32_t(alpha < 0 ? 0 : alpha > kFull ? kFull : alpha);
    return alpha;
}

// --- the controller label ---
constexpr uint32_t kLabelSequence = 15;
constexpr uint32_t kTextNoController = 0x00670009, kTextController = 0x0067000B;
constexpr int kNoController = 10;
constexpr int kLabelPositionCode = 8;
constexpr int kPads = 8;
HudControllerLabel& L = hudControllerLabel;

const char* labelText(const char*) { return sprTextGet(hudControllerLabelText(int(L.value))); }
constexpr HudTextEntry kLabelTexts[2] = {{0, labelText, 20}, {1, nullptr, 21}};
constexpr HudDescriptor kLabelDescriptor = {kLabelSequence, 0, 0, 2, nullptr, 0, kLabelTexts, 2, nullptr, 0, nullptr, 0};
constexpr HudStyleTable kLabelStyles = hudStyleTableOf(&kLabelDescriptor, 0);

void labelUpdate() {
    if (!L.alive) return;
    uint32_t visible = L.shown && !mmHudIsRefreshing() && PauseFlags.state == 0 ? 1 : 0;
    if (netIsActive() && netRestartCounter == 0) visible = 0;
    // The label is touched only when its visibility or side changes, so its text is chosen at that
    // moment and not looked up again in between.
    if (visible == (L.appliedFlags & 1u) && L.value == L.appliedValue) return;
    HudPartArray* texts = hudLayoutBoxGetArray(L.box, 1);
    if (L.box) sprLayoutSetStep(L.box->layout, int(L.value));
    hudBoxSetVisible(L.box, int(visible));
    hudTextsSetVisible(texts, int(visible));
    L.appliedValue = L.value;
    L.appliedFlags = visible ? L.appliedFlags | 1u : L.appliedFlags & ~1u;
    if (!visible) return;
    const HudStyleRow* row = hudStyleRow(&kLabelStyles, hudGetStyle());
    if (L.box && row && row->descriptor) hudTextsRefresh(texts, L.box->layout, kLabelTexts, 1);
    L.textSet++;
}

void labelExit() {
    hudLayoutBoxDestroy(L.box);
    L.box = nullptr;
    L.alive = 0;
}

int labelShowHook(int visible) {
    if (!visible) L.shown = 0;
    return visible;
}

}  // namespace

void hudReserveBannerInstall() {
    std::memset(&B, 0, sizeof B);
    B.alive = kAlive;
    B.texts = hudPartArrayCreate(BANNER_TEXTS);
    for (int i = 0; i < BANNER_LAYOUTS; i++) {
        B.layouts[i] = hudLayoutCreate(HUD_ONLINE_LAYOUT, kBannerSequences[i]);
        sprLayoutSetColourMode(B.layouts[i], kColourMode);
        sprLayoutSetAlpha(B.layouts[i], 0);
    }
    sprLayoutSetLayer(B.layouts[BANNER_LAYOUT_0_BANNER], HUD_LAYER);
    sprLayoutSetLayer(B.layouts[BANNER_LAYOUT_2_MARK], HUD_LAYER);
    if (Layout2D* mark = B.layouts[BANNER_LAYOUT_2_MARK]) {
        hudLayoutAddText(mark, 6, sprTextGet(kMarkText6));
        hudLayoutAddText(mark, 7, sprTextGet(kMarkText7));
    }
    for (int i = 0; i < BANNER_LAYOUTS; i++) bannerLayoutVisible(i, 0);
    hudLayoutAddTexts(B.texts, B.layouts[BANNER_LAYOUT_0_BANNER], kBannerTexts, BANNER_TEXTS);
    hudTextsSetVisible(B.texts, 0);
    hudTextsSetAlpha(B.texts, 0);
    bannerVisibility(0);
    // Alpha is raised after the layouts and texts have been hidden, so nothing appears while the
    // banner is being built.
    for (Layout2D* l : B.layouts) sprLayoutSetAlpha(l, kFull);
    hudTextsSetAlpha(B.texts, kFull);
    B.fade.value = B.fade.target = kFull;
    mmHudElementRegister(HUD_SLOT_RESERVE_BANNER, bannerUpdate, bannerExit);
    mmHudElementSetDisplayFns(HUD_SLOT_RESERVE_BANNER, bannerShowHook, nullptr);
}

void hudReserveBannerSet(int shown, int side, uint32_t mode) {
    hudElementCallNote(HUD_CALL_BANNER_SET, shown, side, int(mode));
    if (!B.alive) return;
    B.shown = shown ? 1 : 0;
    B.side = side ? 1 : 0;
    // The mask keeps the index inside the four rows: mode 6, for instance, is read as mode 2, mark
    // 1 and pending 0.
    const uint8_t* flags = kBannerModes[mode & 3u];
    B.mark = flags[0];
    B.pending = flags[1];
}

void hudReserveBannerRefresh() {
    hudElementCallNote(HUD_CALL_BANNER_REFRESH);
    if (B.alive) B.refresh = 1;
}

int hudOnlineIndicatorState() { return B.alive ? int(B.shown) : 0; }

void hudPeerIndicatorsInstall() {
    std::memset(&P, 0, sizeof P);
    P.alive = kAlive;
    peerBuild();
    mmHudElementRegister(HUD_SLOT_PEER_INDICATORS, peerUpdate, peerExit);
    mmHudElementSetDisplayFns(HUD_SLOT_PEER_INDICATORS, peerShowHook, peerAlphaHook);
}

void hudPeerIndicatorSet(int i, int on) {
    hudElementCallNote(HUD_CALL_PEER_INDICATOR, i, on);
    if (!P.alive || i < 0 || i >= PEER_INDICATORS) return;
    // A running flash ignores new calls, off as well as on, and plays to the end of its fade. A
    // count can be set on again while it is on, which marks the record dirty and so rewrites its
    // text.
    if (flashes(i) && P.on[i]) return;
    P.on[i] = uint8_t(on ? 1 : 0);
    P.dirty |= 1u;
}

void hudControllerLabelInstall() {
    std::memset(&L, 0, sizeof L);
    L.alive = kAlive;
    const HudStyleRow* row = hudStyleRow(&kLabelStyles, hudGetStyle());
    const HudDescriptor* d = row && row->descriptor ? row->descriptor : &kLabelDescriptor;
    L.box = hudLayoutBoxCreate(hudLoaderStyleLayout(), d->sequence);
    hudLayoutBoxBuild(L.box, d, hudLoaderStyleLayout());
    hudBoxSetVisible(L.box, 0);
    hudTextsSetVisible(hudLayoutBoxGetArray(L.box, 1), 0);
    hudBoxSetAlpha(L.box, kFull);
    hudTextsSetAlpha(hudLayoutBoxGetArray(L.box, 1), kFull);
    L.fade.value = L.fade.target = kFull;
    mmHudElementRegister(HUD_SLOT_CONTROLLER_LABEL, labelUpdate, labelExit);
    mmHudElementSetDisplayFns(HUD_SLOT_CONTROLLER_LABEL, labelShowHook, nullptr);
}

void hudControllerLabelSet(int shown, int value) {
    hudElementCallNote(HUD_CALL_LABEL_SET, shown, value);
    if (netIsActive()) {
        // Online the label speaks for the own side: hidden while it is out of possession.
        const int own = netOwnSide() & 1;
        // The own side being out of possession overrides the request and hides the label;
        // otherwise the side is flipped, 0 to 1 and 1 to 0.
        if (SideOutOfPossession[own] == 1) shown = 0;
        else value = 1 - value;
    }
    if (!L.alive) return;
    L.shown = shown ? 1 : 0;
    L.value = value ? 1 : 0;
}

int hudControllerLabelTest(int side) {
    const int shownPerson = hudSidePersonToShow(side);
    for (int pad = 0; pad < kPads; pad++) {
        // hudPadPersonSet selects the person that hudPadPersonIndex then reads, so the two must
        // stay in this order. The first pad whose person matches decides the result.
        if (!hudPadPersonSet(pad) || hudPadPersonIndex() != shownPerson) continue;
        return hudPositionClass(nullptr, kLabelPositionCode);
    }
    return kNoController;
}

uint32_t hudControllerLabelText(int side) {
    return hudControllerLabelTest(side) == kNoController ? kTextNoController : kTextController;
}

void hudOnlineElementsReset() {
    // The records are cleared without destroying layouts, texts or the box, so this belongs after
    // the exits or once their memory is gone.
    B = HudReserveBanner{};
    P = HudPeerIndicators{};
    L = HudControllerLabel{};
    hudBannerPulseCounter = 0;
    hudBannerPulseDirection = 1;
}
