#include "matchui/result/hudaccess.h"

#include <cstring>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudtask.h"
#include "render/scenefx.h"
#include "runtime/memory.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"
#include "ui/tween.h"

namespace {

constexpr int kKinds = 9;
constexpr int kVariants = 18;
int32_t gSelected[kKinds + 1];

// Every entry of a table holds the same byte.
uint8_t tableByte(uint8_t value, int variant) { return variant >= 0 && variant < kVariants ? value : 0; }

constexpr int kCaptionRise = 8, kCaptionHold = 128;
constexpr int kGameModeFive = 5;

constexpr uint32_t kFlashPart = 0x8000;
constexpr int16_t kFlashFull = 96, kFlashIn = 16, kFlashOut = 40;
constexpr uint8_t kTweenRunning = 1u << 0, kEndRequested = 1u << 1;
struct TeamFlash {
    int step;
    Tween intensity;
    HudTimer timer;
    uint8_t flags;
    uint8_t active;
};
TeamFlash gFlash;

void flashTween(int16_t target, int16_t steps) {
    ovlTweenSetTarget(&gFlash.intensity, target);
    ovlTweenSetSteps(&gFlash.intensity, steps);
}

// One pass of the machine; 1 when it reports the end.
int flashMachine() {
    const bool ending = gFlash.flags & kEndRequested;
    switch (gFlash.step) {
    case 0:
        flashTween(0, 0);
        gFlash.intensity.value = 0;
        hudTimerStart(&gFlash.timer, 0);
        gFlash.step = 1;
        [[fallthrough]];
    case 1:
        // The effect's colours and rectangles wait for the effects renderer;
        // the part is switched on in its masks.
        gFlash.intensity.value = 0;
        fxEnableParts(kFlashPart);
        flashTween(kFlashFull, kFlashIn);
        gFlash.flags |= kTweenRunning;
        gFlash.step = 2;
        [[fallthrough]];
    case 2:
        if (!ovlTweenIsMoving(&gFlash.intensity) || ending) gFlash.step = 3;
        break;
    case 3:
        if (hudTimerTick(&gFlash.timer) || ending) gFlash.step = 4;
        break;
    case 4:
        flashTween(0, kFlashOut);
        gFlash.step = 5;
        break;
    case 5:
        if (!ovlTweenIsMoving(&gFlash.intensity)) {
            gFlash.flags &= ~kTweenRunning;
            gFlash.step = 6;
        }
        break;
    default: return 1;
    }
    if (gFlash.flags & kTweenRunning) ovlTweenStep(&gFlash.intensity);
    return 0;
}

}  // namespace

void hudElemSelect(int kind, int32_t index) {
    if (kind >= 1 && kind <= kKinds) gSelected[kind] = index;
}
int32_t hudElemVariant(int kind) { return kind >= 1 && kind <= kKinds ? gSelected[kind] : -1; }

uint8_t hudElem1Byte0(int v) { return tableByte(0, v); }
uint8_t hudElem1Layer(int v) { return tableByte(2, v); }
uint8_t hudElem2Byte(int v) { return tableByte(0, v); }
uint8_t hudElem3Layer(int v) { return tableByte(1, v); }
uint8_t hudElem3Byte(int v) { return tableByte(0, v); }
uint8_t hudElem4Byte(int v) { return tableByte(0, v); }
uint8_t hudElem5Layer(int level, int v) { return tableByte(uint8_t(level >= 0 && level <= 5 ? level : 0), v); }
uint8_t hudElem6Layer10(int v) { return tableByte(10, v); }
uint8_t hudElem6Layer9(int v) { return tableByte(9, v); }
uint8_t hudElem6Byte(int v) { return tableByte(0, v); }

void hudDigitSpriteSet(Sprite2D* sprite, const TextTexList* list, int index, float x, float y) {
    if (!sprite || !list || index < 0 || index >= lstTextTexCount(list)) return;
    const TextTexture* t = lstTextTexListGet(list, index);
    if (!t) return;
    // The registered entry, not the texture header the text texture holds.
    sprSetTexture(sprite, sprTexFind(t->textureId));
    const SprUvRect uv{0, 0, t->width, t->height};
    sprSetUvRect(sprite, &uv);
    const SprRect r{x, y, float(t->width), float(t->height)};
    sprSetCornerPositions(sprite, &r);
    sprSetVisible(sprite, 0);
}

Sprite2D* hudDigitSpriteAdd(SpriteGroup* group, const TextTexList* list, int index) {
    Sprite2D* s = sprGroupAddSprite(group);
    hudDigitSpriteSet(s, list, index, 0, 0);
    return s;
}

int hudNumberSpritesSet(Sprite2D* const* sprites, int count, uint32_t value, const TextTexList* font, float x, float y,
                        float spacing) {
    int written = 0;
    do {
        if (written >= count) break;
        const int digit = int(value % 10);
        const float w = spacing != 0.0f ? spacing : lstTextTexListGetWidth(font, digit);
        x -= w;
        hudDigitSpriteSet(sprites[written], font, digit, x, y);
        written++;
        value /= 10;
    } while (value);
    for (int i = written; i < count; i++) {
        if (!sprites[i]) continue;
        sprSetTexture(sprites[i], nullptr);
        const SprRect none{0, 0, 0, 0};
        sprSetCornerPositions(sprites[i], &none);
        sprSetVisible(sprites[i], 0);
    }
    return written;
}

CaptionTimer* hudCaptionTimerNew() { return static_cast<CaptionTimer*>(memCalloc(1, sizeof(CaptionTimer))); }
void hudCaptionTimerFree(CaptionTimer* timer) {
    if (timer) memFree(timer);
}
void hudCaptionTimerClear(CaptionTimer* timer) {
    if (timer) *timer = CaptionTimer{};
}

int hudCaptionTimerStep(CaptionTimer* t) {
    if (!t) return 0;
    switch (t->state) {
    case 0:
    case 1:
        t->counter++;
        t->state = t->counter > kCaptionRise ? 2 : 1;
        return 1;
    case 2:
        t->counter = 0;
        t->state = 3;
        [[fallthrough]];
    case 3:
        t->counter++;
        if (t->counter > kCaptionHold) {
            t->counter = kCaptionRise;
            t->state = 4;
        }
        return 1;
    case 4:
        t->counter--;
        if (t->counter == 0) t->state = 5;
        return 1;
    default: return 0;
    }
}

int hudCaptionTimerRun(CaptionTimer* timer) {
    if (!timer || mtGameModeWord == kGameModeFive) return 0;
    return hudCaptionTimerStep(timer);
}

float hudElemDepthA() { return 4234.0f; }
float hudElemDepthB() { return 4258.0f; }

void hudTeamFlashStart() {
    if (gFlash.active) return;
    std::memset(&gFlash, 0, sizeof gFlash);
    gFlash.active = 1;
    mmHudElementRegister(HUD_SLOT_TEAM_FLASH, hudTeamFlashStep, hudTeamFlashStop);
    mmHudElementSetDisplayFns(HUD_SLOT_TEAM_FLASH, hudTeamFlashNoop, nullptr);
}

void hudTeamFlashStep() {
    if (!gFlash.active || !flashMachine()) return;
    mmHudElementUnregister(HUD_SLOT_TEAM_FLASH);
    hudTeamFlashStop();
}

void hudTeamFlashEndRequest() {
    if (gFlash.active) gFlash.flags |= kEndRequested;
}
void hudTeamFlashStop() {
    if (!gFlash.active) return;
    fxDisableParts(kFlashPart);
    gFlash.active = 0;
}
int hudTeamFlashNoop(int shown) { return shown; }
int hudTeamFlashActive() { return gFlash.active; }
int hudTeamFlashMachineStep() { return gFlash.active ? gFlash.step : -1; }
int16_t hudTeamFlashIntensity() { return gFlash.intensity.value; }

void hudAccessReset() {
    std::memset(gSelected, 0, sizeof gSelected);
    std::memset(&gFlash, 0, sizeof gFlash);
}
