// Hand props of a person's model: the cards and the two other hand nodes
// are model nodes switched on and off through the node switch.
#include <gtest/gtest.h>

#include <vector>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/placement.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "render/texobj.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/reset.h"
#include "support/smallmodel.h"

namespace {

// Runs the prop setters on person 2 and reads the result from the node states of his model's first
// part. SetUp builds the chain the setters follow, from person to motion control to object to
// model, and TearDown takes it apart again. Node states persist between calls, so a test resets
// them where it needs a fresh start.
class HandProps : public ::testing::Test, protected C9SmallModel {
protected:
    MotionCtrl motion{};
    EngineObject* obj = nullptr;
    void SetUp() override {
        resetForSmallModel();
        startSmallModel(12);
        // A fatal assertion inside a helper returns only from that helper, so SetUp has to stop
        // here itself.
        if (HasFatalFailure()) return;
        obj = objCreate(2);
        ASSERT_NE(obj, nullptr);
        // The object's own model makes way for one with a single part, which holds the small test
        // model.
        objModelFree(obj->model);
        obj->model = objModelCreate(0, 1, 0, 0, 0);
        ASSERT_EQ(objModelAttachPart(obj->model, 0, &file), 0);
        scrBindActors();
        motion.object = obj;
        mtPersons[2].motion = &motion;
    }
    void TearDown() override {
        // The motion control is a fixture member, so the global person record must not keep
        // pointing at it after the test.
        mtPersons[2].motion = nullptr;
        objDestroyAll();
        endSmallModel();
    }
    int flag(int node) {
        const MeshNodeState* s = meshNodeState(obj->model->parts[0].inst, node);
        return s ? s->flag : -1;  // -1: never set
    }
};

TEST_F(HandProps, CardsAndHandNodesSwitchTheirOwnNode) {
    struct Case { int which; int node; };
    const Case kCases[] = {{0, 4}, {1, 3}, {2, 2}, {3, 1}};
    SceneContext* c = scrGetContext(2);
    for (const Case& k : kCases) {
        // Without this the previous card's node would read 0, switched off, instead of -1.
        meshNodeStateReset();
        scrSetCardProp(c, k.which, 1);
        for (int n = 0; n <= 10; n++) EXPECT_EQ(flag(n), n == k.node ? 1 : -1) << "card " << k.which << " node " << n;
        scrSetCardProp(c, k.which, 0);
        EXPECT_EQ(flag(k.node), 0) << "card " << k.which;
    }
    meshNodeStateReset();
    scrSetCardProp(c, 4, 1);  // no such card
    scrSetCardProp(c, -1, 1);
    for (int n = 0; n <= 10; n++) EXPECT_EQ(flag(n), -1) << n;
    scrSetProp9(c, 1);
    scrSetProp10(c, 1);
    EXPECT_EQ(flag(9), 1);
    EXPECT_EQ(flag(10), 1);
    scrSetProp10(c, 0);
    EXPECT_EQ(flag(10), 0);
    EXPECT_EQ(flag(9), 1);
    // No model or no object: nothing to switch.
    scrModelNodeShow(nullptr, 4, 1);
    // Person 2 still has his motion control but no object behind it, so node 9 keeps the 1 set
    // above.
    motion.object = nullptr;
    scrSetProp9(c, 0);
    EXPECT_EQ(flag(9), 1);
}

}  // namespace
