/*
 * Looks up fixed menu colours and computes the animated ones. A task on the update list advances
 * one shared frame counter and a count of whole cycles; the rainbow and pulse functions only read
 * them, so colours asked for between two updates stay in step. Without the running task the
 * animated colours stand still.
 */
#include "ui/menucolour.h"

#include <cstring>

#include "ui/ui.h"

const uint8_t mnColourTable[MN_COLOURS][4] = {
    {255, 255, 255, 255},  // 0 plain text
    {0, 0, 0, 255},        // 1
    {0, 0, 0, 255},        // 2
    {255, 255, 255, 255},  // 3
    {100, 100, 100, 255},  // 4 greyed out
    {0, 0, 0, 255},        // 5
    {240, 240, 240, 255},  // 6
    {240, 255, 48, 255},   // 7 yellow
    {255, 186, 48, 255},   // 8 orange
    {255, 120, 92, 255},   // 9 red
    {20, 100, 240, 255},   // 10 blue
};

namespace {
constexpr float kHalfCycle = MN_COLOUR_CYCLE_FRAMES / 2.0f;
constexpr int kPulseLow = 128;     ///< alpha at the ends of a pulse
constexpr int kPulseRise = 112;    ///< up to 240 at the middle
constexpr float kHueFull = 240.0f;  ///< the wheel's full channel value
constexpr float kHueSlope = 1440.0f;  ///< 240 per sixth of the wheel

float gCounter;
uint16_t gCycle;
TaskRecord* gTask;

int32_t colourInit(void*, uint32_t, TaskRecord*) {
    gCounter = 0.0f;
    gCycle = 0;
    return 1;
}
int32_t colourMain(void*) {
    gCounter += 1.0f;
    // Frame 120 becomes frame 0 of the next cycle, so an update leaves the counter between 0 and
    // 119.
    if (gCounter >= MN_COLOUR_CYCLE_FRAMES) {
        gCounter -= MN_COLOUR_CYCLE_FRAMES;
        gCycle = static_cast<uint16_t>(gCycle + 1);
    }
    return 0;  // never ends by itself
}
// Clearing the pointer lets a later init create the task again.
int32_t colourExit(void*) {
    gCounter = 0.0f;
    gTask = nullptr;
    return 1;
}

// Clamps before the cast, because converting a float outside the byte's range is undefined.
uint8_t channel(float v) { return static_cast<uint8_t>(v < 0.0f ? 0.0f : v > 255.0f ? 255.0f : v); }
}  // namespace

int mnGetColor(int n, uint8_t* out) {
    if (!out) return -1;
    if (n < 0 || n >= MN_COLOURS) return -2;
    std::memcpy(out, mnColourTable[n], 4);
    return 0;
}

void mnColorMainObjInit() {
    if (gTask) return;
    gTask = taskCreate(colourInit, colourMain, colourExit, 0, 0, "mnColorMainObjInit");
    taskAddUpdate(gTask);
}
void mnColorMainObjEnd() {
    gCounter = 0.0f;
    taskKill(gTask);
    gTask = nullptr;
}
float mnColorCounter() { return gCounter; }
uint16_t mnColorCycle() { return gCycle; }

// One turn of the hue takes two cycles: even ones run from green through blue to magenta, odd ones
// on through red and yellow back to green. Counter 60 in an even cycle gives h = 0.25, about (0,
// 120, 240).
void mnColorRainbow(uint8_t* out) {
    if (!out) return;
    const float t = gCounter / MN_COLOUR_CYCLE_FRAMES;
    const float h = t / 2.0f + static_cast<float>(gCycle % 2) / 2.0f;
    float r, g, b;
    if (h < 1.0f / 6.0f) {
        r = 0.0f, g = kHueFull, b = h * kHueSlope;
    } else if (h < 1.0f / 3.0f) {
        r = 0.0f, g = (1.0f / 3.0f - h) * kHueSlope, b = kHueFull;
    } else if (h < 0.5f) {
        r = (h - 1.0f / 3.0f) * kHueSlope, g = 0.0f, b = kHueFull;
    } else if (h < 2.0f / 3.0f) {
        r = kHueFull, g = 0.0f, b = (2.0f / 3.0f - h) * kHueSlope;
    } else if (h < 5.0f / 6.0f) {
        r = kHueFull, g = (h - 2.0f / 3.0f) * kHueSlope, b = 0.0f;
    } else {
        r = (1.0f - h) * kHueSlope, g = kHueFull, b = 0.0f;
    }
    out[0] = channel(r);
    out[1] = channel(g);
    out[2] = channel(b);
    out[3] = 255;
}
void mnColorRainbowPastel(uint8_t* out) {
    if (!out) return;
    mnColorRainbow(out);
    // Channels of 0 to 240 land in 160 to 240; alpha stays 255.
    for (int i = 0; i < 3; i++) out[i] = static_cast<uint8_t>(out[i] / 3 + 160);
}
void mnColorRainbowSoft(uint8_t* out) {
    if (!out) return;
    mnColorRainbow(out);
    for (int i = 0; i < 3; i++) out[i] = static_cast<uint8_t>(out[i] * 3 / 4 + 60);
}
void mnColorPulseAlpha(uint8_t* out) {
    if (!out) return;
    // A triangle wave: counters 30 and 90 both give s = 30, so alpha 56 + 128 = 184.
    const float s = gCounter <= kHalfCycle ? gCounter : MN_COLOUR_CYCLE_FRAMES - gCounter;
    out[0] = static_cast<uint8_t>(static_cast<int>(kPulseRise * s / kHalfCycle) + kPulseLow);
}
void mnColorPulseBlue(uint8_t* out) {
    if (!out) return;
    std::memcpy(out, mnColourTable[10], 3);
    mnColorPulseAlpha(out + 3);
}

void mnColourReset() {
    gCounter = 0.0f;
    gCycle = 0;
    gTask = nullptr;
}
