// The ball drawn as two model objects, the ball itself and its shadow: the
// ball package of the match's ball design, loaded once per design, and the
// objects made from it when the ball record has none.
#include "match/core/ballobj.h"

#include <cstring>

#include "match/core/ball.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/objmodel.h"
#include "runtime/texture.h"

BallModelState ballModel = {nullptr, 0, 0, BALL_DESIGN_NONE, 0, 0, nullptr, 0, nullptr, 0, 0, nullptr, {}};

namespace {

constexpr uint8_t kPendingPackage = 1, kPendingTexture = 2;
constexpr float kSpecialBallNodeValue = 15.0f;  // node 0 of the ball kinds 1 and 2
constexpr int kBallList = 1, kShadowList = 0;   // the ball is drawn with the persons, the shadow first

uint32_t serialOf(const FileDone* done) {
    uint32_t s;
    std::memcpy(&s, done->caller, sizeof s);
    return s;
}

// The package's model file: the package itself when it is one, else the
// first model file of the relocatable block it is.
MdlFile packageMesh(void* data, uint32_t size) {
    if (mdlIsModel(data, size)) return MdlFile{data, size};
    ObjSpan spans[8];
    const int n = objBlockSpans(data, size, spans, 8);
    for (int i = 0; i < n; i++) {
        const uint8_t* at = static_cast<const uint8_t*>(data) + spans[i].offset;
        if (spans[i].length && mdlIsModel(at, spans[i].length)) return MdlFile{at, spans[i].length};
    }
    return MdlFile{};
}

// A completion of a request that was superseded (another design asked for,
// or everything released) frees what it brought and changes nothing.
bool stale(FileDone* done) {
    if (serialOf(done) == ballModel.serial) return false;
    memFreeIfSet(done->data);
    return true;
}

void packageLoaded(FileDone* done) {
    if (stale(done)) return;
    ballModel.pending &= uint8_t(~kPendingPackage);
    if (!done->data) return;
    memFreeIfSet(ballModel.package);
    ballModel.package = done->data;
    ballModel.packageSize = done->dataSize;
    ballModel.mesh = packageMesh(done->data, done->dataSize);
}

void textureLoaded(FileDone* done) {
    if (stale(done)) return;
    ballModel.pending &= uint8_t(~kPendingTexture);
    if (!done->data) return;
    memFreeIfSet(ballModel.textureBlock);
    ballModel.textureBlock = nullptr;
    // The shared completion relocates the set and registers its textures;
    // it keeps the block for the release.
    FileDone d = *done;
    FileStoreArg a{&ballModel.textureBlock, &ballModel.textureSize};
    std::memcpy(d.caller, &a, sizeof a);
    fileRelocRegister(&d);
}

void freeModel(ObjModel*& m) {
    if (!m) return;
    objModelUnlinkList(m);
    objModelFree(m);
    m = nullptr;
}

}  // namespace

void ballSetFileTable(const BallFilePair* table, int count) {
    ballModel.table = table;
    ballModel.tableCount = table && count > 0 ? count : 0;
}

void ballSetDesign(int design) { ballModel.design = uint8_t(design); }
void ballSetKindWord(uint32_t kind) { ballModel.kindWord = kind; }
void ballSetShadowMesh(const MdlFile* mesh) { ballModel.shadowMesh = mesh; }

ObjModel* ballObjectById(int id) {
    if (id == BALL_OBJ_BALL) return mtBall->model;
    if (id == BALL_OBJ_SHADOW) return mtBall->shadow;
    return nullptr;
}

int ballObjectId(const ObjModel* model) {
    if (!model) return -1;
    if (model == mtBall->model) return BALL_OBJ_BALL;
    if (model == mtBall->shadow) return BALL_OBJ_SHADOW;
    return -1;
}

void ballRequestModelLoad() {
    const uint8_t design = ballModel.design;
    const bool held = ballModel.package || ballModel.textureBlock || ballModel.pending;
    if (held && ballModel.loadedDesign == design) return;
    if (held) ballFreeTexture();
    // A design outside the table has no files to ask for.
    if (!ballModel.table || design >= ballModel.tableCount) return;
    const BallFilePair& files = ballModel.table[design];
    ballModel.loadedDesign = design;
    ballModel.serial++;
    const uint32_t serial = ballModel.serial;
    ballModel.pending = 0;
    if (fileRequestSimple(files.model, packageLoaded, &serial, sizeof serial)) ballModel.pending |= kPendingPackage;
    if (fileRequestSimple(files.texture, textureLoaded, &serial, sizeof serial)) ballModel.pending |= kPendingTexture;
}

void ballCreateModel() {
    if (mtBall->model) return;
    ObjModel* ball = objModelCreate(0, 0, 0, 1, 0);
    if (!ball) return;
    ball->fogClass = 1;
    ball->rotationMode = ballModel.kindWord == 0 ? 1 : 0;
    if (ballModel.mesh.data) objModelAttachMesh(ball, 0, &ballModel.mesh);
    if (ballModel.kindWord == 1 || ballModel.kindWord == 2) {
        uint32_t bits;
        std::memcpy(&bits, &kSpecialBallNodeValue, sizeof bits);
        objModelSetNodeValueAB(ball, 0, bits);
    }
    objModelLinkList(ball, kBallList);
    ball->drawn = 1;
    mtBall->model = ball;

    freeModel(mtBall->shadow);
    ObjModel* shadow = objModelCreate(0, 0, 0, 1, 0);
    if (!shadow) return;
    if (ballModel.shadowMesh) objModelAttachMesh(shadow, 0, ballModel.shadowMesh);
    objModelLinkList(shadow, kShadowList);
    shadow->drawn = 1;
    mtBall->shadow = shadow;
}

void* ballGetTexture() { return TexGetHandle(BALL_TEXTURE_NUMBER); }

void ballFreeTexture() {
    // A ball object still showing the package lets go of it first.
    ObjModel* ball = mtBall->model;
    if (ball && ball->meshCount > 0 && ball->meshes[0].file == &ballModel.mesh) objModelDetachMesh(ball, 0);
    memFreeIfSet(ballModel.package);
    ballModel.package = nullptr;
    ballModel.packageSize = 0;
    ballModel.mesh = MdlFile{};
    if (void* t = TexGetHandle(BALL_TEXTURE_NUMBER)) TexRelease(t);
    // The texture lives in the set's block: that block is what is freed.
    memFreeIfSet(ballModel.textureBlock);
    ballModel.textureBlock = nullptr;
    ballModel.textureSize = 0;
    // Requests still in flight are of no use now.
    ballModel.pending = 0;
    ballModel.serial++;
    ballModel.loadedDesign = BALL_DESIGN_NONE;
}

void ballReleaseModel() {
    freeModel(mtBall->model);
    freeModel(mtBall->shadow);
    ballFreeTexture();
}

void ballModelReset() {
    const uint32_t serial = ballModel.serial + 1;  // completions still queued stay stale
    ballModel = BallModelState{nullptr, 0, 0, BALL_DESIGN_NONE, 0, serial, nullptr, 0, nullptr, 0, 0, nullptr, {}};
}
