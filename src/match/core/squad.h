// Per-player match parameters: 2 sides x 32 squad slots, record side x 32 + slot.
#pragma once
#include <cstdint>

#include "match/core/pitch.h"

struct PersonRecord;

// An injury-like absence: its length in days comes from the category and
// level (day table) and the kind (length factor).
struct AbsenceRecord {
    int32_t kind;          // 0..17
    int32_t category;      // 0..5
    int32_t level;         // 0..5; 0..2 give no absence
    uint8_t healedLevels;  // levels already healed
};

// The packed ability word of ability[]: the body size (bits 14-19), the
// showman bit (20) and flag 21 among its fields.
constexpr uint32_t MT_PACKED_ABILITY_WORD = 9;

// A field of the ability words: the word, its lowest bit and its width.
struct AbilityField {
    uint8_t word;
    uint8_t shift;
    uint8_t width;
};
// The fields the match reads, each once. A field without a name of its own
// is named by its word's letter (A for word 0, B for 1 .. J for 9) and its
// lowest bit, as the game's tables write them (C14: word 2, bits 14-20), with
// its width when it is not a 7-bit ability.
constexpr AbilityField ABIL_A0_FLAG = {0, 0, 1};
constexpr AbilityField ABIL_SET_PIECE_STYLE = {0, 1, 4};   ///< 0..15
constexpr AbilityField ABIL_A5_W3 = {0, 5, 3};
constexpr AbilityField ABIL_A8_FLAG = {0, 8, 1};
constexpr AbilityField ABIL_RUN_STYLE = {0, 8, 2};         ///< 1..3
constexpr AbilityField ABIL_A9_FLAG = {0, 9, 1};
constexpr AbilityField ABIL_A12_W4 = {0, 12, 4};
constexpr AbilityField ABIL_A14 = {0, 14, 7};
constexpr AbilityField ABIL_PASS_VISION = {0, 16, 7};
constexpr AbilityField ABIL_PLACEMENT = {0, 23, 7};
constexpr AbilityField ABIL_A28_FLAG = {0, 28, 1};
constexpr AbilityField ABIL_PLAYS_POSITION_0 = {0, 30, 1};  ///< playable-position flag of kind 0
constexpr AbilityField ABIL_A31_FLAG = {0, 31, 1};
constexpr AbilityField ABIL_B0 = {1, 0, 7};
constexpr AbilityField ABIL_B7 = {1, 7, 7};
constexpr AbilityField ABIL_B14 = {1, 14, 7};
constexpr AbilityField ABIL_B21 = {1, 21, 7};
constexpr AbilityField ABIL_C0 = {2, 0, 7};
constexpr AbilityField ABIL_C7 = {2, 7, 7};
constexpr AbilityField ABIL_C14 = {2, 14, 7};
constexpr AbilityField ABIL_C21 = {2, 21, 7};
constexpr AbilityField ABIL_D0 = {3, 0, 7};
constexpr AbilityField ABIL_D7 = {3, 7, 7};
constexpr AbilityField ABIL_CROSSING = {3, 14, 7};
constexpr AbilityField ABIL_D21 = {3, 21, 7};
constexpr AbilityField ABIL_E0 = {4, 0, 7};
constexpr AbilityField ABIL_SHOOTING = {4, 7, 7};
constexpr AbilityField ABIL_E14 = {4, 14, 7};
constexpr AbilityField ABIL_E21 = {4, 21, 7};
constexpr AbilityField ABIL_E28_FLAG = {4, 28, 1};
constexpr AbilityField ABIL_E29_FLAG = {4, 29, 1};
constexpr AbilityField ABIL_E30_FLAG = {4, 30, 1};
constexpr AbilityField ABIL_E31_FLAG = {4, 31, 1};
constexpr AbilityField ABIL_F0 = {5, 0, 7};
constexpr AbilityField ABIL_F14 = {5, 14, 7};
constexpr AbilityField ABIL_F21_W3 = {5, 21, 3};
constexpr AbilityField ABIL_F28_FLAG = {5, 28, 1};
constexpr AbilityField ABIL_F28_W2 = {5, 28, 2};           ///< flags 28 and 29 together
constexpr AbilityField ABIL_F29_FLAG = {5, 29, 1};
constexpr AbilityField ABIL_F30_FLAG = {5, 30, 1};
constexpr AbilityField ABIL_F31_FLAG = {5, 31, 1};
constexpr AbilityField ABIL_G0 = {6, 0, 7};
constexpr AbilityField ABIL_RUN_TIMING = {6, 7, 7};
constexpr AbilityField ABIL_G14 = {6, 14, 7};
constexpr AbilityField ABIL_G21 = {6, 21, 7};
constexpr AbilityField ABIL_G28_FLAG = {6, 28, 1};
constexpr AbilityField ABIL_G29_FLAG = {6, 29, 1};
constexpr AbilityField ABIL_G31_FLAG = {6, 31, 1};
constexpr AbilityField ABIL_H0 = {7, 0, 7};
constexpr AbilityField ABIL_WEAK_FOOT = {7, 13, 3};        ///< the weak-foot grade
constexpr AbilityField ABIL_OUTSIDE_FOOT = {7, 16, 3};
constexpr AbilityField ABIL_H19_W2 = {7, 19, 2};
constexpr AbilityField ABIL_H22_FLAG = {7, 22, 1};
constexpr AbilityField ABIL_SHOT_RANGE_FLAG = {7, 23, 1};  ///< a longer shot range
constexpr AbilityField ABIL_H24_FLAG = {7, 24, 1};
constexpr AbilityField ABIL_H25_FLAG = {7, 25, 1};
constexpr AbilityField ABIL_H27_FLAG = {7, 27, 1};
constexpr AbilityField ABIL_H29_FLAG = {7, 29, 1};
constexpr AbilityField ABIL_H30_FLAG = {7, 30, 1};
constexpr AbilityField ABIL_H31_FLAG = {7, 31, 1};
constexpr AbilityField ABIL_I0_W3 = {8, 0, 3};
constexpr AbilityField ABIL_I15_W2 = {8, 15, 2};
constexpr AbilityField ABIL_I17_FLAG = {8, 17, 1};
constexpr AbilityField ABIL_I18_FLAG = {8, 18, 1};
constexpr AbilityField ABIL_I19_FLAG = {8, 19, 1};
constexpr AbilityField ABIL_I20_FLAG = {8, 20, 1};
constexpr AbilityField ABIL_J0_FLAG = {9, 0, 1};
constexpr AbilityField ABIL_BODY_SIZE = {9, 14, 6};        ///< the player stands 148 + it cm
constexpr AbilityField ABIL_J21_FLAG = {9, 21, 1};
constexpr AbilityField ABIL_J30_FLAG = {9, 30, 1};
constexpr AbilityField ABIL_CURLED_RUN = {9, 31, 1};       ///< a curled run-up to a set piece
// The field's value in a block of ability words.
constexpr uint32_t mtAbilityBits(const uint32_t* words, AbilityField f) {
    return (words[f.word] >> f.shift) & ((1u << f.width) - 1u);
}

struct SquadParamRecord {
    uint32_t lead[2];         // byte 1 of lead[1]: the class byte 0..2 of the stamina formula
    uint32_t maxStamina;
    uint8_t usable;           // nonzero when the player can take part
    // Squad standing the team managers read (in the record's spare bytes).
    uint8_t benchLocked;      // may not be brought on; the line-up moves him last
    uint8_t restricted;       // counts against the side's restricted-player limit
    uint8_t substituted;      // may no longer come on
    uint32_t ability[10];     // ability words 0..9 in the squad's converted layout
    uint32_t periodStamina;   // current stamina is restored from it
    uint8_t yellowCards;
    uint8_t redCard;
    uint32_t stamina;         // current; movement costs are added to it
    uint32_t summedCost;
    uint32_t staminaScale;    // frames per second x 1000
    uint8_t unavailable;      // injured, sent off or otherwise out
    // Filled by the squad build from the database.
    uint16_t playerId;        // the roster's id
    uint16_t sourcePlayer;    // the id the player was made from (edit teams)
    char name[44];            // UTF-8
    char shirtName[15];
    uint8_t rosterSlotByte;
    uint16_t word14Value;     // the 9-bit value of ability word 14
    uint8_t empty;            // no real player in the slot
    uint8_t buildMark;        // 2 after the build
    uint8_t extraValues[5];   // from the career data, else 255
    uint8_t extraFlags;       // five bits from the career data, else 0
    uint32_t abilityTail[9];  // ability words 9..17 unchanged
    uint32_t abilityBase[10]; // second copy of the converted words
    uint16_t counters[8];     // cleared at every build
    uint8_t matchData[64];    // per-match data, kept through a competition
    uint8_t relation[MT_SQUAD_SLOTS];  // relation byte to each slot of the side
    // The referee's running tallies; they last the whole match.
    int16_t committedFouls;
    int16_t tentativeFouls;   // becomes committed when the foul is given
    uint16_t knockTally;
    uint16_t stepWord;        // copied to the person at set-up
    uint8_t levelByte;        // 2 is neutral; each step moves byte G of the person by 5
    uint8_t strikeAversion;   // non-zero: the player is slow to go in for a strike
};

extern SquadParamRecord mtSquad[2 * MT_SQUAD_SLOTS];

// The absence and injury state of each squad record, kept beside the records
// (same index) so that the match snapshot's fixed size still holds them.
struct SquadAbsenceState {
    AbsenceRecord absence;
    uint8_t withdrawn;     // second unavailability flag (scenes)
    uint8_t playsOn;       // a long-injured player kept on the pitch
    uint8_t absenceFlag2;  // cleared with unavailable and withdrawn
    uint8_t sqCurlClass;   // condition class 0..4 for the ability reduction
    uint8_t fatigue;       // adds to the injury risk
    uint8_t knockFlag;     // cleared when a new injury is set
    uint8_t injuryMinute;  // match minute of the last injury
    uint16_t impactBase;   // a third of it adds to the injury score
    uint32_t injuryTime;   // match tick of the last injury
    uint32_t incidentTime; // match tick of the last incident
};
extern SquadAbsenceState mtSquadAbsence[2 * MT_SQUAD_SLOTS];
// The state of a record of mtSquad; a blank one for null or a record outside it.
SquadAbsenceState* mtAbsenceOf(const SquadParamRecord* r);

SquadParamRecord* mtSquadRecord(uint32_t side, uint32_t slot);
SquadParamRecord* mtPersonSquad(const PersonRecord* p);
uint32_t mtSquadClassByte(const SquadParamRecord& r);
uint32_t mtSquadStaminaAbility(const SquadParamRecord& r);  // word 1 bits 7-13
// The body size 0..63 (word 9 bits 14-19; the player stands 148 + it cm):
// every ability-scaled reach and height limit reads it. 0 without a record.
int32_t mtBodySizeAbility(const SquadParamRecord* r);

// (v - f) x 100 / (100 - f) above f, else 0.
int32_t mtRescale(int32_t v, int32_t f);
uint32_t mtStaminaValue(uint32_t ability, uint32_t classByte, uint32_t matchLength);
void mtInitStamina();
void mtInitStaminaUnlessCompetition();
void mtRestoreStamina();

void mtSquadReset();  // back to a fresh start (tests)
