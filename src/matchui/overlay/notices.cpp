/*
 * Runs two notices, each a picture with words, through shared functions that take the notice's
 * number. show records a request; main, called from the element's update, turns it into a picture,
 * a timer and a fade-in, and begins the fade-out when the timer runs out. B is made visible as its
 * request is taken, while A goes through flag bits that also wait for the overlay's refresh.
 * Installing must come first, as it chooses the descriptor and builds the box the rest draws with.
 */
#include "matchui/overlay/notices.h"

#include <cstring>

#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/tween.h"

namespace {

constexpr int kPictures = 10;  // steps 0..9
constexpr int16_t kFadeIn = 8, kFadeOut = 16;
constexpr uint32_t kBuilt = 1u << 0;
// kPending is a request main has not taken yet, kActive says notice A should be up, and kLatch
// holds the visibility last applied to A, so setVisible runs only on a change.
constexpr uint32_t kPending = 1u << 0, kActive = 1u << 1, kLatch = 1u << 2;
// A notice's words are text part 0 of its picture, dark on the plate the
// layout colour draws. Notice A plays sequence 2 of the style layout (the
// referee's captions), notice B sequence 7 (the added-time board). Each
// notice's table by overlay style names its one descriptor for every style,
// as every style layout holds both sequences.
constexpr HudTextEntry kText[1] = {{0, nullptr, 0}};
constexpr HudColourEntry kInk[1] = {{0, {16, 28, 60, 255}}};
constexpr HudDescriptor kDescriptorA{2, 0, 0, 1, nullptr, 0, kText, 1, kInk, 1, nullptr, 0};
constexpr HudDescriptor kDescriptorB{7, 0, 0, 1, nullptr, 0, kText, 1, kInk, 1, nullptr, 0};
constexpr HudStyleTable kStyleTables[2] = {hudStyleTableOf(&kDescriptorA, 0), hudStyleTableOf(&kDescriptorB, 0)};
// Each notice's style index and the descriptor it last took.
uint32_t gStyleIndex[2];
const HudDescriptor* gStyleDescriptor[2];

const HudDescriptor* styleDescriptor(int which) {
    gStyleDescriptor[which] = hudStyleRow(&kStyleTables[which], gStyleIndex[which])->descriptor;
    return gStyleDescriptor[which];
}

struct NoticeState {
    HudLayoutBox* box;
    const HudDescriptor* descriptor;
    Tween fade;
    uint32_t lastFade;
    uint32_t elementFade;
    HudTimer timer;
    uint32_t length;
    uint32_t boxFlags;
    uint32_t requestFlags;
    int32_t step;
    uint8_t installed;
};
NoticeState gNotice[2];  // 0 A (element 12), 1 B (element 17)

Layout2D* layout(NoticeState& n) { return n.box ? n.box->layout : nullptr; }
HudPartArray* words(NoticeState& n) { return hudLayoutBoxGetArray(n.box, 1); }

// The words are texts of their own: they follow the box's visibility and alpha.
void setVisible(NoticeState& n, int on) {
    hudBoxSetVisible(n.box, on);
    hudTextsSetVisible(words(n), on);
}
void setBoxAlpha(NoticeState& n, int alpha) {
    hudBoxSetAlpha(n.box, alpha);
    hudTextsSetAlpha(words(n), alpha);
}

void setAlpha(NoticeState& n) {
    // The tween and the overlay's fade multiply: 255 and 255 give 254, and an element fade of 128
    // with a full tween gives 127.
    if (n.boxFlags & kBuilt) setBoxAlpha(n, int(n.elementFade) * n.fade.value / 256);
    // Lets main notice a change of the overlay's fade while the tween is at rest.
    n.lastFade = n.elementFade;
}

// A new picture brings its own words.
void setStep(NoticeState& n, int32_t step) {
    // The step is set first so that the words are refreshed from the new picture; they then take
    // the layout's current visibility.
    sprLayoutSetStep(layout(n), step);
    hudTextsRefresh(words(n), layout(n), hudDescTextEntries(n.descriptor), n.descriptor ? n.descriptor->textEntryCount : 0);
    hudTextsSetVisible(words(n), sprLayoutIsVisible(layout(n)));
}

void install(int which) {
    NoticeState& n = gNotice[which];
    // Forgets the box pointer too, so an earlier box must have gone through end before a second
    // install.
    std::memset(&n, 0, sizeof n);
    n.elementFade = 255;
    if (which == 0) pmNoticeStyleSetA(int32_t(hudGetStyle()));
    else pmNoticeStyleSetB(int32_t(hudGetStyle()));
    n.descriptor = styleDescriptor(which);
    n.box = hudLayoutBoxCreate(hudStyleLayoutId(), n.descriptor->sequence);
    hudLayoutBoxBuild(n.box, n.descriptor, hudStyleLayoutId());
    sprLayoutSetColourMode(layout(n), 1);
    setVisible(n, 0);
    setBoxAlpha(n, int(n.elementFade) * 255 / 256);
    // lastFade is still 0 here and elementFade 255, so the first main with the tween at rest calls
    // setAlpha and brings the alpha down to 0.
    n.boxFlags = kBuilt;
    n.installed = 1;
}

void show(int which, int32_t step) {
    NoticeState& n = gNotice[which];
    // Nothing is drawn until main runs. Of several requests made before that, the last step wins.
    n.requestFlags |= kPending;
    n.step = step;
    n.length = HUD_NOTICE_FRAMES;
}
// Leaves the fade and the visibility as they are, unlike hide. A request still pending would then
// start its timer with length 0.
void stop(int which) {
    hudTimerStop(&gNotice[which].timer);
    gNotice[which].length = 0;
}
void hide(int which) {
    NoticeState& n = gNotice[which];
    hudTimerStop(&n.timer);
    // Value and target are both zeroed so that the tween has no way left to go. The request flags
    // stay, so a pending show is still taken by the next main.
    n.fade.value = n.fade.target = 0;
    setVisible(n, 0);
}
void end(int which) {
    NoticeState& n = gNotice[which];
    hudLayoutBoxDestroy(n.box);
    std::memset(&n, 0, sizeof n);
}

void main(int which) {
    NoticeState& n = gNotice[which];
    if (n.requestFlags & kPending) {
        // A step outside 0..9, such as -1, changes no picture and expires the timer instead, which
        // leads to the fade-out below.
        if (n.step >= 0 && n.step < kPictures) {
            setStep(n, n.step);
            if (which == 1) setVisible(n, 1);
            else n.requestFlags |= kActive;
            hudTimerStart(&n.timer, n.length);
            // Eight steps in; the fade-out further down takes sixteen.
            ovlTweenSetTarget(&n.fade, 255);
            ovlTweenSetSteps(&n.fade, kFadeIn);
        } else {
            hudTimerExpire(&n.timer);
        }
        n.requestFlags &= ~kPending;
    }
    if (hudTimerTick(&n.timer)) {
        ovlTweenSetTarget(&n.fade, 0);
        ovlTweenSetSteps(&n.fade, kFadeOut);
        hudTimerStop(&n.timer);
    }
    // The tween moves before the tests for value 0 below. In the other order a notice just
    // requested would still stand at 0 and be hidden again in the same call.
    if (ovlTweenIsMoving(&n.fade)) {
        ovlTweenStep(&n.fade);
        setAlpha(n);
    } else if (n.elementFade != n.lastFade) {
        setAlpha(n);
    }
    if (which == 1) {
        if (n.fade.value == 0) setVisible(n, 0);
        return;
    }
    if (n.fade.value == 0) n.requestFlags &= ~kActive;
    // During a refresh A is hidden but kActive stays set, so it comes back by itself afterwards if
    // its fade has not reached 0.
    const uint32_t up = (n.requestFlags & kActive) && !mmHudIsRefreshing() ? kLatch : 0;
    if ((n.requestFlags & kLatch) != up) {
        n.requestFlags = (n.requestFlags & ~kLatch) | up;
        setVisible(n, up ? 1 : 0);
    }
}

void mainA() { main(0); }
void mainB() { main(1); }
int showHookA(int on) {
    // Only hiding acts: showing the overlay again does not bring back a notice that was up.
    if (!on) hide(0);
    return on;
}
int showHookB(int on) {
    if (!on) hide(1);
    return on;
}
// Stores the value only; main applies it at its next run.
int fadeHookA(int value) { return int(gNotice[0].elementFade = uint32_t(value)); }
int fadeHookB(int value) { return int(gNotice[1].elementFade = uint32_t(value)); }

}  // namespace

// An installed notice keeps the descriptor it was built with, and installing overwrites this index
// with the current overlay style.
void pmNoticeStyleSetA(int32_t index) { gStyleIndex[0] = uint32_t(index); }
void pmNoticeStyleSetB(int32_t index) { gStyleIndex[1] = uint32_t(index); }
// Looks the descriptor up afresh and records it, whereas hudNoticeDescriptor gives the one the
// built notice uses.
const HudDescriptor* pmNoticeDescriptorA() { return styleDescriptor(0); }
const HudDescriptor* pmNoticeDescriptorB() { return styleDescriptor(1); }
const HudDescriptor* hudNoticeDescriptor(int notice) { return gNotice[notice & 1].descriptor; }

void hudNoticeAInstall() {
    install(0);
    mmHudElementRegister(HUD_SLOT_NOTICE_A, mainA, hudNoticeAEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_NOTICE_A, showHookA, fadeHookA);
}
void hudNoticeBInstall() {
    install(1);
    mmHudElementRegister(HUD_SLOT_NOTICE_B, mainB, hudNoticeBEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_NOTICE_B, showHookB, fadeHookB);
}
void hudNoticeAShow(int32_t step) { show(0, step); }
void hudNoticeBShow(int32_t step) { show(1, step); }
void hudNoticeAStop() { stop(0); }
void hudNoticeBStop() { stop(1); }
void hudNoticeAHide() { hide(0); }
void hudNoticeBHide() { hide(1); }
void hudNoticeAEnd() { end(0); }
void hudNoticeBEnd() { end(1); }
int hudNoticeBIsUp() { return gNotice[1].installed && sprLayoutIsVisible(layout(gNotice[1])) ? 1 : 0; }
int hudNoticeAIsShowing(int step) {
    NoticeState& n = gNotice[0];
    return n.installed && sprLayoutGetStep(layout(n)) == step && sprLayoutIsVisible(layout(n)) ? 1 : 0;
}
int hudNoticeStep(int notice) {
    // Only the lowest bit counts, so the index stays inside the two records: 2 reads notice 0.
    NoticeState& n = gNotice[notice & 1];
    return layout(n) ? sprLayoutGetStep(layout(n)) : -1;
}
int hudNoticeVisible(int notice) { return sprLayoutIsVisible(layout(gNotice[notice & 1])); }
uint32_t hudNoticeTimerFrames(int notice) { return gNotice[notice & 1].timer.frames; }
namespace {
Text2D* wordsText(int notice) { return sprLayoutPartText(hudPartArrayGet(words(gNotice[notice & 1]), 0)); }
}  // namespace
const char* hudNoticeText(int notice) { return wordsText(notice) ? sprTextGetString(wordsText(notice)) : nullptr; }
int hudNoticeTextVisible(int notice) { return wordsText(notice) ? wordsText(notice)->visible : 0; }
// -1 means there is no text, which keeps it apart from a text faded to 0.
int hudNoticeTextAlpha(int notice) { return wordsText(notice) ? wordsText(notice)->colour[3] : -1; }

void hudNoticesReset() {
    // Clears the records without destroying their boxes, so it fits only where those are already
    // gone.
    for (NoticeState& n : gNotice) n = {};
    gStyleIndex[0] = gStyleIndex[1] = 0;
    gStyleDescriptor[0] = gStyleDescriptor[1] = nullptr;
}
