// Least body until mode five is built: it hands back to the main menu; outside game mode 5 the sub-mode is 6, in it 0 with no common condition; sub-modes 4 and 3 keep only the phase and menu code words the in-match menu reaches, as plain records; the display record keeps the two values the display options change, and the sub-4 check answers what a test set.
#include "modes/modefive/modefive.h"
#include "match/camera/modefivecamera.h"
#include "runtime/modestack.h"

void m5FrameStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }

#include <cmath>

// Least bodies until mode five is built: never in sub-mode 2, no extras.
int m5SubMode2Active() { return 0; }
int m5NoLead() { return 0; }
int m5CameraExtra() { return 0; }
int m5CameraExtra2() { return 0; }
namespace {
uint8_t* gCameraContext;
int gCameraSteps;
}  // namespace
uint8_t* m5GetContext() { return gCameraContext; }
void m5CameraStep(uint8_t*) { gCameraSteps++; }
void m5InterimSetCameraContext(uint8_t* context) {
    gCameraContext = context;
    gCameraSteps = 0;
}
int m5InterimCameraSteps() { return gCameraSteps; }
float mnWrapAngle(float radians) {
    constexpr float kPi = 3.14159265f;
    if (!std::isfinite(radians)) return 0.0f;
    float a = std::fmod(radians + kPi, 2.0f * kPi);
    if (a < 0.0f) a += 2.0f * kPi;
    return a - kPi;
}

// Least bodies of the squad preparation's questions: sub-mode 0 with no
// common condition in game mode 5, unless a test says otherwise.
#include "match/core/match.h"
namespace {
uint32_t gSubMode, gCondition;
constexpr uint32_t kOutsideModeFive = 6;
}  // namespace
uint32_t m5GetSubMode() { return mtGameModeWord == 5 ? gSubMode : kOutsideModeFive; }
uint32_t m5GetCondition() { return gCondition; }
void m5InterimSetSubMode(uint32_t subMode, uint32_t condition) {
    gSubMode = subMode;
    gCondition = condition;
}

// No mode-five record and no display elements until mode five is built.
int32_t* m5GetRecord() { return nullptr; }
void m5HideElementA() {}
void m5ShowElementA() {}
void m5HideElementB() {}
void m5ShowElementB() {}

// The two sub-modes' contexts as plain records until their flows own them.
namespace {
M5SubMode4Context gSub4;
M5SubMode3Context gSub3;
}  // namespace
int m5IsSubMode3() { return m5GetSubMode() == 3 ? 1 : 0; }
int m5IsSubMode4() { return m5GetSubMode() == 4 ? 1 : 0; }
M5SubMode4Context* m5GetSubMode4Context() { return &gSub4; }
M5SubMode3Context* m5GetSubMode3Context() { return &gSub3; }
void m5SetSub4MenuCode(uint32_t code) { gSub4.menuCode = code; }

namespace {
M5DisplayRecord gDisplay;
int gSub4Check;
}  // namespace
M5DisplayRecord* m5Values() { return mtGameModeWord == 5 ? &gDisplay : nullptr; }
void m5SetValue(int n, uint32_t value) {
    if (n == 0 && mtGameModeWord == 5) {
        gDisplay.values[0] = value;
        m5ShowElementB();
    }
}
int m5Sub4Check() { return gSub4Check; }
void m5InterimSetSub4Check(int answer) { gSub4Check = answer; }
