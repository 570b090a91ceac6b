// The persons of a headless match as its draw list poses them: the 22
// players and the referee in open play, each posed from his motion in every
// frame, and the trace of the mesh parts each detail level of his model
// shows, as his person type chose them from his look bytes and kit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "match/core/display.h"
#include "match/core/motionctl.h"
#include "render/track.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "runtime/object.h"
#include "runtime/persontype.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

constexpr int kFrames = 240;
constexpr int kLevels = 5;
constexpr int kRefereeType = 2;

struct Person {
    MotionCtrl* ctrl;
    EngineObject* obj;
};

Person person(int i) {
    MotionCtrl* c = mtMotionCtrl(i);
    return {c, mtMotionCtrlObject(c)};
}

const AnimNode* chain(const EngineObject* obj) {
    if (!obj || !obj->model || obj->model->skeletonCount < 1 || !obj->model->skeletons[0].track) return nullptr;
    return objSkeletonTrack(&obj->model->skeletons[0])->first;
}

// The posed matrices of the chain folded into one word (bit for bit).
uint64_t poseHash(const AnimNode* n) {
    uint64_t h = 1469598103934665603ull;
    for (; n; n = n->next)
        for (float v : n->matrix) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            h = (h ^ bits) * 1099511628211ull;
        }
    return h;
}

// The trace line of one person: his type, level and parts by level.
std::string traceLine(int i, const EngineObject* obj) {
    char parts[400];
    personPartsText(obj, parts, sizeof parts);
    char line[480];
    std::snprintf(line, sizeof line, "parts person %d type %u level %u: %s", i, obj->type, obj->level, parts);
    return line;
}

// Whether the model's part of that level shows a mesh part: 1 shown, 0
// hidden, -1 when that level's mesh has no such part (the generated bodies'
// far levels hold fewer parts than the person mesh names).
int levelShows(const EngineObject* obj, int level, int part) {
    const ObjModel* m = obj->model;
    if (!m || level >= m->partCount || !m->parts[level].inst) return -1;
    const MeshNodeState* s = meshNodeState(m->parts[level].inst, part);
    return s ? s->maskByte == 1 : -1;
}

class MatchPersons : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9MatchStartPosed(), 1);
    }
    void TearDown() override { c9Reset(); }
};

// Every frame the draw list's person step poses all 23 persons from the
// motion each is playing (shown motion and frame are the played ones), the
// poses finite, and each person's pose moves with his motion.
TEST_F(MatchPersons, EveryFrameAllTwentyThreeArePosedFromTheirMotions) {
    objSetSceneUpdate(1);
    MatchRun run;
    uint64_t last[MT_PERSONS] = {};
    int moved[MT_PERSONS] = {}, stepped[MT_PERSONS] = {};
    MotionId lastId[MT_PERSONS];
    float lastFrame[MT_PERSONS];
    for (int i = 0; i < MT_PERSONS; i++) {
        lastId[i] = MOTION_NONE;
        lastFrame[i] = -1.0f;
    }
    for (int f = 0; f < kFrames; f++) {
        c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "frame " << f;
        mtDrawPersonModels();
        for (int i = 0; i < MT_PERSONS; i++) {
            const Person p = person(i);
            ASSERT_TRUE(mtMotionCtrlInPlay(p.ctrl)) << "person " << i << " frame " << f;
            ASSERT_NE(chain(p.obj), nullptr) << "person " << i << " has no posed body";
            EXPECT_EQ(p.ctrl->shownId, p.ctrl->motionId) << "person " << i << " frame " << f;
            EXPECT_EQ(p.ctrl->shownFrame, p.ctrl->frame) << "person " << i << " frame " << f;
            for (const AnimNode* n = chain(p.obj); n; n = n->next)
                for (float v : n->matrix) ASSERT_TRUE(std::isfinite(v)) << "person " << i << " frame " << f;
            const uint64_t h = poseHash(chain(p.obj));
            if (p.ctrl->motionId != lastId[i] || p.ctrl->frame != lastFrame[i]) {
                stepped[i]++;
                moved[i] += h != last[i];
            }
            last[i] = h;
            lastId[i] = p.ctrl->motionId;
            lastFrame[i] = p.ctrl->frame;
        }
    }
    for (int i = 0; i < MT_PERSONS; i++) {
        EXPECT_GT(stepped[i], kFrames / 2) << "person " << i << ": his motion stood still";
        // The generated motions hold some keys over several frames, so not
        // every new frame moves the body; a pose left stale moves it on none.
        EXPECT_GT(moved[i], stepped[i] / 2) << "person " << i << ": new motion frames left the pose as it was";
    }
}

// The trace by level: the referee is type 2, the keepers type 0 and the
// outfield players type 1; what each line says a level shows is what the
// model's part of that level shows, and play does not change it.
TEST_F(MatchPersons, TheTraceShowsEachPersonsPartsByLevel) {
    std::string first[MT_PERSONS];
    for (int i = 0; i < MT_PERSONS; i++) {
        const EngineObject* obj = person(i).obj;
        ASSERT_NE(obj, nullptr) << "person " << i;
        ASSERT_EQ(obj->state, OBJ_SETUP) << "person " << i;
        first[i] = traceLine(i, obj);
        std::printf("%s\n", first[i].c_str());
        const uint32_t want = i == 0 ? kRefereeType : (i == 1 || i == 12) ? 0u : 1u;
        EXPECT_EQ(obj->type, want) << first[i];
        uint32_t words[PERSON_MESH_PARTS];
        int parts = PERSON_MESH_PARTS;
        if (i == 0) {
            refereePartWords(obj, words);
            parts = REFEREE_MESH_PARTS;
        } else {
            personPartWords(obj, words);
        }
        int held = 0;
        for (int level = 0; level < kLevels && level < obj->model->partCount; level++)
            for (int part = 0; part < parts; part++) {
                const int shown = levelShows(obj, level, part);
                if (shown < 0) continue;
                const int traced = words[part] != PARTS_NONE && (words[part] >> (4 * level) & 1);
                EXPECT_EQ(shown, traced) << first[i] << ": level " << level << " part " << part;
                held++;
            }
        // The nearest level's mesh carries the body's parts: their masks were written.
        EXPECT_GE(levelShows(obj, 0, 0), 0) << first[i];
        EXPECT_GT(held, parts / 4) << first[i];
    }
    MatchRun run;
    for (int f = 0; f < 60; f++) c9MatchFrame(run);
    for (int i = 0; i < MT_PERSONS; i++) EXPECT_EQ(traceLine(i, person(i).obj), first[i]);
}

}  // namespace
