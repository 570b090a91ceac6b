// Match-state bytes the scene programs read and write, and two squad fields
// the period-end classification reads.
#pragma once
#include <cstdint>

struct SquadParamRecord;

extern uint32_t MatchResultSceneDone;  // 1 once the result scene has run for this match
extern uint8_t MatchSceneBlocked;      // while set the period-end scene does nothing
extern uint8_t MatchSceneBusy;         // cleared by the period-end scene every frame
extern uint8_t MatchSkipResult;        // the result scene is to be skipped
extern uint8_t MatchBallHidden;
extern uint8_t MatchShootoutFlag;      // set while a penalty shoot-out is on

// Status bit 2 of the squad entry: the player must leave injured.
int mtSquadMustLeaveInjured(const SquadParamRecord* record);
// The 2-bit condition value of the squad entry's personal word.
int mtSquadConditionValue(const SquadParamRecord* record);

// The foul stoppage's match words.
extern uint8_t MatchSkipByte;        // set by skip presses; scene set-ups clear it
extern uint8_t MatchCrowdByte;       // read by the crowd sound and the commentary
extern uint8_t ModeFiveMatchFlag;    // 1 during the matches of mode five
extern uint8_t MatchSceneSkipped;    // raised when the pads skip the foul cut-scene
// Raised by the foul scene while the referee's whistle hold holds the pending
// interruptions back; the scene then skips the interruption check itself.
// The check (hlTakePendingShow) does not read it: it counts entries down in
// open play, or in the foul situation with a held restart, by its own rules.
extern uint8_t MatchInterruptWait;
extern uint16_t MatchStoppageTime;
extern uint8_t InjuryFollowUp;       // 8 when a player lying injured goes to situation 32

extern uint32_t ReplayStart;  // where the next replay starts, from an interruption entry
