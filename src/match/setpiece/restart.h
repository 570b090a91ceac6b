// Restart logic the restart situations share: where the ball is placed for
// each restart, which set-piece motion bank the restart needs, and the
// player-availability tests of the restart chain.
#pragma once
#include <cstdint>

constexpr uint16_t SP_BANK_NONE = 65535;
constexpr int SP_BANK_SLOT = 4;  // the resource slot that holds the set-piece motions

// The restart ball point of the current situation; other situations leave
// the outputs unchanged.
void taiGetRestartSpot(float* x, float* z, int person);
int taiCheckParamFlags(int person);       // 1 when the player is usable and not unavailable
uint16_t taiRestartBankIndex(int taker);  // the bank the taker's restart needs, SP_BANK_NONE none
uint16_t taiKickoffBankIndex();
// The file id of the bank the current restart needs; 0 when none is needed or
// it is already loaded.
uint32_t taiGetNeededSetPieceBank(int person);
int taiIsSetPieceBankLoaded();
int taiIsGoalKickBankLoaded();  // 1 when the goal kick's extra set is in slot 4
void taiLoadSetPieceBank(uint32_t fileId);
int taiIsRestartSituation();    // 1 for situations 2, 3, 4 and 9
int taiCheckSubstitutionNeed(); // 0, or 1 / 2 as the sides need a substitution
// The bank index 0..159 of the set-piece bank last asked for; 160 none.
extern uint8_t SetPieceBankByte;
