// The match records' team lines and play flags the player AI's team steps
// read: per pitch group (persons 1..11 attack +x, 12..22 attack -x) the x of
// its foremost outfield player, of its second- and third-rearmost players
// (the second-rearmost is the offside line it sets), their midpoint, the
// width it spans and the lines of each third of that width; and the record
// tests of a person the marking and the pickers ask.
#pragma once
#include <cstdint>

#include "match/camera/aireads/aiflags.h"  // aiOpenSpace, aiCaseCountdown

struct TeamLinesRecord {
    float foreLine;   // x of the foremost active outfield player
    float rearLine2;  // x of the second-rearmost active player, keeper included: the offside line
    float rearLine3;  // x of the third-rearmost
    float midLine;    // halfway between rearLine2 and foreLine
    float zMin, zMax;  // the outfield players' width (both start at the pitch's centre line)
    // Per third of the width between zMin and zMax (low, middle, high): the
    // rearmost and foremost x of the outfield players standing in it.
    float thirdRear[3], thirdFore[3];
    uint8_t rearPerson2, rearPerson3;  // who stands on rearLine2 and rearLine3 (0 nobody)
};
extern TeamLinesRecord TeamLines[2];  // by pitch group

// Person flag bit the line step clears on every active person and sets on the
// second-rearmost of a team whose attack level is 1.
constexpr int REC_LAST_LINE_BIT = 2;


// The lines and flags back to the match start: nothing is read from the last match.
void recTeamLinesReset();
// Both groups' lines from the active persons' positions, and the last-line marks.
void recMeasureTeamLines();
// The same over the places the restart's set-up gives the persons (their
// targets) rather than where they stand.
void recMeasureTeamLinesSetPiece();
// The second and third team-line steps of the 10-step cycle.
void recTeamTaskB();
void recTeamTaskC();
// The pad record holding the person: 0 none, 1 with its assist byte clear,
// 2 with it set; only a record of a pad (0..7) holds anybody.
int recPadControlOf(int person);
bool recChanceByLevel(int person);  // currentRating >= 2 and mtChance(currentRating + 20)
// Active persons with formation code 29 or more among the ten outfield
// persons of the person's side; flag 1: only those within 6144 in x of the
// other side's offside line.
int recCountForwards(int person, int nearOnly);
// The same for the back and middle (formation code 9 or less), near meaning
// within 6144 in x of the side's own offside line.
int recCountDefenders(int person, int nearOnly);
// 1 when the person stands less than n metres (in x) off his side's offside line.
int recIsNearOwnLine(int person, int n);
// The four set-piece persons of the side (formation order); 0 when not one.
bool recIsSetPiecePerson(int person);
