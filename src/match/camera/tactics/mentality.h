// Team mentality and special strategies: every two seconds each team's
// attacking level (SideTacticLevel) moves with the time, the score and the
// team's attack share, or by its formation's preset kind, and its strategy
// buttons are switched on and off by chances; every outfield player's shape
// point is then bent by the team's push, pressing and strategies in force.
#pragma once
#include <cstdint>

// Per team five bytes the strategy cursor keeps; set at match start.
extern uint8_t SideStrategyCursor[2][5];
// The two-second window the tactics tick last ran in (none at match start).
constexpr uint32_t kNoTacticsWindow = 0xFFFFFFFFu;
extern uint32_t SideTacticsWindow;

// Moves the team's level one step toward target (clamped to 4): a defending
// team only lowers it, an attacking one only raises it.
void taiStepAttackLevel(int team, int target);
// The computer's own mentality: a target from the tables, then one step.
void taiAutoMentality(int person);
// The two targets it chooses between: while attacking and while defending.
void taiAutoTargets(int person, int* attackTarget, int* defendTarget);
// The activation chance in percent of a strategy code for the person's team,
// while it defends or attacks (0 for the other case of the defending table).
int taiDefStrategyChance(int person, int code);
int taiAttStrategyChance(int person, int code);
// Rolls the team's strategy buttons on and off.
void taiUpdateStrategies(int person, int allowButton1);
// The mentality rules of the formation's preset kinds 1..3.
void taiPresetMentality(int person, int kind);
// The periodic driver: once every two seconds, in the first four logic steps
// of each two-second window.
void taiTacticsTick();
// 1 when the code is among the strategies in force of the person's team.
int taiHasStrategy(int person, int code);
// Bends the shape point (aiPointX/aiPointZ) by the strategies in force, then
// by the team's push and pressing.
void taiApplyStrategies(int person);
void taiApplyTeamPush(int person);
// Match start: the strategy cursors of both teams.
void taiResetSideStrategyState();
