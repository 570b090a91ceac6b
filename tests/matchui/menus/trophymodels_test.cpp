// The trophy room's cups: the generated models file split into nineteen
// checked blocks and the metals registered, every broken file refused whole;
// the drawer's turn; the room reading both files from the archive after a
// win, drawing the selected cup and releasing it all when left; and the room
// with a won cup as the software device draws it, exactly the golden picture
// (C9_WRITE_GOLDEN=1 writes it anew), OpenGL's within the project's tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/trophymodels.h"
#include "matchui/menus/trophyroom.h"
#include "matchui/unlocks.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/present.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/object.h"
#include "ui/drawlayer.h"
#include "ui/ui.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"
#include "support/archive.h"
#include "support/glnear.h"
#include "support/menuframe.h"
#include "support/golden.h"
#include "support/resultscreen.h"
#include "trophygen.h"

namespace trophymodels {

// The generated files copied into game blocks, as the file queue hands them over.
struct Files {
    void* models = nullptr;
    void* textures = nullptr;
    uint32_t modelsSize = 0, texturesSize = 0;
};
void* copyOf(const PackBytes& b) {
    void* p = memAlloc(b.size());
    if (p) std::memcpy(p, b.data(), b.size());
    return p;
}
Files generated(void (*spoil)(PackBytes& models, PackBytes& textures) = nullptr) {
    std::vector<TrophyFile> f = trophyBuild();
    Files out;
    if (f.size() != 2) return out;
    if (spoil) spoil(f[0].bytes, f[1].bytes);
    out.models = copyOf(f[0].bytes);
    out.textures = copyOf(f[1].bytes);
    out.modelsSize = uint32_t(f[0].bytes.size());
    out.texturesSize = uint32_t(f[1].bytes.size());
    return out;
}

uint32_t rd32(const PackBytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void wr32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

class TrophyModels : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        texRegistryInit();
        mmTrophyModelsForget();
    }
    void TearDown() override { mmTrophyModelsFree(); }
};

TEST_F(TrophyModels, TheGeneratedFilesSplitIntoNineteenCheckedCupsAndTenMetals) {
    Files f = generated();
    ASSERT_TRUE(f.models && f.textures);
    char error[96] = "";
    ASSERT_EQ(mmTrophyModelsTake(f.models, f.modelsSize, f.textures, f.texturesSize, error, sizeof error), 1) << error;
    EXPECT_EQ(mmTrophyModelsHeld(), MM_TROPHY_MODEL_COUNT);
    // Every metal is registered with the renderer under its number.
    for (uint32_t n = TROPHYGEN_FIRST_TEXTURE; n < TROPHYGEN_FIRST_TEXTURE + TROPHYGEN_TEXTURE_COUNT; n++)
        EXPECT_NE(texObjFind(n), nullptr) << "metal " << n;
    // The cups are copies: the models file can go at once.
    memFree(f.models);
    ASSERT_EQ(mmTrophyModelsShow(), 1);
    ASSERT_EQ(mmTrophyModelsShow(), 1) << "shown once";
    ASSERT_NE(objModelListHead(1), nullptr);
    EXPECT_EQ(objModelListHead(1)->next, nullptr) << "one display model";
    EXPECT_EQ(objModelListHead(1)->preDraw, &mmTrophyDraw) << "the drawer is the display model's hook";
    EXPECT_EQ(objModelListHead(1)->drawn, 1);
    mmTrophyModelsFree();
    EXPECT_EQ(mmTrophyModelsHeld(), 0);
    EXPECT_EQ(objModelListHead(1), nullptr) << "the display model left its list";
    memFree(f.textures);
}

// Each spoiled file is refused whole: nothing is kept, and a line says why.
struct Spoil {
    const char* what;
    void (*spoil)(PackBytes& models, PackBytes& textures);
};
const Spoil kSpoils[] = {
    {"a count of 18 cups", [](PackBytes& m, PackBytes&) { wr32(m, 0, 18); }},
    {"the entry table past the end", [](PackBytes& m, PackBytes&) { wr32(m, 4, uint32_t(m.size())); }},
    {"a cup's offset past the end", [](PackBytes& m, PackBytes&) { wr32(m, 8 + 4 * 7, uint32_t(m.size()) + 64); }},
    {"the last cup's magic broken", [](PackBytes& m, PackBytes&) { m[rd32(m, 8 + 4 * 18)] ^= 0xff; }},
    {"no entry for the first cup", [](PackBytes& m, PackBytes&) { wr32(m, 8, 0); }},
    {"a texture block of 9", [](PackBytes&, PackBytes& t) { wr32(t, 0, 9); }},
    {"a metal larger than its entry", [](PackBytes&, PackBytes& t) { wr32(t, rd32(t, 8 + 4 * 3) + 8, 0x7fffffff); }},
};

TEST_F(TrophyModels, ASpoiledFileIsRefusedWholeWithALine) {
    {
        Files f = generated();
        char error[96] = "";
        EXPECT_EQ(mmTrophyModelsTake(nullptr, f.modelsSize, f.textures, f.texturesSize, error, sizeof error), 0);
        EXPECT_EQ(mmTrophyModelsTake(f.models, f.modelsSize, nullptr, f.texturesSize, error, sizeof error), 0);
        EXPECT_EQ(mmTrophyModelsHeld(), 0) << "a missing file keeps nothing";
        memFree(f.models);
        memFree(f.textures);
    }
    for (const Spoil& s : kSpoils) {
        Files f = generated(s.spoil);
        ASSERT_TRUE(f.models && f.textures) << s.what;
        char error[96] = "";
        EXPECT_EQ(mmTrophyModelsTake(f.models, f.modelsSize, f.textures, f.texturesSize, error, sizeof error), 0)
            << s.what;
        EXPECT_EQ(mmTrophyModelsHeld(), 0) << s.what << ": the cups before the bad one are freed";
        EXPECT_NE(error[0], 0) << s.what;
        memFree(f.models);
        memFree(f.textures);
    }
}

// The turn about the vertical axis: angles of 180 and more taken less 360.
TEST_F(TrophyModels, TheDrawerTurnsTheSelectedCupByTheRoomsAngle) {
    Files f = generated();
    ASSERT_EQ(mmTrophyModelsTake(f.models, f.modelsSize, f.textures, f.texturesSize, nullptr, 0), 1);
    struct Turn {
        float degrees, taken;
    };
    const Turn kTurns[] = {{-180.0f, -180.0f}, {0.0f, 0.0f}, {90.0f, 90.0f}, {179.0f, 179.0f}, {180.0f, -180.0f}, {190.0f, -170.0f},
                           {359.3f, -0.7f}};
    for (const Turn& t : kTurns) {
        mmTrophyModelsSelect(4, t.degrees);
        mmTrophyDraw(nullptr);
        const float* m = mmTrophyModelsLastWorld();
        const float r = t.taken * 3.14159265f / 180.0f;
        EXPECT_NEAR(m[0], std::cos(r), 1e-5f) << t.degrees;
        EXPECT_NEAR(m[2], -std::sin(r), 1e-5f) << t.degrees;
        EXPECT_NEAR(m[8], std::sin(r), 1e-5f) << t.degrees;
        EXPECT_FLOAT_EQ(m[5], 1.0f) << "up stays up " << t.degrees;
        EXPECT_FLOAT_EQ(m[15], 1.0f);
    }
    memFree(f.models);
    mmTrophyModelsFree();
    memFree(f.textures);
}

// --- the room with the files in its archive ---

uint8_t gBlock0[4096];

// Volume 1 of language archive 0 holds the two generated files.
bool mountTrophies(std::string& why) {
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(0x2d8);
    for (const TrophyFile& f : trophyBuild()) vol[f.id & 0xffff] = packBlock(f.bytes, 1);  // stored as the data folder stores it
    c9WriteData("0_text.afs", packAfs(vol));
    if (fileMountLangArchive(0, 0, 1) != 1 || fileMountWait() != 1) return (why = "the archive was not mounted"), false;
    return true;
}

void winTrophies(uint32_t wins) {
    std::memset(gBlock0, 0, sizeof gBlock0);
    dbBlocks.block[0] = gBlock0;
    SystemUnlocks u{};
    mmUnlocksRead(&u);
    u.competitionWins = wins;
    mmUnlocksWrite(u);
}

int roomFrame(uint32_t dir = 0, uint32_t button = 0) {
    mdslDirRepeat[0] = dir;
    mdslButton[0] = button;
    const int r = mmTrophyRoom();
    mdslDirRepeat[0] = mdslButton[0] = 0;
    c9RunQueue();
    sysFadeStep();
    return r;
}

class TrophyRoom3D : public ::testing::Test {
protected:
    uint8_t* saved = nullptr;
    void SetUp() override {
        c9ResetWithData();
        fileQueueInit(5);
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        saved = dbBlocks.block[0];
        mmTrophyRoomReset();
    }
    void TearDown() override { dbBlocks.block[0] = saved; }
};

// Trophies 0 and 2 won: both files read, the cups in, the selected one drawn
// only while it is a won one, each with its own camera and the close lens;
// leaving releases it all and gives the view its own lens back.
TEST_F(TrophyRoom3D, AWinReadsBothFilesDrawsTheWonCupAndLeavingReleasesIt) {
    std::string why;
    ASSERT_TRUE(mountTrophies(why)) << why;
    winTrophies(1u << 0 | 1u << 2);
    for (int i = 0; i < 200 && mmTrophyWork.state != 2; i++) roomFrame();
    ASSERT_EQ(mmTrophyWork.state, 2);
    EXPECT_EQ(mmTrophyFilesRequested, 2u);
    ASSERT_EQ(mmTrophyWork.modelsIn, 1);
    EXPECT_EQ(mmTrophyModelsHeld(), MM_TROPHIES);
    EXPECT_EQ(mmTrophyWork.sceneOn, 1) << "trophy 0 is won";
    EXPECT_EQ(objGetSceneActive(), 1);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), MM_TROPHY_PROJECTION);
    EXPECT_NE(mmTrophyWork.drawPair, nullptr) << "the cup's depths among the 2D";
    roomFrame(MDSL_RIGHT);
    EXPECT_EQ(mmTrophyWork.cursor, 1);
    EXPECT_EQ(objGetSceneActive(), 0) << "trophy 1 is not won: no cup";
    roomFrame(MDSL_RIGHT);
    EXPECT_EQ(objGetSceneActive(), 1) << "trophy 2 is won";
    int left = 0;
    for (int i = 0; i < 200 && !left; i++) left = roomFrame(0, i == 0 ? MDSL_BACK : 0);
    ASSERT_EQ(left, 1);
    EXPECT_EQ(mmTrophyModelsHeld(), 0);
    EXPECT_EQ(objModelListHead(1), nullptr);
    EXPECT_EQ(objGetSceneActive(), 0);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), MM_VIEW_PROJECTION);
    EXPECT_EQ(mmTrophyWork.drawPair, nullptr) << "freed";
}

// Each won cup is seen from its own row of the room's table: eye (0, eye y,
// eye z), target (0, target y, 0), the close lens; the drawer takes it.
TEST_F(TrophyRoom3D, EachCupIsSeenFromItsOwnCamera) {
    std::string why;
    ASSERT_TRUE(mountTrophies(why)) << why;
    winTrophies((1u << MM_TROPHIES) - 1);
    for (int i = 0; i < 200 && mmTrophyWork.state != 2; i++) roomFrame();
    ASSERT_EQ(mmTrophyWork.modelsIn, 1);
    for (int t = 0; t < MM_TROPHIES; t++) {
        if (t > 0) roomFrame(MDSL_RIGHT);
        ASSERT_EQ(mmTrophyWork.cursor, t);
        const TrophyRow& row = mmTrophyTable[t];
        float eye[3], target[3];
        sysViewGetEye(eye);
        sysViewGetTarget(target);
        EXPECT_FLOAT_EQ(eye[0], 0.0f) << t;
        EXPECT_FLOAT_EQ(eye[1], float(row.eyeY)) << t;
        EXPECT_FLOAT_EQ(eye[2], float(row.eyeZ)) << t;
        EXPECT_FLOAT_EQ(target[0], 0.0f) << t;
        EXPECT_FLOAT_EQ(target[1], float(row.targetY)) << t;
        EXPECT_FLOAT_EQ(target[2], 0.0f) << t;
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), MM_TROPHY_PROJECTION) << t;
        EXPECT_EQ(objGetSceneActive(), 1) << t;
    }
    int left = 0;
    for (int i = 0; i < 200 && !left; i++) left = roomFrame(0, i == 0 ? MDSL_BACK : 0);
    ASSERT_EQ(left, 1);
    EXPECT_EQ(mmTrophyWork.modelsIn, 0);
    EXPECT_EQ(mmTrophyWork.sceneOn, 0);
}

// A models file that does not check out leaves the shelves without a cup.
TEST_F(TrophyRoom3D, ABrokenModelsFileLeavesTheShelvesWithoutACup) {
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(0x2d8);
    for (const TrophyFile& f : trophyBuild()) vol[f.id & 0xffff] = f.bytes;
    wr32(vol[0x2d6], 0, 20);
    for (PackBytes& b : vol)
        if (!b.empty()) b = packBlock(b, 1);
    c9WriteData("0_text.afs", packAfs(vol));
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    winTrophies(1u);
    for (int i = 0; i < 200 && mmTrophyWork.state != 2; i++) roomFrame();
    ASSERT_EQ(mmTrophyWork.state, 2);
    EXPECT_EQ(mmTrophyWork.modelsIn, 0);
    EXPECT_EQ(mmTrophyModelsHeld(), 0);
    EXPECT_EQ(objGetSceneActive(), 0);
}


// --- the room as the software device draws it ---

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff101830u;

// One frame of the room as the game's draw list orders it: the backdrop's
// layer, then the 3D scene, then the layers over it.
void roomPictureFrame(bool draw) {
    taskRunUpdateList();
    taskRunDrawList();
    sprUpdateAll();
    sysViewFrame();
    grFrameBegin();
    objDrawPrepare();
    objUpdateModelLists();
    if (draw) sprDrawLayer2();
    objDrawScene();
    if (draw) sprDrawLayer0();
    grFrameEnd();
    sysViewDrawStep();
    if (!draw) {
        sprDrawLayersClear();
        return;
    }
    sprDrawLayer3();
    sprDrawLayer1();
}

// Trophy 4 won and selected, turned a quarter from where it starts.
bool drawRoom(std::vector<uint32_t>& picture, std::string& why) {
    if (!c9ResultScreenStart(kW, kH, {1, 2, 19}, true, why)) return false;
    fileQueueInit(5);
    if (!mountTrophies(why)) return false;
    sysViewInitCopies();
    pcPictureSeen = true;  // the frame is read: drawn in full
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    mmMenuPad = 0;
    uint8_t* const saved = dbBlocks.block[0];
    winTrophies(1u << 4);
    mmTrophyRoomReset();
    auto frame = [](uint32_t dir) {
        mdslDirRepeat[0] = dir;
        mmTrophyRoom();
        mdslDirRepeat[0] = 0;
        c9RunQueue();
        sysFadeStep();
    };
    bool ok = true;
    for (int i = 0; i < 300 && mmTrophyWork.state != 2; i++) {
        frame(0);
        roomPictureFrame(false);
    }
    if (mmTrophyWork.state != 2 || !mmTrophyWork.modelsIn) ok = false, why = "the room did not open with its cups";
    for (int i = 0; ok && i < 4; i++) {
        frame(MDSL_RIGHT);
        roomPictureFrame(false);
    }
    if (ok && mmTrophyWork.cursor != 4) ok = false, why = "the cursor did not reach trophy 4";
    // The fades run out; the cup turns on towards a quarter.
    while (ok && mmTrophyWork.angle < -90.0f) {
        frame(0);
        roomPictureFrame(false);
    }
    if (ok) {
        texFlushPending();
        hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
        if (hostGfxBeginScene() != HG_OK) ok = false, why = "no scene";
    }
    if (ok) {
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, kBackground, 1.0f, 0);
        frame(0);
        roomPictureFrame(true);
        hostGfxEndScene();
        picture.assign(size_t(kW) * kH, 0);
        if (!hostGfxReadSurface(hostGfxBackBuffer(), picture.data(), picture.size())) ok = false, why = "no read";
        for (uint32_t& p : picture) p |= 0xff000000u;
    }
    mmTrophyModelsFree();
    dbBlocks.block[0] = saved;
    return ok;
}

// The room with trophy 4 won and selected, drawn as the game orders its
// layers: the header, and the cup in its metal under its camera, turned.
TEST(TrophyRoomPicture, TheWonCupTurnsUnderItsOwnCameraAsTheGoldenPicture) {
    std::vector<uint32_t> picture;
    std::string why;
    ASSERT_TRUE(drawRoom(picture, why)) << why;
    c9ExpectGolden(picture, kW, kH, "trophy_room_cup.png");
}

TEST(TrophyRoomPicture, OpenGlIsWithinTheToleranceOfSoftware) { c9ExpectOpenGlNearSoftware(drawRoom); }

}  // namespace trophymodels
