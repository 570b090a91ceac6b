// Play tests of the player actions that the crowd's watchers and chants ask.
#pragma once
#include <cstdint>

int plPlayTestH();
int plPlayTestJ();
int plPlayTestK();
int plPlayTestL();
int plZoneTest(int end, float x, float z);  // end 0 the goal at +x, 1 the one at -x
int plChanceTest(int person);
int plChantTest35();    // 0..3
int plSceneOutcomeA();  // 1 or 2, 255 none
int plSceneOutcomeB();

// What the tests with no rule of their own answer until the player actions
// name them (tests set it).
struct PlCrowdTestsInterim {
    uint8_t testH, testJ, testK, test35, outcomeA, outcomeB;
};
extern PlCrowdTestsInterim plCrowdTestsInterim;
constexpr PlCrowdTestsInterim kPlCrowdTestsFresh = {0, 0, 0, 0, 255, 255};
