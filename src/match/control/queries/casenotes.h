// Notes of the latest play with the ball, written into the match's play case
// at the moment the play happens, and the once-per-frame commit that moves
// the formed case into the history.
#pragma once
#include <cstdint>

#include "match/core/ballowner.h"

// Block offsets of the case arguments; their width depends on the code.
constexpr int CASE_ARG0 = 32;    // u8, or u32 for kick kinds
constexpr int CASE_ARG1 = 33;
constexpr int CASE_ARG2 = 34;    // u8 flags or a u16 direction
constexpr int CASE_ARG3 = 36;    // u32, u8 or two u16 halves
constexpr int CASE_FLAGSA = 37;  // kick cases
constexpr int CASE_ARG4 = 38;
constexpr int CASE_ARG5 = 39;
constexpr int CASE_FLAGSB = 40;  // u8 dribble flags, or a u32 squared length of a pass
constexpr int CASE_ARG6 = 41;
constexpr int CASE_FLAGSC = 42;  // keeper cases
constexpr int CASE_DIST2A = 44;  // u32 of kick cases, or the pass lane byte (low 4 bits the lane code)
constexpr int CASE_DIST2B = 48;

// Little-endian reads and writes at a block offset (32..51 are the arguments).
uint8_t plCaseU8(const PlayCaseBlock* b, int offset);
uint16_t plCaseU16(const PlayCaseBlock* b, int offset);
uint32_t plCaseU32(const PlayCaseBlock* b, int offset);
void plCaseSetU8(PlayCaseBlock* b, int offset, uint8_t v);
void plCaseSetU16(PlayCaseBlock* b, int offset, uint16_t v);
void plCaseSetU32(PlayCaseBlock* b, int offset, uint32_t v);
// The block as the network carries it (52 bytes), and back.
void plCaseBlockToBytes(const PlayCaseBlock* b, uint8_t out[52]);
void plCaseBlockFromBytes(PlayCaseBlock* b, const uint8_t in[52]);

// A run with the ball (a run-off or a knock-on): case code 4.
void plRefCaseNoteDribble(int person);
// A touch of the ball by the person (kind 1: a ball control's first touch).
void plRefCaseNoteTouch(int person, int kind);
// A ball play of the case commit, action states 33 and 42 and scene steps.
void plRefCaseNoteCode2(int person, uint8_t kind);
// A tackle on the holder of the last case; 1 when it was noted.
int plRefCaseNoteTackle(int person, uint8_t flag);
// +1 inside the penalty area at positive x, -1 at negative x, else 0.
int plPenaltyAreaSide(float x, float z);
int plRefCaseDribbleFromArea(int person);
int plRefCaseDribbleFlagged(int person);

// A ball contact by the person (value: the ball's speed as it met him).
void plRefCaseNoteContact(int person, int32_t value);
// A keeper's play (kind 1 catch, 2 a contact) with the ball's speed.
void plRefCaseNoteKeeper(int person, int32_t kind, int32_t value);
// A kick of the kind by the person.
void plRefCaseNoteKick(int person, int32_t kind);
// 1 when the dribbler of side runs into a counter: the other side lost the
// ball in its own half and has few defenders behind it.
int plRefCaseCounterCheck(int side);
// The person's roster id (255 reads as person 1).
uint16_t plGetPlayerId(int person);
