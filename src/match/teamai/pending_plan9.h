// The team AI's tests of a computer ball holder that the carry and switch
// plans ask, and the team's strategy byte, until the team AI builds them.
#pragma once
#include <cstdint>

int taiQuickRelease(int person);                // may release the ball at once; 1 when it did
int taiOwnBoxTest(int person, uint32_t angle);  // 1: the run toward angle stays in danger near the own box
extern uint8_t taiTeamStrategy[2];              // per team, 0..3

// Test hooks: what each least test answers.
struct HolderTestAnswers {
    int quickRelease, ownBox;
};
extern HolderTestAnswers taiInterimHolderTests;
