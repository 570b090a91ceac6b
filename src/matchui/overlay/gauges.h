// Two small overlay elements: the side gauges (element 9), one bar per side
// whose length follows a value 0..1, and the distance read-out (element 1),
// metres centred near the top of the screen in text slot 2.
#pragma once
#include <cstdint>

constexpr int HUD_SLOT_DISTANCE = 1;
constexpr int HUD_SLOT_GAUGES = 9;
constexpr int HUD_GAUGE_SPRITE = 42;  ///< 42 side 0, 43 side 1

struct GaugeSide {
    uint32_t dirty;  ///< bit 0 visibility, 1 value, 2 enable seen, 3 position
    uint32_t state;  ///< bit 0 active, 1 shown, 2 enabled, 3 has a value
    uint32_t enableFlag;
    float value, x, y;
};
struct GaugeState {
    float fullWidth;
    GaugeSide side[2];
};
extern GaugeState hudGauges;

void hudGaugeInstall();
void hudGaugesMain();
void hudGaugesEnd();
void hudGaugeSetValue(int side, float value);
void hudGaugeSetValueByKickoff(int side, float value);
void hudGaugeSetFlag(int side, int flag);
void hudGaugeShowAll(int flag);
// Both values to 0; with the overlay up (not in the demonstration) both sides'
// has-a-value flags cleared too.
void hudGaugeReset();
void hudGaugeSetActive(int side, int on);
void hudGaugeSetPosition(int side, float x, float y);
void hudGaugesSetFullWidth(float w);
int hudGaugesShow(int flag);
int hudGaugesEnable(int flag);

struct DistanceState {
    float x, y;
    int32_t shownValue;   ///< -1 none
    int32_t wantedValue;  ///< -1 none
    uint32_t flags;       ///< bit 0 wanted visible, 1 changed, 2 text visible
};
extern DistanceState hudDistance;

void hudDistanceInstall();
void hudDistanceResetPos();
void hudDistanceMain();
void hudDistanceEnd();
void hudDistanceSetValue(int value);
void hudDistanceShow(int flag);
int hudDistanceOnShow(int flag);
int hudDistanceValue();
int hudDistanceWanted();
// The text shown ("%3dM" of the value clamped to 0..999), for the checks.
const char* hudDistanceText();
