// The escape pickers: which list a kind tries, the lines of the pitch, the
// list set, the facing list at a threat limit and the complete choice.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "match/ai/plans/plan.h"
#include "match/actions/ballcontact.h"
#include "match/ai/dribbledir.h"
#include "match/camera/aireads/casecalls.h"
#include "match/camera/replay/playcapture.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/pitchreset.h"
#include "support/reset.h"

namespace {

class EscapePick : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9PitchReset();
        plEscapeReset();
        plSectorCacheReset();
        PlayCaptureFlag = 0;
        std::memset(TeamAttackWeights, 0, sizeof TeamAttackWeights);
        std::memset(aiRunOctantDir, 0, sizeof aiRunOctantDir);
        for (int i = 1; i < MT_PERSONS; i++) {
            place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
            mtPersons[i].formationPos = uint8_t(1 + (i - 1) % 11);
        }
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
    }
    void TearDown() override {
        for (PersonRecord& q : mtPersons) q.motion = nullptr;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        aiHolderLevel = 0;  // the level a match starts with
    }
    PersonRecord* place(int i, float x, float z, bool active = true) {
        PersonRecord* q = &mtPersons[i];
        q->motion = &ctrl[i];
        ctrl[i].active = active ? 1 : 0;
        q->actionState = active ? 1 : 255;
        q->pos[0] = x;
        q->pos[2] = z;
        q->vel[0] = q->vel[1] = 0.0f;
        q->squadSlot = uint8_t((i - 1) % 11);
        SquadParamRecord* r = mtPersonSquad(q);
        r->usable = 1;
        r->unavailable = 0;
        return q;
    }
    // The play's focus (and the ball) at x, z.
    static void focusAt(float x, float z = 0.0f) {
        KickLandingPoint[0] = int32_t(x);
        KickLandingPoint[1] = int32_t(z);
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
    }
    static void threats(uint8_t all) { std::memset(ThreatMap, all, 8); }
    // The per-frame senses of every player: distances, angles, sorted lists.
    static void senses() {
        plSectorCacheReset();
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    }
};

// Each list starts with its own octant, so the first free octant of an empty
// map names the list a kind picked: L0 0, L1 4, L2 7, L3 1, L4 5, L5 3, L6 2, L7 6.
TEST_F(EscapePick, KindPicksTheList) {
    struct Opp { float x, z; };
    struct Case {
        const char* name;
        int person, kind;
        uint16_t facing;
        uint8_t mode;  // EscapeListMode
        bool flagged;
        std::vector<Opp> opps;  // positions relative to the person
        int firstOctant;
    };
    // At facing 32768 a close opponent at (-300, 300) stands on the growing
    // side (a), one at (-300, -300) on the other (b); at facing 0 (300, -300) is a.
    const std::vector<Case> cases = {
        {"default side 0", 5, 9, 0, 0, false, {}, 0},
        {"default side 1", 16, 9, 0, 0, false, {}, 4},
        {"kind 2 side 0", 5, 2, 0, 0, false, {}, 4},
        {"kind 2 side 1", 16, 2, 0, 0, false, {}, 0},
        {"kind 3 side 0", 5, 3, 0, 0, false, {}, 2},
        {"kind 3 side 0 flagged", 5, 3, 0, 0, true, {}, 1},
        {"kind 3 side 1", 16, 3, 0, 0, false, {}, 6},
        {"kind 3 side 1 flagged", 16, 3, 0, 0, true, {}, 5},
        {"kind 4 side 0", 5, 4, 0, 0, false, {}, 6},
        {"kind 4 side 0 flagged", 5, 4, 0, 0, true, {}, 7},
        {"kind 4 side 1", 16, 4, 0, 0, false, {}, 2},
        {"kind 4 side 1 flagged", 16, 4, 0, 0, true, {}, 3},
        {"kind 1 nobody within 2048, side 0", 5, 1, 32768, 0, false, {{2100, 0}}, 0},
        {"kind 1 nobody within 2048, side 1", 16, 1, 0, 0, false, {{2100, 0}}, 4},
        {"kind 1 ahead, side 0", 5, 1, 0, 0, false, {{1500, 0}}, 0},
        {"kind 1 to the left", 5, 1, 16384, 0, false, {{1500, 0}}, 2},
        {"kind 1 to the right", 5, 1, 45056, 0, false, {{1500, 0}}, 6},
        {"kind 1, sector 5", 5, 1, 20480 + 4095, 0, false, {{1500, 0}}, 2},
        {"kind 1, sector 6", 5, 1, 24576, 0, false, {{1500, 0}}, 3},
        {"kind 1, sector 13", 5, 1, 53248 + 4095, 0, false, {{1500, 0}}, 6},
        {"kind 1, sector 14", 5, 1, 57344, 0, false, {{1500, 0}}, 0},
        {"side 1, sector 14", 16, 1, 57344, 0, false, {{1500, 0}}, 1},
        {"side 1, sector 2", 16, 1, 8192 + 4095, 0, false, {{1500, 0}}, 1},
        {"side 1, sector 3", 16, 1, 12288, 0, false, {{1500, 0}}, 2},
        {"side 0 back, none close, mode 0", 5, 1, 32768, 0, false, {{1500, 0}}, 3},
        {"side 0 back, none close, mode 1", 5, 1, 32768, 1, false, {{1500, 0}}, 5},
        {"side 0 back, b only", 5, 1, 32768, 0, false, {{-300, -300}}, 5},
        {"side 0 back, a and b", 5, 1, 32768, 0, false, {{-300, 300}, {-300, -300}}, 4},
        {"side 0 back, a only", 5, 1, 32768, 1, false, {{-300, 300}}, 3},
        {"side 1 ahead, none close, mode 0", 16, 1, 0, 0, false, {{1500, 0}}, 1},
        {"side 1 ahead, none close, mode 1", 16, 1, 0, 1, false, {{1500, 0}}, 7},
        {"side 1 ahead, b only, mode 1", 16, 1, 0, 1, false, {{300, 300}}, 1},
        {"side 1 ahead, a and b", 16, 1, 0, 0, false, {{300, -300}, {300, 300}}, 0},
        {"side 1 ahead, a only", 16, 1, 0, 0, false, {{300, -300}}, 7},
        {"side 1 back", 16, 1, 32768, 0, false, {{-300, 300}}, 4},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(c.person, 0.0f, 0.0f);
        p->facing = c.facing;
        const int first = c.person <= 11 ? 12 : 1;
        for (size_t k = 0; k < c.opps.size(); k++) place(first + 2 + int(k), c.opps[k].x, c.opps[k].z);
        senses();
        plSetEscapeLists(255);
        plSetEscapeLists(c.mode);
        std::memset(ThreatMap, 0, 8);
        PlayCaptureFlag = 0;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        if (c.flagged) mtPlayCase->sideFlag[p->side] = 1;
        EXPECT_EQ(plFreeDirFromList(c.person, c.kind, 1, 0), c.firstOctant * 8192) << c.name;
        if (c.flagged) {
            mtPlayCase->sideFlag[p->side] = 0;
            mtPlayCase->sideFlag[p->side ^ 1] = 1;
            EXPECT_NE(plFreeDirFromList(c.person, c.kind, 1, 0), c.firstOctant * 8192) << c.name << ": the other side's flag";
            mtPlayCase->sideFlag[p->side ^ 1] = 0;
            PlayCaptureFlag = 1;
            EXPECT_EQ(plFreeDirFromList(c.person, c.kind, 1, 0), c.firstOctant * 8192) << c.name << ": the capture flag";
        }
    }
}

TEST_F(EscapePick, FromListPrefersAStrictlyFreerNext) {
    place(5, 0.0f, 0.0f);
    senses();
    plSetEscapeLists(0);  // L0 = 0, 1, 7, 2, 6, 3, 5, 4
    struct Case { std::array<uint8_t, 8> threats; int n, limit; uint16_t want; };
    const Case cases[] = {
        {{40, 10, 0, 0, 0, 0, 0, 0}, 8, 50, 8192},         // the next acceptable one is freer
        {{40, 40, 0, 0, 0, 0, 0, 0}, 8, 50, 0},            // a tie keeps the first
        {{40, 60, 0, 0, 0, 0, 0, 10}, 8, 50, 7 * 8192},    // the next acceptable, past a busy one
        {{40, 10, 0, 0, 0, 0, 0, 0}, 1, 50, 0},            // only the first n count
        {{60, 60, 30, 0, 0, 0, 0, 60}, 3, 50, ESCAPE_NONE},
        {{60, 60, 0, 0, 0, 0, 0, 20}, 8, 50, 2 * 8192},    // 7 is the first acceptable, 2 after it is freer
    };
    for (const Case& c : cases) {
        std::memcpy(ThreatMap, c.threats.data(), 8);
        EXPECT_EQ(plFreeDirFromList(5, 9, c.n, c.limit), c.want) << int(c.threats[0]) << " n " << c.n;
    }
}

TEST_F(EscapePick, LinesSteerTheDirection) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing, dir;
        int32_t looseSpeed;  // nobody has the ball and it runs at this speed (0: someone has it)
        bool blocker;
        uint16_t want;
    };
    // From (0, 8300) the attacked goal centre lies 5792 up from +x: cut in at most 8192.
    const uint16_t toGoal = uint16_t(mtAngleTo(0.0f, 8300.0f, 13465.0f, 0.0f));
    ASSERT_LT(toGoal, 8192);
    const Case cases[] = {
        {"none stays none", 0, -7500, 0, ESCAPE_NONE, 0, false, ESCAPE_NONE},
        {"up the top line, turned to -x", 0, -7500, 0, 16384, 0, false, 32768},
        {"up the top line, leaning back", 0, -7500, 49152, 12384, 0, false, 0},
        {"up the top line, leaning forward", 0, -7500, 0, 20384, 0, false, 32768},
        {"short of the top line", 0, -7449, 0, 16384, 0, false, 16384},
        {"near the facing", 0, -7500, 8192, 16384, 0, false, 16384},
        {"down the bottom line", 0, 7500, 16384, 49152, 0, false, 0},
        {"down the bottom line, leaning back", 0, 7500, 16384, 45152, 0, false, 32768},
        {"fast loose ball at the touch line", 0, 8300, 0, 0, 30000, false, toGoal},
        {"loose ball just fast enough", 0, 8300, 0, 0, 24577, false, toGoal},
        {"loose ball at 24576 is not fast", 0, 8300, 0, 0, 24576, false, 0},
        {"fast loose ball at 8217 from the middle", 0, 8217, 0, 0, 30000, false, 0},
        {"the cut-in lane is taken", 0, 8300, 0, 0, 30000, true, 0},
        {"not along the heading", 0, 8300, 0, 100, 30000, false, 100},
        {"someone has the ball", 0, 8300, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, c.x, c.z);
        p->facing = c.facing;
        p->refDir = 0;
        if (c.blocker) place(14, c.x + 800.0f, c.z - 400.0f);
        senses();
        BallHolder = BallOwner = c.looseSpeed ? 0 : 5;
        mtBall->speed = c.looseSpeed;
        EXPECT_EQ(plAdjustDirAtLines(5, c.dir), c.want) << c.name;
    }
}

TEST_F(EscapePick, FacingListAtALimitAndItsFallback) {
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    struct Case { int person; uint16_t facing; uint16_t want; };
    const Case cases[] = {
        {5, 16384, 8192},  {5, 49152, 57344}, {5, 32768, 32768}, {5, 0, 0},     {5, 8191, 0},
        {16, 16384, 24576}, {16, 49152, 40960}, {16, 0, 0},      {16, 32768, 32768},
    };
    for (const Case& c : cases) {
        PersonRecord* p = place(c.person, 0.0f, 0.0f);
        p->facing = c.facing;
        threats(0);
        EXPECT_EQ(plFreeDirForLimit(c.person, 0), c.want) << c.person << " facing " << c.facing;
        place(c.person, 0.0f, 20000.0f + 600.0f * float(c.person), false);
    }
    // Only octant 4 free, outside the first four of L0: a limit of 2 or more
    // falls back on the direction to the goal, which finds it; 0 does not.
    PersonRecord* p = place(5, 0.0f, 0.0f);
    p->facing = 0;
    p->oppGoalDir = 32768;
    threats(99);
    ThreatMap[4] = 0;
    EXPECT_EQ(plFreeDirForLimit(5, 0), ESCAPE_NONE);
    EXPECT_EQ(plFreeDirForLimit(5, 1), ESCAPE_NONE);
    EXPECT_EQ(plFreeDirForLimit(5, 2), 32768);
    p->oppGoalDir = 0;  // the goal and the facing are both blocked
    BallHolder = 5;     // a held ball: his run angle is the facing, blocked too
    EXPECT_EQ(plFreeDirForLimit(5, 30), ESCAPE_NONE);
    BallHolder = 0;     // a loose ball: the run angle finds the free octant
    EXPECT_EQ(plFreeDirForLimit(5, 30), 32768);
}

TEST_F(EscapePick, ChooseTurnsBackPastACloseMarker) {
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    struct Case { const char* name; bool holder; uint16_t facing; float behindX, behindZ; uint16_t want; };
    // Fall-through: L1 = 4, 3, 5, 2 with octant 4 taken gives 3.
    const Case cases[] = {
        {"free behind", false, 32768, 0, 0, 32768},
        {"facing 24576 off the heading", false, 24576, 0, 0, 32768},
        {"facing 24575 off: L3 gives 1", false, 24575, 0, 0, 8192},
        {"someone has the ball", true, 32768, 0, 0, 24576},
        {"a second opponent behind", false, 32768, -4900, 0, 24576},
        // 60/256 of a turn off the way back, 640 away: only the wide close sector sees him.
        {"a second opponent close, off to the side", false, 32768, -4062, -637, 24576},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, -4000.0f, 0.0f);
        p->facing = c.facing;
        p->refDir = 0;
        place(14, -3300.0f, 0.0f);  // 700 ahead along the heading
        if (c.behindX != 0) place(15, c.behindX, c.behindZ);
        focusAt(-5000.0f);
        senses();
        BallHolder = BallOwner = c.holder ? 5 : 0;
        threats(0);
        ThreatMap[4] = 99;
        EXPECT_EQ(plChooseEscapeDir(5), c.want) << c.name;
    }
}

// The aim is the ball holder's dribble choice: the first free octant of the
// forward list (0 for side 0 on an empty map, 8192 with octant 0 shut).
TEST_F(EscapePick, ChooseTakesTheSideAim) {
    struct Case { const char* name; float x, z, ballUp; uint16_t facing; bool shutAhead; uint16_t want; };
    const Case cases[] = {
        {"low ball", 4000, 0, 28, 32768, false, 0},
        {"high ball, aim away, mid-pitch", 4000, 0, 300, 32768, false, 0},
        {"high ball, aim away, at the goal line", 12800, 0, 300, 32768, false, ESCAPE_NONE},
        {"high ball, aim away, at the touch line", 4000, 8000, 300, 32768, false, ESCAPE_NONE},
        {"high ball, aim ahead, at the goal line", 12800, 0, 300, 0, false, 0},
        {"high ball, the way ahead shut: the next octant", 4000, 0, 300, 0, true, 8192},
    };
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    aiHolderLevel = 0;
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, c.x, c.z);
        p->facing = c.facing;
        p->refDir = 0;
        senses();
        focusAt(5000.0f);
        mtBall->pos[1] = -c.ballUp;
        aiRunOctantDir[0] = 40000;  // not an octant: the choice must overwrite it
        threats(0);
        if (c.shutAhead) ThreatMap[0] = 99;
        EXPECT_EQ(plChooseEscapeDir(5), c.want) << c.name;
        EXPECT_EQ(aiRunOctantDir[0], c.shutAhead ? 8192 : 0) << c.name;
    }
}

TEST_F(EscapePick, ChooseNearTheLinesWhenEverythingIsBusy) {
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    struct Case { const char* name; float x, z; uint16_t facing, refDir; bool holder; uint16_t want; };
    const Case cases[] = {
        {"own goal line, facing it", -12800, 0, 32768, 32768, true, 22528},
        {"attacked goal line", 12800, 0, 0, 0, true, 55296},
        {"top line, loose ball", 0, -8000, 16384, 0, false, 49152},
        {"top line, along the heading", 0, -8000, 16384, 0, true, 0},
        {"top line, back off the heading", 0, -8000, 16384, 40000, true, 7232},
        {"bottom line, loose ball", 0, 8000, 49152, 0, false, 16384},
        {"mid-pitch", 0, 0, 16384, 0, true, 16384},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, c.x, c.z);
        p->facing = c.facing;
        p->refDir = c.refDir;
        senses();
        focusAt(0.0f);
        BallHolder = BallOwner = c.holder ? 5 : 0;
        threats(80);  // nothing at 75 or below: every limit fails
        EXPECT_EQ(plChooseEscapeDir(5), c.want) << c.name;
    }
    threats(99);
    EXPECT_EQ(plChooseEscapeDir(5), 16384) << "all blocked: the facing still serves, flagged blocked";
}

TEST_F(EscapePick, ChooseRunsStraightAwayFromTheFirstOpponent) {
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    // Facing 16384, side 0 tries L3 = 1, 0, 2, 7: only 7 is free, 24576 off the facing.
    struct Case { const char* name; float oppX; bool holder; bool blocker; uint16_t want; };
    const Case cases[] = {
        {"opponent close behind", -1000, false, false, 0},
        {"opponent 2048 away", -2048, false, false, 57344},
        {"someone has the ball", -1000, true, false, 57344},
        {"the way away is taken", -1000, false, true, 57344},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, 0.0f, 0.0f);
        p->facing = 16384;
        place(14, c.oppX, 0.0f);
        if (c.blocker) place(15, 2500.0f, 0.0f);
        taiSideActivePair[1][0] = 14;
        senses();
        focusAt(0.0f);
        BallHolder = BallOwner = c.holder ? 5 : 0;
        threats(99);
        ThreatMap[7] = 0;
        EXPECT_EQ(plChooseEscapeDir(5), c.want) << c.name;
    }
}

TEST_F(EscapePick, ListSetByHalfPeriodAndAttackWeights) {
    PersonRecord* p = place(5, 0.0f, 0.0f);
    senses();
    focusAt(-100.0f);  // not in the attacked half: no attack-half draw
    plSetEscapeLists(0);
    plPickEscapeLists(5, 2);
    EXPECT_EQ(EscapeListMode, 1) << "mode 2 on the top half";
    p->pos[2] = 10.0f;
    plPickEscapeLists(5, 2);
    EXPECT_EQ(EscapeListMode, 0) << "mode 2 on the bottom half";
    p->pos[2] = 0.0f;

    // Mode 0 acts on its period only: (189 - 10 x 0 - 0) x 2 = 378 frames.
    aiHolderLevel = 0;
    mtPersonSquad(p)->ability[3] = 0;
    mtSetRandomSeed(1234);
    mtFrameCounter = 377;
    plPickEscapeLists(5, 0);
    EXPECT_EQ(mtGetRandomSeed(), 1234u) << "off the period nothing is drawn";
    mtFrameCounter = uint32_t(taiFramesToSteps(378));
    plPickEscapeLists(5, 0);
    EXPECT_NE(mtGetRandomSeed(), 1234u) << "on the period the one-in-32 test draws";
    // An edited ability above 100 at a high level makes the period 0 or
    // less: (189 - 60 - 138) x 2 = -18 frames. No frame is on it, not even
    // frame 0, and nothing divides by it.
    aiHolderLevel = 6;
    mtPersonSquad(p)->ability[3] = 127;
    for (uint32_t frame : {0u, 18u, 378u}) {
        mtSetRandomSeed(1234);
        mtFrameCounter = frame;
        EscapeListMode = 0;
        plPickEscapeLists(5, 0);
        EXPECT_EQ(mtGetRandomSeed(), 1234u) << "no period: frame " << frame;
        EXPECT_EQ(EscapeListMode, 0) << "frame " << frame;
    }
    aiHolderLevel = 0;
    mtPersonSquad(p)->ability[3] = 0;

    struct Case { int person; std::array<uint8_t, 3> w; float z; uint8_t startMode, want; int draws; };
    const Case cases[] = {
        {5, {10, 0, 0}, 0, 0, 1, 1},
        {5, {0, 10, 0}, 0, 1, 0, 1},
        {16, {10, 0, 0}, 0, 1, 0, 1},
        {16, {0, 10, 0}, 0, 0, 1, 1},
        {5, {10, 0, 0}, 2344, 0, 0, 2},   // wide of the middle: the weights pass, the 1-in-32 test draws
        {5, {0, 0, 10}, 0, 1, 1, 2},     // the third weight chooses nothing
        {5, {0, 0, 0}, 0, 0, 0, 1},       // no weights: no draw for them
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* q = place(c.person, 0.0f, c.z);
        senses();
        focusAt(q->side ? 100.0f : -100.0f);
        std::memcpy(TeamAttackWeights[q->team], c.w.data(), 3);
        plSetEscapeLists(c.startMode);
        mtSetRandomSeed(99);
        plPickEscapeLists(c.person, 1);
        const uint32_t after = mtGetRandomSeed();
        EXPECT_EQ(EscapeListMode, c.want) << c.person << " w " << int(c.w[0]) << int(c.w[1]) << int(c.w[2]) << " z " << c.z;
        mtSetRandomSeed(99);
        for (int k = 0; k < c.draws; k++) mtRandom(10);
        EXPECT_EQ(after, mtGetRandomSeed()) << "draws " << c.draws;
        std::memset(TeamAttackWeights, 0, sizeof TeamAttackWeights);
    }
}

// A seed whose next draws of the given bounds answer as wanted (zero or not).
uint32_t seedFor(std::vector<std::pair<int32_t, bool>> draws) {
    for (uint32_t seed = 1; seed < 100000; seed++) {
        mtSetRandomSeed(seed);
        bool ok = true;
        for (const auto& [bound, zero] : draws) ok = ok && ((mtRandom(bound) == 0) == zero);
        if (ok) return seed;
    }
    return 0;
}

TEST_F(EscapePick, ListSetByTheAttackHalfDrawAndTheOneInThirtyTwo) {
    // In the attacked half a draw of (rescale(127, 40) = 145) / 10 = 14 that is
    // not 0 turns the lists by the facing; a 0 lets the later tests decide.
    struct Case { const char* name; bool attackDrawZero; uint16_t facing; float z; uint8_t level; uint8_t start, want; };
    const Case cases[] = {
        {"facing up the pitch", false, 16384, 0, 3, 0, 1},
        {"facing down the pitch", false, 49152, 0, 3, 1, 0},
        {"the draw is 0", true, 16384, 0, 3, 0, 0},
        {"level 0", false, 16384, 0, 0, 0, 0},
        {"up the pitch but at 5657", false, 16384, 5657, 3, 0, 0},
        {"facing along", false, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        PersonRecord* p = place(5, 0.0f, c.z);
        p->facing = c.facing;
        mtPersonSquad(p)->ability[2] = 127u << 14;
        senses();
        focusAt(3000.0f);
        aiHolderLevel = c.level;
        plSetEscapeLists(c.start);
        // Draws: the attack-half one (when the level allows it comes first), then the 1-in-32 (not 0).
        const uint32_t seed = seedFor({{14, c.attackDrawZero}, {32, false}});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        plPickEscapeLists(5, 1);
        EXPECT_EQ(EscapeListMode, c.want) << c.name;
    }

    // One time in 32, a player wide of the middle with room back toward it
    // (16384 points along -z) takes the lists of that side.
    struct Wide { const char* name; float z; bool drawZero; bool blocker; uint8_t start, want; };
    const Wide wides[] = {
        {"below the middle, room to go", 3000, true, false, 1, 0},
        {"above the middle, room to go", -3000, true, false, 0, 1},
        {"the draw is not 0", 3000, false, false, 1, 1},
        {"an opponent in the way", 3000, true, true, 1, 1},
        {"above the middle, an opponent in the way", -3000, true, true, 0, 0},
        {"at 2344", 2344, true, false, 1, 1},
    };
    for (const Wide& w : wides) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, 0.0f, w.z);
        p->facing = 0;
        // The field zone 0 spans 4096: an opponent 1000 toward the line closes both sectors.
        if (w.blocker) place(14, 0.0f, w.z + (w.z > 0 ? -1000.0f : 1000.0f));
        senses();
        focusAt(-100.0f);
        mtPersons[5].fieldZone = 0;
        plSetEscapeLists(w.start);
        const uint32_t seed = seedFor({{32, w.drawZero}});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        plPickEscapeLists(5, 1);
        EXPECT_EQ(EscapeListMode, w.want) << w.name;
    }
}

// Near the middle a team-mate level or ahead chooses the side only while the
// mate test of the records holds; without it the step passes on and (with the
// one-in-32 draw not 0) the lists stay as they were.
TEST_F(EscapePick, AMateAheadDecidesNothingWithoutTheMateTest) {
    struct Case { const char* name; float mateX, mateZ; uint8_t start; };
    const Case cases[] = {
        {"a mate straight ahead (lists 1 if he decided)", 1000, 0, 0},
        {"a mate up the pitch (lists 0 if he decided)", 0, -1000, 1},
        {"a mate 2000 behind (lists 1 if he decided)", -2000, 0, 0},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        PersonRecord* p = place(5, 0.0f, 0.0f);
        p->facing = 0;
        place(6, c.mateX, c.mateZ);
        senses();
        focusAt(-100.0f);  // not in the attacked half: no attack-half draw
        ASSERT_EQ(recLaneTest(5), 0) << c.name;
        plSetEscapeLists(c.start);
        const uint32_t seed = seedFor({{32, false}});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        plPickEscapeLists(5, 1);
        EXPECT_EQ(EscapeListMode, c.start) << c.name;
    }
}

}  // namespace
