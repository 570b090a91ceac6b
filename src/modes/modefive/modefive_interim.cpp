// Least body until mode five is built: it hands back to the main menu.
#include "modes/modefive/modefive.h"
#include "match/camera/modefivecalls.h"
#include "runtime/modestack.h"

void m5FrameStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }

#include <cmath>

// Least bodies until mode five is built: never in sub-mode 2, no extras.
int m5SubMode2Active() { return 0; }
int m5NoLead() { return 0; }
int m5CameraExtra() { return 0; }
int m5CameraExtra2() { return 0; }
float mnWrapAngle(float radians) {
    constexpr float kPi = 3.14159265f;
    if (!std::isfinite(radians)) return 0.0f;
    float a = std::fmod(radians + kPi, 2.0f * kPi);
    if (a < 0.0f) a += 2.0f * kPi;
    return a - kPi;
}
