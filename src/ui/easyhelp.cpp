/*
 * Runs the help bar from a per-frame task over one shared record. The setters store values and
 * raise flags, and mnEasyHelpStep acts on them in order: bar fade, bar building or teardown, text
 * rebuild, text fade, scrolling. Text is built once the bar stands, and the bar is torn down when
 * its fade has reached 0. mnEasyHelpInitMain comes before the setters, since it clears the record
 * as it starts the task.
 */
#include "ui/easyhelp.h"

#include <cstring>

#include "runtime/task.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/resqueue.h"
#include "ui/text.h"
#include "ui/ui.h"

EasyHelpState mnEasyHelp;

namespace {
constexpr float kScreenWidth = 512.0f;
constexpr float kBarWidth = kScreenWidth - 2.0f * MN_EASYHELP_MARGIN;
constexpr float kBarLeft = MN_EASYHELP_MARGIN - kScreenWidth / 2.0f;
constexpr uint8_t kTextColour[4] = {190, 190, 190, 255};

EasyHelpState& S = mnEasyHelp;

// Steps without overshooting: 0 towards 255 by 64 gives 64, 128, 192, 255. A value already at the
// target stays there through the second return.
int32_t toward(int32_t v, int32_t target, int32_t step) {
    if (v < target) return v + step > target ? target : v + step;
    return v - step < target ? target : v - step;
}
void destroyTexts() {
    for (Text2D*& t : S.texts) {
        if (t) sprTextDestroy(t);
        t = nullptr;
    }
}
float textDepth() {
    const float z = ((S.modeFlags & 1) ? S.altDepth : S.depth) + MN_EASYHELP_TEXT_DEPTH;
    return z < 0.0f ? 0.0f : z;
}

void bar() {
    const bool on = S.request == 1;
    if (on && !(S.barFlags & MN_EH_BAR_BUILT)) {
        if (LayoutDef* def = sprLayoutDefFind(MN_EASYHELP_DEF)) {
            for (int i = 0; i < 2; i++) S.layouts[i] = mnLayoutCreate(def, i, 0, LAYOUT_PLAYING, LAYOUT_FORWARD, 1);
            if (!S.clip) S.clip = mnClipFromPack(def, 1, 0, 1);
            const float a = sprLayoutGetZ(S.layouts[0]), b = sprLayoutGetZ(S.layouts[1]);
            S.depth = a < b ? a : b;
            // The new layouts have none of the earlier settings, so both pending bits make the
            // code below apply colour mode and position in this same call.
            S.barFlags |= MN_EH_BAR_BUILT | MN_EH_COLOUR_PENDING | MN_EH_POSITION_PENDING;
        }
    } else if (!on && S.fade == 0 && (S.barFlags & MN_EH_BAR_BUILT)) {
        // Reached when the fade has run out, so a bar switched off stays until then. The rebuild
        // flag raised here makes a later bar create its text again.
        for (Layout2D*& l : S.layouts) l = mnLayoutDestroy(l);
        mnClipFree(S.clip);
        S.clip = nullptr;
        destroyTexts();
        S.barFlags &= ~MN_EH_BAR_BUILT;
        S.tickerFlags |= MN_EH_REBUILD;
    }
    if (!(S.barFlags & MN_EH_BAR_BUILT)) return;
    if (S.barFlags & MN_EH_COLOUR_PENDING) {
        for (Layout2D* l : S.layouts) sprLayoutSetColourMode(l, (S.barFlags & MN_EH_BAR_ALPHA) ? 2 : 0);
        S.barFlags &= ~MN_EH_COLOUR_PENDING;
    }
    // At the full fade of 255, a bar alpha of 128 gives 128 * 255 / 256 = 127.
    if (S.barFlags & MN_EH_BAR_ALPHA)
        for (Layout2D* l : S.layouts) sprLayoutSetAlpha(l, S.barAlpha * S.fade / 256);
    if (S.barFlags & MN_EH_POSITION_PENDING) {
        for (Layout2D* l : S.layouts) {
            float p[4];
            sprLayoutGetPosition(l, p);
            p[1] = S.textY - S.y;
            sprLayoutSetPosition(l, p);
        }
        S.barFlags &= ~MN_EH_POSITION_PENDING;
    }
}

void rebuild() {
    // Without a bar the flag stays raised, so the text waits for one.
    if (!(S.tickerFlags & MN_EH_REBUILD) || !(S.barFlags & MN_EH_BAR_BUILT)) return;
    destroyTexts();
    S.tickerFlags &= ~(MN_EH_REBUILD | MN_EH_SCROLL);
    if (!S.text[0]) return;
    const float at[3] = {kBarLeft, S.textY + 4.0f, textDepth()};
    S.texts[0] = sprTextCreateAt(MN_EASYHELP_FONT, at, S.text);
    Text2D* t = S.texts[0];
    sprTextSetZ(t, textDepth());
    float w = sprTextGetWidth(t);
    // The bar is 476 wide. Tighter spacing is tried first; if the text is still too wide it will
    // scroll anyway, so plain spacing returns.
    if (w > kBarWidth) {
        const float tight[2] = {-1.0f, 0.0f};
        sprTextSetSpacing(t, tight);
        w = sprTextGetWidth(t);
        if (w > kBarWidth) {
            const float plain[2] = {0.0f, 0.0f};
            sprTextSetSpacing(t, plain);
            w = sprTextGetWidth(t);
        }
    }
    if (w > kBarWidth) {
        // A text 600 wide puts its copy at -238 + 600 + 82 = 444.
        const float behind[3] = {kBarLeft + w + MN_EASYHELP_GAP, at[1], at[2]};
        S.texts[1] = sprTextCreateAt(MN_EASYHELP_FONT, behind, S.text);
        float sp[2];
        sprTextGetSpacing(t, sp);
        sprTextSetSpacing(S.texts[1], sp);
        sprTextSetZ(S.texts[1], textDepth());
    }
    for (Text2D* x : S.texts) sprTextSetColour(x, kTextColour);
    S.delay = MN_EASYHELP_DELAY;
    S.speed = 0.0f;
    S.textAlpha = 0;
    S.scrollX = 0.0f;
}

void scroll() {
    // A new text stands still for 64 frames, then gains 0.15 of speed per frame up to 1.2.
    if (S.delay > 0) {
        if (--S.delay == 0) S.tickerFlags |= MN_EH_SCROLL;
        return;
    }
    if (!(S.tickerFlags & MN_EH_SCROLL) || !S.texts[1]) return;
    S.speed = S.speed + MN_EASYHELP_ACCEL > MN_EASYHELP_SPEED ? MN_EASYHELP_SPEED : S.speed + MN_EASYHELP_ACCEL;
    S.scrollX += S.speed;
    for (int i = 0; i < 2; i++) {
        float r[4];
        sprTextGetRect(S.texts[i], r);
        const float w = sprTextGetWidth(S.texts[i]);
        float x = r[0] - S.speed;
        // A copy wholly left of the bar goes behind the other one, so the two take turns.
        if (x + w < kBarLeft) {
            float o[4];
            sprTextGetRect(S.texts[1 - i], o);
            x = o[0] + sprTextGetWidth(S.texts[1 - i]) + MN_EASYHELP_GAP;
        }
        sprTextSetPosition(S.texts[i], x, r[1]);
    }
}

int32_t helpMain(void*) {
    mnEasyHelpStep();
    return 0;
}
}  // namespace

void mnEasyHelpStep() {
    S.fade = toward(S.fade, S.request == 1 ? 255 : 0, MN_EASYHELP_FADE);
    bar();
    rebuild();
    S.textAlpha = toward(S.textAlpha, S.fadeOut ? 0 : 255, MN_EASYHELP_TEXT_FADE);
    // The two fades multiply: text alpha 128 at bar fade 64 gives 32.
    for (Text2D* t : S.texts) sprTextSetAlpha(t, uint8_t(S.textAlpha * S.fade / 255));
    scroll();
}

void mnEasyHelpInitMain() {
    if (S.task) return;
    S = EasyHelpState{};
    S.y = S.textY = MN_EASYHELP_Y;
    S.task = taskCreate(nullptr, helpMain, nullptr, 0, 0, "mnEasyHelpInitMain");
    if (S.task) taskAddUpdate(S.task);
}

void mnEasyHelpEnd() {
    taskKill(S.task);
    S.task = nullptr;
    destroyTexts();
    for (Layout2D*& l : S.layouts) l = mnLayoutDestroy(l);
    mnClipFree(S.clip);
    S.clip = nullptr;
    S.barFlags = 0;
}

void mnEasyHelpSetString(const char* string) {
    if (!string) {
        mnEasyHelpClearText();
        return;
    }
    // Repeating the current text must not restart its fade and scroll. Texts are compared over 511
    // characters, the most the record holds.
    if (std::strncmp(string, S.text, sizeof S.text - 1) == 0 && S.text[0]) return;
    std::strncpy(S.text, string, sizeof S.text - 1);
    S.text[sizeof S.text - 1] = 0;
    S.textSource = string;
    S.tickerFlags |= MN_EH_REBUILD | MN_EH_CHANGED;
    S.request = 1;
}
void mnEasyHelpSetText(TextId id) { mnEasyHelpSetString(sprTextGet(id)); }
void mnEasyHelpClearText() {
    S.text[0] = 0;
    S.textSource = nullptr;
    S.tickerFlags |= MN_EH_REBUILD;
}
// Switching either way drops the old text; a call that changes nothing keeps it. Values other than
// 1 mean off.
int mnEasyHelpShow(int on) {
    const int was = S.request == 1 ? 1 : 0;
    if (on == 1 && !was) mnEasyHelpClearText();
    if (on != 1 && was) mnEasyHelpClearText();
    S.request = on == 1 ? 1 : 0;
    return was;
}
int mnEasyHelpIsOn() { return S.request == 1 ? 1 : 0; }
void mnEasyHelpSetBarAlpha(int32_t alpha) {
    if (alpha == -1) {
        mnEasyHelpResetBarAlpha();
        return;
    }
    S.barAlpha = alpha;
    S.barFlags |= MN_EH_BAR_ALPHA | MN_EH_COLOUR_PENDING;
}
void mnEasyHelpResetBarAlpha() {
    S.barFlags &= ~MN_EH_BAR_ALPHA;
    S.barFlags |= MN_EH_COLOUR_PENDING;
}
// The bar is moved by the pending bit, but the text takes its position when created, so it is
// rebuilt.
void mnEasyHelpResetPosition() {
    S.textY = MN_EASYHELP_Y;
    S.barFlags |= MN_EH_POSITION_PENDING;
    S.tickerFlags |= MN_EH_REBUILD;
}
// Fades the text alone; the bar stays.
void mnEasyHelpHideText() { S.fadeOut = 1; }
void mnEasyHelpUnhideText() { S.fadeOut = 0; }
void mnEasyHelpReset() { S = EasyHelpState{}; }
