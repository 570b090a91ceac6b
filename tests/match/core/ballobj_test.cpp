// Ball model objects: the package of the ball design asked for once, a new
// design replacing the old one (late arrivals of the old one dropped), the
// ball and shadow objects made once from the package, placed from the ball
// record, and everything given back at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/core/ball.h"
#include "match/core/ballobj.h"
#include "match/core/match.h"
#include "objpack.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"
#include "support/archive.h"
#include "support/modelfile.h"

namespace {

PackBytes modelBytes(uint16_t nodes) {
    TestModelFile m;
    for (uint16_t i = 0; i < nodes; i++) m.nodes.push_back({0, 0, 0, float(i), 0, 0});
    return m.build();
}

// An 8-bit 8 x 8 texture filled with one index.
PackBytes texture(uint32_t number, uint8_t fill) {
    return packTexture8(number, 8, 8, std::vector<uint8_t>(64, fill), std::vector<uint8_t>(1024, 0));
}

uint8_t firstTexel(const void* tex) { return texGetPixelData(const_cast<void*>(tex))[0]; }

uint32_t liveBlocks() {
    uint32_t n = 0;
    for (int h = 0; h < memHeapCount(); h++) n += memGetHeapLiveCount(h);
    return n;
}

// Designs 0 and 1: design 0's package is a plain model file of 2 nodes,
// design 1's a relocatable pack whose model file has 3; their textures (number
// 140) are filled with 10 and 11. Design 2 names files the archive lacks.
const BallFilePair kFiles[] = {{0x10500, 0x10501}, {0x10502, 0x10503}, {0x10504, 0x10505}};

class BallObjects : public ::testing::Test {
protected:
    std::vector<uint8_t> shadowBytes = modelBytes(1);
    MdlFile shadowMesh{};

    void SetUp() override {
        std::vector<PackBytes> vol(0x10504 & 0xffff);
        vol[0x10500 & 0xffff] = packBlock(modelBytes(2), 1);
        vol[0x10501 & 0xffff] = packBlock(packReloc({texture(BALL_TEXTURE_NUMBER, 10)}), 1);
        vol[0x10502 & 0xffff] = packBlock(packReloc({PackBytes(40, 0), modelBytes(3)}), 1);
        vol[0x10503 & 0xffff] = packBlock(packReloc({texture(BALL_TEXTURE_NUMBER, 11)}), 1);
        c9ResetWithData();
        texRegistryTerm();
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        memSelectHeap(1);
        shadowMesh = MdlFile{shadowBytes.data(), uint32_t(shadowBytes.size())};
        ballSetFileTable(kFiles, 3);
        ballSetShadowMesh(&shadowMesh);
    }
    void TearDown() override { ballReleaseModel(); }

    static void freeModelsOnly() {
        for (ObjModel** m : {&mtBall->model, &mtBall->shadow}) {
            objModelUnlinkList(*m);
            objModelFree(*m);
            *m = nullptr;
        }
    }
    static int meshNodes(const ObjModel* m) {
        if (!m || m->meshCount < 1 || !m->meshes[0].inst) return -1;
        return int(m->meshes[0].inst->nodeCount);
    }
};

TEST_F(BallObjects, PackageIsRequestedOncePerDesign) {
    ballSetDesign(0);
    ballRequestModelLoad();
    EXPECT_FALSE(fileIdNotQueued(kFiles[0].model));
    EXPECT_FALSE(fileIdNotQueued(kFiles[0].texture));
    // A second ask while the first is on its way queues nothing more: the
    // cancel takes the one request away and leaves the queue empty.
    ballRequestModelLoad();
    EXPECT_EQ(fileCancel(kFiles[0].model), 1);
    EXPECT_TRUE(fileIdNotQueued(kFiles[0].model)) << "the package was asked for twice";
    ballFreeTexture();
    c9RunQueue();

    ballRequestModelLoad();
    c9RunQueue();
    ASSERT_NE(ballModel.package, nullptr);
    void* package = ballModel.package;
    ballRequestModelLoad();
    EXPECT_TRUE(fileIdNotQueued(kFiles[0].model)) << "loaded and the same design: nothing asked";
    EXPECT_TRUE(fileIdNotQueued(kFiles[0].texture));
    EXPECT_EQ(ballModel.package, package);
    ASSERT_NE(ballGetTexture(), nullptr);
    EXPECT_EQ(firstTexel(ballGetTexture()), 10);
}

TEST_F(BallObjects, NewDesignReplacesThePackageAndLateArrivalsAreDropped) {
    const uint32_t before = liveBlocks();
    ballSetDesign(0);
    ballRequestModelLoad();
    c9RunQueue();
    ASSERT_NE(ballGetTexture(), nullptr);
    EXPECT_EQ(firstTexel(ballGetTexture()), 10);

    ballSetDesign(1);
    ballRequestModelLoad();
    EXPECT_EQ(ballModel.package, nullptr) << "the old package is given back first";
    EXPECT_EQ(ballGetTexture(), nullptr) << "and its texture";
    c9RunQueue();
    ASSERT_NE(ballGetTexture(), nullptr);
    EXPECT_EQ(firstTexel(ballGetTexture()), 11);
    ASSERT_NE(ballModel.mesh.data, nullptr);
    EXPECT_EQ(ballModel.mesh.size, modelBytes(3).size()) << "the model file inside the pack";

    // Design 0 asked for and, before it arrives, design 1 again: only
    // design 1's files may end up held.
    ballSetDesign(0);
    ballRequestModelLoad();
    ballSetDesign(1);
    ballRequestModelLoad();
    c9RunQueue();
    ASSERT_NE(ballGetTexture(), nullptr);
    EXPECT_EQ(firstTexel(ballGetTexture()), 11) << "the late texture of design 0 was taken";
    EXPECT_EQ(ballModel.mesh.size, modelBytes(3).size()) << "the late package of design 0 was taken";

    ballReleaseModel();
    EXPECT_EQ(liveBlocks(), before) << "every package, texture set and late arrival is freed";
}

TEST_F(BallObjects, DesignsWithoutFilesAskForNothingAndMayBeAskedAgain) {
    ballSetDesign(7);  // beyond the table
    ballRequestModelLoad();
    EXPECT_TRUE(fileQueuesIdle());
    EXPECT_EQ(ballModel.loadedDesign, BALL_DESIGN_NONE);

    ballSetDesign(2);  // files the archive lacks
    ballRequestModelLoad();
    c9RunQueue();
    EXPECT_EQ(ballModel.package, nullptr);
    ballRequestModelLoad();
    EXPECT_FALSE(fileIdNotQueued(kFiles[2].model)) << "a failed load is asked for again";
    c9RunQueue();
}

TEST_F(BallObjects, ObjectsAreMadeOnceFromThePackage) {
    struct Case {
        uint32_t kind;
        uint8_t quaternion;
        bool nodeValue;
    };
    const Case cases[] = {{0, 1, false}, {1, 0, true}, {2, 0, true}, {3, 0, false}};
    ballSetDesign(0);
    ballRequestModelLoad();
    c9RunQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        meshNodeStateReset();  // a freed instance's address may come back
        ballSetKindWord(c.kind);
        ballCreateModel();
        ObjModel* ball = mtBall->model;
        ObjModel* shadow = mtBall->shadow;
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(ballObjectById(BALL_OBJ_BALL), ball);
        EXPECT_EQ(ballObjectById(BALL_OBJ_SHADOW), shadow);
        EXPECT_EQ(ballObjectId(shadow), BALL_OBJ_SHADOW);
        EXPECT_EQ(ballObjectId(nullptr), -1);
        EXPECT_EQ(meshNodes(ball), 2) << "the package is the ball's mesh 0";
        EXPECT_EQ(meshNodes(shadow), 1) << "the shared shadow mesh";
        EXPECT_EQ(ball->drawn, 1);
        EXPECT_EQ(ball->linked, 1);
        EXPECT_EQ(ball->list, 1);
        EXPECT_EQ(shadow->list, 0);
        EXPECT_EQ(shadow->drawn, 1);
        EXPECT_EQ(ball->fogClass, 1);
        EXPECT_EQ(ball->rotationMode, c.quaternion);
        const MeshNodeState* node = meshNodeState(ball->meshes[0].inst, 0);
        if (c.nodeValue) {
            ASSERT_NE(node, nullptr);
            float v;
            std::memcpy(&v, &node->valueA, sizeof v);
            EXPECT_EQ(v, 15.0f);
        } else {
            EXPECT_TRUE(node == nullptr || node->valueA != 0x41700000u) << "15.0 only for kinds 1 and 2";
        }

        ballCreateModel();  // the ball has its objects: nothing changes
        EXPECT_EQ(mtBall->model, ball);
        EXPECT_EQ(mtBall->shadow, shadow) << "the shadow is only made with a new ball";
        EXPECT_EQ(objModelListHead(1), ball);
        EXPECT_EQ(objModelListHead(0), shadow);
        EXPECT_EQ(shadow->next, nullptr) << "one shadow in its list";

        // Placed from the ball record by the ball's draw hook.
        objSetSceneActive(1);
        mtBall->pos[0] = 500.0f, mtBall->pos[1] = -28.0f, mtBall->pos[2] = -1000.0f;
        mtDrawBallModel();
        EXPECT_FLOAT_EQ(ball->pos[0], -100.0f);
        EXPECT_FLOAT_EQ(ball->pos[1], -5.6f);
        EXPECT_FLOAT_EQ(ball->pos[2], -200.0f);

        // Released, the next kind makes fresh objects; the package stays.
        freeModelsOnly();
    }
}

TEST_F(BallObjects, ReleaseGivesEverythingBackAndIsSafeWithNothing) {
    ballReleaseModel();
    EXPECT_EQ(mtBall->model, nullptr);
    EXPECT_EQ(mtBall->shadow, nullptr);
    EXPECT_EQ(ballModel.package, nullptr);
    EXPECT_EQ(ballModel.textureBlock, nullptr);

    ballSetDesign(0);
    ballRequestModelLoad();
    c9RunQueue();
    ballCreateModel();
    ASSERT_NE(mtBall->model, nullptr);
    ballReleaseModel();
    EXPECT_EQ(mtBall->model, nullptr);
    EXPECT_EQ(mtBall->shadow, nullptr);
    EXPECT_EQ(objModelListHead(0), nullptr);
    EXPECT_EQ(objModelListHead(1), nullptr);
    EXPECT_EQ(ballModel.package, nullptr);
    EXPECT_EQ(ballGetTexture(), nullptr);
    EXPECT_EQ(ballModel.loadedDesign, BALL_DESIGN_NONE);
    ballRequestModelLoad();
    EXPECT_FALSE(fileIdNotQueued(kFiles[0].model)) << "released: the same design loads again";
    c9RunQueue();
}

TEST_F(BallObjects, ChangingDesignUnderALiveBallLetsGoOfTheOldPackage) {
    ballSetDesign(0);
    ballRequestModelLoad();
    c9RunQueue();
    ballCreateModel();
    ObjModel* ball = mtBall->model;
    ASSERT_EQ(meshNodes(ball), 2);
    ballSetDesign(1);
    ballRequestModelLoad();
    EXPECT_EQ(ball->meshes[0].file, nullptr) << "the ball must not keep the freed package";
    EXPECT_EQ(ball->meshes[0].inst, nullptr);
    c9RunQueue();
}

}  // namespace
