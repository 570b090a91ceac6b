// Least bodies of the replay display until replay playback is built.
#include "match/camera/replay.h"

ReplayCursor rpCursor;
ReplayRing rpRing;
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
    rpRing = ReplayRing{};
    for (ReplayFrame& f : rpRing.frames) f.ballX = RP_EMPTY_X;
    rpShowing = 0;
    brClock = 0.0f;
}
