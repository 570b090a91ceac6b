// Match-core bytes the online restart records copy whose owner has not
// named them yet.
#pragma once
#include <cstdint>

extern uint8_t mtRefereeStateByte;     // the referee's state the client takes over
extern uint8_t mtSetPieceModeByte;     // the set-piece mode of the restart
extern uint8_t mtSetPieceModeSource;   // copied into the mode byte by the restart set-ups
extern uint8_t mtKickOffCoreByte;      // the kick-off's match byte for the client
extern uint8_t mtKickMomentByte;       // kept with the kick-moment point
extern uint16_t BallRestartPlayKind;   // the ball's play kind saved at a goal-line restart
extern int32_t BallRestartSpeed;
extern uint32_t mtClockStartFrame;     // the match clock's start frame
