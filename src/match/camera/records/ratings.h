// Player ratings: the status points each event is worth.
#pragma once
#include <cstdint>

struct MatchEventRecord;

// The points of one event for its player (0 without a statistics index).
float recEventPoints(const MatchEventRecord* e);
// Adds them, taken by 0.4 and rounded away from zero, to his status byte.
void recApplyEventPoints(const MatchEventRecord* e);

// The side strength table: per team the opponent's strength and the team's
// average rating, then per roster slot {strength, rating, rated flag}.
struct TeamStrengthTable {
    float opponentStrength;
    float averageRating;
    struct Slot {
        float strength;
        float rating;
        uint32_t rated;
    } slot[32];
};
static_assert(sizeof(TeamStrengthTable) == 98 * 4);
extern TeamStrengthTable recStrength[2];
TeamStrengthTable* recGetStrengthTable();

// The status bytes normalised into ratings in half points (12 = 6.0, at least
// 6 = 3.0), with the rated flags and the team averages.
void recComputeRatings(float spread, float base);
int recGetRating(int team, int slot);     // 0 without a statistics index
int recGetRatedFlag(int team, int slot);  // 0 while the match is not decided

// The end-of-match order the result set-up runs once: every person's
// condition block cleared, the ratings (spread 1.0, base 6.0), the comments
// and the tags made unique.
void recRateMatch();

// Who wins on these scores {goals 0, goals 1, extra-time goals 0, 1}: 0 or
// 1, 2 level; the tie rule of a second leg goes through recTieWinner.
int recWinnerOfScores(const uint8_t scores[4]);
int recTieWinner(const uint8_t scores[4]);
// What the team's latest goal did to the result: 0 the team does not win,
// 1 the goal drew the match, 2 without it the other side would win, 3 the
// team wins without it, 4 its only goal won, 5 and 6 a winning goal that came
// before (5) or after (6) the other side's last one.
int recGoalEffect(int team, int inExtraTime);
// 1 when the team scored the match's first goal (or only it scored).
int recScoredFirst(int team);

// Makes the comment tags unique across the match: the team with more goals
// first, each team's players by status byte, a tag already given follows
// its successor chain (at most 11 steps) to a free one.
void recMakeTagsUnique();
// The successor of a comment tag when it is already given (0 none).
int recTagSuccessor(int tag);

// The last staged chain's analysis: the points it gave each (team, slot)
// before they were scaled into the status bytes, and the comment tags it gave.
const float (*recGetChainAdjustments())[32];
const uint8_t (*recGetChainTags())[32];

// The side strength table at a match start: cleared, each team's opponent
// strength and each slot's player strength. 1.
int recBuildStrengthTable();
// The team's strength 0..100 from its five strength bytes (weighted 1.2,
// 1.1, 0.9, 1, 1, a fifth of the sum).
float recTeamStrength(int team);
// A player's strength from the 7-bit ability fields his position line
// reads: 100 at 100 or more, (v - 20) x 1.25 above 50, else 37.5.
float recPlayerStrength(int slot, int team);
// How the team's strength bytes compare with the opponent's: 0 far
// stronger, 1 stronger, 2 level, 3 weaker, 4 far weaker.
int recTeamFormBand(int team);
