// What the substitution scene keeps of the persons: every person taking part
// gets its state back after the scene, the incoming player stands for the
// restart, and nobody else is left in a scene motion.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/person.h"
#include "match/scenes/programs/substitutionscene.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

struct Before {
    uint8_t state;
    uint16_t step;
    float x, z;
    uint16_t facing;
    uint16_t motion;
    float frame;
};

TEST(SubstitutionPersons, TheOfficialAndBothPairsAllGetTheirStateBack) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    scrSubstitutionPersonsReset();
    // Two substitutions, each shown by its incoming and a borrowed person,
    // and the fourth official: five persons take part.
    SubstitutionScenePersons& w = SubstitutionPersons;
    w.inPerson[0] = 3, w.outPerson[0] = 5;
    w.inPerson[1] = 14, w.outPerson[1] = 16;
    w.mask = 1u | 1u << 3 | 1u << 5 | 1u << 14 | 1u << 16;
    Before before[23];
    for (int i = 0; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        ASSERT_NE(p.motion, nullptr);
        p.actionState = uint8_t(10 + i);
        p.actionStep = uint16_t(i);
        before[i] = {p.actionState, p.actionStep, p.pos[0], p.pos[2], p.facing, p.motion->motionId, p.motion->frame};
        scrSubstitutionSavePerson(i);
    }
    // The scene moves everybody and plays its own motions; the persons taking
    // part are its actors (75), the others stand (253).
    for (int i = 0; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        p.actionState = (w.mask >> i) & 1 ? 75 : 253;
        p.actionStep = 9;
        p.pos[0] += 500.0f;
        p.pos[2] -= 300.0f;
        p.facing = uint16_t(p.facing + 12345);
        sysMotionStartAtFrame(p.motion, 749, 0.0f);
    }
    for (int i = 0; i <= 22; i++) scrSubstitutionRestorePerson(i);

    for (int i : {0, 5, 16}) {
        const PersonRecord& p = mtPersons[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.actionState, before[i].state);
        EXPECT_EQ(p.actionStep, before[i].step);
        EXPECT_EQ(p.motion->motionId, before[i].motion);
    }
    for (int i : {5, 16}) {
        const PersonRecord& p = mtPersons[i];
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p.pos[0], before[i].x);
        EXPECT_FLOAT_EQ(p.pos[2], before[i].z);
        EXPECT_EQ(p.facing, before[i].facing);
    }
    for (int i : {3, 14}) {
        const PersonRecord& p = mtPersons[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.actionState, ACT_253_STOPPAGE_STAND);
        EXPECT_EQ(p.actionStep, 0);
        EXPECT_EQ(p.motion->motionId, MOTION_STAND);
    }
    // Nobody is left in the scene's state or motion.
    for (int i = 0; i <= 22; i++) {
        SCOPED_TRACE(i);
        EXPECT_NE(mtPersons[i].actionState, ACT_75_ANIMATE_ONLY);
        if (i != 3 && i != 14) {
            EXPECT_EQ(mtPersons[i].motion->motionId, before[i].motion);
        }
    }
}

TEST(SubstitutionPersons, APersonNotTakingPartKeepsOnlyItsMotion) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    scrSubstitutionPersonsReset();
    SubstitutionPersons.mask = 1u << 7;
    PersonRecord& p = mtPersons[8];
    p.actionState = ACT_42_AERIAL_PASS;
    const uint16_t motion = p.motion->motionId;
    scrSubstitutionSavePerson(8);
    p.actionState = ACT_253_STOPPAGE_STAND;
    sysMotionStartAtFrame(p.motion, 749, 0.0f);
    scrSubstitutionRestorePerson(8);
    EXPECT_EQ(p.actionState, ACT_253_STOPPAGE_STAND);
    EXPECT_EQ(p.motion->motionId, motion);
}

}  // namespace
