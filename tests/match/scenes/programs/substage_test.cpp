// The substitution scene's staging: where the scripts put the fourth
// official, both players of each pair and the extra official, the board's
// numbers on their frames, and the camera's shots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "match/camera/records/records.h"
#include "match/camera/scenecam.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "render/texobj.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/scenepersons.h"
#include "support/smallmodel.h"

namespace {

// A substitution the scene shows: its side, code, whether its player going
// off has a forced reason, and the persons showing the two players.
struct Shown {
    int side;
    int code;
    bool forced;
    int in, out;  // persons, 255 none
};

class SubstitutionStaging : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
                SquadParamRecord* r = mtSquadRecord(side, slot);
                r->usable = 1;
                r->unavailable = 0;
                *mtSquadSubFields(r) = {};
            }
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            mtPersons[i].pos[0] = float(i * 500 - 6000);
            mtPersons[i].pos[2] = -1000.0f;
        }
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        scrSubstitutionPersonsReset();
        SubSceneWork = {};
        scrExtraActorsReset();
        SubstitutionPersons.mask = 1;
        mtPersons[0].pos[0] = 0.0f;
        mtPersons[0].pos[2] = 8990.0f;
    }
    void TearDown() override {
        for (int s = 0; s < 2; s++) scrExtraActorEnd(s);
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    void show(const std::vector<Shown>& list) {
        for (size_t k = 0; k < 2; k++) {
            SubstitutionShown& s = SubSceneWork.shown[k];
            s = {-1, 0, 0, 0, 255, 255, 255, {0, 0}};
            if (k >= list.size()) continue;
            const Shown& w = list[k];
            const int out = 2 + int(k);
            s = {int8_t(w.code), uint8_t(w.side), 0, 1, uint8_t(20 + k), uint8_t(out), 255, {uint8_t(5 + k), uint8_t(9 + k)}};
            mtSquadSubFields(mtSquadRecord(w.side, out))->forcedReason = w.forced ? 3 : 0;
            SubstitutionPersons.inPerson[k] = uint8_t(w.in);
            SubstitutionPersons.outPerson[k] = uint8_t(w.out);
            SubstitutionPersons.mask |= 1u << w.in;
            if (w.out != 255) SubstitutionPersons.mask |= 1u << w.out;
        }
    }
};

struct Place {
    int person;
    float x, z;
    uint16_t facing;
    uint8_t mirror;
};

// The official stands at (0, 8990) facing the pitch (16384). Scripts 1 and 3
// are in his frame, 2 and 4 in their incoming player's: a script's z runs
// along the reference's facing, so at 16384 an offset (x, z) lands at
// (-x, -z). Side 1 negates x and facing and adds the style's offset.
TEST_F(SubstitutionStaging, ScriptsPutEveryActorInItsReferencesFrame) {
    struct Case {
        const char* what;
        std::vector<Shown> shown;
        uint8_t style0, style1;
        std::vector<Place> places;
        uint16_t inMotion;  // the first pair's incoming alias
    };
    // Styles 5 and 6 together play motion set 15, where the injury's pair is 1435/1436.
    const std::vector<Case> cases = {
        {"injured, side 0 (style 5)", {{0, 6, false, 7, 4}}, 5, 255,
         {{7, -350.0f, 9010.0f, 16384, 0}, {4, -258.9f, 6650.3f, 49152, 0}}, 1439},
        {"injured, side 1: mirrored, outgoing offset (-10, 0)", {{1, 6, false, 18, 15}}, 5, 255,
         {{18, 350.0f, 9010.0f, 16384, 1}, {15, 268.9f, 6650.3f, 49152, 1}}, 1439},
        {"forced, side 0 (style 6)", {{0, 2, true, 7, 4}}, 6, 255,
         {{7, -350.0f, 9010.0f, 16384, 0}, {4, -316.1f, 7826.5f, 49152, 0}}, 1437},
        {"forced, side 1: outgoing offset (-20, -5)", {{1, 2, true, 18, 15}}, 6, 255,
         {{18, 350.0f, 9010.0f, 16384, 1}, {15, 336.1f, 7831.5f, 49152, 1}}, 1437},
        {"two of side 0: the second pair stands beside the first", {{0, 6, false, 7, 4}, {0, 2, true, 8, 5}}, 5, 6,
         {{7, -350.0f, 9010.0f, 16384, 0}, {4, -258.9f, 6650.3f, 49152, 0}, {8, -700.0f, 9010.0f, 16384, 0},
          {5, -666.1f, 7826.5f, 49152, 0}}, 1435},
        {"one of each side: no offset between the pairs", {{0, 6, false, 7, 4}, {1, 2, true, 18, 15}}, 5, 6,
         {{7, -350.0f, 9010.0f, 16384, 0}, {18, 350.0f, 9010.0f, 16384, 1}, {15, 336.1f, 7831.5f, 49152, 1}}, 1435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        show(c.shown);
        EXPECT_EQ(scrSubstitutionStyles(), 1);
        EXPECT_EQ(SubstitutionWork.style[0], c.style0);
        EXPECT_EQ(SubstitutionWork.style[1], c.style1);
        scrSubstitutionPlaceActors();
        for (const Place& p : c.places) {
            const PersonRecord& q = mtPersons[p.person];
            SCOPED_TRACE(p.person);
            EXPECT_NEAR(q.pos[0], p.x, 0.05f);
            EXPECT_NEAR(q.pos[2], p.z, 0.05f);
            EXPECT_EQ(q.facing, p.facing);
            EXPECT_EQ(q.actionState, ACT_75_ANIMATE_ONLY);
            EXPECT_EQ(q.touchMode, 255);
            EXPECT_EQ(q.motion->mirror, p.mirror);
        }
        EXPECT_EQ(mtPersons[c.places[0].person].motion->motionId, c.inMotion);
        // The official holds the board at the halfway line.
        EXPECT_FLOAT_EQ(mtPersons[0].pos[0], 0.0f);
        EXPECT_FLOAT_EQ(mtPersons[0].pos[2], 8990.0f);
        EXPECT_EQ(mtPersons[0].facing, 16384);
        EXPECT_EQ(mtPersons[0].motion->motionId, 1434);
        EXPECT_FLOAT_EQ(mtPersons[0].motion->frame, c.style0 == 5 ? 380.0f : 602.0f);
        EXPECT_EQ(mtPersons[0].actionState, ACT_75_ANIMATE_ONLY);
        EXPECT_FLOAT_EQ(mtBall->pos[1], -50000.0f) << "the ball is out of sight";
        // Everybody else stands.
        for (int i = 1; i < MT_PERSONS; i++)
            if (!((SubstitutionPersons.mask >> i) & 1)) {
                EXPECT_EQ(mtPersons[i].actionState, ACT_253_STOPPAGE_STAND) << "person " << i;
            }
    }
}

// With nobody to show the player going off (styles 7 and 8) the extra official
// walks his script in the incoming player's frame; in the other styles the
// extra official stands at a fixed offset from the fourth official.
TEST_F(SubstitutionStaging, TheExtraOfficialTakesTheMissingPlayersPlace) {
    struct Case {
        const char* what;
        Shown shown;
        int extraUsed;
        float x, z;
        uint16_t facing;
    };
    const Case cases[] = {
        // Style 5: E2 from the official, not turned.
        {"injured, side 0", {0, 6, false, 7, 4}, 1, -1218.3f, 10037.9f, 10010},
        {"injured, side 1: mirrored", {1, 6, false, 18, 15}, 1, 1218.3f, 10037.9f, 55526},
        // Style 6: E1.
        {"forced, side 0", {0, 2, true, 7, 4}, 1, -680.1f, 9837.7f, 13650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        show({c.shown});
        scrSubstitutionStyles();
        ASSERT_EQ(scrExtraOfficialUsed(0), c.extraUsed);
        EXPECT_EQ(scrExtraOfficialUsed(1), 0) << "nothing shown in the second place";
        scrSubstitutionPlaceActors();
        const ExtraSceneActor* a = scrExtraActor(0);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->active, 1);
        EXPECT_NEAR(a->x, c.x, 0.05f);
        EXPECT_NEAR(a->z, c.z, 0.05f);
        EXPECT_EQ(a->facing, c.facing);
    }
    // Without an outgoing person the style is 7 or 8; the extra official
    // plays the style's outgoing script from the incoming player.
    SetUp();
    show({{0, 2, false, 7, 255}});
    scrSubstitutionStyles();
    const uint8_t style = SubstitutionWork.style[0];
    ASSERT_TRUE(style == 7 || style == 8) << int(style);
    EXPECT_EQ(scrExtraOfficialUsed(0), 1);
    scrSubstitutionPlaceActors();
    const PersonRecord& in = mtPersons[7];
    const ExtraSceneActor* a = scrExtraActor(0);
    ASSERT_NE(a, nullptr);
    // Style 7: incoming at (350 beside, 20 behind) turned 54600; outgoing script (-172.8, 96.5).
    const float bx = style == 7 ? -172.8f : -115.8f, bz = style == 7 ? 96.5f : 198.3f;
    const float ang = float(int32_t(uint16_t(in.facing - 49152))) * 6.2831853f / 65536.0f;
    EXPECT_NEAR(a->x, in.pos[0] + bx * std::cos(ang) + bz * std::sin(ang), 0.05f);
    EXPECT_NEAR(a->z, in.pos[2] - bx * std::sin(ang) + bz * std::cos(ang), 0.05f);
    EXPECT_EQ(a->facing, uint16_t(in.facing + (style == 7 ? 15655 : 16384)));
    EXPECT_EQ(in.facing, uint16_t(16384 + (style == 7 ? 54600 : 49152)));
}

// The players standing by the official's side of the halfway line are
// hidden while the scene runs; the rest stay shown.
TEST_F(SubstitutionStaging, BystandersByTheOfficialAreHidden) {
    struct Case {
        float x, z;
        uint8_t shown;
    } cases[] = {{0.0f, 5000.0f, 0}, {-4000.0f, 4200.0f, 0}, {4100.0f, 5000.0f, 1}, {0.0f, 4000.0f, 1}, {0.0f, -5000.0f, 1}};
    for (const Case& c : cases) {
        SetUp();
        show({{0, 2, false, 7, 4}});
        scrSubstitutionStyles();
        PersonRecord& by = mtPersons[10];
        by.pos[0] = c.x;
        by.pos[2] = c.z;
        scrSubstitutionPlaceActors();
        EXPECT_EQ(by.motion->active, c.shown) << "at (" << c.x << ", " << c.z << ")";
    }
}

class SubstitutionBoardNodes : public SubstitutionStaging, protected C9SmallModel {
protected:
    EngineObject* obj = nullptr;
    void SetUp() override {
        texRegistryTerm();  // before the staging's reset
        SubstitutionStaging::SetUp();
        startSmallModel(4);
        if (HasFatalFailure()) return;
        obj = objCreate(2);
        ASSERT_NE(obj, nullptr);
        objModelFree(obj->model);
        obj->model = objModelCreate(0, 1, 0, 0, 0);
        ASSERT_EQ(objModelAttachPart(obj->model, 0, &file), 0);
        ScenePropList[0].model = obj->model;
        meshNodeStateReset();
    }
    void TearDown() override {
        ScenePropList[0].model = nullptr;
        objDestroyAll();
        endSmallModel();
        SubstitutionStaging::TearDown();
    }
    const MeshNodeState* node(int n) { return meshNodeState(obj->model->parts[0].inst, n); }
    // The cell a digit node shows, from its texture offsets.
    std::pair<int, int> cell(int n) {
        const MeshNodeState* s = node(n);
        if (!s) return {-1, -1};
        float u, v;
        std::memcpy(&u, &s->params[0], 4);
        std::memcpy(&v, &s->params[1], 4);
        return {int(std::lround(u / 0.1328125f)), int(std::lround(v / 0.40625f))};
    }
};

// Cells: digits 1-6 (d - 1, 0), 7-9 (d - 6, 1), 0 (4, 1); (0, 1) blank.
TEST_F(SubstitutionBoardNodes, DigitNodesShowTheNumbersCells) {
    struct Case {
        int first, second;
        std::pair<int, int> cells[4];  // first units, first tens, second units, second tens
    };
    const Case cases[] = {
        {7, 12, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
        {10, 99, {{4, 1}, {0, 0}, {3, 1}, {3, 1}}},
        {100, 5, {{0, 1}, {0, 1}, {4, 0}, {0, 1}}},
        {26, 0, {{5, 0}, {1, 0}, {4, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 1000 + c.second);
        meshNodeStateReset();
        scrBoardShowNumbers(c.first, c.second);
        for (int n = 0; n < 4; n++) {
            ASSERT_NE(node(36024 + n), nullptr) << n;
            EXPECT_EQ(node(36024 + n)->flag, 1) << n;
            EXPECT_EQ(cell(36024 + n), c.cells[n]) << "node " << 36024 + n;
        }
    }
    meshNodeStateReset();
    scrBoardReset();
    const uint32_t kB[5] = {36029, 36030, 36030, 36031, 36031};
    for (int n = 0; n < 5; n++) {
        ASSERT_NE(node(36023 + n), nullptr) << n;
        EXPECT_EQ(node(36023 + n)->valueA, 36028u) << n;
        EXPECT_EQ(node(36023 + n)->valueB, kB[n]) << n;
    }
    for (int n = 0; n < 4; n++) EXPECT_EQ(cell(36024 + n), std::make_pair(0, 1)) << "blank after the reset, node " << n;
}

// Numbers go up at 0.2 s, the second pair's at 3 s, and the board is blanked
// once the official's motion passes frame 720.
TEST_F(SubstitutionStaging, BoardNumbersGoUpOnTheirFrames) {
    struct Case {
        uint32_t fps;
        std::vector<Shown> shown;
        uint32_t firstAt, secondAt;  // 0: never
    };
    const std::vector<Case> cases = {
        {60, {{0, 6, false, 7, 4}}, 12, 0},
        {50, {{0, 6, false, 7, 4}}, 10, 0},
        {60, {{0, 6, false, 7, 4}, {1, 2, false, 18, 15}}, 12, 180},
        {50, {{0, 6, false, 7, 4}, {1, 2, false, 18, 15}}, 10, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps * 10 + c.shown.size());
        SetUp();
        mtFramesPerSecond = c.fps;
        show(c.shown);
        SubStaging.boardStep = 1;
        SubStaging.boardShown[0] = SubStaging.boardShown[1] = 100;
        mtPersons[0].motion->frame = 602.0f;  // the official's walk-on
        uint32_t firstAt = 0, secondAt = 0;
        for (uint32_t f = 0; f < 400; f++) {
            SubSceneWork.frames = f;
            scrSubstitutionBoard();
            if (!firstAt && SubStaging.boardShown[0] == 5) firstAt = f;
            if (!secondAt && SubStaging.boardShown[0] == 6) secondAt = f;
        }
        EXPECT_EQ(firstAt, c.firstAt);
        EXPECT_EQ(secondAt, c.secondAt);
        EXPECT_EQ(SubStaging.boardShown[1], c.shown.size() == 2 ? 10 : 9) << "the outgoing player's number";
        EXPECT_EQ(SubStaging.boardStep, 3);
        mtPersons[0].motion->frame = 720.0f;
        scrSubstitutionBoard();
        EXPECT_EQ(SubStaging.boardStep, 3) << "still held at frame 720";
        mtPersons[0].motion->frame = 721.0f;
        scrSubstitutionBoard();
        EXPECT_EQ(SubStaging.boardStep, 4);
        EXPECT_EQ(SubStaging.boardShown[0], 100);
        EXPECT_EQ(SubStaging.boardShown[1], 100);
    }
    mtFramesPerSecond = 60;
}

// The camera plays the style's path group, which, near its end, starts the
// scene's fade out; then a preset shot on the incoming player holds.
TEST_F(SubstitutionStaging, CameraPlaysThePathThenHoldsOnTheIncomingPlayer) {
    struct Case {
        const char* what;
        uint8_t style;
        std::vector<Shown> shown;
        int group;
        uint8_t pathFlags;
        uint8_t preset;  // its eye point
        float nearest, farthest;
    };
    const std::vector<Case> cases = {
        // Row 29: (1, 104); 104 is preset 11 at 1000 + random(400).
        {"style 5, same side", 5, {{0, 6, false, 7, 4}, {0, 2, false, 8, 5}}, 1, 0, 11, 1000, 1399},
        // Row 33: (1, 104) as well, the path turned for side 1.
        {"style 8, same side, side 1", 8, {{1, 2, false, 18, 255}, {1, 2, false, 19, 255}}, 1, 2, 11, 1000, 1399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        show(c.shown);
        SubstitutionWork.style[0] = c.style;
        SubstitutionWork.style[1] = 255;
        SubstitutionWork.shotChoice = 120;
        SubStaging.boardTime = SUB_BOARD_TIME;
        SubNotePresent = 0;
        SubStaging.cameraPhase = 1;
        SubSceneWork.frames = 100;
        scrSubstitutionCamera();
        EXPECT_EQ(CameraState.groupNumber, c.group);
        EXPECT_EQ(CameraState.option, 10);
        EXPECT_EQ(CameraState.playFlags, c.pathFlags);
        // A path with no frames left ends at once and starts the fade out.
        EXPECT_EQ(SubSceneWork.frames, 900u);
        EXPECT_EQ(SubStaging.cameraPhase, 2);
        EXPECT_EQ(SubstitutionWork.shotIndex, 1);
        // The same shot with 300 frames of path: far from its end nothing changes.
        SubstitutionWork.shotIndex = 0;
        SubStaging.cameraPhase = 3;
        SubSceneWork.frames = 100;
        CameraState.pathLength = 300.0f;
        CameraState.pathTime = 279.0f;
        scrSubstitutionCamera();
        EXPECT_EQ(SubSceneWork.frames, 100u) << "21 frames left";
        EXPECT_EQ(SubStaging.cameraPhase, 3);
        // 20 frames left (255 / 16 + 5 at 60): the fade out is due.
        CameraState.pathTime = 280.0f;
        scrSubstitutionCamera();
        EXPECT_EQ(SubSceneWork.frames, 900u) << "the frame counter jumps to the board time";
        EXPECT_EQ(SubStaging.cameraPhase, 3);
        CameraState.pathTime = 300.0f;
        scrSubstitutionCamera();
        EXPECT_EQ(SubStaging.cameraPhase, 2) << "the path has ended";
        EXPECT_EQ(SubstitutionWork.shotIndex, 1);
        scrSubstitutionCamera();
        EXPECT_EQ(CameraState.subjects[0][0], SubstitutionPersons.inPerson[0]);
        const CamPoint& eye = CameraPointTable[c.preset];
        EXPECT_FLOAT_EQ(CameraState.keyEye[0][0], float(eye.x)) << "preset " << int(c.preset);
        EXPECT_GE(CameraState.shotSizeSetting, c.nearest);
        EXPECT_LE(CameraState.shotSizeSetting, c.farthest);
        // A preset without a time holds.
        for (int n = 0; n < 50; n++) scrSubstitutionCamera();
        EXPECT_EQ(SubstitutionWork.shotIndex, 1);
    }
}

// The actors' routines: the chain loops build up the speed of the runs and
// walks they chain into, the official's walk-on plays its frames twice, and
// an actor with a start time comes into view on its frame.
TEST_F(SubstitutionStaging, RoutinesKeepTheActorsMoving) {
    struct Case {
        uint8_t routine;
        uint16_t motion;
        int32_t target;  // run speed reached; 0: left alone
    };
    const Case cases[] = {
        {SUB_ROUTINE_CHAIN_LOOP, 1033, 3328},      {SUB_ROUTINE_CHAIN_LOOP, 701, 4352},
        {SUB_ROUTINE_CHAIN_LOOP, 1034, 4352},      {SUB_ROUTINE_CHAIN_LOOP, 1036, 4352},
        {SUB_ROUTINE_CHAIN_LOOP, 1166, 0},         {SUB_ROUTINE_CHAIN_LOOP, 1037, 0},
        {SUB_ROUTINE_CHAIN_LOOP_WALK, 1166, 1280}, {SUB_ROUTINE_CHAIN_LOOP_WALK, 1033, 0},
    };
    PersonRecord& o = mtPersons[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion * 10 + c.routine);
        SetUp();
        // Kept out of view (a start time not reached) so that only the
        // routine moves the speed.
        SubStaging.script[0] = {0, 8990, 16384, 0, 0, c.motion, 0, 1.0f, 60000, c.routine};
        o.motion->motionId = c.motion;
        o.motion->active = 0;
        o.actionStep = 1;  // in the follow-on's loop
        o.runSpeed = 0;
        o.tiredness = 0;
        SubSceneWork.frames = 1;
        scrSubstitutionScripts();
        if (c.target) {
            EXPECT_GT(o.runSpeed, 0);
            EXPECT_LT(o.runSpeed, c.target) << "approached, not jumped to";
        } else {
            EXPECT_EQ(o.runSpeed, 0);
        }
        for (int n = 0; n < 2000; n++) scrSubstitutionScripts();
        EXPECT_EQ(o.runSpeed, c.target);
    }

    // The walk-on: frames 602 to 720 twice, then done.
    SetUp();
    SubStaging.script[0] = {0, 8990, 16384, 0, 0, 1434, 602, 1.0f, 60000, SUB_ROUTINE_WALK_ON};
    o.motion->motionId = 1434;
    o.motion->active = 0;
    o.actionStep = 0;
    o.waitCount = 0;
    struct Walk {
        float frame;
        float after;
        uint16_t step;
    };
    const Walk walk[] = {{700.0f, 700.0f, 0}, {720.0f, 602.0f, 0}, {719.0f, 719.0f, 0}, {720.5f, 720.5f, 1}, {721.0f, 721.0f, 1}};
    for (const Walk& w : walk) {
        o.motion->frame = w.frame;
        scrSubstitutionScripts();
        EXPECT_FLOAT_EQ(o.motion->frame, w.after) << "at " << w.frame;
        EXPECT_EQ(o.actionStep, w.step) << "at " << w.frame;
    }

    // A start time of 30 motion frames shows the actor on scene frame 30 (a
    // frame step of 1).
    SetUp();
    SubStaging.script[0] = {0, 8990, 16384, 0, 0, 1434, 602, 1.0f, 30, SUB_ROUTINE_NONE};
    o.motion->motionId = 1434;
    o.motion->active = 0;
    for (uint32_t f = 0; f <= 30; f++) {
        SubSceneWork.frames = f;
        scrSubstitutionScripts();
        EXPECT_EQ(o.motion->active, f == 30 ? 1 : 0) << "frame " << f;
    }
}

}  // namespace
