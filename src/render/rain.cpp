// The rain: 72 streaks in a near and a far box that follow the camera, the
// rain loop, and a drawn count that fades towards its target one drop every
// 61 frames, turning by itself every two or three minutes in a cycling match.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/weather.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Null until fxRainCreate and again after fxRainDestroy; the other calls test it and do nothing
// while it is null.
RainRecord* fxRain;

namespace {

RainRecord gRain;  // the one record the part owns while created

// World y grows downwards, so a positive y velocity falls. The 50 Hz set is 1.2 times this one,
// which keeps the speed per second: 160 x 60 and 192 x 50 are both 9600.
constexpr float kVelocity[3] = {8.0f, 160.0f, 8.0f};
constexpr float kVelocity50Hz[3] = {9.6f, 192.0f, 9.6f};
// Minus 1.125 times the 60 Hz velocity, so the tail trails straight behind the falling head, 180
// above it.
constexpr float kStreak[3] = {-9.0f, -180.0f, -9.0f};
constexpr float kNearHalf[3] = {4000.0f, 3800.0f, 4000.0f};
constexpr float kFarHalf[3] = {1500.0f, 1300.0f, 1500.0f};
constexpr float kNearDistance = 2000.0f, kFarDistance = 7000.0f;
constexpr uint8_t kColour[4] = {219, 219, 219, 48};
constexpr uint16_t kCycleMinutes = 3600;  // frames a cycle turn waits, times 2 or 3
constexpr uint16_t kVideo50Hz = 1;
constexpr uint8_t kSoundOn = 1;

void centres(RainRecord& r) {
    float dir[3], eye[3];
    sysViewGetDir(dir);
    if (dir[1] > 0.0f) dir[1] = 0.0f;  // looking down: the boxes stay level with the eye
    sysViewGetEye(eye);
    for (int a = 0; a < 3; a++) {
        r.nearCentre[a] = eye[a] + dir[a] * kNearDistance;
        r.farCentre[a] = eye[a] + dir[a] * kFarDistance;
    }
}

void setTail(RainDrop& d, const RainRecord& r) {
    d.tail.x = d.head.x + r.streak[0];
    d.tail.y = d.head.y + r.streak[1];
    d.tail.z = d.head.z + r.streak[2];
}

bool inBox(const GameVertex& p, const float centre[3], const float half[3]) {
    return std::fabs(p.x - centre[0]) <= half[0] && std::fabs(p.y - centre[1]) <= half[1] &&
           std::fabs(p.z - centre[2]) <= half[2];
}

void move(GameVertex& p, const RainRecord& r) {
    p.x += r.velocity[0];
    p.y += r.velocity[1];
    p.z += r.velocity[2];
}

// Anew at the far box's top face.
void respawn(GameVertex& p, const RainRecord& r) {
    // A random value of 0 gives the centre minus the half size, 2 the centre plus it. The tail is
    // not touched here; the step sets it afterwards.
    p.x = sysRandomF(2.0f) * r.farHalf[0] - r.farHalf[0] + r.farCentre[0];
    p.z = sysRandomF(2.0f) * r.farHalf[2] - r.farHalf[2] + r.farCentre[2];
    p.y = r.farCentre[1] - r.farHalf[1];
}

void countCycle(RainRecord& r) {
    if (r.cycling) {
        r.cycleTimer--;
        // A timer at 0 turns over on the next active step. The shortest wait of 7200 frames
        // outlasts a full fade of 72 x 61 = 4392, so a fade ends before the next turn.
        if (r.cycleTimer < 0) {
            r.cycleTimer = int16_t((sysRandom(2) + 2) * kCycleMinutes);
            r.targetCount = r.currentCount != 0 ? 0 : FX_RAIN_DROPS;
        }
    }
    if (r.currentCount == r.targetCount) return;
    // The counter runs only while the two counts differ, and the change comes on the call after it
    // has reached its limit.
    if (r.fadeCounter < FX_RAIN_FADE_FRAMES) {
        r.fadeCounter++;
        return;
    }
    r.fadeCounter = 0;
    if (r.currentCount < r.targetCount) r.currentCount++;
    else r.currentCount--;
}

void stopLoop(RainRecord& r) {
    // The flag pairs one stop sound with one start, so the draw can call this on every frame.
    if (!r.loopPlaying) return;
    fxPlaySound(FX_SOUND_RAIN_STOP);
    r.loopPlaying = 0;
}

}  // namespace

void fxRainCreate() {
    if (fxRain) return;
    RainRecord& r = gRain;
    r = RainRecord{};
    r.cycling = fxSceneOptions.steadyRain == 1 ? 0 : (sysRandom(3) != 0 ? 1 : 0);
    r.targetCount = r.currentCount = FX_RAIN_DROPS;
    std::memcpy(r.velocity, sysGetVideoRate() == kVideo50Hz ? kVelocity50Hz : kVelocity, sizeof r.velocity);
    std::memcpy(r.streak, kStreak, sizeof r.streak);
    std::memcpy(r.nearHalf, kNearHalf, sizeof r.nearHalf);
    std::memcpy(r.farHalf, kFarHalf, sizeof r.farHalf);
    r.batch = PrimRecord{PRIM_BATCH_LINES, FX_RAIN_DROPS, {kColour[0], kColour[1], kColour[2], kColour[3]},
                         &r.drops[0].head, nullptr};
    // The scatter below reads the near centre and setTail reads the streak, so both must be filled
    // in first.
    centres(r);
    for (RainDrop& d : r.drops) {
        float* head[3] = {&d.head.x, &d.head.y, &d.head.z};
        for (int a = 0; a < 3; a++) {
            const float h = r.nearHalf[a];
            *head[a] = sysRandomF(2.0f) * h - h + (r.nearCentre[a] - h);
        }
        for (GameVertex* v : {&d.head, &d.tail}) std::memcpy(v->rgba, kColour, sizeof kColour);
        setTail(d, r);
    }
    fxRain = &r;
}

void fxRainDestroy() {
    if (!fxRain) return;
    // Must come before the pointer is cleared: afterwards fxRainStopSound could no longer reach
    // the playing loop.
    stopLoop(*fxRain);
    fxRain = nullptr;
}

void fxRainStep() {
    if (!fxRain) return;
    RainRecord& r = *fxRain;
    centres(r);
    // An inactive rain holds its count, but its drops go on falling.
    if (r.active) countCycle(r);
    for (RainDrop& d : r.drops) {
        GameVertex& h = d.head;
        const bool inNear = inBox(h, r.nearCentre, r.nearHalf);
        // In the near box and above ground, a drop outside the far box has one chance in four of
        // being respawned. One at y = -100 moves to 60, past the ground, and the next step either
        // respawns it or lays it at 0.
        if (inNear && h.y < 0.0f) {
            if (inBox(h, r.farCentre, r.farHalf) || sysRandom(4) != 0) move(h, r);
            else respawn(h, r);
        } else if (sysRandom(4) == 0) {
            respawn(h, r);
        } else if (h.y < 0.0f) {
            move(h, r);
        } else {
            // On the ground the drop lies as a point until it is respawned.
            h.y = 0.0f;
            d.tail.x = h.x;
            d.tail.y = h.y;
            d.tail.z = h.z;
            // Going on to setTail would stretch the lying drop into a streak again.
            continue;
        }
        setTail(d, r);
    }
}

void fxRainHide() {
    // The target stays as it was, so an active rain fades back in from nothing towards it.
    if (fxRain) fxRain->currentCount = 0;
}

void fxRainDraw() {
    if (!fxRain) return;
    RainRecord& r = *fxRain;
    if (r.currentCount == 0) {
        stopLoop(r);
        return;
    }
    if (fxMasks.sound == kSoundOn) {
        if (!r.loopPlaying) {
            fxPlaySound(FX_SOUND_RAIN_START);
            r.loopPlaying = 1;
        }
    } else {
        stopLoop(r);
    }
    // All the drops are stepped, but just the first currentCount are drawn, so a fade adds or
    // removes streaks at the end of the array.
    r.batch.count = r.currentCount;
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawSpace(2);
    sprDevBeginDraw();
    grDrawBatch(&r.batch);
}

void fxRainSetActive(uint8_t on) {
    if (fxRain) fxRain->active = on;
}

void fxRainLimit7() {
    constexpr uint16_t kLimit = 7;
    if (fxRain && fxRain->currentCount > kLimit) fxRain->currentCount = kLimit;
}

void fxRainStopSound() {
    // The next draw starts the loop again if sound is on and there are drops to draw.
    if (fxRain) stopLoop(*fxRain);
}
