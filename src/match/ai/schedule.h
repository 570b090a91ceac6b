// The team step's schedule of the player AI: the time-sliced team routines
// of both sides (a 20-frame cycle for the rating and the marking, a 10-frame
// cycle for the pickers and the zone grid), the marking records they share
// and the small pickers of their own.
#pragma once
#include <cstdint>

extern uint8_t AiWarmupCount;  // threat ratings since play restarted, up to 255
extern uint8_t ThreatCycle;    // advanced by every threat rating

// One routine of a cycle and the frame (at 60 a second) of the cycle it runs in.
struct AiTeamTask {
    uint8_t frames;
    void (*run)();
};
extern const AiTeamTask aiOpenPlayCycle[10];  // 20 frames, open play only
extern const AiTeamTask aiPickerCycle[21];    // 10 frames, every situation

// True when a routine at slotFrames is due at the step counter in a cycle of
// periodFrames; a slot that the frame-to-step rounding pushes onto the period
// runs at the cycle's first step instead.
bool aiScheduleDue(uint32_t counter, int periodFrames, int slotFrames);
void aiRunCycle(const AiTeamTask* tasks, int count, int periodFrames, uint32_t counter);
// The team step's part of the schedule, once per match logic step.
void aiRunTeamSchedule();

void aiScheduleReset();  // the counters, marking globals and zone grid back to a fresh start

// The pickers' common gate: possession decided, no keeper's ball, open play
// and the rating warmed up.
bool aiTeamGate();
void aiFindNearestMarkers();
bool aiMarkerUnavailable(int person);
uint8_t aiCountThreatAtLeast(int level);
bool aiAnyUnmarkedThreat();
void aiPickDefenders();
void aiPickRunnerFor20();
void aiPickDefenderFor53();
void aiPickCoverRunner();
void aiPickRunnerFor31();

// Side helpers of the team routines: the first outfield person of the side
// with (0) or without (1) the ball, and the side sign of a person.
int aiSideFirst(int withoutBall);
float aiSignOf(int person);
