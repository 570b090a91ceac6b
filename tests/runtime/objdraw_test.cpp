// Per-frame display of the model lists: world matrices from the rotation
// kinds, which lists each draw-list entry draws and in what order, the scene
// flags that gate them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "runtime/objdraw.h"
#include "runtime/object.h"
#include "support/reset.h"

namespace {

std::string order;

struct Named {
    char name;
};
void pre(void* a) { order += static_cast<Named*>(a)->name; }
void post(void* a) {
    order += '/';
    (void)a;
}

class ObjDraw : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        order.clear();
    }
    ObjModel* model(Named* n, int list, bool drawn) {
        ObjModel* m = objModelCreate(0, 0, 0, 0, 0);
        m->drawn = drawn ? 1 : 0;
        objModelSetDrawHook(m, pre, n);
        m->postDraw = post;
        objModelLinkList(m, list);
        models.push_back(m);
        return m;
    }
    void TearDown() override {
        for (ObjModel* m : models) objModelFree(m);
    }
    std::vector<ObjModel*> models;
};

TEST_F(ObjDraw, EntriesDrawTheirListsInOrderWhileTheSceneIsShown) {
    Named a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'};
    model(&a, 0, true);
    model(&b, 1, true);
    model(&c, 1, true);
    model(&d, 2, true);
    model(&e, 1, false);  // not drawn this frame
    objDrawShadows();
    objDrawScene();
    EXPECT_EQ(order, "") << "scene draw flag clear";
    objSetSceneActive(1);
    objDrawShadows();
    EXPECT_EQ(order, "a/");
    order.clear();
    objDrawScene();
    EXPECT_EQ(order, "c/b/d/");  // newest first within a list, list 1 before 2
}

TEST_F(ObjDraw, WorldMatrixFollowsTheRotationKind) {
    Named n{'n'};
    ObjModel* m = model(&n, 0, true);
    m->pos[0] = 1;
    m->pos[1] = 2;
    m->pos[2] = 3;
    struct Case {
        const char* what;
        uint8_t mode;
        float rot[3];
        float quat[4];
        float row0[3];  // where +X goes
        float row1[3];  // where +Y goes
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"quarter turn about y", 0, {0, float(M_PI / 2), 0}, {0, 0, 0, 1}, {0, 0, -1}, {0, 1, 0}},
        {"y then x", 0, {float(M_PI / 2), float(M_PI / 2), 0}, {0, 0, 0, 1}, {0, 1, 0}, {0, 0, 1}},
        {"quaternion ignores the angles", 1, {1, 2, 3}, {0, 0, h, h}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        m->rotationMode = c.mode;
        std::memcpy(m->rot, c.rot, sizeof c.rot);
        std::memcpy(m->quat, c.quat, sizeof c.quat);
        objSetSceneUpdate(0);
        m->world[12] = 99;
        objUpdateModelLists();
        EXPECT_EQ(m->world[12], 99) << c.what << ": update flag clear";
        objSetSceneUpdate(1);
        objUpdateModelLists();
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(m->world[i], c.row0[i], 1e-5f) << c.what << " x" << i;
            EXPECT_NEAR(m->world[4 + i], c.row1[i], 1e-5f) << c.what << " y" << i;
            EXPECT_EQ(m->world[12 + i], m->pos[i]) << c.what;
        }
        EXPECT_EQ(m->world[15], 1.0f);
    }
}

}  // namespace
