// Match bytes the ball code leaves for the keeper.
#pragma once
#include <cstdint>

extern uint8_t LastReleaser;     // the owner that let the ball go last, 255 none
extern uint16_t BallEventWord;   // cleared by the keeper's catch
extern uint16_t BallFlightKindAux;  // the ball's third touch-kind word (a keeper's throw: 11)
// Match words the keeper's thinking reads, until the team AI and the pass
// release own them.
extern uint8_t KeeperPlayFlag;     // while set the keeper thinks as in open play in any sequence
extern uint8_t BallHoldLevel;      // raised to at least 4 while a keeper or player holds the ball
// Set at match set-up and cleared by the keeper's catch: while set his
// reactions leave balls near the goal's centre line (|z| below 1003) alone.
extern uint8_t KeeperRuleFlag;
extern uint8_t KeeperLastMan[2];   // per side: no outfield player between the ball and the goal (kept with the side lines)
extern int32_t PassTarget[2];      // x, z: where the latest pass is aimed
