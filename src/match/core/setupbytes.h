// The match set-up bytes the pre-match screens fill beside mtMatchSetup
// (which keeps the team ids, the stadium record number and the two scene
// bytes: `night` the time of day, `winterMonth` the season) and the match
// reads.
#pragma once
#include <cstdint>

extern uint8_t mtSetupWeather;        ///< 0..2
extern uint8_t mtSetupOption0;        ///< game options byte 0
extern uint8_t mtSetupShortLoad;      ///< the short-load flag
extern uint8_t mtSetupLevelByte;      ///< the computer level
extern uint8_t mtSetupByteA;          ///< extra time played
extern uint8_t mtSetupByteB;          ///< its kind: 0 plain, 2 and 1 the two sudden endings
extern uint8_t mtSetupRec4Byte;       ///< penalties after a draw
extern uint8_t mtSetupSpareByte;      ///< injuries
extern uint8_t mtSetupRec18Byte;      ///< the player switching, 1..3
extern uint8_t mtSetupSubstitutions;  ///< substitutions allowed, 0..7
// The sides' supporter bytes 0..3 are the set-up's two crowd bytes: the
// crowd's size class, its sound set and its chants come from them.
extern uint8_t& mtSetupSide0Byte;     ///< mtMatchSetup.crowd[0]
extern uint8_t& mtSetupSide1Byte;     ///< mtMatchSetup.crowd[1]
extern uint8_t mtSetupBall;           ///< 0..7
extern uint8_t mtSetupOption2;        ///< game options byte 2
extern uint8_t mtSetupDoubleStep;     ///< 1: the logic step runs twice a frame

void mtSetupBytesReset();  // tests: a fresh start
