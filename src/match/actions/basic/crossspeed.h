// The launch speed of a lofted delivery: the least speed, stepped up from
// the length, whose flight still has the arrival floor of its kind when it
// has covered the length.
#pragma once
#include <cstdint>

extern uint32_t KickLiftScratch;  // the lift the latest speed search settled on

// What the latest speed search was asked and answered: the launches differ
// only in the length and floor they ask for, so this is what shows them.
struct CrossSpeedSearchRecord {
    uint32_t calls;
    uint32_t dir;
    int32_t dist, lift, minHeight, model, answer;
};
extern CrossSpeedSearchRecord CrossSpeedSearchLast;

// Kinds of the arrival floor: 0 aimed cross, 1 soft lob, 2 headed-on pass,
// 3 driven cross, 4 aimed cross with a fixed lift, 5 driven low cross.
int32_t actCrossSpeedSearch(int person, uint32_t dir, int32_t dist, int32_t lift, int32_t minHeight, int model);
// The arrival floor M of a kind (draws included); exposed for the tests.
int32_t actCrossArrivalFloor(int person, uint32_t dir, int32_t dist, int model);
