// Least bodies of the replay display until replay playback is built.
#include "match/camera/replay.h"

ReplayCursor rpCursor;
uint8_t rpShowing;
float brClock;

void rpPosePerson(int) {}
void rpDisplayInit() {}
void rpDisplayStep() {}
void brSetClock(float t) { brClock = t; }
void brUpdateAll() {}
void brDrawAll() {}
float recWeatherLightFactor() { return 1.0f; }

void rpDisplayInterimReset() {
    rpCursor = ReplayCursor{};
    rpShowing = 0;
    brClock = 0.0f;
}
