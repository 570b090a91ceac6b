// The pass choice of the computer's ball holder: the team-mates inside a
// cone collected and one picked by his pass lane rating, and the tests that
// say whether one kind of pass to one team-mate is on.
#pragma once
#include <cstdint>

extern uint8_t PassCandidateList[11];  // the collected team-mates by slot, 255 empty
extern uint8_t PassLockTimer[2];       // per side: the pick lock countdown (the team step lowers it)
extern uint32_t PassLockWord[2];       // per side: a person the search skips; 255 opens the lock for one pick, 0 after a pick

// Fills PassCandidateList with the holder's team-mates in the cone along dir.
void aiCollectPassCandidates(int holder, uint16_t dir, uint8_t minRating, uint16_t cone);
// The best collected candidate (filter 1 final third, 2 near; scoring 1..3), 255 none.
int aiChoosePassReceiver(int holder, uint8_t filter, uint8_t scoring);
// A receiver along dir, -1 when none or the pick is locked.
int aiPickPassReceiver(int holder, uint32_t dir, int minRating, uint32_t cone);
int aiPickPassReceiverWith(int holder, uint32_t dir, int minRating, uint32_t cone, int filter, int scoring);
// Plan 10 toward a receiver found along dir; 1 when set.
int aiTryPassInRunDirection(int holder, uint32_t dir, int minRating, uint32_t cone);
bool aiIsOtherOfSameSide(int person, int index);

// The pass option tests from the holder to one receiver.
bool aiPassOptionThrough(int holder, int receiver);
bool aiPassOptionThroughShort(int holder, int receiver);
bool aiPassOptionCutBack(int holder, int receiver);
bool aiPassOptionIntoBox(int holder, int receiver);
bool aiPassOptionInside(int holder, int receiver);
// 0 no, 1 a lofted ball, 2 a ground pass; cone widens the facing allowed.
int aiPassOptionLong(int holder, int receiver, int cone);
// The give-and-go in the final third to the holder's target person; 1 when played.
int aiTryWallPass(int person);
