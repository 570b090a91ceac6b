// The behaviours of a team out of possession: the defending shape (36),
// the offside trap (38), the line holds (43, 44), cover of long balls (45),
// recovering onside (46), the rear guard (47), the goal guard (48), lane
// balance (49), following a runner (50), the middle block (51), the goal
// mouth (52) and the counter-attack hold (53).
#pragma once

void aiBehDefendShape(int person);    // 36
void aiBehOffsideTrap(int person);    // 38
void aiBehLineHold(int person);       // 43 and 44
void aiBehLongBallCover(int person);  // 45
void aiBehOffsideRecover(int person); // 46
void aiBehRearGuard(int person);      // 47
void aiBehGoalGuard(int person);      // 48
void aiBehZoneBalance(int person);    // 49
void aiBehFollowRunner(int person);   // 50
void aiBehMidBlock(int person);       // 51
void aiBehGoalMouth(int person);      // 52
void aiBehCounterHold(int person);    // 53
// True when the person leaves its defending behaviour for the chooser.
bool aiDefendLeave(int person);
// False only for a line player who may stay ahead of the hold line.
bool aiLineKeeperTest(int person);
// The opponents' first outfield runner in a kick's run-up, 0 none.
int aiKickRunner(int person);
