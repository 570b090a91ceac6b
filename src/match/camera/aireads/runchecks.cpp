/*
 * Answers yes/no, count and lookup questions about persons straight from their records, writing
 * nothing, so an answer holds only until a behaviour, step or position changes. Behaviours are
 * judged either by exact number or through a table that folds them into three classes. The side
 * scans walk eleven consecutive persons from the group's first.
 */
#include "match/camera/aireads/runchecks.h"
#include "match/core/actionstates.h"

#include "match/camera/aireads/teamlines.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {
// The AI behaviours whose runs a movement state must not break off.
constexpr uint8_t kTiedBehaviours[] = {BEH_8_ATTACK_SHAPE, BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_36_DEFEND_SHAPE,
                                       BEH_42_DEFEND_RESERVED, BEH_46_OFFSIDE_RECOVER};
// Behaviour class by behaviour 0..63: 2 the runs off the ball, 1 the three
// ball-side duties, 0 the rest.
constexpr uint8_t kClassOf[64] = {
    0, 2, 2, 0, 0, 0, 2, 0, 0, 1, 1, 1, 0, 2, 0, 2,  // 0-15
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 0, 0, 0,  // 16-31
    2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 32-47
};
constexpr int kStepCode = 16;  // codes from here count only those ahead
constexpr uint16_t kTestSteps[2] = {129, 130};
constexpr int32_t kRestartDist2 = 0x40000;  // 512 units, squared: nearer, the run is done
constexpr uint8_t kRestartClass = 5;        // positioning classes from here always set off again
}  // namespace

int recHasChallengeFlags(int person, int32_t dist2) {
    // Distance is tested first, so within 512 units even a set restart flag gives 0.
    if (dist2 < kRestartDist2) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->restartRunFlag || p->aiNoMove) return 1;
    return p->aiStanceLevel >= kRestartClass ? 1 : 0;
}

int recIsBehaviourFree(int person) {
    const uint8_t b = mtPerson(uint32_t(person))->behaviour;
    for (uint8_t t : kTiedBehaviours)
        if (b == t) return 0;
    return 1;
}

// With a as 0 the answer is 255, which is also non-zero: compare with 1 to learn that the sides
// differ. Persons 11 and 12 give 1, 12 and 22 give 0.
int recSidesDiffer(int a, int b) {
    if (a == 0) return 255;
    return (a >= 12) != (b >= 12) ? 1 : 0;
}

int recIsInState5Step129(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    return p.actionState == ACT_5_KICK && (p.actionStep == kTestSteps[0] || p.actionStep == kTestSteps[1]) ? 1 : 0;
}

// Inactive persons count here too, unlike in the class count below.
int recCountBehaviour(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side & 1);
    int n = 0;
    for (int i = first; i < first + 11; i++)
        if (mtPersons[i].behaviour == behaviour) n++;
    return n;
}

int recFindBehaviour(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side & 1);
    for (int i = first; i < first + 11; i++)
        if (mtPersons[i].behaviour == behaviour) return i;
    // No player has index 0, so it can mean nobody.
    return 0;
}

// The mask keeps the index inside the 64 entries; behaviours 48 to 63 have no initialiser and so
// read class 0.
int recBehaviourClass(int person) { return kClassOf[mtPerson(uint32_t(person))->behaviour & 63]; }

// The low four bits of code name the class: 2 counts class 2 anywhere, 18 (16 + 2) only those
// level with or ahead of the side's midLine. The person himself is counted if he fits.
int recCountBehaviourClass(int person, int code) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const int side = p.side & 1;
    const float s = side ? -1.0f : 1.0f;
    const int first = mtGroupFirstPerson(side);
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q) || recBehaviourClass(i) != (code & 15)) continue;
        // Multiplying by s makes forward positive for both sides: for side 1 with midLine 1000, a
        // player at 3000 compares -3000 with -1000 and is skipped as behind.
        if (code >= kStepCode && s * q.pos[0] < s * TeamLines[side].midLine) continue;
        n++;
    }
    return n;
}
