// How a computer ball holder lets the ball go: the kick toward a team-mate,
// the shot choice of plan 13,
// the cross, the charged kick in a fixed direction and the relay receiver
// found when the pass line to the target is blocked.
#pragma once
#include <cstdint>

// Ends the plan and asks for a kick of the kind (16384 pass, 8192 lob or
// long pass, 4096 ball into the path, 32768 shot) toward the target person,
// running at him unless opponents stand in the way. A lob keeps the kick
// choice and halves the side's kick count; with mode 254 it goes into space
// (no receiver). Any other kind takes mode as the kick choice.
void aiSetKickToward(int person, int target, int mode, uint32_t heldCommand);
// Set by the latest kick toward a person when it is a plain pass (mode 0) to
// a defender standing near his side's rear line.
extern uint8_t defenderPassFlag;
// Per pitch side: raised by every kick toward a team-mate, halved by a lob
// and cleared by the relay pass; the pass search reads it as the side's
// count of passes in a row.
extern uint8_t sidePlanCount[2];

// The clearance: 0 (nothing changed) when the opponents' first chaser is
// nearer the ball from the same side. Otherwise the stick turns toward the
// heading and the plan ends with a lob along it when out of danger and
// facing that way, else (by the plan level's draws) a lob up to the
// foremost team-mate or a hard kick; 1.
int aiClearBall(int person);

// Mode 0 or 1 may move plan 13 to an approach step (2, 4 or 11) and answer 1;
// otherwise the shot is asked at once (step 12, hard kick held) and 0 answered.
int aiChooseShot(int person, int mode);
// Presses the cross and ends the plan: a low ball (kickChoice 5) to a
// team-mate at the near side of the goal area, else the cross state's kind
// from aiChooseCrossKind.
void aiReleaseCross(int person);
// The wing's cross: 1 when the cross check holds and the cross was released.
int taiCrossRelease(int person);
// Kind 0 the kick of state 5 (ball play kind 1), kind 1 that of state 8
// (play kind 2): charges toward power (at most 128) along angle; 1 once the
// ball shows that kick by the person.
int aiSetKickAim(int person, int kind, uint16_t angle, uint8_t power);
// A team-mate near both the holder and the target with free lines to the
// target; when found, plan 10 step 1 passes to him and 1 is answered.
int aiFindRelayReceiver(int holder, int target);
