// The shared scene person routines: turn rates, roles by facing, stride cues
// and the shot motions' scene cues.
#include <gtest/gtest.h>

#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "net/transport/padlink.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {

// Both fixtures work on this one person. The index picks his record in mtPersons and his scene
// context, so routines that take an index and routines that take a context see the same state.
constexpr int kPerson = 8;

// Tests here never play a motion. The person's record points at the fixture's own MotionCtrl, so a
// test writes motionId and frame directly and asks a routine for its answer at that moment.
class ScenePersonRoutines : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = &mtPersons[kPerson];
    SceneContext* c = scrGetContext(kPerson);
    void SetUp() override {
        mtClearSeqState();
        // A bank of its own: the walk, the stride and the shot motions the cues
        // are read in, long enough that a cue lands on a frame of its own.
        sysMotionBankReset();
        // At 68 frames one frame is about 147 of the 10000 positions, so position 9411 falls at
        // about frame 64 and a step of one frame leaves the cue. A much shorter count could put
        // neighbouring cues on the same frame.
        for (uint16_t id : {447, 908, 1166, 1167}) sysMotionBankPtr->frameCount[id] = 68;
        p->motion = &motion;
        motion = MotionCtrl{};
        motion.speed = 1.0f;
    }
    void TearDown() override {
        // The record is global and outlives the fixture, so a pointer left here would dangle once
        // the fixture's motion is destroyed.
        p->motion = nullptr;
        mtClearSeqState();
        sysMotionBankReset();
    }
};

TEST_F(ScenePersonRoutines, TurnStepSharesTheDifferenceOverTheSteps) {
    p->facing = 1000;
    // The difference is 8000, shared over 4 steps: 2000 a step.
    scrSetTurnStep(c, 9000, 4.0f);
    EXPECT_EQ(p->turnRate, 2000);
    scrSetTurnStep(c, 9000, 0.0f);  // no steps: the whole difference at once
    EXPECT_EQ(p->turnRate, 8000);
    scrSetTurnStep(c, 1000, 3.0f);
    EXPECT_EQ(p->turnRate, 0);
    p->facing = 65000;
    // The way passes through the wrap at 65536: 536 + 500 = 1036, and 1036 / 3 = 345.3 is stored
    // as 345. The plain difference of -64500 would turn him the long way and in the other
    // direction.
    scrSetTurnStep(c, 500, 3.0f);  // the shorter way round: 1036
    EXPECT_EQ(p->turnRate, 345);
}

TEST_F(ScenePersonRoutines, RolesSuitTheTurnTheSituationAsks) {
    struct Case { int situation; int role; uint16_t turn; int want; };
    // A full circle is 65536, so 100 degrees is 18204.4: 18204 is just below it and 18205 just
    // above. In the same way 110 degrees is 20024.9 and 70 degrees is 12743.1. 90 degrees is
    // exactly 16384, which does not count as above. Pairs of rows sit on both sides of a limit, so
    // a changed comparison or rounding shows up.
    const Case kCases[] = {
        {3, 0, 18205, 1},  {3, 0, 18204, 0},  // above 100 degrees
        {9, 45, 18204, 1}, {9, 45, 18205, 0}, // below 100 degrees
        {4, 1, 16385, 1},  {4, 1, 16384, 0},  // above 90
        {12, 6, 20025, 1}, {12, 6, 20024, 0}, // above 110
        {3, 61, 12743, 1}, {3, 61, 12744, 0}, // below 70
        {7, 3, 20025, 1},  {7, 3, 20024, 0},  {7, 29, 100, 1}, {7, 0, 0, 1},
        {4, 49, 18205, 1}, {4, 49, 18204, 0}, {12, 60, 18205, 1}, {12, 60, 18204, 0},
        {3, 27, 18204, 1}, {3, 27, 18205, 0},
        // one role, two rules: below 100 for the first group, above 90 in situation 7
        {3, 15, 18204, 1}, {3, 15, 18205, 0}, {7, 15, 16385, 1}, {7, 15, 16384, 0},
        {7, 47, 18205, 1}, {7, 47, 18204, 0},
        {6, 0, 0, 1},  // any other situation: always
        {3, 5, 0, 1},  // any other role: always
    };
    for (const Case& k : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(k.situation));
        // With facing at 0, wantDir is itself the turn that the role rule measures.
        p->facing = 0;
        p->wantDir = k.turn;
        EXPECT_EQ(scrRoleAvailable(c, k.role), k.want) << "situation " << k.situation << " role " << k.role;
    }
}

// A shot cue stays passed once reached: motion 216 in situation 7 answers 0 at frame 35 and 1 at
// 36 and 37. The situation matters as much as the frame, since 201 has a cue in 9 but not in 7,
// and 216 has none in 9 or 1.
TEST_F(ScenePersonRoutines, ShotCuesByFrameInTheirSituations) {
    struct Case { int situation; uint16_t motion; float frame; int want; };
    const Case kCases[] = {
        {7, 216, 35.0f, 0}, {7, 216, 36.0f, 1}, {7, 216, 37.0f, 1}, {8, 217, 28.0f, 1}, {8, 238, 62.0f, 1}, {7, 240, 52.0f, 1},
        {7, 201, 50.0f, 0}, {9, 201, 42.0f, 1}, {9, 201, 80.0f, 1},  {9, 201, 41.0f, 0}, {9, 238, 40.0f, 1},
        {9, 247, 47.0f, 0}, {9, 216, 36.0f, 0}, {1, 216, 36.0f, 0},
    };
    for (const Case& k : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(k.situation));
        motion.motionId = k.motion;
        motion.frame = k.frame;
        EXPECT_EQ(scrMotionCuePassed(kPerson), k.want) << k.situation << " " << k.motion << " at " << k.frame;
    }
    EXPECT_EQ(scrMotionCuePassed(40), 0);
}

// A scene runner's cue: the point of his walk or stride (in 1/10000 of the
// play section) that his role waits for, by situation and step.
TEST_F(ScenePersonRoutines, RunCueByRoleSituationAndStep) {
    // The step counts in situation 8, where steps 2 and 7 give cues even in motion 447, while at
    // step 0 the motion has to be a walk. In situation 7 the motion chooses the set of roles: 908
    // and 1166 are the walk, 1167 the stride.
    struct Case { const char* name; int situation, step; uint16_t motion; int role; int pos; };  // pos -1: no cue
    const Case kCases[] = {
        {"6: role 6 at the start", 6, 0, 908, 6, 0},
        {"6: role 51", 6, 0, 908, 51, 9411},
        {"6: role 8", 6, 0, 1166, 8, 9705},
        {"6: role 48", 6, 0, 908, 48, 5000},
        {"6: a role without a cue", 6, 0, 908, 3, -1},
        {"7 walking: role 30", 7, 0, 908, 30, 8529},
        {"7 walking: role 42", 7, 0, 1166, 42, 2058},
        {"7 striding: role 4", 7, 0, 1167, 4, 7647},
        {"7 striding: a walking role", 7, 0, 1167, 30, -1},
        {"7 in another motion", 7, 0, 447, 30, -1},
        {"8 step 2: role 1", 8, 2, 447, 1, 7352},
        {"8 step 2: role 2", 8, 2, 447, 2, 2058},
        {"8 step 7: role 31", 8, 7, 447, 31, 8750},
        {"8 step 7: role 28 at the start", 8, 7, 447, 28, 0},
        {"8 walking: role 35", 8, 0, 908, 35, 5000},
        {"8 walking: role 1 has a cue only in step 2", 8, 0, 908, 1, -1},
        {"8 in another motion", 8, 0, 447, 35, -1},
        {"30: role 2", 30, 0, 447, 2, 4705},
        {"30: role 1", 30, 0, 447, 1, -1},
        {"a situation without cues", 3, 0, 908, 6, -1},
    };
    for (const Case& k : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(k.situation));
        mtSetSeqState(SEQ_2_STEP, uint8_t(k.step));
        motion.motionId = k.motion;
        // The frame comes from the same conversion and bank that hold the cue's motion, so the
        // table can stay in positions. Rows without a cue are tried at the middle of the motion,
        // 5000, where the answer has to be 0 as well.
        const float at = float(sysMotionPosToFrame(k.motion, k.pos < 0 ? 5000 : k.pos, 0));
        motion.frame = at;
        EXPECT_EQ(scrRunCueReached(c, k.role), k.pos >= 0 ? 1 : 0) << k.name;
        // Unlike a shot cue, a run cue holds only on its own frame: one frame early or late
        // answers 0. For a cue at position 0 the early try is frame -1, which must not count as
        // the start.
        for (float off : {-1.0f, 1.0f}) {
            motion.frame = at + off;
            EXPECT_EQ(scrRunCueReached(c, k.role), 0) << k.name << " a frame off";
        }
    }
    p->motion = nullptr;
    EXPECT_EQ(scrRunCueReached(c, 6), 0) << "no motion";
}

TEST_F(ScenePersonRoutines, StandAndHoldMotions) {
    for (uint16_t id : {0, 302, 423, 447}) {
        motion.motionId = id;
        EXPECT_EQ(scrIsStandMotion(kPerson), 1) << id;
    }
    // Holding the ball and standing are separate groups, so each hold motion is also checked not
    // to be a stand.
    for (uint16_t id : {646, 676, 677, 680, 681}) {
        motion.motionId = id;
        EXPECT_EQ(scrIsBallHoldMotion(kPerson), 1) << id;
        EXPECT_EQ(scrIsStandMotion(kPerson), 0) << id;
    }
    motion.motionId = 1;
    EXPECT_EQ(scrIsBallHoldMotion(kPerson), 0);
}

}  // namespace

// Skip pads, catch endings and dive cues on a hand-made bank.
#include <memory>

#include "match/control/padcontrol.h"
#include "match/teamai/teamroutines.h"
#include "platform/win32/pad.h"

namespace {

// This fixture replaces the whole motion bank instead of resetting the shared one, so that a test
// can give single motions their own headers.
class SceneSkipAndCatch : public ::testing::Test {
protected:
    std::unique_ptr<MotionBank> bank = std::make_unique<MotionBank>();
    MotionBank* saved = nullptr;
    MotionCtrl motion{};
    MotionHeader header{};
    PersonRecord* p = &mtPersons[kPerson];
    void SetUp() override {
        // The old bank has to be remembered before the pointer is replaced, because TearDown puts
        // it back.
        saved = sysMotionBankPtr;
        *bank = MotionBank{};
        bank->baseFrameStep = 1.0f;
        for (int id = 0; id < MOTION_HEADER_IDS; id++) {
            // All ids share one blank header, so a lookup of any id below MOTION_HEADER_IDS finds
            // a header. A test that needs a follow-on must install a header of its own, as
            // changing the shared one would change every motion.
            bank->headers[id] = &header;
            bank->frameCount[id] = 60;
        }
        sysMotionBankPtr = bank.get();
        plPadControlReset();
        // 255 stands for a team without a leading pad.
        teamMainPad[0] = teamMainPad[1] = 255;
        for (PadRecord& r : padRecords) r = PadRecord{};
        scrSceneStateReset();
        p->motion = &motion;
        motion = MotionCtrl{};
        motion.speed = 1.0f;
        p->pos[0] = p->pos[2] = 0.0f;
    }
    void TearDown() override {
        p->motion = nullptr;
        // The hand-made bank is freed with the fixture, after TearDown, so the global pointer has
        // to leave it here.
        sysMotionBankPtr = saved;
        plPadControlReset();
        for (PadRecord& r : padRecords) r = PadRecord{};
    }
    static void drive(int record, uint8_t pad, uint8_t team, uint8_t person) {
        PadControlRecords[record].padSlot = pad;
        PadControlRecords[record].team = team;
        PadControlRecords[record].person = person;
    }
};

TEST_F(SceneSkipAndCatch, SkipPadsOfThePersonsTeam) {
    p->team = 1;
    // records is a running count: 3 fills records 0, 1 and 2. The last row shows the precedence,
    // because a pad that drives the person himself replaces the leading pad 2 and the team's pad 3
    // in the mask.
    struct Case { const char* what; uint8_t lead; int records; uint32_t want; };
    // Records: 0 pad 3 drives team 1 person 20; 1 pad 5 drives team 0; 2 pad 6 drives team 1 person kPerson.
    const Case kCases[] = {
        {"no pad for the team: any pad", 255, 0, 255},
        {"the team's leading pad", 2, 0, 1u << 2},
        {"leading pad and a pad on the team", 2, 1, (1u << 2) | (1u << 3)},
        {"a pad of the other team adds nothing", 255, 2, 1u << 3},
        {"the person's own pad alone", 2, 3, 1u << 6},
    };
    for (const Case& k : kCases) {
        plPadControlReset();
        teamMainPad[1] = k.lead;
        if (k.records >= 1) drive(0, 3, 1, 20);
        if (k.records >= 2) drive(1, 5, 0, 4);
        if (k.records >= 3) drive(2, 6, 1, kPerson);
        scrSetSkipPads(kPerson);
        EXPECT_EQ(SceneSkipPads, k.want) << k.what;
    }
    // A computer-run record (slot 8) is no pad.
    plPadControlReset();
    teamMainPad[1] = 255;
    // The record drives kPerson himself, so if the slot counted as a pad, its bit alone would make
    // the mask. Instead the mask falls back to any pad.
    drive(0, PAD_SLOT_COMPUTER, 1, kPerson);
    scrSetSkipPads(kPerson);
    EXPECT_EQ(SceneSkipPads, 255u);
}

// The answer is the pressed word of the lowest-numbered pad in the mask that has a press, not a
// mix of all of them.
TEST_F(SceneSkipAndCatch, SkipPressOfAPadInTheMask) {
    SceneSkipPads = (1u << 2) | (1u << 4);
    EXPECT_EQ(scrSkipPressed(), 0u);
    padRecords[3].pressed = 0x8;  // not in the mask
    EXPECT_EQ(scrSkipPressed(), 0u);
    padRecords[4].pressed = 0x1000;
    EXPECT_EQ(scrSkipPressed(), 0x1000u);
    padRecords[2].pressed = 0x8;  // pad order: pad 2 answers first
    EXPECT_EQ(scrSkipPressed(), 0x8u);
    // An empty mask is not only read as any pad: the call also stores 255 in SceneSkipPads, as the
    // last check shows.
    SceneSkipPads = 0;  // none set: any pad
    EXPECT_EQ(scrSkipPressed(), 0x8u);
    EXPECT_EQ(SceneSkipPads, 255u);
}

// Online the mask's pads are not read: the skip both sides agree on answers
// as button 3, and nothing else does.
TEST_F(SceneSkipAndCatch, OnlineSkipIsTheAgreedOne) {
    SceneSkipPads = 0;
    // Both presses stay on through all rows, so the rows that want 0 prove that the pads are left
    // out online.
    padRecords[2].pressed = 0x1000;
    padRecords[0].pressed = 0x8;
    struct Case { const char* what; int role; uint8_t situation; uint32_t flags0, flags1; uint32_t want; };
    const Case kCases[] = {
        {"host, nothing agreed", 1, 0, 0x2, 0, 0},
        {"host, 0x2 on both", 1, 0, 0x2, 0x2, 0x8},
        {"client, replay, 0x4 on both", 2, 11, 0x4, 0x4, 0x8},
        {"client, replay, 0x4 on the own side only", 2, 11, 0, 0x4, 0},
    };
    for (const Case& k : kCases) {
        // The reset comes first so that the role and flags of the row before cannot count as an
        // agreement in this one.
        netInterimReset();
        netInterimSetRole(k.role);
        mtSetSeqState(SEQ_1_SITUATION, k.situation);
        netPutSideFlags(0, k.flags0);
        netPutSideFlags(1, k.flags1);
        EXPECT_EQ(scrSkipPressed(), k.want) << k.what;
        EXPECT_EQ(SceneSkipPads, 255u) << k.what;
    }
    netInterimReset();
    mtClearSeqState();
    EXPECT_EQ(scrSkipPressed(), 0x8u);  // offline pad 0 answers first again
}

TEST_F(SceneSkipAndCatch, CatchMotionsEndIntoTheStand) {
    struct Case { uint16_t motion; bool ended; int want; uint16_t after; };
    const Case kCases[] = {
        {630, false, 1, MOTION_STAND}, {678, false, 1, MOTION_STAND}, {646, false, 0, 646},
        {681, true, 1, MOTION_STAND},  {447, true, 0, 447},           {631, false, 0, 631},
        // every catch ends at once, every hold once its motion has ended
        {645, false, 1, MOTION_STAND}, {650, false, 1, MOTION_STAND}, {664, false, 1, MOTION_STAND},
        {665, false, 1, MOTION_STAND}, {666, false, 1, MOTION_STAND}, {670, false, 1, MOTION_STAND},
        {674, false, 1, MOTION_STAND}, {675, false, 1, MOTION_STAND},
        {676, true, 1, MOTION_STAND},  {677, true, 1, MOTION_STAND},  {680, true, 1, MOTION_STAND},
        {676, false, 0, 676},
        // their neighbours are no catch
        {644, false, 0, 644}, {651, false, 0, 651}, {663, false, 0, 663}, {667, false, 0, 667}, {679, false, 0, 679},
    };
    for (const Case& k : kCases) {
        // A row that ends the motion leaves the stand running, and an ended row leaves its
        // playCount set, so each row starts from a fresh control.
        motion = MotionCtrl{};
        motion.motionId = k.motion;
        // Frame 30 is the middle of the 60-frame motions, so only playCount can mark a hold as
        // ended.
        motion.frame = 30.0f;
        motion.speed = 1.0f;
        if (k.ended) motion.playCount = MOTION_ENDED;
        EXPECT_EQ(scrEndCatchMotion(kPerson), k.want) << k.motion;
        EXPECT_EQ(motion.motionId, k.after) << k.motion;
    }
}

// The early cues are open before a frame, not after it: 647 to 649 at frame 3 but no longer at 4,
// 660 to 663 at 5 but no longer at 6. Motions 620 and 965 answer near the end instead, 620 at 57
// but not at 56 of 60. A person over the goal line beside the goal gets 0 even inside his cue.
TEST_F(SceneSkipAndCatch, DiveMotionsReachTheirCue) {
    struct Case { uint16_t motion; float frame; float x, z; int want; };
    const Case kCases[] = {
        {648, 3.0f, 0, 0, 1},    {648, 4.0f, 0, 0, 0},    {662, 5.0f, 0, 0, 1},   {662, 6.0f, 0, 0, 0},
        {620, 57.0f, 0, 0, 1},   {620, 56.0f, 0, 0, 0},   {965, 57.0f, 0, 0, 1},  {319, 59.0f, 0, 0, 0},
        {620, 57.0f, 13500.0f, 600.0f, 1},                // in the goal mouth
        {620, 57.0f, 13500.0f, 700.0f, 0},                // beyond the line beside the goal
        {648, 3.0f, -13500.0f, -672.0f, 0},
        // both ends of each early-cue range, and just outside them
        {647, 3.0f, 0, 0, 1},    {649, 3.0f, 0, 0, 1},    {646, 3.0f, 0, 0, 0},   {650, 3.0f, 0, 0, 0},
        {660, 5.0f, 0, 0, 1},    {663, 5.0f, 0, 0, 1},    {659, 5.0f, 0, 0, 0},   {664, 5.0f, 0, 0, 0},
    };
    for (const Case& k : kCases) {
        motion.motionId = k.motion;
        motion.frame = k.frame;
        p->pos[0] = k.x;
        p->pos[2] = k.z;
        EXPECT_EQ(scrIsDiveMotionDone(kPerson), k.want) << k.motion << " at " << k.frame << " x " << k.x;
    }
}

TEST_F(SceneSkipAndCatch, FinishToStandWalksOnOrStandsUp) {
    MotionHeader walkOn{};
    // Motion 908 is a walk, and finishing into it gives 1166, the other id that the run cues treat
    // as walking.
    walkOn.followId = 908;
    walkOn.followPos = 5000;
    bank->headers[700] = &walkOn;
    sysMotionStart(&motion, 700, 10);
    scrMotionFinishToStand(scrGetContext(kPerson));
    EXPECT_EQ(motion.motionId, 1166);
    // A follow-on of the stand gives the stand-up motion.
    MotionHeader toStand{};
    // 423 is one of the stand motions, so the finish goes through 1161 rather than straight to
    // 423.
    toStand.followId = 423;
    bank->headers[701] = &toStand;
    // The first finish left the control in 1166, so motion 701 has to be started for its header to
    // be the one that is followed.
    sysMotionStart(&motion, 701, 10);
    scrMotionFinishToStand(scrGetContext(kPerson));
    EXPECT_EQ(motion.motionId, 1161);
}

}  // namespace
