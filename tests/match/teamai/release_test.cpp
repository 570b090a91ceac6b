// The ball holder's release decisions and checks on a hand-placed pitch: the
// shot choice, the cross's kind and release, the charged kick, the relay
// receiver, and the turn-away, stand-with-ball and long-pass checks.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/command/command.h"
#include "match/ai/attackcode.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/plan.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/padcommand.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/plans.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/clearcheck.h"
#include "match/teamai/release.h"
#include "match/teamai/setters.h"
#include "match/control/padinput.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kHolder = 5;  // side 0, attacks toward +x
constexpr int kOpp = 15;    // an outfield opponent

// Shared fixture for the tests here. gtest calls SetUp and TearDown around each test, and the
// table tests call both again for each row, so the two must stand being run repeatedly on the same
// object. The usual order is SetUp, placement and record fields, geometry(), then the call under
// test.
class HolderRelease : public ::testing::Test {
protected:
    // Motion storage lent to the global person records for one test. It belongs to the fixture
    // object, which gtest destroys after the test, so no record may keep a pointer into it
    // afterwards.
    MotionCtrl ctrl[MT_PERSONS]{};
    // Builds the common starting point: the hand-placed pitch, person 5 on the ball, level 3, no
    // wall pass recorded and the rule setting at 0. A table row must write its own values after
    // this call, since these defaults would overwrite them.
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        BallHolder = kHolder;
        aiHolderLevel = 3;
        aiWallPassReset();
        matchRuleSetting = 0;
    }
    void TearDown() override {
        // The person records are global and outlive the fixture, so their motion pointers are cut
        // here before the array they were lent goes away.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    // Moves a person on the ground plane only, leaving the height in pos[1]. Distances and angles
    // kept in the records are not recomputed here, so geometry() has to follow once everybody
    // stands in place.
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    // Puts the holder down with the ball 100 further along +x, whichever way he faces. At x 9000
    // the ball lies at 9100, even with a facing of 16384, which is toward -z.
    static void holderAt(float x, float z, uint16_t facing) {
        place(kHolder, x, z);
        mtPersons[kHolder].facing = facing;
        ballAt(x + 100.0f, z);
    }
    // Lays the ball at rest: each predicted step holds the same point, so code that reads the
    // ball's future place gets the present one. The landing point is marked as none, so that no
    // kick seems to be on its way.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
    // Refreshes the geometry of persons 1 and up and drops the cached sector answers. Without the
    // second step a sector query could still answer for the placement of an earlier row.
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
    }
    // Replaces one 7-bit rating inside a packed ability word and keeps its neighbours. With shift
    // 14 it covers bits 14 to 20. The value is not masked, so it must stay within 0 to 127 or it
    // would run into the next field.
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
};

// --- the shot choice ------------------------------------------------------

TEST_F(HolderRelease, ShotChoiceTable) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing;
        int mode;
        uint8_t level, keeperState;
        uint32_t step;      // plan 13's step on entry
        int32_t speed;
        float ox, oz;       // the opponent, x > 20000 none
        // The expected return value: 1 when an approach or turn step is taken first, 0 when the
        // shot goes off in this call.
        int want;
        uint32_t wantStep;  // 12 is the shot at once
    };
    // Several rows come in pairs that differ in a single input, to pin one condition. Speed 3201
    // still allows the approach while 3200 does not. From (9000, 3000) the middle of the goal lies
    // at about 6170, so a facing of 16384 is some 10200 off it and asks for the turn, unless a man
    // is close or on the line.
    const Case cases[] = {
        {"below level 2: shoot at once", 9000, 3000, 16384, 0, 1, 0, 0, 0, 99999, 0, 0, 12},
        {"keeper in the feet dive: shoot at once", 9000, 3000, 16384, 0, 3, 145, 0, 0, 99999, 0, 0, 12},
        {"already on an approach step: shoot at once", 9000, 3000, 16384, 0, 3, 0, 4, 0, 99999, 0, 0, 12},
        {"mode 1 fast, lines to the post free: approach step 4", 9000, 3000, 0, 1, 3, 0, 0, 3201, 99999, 0, 1, 4},
        {"mode 1 at half the top speed: shoot at once", 9000, 3000, 0, 1, 3, 0, 0, 3200, 99999, 0, 0, 12},
        {"mode 1 with a man on the line: shoot at once", 9000, 3000, 0, 1, 3, 0, 0, 4000, 9900, 2900, 0, 12},
        {"mode 0 central, a man close on the post line: step 2", 9000, 0, 0, 0, 3, 0, 0, 0, 9800, 60, 1, 2},
        {"mode 0 central, facing goal, nobody: shoot at once", 9000, 0, 0, 0, 3, 0, 0, 0, 99999, 0, 0, 12},
        {"mode 0 facing off goal, goal line free: turn step 11", 9000, 3000, 16384, 0, 3, 0, 0, 0, 99999, 0, 1, 11},
        {"mode 0 facing off goal, a man within 1024: shoot", 9000, 3000, 16384, 0, 3, 0, 0, 0, 9000, 3900, 0, 12},
        {"mode 0 facing off goal, goal line blocked: shoot", 9000, 3000, 16384, 0, 3, 0, 0, 0, 10300, 2600, 0, 12},
        {"other modes: shoot at once", 9000, 3000, 16384, 2, 3, 0, 0, 0, 99999, 0, 0, 12},
    };
    // Each row rebuilds the pitch, because the call under test writes the plan, the command words
    // and the plan age, which would otherwise leak into the next row.
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        // An x of 20000 or more means the row has no opponent of its own, and person 15 then stays
        // where the reset pitch put him.
        if (c.ox < 20000) place(kOpp, c.ox, c.oz);
        mtPersons[12].actionState = c.keeperState;
        aiHolderLevel = c.level;
        PersonRecord& h = mtPersons[kHolder];
        h.runSpeed = c.speed;
        h.plan = 13;
        h.aiPlanStep = c.step;
        geometry();
        // A nonzero age, so that the check for 0 below proves the shot restarted it.
        aiPlanAge[0] = 40;
        EXPECT_EQ(aiChooseShot(kHolder, c.mode), c.want) << c.name;
        EXPECT_EQ(h.plan, PLAN_13_SHOOTING_APPROACH) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.wantStep) << c.name;
        // Step 12 marks the rows that shoot at once. Only there must the button, the interpreter's
        // answer and the restarted plan age all show up; the approach rows must leave the kick
        // request empty.
        if (c.wantStep == 12) {
            EXPECT_EQ(h.kickRequest, uint32_t(CMD_SHOOT)) << c.name;
            EXPECT_NE(h.heldWord & CMD_SHOOT, 0u) << c.name;
            // A computer player's shot starts from the press, not the held bit.
            EXPECT_NE(h.commandWord & CMD_SHOOT, 0u) << c.name;
            EXPECT_EQ(actReadCommand(kHolder, 1), 4) << c.name << ": the shot reaches the interpreter";
            EXPECT_EQ(h.kickAlter, c.mode) << c.name;
            EXPECT_EQ(aiPlanAge[0], 0u) << c.name;
        } else {
            EXPECT_EQ(h.kickRequest, 0u) << c.name;
        }
        TearDown();
    }
}

// Mode 2 is used because it shoots at once, so the aim is written in the same call. The aim must
// be one of the two posts at z 939 and -939, the one with the smaller turn from the current
// facing.
TEST_F(HolderRelease, ShotAimsAtThePostNearerTheFacing) {
    holderAt(9000, 2000, 0);
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    // Seen from (9000, 2000) the near post lies at about 2430 and the far one at about 6070.
    // Facing exactly along one of them leaves no doubt which is nearer.
    const uint32_t nearPost = mtAngleTo(9000, 2000, 13465, 939), farPost = mtAngleTo(9000, 2000, 13465, -939);
    h.facing = uint16_t(nearPost);
    aiChooseShot(kHolder, 2);
    EXPECT_EQ(h.aimDir, nearPost);
    h.facing = uint16_t(farPost);
    aiChooseShot(kHolder, 2);
    EXPECT_EQ(h.aimDir, farPost);
    // Side 1 aims at the goal at -x.
    SetUp();
    BallHolder = 16;
    place(16, -9000, 2000);
    mtPersons[16].facing = 32768;
    geometry();
    aiChooseShot(16, 2);
    // From (-9000, 2000) the posts lie at about 30330 and 26700. The facing of 32768 is nearer to
    // the first, so the post at z 939 is expected here too.
    EXPECT_EQ(mtPersons[16].aimDir, mtAngleTo(-9000, 2000, -13465, 939));
}

// Pins the turn limit to a single angle unit: 7168 off the goal still shoots at once with step 12,
// 7169 takes turn step 11.
TEST_F(HolderRelease, ShotTurnsOnlyWhenFacingAtLeast7169OffTheGoal) {
    for (const uint16_t off : {uint16_t(7168), uint16_t(7169)}) {
        SetUp();
        holderAt(9000, 3000, 0);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        // The facing is built from the goal direction in his own record, so it has to be set after
        // geometry(). The cast wraps the sum into the 16-bit circle.
        h.facing = uint16_t(h.oppGoalDir + off);
        h.plan = 13;
        h.aiPlanStep = 0;
        EXPECT_EQ(aiChooseShot(kHolder, 0), off == 7169 ? 1 : 0) << off;
        EXPECT_EQ(h.aiPlanStep, off == 7169 ? 11u : 12u) << off;
        TearDown();
    }
}

// --- the charged kick -----------------------------------------------------

TEST_F(HolderRelease, ChargedKickPressesUntilThePowerIsReached) {
    // Rows for one call of the charged kick. The press starts the kick and is wanted only while he
    // is not yet in the kick's state; the hold charges it and is wanted only while the gauge is
    // below the power.
    struct Case {
        const char* name;
        int kind;
        uint8_t state, power, gauge;
        uint32_t wantPressed, wantHeld;
    };
    // Kind 0 works with the kick 5 button and state 5, kind 1 with the kick 9 button and state 8.
    // The power asked for is capped at 128: with 200 asked, a gauge of 127 still holds the button
    // and 128 lets it go. A gauge already at 60 of 60 presses without holding.
    const Case cases[] = {
        {"kind 0 from another state: start and charge", 0, 4, 60, 0, CMD_KICK5, CMD_KICK5},
        {"kind 0 from another state at the power: start, no charge", 0, 4, 60, 60, CMD_KICK5, 0},
        {"kind 1 from another state: start and charge", 1, 4, 60, 0, CMD_KICK9, CMD_KICK9},
        {"kind 0 in state 5 below the power: charge", 0, 5, 60, 59, 0, CMD_KICK5},
        {"kind 0 in state 5 at the power: let go", 0, 5, 60, 60, 0, 0},
        {"kind 1 in state 8, power above 128 charges to 128", 1, 8, 200, 127, 0, CMD_KICK9},
        {"kind 1 in state 8 at 128: let go", 1, 8, 200, 128, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& h = mtPersons[kHolder];
        h.actionState = c.state;
        h.kickPower = c.gauge;
        h.commandWord = h.heldWord = 0;
        // The answer is 0 in each row, even when the button is let go: reaching the power is not
        // yet the kick, which the next test covers. The aim is written in all rows, with full
        // stick power.
        EXPECT_EQ(aiSetKickAim(kHolder, c.kind, 12345, c.power), 0) << c.name;
        EXPECT_EQ(h.commandWord, c.wantPressed) << c.name;
        EXPECT_EQ(h.heldWord, c.wantHeld) << c.name;
        EXPECT_EQ(h.stick2Power, 127) << c.name;
        EXPECT_EQ(h.stick2Angle, 12345) << c.name;
        TearDown();
    }
}

// The answer turns to 1 only when two things agree: the ball's last toucher is this player and its
// touch kind is that of the kick asked for. The three calls change one condition at a time, so
// each 0 has a single cause.
TEST_F(HolderRelease, ChargedKickAnswersOnceTheBallShowsHisKick) {
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_8_PASS;
    mtBall->touchKind = 2;
    LastToucherHistory[0] = 9;
    EXPECT_EQ(aiSetKickAim(kHolder, 1, 0, 64), 0) << "another player touched it last";
    LastToucherHistory[0] = kHolder;
    EXPECT_EQ(aiSetKickAim(kHolder, 0, 0, 64), 0) << "play kind 2 is not kind 0's kick";
    EXPECT_EQ(aiSetKickAim(kHolder, 1, 0, 64), 1);
}

// --- the relay receiver ---------------------------------------------------

TEST_F(HolderRelease, RelayReceiverTable) {
    // The holder stands at the origin and the target at (-3000, 0). The two candidates stand
    // halfway between them, 1500 to either side, so that one can be ruled out while the other
    // still qualifies.
    constexpr int kTarget = 9, kA = 6, kB = 7;
    struct Case {
        const char* name;
        uint8_t ratingA, ratingB;
        float bx, bz;       // team-mate B
        float ox, oz;       // an opponent, x > 20000 none
        int want;           // 0 none
    };
    // The limits behind the rows: a rating must be above 50, so 51 qualifies and 50 does not. The
    // opponent at (-2300, -750) stands about 35 off B's line to the target. B at (-1500, -9300) is
    // about 9420 from the holder, beyond 9216.
    const Case cases[] = {
        {"two qualify: the higher index", 60, 60, -1500, -1500, 99999, 0, kB},
        {"B rated 50: A", 60, 50, -1500, -1500, 99999, 0, kA},
        {"B rated 51 qualifies", 60, 51, -1500, -1500, 99999, 0, kB},
        {"B's line to the target blocked: A", 60, 60, -1500, -1500, -2300, -750, kA},
        {"B beyond 9216 of the holder: A", 60, 60, -1500, -9300, 99999, 0, kA},
        {"nobody rated: none", 40, 40, -1500, -1500, 99999, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, 0, 0);
        place(kTarget, -3000, 0);
        place(kA, -1500, 1500);
        place(kB, c.bx, c.bz);
        if (c.ox < 20000) place(kOpp, c.ox, c.oz);
        mtPersons[kA].passRating = c.ratingA;
        mtPersons[kB].passRating = c.ratingB;
        mtPersons[kTarget].passRating = 99;  // never his own relay
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.plan = 10;
        h.aiPlanStep = 0;
        h.aiTargetPerson = kTarget;
        // On success the holder's pass target is switched to the relay man, while the original
        // target is kept in the wall pass record for the second leg.
        EXPECT_EQ(aiFindRelayReceiver(kHolder, kTarget), c.want ? 1 : 0) << c.name;
        if (c.want) {
            EXPECT_EQ(h.aiTargetPerson, uint32_t(c.want)) << c.name;
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].person, c.want) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].kind, 1) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].target, kTarget) << c.name;
        } else {
            EXPECT_EQ(h.aiTargetPerson, uint32_t(kTarget)) << c.name << ": nothing changed";
            EXPECT_EQ(h.aiPlanStep, 0u) << c.name;
            // 255 is the empty mark in the record's person field, so finding it proves the search
            // left no half-written wall pass behind when nobody qualified.
            EXPECT_EQ(WallPassRecord[0][0].person, 255) << c.name << ": nothing written";
        }
        TearDown();
    }
}

// --- the kick toward a team-mate -------------------------------------------

TEST_F(HolderRelease, KickTowardAMateTable) {
    constexpr int kMate = 3;
    // The mate's x is given as an offset from this line, so the defender rows read directly as a
    // distance from it: 1791 counts as on the line, 1792 does not.
    constexpr float kRear = -8000.0f;  // side 0's rear line
    // The fallback direction has to differ from the line to the mate, or the stick check could not
    // tell which of the two was used.
    constexpr uint16_t kFacing = 16384;  // a quarter turn off the mate's line (+x)
    constexpr int kNoOpp = 0;
    struct Case {
        const char* name;
        int target, mode;
        uint32_t held;
        uint8_t slot;        // the mate's formation slot
        float mateOff;       // the mate's x from the rear line
        int opp;             // kNoOpp, else an opponent along the line at oppDist, oppAngle off it
        // Together with the angle this places the opponent around the holder in polar form,
        // measured from the line to the mate. The angle is in units of 65536 to the full turn, so
        // 5200 is about 28.6 degrees.
        float oppDist;
        uint16_t oppAngle;
        bool runAtMate;      // the stick along the line to the mate, else the fallback (the facing)
        // From 5, a pass raises the count to 6 and a lob brings it down to 3, not 2, so the
        // halving does not simply drop the remainder.
        uint8_t countAfter;  // the side's kick count, from 5
        uint8_t choiceAfter; // the kick choice, from 7
        uint8_t markAfter;   // the person the kick aims at
        int defenderFlag;
    };
    // The defender flag needs a pass in mode 0 to formation slots 1 to 9 near the rear line; a lob
    // or another mode leaves it at 0. The opponent rows show two wedges: on the line he blocks at
    // 1000 but not at 1100, and 5200 off it he still blocks at 450 but not at 1100.
    const Case cases[] = {
        {"pass to a midfielder", kMate, 0, 16384, 20, 3000, kNoOpp, 0, 0, true, 6, 0, kMate, 0},
        {"pass to a defender on the line", kMate, 0, 16384, 3, 1000, kNoOpp, 0, 0, true, 6, 0, kMate, 1},
        {"defender behind the line", kMate, 0, 16384, 3, -1791, kNoOpp, 0, 0, true, 6, 0, kMate, 1},
        {"defender 1792 off: not on it", kMate, 0, 16384, 3, 1792, kNoOpp, 0, 0, true, 6, 0, kMate, 0},
        {"defender 1791 off", kMate, 0, 16384, 3, 1791, kNoOpp, 0, 0, true, 6, 0, kMate, 1},
        {"slot 1 is a defender", kMate, 0, 16384, 1, 0, kNoOpp, 0, 0, true, 6, 0, kMate, 1},
        {"slot 9 is a defender", kMate, 0, 16384, 9, 0, kNoOpp, 0, 0, true, 6, 0, kMate, 1},
        {"slot 10 is not", kMate, 0, 16384, 10, 0, kNoOpp, 0, 0, true, 6, 0, kMate, 0},
        {"slot 0 is not", kMate, 0, 16384, 0, 0, kNoOpp, 0, 0, true, 6, 0, kMate, 0},
        {"mode 1 to a defender: no flag", kMate, 1, 16384, 3, 0, kNoOpp, 0, 0, true, 6, 1, kMate, 0},
        {"into the path, mode 3", kMate, 3, 4096, 20, 3000, kNoOpp, 0, 0, true, 6, 3, kMate, 0},
        {"lob keeps the choice, halves the count", kMate, 255, 8192, 3, 0, kNoOpp, 0, 0, true, 3, 7, kMate, 0},
        {"lob mode 0 to a defender: no flag", kMate, 0, 8192, 3, 0, kNoOpp, 0, 0, true, 3, 7, kMate, 0},
        {"lob into space", 255, 254, 8192, 20, 3000, kNoOpp, 0, 0, false, 3, 0, 255, 0},
        {"opponent on the line at 1000", kMate, 0, 16384, 20, 3000, kOpp, 1000, 0, false, 6, 0, kMate, 0},
        {"opponent on the line at 1100", kMate, 0, 16384, 20, 3000, kOpp, 1100, 0, true, 6, 0, kMate, 0},
        {"opponent near, wide of the narrow wedge", kMate, 0, 16384, 20, 3000, kOpp, 450, 5200, false, 6, 0, kMate, 0},
        {"opponent wide, past both wedges", kMate, 0, 16384, 20, 3000, kOpp, 1100, 5200, true, 6, 0, kMate, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        TeamLines[0].rearLine2 = kRear;
        holderAt(0.0f, 0.0f, kFacing);
        place(kMate, kRear + c.mateOff, 0.0f);  // along -x: the mate's line is the half turn
        if (c.opp != kNoOpp) {
            const uint16_t a = uint16_t(32768 + c.oppAngle);
            // The z coordinate takes the negative sine because angles grow from +x toward -z. At
            // 450 and 5200 off the line the opponent lands at about (-395, 215).
            place(c.opp, float(mtCosMul(a, int32_t(c.oppDist))), float(mtNegSinMul(a, int32_t(c.oppDist))));
        }
        mtPersons[kMate].formationPos = c.slot;
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.plan = 10;
        // The fields are loaded with values the call is expected to change or keep visibly. A
        // choice still at 7 after a lob to the mate means it was left alone, while passes and the
        // lob into space write their own value.
        h.kickChoice = 7;
        h.callLevel = h.callPerson = h.callCounter = 2;
        h.heldWord = h.aiHeldCmd = h.commandWord = 0;
        sidePlanCount[0] = 5;
        aiPlanAge[0] = 40;
        aiForceLongBall = 1;
        // Starts the flag at the opposite of what the row expects, so a row wanting 0 proves that
        // the flag is cleared, and not merely that it was never set.
        defenderPassFlag = 1 - c.defenderFlag;
        const uint16_t line = uint16_t(h.angleTo[kMate]);
        // Guards the setup. The stick checks below compare the half turn with the quarter turn, so
        // they would say nothing if the mate did not stand exactly along -x.
        ASSERT_EQ(mtAngleDiff(line, 32768), 0u) << c.name << ": the mate stands along -x";
        aiSetKickToward(kHolder, c.target, c.mode, c.held);
        EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name;
        EXPECT_EQ(aiPlanAge[0], 0u) << c.name;
        EXPECT_EQ(aiForceLongBall, 0) << c.name;
        EXPECT_EQ(h.callLevel + h.callPerson + h.callCounter, 0) << c.name << ": the calls end";
        EXPECT_EQ(sidePlanCount[0], c.countAfter) << c.name;
        EXPECT_EQ(h.kickChoice, c.choiceAfter) << c.name;
        EXPECT_EQ(h.targetPerson, c.markAfter) << c.name;
        EXPECT_EQ(int(defenderPassFlag), c.defenderFlag) << c.name;
        EXPECT_EQ(h.kickRequest, c.held) << c.name;
        EXPECT_EQ(h.commandWord, c.held) << c.name << ": the kick is pressed, nothing more";
        const bool intoSpace = c.mode == 254;
        // The second kick button is held with the lob into space; the kick
        // button itself is never held, nor kept in the plan's held command.
        EXPECT_EQ((h.heldWord & CMD_STICK_AIM) != 0, intoSpace) << c.name << ": the second kick button";
        EXPECT_EQ(h.heldWord & c.held, 0u) << c.name << ": the kick button is not held";
        EXPECT_EQ(h.aiHeldCmd & (c.held | CMD_STICK_AIM), 0u) << c.name << ": nor kept by the plan";
        const uint32_t dirBits = h.heldWord & ~(c.held | CMD_STICK_AIM);
        // For the lob into space the row's stick choice is a filler, so the run direction is left
        // unchecked there.
        if (!intoSpace) {
            const uint16_t want = c.runAtMate ? line : kFacing;
            EXPECT_EQ(dirBits, taiAngleToPadDir((want + 4096u) & 0xE000u)) << c.name;
        }
        TearDown();
    }
}

// The words each release leaves for the kick states: the kick button pressed
// on this frame only, never held; after the plan re-applies its held command
// on the next frame only the run (and the second kick button's hold of the
// lob into space is gone with it).
TEST_F(HolderRelease, ReleaseWordsPerKind) {
    constexpr int kMate = 3;
    // One row per kind of release, from the words on the kicking frame through the state the
    // reader starts to what remains one frame later.
    struct Case {
        const char* name;
        int kind;  // 0 kick toward the mate (mode, button), 1 the clearance
        int mode;
        uint32_t button;
        uint8_t level;
        float x;
        uint32_t wantPressed, wantHeldKick;
        uint8_t wantState;  // what the command reader starts
    };
    // The two clearance rows rely on position and level: at x -2000 he is out of danger and lobs
    // along his heading, at -5000 with level 2 he is deep and hits it hard. Neither path needs a
    // scripted draw.
    const Case cases[] = {
        {"pass", 0, 0, CMD_KICK5, 3, 0, CMD_KICK5, 0, 5},
        {"lob to him", 0, 255, CMD_KICK9, 3, 0, CMD_KICK9, 0, 8},
        {"lob into space", 0, 254, CMD_KICK9, 3, 0, CMD_KICK9, CMD_STICK_AIM, 9},
        {"clearance lobbed along the heading", 1, 0, 0, 3, -2000, CMD_KICK9, 0, 9},
        {"clearance hard kick", 1, 0, 0, 2, -5000, CMD_SHOOT, 0, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0.0f, 0);
        place(kMate, c.x + 3000.0f, 0.0f);
        place(kOpp, 8000.0f, 8000.0f);
        // Makes the far-off opponent the other side's chaser. The clearance gives way to a chaser
        // nearer the ball, so he must be well away for these rows to kick.
        taiSideActivePair[1][0] = kOpp;
        aiHolderLevel = c.level;
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = 0;
        // The run direction is put in both words, since the next frame's held word is rebuilt from
        // the plan's copy. Only what the release left in that copy can come back.
        h.heldWord = h.aiHeldCmd = 0x20;  // running along +x
        h.commandWord = 0;
        mtSetRandomSeed(4242);
        if (c.kind == 0) aiSetKickToward(kHolder, kMate, c.mode, c.button);
        else ASSERT_EQ(aiClearBall(kHolder), 1) << c.name;
        EXPECT_EQ(h.commandWord, c.wantPressed) << c.name;
        EXPECT_EQ(h.heldWord & (CMD_KICK5 | CMD_KICK9 | CMD_SHOOT | CMD_STICK_AIM), c.wantHeldKick) << c.name;
        // The reader is asked before the plan re-applies its command, because the button counts as
        // pressed on this frame only.
        EXPECT_EQ(actReadCommand(kHolder, 1), c.wantState) << c.name;
        aiReapplyCommand(kHolder);
        EXPECT_EQ(h.heldWord & ~uint32_t(PAD_DIR_BITS), 0u) << c.name << ": the next frame holds only the run";
        TearDown();
    }
}

// --- the clearance ---------------------------------------------------------

TEST_F(HolderRelease, ClearanceTable) {
    constexpr int kFront = 9;      // a team-mate placed near the attacked goal
    // A number that no person on this pitch has. Finding it afterwards means the hard kick, or the
    // refusal, did not touch the receiver.
    constexpr uint8_t kKept = 200;  // the kick's receiver before the clearance
    constexpr uint32_t kNone = 0;
    enum Front { kNear, kFar };  // kFar: nobody of side 0 within 13465 of the goal
    struct Case {
        const char* name;
        float x;               // the holder at (x, 0), the ball 100 ahead of him
        uint16_t facing, heading;
        uint8_t level;
        float ox, oz;          // the opponents' chaser (far off by default)
        Front front;
        // The draws the row needs, in the order the code makes them. Empty means that no
        // particular outcome is needed, which is not the same as no draw: the level 5 row makes
        // one.
        std::vector<ScriptedDraw> draws;
        int want;
        // The turn from the facing toward the heading stops at a quarter circle: facing 0 with
        // heading 30000 gives 16384, while a heading of 10241 is taken in full.
        uint16_t stick;        // the stick's angle (the facing turned to the heading)
        uint32_t held;         // the kick button held
        uint8_t receiver;      // the kick's receiver afterwards
        uint8_t choice;        // the kick choice afterwards, from 7
        uint8_t state;         // the state the command reader gives
        int nDraws;
    };
    // When deep, the draws have a bound of 6 minus the level: 3 at level 3, 2 at level 4 and 1 at
    // level 5, where the result can only be 0. For the last rows the ball lies at (-4900, 0), 100
    // from the holder. The chaser at (-4950, 60) is about 78 from it and roughly on his side, so
    // nothing is kicked; the one at (-4880, 60) is nearer still but more than a quarter round.
    const std::vector<Case> cases = {
        // Out of danger (the focus not 3008 deep) and facing the heading: a lob along it, no draws.
        {"up the pitch, heading on the facing", -2000, 0, 10240, 3, 8000, 8000, kNear, {}, 1, 10240, CMD_KICK9, 0, 0,
         9, 0},
        {"up the pitch, heading 10241 off: as when deep", -2000, 0, 10241, 3, 8000, 8000, kNear, {drawIs(3, 0)}, 1,
         10241, CMD_KICK9, kFront, 1, 8, 1},
        // Deep in the own half, the plan level's two draws of 6 - level.
        {"deep, first draw 0: a long ball at the front man", -5000, 0, 0, 3, 8000, 8000, kNear, {drawIs(3, 0)}, 1, 0,
         CMD_KICK9, kFront, 1, 8, 1},
        {"deep, first draw 0, nobody up front: a lob, choice 0", -5000, 0, 0, 3, 8000, 8000, kFar, {drawIs(3, 0)}, 1, 0,
         CMD_KICK9, 0, 0, 9, 1},
        {"deep, second draw 0: a lob toward him, choice 0", -5000, 0, 0, 3, 8000, 8000, kNear,
         {drawNot0(3), drawIs(3, 0)}, 1, 0, CMD_KICK9, kFront, 0, 8, 2},
        {"deep, neither draw: the hard kick", -5000, 0, 0, 3, 8000, 8000, kNear, {drawNot0(3), drawNot0(3)}, 1, 0,
         CMD_SHOOT, kKept, 7, 10, 2},
        {"deep, level 4 draws 2", -5000, 0, 0, 4, 8000, 8000, kNear, {drawNot0(2), drawIs(2, 0)}, 1, 0, CMD_KICK9,
         kFront, 0, 8, 2},
        {"deep, level 5 always lobs at him", -5000, 0, 0, 5, 8000, 8000, kNear, {}, 1, 0, CMD_KICK9, kFront, 1, 8, 1},
        {"deep, level 2: the hard kick, no draws", -5000, 0, 0, 2, 8000, 8000, kNear, {}, 1, 0, CMD_SHOOT, kKept, 7,
         10, 0},
        {"deep, turned away: the stick a quarter toward the heading", -5000, 0, 30000, 2, 8000, 8000, kNear, {}, 1,
         16384, CMD_SHOOT, kKept, 7, 10, 0},
        // The opponents' chaser nearer the ball from the same side gets there first.
        {"their chaser nearer, same side: nothing", -5000, 0, 0, 3, -4950, 60, kNear, {}, 0, 0, kNone, kKept, 7, 0, 0},
        {"their chaser nearer, a quarter round: cleared", -5000, 0, 0, 2, -4880, 60, kNear, {}, 1, 0, CMD_SHOOT,
         kKept, 7, 10, 0},
        {"their chaser on the same side, farther: cleared", -5000, 0, 0, 2, -5200, 30, kNear, {}, 1, 0, CMD_SHOOT, kKept,
         7, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0.0f, c.facing);
        place(kOpp, c.ox, c.oz);
        taiSideActivePair[1][0] = kOpp;
        // Side 0 stands at x 0 and back, on the touch line: nobody within
        // 13465 of the goal unless the front man comes up.
        if (c.front == kNear) place(kFront, 9000.0f, 0.0f);
        aiHolderLevel = c.level;
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = c.heading;
        h.plan = 12;
        h.aiPlanStep = 3;
        h.kickChoice = 7;
        // Both receiver fields start at the marker, because a clearance that picks a man has to
        // write the two alike.
        h.targetPerson = h.passTarget = kKept;
        h.heldWord = h.aiHeldCmd = h.commandWord = h.kickRequest = 0;
        sidePlanCount[0] = 5;
        aiPlanAge[0] = 40;
        geometry();
        // Looks for a seed whose draws fall as the row lists them. A result of 0 means none was
        // found, and the assertion then ends the test instead of checking an unrelated path.
        const uint32_t seed = c.draws.empty() ? 4242u : seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiClearBall(kHolder), c.want) << c.name;
        // Counted directly after the clearance, before any later call could move the generator on.
        // A draw too many or too few shows up even if the kick came out right.
        EXPECT_EQ(c9DrawsSince(seed, 10), c.nDraws) << c.name << ": draws";
        EXPECT_EQ(h.kickChoice, c.choice) << c.name;
        EXPECT_EQ(h.targetPerson, c.receiver) << c.name;
        // The refused clearance must leave the plan, the words and the side's count exactly as
        // they were. This branch ends the row itself, so it has to tear down before it continues.
        if (!c.want) {
            EXPECT_EQ(h.plan, PLAN_12_ESCAPE) << c.name << ": nothing changed";
            EXPECT_EQ(h.heldWord | h.commandWord | h.kickRequest, 0u) << c.name << ": nothing changed";
            EXPECT_EQ(sidePlanCount[0], 5u) << c.name;
            TearDown();
            continue;
        }
        EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name << ": the plan ends";
        EXPECT_EQ(sidePlanCount[0], 0u) << c.name;
        EXPECT_EQ(aiPlanAge[0], 0u) << c.name;
        EXPECT_EQ(h.passTarget, c.receiver) << c.name;
        EXPECT_EQ(h.kickRequest, c.held) << c.name;
        EXPECT_EQ(h.commandWord, c.held) << c.name << ": the kick is pressed";
        EXPECT_EQ(h.heldWord & (CMD_KICK9 | CMD_SHOOT), 0u) << c.name << ": not held";
        EXPECT_EQ(h.aiHeldCmd & (CMD_KICK9 | CMD_SHOOT), 0u) << c.name << ": not kept by the AI";
        // With a heading of 10240 the sum is 14336, which masks to 8192, the diagonal between +x
        // and -z. The headings 10240 and 10241 therefore give the same pad direction, though they
        // take different branches.
        EXPECT_EQ(h.heldWord & ~(CMD_KICK9 | CMD_SHOOT), taiAngleToPadDir((c.stick + 4096u) & 0xE000u))
            << c.name << ": the stick";
        EXPECT_EQ(actReadCommand(kHolder, 1), c.state) << c.name << ": the kick reaches the interpreter";
        TearDown();
    }
}

// --- the checks -----------------------------------------------------------

TEST_F(HolderRelease, TurnChanceTable) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing;
        uint8_t zone;
        int32_t speed;
        // Unlike in the shot table, this is an offset from the holder and not a place on the
        // pitch.
        float ox, oz;        // the opponent, x > 20000 none
        uint16_t oppMove;    // his travel direction
        int want;
    };
    // The first row meets every condition, and most of the others break one of them. From the
    // origin the goal lies at direction 0, so the facing is itself the turn from it: 11264 is
    // enough and 11263 is not. An opponent 1300 away matters only while running at the holder, and
    // with zone 5 not even then.
    const Case cases[] = {
        {"nobody near, facing away from goal", 0, 0, 32768, 0, 3000, 99999, 0, 0, 1},
        {"facing the goal already", 0, 0, 11263, 0, 3000, 99999, 0, 0, 0},
        {"just outside 11264 of the goal", 0, 0, 11264, 0, 3000, 99999, 0, 0, 1},
        {"too slow", 0, 0, 32768, 0, 2048, 99999, 0, 0, 0},
        {"an opponent within 1024", 0, 0, 32768, 0, 3000, 0, 900, 49152, 0},
        {"an opponent at 1300 running at him", 0, 0, 32768, 0, 3000, 0, 1300, 16384, 0},
        {"an opponent at 1300 running away", 0, 0, 32768, 0, 3000, 0, 1300, 49152, 1},
        {"an opponent at 1300 running square", 0, 0, 32768, 0, 3000, 0, 1300, 32768, 1},
        {"duty 5 lists only within 1280", 0, 0, 32768, 5, 3000, 0, 1300, 16384, 1},
        {"duty 4 turns to the near touch line", 0, 3000, 16384, 4, 3000, 99999, 0, 0, 0},
        {"duty 4 facing the far touch line", 0, 3000, 49152, 4, 3000, 99999, 0, 0, 1},
        {"deep in the own third", -12100, 0, 32768, 0, 3000, 99999, 0, 0, 0},
        {"on the touch line", 0, 8500, 32768, 0, 3000, 99999, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        if (c.ox < 20000) place(kOpp, c.x + c.ox, c.z + c.oz);
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = c.zone;
        h.runSpeed = c.speed;
        // Written for each row, though it only matters where the row places the opponent near. At
        // z +1300 a travel direction of 16384, toward -z, brings him straight at the holder.
        mtPersons[kOpp].moveDir = c.oppMove;
        geometry();
        EXPECT_EQ(aiTurnChanceCheck(kHolder), c.want) << c.name;
        TearDown();
    }
    SetUp();
    holderAt(0, 0, 32768);
    mtPersons[kHolder].runSpeed = 3000;
    // Same position, facing and speed as the row that turns; only the ownership of the ball
    // changes, so the 0 can have no other cause.
    BallHolder = 9;
    geometry();
    EXPECT_EQ(aiTurnChanceCheck(kHolder), 0) << "only the holder turns";
}

TEST_F(HolderRelease, StandWithBallTable) {
    struct Case {
        const char* name;
        float x, z;
        uint8_t rule;
        // The score matters only with the rule setting on: 1 to 0 ahead in the own half lets him
        // stand, while a level score or the rule off does not.
        int ownGoals, otherGoals;
        uint32_t aValue;   // abilityA (7 bits)
        uint8_t bold;
        float o1x, o1z;    // the other side's first active pair person
        int want;
        // Tells the two ways of standing apart. Wasting time presses nothing, holding off a
        // defender presses the dash button.
        uint32_t wantPressed;
    };
    // For the hold-up rows the defender must be further than 1024 but not as far as 1600, and near
    // the direction 16384 seen from the holder. At (7400, -1150) he is about 1300 away and 5000
    // off that direction, which passes; at (6870, -642) he is as far away but 11000 off, which
    // does not.
    const Case cases[] = {
        {"ahead in the own half with the rule on: waste time", -4000, 0, 1, 1, 0, 0, 0, 99999, 0, 1, 0},
        {"rule off: no time wasting", -4000, 0, 0, 1, 0, 0, 0, 99999, 0, 0, 0},
        {"level score: no time wasting", -4000, 0, 1, 1, 1, 0, 0, 99999, 0, 0, 0},
        {"hold up deep in the attacked half", 8000, 0, 0, 0, 0, 127, 0, 8000, -1300, 1, CMD_DASH},
        {"the defender straight ahead: no hold up", 8000, 0, 0, 0, 0, 127, 0, 9300, 0, 0, 0},
        {"ability rescaled to 46: never holds up", 8000, 0, 0, 0, 0, 68, 0, 8000, -1300, 0, 0},
        {"ability rescaled to 50 holds up", 8000, 0, 0, 0, 0, 70, 0, 8000, -1300, 1, CMD_DASH},
        {"bold side: no hold up", 8000, 0, 0, 0, 0, 127, 1, 8000, -1300, 0, 0},
        {"wide: no hold up", 8000, 3200, 0, 0, 0, 127, 0, 8000, 1900, 0, 0},
        {"just inside the wide limit", 8000, 3100, 0, 0, 0, 127, 0, 8000, 1800, 1, CMD_DASH},
        {"defender too far to lean on: no hold up", 8000, 0, 0, 0, 0, 127, 0, 8000, -1600, 0, 0},
        {"defender within 1024: no hold up", 8000, 0, 0, 0, 0, 127, 0, 8000, -1000, 0, 0},
        {"defender ahead of the holder: no hold up", 8000, 0, 0, 0, 0, 127, 0, 9000, -800, 0, 0},
        {"defender 11000 off the ball's second direction", 8000, 0, 0, 0, 0, 127, 0, 6870, -642, 0, 0},
        {"defender behind, near that direction", 8000, 0, 0, 0, 0, 127, 0, 7400, -1150, 1, CMD_DASH},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, 0);
        mtPersons[kHolder].refDir = 0;
        mtBall->prevDir = 16384;  // the ball's second direction: toward -z
        mtPersons[kHolder].runSpeed = 0;
        matchRuleSetting = c.rule;
        // Own and other goals are looked up through the team bit in the holder's record, so the
        // scores follow whichever team that record names.
        recGetTeamRecord(mtPersons[kHolder].team & 1)->goals = c.ownGoals;
        recGetTeamRecord((mtPersons[kHolder].team & 1) ^ 1)->goals = c.otherGoals;
        ability(kHolder, 2, 14, c.aValue);
        aiTakeOnFlag[0] = c.bold;
        TeamLines[0].rearLine2 = -12000.0f;
        if (c.o1x < 20000) {
            place(kOpp, c.o1x, c.o1z);
            // The same man fills both places of the pair, so the row's one position answers for
            // both defenders. Two different men are covered by the next test.
            taiSideActivePair[1][0] = taiSideActivePair[1][1] = kOpp;
        }
        PersonRecord& h = mtPersons[kHolder];
        // Nonzero words, so that a stand visibly clears the run and replaces the old press, while
        // a refusal leaves the held run alone.
        h.heldWord = h.aiHeldCmd = 0x30;
        h.commandWord = 0x10;
        geometry();
        aiPlanAge[0] = 0;
        EXPECT_EQ(taiHoldBallCheck(kHolder), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(h.heldWord, 0u) << c.name;
            EXPECT_EQ(h.aiHeldCmd, 0u) << c.name;
            EXPECT_EQ(h.commandWord, c.wantPressed) << c.name;
        } else {
            EXPECT_EQ(h.heldWord, 0x30u) << c.name << ": commands kept";
        }
        TearDown();
    }
}

// Each defender of the active pair must stand near the ball's second direction. The test spoils
// one of them at a time, first in the second place of the pair and then, after a swap, in the
// first.
TEST_F(HolderRelease, StandWithBallNeedsBothDefendersOnTheBallsSecondDirection) {
    for (const bool secondOff : {false, true}) {
        SetUp();
        holderAt(8000, 0, 0);
        mtBall->prevDir = 16384;
        ability(kHolder, 2, 14, 127);
        TeamLines[0].rearLine2 = -12000.0f;
        place(kOpp, 8000, -1300);
        // Both places are about 1300 from the holder, so only the direction differs between the
        // good position and the bad one.
        place(16, secondOff ? 6870.0f : 7400.0f, secondOff ? -642.0f : -1150.0f);
        taiSideActivePair[1][0] = kOpp;
        taiSideActivePair[1][1] = 16;
        geometry();
        EXPECT_EQ(taiHoldBallCheck(kHolder), secondOff ? 0 : 1) << "second defender off: " << secondOff;
        // The same pair the other way round: the first one off the direction.
        std::swap(taiSideActivePair[1][0], taiSideActivePair[1][1]);
        mtPersons[kHolder].heldWord = 0x30;
        // Only this case is repeated after the swap, since it shows that a spoiled first place
        // refuses just as a spoiled second one does.
        if (secondOff) {
            EXPECT_EQ(taiHoldBallCheck(kHolder), 0) << "first defender off";
        }
        TearDown();
    }
}

TEST_F(HolderRelease, CrossFromTheGoalLineTable) {
    // A holder of side 0 near the right-hand goal line with the ball running
    // along it (0, toward +x); the goal lies well off that line.
    struct Case {
        // The run is the holder's reference direction. The facing is compared with it, so a row
        // can be lined up with the goal line's approach or turned off it by an exact amount.
        const char* name;
        float x, z;
        uint8_t state, level, playKind, playCase;
        uint16_t facing, run;
        int want;
    };
    // The allowed turn off the run fits 256 + 512 x level: 256 at level 0, 1792 at level 3 and
    // 2816 at level 5, each refused from that value on. In state 3 the place counts from 11290
    // instead of 12570, so 11300 crosses there while 12560 in state 1 does not.
    const Case cases[] = {
        {"on the goal line facing his run", 12600, 4000, 1, 3, 0, 0, 0, 0, 1},
        {"in state 2's reach of the line only from 12570", 12560, 4000, 1, 3, 0, 0, 0, 0, 0},
        {"state 3 crosses from 11290", 11300, 4000, 3, 3, 0, 0, 0, 0, 1},
        {"state 3 short of 11290", 11280, 4000, 3, 3, 0, 0, 0, 0, 0},
        {"level 3 allows 1791 off the run", 12600, 4000, 1, 3, 0, 0, 1791, 0, 1},
        {"level 3 refuses 1792 off the run", 12600, 4000, 1, 3, 0, 0, 1792, 0, 0},
        {"level 0 allows 255 off the run", 12600, 4000, 1, 0, 0, 0, 255, 0, 1},
        {"level 0 refuses 256 off the run", 12600, 4000, 1, 0, 0, 0, 256, 0, 0},
        {"level 5 allows 2815", 12600, 4000, 1, 5, 0, 0, 2815, 0, 1},
        {"the other wing mirrors it", 12600, -4000, 1, 3, 0, 0, 0, 0, 1},
        {"inside the width of the goal area", 12600, 2343, 1, 3, 0, 0, 0, 0, 0},
        {"just outside it", 12600, 2344, 1, 3, 0, 0, 0, 0, 1},
        {"running at the goal", 12600, 4000, 1, 3, 0, 0, 14000, 14000, 0},
        {"a ball in flight", 12600, 4000, 1, 3, 3, 0, 0, 0, 0},
        {"play kind 8 may cross", 12600, 4000, 1, 3, 8, 0, 0, 0, 1},
        {"play kind 5 may cross", 12600, 4000, 1, 3, 5, 0, 0, 0, 1},
        {"play kind 4 may not", 12600, 4000, 1, 3, 4, 0, 0, 0, 0},
        {"a play case beyond 12057 keeps the cross", 12600, 4000, 1, 3, 0, 1, 0, 0, 1},
        {"a play case short of 12057 stops it", 11300, 4000, 3, 3, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        PersonRecord& h = mtPersons[kHolder];
        h.actionState = c.state;
        aiHolderLevel = c.level;
        mtBall->touchKind = c.playKind;
        mtPlayCase->sideFlag[0] = c.playCase;
        geometry();
        h.refDir = c.run;
        // The seed is noted so the check can prove that this path is decided by position alone. A
        // draw added here would shift the random results of everything that follows in a match.
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(aiCheckCross(kHolder, 0), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": the goal-line cross draws nothing";
        }
        EXPECT_EQ(h.pos[0], c.x) << c.name << ": his place is kept";
        // These two words are put back by hand, since neither is named in the fixture's own SetUp
        // or TearDown.
        mtPlayCase->sideFlag[0] = 0;
        mtBall->touchKind = 0;
        TearDown();
    }
    aiHolderLevel = 3;
}

// Past 9241 the crosser may turn 16384 from the middle, 22528 when his side
// is not taking defenders on and the way to the penalty spot is open close
// to its line but not wide of it: the take-on flag the attack code and the
// run plans set is the one the aim reads.
TEST_F(HolderRelease, CrossTurnWidensOnlyWhenTheSideIsNotTakingDefendersOn) {
    struct Case {
        const char* name;
        uint32_t offCentre;  // his facing's turn from the middle
        uint8_t takeOn;
        // With this man present, the space close to the aim line is open while the wider sector is
        // not, which is the situation where the take-on flag decides.
        bool wideOpp;        // an opponent wide of the aim: the open line decides without a draw
        int want;
    };
    // The pair at 19000 is the heart of the table: only the flag differs, and so does the result.
    // The rows at 16383, 22527 and 22528 mark the edges of the plain and the widened limit.
    const Case cases[] = {
        {"16383 off: crosses whatever the flag", 16383, 1, true, 1},
        {"16383 off, not taking on", 16383, 0, true, 1},
        {"19000 off, not taking on: the turn widens", 19000, 0, true, 1},
        {"19000 off, taking on: too far turned", 19000, 1, true, 0},
        {"22527 off, not taking on", 22527, 0, true, 1},
        {"22528 off: too far even widened", 22528, 0, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // From z 5000 the middle lies toward -z, which is 16384, so subtracting gives the wanted
        // turn from it. For 19000 the result is -2616, which wraps to 62920.
        holderAt(10000, 5000, uint16_t(16384u - c.offCentre));
        PersonRecord& h = mtPersons[kHolder];
        h.actionState = ACT_3_DRIBBLE;
        place(9, 11500, 1000);  // a mate waiting in the box
        // The aim runs from the ball's x and the holder's z, here (10100, 5000), to the point
        // (10649, 0), which gives about 15240.
        const uint32_t aim = mtAngleTo(mtBall->pos[0], h.pos[2], 10649.0f, 0.0f);
        if (c.wideOpp) {
            // 1200 out at 40 degrees off the aim: inside the 48 sector, outside the 16 one.
            const double a = double((aim + 7282u) & 0xFFFFu) * 3.14159265358979 / 32768.0;
            // 7282 units are 40 degrees, so he stands at about (9430, 4000). The sine is
            // subtracted because angles grow toward -z.
            place(kOpp, float(mtBall->pos[0] + 1200.0 * std::cos(a)), float(h.pos[2] - 1200.0 * std::sin(a)));
        }
        aiTakeOnFlag[0] = c.takeOn;
        geometry();
        h.refDir = 0;
        // The second argument forces the cross past its confidence, so that only the turn limit is
        // left to decide.
        EXPECT_EQ(aiCheckCross(kHolder, 1), c.want) << c.name;
        EXPECT_EQ(h.pos[0], 10000.0f) << c.name;
        aiTakeOnFlag[0] = 0;
        TearDown();
    }
}

TEST_F(HolderRelease, CrossConfidenceDrawsAndForce) {
    // Away from the goal line the cross is weighed: the confidence draws the
    // style chances, and with no team-mate waiting in the box no cross goes.
    holderAt(10000, 5000, 0);  // facing along the line: no aim toward the middle
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_3_DRIBBLE;
    geometry();
    h.refDir = 0;
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_EQ(aiCheckCross(kHolder, 1), 0) << "nobody to cross to";
    EXPECT_NE(mtGetRandomSeed(), seed) << "the confidence is drawn also under force";
    EXPECT_EQ(h.pos[0], 10000.0f);
    aiHolderLevel = 0;
    // 9000 lies between the two starting lines, 8217 and 9241, so the level alone settles whether
    // the cross is weighed here.
    h.pos[0] = 9000.0f;
    mtBall->pos[0] = 9100.0f;
    geometry();
    h.refDir = 0;
    const uint32_t gate = mtGetRandomSeed();
    EXPECT_EQ(aiCheckCross(kHolder, 0), 0);
    EXPECT_EQ(mtGetRandomSeed(), gate) << "level 0 crosses only from 9241, before any draw";
    aiHolderLevel = 1;
    EXPECT_EQ(aiCheckCross(kHolder, 0), 0);
    EXPECT_NE(mtGetRandomSeed(), gate) << "level 1 weighs the cross from 8217";
    aiHolderLevel = 3;
}

TEST_F(HolderRelease, LongPassCheckTable) {
    // Person 10 is on the holder's side. Only his place and the holder's x change between rows,
    // while the rating stays full.
    constexpr int kMate = 10;
    struct Case {
        const char* name;
        float hx, mx, mz;
        int want;
    };
    const Case cases[] = {
        {"mate far up and central", 0, 7000, 0, 1},
        {"mate not beyond 6169", 0, 6100, 0, 0},
        {"mate wide", 0, 7000, 3700, 0},
        {"mate behind the holder", 8000, 7000, 0, 0},
        {"too short along the pitch", 3000, 7000, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, c.hx, 0);
        place(kMate, c.mx, c.mz);
        ability(kHolder, 1, 21, 127);  // the chance always passes
        mtSetRandomSeed(77);
        EXPECT_EQ(aiLongPassCheck(kHolder, kMate), c.want) << c.name;
        // Measures what a single chance draw does to the seed, then runs the check again from the
        // same seed. Equal seeds mean one draw in each row, including those refused by position,
        // so the random sequence does not depend on where the mate stands.
        mtSetRandomSeed(77);
        mtChance(100);
        const uint32_t afterOne = mtGetRandomSeed();
        mtSetRandomSeed(77);
        aiLongPassCheck(kHolder, kMate);
        EXPECT_EQ(mtGetRandomSeed(), afterOne) << c.name << ": one draw, used or not";
        TearDown();
    }
    // Side 1 mirrors through the sign of x.
    SetUp();
    place(16, 0, 0);
    place(20, -7000, 0);
    // The full rating lets the chance pass whatever the draw, so this last case needs no chosen
    // seed.
    ability(16, 1, 21, 127);
    EXPECT_EQ(aiLongPassCheck(16, 20), 1);
}

// --- the cross's kind and its release -------------------------------------

// A seed on which the draws fall as good asks and not as bad would: bad is
// the same draws with a wrong bound, so a case tells the two bounds apart.
uint32_t seedTelling(const std::vector<ScriptedDraw>& good, const std::vector<ScriptedDraw>& bad) {
    // The search reseeds the shared generator many times, so the seed in force is kept and put
    // back before returning.
    const uint32_t keep = mtGetRandomSeed();
    // Replays a list of draws from one seed and stops at the first that falls outside its limits.
    // Both limits count as inside.
    auto falls = [](uint32_t s, const std::vector<ScriptedDraw>& ds) {
        mtSetRandomSeed(s);
        for (const ScriptedDraw& d : ds) {
            const int32_t v = mtRandom(d.n);
            if (v < d.lo || v > d.hi) return false;
        }
        return true;
    };
    uint32_t found = 0;
    // Seeds start at 1 because 0 is the answer for nothing found, which callers must check. For a
    // draw of 7 at 0 told apart from a draw of 6 at 0, the seed returned gives 0 with the first
    // bound and something else with the second.
    for (uint32_t s = 1; s < 400000 && !found; ++s)
        if (falls(s, good) && (bad.empty() || !falls(s, bad))) found = s;
    mtSetRandomSeed(keep);
    return found;
}

// Adds to the base setup what the cross kind depends on: plain running states and a cleared turned
// flag for both sides, with helpers for stature. The base setup has to run first, as it resets the
// persons changed here.
class CrossKind : public HolderRelease {
protected:
    void SetUp() override {
        HolderRelease::SetUp();
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].squadSlot = uint8_t(i);
        for (PersonRecord& p : mtPersons) p.actionState = ACT_1_RUN;
        aiTurnedFlag[0] = aiTurnedFlag[1] = 0;
    }
    void TearDown() override {
        // The flags are global and set by single rows, so they are cleared again for whatever test
        // comes next.
        aiTurnedFlag[0] = aiTurnedFlag[1] = 0;
        HolderRelease::TearDown();
    }
    // Stature is packed in 6 bits as the height above 148: 190 is stored as 42 and 160 as 12. The
    // argument must lie between 148 and 211, because the shifted value is not masked.
    static void stature(int i, int32_t cm) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[9] = (r->ability[9] & ~(63u << 14)) | (uint32_t(cm - 148) << 14);
    }
};

constexpr int kBoxMate = 9, kGoalMate = 10, kMarker = 16;

// The kind of a cross (kickChoice) and the turn press of an aimed one, by
// where the crosser and his team-mates stand and the draws. Beyond the last
// defender (x 12300 past the line at 12000) or with nobody toward the middle
// the crosser mostly aims; otherwise the draw of 8 (5 with a free mate in
// the box or a near team-mate) picks driven, aimed or automatic.
TEST_F(CrossKind, KindTable) {
    struct Mate {
        int person;
        float x, z;
        int32_t cm;  // stature
    };
    struct Case {
        const char* name;
        float x, z;              // the crosser
        uint8_t state, back;     // his action state, aiTurnedFlag
        bool middleBlocked;      // an opponent 2000 toward the middle
        bool trustsAim;          // ability E full: the chance always passes
        std::vector<Mate> mates;
        // The second list repeats the draws with a bound the code should not use. It only steers
        // the seed search, so that a wrong bound leads to a different result on the chosen seed.
        std::vector<ScriptedDraw> draws, wrong;
        uint8_t want;
        bool turn;
    };
    const Mate tallInBox{kBoxMate, 11000, -3000, 190};
    const Mate shortInBox{kBoxMate, 11000, -3000, 160};
    const Mate byGoal{kGoalMate, 12600, 0, 190};   // 2048 of the goal and in the box
    // All three stand before goal, and the first is also close to it, which is what brings in the
    // extra draw of 2 between aimed and automatic.
    const std::vector<Mate> three{byGoal, {7, 11000, -1000, 190}, {8, 10000, -2000, 190}};
    // An example of the lowered bound: with the flag at 1 it starts from 3 + 4 = 7, and a short
    // mate, the dribble or a place within the goal area's width brings it to 6. Short of the line
    // the bound is 8, or 5 with a free mate or in the dribble. The result picks the kind, so 3 may
    // mean driven or automatic, depending on who waits before goal.
    const Case cases[] = {
        // Beyond the last defender: one draw of 3 keeps the aimed cross.
        {"past the line, no draw of 0: aimed", 12300, 6000, 1, 0, false, false, {}, {drawNot0(3)}, {}, CROSS_AIMED, false},
        {"then a draw of 4 at 0: driven", 12300, 6000, 1, 0, false, false, {}, {drawIs(3, 0), drawIs(4, 0)}, {}, CROSS_DRIVEN, false},
        {"nobody by the goal: aimed on a draw of 3", 12300, 6000, 1, 0, false, false, {},
         {drawIs(3, 0), drawNot0(4), drawNot0(3)}, {}, CROSS_AIMED, false},
        {"nobody by the goal: driven when the draw of 3 is 0", 12300, 6000, 1, 0, false, false, {},
         {drawIs(3, 0), drawNot0(4), drawIs(3, 0)}, {}, CROSS_DRIVEN, false},
        {"a tall mate by the goal: automatic", 12300, 6000, 1, 0, false, false, {byGoal},
         {drawNot0(3), drawIs(3, 0), drawNot0(4), drawIn(3, 0, 2)}, {}, CROSS_AUTO, false},
        {"three mates before goal and a draw of 2: aimed", 12300, 6000, 1, 0, false, false, three,
         {drawNot0(3), drawNot0(3), drawNot0(3), drawIs(3, 0), drawNot0(4), drawIn(3, 0, 2), drawNot0(2)}, {},
         CROSS_AIMED, false},
        {"three mates, the draw of 2 at 0: automatic", 12300, 6000, 1, 0, false, false, three,
         {drawNot0(3), drawNot0(3), drawNot0(3), drawIs(3, 0), drawNot0(4), drawIn(3, 0, 2), drawIs(2, 0)}, {},
         CROSS_AUTO, false},
        // The draw of 3 - near + 4 x aiTurnedFlag: a short mate in the box, the
        // middle of the width and the dribble each lower it.
        {"facing back: the draw of 7", 12300, 6000, 1, 1, false, false, {}, {drawIs(7, 0), drawIs(4, 0)},
         {drawIs(6, 0)}, CROSS_DRIVEN, false},
        {"a short mate in the box: the draw of 6", 12300, 6000, 1, 1, false, false, {shortInBox},
         {drawIs(3, 0), drawIs(6, 0), drawIs(4, 0)}, {drawIs(3, 0), drawIs(7, 0)}, CROSS_DRIVEN, false},
        {"a tall one does not lower it", 12300, 6000, 1, 1, false, false, {tallInBox},
         {drawIs(3, 0), drawIs(7, 0), drawIs(4, 0)}, {drawIs(3, 0), drawIs(6, 0)}, CROSS_DRIVEN, false},
        {"a 170 one on a draw of 2", 12300, 6000, 1, 1, false, false, {{kBoxMate, 11000, -3000, 170}},
         {drawIs(3, 0), drawNot0(2), drawIs(6, 0), drawIs(4, 0)}, {drawIs(3, 0), drawNot0(2), drawIs(7, 0)},
         CROSS_DRIVEN, false},
        {"a 174 one whose draw of 2 fails", 12300, 6000, 1, 1, false, false, {{kBoxMate, 11000, -3000, 174}},
         {drawIs(3, 0), drawIs(2, 0), drawIs(7, 0), drawIs(4, 0)}, {drawIs(3, 0), drawIs(2, 0), drawIs(6, 0)},
         CROSS_DRIVEN, false},
        {"a 175 one draws no more", 12300, 6000, 1, 1, false, false, {{kBoxMate, 11000, -3000, 175}},
         {drawIs(3, 0), drawIs(7, 0), drawIs(4, 0)}, {}, CROSS_DRIVEN, false},
        {"the first short mate is enough", 12300, 6000, 1, 1, false, false, {{7, 11000, 1000, 160}, shortInBox},
         {drawIs(3, 0), drawIs(6, 0), drawIs(4, 0)}, {}, CROSS_DRIVEN, false},
        {"in the dribble: the draw of 6", 12300, 6000, 3, 1, false, false, {}, {drawIs(6, 0), drawIs(4, 0)},
         {drawIs(7, 0)}, CROSS_DRIVEN, false},
        {"within the goal area's width: the draw of 6", 12300, 6000 - 3700, 1, 1, false, false, {},
         {drawNot0(3), drawIs(6, 0), drawIs(4, 0)}, {drawNot0(3), drawIs(7, 0)}, CROSS_DRIVEN, false},
        {"short of the line, nobody toward the middle: aimed", 11000, 5200, 1, 0, false, false, {}, {drawNot0(3)}, {},
         CROSS_AIMED, false},
        // Short of the line with a man toward the middle: the draw of 8.
        {"the draw of 8 at 1: driven", 11000, 5200, 1, 0, true, false, {}, {drawIs(8, 1)}, {}, CROSS_DRIVEN, false},
        {"at 2, not trusting his aim: driven", 11000, 5200, 1, 0, true, false, {}, {drawIs(8, 2), anyChance()}, {}, CROSS_DRIVEN, false},
        {"at 2 trusting it, nobody by the goal: driven", 11000, 5200, 1, 0, true, true, {},
         {drawIs(8, 2), anyChance()}, {}, CROSS_DRIVEN, false},
        {"at 3, nobody by the goal: driven", 11000, 5200, 1, 0, true, false, {}, {drawIs(8, 3)}, {}, CROSS_DRIVEN, false},
        {"at 4: aimed, the turn chance fails", 11000, 5200, 1, 0, true, false, {}, {drawIs(8, 4), chanceFails(15)},
         {}, CROSS_AIMED, false},
        {"at 7: aimed, the turn pressed", 11000, 5200, 1, 0, true, false, {}, {drawIs(8, 7), chanceOk(15)}, {},
         CROSS_AIMED, true},
        {"a free mate by the goal: the draw of 5, at 3 automatic", 11000, 5200, 1, 0, true, false, {byGoal},
         {drawNot0(3), drawIs(5, 3)}, {drawNot0(3), drawIs(8, 3)}, CROSS_AUTO, false},
        {"three mates before goal, none by it: automatic at 3", 11000, 5200, 1, 0, true, false,
         {{7, 11000, -1000, 190}, {8, 10000, -2000, 190}, {kBoxMate, 11000, 2000, 190}},
         {drawNot0(3), drawNot0(3), drawNot0(3), drawIs(5, 3)}, {}, CROSS_AUTO, false},
        {"at 2 trusting his aim: automatic", 11000, 5200, 1, 0, true, true, {byGoal},
         {drawNot0(3), drawIs(5, 2), anyChance()}, {}, CROSS_AUTO, false},
        {"at 4: aimed", 11000, 5200, 1, 0, true, false, {byGoal}, {drawNot0(3), drawIs(5, 4), chanceFails(15)},
         {drawNot0(3), drawIs(8, 4)}, CROSS_AIMED, false},
        {"in the dribble the draw is of 5", 11000, 5200, 3, 0, true, false, {}, {drawIs(5, 4), chanceFails(15)},
         {drawIs(8, 4)}, CROSS_AIMED, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, 16384);
        PersonRecord& h = mtPersons[kHolder];
        h.actionState = c.state;
        aiTurnedFlag[0] = c.back;
        // Closes the way toward the middle, without which the crosser would take the branch for an
        // open middle and not reach the draw of 8 or 5.
        if (c.middleBlocked) place(kOpp, c.x, c.z - 2000.0f);
        if (c.trustsAim) ability(kHolder, 3, 14, 127);
        // The crosser's own stature is the same in all rows, so only the mates' heights vary.
        stature(kHolder, 190);
        for (const Mate& m : c.mates) {
            place(m.person, m.x, m.z);
            stature(m.person, m.cm);
            mtPersons[m.person].refDir = 0;
        }
        geometry();
        h.kickChoice = 99;
        // The cross button is already down on entry. Choosing the kind may add the turn press but
        // must not replace the word.
        h.aiHeldCmd = h.commandWord = CMD_KICK9;
        const uint32_t seed = seedTelling(c.draws, c.wrong);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        aiChooseCrossKind(kHolder);
        EXPECT_EQ(h.kickChoice, c.want) << c.name;
        // The count must equal the length of the script, so a branch that reaches the right kind
        // through other draws still fails.
        EXPECT_EQ(c9DrawsSince(seed, 40), int(c.draws.size())) << c.name << ": the draws made";
        EXPECT_EQ((h.commandWord & CMD_TURN) != 0, c.turn) << c.name;
        EXPECT_EQ(h.commandWord & CMD_KICK9, CMD_KICK9) << c.name << ": the press is kept";
        EXPECT_EQ((h.aiHeldCmd & CMD_TURN) != 0, c.turn) << c.name;
        TearDown();
    }
}

// A mate in the box counts as free for the draw of 5 only unmarked and with
// his own way open; else the draw stays of 8.
TEST_F(CrossKind, AMarkedMateInTheBoxIsNotFree) {
    // The bound is what is tested here. The kind comes out aimed in every row, so the seed and the
    // number of draws have to show which bound was used.
    struct Case {
        const char* name;
        float mx, ox, oz;  // the mate at (mx, 0); his marker (x > 20000 none)
        int32_t bound;
    };
    // A marker counts within 1024 of the mate, so 1000 spoils him and 1100 does not. The man at
    // 12500 is 1500 from the mate at 11000 and outside that radius, but stands on the line he is
    // running along.
    const Case cases[] = {
        {"free by the goal", 12600, 99999, 0, 5},
        {"a marker 1000 off", 12600, 12600, 1000, 8},
        {"a marker beyond 1024", 12600, 12600, 1100, 5},
        {"a man 1500 along his way", 11000, 12500, 0, 8},
        {"out of the box", 9000, 99999, 0, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(11000, 5200, 16384);
        place(kOpp, 11000, 3200);
        place(kGoalMate, c.mx, 0);
        stature(kGoalMate, 190);
        mtPersons[kGoalMate].refDir = 0;
        if (c.ox < 20000) place(kMarker, c.ox, c.oz);
        geometry();
        const bool inBox = c.mx > 9241.0f;
        std::vector<ScriptedDraw> good, bad;
        // Only a mate inside the box costs this earlier draw of 3. Both lists get it, so they stay
        // in step up to the draw that differs.
        if (inBox) good.push_back(drawNot0(3)), bad.push_back(drawNot0(3));
        good.push_back(drawIs(c.bound, 4));
        // The seed must give 4 with the right bound and not with the other one. Code using the
        // wrong bound would then leave the aimed branch or make different draws.
        bad.push_back(drawIs(c.bound == 5 ? 8 : 5, 4));
        // The turn chance that follows an aimed cross is made to fail. It is left out of the other
        // list, which has served its purpose once the bounds differ.
        good.push_back(chanceFails(15));
        const uint32_t seed = seedTelling(good, bad);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        aiChooseCrossKind(kHolder);
        EXPECT_EQ(mtPersons[kHolder].kickChoice, CROSS_AIMED) << c.name;
        EXPECT_EQ(c9DrawsSince(seed, 40), int(good.size())) << c.name;
        TearDown();
    }
}

// The release: a low ball (kick 5, nobody aimed at, kickChoice 5) when a
// team-mate waits at the near side of the goal area, else the cross button
// with no receiver and the kind chosen; the plan ends either way.
TEST_F(CrossKind, ReleaseTable) {
    struct Case {
        const char* name;
        float z;
        uint8_t back;
        float mx;                  // the mate at (mx, 1000)
        std::vector<ScriptedDraw> draws;
        bool low;
    };
    // The low ball is tried first and takes its draw of 3 only if he is not turned back, his |z|
    // is below the limit and a mate stands near the area's corner. That explains the script
    // lengths: the turned row has one draw fewer and ends on 3 + 4 = 7.
    const Case cases[] = {
        {"a mate at the goal area's corner: low ball", 4000, 0, 12057, {drawIs(3, 0)}, true},
        {"the draw of 3 not 0: cross", 4000, 0, 12057, {drawNot0(3), drawNot0(3), drawNot0(3), drawNot0(3)}, false},
        {"facing back: cross, no draw for the low ball", 4000, 1, 12057, {drawNot0(3), drawNot0(3), drawNot0(7)}, false},
        {"|z| 5160 is too wide: cross, no draw for it", 5160, 0, 12057, {drawNot0(3), drawNot0(3)}, false},
        {"the mate 2557 short of the area: cross", 4000, 0, 9500, {drawIs(3, 0), drawNot0(3), drawNot0(3), drawNot0(3)},
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(12300, c.z, 16384);
        aiTurnedFlag[0] = c.back;
        place(kGoalMate, c.mx, 1000);
        stature(kHolder, 190);
        stature(kGoalMate, 190);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.plan = 3;
        h.aiPlanStep = 1;
        // Neither 7 here nor 99 below is a value the release should leave behind, so both outcomes
        // have to write the receiver and the choice.
        h.targetPerson = 7;
        h.kickChoice = 99;
        h.heldWord = h.aiHeldCmd = 0x40;  // a run direction
        h.commandWord = 0;
        aiPlanAge[0] = 300;
        const uint32_t seed = seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        aiReleaseCross(kHolder);
        EXPECT_EQ(c9DrawsSince(seed, 40), int(c.draws.size())) << c.name << ": the draws made";
        const uint32_t button = c.low ? CMD_KICK5 : CMD_KICK9;
        EXPECT_EQ(h.commandWord, button) << c.name << ": pressed";
        EXPECT_EQ(h.heldWord & (CMD_KICK5 | CMD_KICK9), 0u) << c.name << ": not held";
        EXPECT_EQ(h.aiHeldCmd & (CMD_KICK5 | CMD_KICK9), 0u) << c.name << ": not kept by the AI";
        EXPECT_EQ(h.heldWord & 0x40u, 0x40u) << c.name << ": the run direction stays";
        // The two kinds mark a missing receiver differently: the low ball writes the no-person
        // value, the cross writes 0.
        EXPECT_EQ(h.targetPerson, c.low ? MT_PERSON_NONE : 0) << c.name;
        if (c.low) {
            EXPECT_EQ(h.kickChoice, 5) << c.name;
        } else {
            EXPECT_EQ(h.kickChoice, CROSS_AIMED) << c.name << ": the kind's first draw kept it aimed";
        }
        EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name;
        EXPECT_EQ(aiPlanAge[0], 0u) << c.name;
        TearDown();
    }
}

// The wing's cross: released only when the cross check holds (here on the
// goal line, which draws nothing before the release).
TEST_F(CrossKind, WingCrossReleasesOnlyOnTheCheck) {
    // At level 3 a turn of 1791 off the run is the last one allowed on the goal line, so 0 passes
    // and 1792 is refused while all else stays equal.
    for (const uint16_t facing : {uint16_t(0), uint16_t(1792)}) {
        SetUp();
        holderAt(12600, 4000, facing);
        PersonRecord& h = mtPersons[kHolder];
        geometry();
        h.refDir = 0;
        h.plan = 3;
        h.aiPlanStep = 1;
        h.commandWord = 0;
        const bool yes = facing == 0;
        EXPECT_EQ(taiCrossRelease(kHolder), yes ? 1 : 0) << facing;
        // Either button is accepted, because the release makes its own draws and may end in a low
        // ball or a cross. What counts is that something is pressed exactly when the check holds.
        EXPECT_EQ((h.commandWord & (CMD_KICK5 | CMD_KICK9)) != 0, yes) << facing;
        // A refused cross must leave plan 3 running, so that the wing play can go on in later
        // frames.
        EXPECT_EQ(h.plan, yes ? 0 : 3) << facing;
        TearDown();
    }
}

}  // namespace
