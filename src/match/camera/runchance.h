// The records' availability test of a team-mate for a run or a pass.
#pragma once

int recRunChance(int person);  // currentRating at least 2 and a chance of currentRating + 20
// The box-occupancy code 0..3 of the person's attacking box (how many
// team-mates wait in front of the goal he attacks).
int recBoxOccupancy(int person);
extern int recInterimBoxOccupancy;  // tests: what the least body answers
