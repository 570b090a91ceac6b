// The per-kind set-ups of a foul cut-scene's principals: which motion each
// of the offender, the victim and the referee starts and from which frame,
// the step he plays it in, and the distance the referee keeps for a card.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>

#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/reset.h"
#include "support/foulpersons.h"

namespace {

// The victim and the offender need different indexes, and neither may be 0, because the fixture
// treats person 0 as the referee.
constexpr int kOffender = 5, kVictim = 16;
constexpr int kWalk = 1166, kJog = 1036, kRun = 1033;
// Marks a column as unused where 0 is a real value, such as frame 0's motion, mirror flag 0 or a
// reaction. Columns in which 0 cannot be a wanted value use 0 for "not asked" instead.
constexpr int kNone = -1;

// Puts offender, victim and referee at known places and lends them motion controls that the
// fixture owns. A test loads a scene motion file with loadSet, fills FoulSceneState, runs one
// set-up and reads the persons back. The tables call SetUp again for each row, since a set-up
// moves people and changes their states.
class FoulSetups : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    // Stands in slot 5 as the loaded file's data. Nothing here fills it with motion data, so the
    // tests compare motion numbers, frames and steps and never a pose.
    uint8_t block[16]{};
    void SetUp() override {
        c9StageFoulPersons(motions, kOffender, kVictim);
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        // Everyone starts in a state that no set-up under test is expected to leave, so finding
        // ACT_50 or ACT_225 afterwards proves that the set-up wrote it. The loop covers the
        // referee too, so his own state has to be written after it.
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].actionState = ACT_72_FOUL_BYSTANDER;
            mtPersons[i].actionStep = 0;
        }
        // Offender and victim start 600 apart in x and 200 in z, about 632 units. None of the
        // distances wanted later (432, 752, 1120) matches that, so a set-up that forgot to move
        // the offender would fail.
        place(off(), 2000.0f, -1000.0f, 0);
        place(vic(), 2600.0f, -1200.0f, 16384);
        place(ref(), 4500.0f, -1500.0f, 32768);
        ref().actionState = ACT_224_REFEREE;
        // Step 3 is wanted by no row of the referee table, so even the rows that expect step 0
        // show that the step was really written.
        ref().actionStep = 3;
    }
    void TearDown() override {
        // The slot points at a member of this fixture, not at memory the slots own, so the pointer
        // is dropped before the slots are reset.
        resSlots[5].data = nullptr;
        resSlotsReset();
        // The persons are global and outlive the fixture, while the motion controls die with it; a
        // pointer left here would dangle into the next test.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    // The scene motion file of the extra-motion table's entry in slot 5.
    void loadSet(int set) {
        resSlots[5].fileId = sysMotionBankFileId(set);
        resSlots[5].data = block;
        // Reads the set back through the alias code, which proves that the slot is recognised
        // before any scene motion number is translated. A failure returns from loadSet only; the
        // calling test carries on.
        ASSERT_EQ(scrAliasSet(), set);
    }
    // Sets the ground position only and leaves the height in pos[1] alone. The movement direction
    // follows the facing, so nobody starts out moving sideways.
    static void place(PersonRecord& p, float x, float z, uint16_t facing) {
        p.pos[0] = x;
        p.pos[2] = z;
        p.facing = facing;
        p.moveDir = facing;
    }
    static PersonRecord& off() { return mtPersons[kOffender]; }
    static PersonRecord& vic() { return mtPersons[kVictim]; }
    static PersonRecord& ref() { return mtPersons[0]; }
};

// What a set-up leaves a person playing: a scene motion number of the loaded
// file, or a bank motion id, from a frame; kNone for both: left as he was.
struct Plays {
    // At most one of the two is filled in. If both were, expectPlays would take the scene number
    // and ignore the motion id.
    int scene = kNone, motion = kNone;
    float frame = 0.0f;
};
void expectPlays(const PersonRecord& p, const Plays& want, const char* who, const char* what) {
    // An empty Plays asks nothing: rows with {} for the victim compare neither his motion nor his
    // frame, so they do not prove that he was left alone.
    if (want.scene == kNone && want.motion == kNone) return;
    // Scene numbers are not what the motion control holds. They are first translated through the
    // loaded file to an id, so the right set must be in slot 5 by now; bank ids such as 1166 are
    // compared directly.
    const int id = want.scene != kNone ? int(scrAliasOfSceneMotion(uint32_t(want.scene))) : want.motion;
    ASSERT_NE(id, 65535) << what << ": scene motion " << want.scene << " is not in the file";
    EXPECT_EQ(p.motion->motionId, id) << what << ": " << who << " motion";
    EXPECT_FLOAT_EQ(p.motion->frame, want.frame) << what << ": " << who << " frame";
}
float planar(const PersonRecord& a, const PersonRecord& b) {
    // Distance over the ground from x and z; height plays no part.
    return std::hypot(a.pos[0] - b.pos[0], a.pos[2] - b.pos[2]);
}

// Runs each kind's offender set-up on a fresh stage. For kinds 7 and 8 the same function also
// starts the victim, and those rows want him in state 50 with the offender's own step, 10 or 11.
TEST_F(FoulSetups, OffenderAndVictimByKind) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint16_t foulClass, joinBits, quadrant;
        int set;
        void (*setup)();
        Plays offender;
        uint16_t offenderStep;
        int32_t reaction;  // the offender's reaction word, kNone: not asked
        Plays victim;
        uint16_t victimState, victimStep;  // 0: not asked
        // Only the length is compared, so a row does not show on which side of the victim he
        // stands.
        float behindVictim;  // the offender's distance from the victim, 0: not asked
        // In most rows this equals the quadrant column. The exceptions have quadrant 1 and still
        // want 0: the penalty with a red, the last walk-up of the fall and the face-off after a
        // red.
        int mirror;          // the offender's mirror flag, kNone: not asked
    } cases[] = {
        {"penalty with a yellow: the walk away", 3, 3, 0, 0, 81, scrFoulOffenderSetup3, {300, kNone, 0}, 12, kNone, {}, 0, 0, 0, 0},
        {"penalty with a red", 3, 4, 0, 1, 81, scrFoulOffenderSetup3, {300, kNone, 0}, 12, kNone, {}, 0, 0, 0, 0},
        {"injury: he stands over the victim", 4, 1, 0, 1, 78, scrFoulOffenderSetup4, {162, kNone, 0}, 7, kNone, {}, 0, 0, 432, 1},
        {"booking, victim lying", 5, 3, 0, 0, 75, scrFoulOffenderSetup5, {157, kNone, 0}, 7, kNone, {}, 0, 0, 1120, 0},
        {"booking, victim standing", 5, 3, 0x8000, 1, 75, scrFoulOffenderSetup5, {154, kNone, 0}, 7, kNone, {}, 0, 0, 752, 1},
        {"warning, first walk", 6, 2, 0x800, 0, 76, scrFoulOffenderSetup6, {kNone, kWalk, 60}, 6, 67, {}, 0, 0, 0, 0},
        {"warning, second walk", 6, 2, 0x1000, 1, 76, scrFoulOffenderSetup6, {kNone, kWalk, 52}, 9, kNone, {}, 0, 0, 0, 1},
        {"warning, walk with the ball", 6, 2, 0x2000, 0, 76, scrFoulOffenderSetup6, {kNone, kWalk, 60}, 9, kNone, {}, 0, 0, 0, 0},
        {"warning, last walk", 6, 2, 0x4000, 1, 76, scrFoulOffenderSetup6, {kNone, kWalk, 0}, 6, 68, {}, 0, 0, 0, 1},
        {"fall, both in their motions", 7, 3, 0x8, 1, 73, scrFoulOffenderSetup7, {56, kNone, 0}, 10, kNone, {55, kNone, 0}, 50, 10, 0, 1},
        {"fall, first walk-up", 7, 3, 0x10, 0, 73, scrFoulOffenderSetup7, {kNone, kWalk, 2}, 10, kNone, {61, kNone, 0}, 50, 10, 0, 0},
        {"fall, second walk-up", 7, 3, 0x20, 1, 73, scrFoulOffenderSetup7, {kNone, kWalk, 44}, 10, kNone, {57, kNone, 0}, 50, 10, 0, 1},
        {"fall, last walk-up: unmirrored", 7, 3, 0x40, 1, 73, scrFoulOffenderSetup7, {kNone, kWalk, 48}, 10, kNone, {59, kNone, 0}, 50, 10, 0, 0},
        {"face-off after a plain foul", 8, 1, 0, 1, 76, scrFoulOffenderSetup8, {221, kNone, 0}, 11, kNone, {kNone, kWalk, 8}, 50, 11, 0, 1},
        {"face-off after a red", 8, 4, 0x80, 1, 82, scrFoulOffenderSetup8, {52, kNone, 0}, 11, kNone, {47, kNone, 0}, 50, 11, 0, 0},
        {"face-off after a second yellow", 8, 3, 0x100, 1, 83, scrFoulOffenderSetup8, {50, kNone, 0}, 11, kNone, {48, kNone, 0}, 50, 11, 0, 1},
        {"second reaction", 9, 1, 0, 0, 76, scrFoulOffenderSetup9, {kNone, kWalk, 34}, 6, 69, {}, 0, 0, 0, kNone},
    };
    for (const Case& c : cases) {
        SetUp();
        loadSet(c.set);
        FoulSceneState.kind = c.kind;
        FoulSceneState.foulClass = c.foulClass;
        FoulSceneState.joinBits = c.joinBits;
        FoulSceneState.quadrant = c.quadrant;
        // A fixed seed makes any draw inside a set-up come out the same on each run.
        mtSetRandomSeed(7);
        c.setup();
        expectPlays(off(), c.offender, "offender", c.what);
        EXPECT_EQ(off().actionState, ACT_50_FOUL_OFFENDER) << c.what;
        EXPECT_EQ(off().actionStep, c.offenderStep) << c.what;
        EXPECT_EQ(SceneActors[kOffender].role, 255) << c.what << ": a scripted part has no reaction role";
        if (c.reaction != kNone) {
            EXPECT_EQ(SceneActors[kOffender].reaction, c.reaction) << c.what;
        }
        expectPlays(vic(), c.victim, "victim", c.what);
        // The step is asked only together with the state, so a victimStep in a row with state 0
        // would go unnoticed.
        if (c.victimState) {
            EXPECT_EQ(vic().actionState, c.victimState) << c.what;
            EXPECT_EQ(vic().actionStep, c.victimStep) << c.what;
        }
        if (c.behindVictim > 0.0f) {
            EXPECT_NEAR(planar(off(), vic()), c.behindVictim, 1.0f) << c.what;
        }
        if (c.mirror != kNone) {
            EXPECT_EQ(off().motion->mirror, c.mirror) << c.what;
        }
    }
}

// The penalty walk-away faces up the pitch, less a draw of up to 4096; the
// face-off after a second yellow faces by his mirror flag.
TEST_F(FoulSetups, FixedFacingsOfTheScriptedParts) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint16_t foulClass, joinBits, quadrant;
        int set;
        float offenderX;
        void (*setup)();
        // Both ends are included. The penalty ranges are 4096 values wide, 15925 to 20020 and
        // 48685 to 52780; neither crosses the wrap at 65536, so plain comparisons are enough.
        // Equal ends demand one exact facing.
        uint16_t lo, hi;  // the offender's facing lies in [lo, hi]
    } cases[] = {
        {"penalty, offender at -x", 3, 3, 0, 0, 81, -9000.0f, scrFoulOffenderSetup3, 20020 - 4095, 20020},
        {"penalty, offender at +x", 3, 4, 0, 0, 81, 9000.0f, scrFoulOffenderSetup3, 52780 - 4095, 52780},
        {"face-off after a red", 8, 4, 0x80, 1, 82, 2000.0f, scrFoulOffenderSetup8, 27300, 27300},
        {"face-off after a second yellow, mirrored", 8, 3, 0x100, 1, 83, 2000.0f, scrFoulOffenderSetup8, 27664, 27664},
        {"face-off after a second yellow, unmirrored", 8, 3, 0x100, 0, 83, 2000.0f, scrFoulOffenderSetup8, 5096, 5096},
    };
    for (const Case& c : cases) {
        // Six seeds sample the penalty's draw, and for the face-offs they show that the facing
        // does not depend on the draw at all.
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SetUp();
            loadSet(c.set);
            // Has to come after SetUp, which puts him back at x 2000, and before the set-up, whose
            // penalty facing depends on the side of the pitch he is on.
            off().pos[0] = c.offenderX;
            FoulSceneState.kind = c.kind;
            FoulSceneState.foulClass = c.foulClass;
            FoulSceneState.joinBits = c.joinBits;
            FoulSceneState.quadrant = c.quadrant;
            mtSetRandomSeed(seed);
            c.setup();
            EXPECT_GE(off().facing, c.lo) << c.what << " seed " << seed;
            EXPECT_LE(off().facing, c.hi) << c.what << " seed " << seed;
        }
    }
}

// Covers two shapes of set-up: those that return the distance the referee keeps for the card, and
// those that return nothing.
TEST_F(FoulSetups, RefereeByKind) {
    // Every walk-in's distance of 64 frames at the fixture's play speed 1:
    // 64 x speed / 256.
    auto lead = [](float speed) { return 64.0f * speed / 256.0f; };
    struct Case {
        const char* what;
        uint8_t kind;
        uint16_t foulClass, joinBits;
        uint8_t flags, yellows;
        // Decides between standing and moving cards: with kind 1 and no bits or flags, 447 and
        // 1161 lead to scene motion 107 and distance 0, while the walk 1166 leads to 111 or 112.
        int refereeMotion;  // what he plays when the set-up runs
        // 3510 is 1510 from the offender and still takes the near card, 112 with distance 404;
        // 3511 is one unit further and takes 111 with distance 1510.
        float refereeX;     // his x (the offender stands at 2000)
        int set;
        // Each row fills exactly one of card and other and leaves the other one null.
        float (*card)();    // the set-ups that answer a distance
        void (*other)();
        Plays plays;
        uint16_t step;
        int32_t reaction;  // kNone: not asked
        int32_t speed;     // kNone: not asked
        // For a walk-in this is the card motion's own distance plus the approach: from far 1510 +
        // 64 x 4864 / 256 = 2726, from near 404 + 64 x 1664 / 256 = 820.
        float distance;    // the answer of a set-up that gives one
    } cases[] = {
        {"card after a plain foul", 7, 1, 0, 0, 0, 447, 4500, 73, scrFoulRefereeSetupCard, nullptr, {kNone, kWalk, 0}, 4, kNone, kNone, 0},
        {"card for the walker", 1, 3, 0x4, 0, 1, 447, 4500, 74, scrFoulRefereeSetupCard, nullptr, {127, kNone, 0}, 9, kNone, kNone, 0},
        {"card walked to from far", 1, 3, 0, 0x40, 1, 447, 4500, 74, scrFoulRefereeSetupCard, nullptr, {kNone, kJog, 34}, 5, 111, 4864, 1510 + lead(4864)},
        {"card walked to from near", 1, 3, 0, 0x40, 1, 447, 3000, 74, scrFoulRefereeSetupCard, nullptr, {kNone, kWalk, 64}, 5, 112, 1664, 404 + lead(1664)},
        {"card in the last fall", 7, 3, 0x40, 0, 1, 447, 4500, 73, scrFoulRefereeSetupCard, nullptr, {kNone, kWalk, 10}, 0, kNone, 1664, 0},
        {"second yellow", 2, 3, 0, 0, 2, 1166, 4500, 80, scrFoulRefereeSetupCard, nullptr, {110, kNone, 0}, 0, kNone, kNone, 1861},
        {"card standing", 1, 3, 0, 0, 1, 447, 4500, 74, scrFoulRefereeSetupCard, nullptr, {107, kNone, 0}, 0, kNone, kNone, 0},
        {"card standing in the other stand", 1, 3, 0, 0, 1, 1161, 4500, 74, scrFoulRefereeSetupCard, nullptr, {107, kNone, 0}, 0, kNone, kNone, 0},
        {"card on the move, near", 1, 3, 0, 0, 1, 1166, 3510, 74, scrFoulRefereeSetupCard, nullptr, {112, kNone, 0}, 0, kNone, kNone, 404},
        {"card on the move, just too far", 1, 3, 0, 0, 1, 1166, 3511, 74, scrFoulRefereeSetupCard, nullptr, {111, kNone, 0}, 0, kNone, kNone, 1510},
        {"red card on the move", 2, 4, 0, 0, 0, 1166, 4500, 80, scrFoulRefereeSetupCard, nullptr, {111, kNone, 0}, 0, kNone, kNone, 1510},
        {"penalty with a card: he runs in", 3, 3, 0, 0, 1, 447, 4500, 81, scrFoulRefereeSetup3, nullptr, {kNone, kJog, 14}, 7, kNone, 4352, 0},
        {"penalty after a plain foul: he points", 3, 1, 0, 0, 0, 447, 4500, 81, scrFoulRefereeSetup3, nullptr, {122, kNone, 0}, 7, kNone, kNone, 1024},
        {"injury", 4, 1, 0, 0, 0, 447, 4500, 78, nullptr, scrFoulRefereeSetup4, {kNone, kWalk, 42}, 8, kNone, 1664, 0},
        {"booking, victim lying: he runs in", 5, 3, 0, 0, 1, 447, 4500, 75, nullptr, scrFoulRefereeSetup5, {kNone, kRun, 0}, 8, 113, 4864, 0},
        {"booking, victim standing", 5, 3, 0x8000, 0, 1, 447, 4500, 75, nullptr, scrFoulRefereeSetup5, {112, kNone, 0}, 8, kNone, kNone, 0},
        {"warning, first walk", 6, 2, 0x800, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup6, {kNone, kWalk, 0}, 6, 105, 1664, 0},
        {"warning, second walk", 6, 2, 0x1000, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup6, {127, kNone, 0}, 9, kNone, kNone, 0},
        {"warning, walk with the ball", 6, 2, 0x2000, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup6, {127, kNone, 0}, 9, kNone, kNone, 0},
        {"warning, last walk", 6, 2, 0x4000, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup6, {kNone, kWalk, 34}, 6, 106, kNone, 0},
        {"face-off after a plain foul", 8, 1, 0, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup8, {kNone, kJog, 32}, 11, kNone, 4352, 0},
        {"face-off after a red", 8, 4, 0x80, 0, 0, 447, 4500, 82, nullptr, scrFoulRefereeSetup8, {kNone, kWalk, 28}, 11, kNone, 1664, 0},
        {"face-off after a second yellow", 8, 3, 0x100, 0, 2, 447, 4500, 83, nullptr, scrFoulRefereeSetup8, {kNone, kWalk, 58}, 11, kNone, kNone, 0},
        {"second reaction", 9, 1, 0, 0, 0, 447, 4500, 76, nullptr, scrFoulRefereeSetup9, {kNone, kJog, 26}, 6, 125, 4864, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        loadSet(c.set);
        FoulSceneState.kind = c.kind;
        FoulSceneState.foulClass = c.foulClass;
        FoulSceneState.joinBits = c.joinBits;
        FoulSceneState.flags = c.flags;
        // The count belongs to the offender's squad entry, not to FoulSceneState; the second
        // yellow row needs 2 here alongside foul class 3.
        mtPersonSquad(&off())->yellowCards = c.yellows;
        motions[0].motionId = c.refereeMotion;
        ref().pos[0] = c.refereeX;
        // Level with the offender in z, so the distance between them is simply refereeX - 2000.
        ref().pos[2] = -1000.0f;
        mtSetRandomSeed(5);
        // The comma expression runs the set-up without a result and yields 0, which is what those
        // rows hold as their distance.
        const float d = c.card ? c.card() : (c.other(), 0.0f);
        expectPlays(ref(), c.plays, "referee", c.what);
        EXPECT_EQ(ref().actionState, ACT_225_REFEREE_AT_FOUL) << c.what;
        EXPECT_EQ(ref().actionStep, c.step) << c.what;
        if (c.reaction != kNone) {
            EXPECT_EQ(SceneActors[0].reaction, c.reaction) << c.what;
        }
        if (c.speed != kNone) {
            EXPECT_EQ(ref().runSpeed, c.speed) << c.what;
        }
        EXPECT_FLOAT_EQ(d, c.distance) << c.what;
    }
}

// The face-off's referee set-up knows no other bits: with none of them he is
// left as he was.
TEST_F(FoulSetups, FaceOffWithoutItsBitsLeavesTheRefereeAlone) {
    loadSet(83);
    FoulSceneState.kind = 8;
    // The class matters: after a plain foul, class 1, the same set-up starts a jog even with no
    // bits set.
    FoulSceneState.foulClass = 3;
    motions[0].motionId = 447;
    // A frame other than 0 gives away a motion that was restarted under the same id.
    motions[0].frame = 12.0f;
    const float x = ref().pos[0], z = ref().pos[2];
    scrFoulRefereeSetup8();
    EXPECT_EQ(ref().actionState, ACT_224_REFEREE);
    EXPECT_EQ(ref().actionStep, 3);
    EXPECT_EQ(motions[0].motionId, 447);
    EXPECT_FLOAT_EQ(motions[0].frame, 12.0f);
    EXPECT_FLOAT_EQ(ref().pos[0], x);
    EXPECT_FLOAT_EQ(ref().pos[2], z);
}

}  // namespace
