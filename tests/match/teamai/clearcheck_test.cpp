// The holder's clearance check on a hand-placed pitch: the way ahead open
// enough for his skill, the ball's focus, a fast ball into his own box, being
// pressed deep and central, the keeper with opponents in front, the wide man
// facing his touch line, pressure near his own goal by level, the back line as
// the other side's first man comes, and the ball about to run out.
#include <gtest/gtest.h>

#include <cstring>

#include "match/setpiece/manager/tactics.h"
#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/clearcheck.h"
#include "match/teamai/referee.h"  // resumeDelay
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/scripteddraws.h"
#include "support/goallinemap.h"

namespace {

constexpr int kP = 5;       // side 0, attacks toward +x: his own goal at x -13465
constexpr int kKeeper = 1;  // side 0's first person
constexpr int kOpp = 15;    // an outfield opponent
constexpr int kMate = 7;    // a team-mate
constexpr float kNone = 99999.0f;
constexpr uint32_t kSeed = 4242;

// The person given at (x, z), facing and heading as given, the ball at his
// feet 100 ahead along x unless placed, still; every other person far off
// the pitch; a crowded way ahead (every octant 99).
struct Scene {
    const char* name;
    float x = -5000, z = 4000;
    uint16_t facing = 0, heading = 0;
    int person = kP;
    uint8_t formation = 12;
    uint8_t level = 2;
    bool holder = true;
    bool inPair = false;            // the person is his side's first active man
    float bx = kNone, bz = kNone;   // the ball, when placed
    float nextX = kNone, nextZ = kNone;  // the ball one frame on, when it moves
    int32_t ballSpeed = 0;
    float ox = kNone, oz = 0;       // the opponent, the other side's first man
    uint16_t oMove = 0;
    bool oRuns = false;             // the opponent runs at the person (else away)
    float oVelX = 0;                // the opponent's velocity along x per step
    uint8_t ahead = 99, left = 99, right = 99;  // the octants of the angle, +8192, -8192
    int angle = 0;
    uint32_t ability = 0;           // abilityA (7 bits)
    bool turned = false;            // the side faces back
    float rear = -12000;            // the side's back line
    uint8_t tacticA = 0, tacticB = 0;
    float delay = 40;               // the resume delay a fast ball meets
    uint8_t ownScore = 0, offScore = 0, onScore = 0;  // his, an inactive mate's, an active mate's
    int want = 0;
    int draws = 0;                  // the draws made
    uint8_t last = 255;             // the last toucher
    int reachFrames = -1;           // a fresh reach record meeting the ball so many steps on
    float meetAtX = kNone;          // the ball's x at that step, when not the next frame's
    // 0: the crowding above is his own map of this frame. Else whose map the
    // buffer holds, built with him by the attacked goal line (the octants
    // ahead closed), mapAge frames ago.
    int mapOf = 0;
    int mapAge = 0;
};

class Clearance : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    float savedDelay = 0;
    void SetUp() override {
        holderPitchReset(ctrl, kP);
        savedDelay = resumeDelay;
    }
    void TearDown() override {
        resumeDelay = savedDelay;
        for (PersonRecord& q : mtPersons) q.passRating = 0;
        spTacticsInterimReset();
        aiTurnedFlag[0] = 0;
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    void run(const Scene& c) {
        SetUp();
        for (int i = 1; i < MT_PERSONS; ++i) {
            mtPersons[i].pos[0] = float(i) * 100.0f;
            mtPersons[i].pos[2] = i <= 11 ? -30000.0f : 30000.0f;
        }
        PersonRecord& p = mtPersons[c.person];
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        p.facing = c.facing;
        p.refDir = c.heading;
        p.moveDir = c.facing;
        p.formationPos = c.formation;
        BallHolder = c.holder ? uint8_t(c.person) : 0;
        const float bx = c.bx == kNone ? c.x + 100.0f : c.bx, bz = c.bz == kNone ? c.z : c.bz;
        const float nx = c.nextX == kNone ? bx : c.nextX, nz = c.nextZ == kNone ? bz : c.nextZ;
        mtBall->pos[0] = bx;
        mtBall->pos[2] = bz;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = i == 0 ? bx : nx;
            mtBall->predZ[i] = i == 0 ? bz : nz;
        }
        mtBall->speed = c.ballSpeed;
        KickLandingPoint[0] = BALL_POINT_NONE;
        if (c.ox != kNone) {
            mtPersons[kOpp].pos[0] = c.ox;
            mtPersons[kOpp].pos[2] = c.oz;
            mtPersons[kOpp].vel[0] = c.oVelX;
            taiSideActivePair[1][0] = kOpp;
        }
        if (c.inPair) taiSideActivePair[0][0] = uint8_t(c.person);
        aiHolderLevel = c.level;
        SquadParamRecord* r = mtPersonSquad(&p);
        r->ability[2] = (r->ability[2] & ~(127u << 14)) | (c.ability << 14);
        aiTurnedFlag[0] = c.turned ? 1 : 0;
        TeamLines[0].rearLine2 = c.rear;
        SideTactics[mtPersons[c.person].team & 1].styleA = c.tacticA;
        SideTactics[mtPersons[c.person].team & 1].styleB = c.tacticB;
        resumeDelay = c.delay;
        mtPersons[c.person].passRating = c.ownScore;
        mtPersons[kMate].passRating = c.offScore ? c.offScore : c.onScore;
        if (c.offScore) ctrl[kMate].active = 0;
        LastToucherHistory[0] = c.last;
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        if (c.ox != kNone) {
            // Straight at the person, or straight away from him.
            const uint16_t at = mtPersons[kOpp].angleTo[c.person];
            mtPersons[kOpp].moveDir = c.oRuns ? at : uint16_t(at + 32768u);
        }
        if (c.reachFrames >= 0) {
            if (c.meetAtX != kNone) mtBall->predX[c.reachFrames] = c.meetAtX;
            mtBall->meetX = mtBall->predX[c.reachFrames];
            mtBall->meetZ = mtBall->predZ[c.reachFrames];
            mtBall->meetFrames = uint8_t(c.reachFrames);
            taiSaveReachRecord(c.person);
        }
        const uint32_t frame = mtFrameCounter;
        if (c.mapOf == 0) {
            for (uint8_t& t : ThreatMap) t = 99;
            const int k = ((c.angle + 4096) >> 13) & 7;
            ThreatMap[k] = c.ahead;
            ThreatMap[(k + 1) & 7] = c.left;
            ThreatMap[(k + 7) & 7] = c.right;
            ThreatMapKey = ThreatMapKeyRecord{frame, uint8_t(c.person), uint8_t(aiHolderLevel >= 4), {0, 0}};
        } else {
            buildThreatMapAtGoalLine(c.mapOf);
            ASSERT_EQ(ThreatMap[0], 99) << c.name << ": the goal line closes the octant ahead";
            mtFrameCounter = frame + uint32_t(c.mapAge);
        }
        mtSetRandomSeed(kSeed);
        EXPECT_EQ(aiCheckClearance(c.person, c.angle), c.want) << c.name;
        EXPECT_EQ(c9DrawsSince(kSeed, 10), c.draws) << c.name << ": draws";
        mtFrameCounter = frame;
        TearDown();
    }
};

// Deep and central (x -9000) with an opponent 900 ahead: within 1024, not 768.
TEST_F(Clearance, CrowdedWayAndPressedDeepAndCentral) {
    const Scene cases[] = {
        {.name = "crowded ahead, pressed deep and central", .x = -9000, .z = 0, .ox = -8100, .want = 1},
        {.name = "ahead and both sides below the limits (41, 51, 51)", .x = -9000, .z = 0, .ox = -8100, .ahead = 40, .left = 50,
              .right = 50, .want = 0},
        {.name = "ahead at its limit", .x = -9000, .z = 0, .ox = -8100, .ahead = 41, .left = 50, .right = 50, .want = 1},
        {.name = "the left at its limit", .x = -9000, .z = 0, .ox = -8100, .ahead = 40, .left = 51, .right = 50, .want = 1},
        {.name = "the right at its limit", .x = -9000, .z = 0, .ox = -8100, .ahead = 40, .left = 50, .right = 51, .want = 1},
        {.name = "ability 70 (50 rescaled) lifts the limits to 46", .x = -9000, .z = 0, .ox = -8100, .ahead = 45, .left = 55,
              .right = 55, .ability = 70, .want = 0},
        {.name = "... and no further", .x = -9000, .z = 0, .ox = -8100, .ahead = 46, .left = 55, .right = 55, .ability = 70,
              .want = 1},
        {.name = "a keeper's limit is 40", .x = -9000, .z = 0, .formation = 0, .ox = -8100, .ahead = 39, .left = 49, .right = 49,
              .want = 0},
        {.name = "a keeper at 40", .x = -9000, .z = 0, .formation = 0, .ox = -8100, .ahead = 40, .left = 49, .right = 49,
              .want = 1},
        {.name = "no angle to look along", .x = -9000, .z = 0, .ox = -8100, .ahead = 0, .left = 0, .right = 0, .angle = 65535,
              .want = 1},
        {.name = "a way open along another angle", .x = -9000, .z = 0, .ox = -8100, .ahead = 0, .left = 0, .right = 0,
              .angle = 32768, .want = 0},
        {.name = "the ball's focus in the attacked half", .x = -9000, .z = 0, .holder = false, .bx = 500, .bz = 0, .ox = -8100,
              .want = 0},
        {.name = "the ball's focus just in his own half", .x = -9000, .z = 0, .holder = false, .bx = -500, .bz = 0, .ox = -8100,
              .want = 1},
        {.name = "the opponent 1100 off", .x = -9000, .z = 0, .ox = -7900, .want = 0, .draws = 2},
        {.name = "not deep: x -8089", .x = -8089, .z = 0, .ox = -7189, .want = 0, .draws = 2},
        {.name = "deep: x -8090", .x = -8090, .z = 0, .ox = -7190, .want = 1},
        {.name = "not central: z 2600", .x = -9000, .z = 2600, .ox = -8100, .oz = 2600, .want = 0, .draws = 2},
        {.name = "central: z -2599", .x = -9000, .z = -2599, .ox = -8100, .oz = -2599, .want = 1},
        {.name = "a good receiver himself", .x = -9000, .z = 0, .ox = -8100, .ownScore = 50, .want = 0, .draws = 2},
        {.name = "a receiver of 49", .x = -9000, .z = 0, .ox = -8100, .ownScore = 49, .want = 1},
        {.name = "a good receiver off the play", .x = -9000, .z = 0, .ox = -8100, .offScore = 50, .want = 0, .draws = 2},
        {.name = "a good receiver in the play does not count", .x = -9000, .z = 0, .ox = -8100, .onScore = 50, .want = 1},
    };
    for (const Scene& c : cases) run(c);
}

// Deep and central with an opponent 900 behind him: pressed, but nobody
// crowds the way ahead in his own map, whatever map the buffer held before.
TEST_F(Clearance, ReadsHisOwnCrowdingOfThisFrame) {
    const Scene cases[] = {
        {.name = "a team-mate's map of this frame", .x = -9000, .z = 0, .ox = -9900, .want = 0, .mapOf = kMate},
        {.name = "his own map of the frame before", .x = -9000, .z = 0, .ox = -9900, .want = 0, .mapOf = kP, .mapAge = 1},
        {.name = "the way ahead crowded in his own map", .x = -9000, .z = 0, .ox = -9900, .want = 1},
    };
    for (const Scene& c : cases) run(c);
}

// Off the holder's ball, in his own box (x -11000, z 3000), the ball 1000
// ahead of him.
TEST_F(Clearance, FastBallIntoHisOwnBox) {
    const Scene cases[] = {
        {.name = "a fast ball and a short delay", .x = -11000, .z = 3000, .holder = false, .bx = -10000, .bz = 3000, .ballSpeed = 20481,
         .delay = 39.5f, .want = 1},
        {.name = "the delay 40", .x = -11000, .z = 3000, .holder = false, .bx = -10000, .bz = 3000, .ballSpeed = 20481, .delay = 40,
         .want = 0, .draws = 2},
        {.name = "the ball at 20480", .x = -11000, .z = 3000, .holder = false, .bx = -10000, .bz = 3000, .ballSpeed = 20480,
         .delay = 39.5f, .want = 0, .draws = 2},
        {.name = "the holder", .x = -11000, .z = 3000, .holder = true, .ballSpeed = 20481, .delay = 39.5f, .want = 0, .draws = 2},
        {.name = "in the box he attacks", .x = 11000, .z = 3000, .holder = false, .bx = -1000, .bz = 3000,
         .ballSpeed = 20481, .delay = 39.5f, .want = 0, .draws = 2},
        {.name = "outside the box: z 5200", .x = -11000, .z = 5200, .holder = false, .bx = -10000, .bz = 5200, .ballSpeed = 20481,
         .delay = 39.5f, .want = 0, .draws = 2},
    };
    for (const Scene& c : cases) run(c);
}

// The keeper at (-12000, 0) on the ball, facing and heading up the pitch.
TEST_F(Clearance, KeeperWithOpponentsInFront) {
    const Scene cases[] = {
        {.name = "an opponent 3000 in front", .x = -12000, .z = 0, .person = kKeeper, .formation = 0, .ox = -9000, .oz = 0, .want = 1,
         .draws = 2},
        {.name = "4200 in front: too far", .x = -12000, .z = 0, .person = kKeeper, .formation = 0, .ox = -7800, .oz = 0, .want = 0,
         .draws = 2},
        {.name = "1800 off square to his facing: the wide sector", .x = -12000, .z = 0, .person = kKeeper, .formation = 0,
         .ox = -12000, .oz = 1800, .want = 1, .draws = 2},
        {.name = "2200 off square to his facing", .x = -12000, .z = 0, .person = kKeeper, .formation = 0, .ox = -12000,
         .oz = 2200,
         .want = 0, .draws = 2},
        {.name = "facing 12288 off his heading", .x = -12000, .z = 0, .facing = 0, .heading = 12288, .person = kKeeper, .formation = 0, .ox = -9000,
         .oz = 0, .want = 0, .draws = 2},
        {.name = "facing 12287 off", .x = -12000, .z = 0, .facing = 0, .heading = 12287, .person = kKeeper, .formation = 0, .ox = -9000, .oz = 0,
         .want = 1, .draws = 2},
        {.name = "an outfield man there", .x = -12000, .z = 0, .ox = -9000, .oz = 0, .want = 0, .draws = 2},
    };
    for (const Scene& c : cases) run(c);
}

// Wide at (-8000, 7500) with an opponent 600 off: pressed near his goal
// unless he faces along his touch line (49152 on this side, 16384 on the other).
TEST_F(Clearance, WideManFacingHisTouchLine) {
    const Scene cases[] = {
        {.name = "facing the line, heading inside", .x = -8000, .z = 7500, .facing = 49152, .heading = 8192, .ox = -8000, .oz = 6900, .want = 0,
         .draws = 2},
        {.name = "10239 off the line", .x = -8000, .z = 7500, .facing = 38913, .heading = 8192, .ox = -8000, .oz = 6900, .want = 0, .draws = 2},
        {.name = "10240 off the line", .x = -8000, .z = 7500, .facing = 38912, .heading = 8192, .ox = -8000, .oz = 6900, .want = 1, .draws = 2},
        {.name = "facing 18432 off his heading", .x = -8000, .z = 7500, .facing = 49152, .heading = 30720, .ox = -8000, .oz = 6900, .want = 1, .draws = 2},
        {.name = "facing 18433 off his heading", .x = -8000, .z = 7500, .facing = 49152, .heading = 30719, .ox = -8000, .oz = 6900, .want = 0,
         .draws = 2},
        {.name = "not wide: z 7065", .x = -8000, .z = 7065, .facing = 49152, .heading = 8192, .ox = -8000, .oz = 6465, .want = 1, .draws = 2},
        {.name = "the other wing's line", .x = -8000, .z = -7500, .facing = 16384, .heading = 57344, .ox = -8000, .oz = -6900, .want = 0, .draws = 2},
        {.name = "the other wing, facing away from its line", .x = -8000, .z = -7500, .facing = 49152, .heading = 16384, .ox = -8000, .oz = -6900,
         .want = 1, .draws = 2},
    };
    for (const Scene& c : cases) run(c);
}

// Near his own goal, z 4000, heading up the pitch.
TEST_F(Clearance, PressureNearHisGoalByLevel) {
    const Scene cases[] = {
        {.name = "below level 3: an opponent within 768 past x -7449", .x = -7450, .z = 4000, .ox = -7450, .oz = 3300, .want = 1,
         .draws = 2},
        {.name = "on x -7449", .x = -7449, .z = 4000, .ox = -7449, .oz = 3300, .want = 0, .draws = 2},
        {.name = "the opponent 780 off", .x = -7450, .z = 4000, .ox = -7450, .oz = 3220, .want = 0, .draws = 2},
        {.name = "level 3: an opponent running at him", .x = -8000, .z = 4000, .level = 3, .ox = -7700, .oz = 4000, .oRuns = true,
         .want = 1, .draws = 2},
        {.name = "level 3: an opponent running away", .x = -8000, .z = 4000, .level = 3, .ox = -7700, .oz = 4000, .want = 0,
         .draws = 2},
        // Past x -9241 below level 3: the sectors of his heading, 0 beyond
        // their radii for the holder and 512 for a man off the ball.
        {.name = "an opponent 1500 ahead", .x = -9500, .z = 4000, .ox = -8000, .oz = 4000, .want = 1, .draws = 2},
        {.name = "1540 ahead", .x = -9500, .z = 4000, .ox = -7960, .oz = 4000, .want = 0, .draws = 2},
        {.name = "off the ball: 2000 ahead", .x = -9500, .z = 4000, .holder = false, .bx = -9000, .bz = 4000, .ox = -7500, .oz = 4000,
         .want = 1, .draws = 2},
        {.name = "off the ball: 2100 ahead", .x = -9500, .z = 4000, .holder = false, .bx = -9000, .bz = 4000, .ox = -7400, .oz = 4000,
         .want = 0, .draws = 2},
        {.name = "1100 to the side", .x = -9500, .z = 4000, .ox = -9500, .oz = 5100, .want = 1, .draws = 2},
        {.name = "1200 to the side", .x = -9500, .z = 4000, .ox = -9500, .oz = 5200, .want = 0, .draws = 2},
        // Level 3 off the ball: an opponent within 768 running at him or at
        // the ball, the ball within 256.
        {.name = "level 3: running at him, the ball at his feet", .x = -9500, .z = 4000, .level = 3, .holder = false, .bx = -9400,
         .bz = 4000, .ox = -9500, .oz = 3400, .oRuns = true, .want = 1, .draws = 2},
        {.name = "level 3: running away", .x = -9500, .z = 4000, .level = 3, .holder = false, .bx = -9400, .bz = 4000, .ox = -9500,
         .oz = 3400, .want = 0, .draws = 2},
        {.name = "level 3: the ball 300 off", .x = -9500, .z = 4000, .level = 3, .holder = false, .bx = -9200, .bz = 4000, .ox = -9500,
         .oz = 3400, .oRuns = true, .want = 0, .draws = 2},
    };
    for (const Scene& c : cases) run(c);
}

// On his side's back line at (-7000, 4000), the side facing back, the other
// side's first man straight ahead; the tactic draws set the range k x 256.
TEST_F(Clearance, BackLineAsTheirFirstManComes) {
    const Scene cases[] = {
        {.name = "1500 off: within 6 x 256", .x = -7000, .z = 4000, .ox = -5500, .oz = 4000, .turned = true, .rear = -7000, .want = 1,
         .draws = 2},
        {.name = "1540 off", .x = -7000, .z = 4000, .ox = -5460, .oz = 4000, .turned = true, .rear = -7000, .want = 0, .draws = 2},
        {.name = "the first tactic byte: 9 x 256", .x = -7000, .z = 4000, .ox = -4700, .oz = 4000, .turned = true, .rear = -7000,
         .tacticA = 100, .want = 1, .draws = 2},
        {.name = "the second: 3 x 256", .x = -7000, .z = 4000, .ox = -6240, .oz = 4000, .turned = true, .rear = -7000, .tacticB = 100,
         .want = 1, .draws = 2},
        {.name = "the second, 800 off", .x = -7000, .z = 4000, .ox = -6200, .oz = 4000, .turned = true, .rear = -7000, .tacticB = 100,
         .want = 0, .draws = 2},
        {.name = "1800 off coming at 100 a step: 1500 three steps on", .x = -7000, .z = 4000, .ox = -5200, .oz = 4000, .oVelX = -100, .turned = true,
         .rear = -7000, .want = 1, .draws = 2},
        {.name = "the side not facing back", .x = -7000, .z = 4000, .ox = -5500, .oz = 4000, .rear = -7000, .want = 0, .draws = 2},
        {.name = "512 off the back line", .x = -7000, .z = 4000, .ox = -5500, .oz = 4000, .turned = true, .rear = -7512, .want = 0,
         .draws = 2},
        {.name = "511 off the back line", .x = -7000, .z = 4000, .ox = -5500, .oz = 4000, .turned = true, .rear = -7511, .want = 1,
         .draws = 2},
        {.name = "the ball's focus not beyond 6016", .x = -7000, .z = 4000, .bx = -6000, .bz = 4000, .ox = -5500, .oz = 4000,
         .turned = true, .rear = -7000, .want = 0, .draws = 2},
        {.name = "level 3: nobody runs at him", .x = -7000, .z = 4000, .level = 3, .ox = -5500, .oz = 4000, .turned = true,
         .rear = -7000, .want = 0, .draws = 2},
        {.name = "level 3: the man running at him", .x = -7000, .z = 4000, .level = 3, .ox = -6700, .oz = 4000, .oRuns = true,
         .turned = true, .rear = -7000, .want = 1, .draws = 2},
    };
    for (const Scene& c : cases) run(c);
}

// At level 3, on the ball at (-12500, 6000) with nobody running at him, the
// last touch his: the ball on its way out decides.
TEST_F(Clearance, BallAboutToRunOut) {
    const Scene cases[] = {
        {.name = "over the goal line", .x = -12500, .z = 6000, .level = 3, .bx = -13250, .bz = 6000, .nextX = -13300, .want = 1,
         .draws = 2, .last = kP},
        {.name = "coming back from it", .x = -12500, .z = 6000, .level = 3, .bx = -13250, .bz = 6000, .nextX = -13200, .want = 0,
         .draws = 2, .last = kP},
        {.name = "on x 13209", .x = -12500, .z = 6000, .level = 3, .bx = -13209, .bz = 6000, .nextX = -13300, .want = 0, .draws = 2,
         .last = kP},
        {.name = "the last touch the other side's", .x = -12500, .z = 6000, .level = 3, .bx = -13250, .bz = 6000, .nextX = -13300,
         .want = 0, .draws = 2, .last = kOpp},
        {.name = "nobody touched it", .x = -12500, .z = 6000, .level = 3, .bx = -13250, .bz = 6000, .nextX = -13300, .want = 0,
         .draws = 2},
        {.name = "off the ball, not a first man", .x = -12500, .z = 6000, .level = 3, .holder = false, .bx = -13250, .bz = 6000,
         .nextX = -13300, .want = 0, .draws = 2, .last = kP},
        {.name = "off the ball, his side's first man", .x = -12500, .z = 6000, .level = 3, .holder = false, .inPair = true,
         .bx = -13250, .bz = 6000, .nextX = -13300, .want = 1, .draws = 2, .last = kP},
        // Over the touch line, well up the pitch (no pressure test past x -7449).
        {.name = "over the touch line", .x = -7000, .z = 8000, .level = 3, .bx = -7000, .bz = 8500, .nextZ = 8600, .want = 1,
         .draws = 2, .last = kP},
        {.name = "coming back in", .x = -7000, .z = 8000, .level = 3, .bx = -7000, .bz = 8500, .nextZ = 8400, .want = 0, .draws = 2,
         .last = kP},
        {.name = "on z 8473", .x = -7000, .z = 8000, .level = 3, .bx = -7000, .bz = 8473, .nextZ = 8600, .want = 0, .draws = 2,
         .last = kP},
        {.name = "below level 3 an opponent within 512 is needed", .x = -7000, .z = 8000, .bx = -7000, .bz = 8500, .nextZ = 8600,
         .ox = -7000, .oz = 7500, .want = 1, .draws = 2, .last = kP},
        {.name = "below level 3, the opponent 550 off", .x = -7000, .z = 8000, .bx = -7000, .bz = 8500, .nextZ = 8600, .ox = -7000,
         .oz = 7450, .want = 0, .draws = 2, .last = kP},
        {.name = "level 3: a man running at him", .x = -7000, .z = 8000, .level = 3, .bx = -7000, .bz = 8500,
         .nextZ = 8600, .ox = -7000, .oz = 7700, .oRuns = true, .want = 1, .draws = 2, .last = kP},
        {.name = "the ball's focus not beyond 3008", .x = -7000, .z = 8000, .level = 3, .bx = -2900, .bz = 8500,
         .nextZ = 8600, .want = 0, .draws = 2, .last = kP},
        // A fresh reach record: the meet point 10 steps on decides.
        {.name = "met beyond the goal line", .x = -12000, .z = 6000, .level = 3, .bx = -12000, .bz = 6000, .nextX = -13300,
         .want = 1, .draws = 2, .last = kP, .reachFrames = 10},
        {.name = "met on the pitch though leaving now", .x = -12500, .z = 6000, .level = 3, .bx = -13250, .bz = 6000, .nextX = -13300, .want = 0, .draws = 2, .last = kP, .reachFrames = 10, .meetAtX = -13000},
    };
    for (const Scene& c : cases) run(c);
}

}  // namespace
