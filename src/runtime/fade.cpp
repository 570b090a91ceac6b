// Screen fade, clear colour, frame-time scale and the random streams.
#include "runtime/fade.h"

#include <cmath>
#include <cstring>

#include "platform/win32/screen_calls.h"
#include "render/fade.h"
#include "ui/layout.h"

// Keeps the screen fade as a small state machine in sysFadeState, beside a stored clear colour, a
// time scale, two random streams and the alpha steps of a layout record. A caller repeats sysFade
// with one mode until it returns 1; sysFade only starts the fade and reports on it, while
// sysFadeStep moves the level and marks the end. Without those steps a started fade stays running.
FadeState sysFadeState = {0, 0, 0, 0, 1.0f};
ClearColor sysClearColorDefault = {0, 0, 0, 128};
ClearColor sysClearColor = {0, 0, 0, 0};

namespace {

enum : uint32_t { kFadeIn = 0, kFadeOut = 1 };
enum : uint32_t { kIdle = 0, kRunning = 1, kFinished = 2 };

// Overlay value of a cover level: 128 / 255 per level step.
constexpr float kLevelToOverlay = 0.5019608f;
constexpr int16_t kBlack = 255;

// Neither state may become 0: the xor-shift step maps 0 to 0, so the stream would stick. The
// seeding functions therefore turn 0 into 1.
uint32_t gRandom[2] = {1, 1};

// Only the low bit selects, so stream 2 is stream 0 again.
uint32_t& stateOf(uint32_t stream) { return gRandom[stream & 1]; }

// One step of a stream; returns u = s / 2^32, 0 <= u < 1.
double randomStep(uint32_t stream) {
    uint32_t& s = stateOf(stream);
    // From state 1: t = 131073, then t ^ (t >> 15) = 131073 ^ 4 = 131077. Both shifts can be
    // undone, so a nonzero state stays nonzero.
    const uint32_t t = s ^ (s << 17);
    s = t ^ (t >> 15);
    return static_cast<double>(s) * (1.0 / 4294967296.0);
}

}  // namespace

void sysFadeReset() {
    sysFadeState = {0, 0, 0, 0, 1.0f};
    sysClearColor = {0, 0, 0, 0};
    gRandom[0] = gRandom[1] = 1;
}

// --- fade ---

void sysFadeInit() {
    sysFadeState.mode = kFadeIn;
    sysFadeState.state = kIdle;
    sysFadeState.level = 0;
    grFadeMarkReady(0);
}

// The speed is taken on each call, even in mid-fade. A change of mode restarts at that mode's own
// end, not at the current level. Once finished, the same mode keeps returning 1 until something
// sets the state to idle.
int sysFade(uint32_t mode, uint8_t speed) {
    FadeState& f = sysFadeState;
    f.speed = speed;
    if (mode != f.mode) f.state = kIdle;
    if (f.state == kIdle) {
        f.mode = mode;
        f.state = kRunning;
        grFadeSetColour(0, 0, 0, 0, 0);
        if (mode == kFadeIn) {
            f.level = kBlack;
            grFadeSetLevel(0.0f);
        } else {
            f.level = 0;
            grFadeSetLevel(128.0f);
        }
        return 0;
    }
    return f.state == kFinished ? 1 : 0;
}

void sysFadeStep() {
    FadeState& f = sysFadeState;
    if (f.state != kRunning) return;
    // Worked out as int so that passing either end can be clamped: level 10 at speed 16 gives -6,
    // stored as 0.
    int level = f.mode == kFadeIn ? f.level - f.speed : f.level + f.speed;
    if (level < 0) level = 0;
    if (level > kBlack) level = kBlack;
    f.level = static_cast<int16_t>(level);
    // Overlay runs against level: level 0 gives 128 (clear), level 255 gives about 0 (black).
    grFadeSetLevel(128.0f - static_cast<float>(f.level) * kLevelToOverlay);
    // The renderer decides the end, not the level, so a fade may stay running after its level is
    // clamped.
    if (grFadeIsAtRest()) f.state = kFinished;
}

void sysFadeCover(int16_t level) {
    FadeState& f = sysFadeState;
    if (level < 0) level = 0;
    if (level > kBlack) level = kBlack;
    f.level = level;
    // Idle stops sysFadeStep from moving the held level.
    f.state = kIdle;
    grFadeSetLevel(128.0f - static_cast<float>(level) * kLevelToOverlay);
}

int sysFadeIsIdle() { return sysFadeState.state == kIdle || sysFadeState.state == kFinished; }

int sysFadeInDone() { return sysFadeState.mode == kFadeIn && sysFadeState.state == kFinished; }

// A fade-out that is idle has not begun to darken the screen; one that is running or finished does
// not count as shown.
int sysFadeScreenShown() {
    const FadeState& f = sysFadeState;
    return (f.mode == kFadeIn && f.state == kFinished) || (f.mode == kFadeOut && f.state == kIdle);
}

void sysFadeCancel() {
    sysFadeState.state = kIdle;
    grFadeSetLevel(128.0f);
}

// --- clear colour ---

void sysSetClearColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { sysClearColor = {r, g, b, a}; }
void sysClearColorReset() { sysClearColor = sysClearColorDefault; }
// The setters only store a colour; it reaches the platform here.
void sysClearColorApply() { pcSetClearColor(sysClearColor.r, sysClearColor.g, sysClearColor.b, sysClearColor.a); }

// --- frame-time scale ---

void sysSetFrameTimeScale(float scale) { sysFadeState.frameTimeScale = scale; }
void sysResetFrameTimeScale() { sysFadeState.frameTimeScale = 1.0f; }
float sysFrameTimeScale() { return sysFadeState.frameTimeScale; }
// The scale is stored unchecked and must not be 0 here. At scale 2, 3 becomes 1.5, and
// sysFrameTimeMul gives 6.
float sysFrameTimeDiv(float x) { return x / sysFadeState.frameTimeScale; }
float sysFrameTimeMul(float x) { return sysFadeState.frameTimeScale * x; }

// --- random streams ---

void sysRandomSeedAll(uint32_t seed) { gRandom[0] = gRandom[1] = seed ? seed : 1; }
void sysRandomSeed(uint32_t stream, uint32_t seed) { stateOf(stream) = seed ? seed : 1; }
uint32_t sysRandomState(uint32_t stream) { return stateOf(stream); }

uint32_t sysRandomN(uint32_t stream, uint16_t n) {
    // Returns before the draw, so the stream does not advance.
    if (n == 0) return 0;
    const double u = randomStep(stream);
    // u has 32 significant bits and n 16, so the product is exact in a double.
    uint32_t r = static_cast<uint32_t>(u * n);
    if (r >= n) r = n - 1u;
    return r;
}

uint32_t sysRandom(uint16_t n) { return sysRandomN(0, n); }

float sysRandomFN(uint32_t stream, float x) {
    if (x == 0.0f) return 0.0f;
    // For a positive x, narrowing to float can round up to x itself, so the upper bound is
    // included.
    const float v = static_cast<float>(randomStep(stream) * x);
    return v > x ? x : v;
}

float sysRandomF(float x) { return sysRandomFN(0, x); }

// --- now-loading layout alpha ---

int sysLayoutFadeIn(SysLayoutRecord* record, int32_t step) {
    if (!record) return 0;
    int32_t level = record->level + step;
    // At step 16 from 0, the sixteenth call reaches 256, is held at 255 and returns 1.
    if (level > 255) level = 255;
    record->level = level;
    sprLayoutSetAlpha(record->layouts[0], level);
    sprLayoutSetFade(record->layouts[1], level);
    return level == 255 ? 1 : 0;
}

// Overwrites the pointers without destroying what they refer to, so a record in use goes through
// sysLayoutRecordFree first.
void sysLayoutRecordInit(SysLayoutRecord* record) {
    if (!record) return;
    *record = SysLayoutRecord{};
    record->slot = -1;
}

void sysLayoutRecordFree(SysLayoutRecord* record) {
    if (!record) return;
    if (record->text) sprLayoutDestroyTextPart(record->text);
    // Cleared pointers make a second free do nothing.
    record->text = nullptr;
    for (Layout2D*& layout : record->layouts) {
        if (layout) sprLayoutDestroy(layout);
        layout = nullptr;
    }
}

void sysLayoutPulse(SysLayoutRecord* record) {
    if (!record) return;
    if (record->textAlpha < 52) {
        ++record->textAlpha;  // fade in from 0 to the pulse's low end
    } else {
        // About 63 calls to a beat, between 51 and 255.
        record->phase += 0.0997331f;
        // At the trough 51.2 truncates to 51, below 52, so the next call adds 1 and leaves the
        // phase as it is.
        record->textAlpha = static_cast<int32_t>(153.6f + 102.4f * std::sin(record->phase));
    }
    sprTextSetAlpha(record->text, record->textAlpha);
}
