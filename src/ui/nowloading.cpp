/*
 * Runs the loading screen as a task whose state machine opens, displays and closes a cover, adding
 * a match picture and presenters for matches. Callers set request flags and poll, and the task
 * acts on the flags in its own update. In picture mode 1 the cover is mnScreenCover, which its own
 * calls fade in and out. Presenters are slots of callbacks with one current at a time. A second
 * task runs a turning icon. Match preparation opens heap 15 before the picture packs are loaded
 * into it.
 */
#include "ui/nowloading.h"

#include <cmath>

#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/matchassets.h"
#include "matchui/presenter.h"
#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/task.h"
#include "runtime/view.h"
#include "ui/atlas.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/menuservices.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/ui.h"

ScreenCover mnScreenCover;

namespace {

TaskRecord* gTask;
TaskRecord* gIconTask;
SpriteGroup* gBlackout;

// Indexed by place in layouts[], giving the sequence that layout plays: layouts[0] plays sequence
// 2, and layouts[2], which carries the label, plays sequence 0.
constexpr int kSequences[MN_NOWLOADING_LAYOUTS] = {2, 1, 0, 3, 4};
constexpr float kLayoutZ = -65535.0f;
constexpr uint8_t kLayer = 1;
constexpr int kPresenterFade = 5;          ///< presenter and match-picture alpha a frame
constexpr int kPresenterSeconds = 7;       ///< a presenter's turn
constexpr int kPresenterCyclesMost = 2;
constexpr int kPresenterGameMode = 7;      ///< the mode whose loading shows presenter 1
constexpr int kMatchHeap = 15;
constexpr float kPulseRise = 51.2f;
// 2 pi / 63, so one swing of the sine takes 63 steps.
constexpr float kPulseStep = 0.0997331f;   ///< radians a frame of the label's pulse
constexpr float kPulseMid = 153.6f, kPulseSwing = 102.4f;
constexpr float kCoverZ = 750.0f, kBlackoutZ = 751.0f;
constexpr float kIconZ = 3000.0f;
// Has to match the last frame in the key tables below: iconAnimate wraps time at this value, so a
// longer table would lose its tail.
constexpr uint32_t kIconPeriod = 200;  ///< frames of one turn of the icon's keys

uint32_t gFadeLevelStep(int32_t s) { return s > 0 ? uint32_t(s) : uint32_t(MN_NOWLOADING_FADE_STEP); }

NowloadingWork* work() { return static_cast<NowloadingWork*>(taskGetWork(gTask)); }
bool idle(const NowloadingWork* w) { return w->state < MN_NL_SETUP || w->state > MN_NL_CLOSING; }
int32_t clampAlpha(int32_t a) { return a < 0 ? 0 : a > 255 ? 255 : a; }

// --- presenter slots ---
int gPresenterCurrent = -1, gPresenterPending = -1;
uint32_t gPresenterArgument;
MnDrawModePair* gPresenterPair;

const PresenterSlot* slotOf(int n) { return n >= 0 && n < HUD_PRESENTER_SLOTS ? &PresenterSlotTable[n] : nullptr; }
void slotEnd(int n) {
    if (const PresenterSlot* s = slotOf(n); s && s->end) s->end();
}

// --- the now-loading task ---

bool matchPictureLoaded(const NowloadingWork* w) { return w->matchPicture >= 0 && sprTexFind(uint32_t(w->matchPicture)); }
// With the setup flag clear, presenters run whatever the mode is; with it set, they run in mode 7
// alone.
bool presentersOff() { return mtMatchSetupFlag() && mtGameModeWord != kPresenterGameMode; }

void applyLayoutAlpha(NowloadingWork* w) {
    sprLayoutSetAlpha(w->layouts[0], w->layoutAlpha);
    sprLayoutSetFade(w->layouts[3], w->layoutAlpha);
}
// Rises by 1 a frame from 0 to 52, then follows the sine: phase 0.0997 gives 0.0996 * 102.4 +
// 153.6, cut to 163. At the bottom the sine can give 51, under 51.2, so the next frame makes it 52
// while the phase stands still.
void pulseLabel(NowloadingWork* w) {
    if (float(w->pulseAlpha) < kPulseRise) {
        w->pulseAlpha++;
    } else {
        w->pulsePhase += kPulseStep;
        w->pulseAlpha = uint8_t(std::trunc(std::sin(w->pulsePhase) * kPulseSwing + kPulseMid));
    }
    if (w->label) sprTextSetAlpha(w->label, w->pulseAlpha);
}
void destroyLayouts(NowloadingWork* w) {
    if (w->label) sprLayoutDestroyTextPart(w->label);
    w->label = nullptr;
    for (Layout2D*& l : w->layouts) l = mnLayoutDestroy(l);
    w->layoutDef = 0xFFFFFFFFu;
}
void destroyPicture(NowloadingWork* w) {
    if (w->pictureGroup) sprGroupDestroy(w->pictureGroup);
    w->pictureGroup = nullptr;
    w->pictureSprite = nullptr;
}
// Gives back what shownPicture names, the clone or the match picture. Black is made without a
// texture, so it has nothing to release, and the -1 left behind makes a second call do nothing.
void releaseShown(NowloadingWork* w) {
    if (w->shownPicture >= 0 && w->shownPicture != MN_PICTURE_BLACK) sprTexReleaseById(uint32_t(w->shownPicture));
    w->shownPicture = -1;
}

// Builds the picture group and the layouts that the later states fade. matchMode has to be settled
// by now, since it decides which layouts show: without a match, layout 3 appears for a black
// request alone; with one, layout 1 needs the match setup flag.
void setUp(NowloadingWork* w) {
    w->pictureGroup = sprGroupCreate();
    sprGroupSetMode(w->pictureGroup, SPR_MODE_PLAIN);
    sprGroupSetZ(w->pictureGroup, 1.0f);
    sprGroupSetLayer(w->pictureGroup, kLayer);
    // Hidden until the fade to black is over (mode 0) or the match picture fades in; an opaque
    // black box shown now would cut off the old screen at once.
    sprGroupSetVisible(w->pictureGroup, 0);
    w->pictureSprite = sprGroupAddSprite(w->pictureGroup);
    const SprRect screen{-256.0f, -224.0f, 512.0f, 448.0f};
    const SprUvRect uv{0, 0, 512, 256};
    const uint8_t black[4] = {0, 0, 0, 255};
    const float at[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    sprSetPosition(w->pictureSprite, at);
    sprSetCornerPositions(w->pictureSprite, &screen);
    sprSetUvRect(w->pictureSprite, &uv);
    sprSetColour(w->pictureSprite, black);
    sprSetVisible(w->pictureSprite, 1);
    if (LayoutDef* def = sprLayoutDefFind(MN_NOWLOADING_DEF)) {
        w->layoutDef = MN_NOWLOADING_DEF;
        for (int i = 0; i < MN_NOWLOADING_LAYOUTS; i++) {
            Layout2D* l = mnLayoutCreate(def, kSequences[i], 0, 1, LAYOUT_FORWARD, 1);
            sprLayoutSetZ(l, kLayoutZ);
            sprLayoutSetLayer(l, kLayer);
            w->layouts[i] = l;
        }
        sprLayoutSetVisible(w->layouts[4], 0);
        w->label = mnLayoutAddTextPart(w->layouts[2], 0);
        if (Text2D* t = sprLayoutPartText(w->label)) sprTextSetLayer(t, kLayer);
        sprLayoutSetColourMode(w->layouts[2], 2);
    }
    w->pulseAlpha = 0;
    w->pulsePhase = 0.0f;
    if (!w->matchMode) {
        sprLayoutSetVisible(w->layouts[0], 0);
        sprLayoutSetPlayState(w->layouts[3], LAYOUT_PLAYING);
        sprLayoutSetFade(w->layouts[3], 0);
        if (w->requestedPicture != MN_PICTURE_BLACK) sprLayoutSetVisible(w->layouts[3], 0);
    } else {
        if (!mtMatchSetupFlag()) sprLayoutSetVisible(w->layouts[1], 0);
        sprLayoutSetVisible(w->layouts[3], 0);
    }
    w->layoutAlpha = 0;
    w->pictureAlpha = 0;
    w->layoutStep = MN_NOWLOADING_LAYOUT_STEP;
    w->frameCount = 0;
    w->nextState = MN_NL_OPENING;
}

// Raises the layouts while the old screen goes away, by the system fade in mode 0 or the screen
// cover in mode 1. Other modes count as displayed at once.
void opening(NowloadingWork* w) {
    w->layoutAlpha = clampAlpha(w->layoutAlpha + w->layoutStep);
    applyLayoutAlpha(w);
    switch (w->pictureMode) {
        case 0:
            if (w->step == 0) {
                // The fade is asked for again each frame until it reports 1. The frame count
                // bounds the wait, so a fade that does not finish can't hold the task in this
                // state.
                const bool done = sysFade(1, uint8_t(gFadeLevelStep(w->fadeStep))) == 1;
                if (!done && ++w->frameCount < MN_NOWLOADING_FADE_WAIT) return;
                // The opaque black sprite takes over before the system fade is dropped at full
                // speed, so the old screen does not come back between the two.
                sprGroupSetVisible(w->pictureGroup, 1);
                w->pictureAlpha = 255;
                sysFade(0, 255);
                // Step 1 waits for full layout alpha, but a close already asked cuts the wait
                // short so that displayed() can act on it.
                w->step = 1;
            } else if ((w->flags & MN_NL_CLOSE_ASKED) || w->layoutAlpha >= 255) {
                w->nextState = MN_NL_DISPLAYED;
            }
            return;
        case 1:
            if (w->step == 0) {
                uint32_t pic = w->requestedPicture;
                if (!sprTexFind(pic)) pic = MN_PICTURE_BLACK;
                sprLayoutSetStep(w->layouts[0], 0);
                // A match picture already loaded is not shown yet: the cover is
                // black until the presenters fade the picture in (else the
                // displayed screen would take it for shown and never show it).
                w->shownPicture = w->matchPictureLoaded ? int64_t(MN_PICTURE_BLACK) : int64_t(pic);
                if (pic != MN_PICTURE_BLACK && !w->matchPictureLoaded) {
                    // The cover draws a clone under its own id, so releaseShown later frees the
                    // clone and not the requested picture. The old clone goes first to free that
                    // id; if cloning fails, the cover is black.
                    sprTexReleaseById(MN_NOWLOADING_CLONE);
                    w->shownPicture = sprTexClone(pic, MN_NOWLOADING_CLONE) ? int64_t(MN_NOWLOADING_CLONE)
                                                                            : int64_t(MN_PICTURE_BLACK);
                }
                w->step = 1;
                return;
            }
            if (mnScreenCoverIn(w->matchPictureLoaded ? MN_PICTURE_BLACK : uint32_t(w->shownPicture)))
                w->nextState = MN_NL_DISPLAYED;
            return;
        default: w->nextState = MN_NL_DISPLAYED; return;
    }
}

// The close checks of the displayed states: a running fade or a lost cover asks to close.
bool closeAsked(NowloadingWork* w) {
    if (!sysFadeIsIdle() || (w->pictureMode == 1 && mnScreenCover.state != MN_COVER_COVERED))
        w->flags |= MN_NL_CLOSE_ASKED;
    return (w->flags & MN_NL_CLOSE_ASKED) != 0;
}

// Counts down a presenter's turn and picks the next state. The close block comes after the
// presenter check so that closing wins when both come up in the same frame.
void displayed(NowloadingWork* w) {
    w->layoutAlpha = clampAlpha(w->layoutAlpha + w->layoutStep);
    applyLayoutAlpha(w);
    const bool close = closeAsked(w);
    // A full pass through presenters() adds a cycle, and at two these checks stop. Presenters 7
    // and 8 thus get one turn each; presenter 1 has no countdown, so it is not replaced.
    if (w->presenterCycles < kPresenterCyclesMost) {
        w->matchPictureLoaded = matchPictureLoaded(w) ? 1 : 0;
        const bool turn = w->presenterId == 7 || w->presenterId == 8;
        if (turn && w->presenterCountdown > 0) w->presenterCountdown--;
        if ((w->matchPictureLoaded && w->shownPicture != w->matchPicture) || (turn && w->presenterCountdown <= 0))
            w->nextState = MN_NL_PRESENTERS;
    }
    if (close) {
        // Both flags are dropped: an open repeated while the screen was up would otherwise reopen
        // it from idle.
        w->flags &= ~(MN_NL_OPEN_ASKED | MN_NL_CLOSE_ASKED);
        w->frameCount = 0;
        sprLayoutSetVisible(w->layouts[1], 0);
        sprLayoutSetVisible(w->layouts[2], 0);
        w->nextState = MN_NL_CLOSING;
    }
    pulseLabel(w);
}

// Step 0 picks a path, 1 fades the old presenter out, 2 fades the match picture in, 3 starts the
// next presenter, 4 runs it unseen, 5 fades it in and 6 sets its turn. The first visit takes 0, 2,
// 3, 4, 5, 6; the next finds presenterAlpha still 255 and takes 0, 1, 3, 4, 5, 6. With presenters
// off, the alpha steps still pass as timers.
void presenters(NowloadingWork* w) {
    if (closeAsked(w)) {
        w->flags &= ~(MN_NL_OPEN_ASKED | MN_NL_CLOSE_ASKED);
        w->frameCount = 0;
        destroyLayouts(w);
        w->nextState = MN_NL_CLOSING;
        return;
    }
    const bool on = w->presentersOn != 0;
    switch (w->step) {
        case 0: w->step = w->presenterAlpha > 0 ? 1 : 2; break;
        case 1:
            // Set before it is lowered, so the last value the old presenter gets here is 5; step 3
            // then ends it by starting the next one.
            mnLoadPresenterSetAlpha(w->presenterAlpha);
            w->presenterAlpha = uint8_t(clampAlpha(w->presenterAlpha - kPresenterFade));
            if (w->presenterAlpha == 0) w->step = 3;
            break;
        case 2: {
            w->presenterAlpha = uint8_t(clampAlpha(w->presenterAlpha + kPresenterFade));
            sprGroupSetMode(w->pictureGroup, SPR_MODE_TEXTURED);
            sprSetTexture(w->pictureSprite, sprTexFind(uint32_t(w->matchPicture)));
            const uint8_t white[4] = {255, 255, 255, w->presenterAlpha};
            sprSetColour(w->pictureSprite, white);
            sprGroupSetVisible(w->pictureGroup, 1);
            w->pictureAlpha = 255;
            // Recording it as shown stops displayed() from sending the task back here for the same
            // picture.
            w->shownPicture = w->matchPicture;
            if (w->presenterAlpha == 255) w->step = 3;
            break;
        }
        case 3:
            sprLayoutSetVisible(w->layouts[3], 0);
            if (on) {
                if (!hudPresenterDataStep()) break;
                // 7 and 8 alternate. The first choice is presenter 1 in game mode 7; in other
                // modes it is 7 when the match setting byte is 2, and 8 otherwise.
                if (w->presenterId == 7) w->presenterId = 8;
                else if (w->presenterId == 8) w->presenterId = 7;
                else if (mtGameModeWord == kPresenterGameMode) w->presenterId = 1;
                else w->presenterId = mtMatchSettingByte() == 2 ? 7 : 8;
                mnLoadPresenterStart(w->presenterId, 1);
                mnLoadPresenterStep();
                mnLoadPresenterSetAlpha(0);
            }
            w->presenterAlpha = 0;
            w->step = 4;
            break;
        case 4:
            // presenterAlpha is just a timer here: 5 a frame reaches 255 in 51 frames, and three
            // steps a frame make 153 step calls before the presenter is seen.
            if (on) for (int i = 0; i < 3; i++) mnLoadPresenterStep();
            w->presenterAlpha = uint8_t(clampAlpha(w->presenterAlpha + kPresenterFade));
            if (w->presenterAlpha < 255) break;
            mnLoadPresenterSetAlpha(0);
            sprLayoutSetVisible(w->layouts[3], 0);
            w->presenterAlpha = 0;
            w->step = 5;
            break;
        case 5:
            if (on) mnLoadPresenterStep();
            w->presenterAlpha = uint8_t(clampAlpha(w->presenterAlpha + kPresenterFade));
            mnLoadPresenterSetAlpha(w->presenterAlpha);
            mnLoadPresenterExtra();
            if (w->presenterAlpha == 255) w->step = 6;
            break;
        default:
            // 7 * 50 = 350 frames when the video rate is 1, else 7 * 60 = 420. displayed() counts
            // this down for presenters 7 and 8 alone.
            w->presenterCountdown = kPresenterSeconds * (sysGetVideoRate() == 1 ? 50 : 60);
            w->presenterCycles++;
            w->nextState = MN_NL_DISPLAYED;
            break;
    }
}

// Takes down what the picture mode put up, then asks for cleanup; modes other than 0 and 1 finish
// in one frame. A loaded match picture and its presenter fade together on pictureAlpha.
void closing(NowloadingWork* w) {
    if (w->matchPictureLoaded) {
        w->pictureAlpha = clampAlpha(w->pictureAlpha - w->layoutStep);
        sprSetAlpha(w->pictureSprite, uint8_t(w->pictureAlpha));
        if (w->presentersOn) mnLoadPresenterSetAlpha(uint8_t(w->pictureAlpha));
    }
    w->layoutAlpha = clampAlpha(w->layoutAlpha - w->layoutStep);
    applyLayoutAlpha(w);
    bool done = true;
    if (w->pictureMode == 0) {
        const int32_t a = clampAlpha(int32_t(sprGetAlpha(w->pictureSprite)) - int32_t(gFadeLevelStep(w->fadeStep)));
        sprSetAlpha(w->pictureSprite, uint8_t(a));
        done = a == 0 || ++w->frameCount >= MN_NOWLOADING_FADE_WAIT || !w->pictureSprite;
    } else if (w->pictureMode == 1) {
        done = mnScreenCoverOut() == 1;
        if (done) {
            // mnScreenCoverOut has destroyed the cover's sprite by the time it returns 1, so the
            // texture it drew can be released now.
            releaseShown(w);
            destroyPicture(w);
        }
    }
    if (done) w->nextState = MN_NL_CLEANUP;
}

// Puts the work back to idle values for the next opening, and makes the releases that closing()
// makes in mode 1 alone. matchPicture returns to -1, which lets mnNowloadingPrepareMatch run
// again.
void cleanUp(NowloadingWork* w) {
    releaseShown(w);
    sprTexReleaseById(MN_NOWLOADING_CLONE);
    if (w->matchPicture >= 0) {
        sprTexReleaseById(uint32_t(w->matchPicture));
        sprTexPackUnload(mnMenuFileId(MN_MATCH_PICTURE_PACK));
    }
    destroyPicture(w);
    destroyLayouts(w);
    w->nextState = MN_NL_IDLE;
    w->presenterAlpha = 0;
    w->presenterId = 0;
    w->presenterCycles = 0;
    if (w->matchMode) {
        mnLoadPresenterEndAll();
        if (!presentersOff()) {
            mtMatchAssetsRelease();
            mnLoadPresenterRelease();
        }
    }
    w->matchMode = 0;
    w->matchPicture = -1;
    w->matchPack = -1;
    w->matchPictureLoaded = 0;
}

int32_t nlInit(void* p, uint32_t, TaskRecord*) {
    auto* w = static_cast<NowloadingWork*>(p);
    w->pictureMode = 1;
    w->shownPicture = w->matchPicture = -1;
    w->matchPack = -1;
    w->layoutDef = 0xFFFFFFFFu;
    w->fadeStep = MN_NOWLOADING_FADE_STEP;
    w->requestedPicture = MN_PICTURE_BLACK;
    return 1;
}

// One state handler runs per call. Handlers write nextState, and state changes after the handler
// returns, with step set back to 0; a handler can therefore count on step 0 in its first frame.
int32_t nlMain(void* p) {
    auto* w = static_cast<NowloadingWork*>(p);
    w->nextState = w->state;
    switch (w->state) {
        case MN_NL_START: w->nextState = MN_NL_IDLE; break;
        case MN_NL_IDLE:
            if (w->flags & MN_NL_OPEN_ASKED) {
                w->nextState = MN_NL_SETUP;
                // A close asked while idle is dropped along with the open, else the new screen
                // would close as soon as it was displayed.
                w->flags &= ~(MN_NL_OPEN_ASKED | MN_NL_CLOSE_ASKED);
            }
            break;
        case MN_NL_SETUP: setUp(w); pulseLabel(w); break;
        case MN_NL_OPENING: opening(w); break;
        case MN_NL_DISPLAYED: displayed(w); break;
        case MN_NL_PRESENTERS: presenters(w); if (w->layouts[2]) pulseLabel(w); break;
        case MN_NL_CLOSING: closing(w); break;
        case MN_NL_CLEANUP: cleanUp(w); break;
        default: w->flags |= MN_NL_FINISHED; return 1;
    }
    if (w->nextState != w->state) {
        w->state = w->nextState;
        w->step = 0;
    }
    return 0;
}

int32_t nlExit(void* p) {
    auto* w = static_cast<NowloadingWork*>(p);
    destroyPicture(w);
    destroyLayouts(w);
    gTask = nullptr;
    return 1;
}

// --- the loading icon ---

struct Key {
    float frame, value;
};
struct IconKeys {
    const Key* alpha;
    int alphaCount;
    const Key* angle;
    int angleCount;
};
constexpr Key kAlpha0[] = {{0, 100}};
constexpr Key kAlpha1[] = {{0, 50}, {100, 10}, {200, 50}};
constexpr Key kAlpha2[] = {{0, 100}, {100, 50}, {200, 100}};
// A full turn: 360 degrees looks the same as 0, so the wrap at frame 200 shows no jump. kAngle1
// turns the other way, from 240 down to -120, and kAngle2 swings 14 degrees and back.
constexpr Key kAngle0[] = {{0, 0}, {200, 360}};
constexpr Key kAngle1[] = {{0, 240}, {200, -120}};
constexpr Key kAngle2[] = {{0, 0}, {100, -14}, {200, 0}};
constexpr IconKeys kIconKeys[3] = {{kAlpha0, 1, kAngle0, 2}, {kAlpha1, 3, kAngle1, 2}, {kAlpha2, 3, kAngle2, 3}};
// Each sprite's part of texture 20000: the ring, its glow and the ball.
constexpr SprUvRect kIconUv[3] = {{128, 0, 46, 46}, {176, 0, 46, 46}, {128, 48, 46, 46}};

// Interpolates linearly between the keys around t and holds the end values outside them. Keys must
// stand in rising frame order, since the first key at or after t ends the search. kAlpha1 at t =
// 50 gives 50 + (10 - 50) * 50 / 100 = 30.
float keyValue(const Key* k, int n, float t) {
    if (n == 1 || t <= k[0].frame) return k[0].value;
    for (int i = 1; i < n; i++)
        if (t <= k[i].frame) return k[i - 1].value + (k[i].value - k[i - 1].value) * (t - k[i - 1].frame) /
                                                          (k[i].frame - k[i - 1].frame);
    return k[n - 1].value;
}

void iconFree(LoadingIconWork* w) {
    if (w->group) sprGroupDestroy(w->group);
    w->group = nullptr;
    for (Sprite2D*& s : w->sprites) s = nullptr;
    mnDrawModePairFree(w->pair);
    w->pair = nullptr;
}

void iconAnimate(LoadingIconWork* w) {
    const int64_t since = int64_t(sysFrameInfo.frames) - int64_t(w->startFrame);
    w->elapsed = float(since < 0 ? 0 : since);
    // Moves by MN_ICON_FADE and stops exactly on the target, which state 2 of iconMain needs as it
    // waits for 0.
    if (w->alpha < w->targetAlpha) w->alpha = w->alpha + MN_ICON_FADE > w->targetAlpha ? w->targetAlpha : w->alpha + MN_ICON_FADE;
    else if (w->alpha > w->targetAlpha) w->alpha = w->alpha - MN_ICON_FADE < w->targetAlpha ? w->targetAlpha : w->alpha - MN_ICON_FADE;
    const float t = std::fmod(w->elapsed, float(kIconPeriod));
    for (int i = 0; i < 3; i++) {
        const IconKeys& k = kIconKeys[i];
        // The key is a percentage of the icon's own alpha: sprite 1 at t = 50 with alpha 255 gives
        // 30 * 255 * 0.01 = 76.5, cut to 76.
        int a = int(std::trunc(keyValue(k.alpha, k.alphaCount, t) * float(w->alpha) * 0.01f));
        sprSetAlpha(w->sprites[i], uint8_t(a > 255 ? 255 : a < 0 ? 0 : a));
        const float rot[3] = {0.0f, 0.0f,
                              keyValue(k.angle, k.angleCount, t) * float(M_PI) / 180.0f - float(M_PI)};
        sprSetRotation(w->sprites[i], rot);
    }
    if (w->flags & MN_ICON_LAYER) {
        w->flags &= ~MN_ICON_LAYER;
        sprGroupSetLayer(w->group, w->layer);
        // Layer 1 needs a draw mode pair at depths one either side of the icon's, made the first
        // time that layer is asked for.
        if (w->layer == 1 && !w->pair) {
            w->pair = mnDrawModePairCreate(kIconZ + 1.0f, kIconZ - 1.0f);
            mnDrawModePairSetDrawLayer(w->pair, 3);
        }
        mnDrawModePairSetDrawLayer(w->pair, w->layer);
    }
    if (w->flags & MN_ICON_DEPTH) {
        w->flags &= ~MN_ICON_DEPTH;
        const float z = sysView.nearClip + 2.0f;
        sprGroupSetZ(w->group, z);
        mnDrawModePairSetDepth(w->pair, z + 1.0f, z - 1.0f);
    }
}

int32_t iconInit(void*, uint32_t, TaskRecord*) { return 1; }
// State 0 builds the sprites, 1 shows them, 2 waits for the fade-out and 3 ends the task.
// iconAnimate follows the switch, so new sprites get their alpha and angle in the frame they are
// made.
int32_t iconMain(void* p) {
    auto* w = static_cast<LoadingIconWork*>(p);
    switch (w->state) {
        case 0: {
            w->startFrame = sysFrameInfo.frames;
            w->alpha = 0;
            w->targetAlpha = 255;
            w->x = MN_ICON_X;
            w->y = MN_ICON_Y;
            w->group = sprGroupCreate();
            sprGroupSetMode(w->group, SPR_MODE_TEXTURED);
            sprGroupSetLayer(w->group, 3);
            sprGroupSetZ(w->group, kIconZ);
            // Turned about the box's centre: the box from 0, its corner half a side off the position.
            const float half = MN_ICON_SIZE / 2.0f;
            const SprRect box{0.0f, 0.0f, float(MN_ICON_SIZE), float(MN_ICON_SIZE)};
            const float at[4] = {w->x - half, w->y - half, 0.0f, 0.0f};
            const uint8_t white[4] = {255, 255, 255, 0};
            for (int i = 0; i < 3; i++) {
                Sprite2D* s = sprGroupAddSprite(w->group);
                sprSetPosition(s, at);
                sprSetCornerPositions(s, &box);
                sprSetTexture(s, sprTexFind(MN_ICON_TEXTURE));
                sprSetUvRect(s, &kIconUv[i]);
                sprSetColour(s, white);
                sprSetPivotMode(s, 1);
                sprSetVisible(s, 1);
                w->sprites[i] = s;
            }
            w->state = 1;
            break;
        }
        case 1:
            w->frameCount++;
            // A stop asked early waits until MN_ICON_MIN_FRAMES have passed, so a short load still
            // shows the icon for a while.
            if (w->frameCount > MN_ICON_MIN_FRAMES && (w->flags & MN_ICON_STOP)) {
                w->targetAlpha = 0;
                w->state = 2;
            }
            break;
        case 2:
            if (w->alpha == 0) {
                iconFree(w);
                w->state = 3;
            }
            break;
        default: return 1;
    }
    if (w->group) iconAnimate(w);
    return 0;
}
int32_t iconExit(void* p) {
    iconFree(static_cast<LoadingIconWork*>(p));
    gIconTask = nullptr;
    return 1;
}

}  // namespace

// --- now-loading calls ---

void mnNowloadingMainInit() {
    if (gTask) return;
    gTask = taskCreate(nlInit, nlMain, nlExit, sizeof(NowloadingWork), 0, "mnNowloadingMainInit");
    if (gTask) taskAddUpdate(gTask);
}

NowloadingWork* mnNowloadingWork() { return work(); }
void mnNowloadingSetPictureMode(uint32_t mode) {
    if (NowloadingWork* w = work()) w->pictureMode = mode;
}

// Can be polled: 1 means displayed, or no task to wait for. Once the match picture is loaded the
// picture argument is ignored; otherwise 0 asks for black.
int mnNowloadingOpenPicture(int fadeStep, uint32_t picture) {
    NowloadingWork* w = work();
    if (!w) return 1;
    w->flags |= MN_NL_OPEN_ASKED;
    w->fadeStep = fadeStep > 0 ? fadeStep : MN_NOWLOADING_FADE_STEP;
    w->matchPictureLoaded = matchPictureLoaded(w) ? 1 : 0;
    if (!w->matchPictureLoaded) w->requestedPicture = picture == 0 ? MN_PICTURE_BLACK : picture;
    return w->state == MN_NL_DISPLAYED ? 1 : 0;
}
int mnNowloadingOpen(int fadeStep) { return mnNowloadingOpenPicture(fadeStep, MN_PICTURE_BLACK); }

// Poll until it returns 1, which takes an idle task, or none, and a clear screen fade. While the
// task is busy this just leaves it the flag and the step; the system fade is brought back here
// once the task is idle.
int mnNowloadingClose(int fadeStep) {
    NowloadingWork* w = work();
    const uint8_t speed = uint8_t(gFadeLevelStep(fadeStep));
    if (!w) return grFadeIsClear() ? 1 : (sysFade(0, speed), 0);
    w->flags |= MN_NL_CLOSE_ASKED;
    w->fadeStep = fadeStep > 0 ? fadeStep : MN_NOWLOADING_FADE_STEP;
    sprGroupSetZ(w->pictureGroup, 1.0f);
    sprGroupSetLayer(w->pictureGroup, kLayer);
    if (!idle(w)) return 0;
    if (grFadeIsClear()) return 1;
    sysFade(0, speed);
    return 0;
}

// 1 when there is no task or it is idle with the fade clear, 0 when displayed, 2 for what lies
// between, the presenters state included.
int mnNowloadingGetState() {
    const NowloadingWork* w = work();
    if (!w || (idle(w) && grFadeIsClear())) return 1;
    return w->state == MN_NL_DISPLAYED ? 0 : 2;
}
int mnNowloadingIsActive() {
    const NowloadingWork* w = work();
    return w && w->state > MN_NL_IDLE ? 1 : 0;
}
int mnNowloadingIsBeforeDisplay() {
    const NowloadingWork* w = work();
    return w && w->state < MN_NL_PRESENTERS ? 1 : 0;
}

// Works once per match: matchPicture stays set until cleanUp, and a further call before that
// returns 0. matchMode must be set before setUp runs, or the match layouts are not chosen.
int mnNowloadingPrepareMatch() {
    NowloadingWork* w = work();
    if (!w || w->matchPicture >= 0) return 0;
    w->presentersOn = presentersOff() ? 0 : 1;
    const LoadRecord areas{1, kMatchHeap};
    sprTexPackLoad(mnMenuFileId(MN_MATCH_PICTURE_PACK), &areas);
    // The overlay's pictures (radar, icons, shoot-out marks) for the whole
    // match: the overlay releases them when it unloads.
    sprTexPackLoad(mnMenuFileId(MN_OVERLAY_PICTURE_PACK), &areas);
    w->matchPack = MN_MATCH_PICTURE_PACK;
    w->matchPicture = MN_MATCH_PICTURE;
    if (!(w->shownPicture >= 0 && w->shownPicture != MN_PICTURE_BLACK)) w->requestedPicture = MN_MATCH_PICTURE;
    hudPresenterChoiceRefresh();
    if (w->presentersOn) {
        mnLoadPresenterReset();
        hudPresenterDataPrepare(hudPresenterKind());
    }
    w->matchMode = 1;
    w->matchPictureLoaded = 0;
    return 1;
}

namespace {
int gPrepStep;
}
// Call until it returns 1, on the fourth call at the earliest; it then starts over for the next
// match. Each step waits for its loads before moving on.
int mnNowloadingMatchPrepStep() {
    switch (gPrepStep) {
        case 0:
            if (work() && work()->state >= MN_NL_PRESENTERS) return 0;
            hudEmblemLoaderReset();
            memOpenStaticHeap15();
            memSetHeapAllowance(kMatchHeap, 0);
            mtMatchAssetsPrepare();
            hudSetEmblemTexturesStale(0);
            gPrepStep = 1;
            return 0;
        case 1:
            if (!sprAtlasGetSlot(MT_MATCH_ATLAS_B) || !sprAtlasGetSlot(MT_MATCH_ATLAS_A)) return 0;
            hudFlagAtlasLoadStart();
            gPrepStep = 2;
            return 0;
        case 2:
            // The emblem loader is not stepped until the flag poll reports done, as || stops at
            // the first true. Kit textures are built once both have finished.
            if (!hudFlagAtlasLoadPoll() || !hudEmblemLoaderStep()) return 0;
            mtBuildMatchKitTextures();
            hudFlagAtlasLoadFinish();
            mnNowloadingPrepareMatch();
            hudSetEmblemTexturesStale(1);
            gPrepStep = 3;
            return 0;
        default: gPrepStep = 0; return 1;
    }
}

void mnNowloadingEnd() {
    if (NowloadingWork* w = work()) {
        releaseShown(w);
        destroyPicture(w);
        destroyLayouts(w);
    }
    taskKill(gTask);
    gTask = nullptr;
}

void mnNowloadingStep() { mnMenuLoadBase(); }

// --- presenters ---

void mnLoadPresenterReset() {
    gPresenterCurrent = gPresenterPending = -1;
    gPresenterArgument = 0;
}
// Mode 1 ends the current presenter before it starts n; mode 0 ends n if it is the current one;
// other modes do nothing. When slot 1 is off, the last slot stands in for it in both modes.
void mnLoadPresenterStart(int n, int mode) {
    if (n < 0 || n >= HUD_PRESENTER_SLOTS) return;
    if (n == 1 && hudPresenterSlot1Off()) n = HUD_PRESENTER_SLOTS - 1;
    if (mode == 1) {
        slotEnd(gPresenterCurrent);
        gPresenterPending = n;
        if (const PresenterSlot* s = slotOf(n); s->start) s->start(gPresenterArgument);
        gPresenterCurrent = n;
        gPresenterPending = -1;
    } else if (mode == 0 && gPresenterCurrent == n) {
        slotEnd(n);
        gPresenterCurrent = -1;
    }
}
// A step that returns 1 has finished: its end callback runs and the current slot becomes -1, after
// which alpha and extra calls do nothing.
void mnLoadPresenterStep() {
    const PresenterSlot* s = slotOf(gPresenterCurrent);
    if (!s || !s->step || s->step() != 1) return;
    if (s->end) s->end();
    gPresenterCurrent = -1;
}
void mnLoadPresenterSetAlpha(uint8_t alpha) {
    if (const PresenterSlot* s = slotOf(gPresenterCurrent); s && s->setAlpha) s->setAlpha(alpha);
}
void mnLoadPresenterExtra() {
    if (const PresenterSlot* s = slotOf(gPresenterCurrent); s && s->extra) s->extra();
}
void mnLoadPresenterEndAll() {
    slotEnd(gPresenterCurrent);
    gPresenterCurrent = gPresenterPending = -1;
    if (PresenterSlotTable[0].step) PresenterSlotTable[0].step();
    mnDrawModePairFree(gPresenterPair);
    gPresenterPair = nullptr;
}
void mnLoadPresenterRelease() {
    mnLoadPresenterEndAll();
    // Data the match-flow shell still holds stays, and with it the heap it lives in.
    if (hudPresenterDataRelease() && memIsHeapOpen(kMatchHeap)) memCloseStaticHeap15();
}
int mnLoadPresenterCurrent() { return gPresenterCurrent; }

// --- the loading icon ---

void mnNowLoadingIconStart() {
    // One icon at a time: a call while the last one is still fading out does nothing, since
    // gIconTask is held until iconExit.
    if (gIconTask) return;
    gIconTask = taskCreate(iconInit, iconMain, iconExit, sizeof(LoadingIconWork), 0, "mnNowLoadingIconStart");
    if (gIconTask) taskAddUpdate(gIconTask);
}
LoadingIconWork* mnNowLoadingIconWork() { return static_cast<LoadingIconWork*>(taskGetWork(gIconTask)); }
void mnNowLoadingIconStop() {
    if (LoadingIconWork* w = mnNowLoadingIconWork()) w->flags |= MN_ICON_STOP;
}
void mnNowLoadingIconSetLayer(int layer) {
    if (LoadingIconWork* w = mnNowLoadingIconWork()) w->layer = layer, w->flags |= MN_ICON_LAYER;
}
void mnNowLoadingIconSetDepth() {
    if (LoadingIconWork* w = mnNowLoadingIconWork()) w->flags |= MN_ICON_DEPTH;
}

// --- the screen cover ---

int mnScreenCoverIn(uint32_t picture) {
    // The first call sets the cover up and returns 0; later ones fade it and return 1 once it is
    // covered, ignoring their picture argument. A picture fades by its sprite's alpha, while black
    // uses the system fade and has no sprite.
    ScreenCover& c = mnScreenCover;
    if (picture == 0) picture = MN_PICTURE_BLACK;
    if (c.state == MN_COVER_NONE) {
        c.picture = picture;
        if (picture != MN_PICTURE_BLACK && !sprTexFind(picture)) {
            // c.picture picks the path in both directions, so recording the fallback here makes
            // mnScreenCoverOut use the system fade too.
            c.picture = MN_PICTURE_BLACK;
        } else if (picture != MN_PICTURE_BLACK) {
            if (!c.group) {
                c.group = sprGroupCreate();
                sprGroupSetMode(c.group, SPR_MODE_TEXTURED);
                sprGroupSetZ(c.group, kCoverZ);
            }
            c.sprite = sprGroupAddSprite(c.group);
            const float at[4] = {-256.0f, -224.0f, 0.0f, 0.0f};
            const SprRect size{0.0f, 0.0f, 512.0f, 448.0f};
            sprSetPosition(c.sprite, at);
            sprSetCornerPositions(c.sprite, &size);
            sprSetTexture(c.sprite, sprTexFind(picture));
            // The picture's rows below and above the screen's 448 lines stay off it.
            const float v0 = picture == MN_COVER_PICTURE_TALL ? 0.0f : 0.0625f;
            // Both ranges span 0.875, which is 448 rows of a texture 512 rows high: rows 32 to
            // 480, or 0 to 448 for the tall picture.
            const float v1 = picture == MN_COVER_PICTURE_TALL ? 0.875f : 0.9375f;
            const float uv[4][3] = {{0.0f, v0, 1.0f}, {1.0f, v0, 1.0f}, {0.0f, v1, 1.0f}, {1.0f, v1, 1.0f}};
            sprSetUvNormalized(c.sprite, uv);
            sprSetAlpha(c.sprite, 0);
            sprSetVisible(c.sprite, 1);
        }
        c.alpha = 0;
        c.state = MN_COVER_COVERING;
        return 0;
    }
    if (c.state == MN_COVER_COVERING) {
        bool covered;
        if (c.picture != MN_PICTURE_BLACK) {
            c.alpha = int16_t(c.alpha + MN_COVER_STEP > 255 ? 255 : c.alpha + MN_COVER_STEP);
            sprSetAlpha(c.sprite, uint8_t(c.alpha));
            covered = c.alpha == 255;
        } else {
            covered = sysFade(1, MN_COVER_STEP) == 1;
        }
        if (!covered) return 0;
        c.state = MN_COVER_COVERED;
        return 1;
    }
    return 1;
}

int mnScreenCoverOut() {
    ScreenCover& c = mnScreenCover;
    if (c.state == MN_COVER_COVERED) c.state = MN_COVER_UNCOVERING;
    if (c.state == MN_COVER_UNCOVERING) {
        bool done;
        if (c.picture != MN_PICTURE_BLACK) {
            c.alpha = int16_t(c.alpha - MN_COVER_STEP < 0 ? 0 : c.alpha - MN_COVER_STEP);
            sprSetAlpha(c.sprite, uint8_t(c.alpha));
            done = c.alpha == 0;
        } else {
            done = sysFade(0, MN_COVER_STEP) == 1;
        }
        if (!done) return 0;
        mnScreenCoverFree();
        return 1;
    }
    // Not covered (or still covering): the screen is shown again at once, and
    // a cover half set up goes with it.
    if (!sysFadeInDone()) sysFadeCancel();
    mnScreenCoverFree();
    return 1;
}

void mnScreenCoverFree() {
    ScreenCover& c = mnScreenCover;
    if (c.group) {
        if (c.sprite) sprGroupRemoveSprite(c.group, c.sprite);
        sprGroupDestroy(c.group);
    }
    c.group = nullptr;
    c.sprite = nullptr;
    c.state = MN_COVER_NONE;
}
int mnScreenCoverGetState() { return mnScreenCover.state > MN_COVER_UNCOVERING ? 3 : mnScreenCover.state; }
uint32_t mnScreenCoverGetPicture() { return mnScreenCover.picture; }

void mnScreenBlackout(int on) {
    // Exactly 1 turns the blackout on, and a repeat keeps the present group; other values remove
    // it.
    if (on == 1) {
        if (gBlackout) return;
        gBlackout = sprGroupCreate();
        sprGroupSetZ(gBlackout, kBlackoutZ);
        sprGroupSetLayer(gBlackout, 3);
        Sprite2D* s = sprGroupAddSprite(gBlackout);
        const SprRect screen{-256.0f, -224.0f, 512.0f, 448.0f};
        const uint8_t black[4] = {0, 0, 0, 255};
        sprSetCornerPositions(s, &screen);
        sprSetColour(s, black);
        sprSetVisible(s, 1);
        sprGroupSetVisible(gBlackout, 1);
        return;
    }
    if (gBlackout) sprGroupDestroy(gBlackout);
    gBlackout = nullptr;
}
SpriteGroup* mnScreenBlackoutGroup() { return gBlackout; }

// Drops the pointers without destroying what they point to, so the tasks and sprite groups have to
// be gone already.
void mnNowloadingReset() {
    gTask = gIconTask = nullptr;
    gBlackout = nullptr;
    mnScreenCover = ScreenCover{};
    gPresenterCurrent = gPresenterPending = -1;
    gPresenterArgument = 0;
    gPresenterPair = nullptr;
    gPrepStep = 0;
}
