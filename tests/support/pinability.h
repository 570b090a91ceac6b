// Pins named ability fields of a person's squad record, in both the working
// words and the base copy, so that a scripted scene does not hang on the
// abilities the generated database happens to give its players.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "match/core/dressing.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "runtime/object.h"

// The fields of the squad's converted ability words 0..9.
enum C9Ability : uint8_t {
    C9AB_AGILITY,         // contests for the ball, getting up
    C9AB_BODY,            // tackling, marking, steering, bursts
    C9AB_BALANCE,         // strength in body contact
    C9AB_STAMINA,
    C9AB_TOP_SPEED,
    C9AB_ACCELERATION,
    C9AB_REACTIONS,       // a keeper's reflexes too
    C9AB_TURNING,         // turning with the ball
    C9AB_BALL_CONTROL,
    C9AB_DRIBBLING,
    C9AB_SHORT_PASS,
    C9AB_LONG_PASS,
    C9AB_PASS_ACCURACY,
    C9AB_PASS_POWER,
    C9AB_SHOT_POWER,
    C9AB_SHOT_TECHNIQUE,  // a keeper's kicking
    C9AB_SHOT_ACCURACY,
    C9AB_SET_PIECE,
    C9AB_SHOOTING,
    C9AB_HEADING,
    C9AB_JUMPING,
    C9AB_COMPOSURE,       // touch accuracy
    C9AB_STRIKE_WILL,     // will to strike
    C9AB_CURL,
    C9AB_GOALKEEPING,     // handling and diving
    C9AB_FORM,
    C9AB_FOOT,            // 0 right, 1 left
    C9AB_FREE_KICK_STYLE,
    C9AB_SPOT_KICK_STYLE,
    C9AB_RUN_OFF_STYLE,   // 3 opens the run-off plans
    C9AB_KEEPER_KICK_STYLE,
    C9AB_KICK_GRADE_A,    // grades 0..7, higher is better
    C9AB_KICK_GRADE_B,
    C9AB_WEAK_FOOT,
    C9AB_OUTSIDE_FOOT,    // the foot skill the pass motions read
    C9AB_BODY_SIZE,       // the player stands 148 + it cm
    C9AB_FIELDS
};

struct C9AbilityPlace {
    uint8_t word, bit, width;
};
inline constexpr C9AbilityPlace kC9AbilityPlaces[C9AB_FIELDS] = {
    {0, 16, 7}, {0, 23, 7}, {1, 0, 7},  {1, 7, 7},  {1, 14, 7}, {1, 21, 7}, {2, 0, 7},  {2, 7, 7},  {2, 14, 7},
    {2, 21, 7}, {3, 0, 7},  {3, 7, 7},  {3, 14, 7}, {3, 21, 7}, {4, 0, 7},  {4, 7, 7},  {4, 14, 7}, {4, 21, 7},
    {5, 0, 7},  {5, 7, 7},  {5, 14, 7}, {6, 0, 7},  {6, 7, 7},  {6, 14, 7}, {6, 21, 7}, {7, 0, 7},  {0, 0, 1},
    {0, 1, 4},  {0, 5, 3},  {0, 8, 2},  {0, 10, 2}, {7, 7, 3},  {7, 10, 3}, {7, 13, 3}, {7, 16, 3},
    {MT_PACKED_ABILITY_WORD, 14, 6},
};

struct C9AbilityPin {
    C9Ability field;
    uint32_t value;
};

inline void c9PinAbilityWord(uint32_t* words, const C9AbilityPlace& f, uint32_t value) {
    const uint32_t mask = ((1u << f.width) - 1u) << f.bit;
    words[f.word] = (words[f.word] & ~mask) | ((value << f.bit) & mask);
}

// Sets the fields of person's squad record (after the squad is built and the
// person bound to his slot), and what the match derived from them: the
// movement constants, the speed cap and, for a pinned stature, his display
// object, whose scale the foot's and the head's points are measured on.
inline void c9PinAbilities(int person, const C9AbilityPin* pins, size_t count) {
    SquadParamRecord* r = mtPersonSquad(&mtPersons[person]);
    if (!r) return;
    bool stature = false;
    for (size_t i = 0; i < count; ++i) {
        c9PinAbilityWord(r->ability, kC9AbilityPlaces[pins[i].field], pins[i].value);
        c9PinAbilityWord(r->abilityBase, kC9AbilityPlaces[pins[i].field], pins[i].value);
        stature = stature || pins[i].field == C9AB_BODY_SIZE;
    }
    mtSetupPersonMovement(mtPersons[person], *r);
    mtPersons[person].speedCap = mtSpeedCapOf(mtPersons[person], *r);
    if (stature) {
        taiApplyAppearance(person);
        objApplyParams(mtMotionCtrlObject(mtPersons[person].motion));
    }
}

inline void c9PinAbilities(int person, std::initializer_list<C9AbilityPin> pins) {
    c9PinAbilities(person, pins.begin(), pins.size());
}

// The field as the person's working words hold it.
inline uint32_t c9AbilityOf(int person, C9Ability field) {
    const SquadParamRecord* r = mtPersonSquad(&mtPersons[person]);
    const C9AbilityPlace& f = kC9AbilityPlaces[field];
    return r ? (r->ability[f.word] >> f.bit) & ((1u << f.width) - 1u) : 0u;
}
