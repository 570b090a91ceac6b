// The logo sequence and the title screen. Both are steps their mode handler
// calls once a frame until they answer 1: the logos while the start-up
// preparation runs, the title between the attract loop's movies and
// demonstrations, where a press leads to the main menu.
#include "matchui/menus/logotitle.h"

#include "matchui/matchui.h"
#include "matchui/presenter.h"
#include "matchui/preset.h"
#include "platform/win32/pad.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "sound/titlecall.h"
#include "ui/fontslot.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {
// The first quad of each logo stretches a 16 by 16 patch of its texture over the whole 512 by 448
// screen as a backdrop. The quads after it have the same size on screen and in the texture, so
// those pieces are drawn unscaled.
constexpr LogoQuad kLogo0[] = {{20207, 0, 0, 512, 448, 0, 0, 16, 16}, {20207, 0, 180, 512, 88, 0, 0, 512, 88}};
constexpr LogoQuad kLogo1[] = {{20206, 0, 0, 512, 448, 16, 16, 16, 16},
                               {20206, 252, 137, 256, 256, 0, 0, 256, 256},
                               {20205, 58, 116, 256, 256, 0, 0, 256, 256}};
// The last two quads lie one above the other in the texture, at v 0 and v 88, and are set side by
// side at x 0 and x 255 to form one strip 510 units wide.
constexpr LogoQuad kLogo2[] = {{20206, 0, 0, 512, 448, 16, 16, 16, 16},
                               {20208, 0, 180, 255, 87, 1, 0, 255, 87},
                               {20208, 255, 180, 255, 87, 1, 88, 255, 87}};

constexpr float kScreenW = 512.0f, kScreenH = 448.0f;
// The overlay needs a depth of its own that sorts it in front of the logos, since it has to hide
// the change from one picture to the next.
constexpr float kLogoDepth = 1000.0f, kFadeDepth = 2000.0f;
constexpr uint8_t kTitleFadeOutSpeed = 128, kTitleBlackSpeed = 255, kTitleFadeInSpeed = 8, kTitleLeaveSpeed = 32;
constexpr uint8_t kFlashHigh = 255, kFlashLow = 64;
constexpr uint32_t kSoundConfirm = 0x84008400;

uint32_t gOverlayColour;  // 0 black, 1 white

// A sprite group (textured) of quads placed from the screen's top-left corner.
SpriteGroup* buildGroup(const LogoQuad* quads, uint32_t count) {
    // The caller owns the group returned and has to destroy it. Null comes back when no group
    // could be made.
    SpriteGroup* g = sprGroupCreate();
    if (!g) return nullptr;
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    for (uint32_t i = 0; i < count; i++) {
        const LogoQuad& q = quads[i];
        Sprite2D* s = sprGroupAddSprite(g);
        // Running out of sprites ends the loop but not the function: the group goes back with the
        // quads placed so far.
        if (!s) break;
        const float at[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        // Sprites are placed around the screen centre while the tables count from the top-left
        // corner, so half the screen is taken off: a quad at 58, 116 lands at -198, -108.
        const SprRect rect{q.x - kScreenW / 2, q.y - kScreenH / 2, q.w, q.h};
        const SprUvRect uv{q.u, q.v, q.uw, q.vh};
        sprSetTexture(s, sprTexFind(q.texture));
        sprSetPosition(s, at);
        sprSetCornerPositions(s, &rect);
        sprSetUvRect(s, &uv);
        const uint8_t white[4] = {255, 255, 255, 255};
        sprSetColour(s, white);
        sprSetVisible(s, 1);
    }
    return g;
}

// Stores a new group over the one mmLogoFade held, so an earlier overlay must be destroyed first,
// as the last step of mmLogoStep does. It starts out transparent; the sequence's first step then
// makes it cover the screen.
void overlayCreate() {
    FadeOverlay& f = mmLogoFade;
    f.group = sprGroupCreate();
    sprGroupSetMode(f.group, SPR_MODE_PLAIN);
    sprGroupSetZ(f.group, kFadeDepth);
    f.quad = sprGroupAddSprite(f.group);
    const float at[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const SprRect rect{-kScreenW / 2, -kScreenH / 2, kScreenW, kScreenH};
    sprSetPosition(f.quad, at);
    sprSetCornerPositions(f.quad, &rect);
    const uint8_t black[4] = {0, 0, 0, 255};
    sprSetColour(f.quad, black);
    sprSetVisible(f.quad, 1);
    f.alpha = f.target = 0;
    f.speed = MM_FADE_SPEED;
    sprGroupSetAlpha(f.group, 0);
}

// Black or white at the current alpha, fading toward full cover.
void overlayCover(uint32_t white) {
    // Sets just the colour and the goal. The alpha is moved by mmLogoFadeStep on the following
    // frames: at speed 4 a cover from 0 to 255 takes 64 of them.
    FadeOverlay& f = mmLogoFade;
    gOverlayColour = white;
    const uint8_t v = white ? 255 : 0;
    const uint8_t c[4] = {v, v, v, 255};
    sprSetColour(f.quad, c);
    f.target = 255;
}
}  // namespace

// The last number in each row must equal the length of its quad array, because the pointer carries
// no size. The flags are 0 here, so the confirm button does not shorten these logos.
const LogoRow LogoTable[MM_LOGOS] = {{MM_LOGO_FRAMES, 0, kLogo0, 2}, {MM_LOGO_FRAMES, 0, kLogo1, 3},
                                     {MM_LOGO_FRAMES, 0, kLogo2, 3}};
// The prompt strip's source by language: English for 0, 5 and 6.
const LogoQuad TitleTable[MM_TITLE_LANGUAGES][2] = {
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 0, 449, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 0, 470, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 0, 491, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 256, 449, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 256, 470, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 0, 449, 256, 21}},
    {{MM_TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448}, {MM_TITLE_TEXTURE, 128, 383, 256, 21, 0, 449, 256, 21}},
};

LogoRecord mmLogoRecord;
FadeOverlay mmLogoFade;
TitleRecord mmTitleRecord;
uint32_t mmLogoStepWord, mmTitleStepWord, mmAttractGroupStep;

// Keeps the time on screen equal at both rates: with video rate 1, 180 frames become 180 * 50 / 60
// = 150, three seconds either way. The multiplication comes first so that the integer division
// loses nothing. The index is not checked and must be below MM_LOGOS.
uint32_t mmLogoDuration(int logo) {
    const uint32_t d = LogoTable[logo].duration;
    return sysGetVideoRate() == 1 ? d * 50 / 60 : d;
}

void mmLogoFadeStep() {
    FadeOverlay& f = mmLogoFade;
    if (!f.group) return;
    // Both directions stop exactly on the target, which the sequence tests for equality: 252 + 4
    // would be 256 and is held at 255. The alpha thus stays within 0 to 255 and fits the byte
    // passed on below.
    if (f.alpha < f.target) f.alpha = f.alpha + f.speed > f.target ? f.target : f.alpha + f.speed;
    if (f.alpha > f.target) f.alpha = f.alpha - f.speed < f.target ? f.target : f.alpha - f.speed;
    sprGroupSetAlpha(f.group, uint8_t(f.alpha));
}

// Each logo passes through steps 1 and 2: wait until the overlay covers everything, swap the
// picture, uncover it, count its time, cover again. The overlay's alpha moves only if
// mmLogoFadeStep is called as well, which mmLogoStep does right after this.
void mmLogoSequenceStep() {
    LogoRecord& r = mmLogoRecord;
    FadeOverlay& f = mmLogoFade;
    switch (r.step) {
        case 0:
            overlayCover(0);
            // Alpha and target are set together, so the screen starts fully black without a fade
            // and step 1 finds its condition met on the next call.
            f.alpha = f.target = 255;
            mmLogoFadeStep();
            r.step = 1;
            return;
        case 1: {
            // The picture is swapped only under full cover; going on earlier would show the
            // change.
            if (f.alpha != f.target) return;
            const LogoRow& row = LogoTable[r.index];
            SpriteGroup* g = buildGroup(row.quads, row.count);
            sprGroupSetZ(g, kLogoDepth);
            sprGroupSetVisible(g, 1);
            sprGroupDestroy(r.group);
            r.group = g;
            r.counter = 0;
            // Uncovering runs while the counter already counts, so the 64 frames of fade at speed
            // 4 are part of the logo's 180.
            f.target = 0;
            r.step = 2;
            return;
        }
        case 2: {
            const LogoRow& row = LogoTable[r.index];
            const uint32_t duration = mmLogoDuration(int(r.index));
            r.counter++;
            if ((row.flags & MM_LOGO_FLAG_SKIP) && (padGetTrig(0) & MM_PAD_CONFIRM)) {
                // Filling the counter lets the test below end the logo in this same call. The
                // higher speed is not put back here, so it also holds for the later fades of the
                // sequence.
                r.counter = duration;
                f.speed = MM_FADE_SPEED_SKIP;
            }
            if (r.counter < duration) return;
            // After the last logo the index is 3, one past the table. Step 1 must not be entered
            // again then, as it would read LogoTable out of range.
            r.index++;
            if (r.index < MM_LOGOS) {
                overlayCover(1);
                r.step = 1;
                return;
            }
            // The last logo is not closed by the overlay but by the screen fade, which step 3
            // calls again each frame with the same speed until it reports completion.
            sprScreenFade(1, uint8_t(f.speed));
            r.step = 3;
            return;
        }
        case 3:
            if (!sprScreenFade(1, uint8_t(f.speed))) return;
            sprGroupDestroy(r.group);
            r.group = nullptr;
            r.step = 4;
            return;
        default:
            return;
    }
}

// Must come before the first mmLogoStep of a run, since a finished sequence keeps answering 1
// until the step word is 0 again. The press collection switched on here is switched off by
// mmLogoEnd.
void mmLogoStart() {
    mmLogoStepWord = 0;
    padPressCollect(1);
}

uint32_t mmLogoStep() {
    switch (mmLogoStepWord) {
        case 0:
            if (mmAttractGroupLoad() != 1) return 0;
            sprTexPackLoad(mnMenuFileId(MM_LOGO_MENU_FILE), nullptr);
            mmLogoStepWord = 1;
            return 0;
        case 1:
            if (!fileQueuesIdle()) return 0;
            mmLogoStepWord = 2;
            [[fallthrough]];
        case 2:
            mmLogoRecord = LogoRecord{};
            overlayCreate();
            mmLogoStepWord = 3;
            [[fallthrough]];
        case 3: {
            mmLogoSequenceStep();
            mmLogoFadeStep();
            // Called on each frame of this step, also after the logos are through. The step ends
            // when both are finished, so slow preparation holds the sequence in its resting step
            // 4.
            const int prepared = sysTitleResourceStep();
            if (mmLogoRecord.step != 4 || prepared != 1) return 0;
            mmLogoStepWord = 4;
            [[fallthrough]];
        }
        case 4:
            sprTexPackUnload(mnMenuFileId(MM_LOGO_MENU_FILE));
            sprGroupDestroy(mmLogoFade.group);
            // Clearing the record also drops the group pointer, which turns any later
            // mmLogoFadeStep into a no-op.
            mmLogoFade = FadeOverlay{};
            sprGroupDestroy(mmLogoRecord.group);
            mmLogoRecord = LogoRecord{};
            mmLogoStepWord = 5;
            return 1;
        default:
            return 1;
    }
}

void mmLogoEnd() { padPressCollect(0); }

// Shared by the logos and the title. Once it has answered 1 it keeps doing so at once, without
// looking at the slot, until mmAttractGroupRelease sets the step back.
int mmAttractGroupLoad() {
    switch (mmAttractGroupStep) {
        case 0: {
            const int slot = static_cast<int>(sysGroupGetSlot(MM_ATTRACT_GROUP));
            // The group is loaded afresh only if its slot holds another group or is inactive; data
            // already in place is kept.
            if (sysGroupSlotGetGroup(slot) != MM_ATTRACT_GROUP || !sysGroupSlotActive(slot)) {
                sysGroupSlotClear(slot);
                sysGroupActivate(MM_ATTRACT_GROUP);
            }
            mmAttractGroupStep = 1;
            [[fallthrough]];
        }
        case 1:
            if (!fileQueuesIdle()) return 0;
            mmAttractGroupStep = 2;
            return 1;
        default:
            return 1;
    }
}

void mmAttractGroupRelease() {
    const int slot = static_cast<int>(sysGroupGetSlot(MM_ATTRACT_GROUP));
    // The slot may have passed to another group by now, and that group's data must stay. The step
    // is reset in either case, so the next load checks the slot again.
    if (sysGroupSlotGetGroup(slot) == MM_ATTRACT_GROUP) sysGroupSlotClear(slot);
    mmAttractGroupStep = 0;
}

// --- the title ---

namespace {
// Sprite numbers follow the order of the quads in a TitleTable row: 0 is the picture, 1 the prompt
// strip.
Sprite2D* prompt() { return sprGroupGetSprite(mmTitleRecord.group, 1); }
}  // namespace

int mmTitleScreenStep() {
    TitleRecord& t = mmTitleRecord;
    switch (t.step) {
        case 0:
            sprScreenFade(1, kTitleBlackSpeed);
            t.step = 1;
            return 0;
        case 1: {
            // The old picture is replaced only when the screen is black and no voice is still
            // busy, so that the title call does not start over another one.
            if (!sprScreenFade(1, kTitleBlackSpeed) || sndVoiceBusy()) return 0;
            const int language = sprLangRow(sysGetLanguage(1), MM_TITLE_LANGUAGES);
            SpriteGroup* g = buildGroup(TitleTable[language], 2);
            sprGroupSetVisible(g, 1);
            sprGroupDestroy(t.group);
            t.group = g;
            t.blinkTarget = MM_BLINK_HIGH;
            t.blinkAlpha = 0;
            sprSetAlpha(prompt(), 0);
            t.counter = 0;
            sprScreenFade(0, kTitleFadeInSpeed);
            sndTitleCallStart();
            t.step = 2;
            return 0;
        }
        case 2: {
            // The result is ignored: presses are already taken while the picture is still fading
            // in.
            sprScreenFade(0, kTitleFadeInSpeed);
            if (t.blinkAlpha < t.blinkTarget)
                t.blinkAlpha = t.blinkAlpha + MM_BLINK_STEP > t.blinkTarget ? t.blinkTarget : t.blinkAlpha + MM_BLINK_STEP;
            else if (t.blinkAlpha > t.blinkTarget)
                t.blinkAlpha = t.blinkAlpha - MM_BLINK_STEP < t.blinkTarget ? t.blinkTarget : t.blinkAlpha - MM_BLINK_STEP;
            // The target flips on the frame it is reached. The prompt rises from 0 to 255 in 64
            // frames, then swings between 255 and 32 in 56 frames each way.
            if (t.blinkAlpha == t.blinkTarget) t.blinkTarget = t.blinkTarget == MM_BLINK_HIGH ? MM_BLINK_LOW : MM_BLINK_HIGH;
            sprSetAlpha(prompt(), uint8_t(t.blinkAlpha));
            // Directions alone do not start the game; the whole-game tests'
            // preset pairing counts as a press.
            if ((padGetTrig(0) & ~MM_PAD_DIRECTIONS) || mmPreset.enabled) {
                SD_call(kSoundConfirm);
                sprSetAlpha(prompt(), MM_BLINK_HIGH);
                sprScreenFade(0, kTitleFadeOutSpeed);
                t.pressed = 1;
                t.step = 3;
                return 0;
            }
            // Leaves on frame 1801 with pressed still 0, which is how mmTitleResult later tells a
            // timeout from a press.
            if (++t.counter > MM_TITLE_TIMEOUT) {
                sprSetAlpha(prompt(), 0);
                t.step = 3;
            }
            return 0;
        }
        case 3:
            sndTitleCallStop();
            t.step = 4;
            return 0;
        case 4:
            if (!t.pressed) {
                if (!sprScreenFade(1, kTitleLeaveSpeed)) return 0;
            } else {
                t.counter++;
                // Bit 1 of the counter changes every second frame, so the prompt shows two frames
                // bright and two dim until the loading display reports that it is open.
                sprSetAlpha(prompt(), (t.counter & 2) ? kFlashHigh : kFlashLow);
                if (mnNowloadingOpen(0) == 0) return 0;
            }
            sprGroupDestroy(t.group);
            t.group = nullptr;
            t.step = 5;
            return 0;
        default:
            return sndVoiceBusy() ? 0 : 1;
    }
}

void mmTitleStart() {
    mmTitleStepWord = 0;
    // Drops the answer of the previous round, which mmTitleStep leaves in the record for
    // mmTitleResult.
    mmTitleRecord.pressed = 0;
}

int mmTitleStep() {
    switch (mmTitleStepWord) {
        case 0:
            // Repeated on each frame spent waiting for the data group, so the screen goes on
            // darkening meanwhile.
            sprScreenFade(1, kTitleFadeOutSpeed);
            if (mmAttractGroupLoad() != 1) return 0;
            sprTexPackLoad(mnMenuFileId(MM_TITLE_MENU_FILE), nullptr);
            mmTitleStepWord = 1;
            return 0;
        case 1:
            if (!fileQueuesIdle()) return 0;
            mmTitleStepWord = 2;
            [[fallthrough]];
        case 2:
            mmTitleRecord = TitleRecord{};
            if (!sprFontSlotLoaded(2)) sprTextFontLoad(2);
            if (!sprFontSlotLoaded(1)) sprTextFontLoad(1);
            hudSetEmblemTexturesStale(1);
            mmTitleStepWord = 3;
            [[fallthrough]];
        case 3:
            if (mmTitleScreenStep() != 1) return 0;
            mmTitleStepWord = 4;
            [[fallthrough]];
        case 4:
            if (!fileQueuesIdle()) return 0;
            mmTitleStepWord = 5;
            [[fallthrough]];
        case 5: {
            // The press has to outlive the record's reset, because mmTitleResult is read after
            // this step has answered 1.
            const uint32_t pressed = mmTitleRecord.pressed;
            sprGroupDestroy(mmTitleRecord.group);
            mmTitleRecord = TitleRecord{};
            mmTitleRecord.pressed = pressed;
            sprTexPackUnload(mnMenuFileId(MM_TITLE_MENU_FILE));
            mmTitleStepWord = 6;
            return 1;
        }
        default:
            return 1;
    }
}

int mmTitleResult() { return mmTitleRecord.pressed ? 1 : 0; }

void mmLogoTitleReset() {
    // Clears memory only and destroys no sprite groups, so calling it while a logo or title is up
    // would lose the pointers to them.
    mmLogoRecord = LogoRecord{};
    mmLogoFade = FadeOverlay{};
    mmTitleRecord = TitleRecord{};
    mmLogoStepWord = mmTitleStepWord = mmAttractGroupStep = 0;
    gOverlayColour = 0;
}
