#include "matchpicture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "check3d.h"
#include "content3d.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/model/mdlfile.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/model/requests.h"
#include "render/model/shading.h"
#include "render/dof.h"
#include "render/renderer.h"
#include "render/targets.h"
#include "render/texobj.h"
#include "render/track.h"
#include "match/core/dressing.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "render/texture/texheader.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "support/drawing.h"

namespace {

constexpr uint32_t kW = MP_WIDTH, kH = MP_HEIGHT;
constexpr uint32_t kSky = 0xff8a6a40u;
constexpr float kPersonScale = 1.0f / 1.6f;  // the stored skeleton space is 8/5 pitch units
constexpr float kPi = 3.14159265f;

struct Loaded {
    PackBytes bytes;  // the model file, kept while its record lives
    GrModel* model = nullptr;
    std::vector<float> pose;
};
// Texture numbers of the shot's kits: kit k's atlas and the kit texture whose
// palette the model's kit texture is drawn in (numbers no content uses).
constexpr uint32_t kKitTexFirst = 61000;

// One kit's texture state for the person model: its atlas in the atlas's
// texture slot, the model's own kit texture re-pointed to the kit's palette.
struct KitSlots {
    std::vector<TexObject*> textures, palettes;
    GrTexSlots slots{};
    MpKit made{};
    bool ready = false;
};
struct State {
    std::vector<PackBytes> textures;  // attached headers live as long as the registry holds them
    Loaded stands, pitch, goalPlus, goalMinus, ball, person;
    // The persons are posed as the game poses its objects: the person model
    // on an object model of one body, its skeleton posed by the motion
    // controller and its node matrices written from the skeleton.
    MdlFile personFile{};
    ObjModel* poser = nullptr;
    bool kitsRegistered[MP_KITS] = {};
    KitSlots kits[MP_KITS];
    bool open = false;
} gState;

bool sameKit(const MpKit& a, const MpKit& b) {
    return std::memcmp(&a.colours, &b.colours, sizeof a.colours) == 0 && a.skinTone == b.skinTone &&
           a.referee == b.referee;
}

void dropKit(int k) {
    KitSlots& s = gState.kits[k];
    for (TexObject* t : s.textures) texObjRelease(t);
    for (TexObject* t : s.palettes) texObjRelease(t);
    s = KitSlots{};
}

// The slots of kit k for the person model, made again only when its colours change.
const GrTexSlots* kitSlots(int k, const MpKit& kit) {
    KitSlots& s = gState.kits[k];
    if (s.ready && sameKit(s.made, kit)) return &s.slots;
    dropKit(k);
    uint32_t atlas = kKitTexFirst + 2 * uint32_t(k), palette = atlas + 1;
    std::vector<PackBytes> made;
    if (kit.referee) {
        // His kit files as the archive holds them: one stored texture each.
        atlas = DRESS_REF_TEX_ATLAS;
        palette = DRESS_REF_TEX_KIT;
        for (const DressFile& f : dressRefereeFiles()) {
            if (f.id != dressRefereeFileId(DRESS_REFEREE_BLACK, 0) && f.id != dressRefereeFileId(DRESS_REFEREE_BLACK, 1))
                continue;
            PackBytes texture;
            if (packUnblock(f.bytes, texture)) made.push_back(std::move(texture));
        }
    } else {
        const DressColours both[2] = {kit.colours, kit.colours};
        made.push_back(dressAtlasTexture(atlas, both, 0, kit.skinTone));
        made.push_back(dressKitTexture(palette, kit.colours));
    }
    // Loaded again in place when the kit changes: the headers stay until the
    // picture is closed, the combined textures of the old palette go.
    for (PackBytes& t : made) {
        gState.textures.push_back(std::move(t));
        TexObject* o = texObjFind(texHeaderRead(gState.textures.back().data()).number);
        texObjLoad(o, gState.textures.back().data());
        texPalCacheDrop(o);
        if (gState.kitsRegistered[k]) texObjRelease(o);  // the first load's reference stays as the registration
    }
    gState.kitsRegistered[k] = true;
    const GrModel* m = gState.person.model;
    for (uint32_t i = 0; i < m->textureCount; i++) {
        const uint32_t own = m->textures[i] ? m->textures[i]->number : 0;
        s.textures.push_back(texObjFind(own == C3D_TEX_PERSON_ATLAS ? atlas : own));
        s.palettes.push_back(texObjFind(own == C3D_TEX_PERSON_KIT ? palette : own == C3D_TEX_PERSON_ATLAS ? atlas : own));
    }
    s.slots = GrTexSlots{s.textures.data(), s.palettes.data(), nullptr, 0};
    s.made = kit;
    s.ready = true;
    return &s.slots;
}

std::string load(Loaded& l, const std::vector<C3dFile>& files, uint32_t id, const char* name) {
    for (const C3dFile& f : files) {
        if (f.id != id) continue;
        std::vector<PackBytes> blocks;
        std::string e;
        if (!c3dReadPack(f.bytes, blocks, e) || blocks.empty()) return std::string(name) + ": " + e;
        l.bytes = blocks[0];
        l.model = grModelBuild(l.bytes.data(), uint32_t(l.bytes.size()), name);
        if (!l.model || !(l.model->flags & 1)) return std::string(name) + ": not drawable";
        l.pose.assign(size_t(l.model->nodeCount ? l.model->nodeCount : 1) * 16, 0.0f);
        grModelRestPose(l.model, l.pose.data());
        return "";
    }
    return std::string(name) + ": not generated";
}

void attachTextures(const std::vector<C3dFile>& files, C3dKind kind) {
    for (const C3dFile& f : files) {
        bool wanted = false;
        for (const C3dId& id : c3dIds()) wanted |= id.id == f.id && id.kind == kind;
        if (!wanted) continue;
        std::vector<PackBytes> blocks;
        std::string e;
        if (!c3dReadPack(f.bytes, blocks, e)) continue;
        for (PackBytes& b : blocks) gState.textures.push_back(std::move(b));
    }
}

// Camera-to-world rows (right, down, forward, eye) inverted: the view matrix.
void lookAt(const float* eye, const float* at, float view[16]) {
    float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& c : f) c /= fl;
    // y grows downwards: the screen's down is the world's +y, and the right
    // is taken so that the view keeps the world's turn (no mirror: the faces
    // the models cull stay the back ones).
    float r[3] = {f[2], 0, -f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= rl;
    r[2] /= rl;
    const float d[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    const float camera[16] = {r[0], r[1], r[2], 0, d[0], d[1], d[2], 0, f[0], f[1], f[2], 0, eye[0], eye[1], eye[2], 1};
    grMatrixInverseRigid(camera, view);
}

void place(float out[16], float scale, float turn, float x, float y, float z) {
    const float c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    const float m[16] = {c, 0, s, 0, 0, scale, 0, 0, -s, 0, c, 0, x, y, z, 1};
    std::memcpy(out, m, sizeof m);
}

void draw(Loaded& l, const float world[16], const float* pose, const void* key, const GrTexSlots* slots = nullptr) {
    uint8_t changed = 1;
    const GrPose p{key, pose, &changed};
    if (!grBoundOutside(l.bytes.data(), world, pose)) grModelDrawRecord(l.model, &p, nullptr, world, slots);
}

// The object model the persons are drawn through, as the game draws its
// display objects: the person model on an object model of one body.
MeshInstance* personInstance() {
    if (!gState.poser) {
        gState.personFile = MdlFile{gState.person.bytes.data(), uint32_t(gState.person.bytes.size())};
        gState.poser = objModelCreate(1, 1, 0, 0, 0);
        if (!gState.poser || objModelAttachPart(gState.poser, 0, &gState.personFile) != 0) return nullptr;
        objModelBuildSkeletons(gState.poser, static_cast<const ObjSkeletonData*>(objTypeTable[MT_MODEL_OUTFIELD]->skeletonData));
    }
    return gState.poser->parts[0].inst;
}

// The person's pose: at rest, or with one node and everything under it
// turned about that node's joint (rest x pose = the turn there), or as his
// motion controller shows it through the object code's skeleton and posing.
bool posedByMotion(const MotionCtrl* motion, std::vector<float>& pose) {
    MeshInstance* inst = personInstance();
    if (!inst) return false;
    ObjSkeletonPair* skeleton = &gState.poser->skeletons[0];
    if (!skeleton->nodes || inst->nodeCount * 16 != pose.size()) return false;
    sysMotionPoseTrack(motion, objSkeletonTrack(skeleton), objSkeletonRest(skeleton));
    objModelPoseNodes(skeleton, &gState.personFile, inst, nullptr);
    std::memcpy(pose.data(), inst->nodeMatrices, pose.size() * sizeof(float));
    return true;
}

void personPose(const MpPerson& p, std::vector<float>& pose) {
    pose = gState.person.pose;
    const GrModel* m = gState.person.model;
    if (p.motion) {
        if (!posedByMotion(p.motion, pose)) pose = gState.person.pose;
        return;
    }
    if (p.bendNode < 0 || p.bendNode >= m->nodeCount) return;
    const uint16_t* parents = mdlGetNodeParents(m->file);
    const float* j = m->base + 16 * p.bendNode + 12;
    const float c = std::cos(p.bendAngle), s = std::sin(p.bendAngle);
    // T(-j) x Rz x T(j), row vectors.
    const float turn[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0,
                            j[0] - (j[0] * c - j[1] * s), j[1] - (j[0] * s + j[1] * c), 0, 1};
    for (uint32_t n = 0; n < m->nodeCount; n++) {
        bool under = false;
        for (uint32_t k = n; k != 0xFFFF && !under; k = parents[k]) under = int(k) == p.bendNode;
        if (under) grMatrixMultiply(pose.data() + 16 * n, gState.person.pose.data() + 16 * n, turn);
    }
}

}  // namespace

std::string mpOpen(bool openGl) {
    if (openGl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) return "no OpenGL context";
    if (!openGl) hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    if (c9OpenDevice(kW, kH, true) != HG_OK) return "the software device could not be made";
    grProbeCaps();
    grCaps.sseMath = 0;  // the plain frustum forms: the same picture on every processor
    grFrustumReset();
    texRegistryInit();
    grShadingReset();
    grShadingInit();
    grLightTableReset();
    grRenderStateReset();
    grModelDrawReset();

    grViewReset();
    grViewSetScreenSize(int(kW), int(kH));
    grViewSetViewport(0, 0, float(kW), float(kH));
    grViewSetNearClip(100.0f);
    grViewSetFarClip(80000.0f);
    grViewSetFogRange(70000.0f, 80000.0f);
    grViewSetAmbient(0.6f, 0.6f, 0.6f);
    const float sun[3] = {0.3f, 1.0f, 0.5f}, white[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    // What the light scene's filler does for a sun: the slot's kind, counted.
    grLightSlotClear(0);
    grLightSetDirection(0, sun);
    grLightSetColour(0, white);
    grLightSlots.slots[0].kind = GR_LIGHT_DIRECTIONAL;
    grLightSlots.counts[GR_LIGHT_DIRECTIONAL]++;
    grMarkLightsChanged();

    const std::vector<C3dFile> files = c3dBuild();
    attachTextures(files, C3D_TEXTURES);
    for (PackBytes& t : gState.textures) texObjAttach(t.data());
    const struct {
        Loaded* into;
        uint32_t id;
        const char* name;
    } models[] = {{&gState.stands, 0x12d04, "stands"}, {&gState.pitch, 0x12d03, "pitch"},
                  {&gState.goalPlus, 0x12d01, "goal +x"}, {&gState.goalMinus, 0x12d02, "goal -x"},
                  {&gState.ball, 0x12d00, "ball"}};
    for (const auto& m : models)
        if (std::string e = load(*m.into, files, m.id, m.name); !e.empty()) return e;
    for (const C3dId& id : c3dIds())
        if (id.kind == C3D_PERSON) {
            if (std::string e = load(gState.person, files, id.id, "person"); !e.empty()) return e;
            break;
        }
    gState.open = true;
    return "";
}

std::string mpDrawShot(const MpShot& shot, std::vector<uint32_t>& pixels) {
    if (!gState.open) return "the picture was not set up";
    grViewSetNearClip(shot.nearClip);
    if (shot.screenDist > 0.0f) {
        // The game's console screen and its picture rectangle: a camera's
        // distance shows here what it shows in the game's window.
        grViewSetScreenSize(int(2.0f * MP_VIEW_HALF_WIDTH), 448);
        grViewSetViewport(0, 0, 2.0f * MP_VIEW_HALF_WIDTH, 2.0f * MP_VIEW_HALF_HEIGHT);
        grViewSetProjDistance(shot.screenDist);
    } else {
        grViewSetScreenSize(int(kW), int(kH));
        grViewSetViewport(0, 0, float(kW), float(kH));
        grViewSetProjDistance(float(kW) * 0.5f / std::tan(shot.fov * 0.5f));
    }
    float view[16];
    lookAt(shot.eye, shot.target, view);
    grViewSetViewMatrix(view);
    // With depth of field the scene is drawn into a picture of its own, which
    // the bands are laid over before it is read.
    RenderTargetTex* scene = nullptr;
    const HgSurface depth = hostGfxGetDepthSurface();
    if (!shot.dofLevels.empty()) {
        pcSetRenderSize(kW, kH);
        if (grRtCreate(kW, kH, 1, 0, HG_FMT_A8R8G8B8, &scene) != HG_OK) return "the scene picture could not be made";
        // The picture's device is opened without the game's capability
        // record: both devices here compare greater-or-equal.
        grDofReleaseTargets();
        grDof.frontCompare = HG_CMP_GREATEREQUAL;
        grDofCreateTargets();
        if (!grDof.ready) return "the depth of field's targets could not be made";
        hostGfxSetRenderTarget(hostGfxTextureSurface(scene->texture, 0), depth);
    }
    if (hostGfxBeginScene() != HG_OK) return "the device refused the scene";
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER | HG_CLEAR_STENCIL, kSky, 1.0f, 0);
    grFrameBegin();
    grRequestFogOff();
    grModelPassNormal();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (shot.stadium) {
        draw(gState.pitch, identity, gState.pitch.pose.data(), &gState.pitch);
        draw(gState.stands, identity, gState.stands.pose.data(), &gState.stands);
    }
    if (shot.goals) {
        draw(gState.goalPlus, identity, gState.goalPlus.pose.data(), &gState.goalPlus);
        draw(gState.goalMinus, identity, gState.goalMinus.pose.data(), &gState.goalMinus);
    }
    float world[16];
    if (shot.ball) {
        place(world, 1.0f, 0.0f, shot.ballAt[0], shot.ballAt[1], shot.ballAt[2]);
        draw(gState.ball, world, gState.ball.pose.data(), &gState.ball);
    }
    // Every person shares the one model; each his own pose, his nodes at
    // the game's body scale (1/8) and the rest of his size in the placing.
    // His normals come out of the palette unit long as in the game; the
    // placing's scale, which lengthens the sun's direction in his space 8
    // times more than before, is taken back from the sun's colour.
    std::vector<float> pose;
    float sunColour[4];
    std::memcpy(sunColour, grLightSlots.slots[0].colour, sizeof sunColour);
    const float dimmed[4] = {sunColour[0] * OBJ_BODY_NODE_SCALE, sunColour[1] * OBJ_BODY_NODE_SCALE,
                             sunColour[2] * OBJ_BODY_NODE_SCALE, sunColour[3]};
    grLightSetColour(0, dimmed);
    grMarkLightsChanged();
    for (const MpPerson& p : shot.persons) {
        personPose(p, pose);
        for (size_t i = 0; i < pose.size(); i++)
            if (i % 4 != 3) pose[i] *= OBJ_BODY_NODE_SCALE;
        place(world, kPersonScale / OBJ_BODY_NODE_SCALE, kPi + p.turn, p.at[0], p.at[1], p.at[2]);
        const bool dressed = p.kit >= 0 && p.kit < int(shot.kits.size()) && p.kit < MP_KITS;
        const GrTexSlots* slots = dressed ? kitSlots(p.kit, shot.kits[size_t(p.kit)]) : nullptr;
        // Through the game's calls: his pose in the instance's node matrices,
        // his kit in its texture slots, the view test, then the draw.
        MeshInstance* inst = personInstance();
        if (!inst || inst->nodeCount * 16 != pose.size()) return "the person's instance could not be made";
        std::memcpy(inst->nodeMatrices, pose.data(), pose.size() * sizeof(float));
        GrTexSlots* own = inst->texSlots;
        if (slots) inst->texSlots = const_cast<GrTexSlots*>(slots);
        if (!grModelOutside(&gState.personFile, inst, world)) grModelDraw(inst, &gState.personFile, inst, world);
        inst->texSlots = own;
    }
    grLightSetColour(0, sunColour);
    grMarkLightsChanged();
    grFrameEnd();
    HgSurface read = hostGfxBackBuffer();
    if (scene) {
        read = hostGfxTextureSurface(scene->texture, 0);
        grDofBeginFrame();
        for (const auto& l : shot.dofLevels) grDofSetLevelDepth(l.first, l.second);
        grDofDrawOver(read, scene->texture, depth);
    }
    hostGfxEndScene();
    pixels.assign(size_t(kW) * kH, 0);
    const bool ok = hostGfxReadSurface(read, pixels.data(), pixels.size());
    if (scene) {
        grDofReleaseTargets();
        grSetTargets(hostGfxBackBuffer(), depth);
        grRtRelease(scene);
    }
    if (!ok) return "the picture could not be read";
    if (scene)
        for (uint32_t& p : pixels) p |= 0xff000000u;  // as the back buffer reads: no alpha of its own
    return "";
}

void mpClose() {
    objModelFree(gState.poser);
    for (int k = 0; k < MP_KITS; k++) dropKit(k);
    for (Loaded* l : {&gState.stands, &gState.pitch, &gState.goalPlus, &gState.goalMinus, &gState.ball, &gState.person}) {
        grModelFree(l->model);
        *l = Loaded{};
    }
    texRegistryTerm();
    gState = State{};
    hostGfxReleaseDevice();
    hostGfxDestroy();
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
}
