// Match start set-up of persons from the two sides' squads.
#pragma once
#include <cstdint>

struct PersonRecord;
struct SquadParamRecord;

// Persons 1..22 for the current period: team, roster slot, direction, facing,
// movement constants and, in the normal match variants, who is shown.
void mtSetupPersons();
// The base speed of a player's shots and automatic crosses. Nothing in play
// stores one (a penalty's preparation sets its own), and with none a shot
// leaves at the launch's floor speed, as soft as a short pass. The keeper's
// long kick starts from the same speed.
constexpr uint16_t MT_KICK_BASE_SPEED = 28672;
// A player's base strike strength: clearances, volleys, aerial passes and
// glancing touches build their speed on it. Nothing stores one either, and
// with none a clearance leaves at a few thousand and a volley pops straight
// up; it starts at the kick base speed.
constexpr uint16_t MT_STRIKE_POWER_RANGE = MT_KICK_BASE_SPEED;
// The movement words and bytes of one person from its squad record.
void mtSetupPersonMovement(PersonRecord& p, const SquadParamRecord& sq);
void mtResetTiredness();  // both tiredness bytes back to fresh: 0 and 129
// The top speed a person may reach: his top-speed ability less his tiredness.
int32_t mtSpeedCapOf(const PersonRecord& p, const SquadParamRecord& sq);
void mtSetupStamina();    // tiredness bytes and speed cap from current stamina
// mode 0: v + 50, 1: v, 2: v - 50, kept within 0..99.
int32_t mtBiasPercent(int32_t v, int mode);

// The match start: frame table, kick-off team, the referee off stage, the
// persons set up and placed with the ball for the kick-off.
void mtMatchStartPersons();
extern uint8_t mtKickoffFlag[2];  // per team: 0 for the team that kicks off
// Copies the team's active formation into the persons of the block that holds
// it (run cells, level, marking kind and marking target), and the formation's
// four team patterns into the side set-up record.
void mtApplySideFormation(int team);

// Team totals and per-player records from the match records, persons linked
// to their records, and every roster slot bound again to its person.
void mtRebuildMatchRecords();

// Pre-match condition: A and B are the two sides' five condition bytes. A wet
// pitch costs the player 18 % of one ability; losing the condition comparison
// (A's sum not above B's) 30 % of another.
void mtApplyPlayerCondition(const uint8_t a[5], const uint8_t b[5], int team, int slot);

// Load hook of the motion resource slots 0..5: a finished slot 0..3 writes
// the move value of each of its motion ids from the motion tables; 1 when
// the slot holds a loaded file (slots 4 and 5 only answer that).
int mtMotionSlotLoaded(uint32_t slot);
void mtRegisterMotionLoader();
// 1 when the set-piece bank the restart named is in slot 4 (or none is
// named); otherwise starts its load and answers 0 until it is in.
int mtEnsureSetPieceBank();

float mtCmToUnits(float v);  // 2.56 units to the centimetre
float mtScale064(float v);
void mtSetMatchOptionByte(uint8_t v);
uint8_t mtGetMatchOptionByte();
void mtRequestDisplaySetting();
void mtSetupReset();  // tests: a fresh start of the words above
