// Least bodies: the bytes are plain globals, 0 at start.
#include "match/core/pending_restart.h"

uint8_t mtRefereeStateByte;
uint8_t mtSetPieceModeByte;
uint8_t mtSetPieceModeSource;
uint8_t mtKickOffCoreByte;
uint8_t mtKickMomentByte;
uint16_t BallRestartPlayKind;
int32_t BallRestartSpeed;
uint32_t mtClockStartFrame;
