// The match records' team lines and play flags the player AI's team steps
// read: per pitch side the x of its most advanced outfield player, of its
// second-last player (the offside line it sets) and their midpoint, and the
// record tests of a person the marking and the pickers ask.
#pragma once
#include <cstdint>

extern float taiFrontX[2], taiOffsideX[2], taiMidX[2];  // by pitch side
extern uint8_t aiOpenSpace;      // the records step's open-space flag
extern uint8_t aiCaseCountdown;  // 5 or 1 around play cases, lowered while the ball is held

// The lines and flags back to the match start: nothing is read from the last match.
void recTeamLinesReset();
// The three team-line steps of the 10-step cycle (the first refreshes the lines).
void recTeamTaskA();
void recTeamTaskB();
void recTeamTaskC();
// True when no opponent stands in the person's widened cone toward the goal it attacks.
bool recIsOpenTowardGoal(int person);
int recPadControl(int person);  // nonzero when a pad controls the person
bool recRunChance(int person);  // currentRating >= 2 and mtChance(currentRating + 20)
// Active persons with formation code 29 or more among the ten outfield
// persons of the person's side; flag 1: only those within 6144 in x of the
// other side's offside line.
int recCountForwards(int person, int flag);
// The four set-piece persons of the side (formation order); 0 when not one.
bool recIsSetPiecePerson(int person);
