// The end-of-match comments: a comment code (tag) per player, chosen by
// rules over his goals, cards, statistics, rating and the match result.
// The codes are text indexes of the result screens' packs.
#pragma once
#include <cstdint>

struct ReportGoal;

// The comments' own generator: an 8-bit shift register seeded from the
// statistics record's comment seed; a draw gives 0.0 to 1.0.
void recCommentSeed(uint8_t seed);
float recCommentDraw();
// Raises the scorer's tag by the goal (none for an empty entry or an own
// goal); isFirst for the team's first goal when it scored first.
void recGoalComment(const ReportGoal& goal, int team, int isFirst);
// The player's comment code from his stored tag; the stored tag itself
// without a record.
int recPlayerComment(int team, int slot, int goals0, int goals1);
// When the match is decided: the goal, card and player comments of both teams.
void recChooseComments();
