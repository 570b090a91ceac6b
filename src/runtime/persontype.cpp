// Person display object types: part selection by look bytes, appearance
// record bytes and kit markers, and the referee's level routines. Each step
// of a selection is one part flags call; a later call for the same part
// overrides an earlier one.
#include "runtime/persontype.h"

#include <initializer_list>

#include "database/team.h"
#include "render/model/mdlinst.h"
#include "render/person.h"
#include "render/texture/palette.h"
#include "render/track.h"
#include "runtime/flagtex.h"
#include "runtime/kitletter.h"
#include "runtime/objcache.h"
#include "runtime/objnode.h"
#include "runtime/persondetail.h"
#include "runtime/persontex.h"
#include "runtime/texture.h"

namespace {

constexpr uint32_t kKeeperType = 0, kOutfieldType = 1;
constexpr uint8_t kModelIdD = 100;  // the model id "d": its own head part whatever lookA holds

// Kit part by kit marker: the character's code is the part number.
constexpr char kKitParts[] = "111222233333444";
// sizeof counts the string's terminator, so one is taken off: 15 markers, 0 to 14.
constexpr int kKitMarkers = sizeof kKitParts - 1;
// In ASCII this is 0, so personKitPart hands back the character code itself: marker 4 reads '2',
// code 50, part 50.
constexpr int kKitPartBase = '1' - 49;  // '1' is part 49

// Type 8's part by kit marker.
constexpr uint8_t kKitPartTable8[15] = {8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 10, 11, 11, 11};

// Appearance record bytes the player's parts read.
enum : int { E2 = 2, E7 = 7, E9 = 9, E10 = 10, E11 = 11, E12 = 12, E13 = 13 };

// The kit marker of an object's kit (parameter byte 14), layer row byte i.
int kitMarker(const EngineObject* obj, int i) { return flagGetLayer(obj->params[14], i); }

uint8_t look(const EngineObject* obj, int b) { return obj->look[b]; }
// Without an appearance record every byte reads as 0, so the person takes the zero choice of each
// test, such as parts 40, 18 and 25.
uint8_t entry(const EngineObject* obj, int b) { return obj->appearance ? obj->appearance[b] : 0; }

// The low byte comes first: bytes 0x01, 0x02 make 0x0201.
uint16_t paramWord(const EngineObject* obj, int at) { return uint16_t(obj->params[at] | obj->params[at + 1] << 8); }

// Level routines of the referee: which mesh, follower and slots each level uses.
struct RefereeLevel {
    // mesh indexes the model's parts and follower its shadows, both limited by refereeLevel to
    // what the model has. tracks is the shown flag given to all skinned slots, mesh0 the one for
    // mesh slot 0.
    uint8_t mesh, follower, tracks, mesh0;
    // head goes to node 113 as it stands; faceBase goes to node 114 after the object's record
    // index is added.
    uint32_t head, faceBase;
};
constexpr uint32_t kFaceLarge = 1400, kFaceSmall = 1450;
// Indexed by level. The skinned tracks show at levels 0 and 1 and mesh slot 0 at level 2 alone;
// levels 3 and 4 show neither.
constexpr RefereeLevel kRefereeLevels[5] = {
    {0, 0, 1, 0, 1100, kFaceLarge}, {0, 0, 1, 0, 1100, kFaceLarge}, {1, 1, 0, 1, 1101, kFaceSmall},
    {2, 1, 0, 0, 1102, kFaceSmall}, {2, 1, 0, 0, 1102, kFaceSmall},
};
constexpr int kNodeHead = 113, kNodeFace = 114;

// Switches the model to one level's row and records the level in the object. The level is not
// range checked, so callers must pass 0 to 4. An object without a model or parts returns 0 and
// keeps its old level value.
int refereeLevel(EngineObject* obj, int level) {
    ObjModel* m = obj ? obj->model : nullptr;
    if (!m || m->partCount < 1) return 0;
    const RefereeLevel& L = kRefereeLevels[level];
    // A model with fewer parts than the row asks for uses its last one: with two parts, level 3
    // wants part 2 and gets part 1.
    ObjPart* part = &m->parts[L.mesh < m->partCount ? L.mesh : m->partCount - 1];
    grObjLockMatrices(part->inst);
    m->curBody[0] = m->curBody[1] = part;
    if (m->shadowCount > 0) {
        // A missing follower falls back to the first shadow, not to the last as the mesh does.
        m->curShadow = &m->shadows[L.follower < m->shadowCount ? L.follower : 0];
        // The shadow must be pointed at the newly chosen instance on each switch, or it would stay
        // tied to the previous level's.
        m->curShadow->body = part->inst;
    }
    for (int i = 0; i < m->skinnedCount; i++) m->skinned[i].shown = L.tracks;
    if (m->meshCount > 0) m->meshes[0].shown = L.mesh0;
    // Mesh slot 1 stays shown at all five levels; the level changes just its two texture values.
    if (m->meshCount > 1) {
        m->meshes[1].shown = 1;
        objModelMeshSetValueA(m, 1, kNodeHead, L.head);
        objModelMeshSetValueA(m, 1, kNodeFace, L.faceBase + uint32_t(objTexARecordIndex(obj)));
    }
    obj->level = uint8_t(level);
    return level;
}
// An ObjMethod takes the object alone, so each level needs a routine of its own to carry its
// number.
int refereeLevel0(EngineObject* o) { return refereeLevel(o, 0); }
int refereeLevel1(EngineObject* o) { return refereeLevel(o, 1); }
int refereeLevel2(EngineObject* o) { return refereeLevel(o, 2); }
int refereeLevel3(EngineObject* o) { return refereeLevel(o, 3); }
int refereeLevel4(EngineObject* o) { return refereeLevel(o, 4); }

}  // namespace

// The position in the table is the level, so the order must match kRefereeLevels.
const ObjMethod refereeLodRoutines[5] = {refereeLevel0, refereeLevel1, refereeLevel2, refereeLevel3, refereeLevel4};

// A negative marker or one above 14 counts as marker 0 and gives part 49.
int personKitPart(int marker) {
    const int m = marker >= 0 && marker < kKitMarkers ? marker : 0;
    return kKitParts[m] - kKitPartBase;
}

// Marker 5 gives part 9; a marker outside the table gives part 8, the entry of marker 0.
int objType8KitPart(int marker) { return kKitPartTable8[marker >= 0 && marker < 15 ? marker : 0]; }

// The accessory meshes come in one set per head variant, so the base is the variant.
int objPersonMeshBase(const EngineObject* obj) { return texAVariant(obj); }

// Static storage starts zeroed, so until the tables are filled each entry is null: binding a pair
// then attaches no track, and an accessory slot is emptied.
ObjSharedPersonTracks objSharedPersonTracks;

// The result can be null for a number inside the range too, when its entry was not filled.
const MdlFile* objSharedAccessoryMesh(int n) {
    return n >= 0 && n < OBJ_ACCESSORY_MESHES ? objSharedPersonTracks.accessories[n] : nullptr;
}

namespace {
constexpr uint8_t kBodyTag = 16;  // the body track's and the meshes' tag; the shared tracks follow it
constexpr int kSharedTrackSlot = 1, kAccessorySlot = 1;
constexpr int kKeeperPair = 1, kFirstPair = 0;
}  // namespace

// An unknown pair returns before the tags are set, so it changes nothing at all. With a known pair
// the tags 16, 17 and 18 are set even if one or both tracks are absent.
void objBindSharedPersonTracks(EngineObject* obj, int pair) {
    // The slot routines pass over a missing model.
    ObjModel* m = obj ? obj->model : nullptr;
    if (pair < 0 || pair >= OBJ_SHARED_TRACK_PAIRS) return;
    for (int k = 0; k < 2; k++) {
        const MdlFile* track = objSharedPersonTracks.pairs[pair][k];
        if (track) objModelAttachSkinned(m, kSharedTrackSlot + k, track);
    }
    for (int i = 0; i < 3; i++) objModelSetSkinnedLayer(m, i, uint8_t(kBodyTag + i));
}

// With lookL zero a mesh is still attached, number 7, but the slot is hidden by the shown flag.
// The choice of mesh and the flag read the same byte, so they have to be refreshed together when
// lookL changes.
void objAttachAccessoryMesh(EngineObject* obj) {
    ObjModel* m = obj ? obj->model : nullptr;
    if (!m || m->meshCount <= kAccessorySlot) return;
    const MdlFile* mesh = objSharedAccessoryMesh(personAccessoryMesh(obj));
    // Detaching matters when the look changes: otherwise the mesh of the earlier look would remain
    // in the slot.
    if (mesh) objModelAttachMesh(m, kAccessorySlot, mesh);
    else objModelDetachMesh(m, kAccessorySlot);
    objModelSetMeshLayer(m, kAccessorySlot, kBodyTag);
    m->meshes[kAccessorySlot].shown = int8_t(look(obj, OBJL_L)) != 0;
}

void personObjBindSlots(EngineObject* obj) {
    if (!obj) return;
    const bool keeper = obj->type == kKeeperType && look(obj, OBJL_B);
    objBindSharedPersonTracks(obj, keeper ? kKeeperPair : kFirstPair);
    // Slot 1 is left out here because objAttachAccessoryMesh tags it when it fills it.
    for (int slot : {2, 0}) objModelSetMeshLayer(obj->model, slot, kBodyTag);
}

// Head variant 3 with lookL 3 gives 3 + 9 + 4 = 16, the highest number kept. lookL is read as
// signed, so a byte of 255 counts as -1 and variant 2 gives 2 - 3 + 4 = 3.
int personAccessoryMesh(const EngineObject* obj) {
    if (!obj) return 7;
    const int8_t l = int8_t(look(obj, OBJL_L));
    return l ? objPersonMeshBase(obj) + 3 * l + 4 : 7;
}

// Works on the caller's array and leaves the model alone, so that personObjSelectParts can apply
// the result and personPartsText can print it. All parts start hidden, and a null object leaves
// them so.
void personPartWords(const EngineObject* obj, uint32_t words[PERSON_MESH_PARTS]) {
    for (int p = 0; p < PERSON_MESH_PARTS; p++) words[p] = PARTS_NONE;
    if (!obj) return;
    // words is a pointer here, so the copy the lambda holds still writes into the caller's array.
    auto set = [words](int part, uint32_t word) { words[part] = word; };
    set(0, PARTS_L0_4);

    const bool sleeves = look(obj, OBJL_LONG_SLEEVES) != 0;
    const bool h = look(obj, OBJL_H) != 0, b = look(obj, OBJL_B) != 0;
    const bool keeper = obj->type == kKeeperType;
    // With long sleeves a type 0 person shows part 39 at level 0 and part 24 at level 1, while
    // type 1 shows part 24 at both.
    if (sleeves) {
        set(24, keeper ? PARTS_L1 : PARTS_L01);
        if (keeper) set(39, PARTS_L0);
        set(4, PARTS_L0_4);
        set(h ? 32 : 33, PARTS_L01);
    } else {
        set(3, PARTS_L0_4);
        set(h ? 30 : 31, PARTS_L01);
    }
    // Type 0 gets parts 34 and 35, or 53 with lookB, whatever the sleeves. The other type gets its
    // choice from 34 to 38 with short sleeves only.
    if (keeper) {
        if (!b) {
            set(34, PARTS_L01);
            set(35, PARTS_L01);
        } else {
            set(53, PARTS_L0);
        }
    } else if (!sleeves) {
        // Bit 0 swaps part 34 for 36 and bit 1 swaps 35 for 37, independently: a value of 2 shows
        // 34 and 37.
        const uint8_t i = look(obj, OBJL_I);
        if (!b) {
            set(i & 1 ? 36 : 34, PARTS_L01);
            set(i & 2 ? 37 : 35, PARTS_L01);
        } else {
            set(38, PARTS_L01);
        }
    }

    const uint8_t f = look(obj, OBJL_F);
    if (f == 1) set(45, PARTS_L0);
    if (f == 2) set(46, PARTS_L0);
    // Parts 1 and 2 exclude each other, and both begin at level 1, so level 0 has neither.
    if (keeper && b) {
        set(1, PARTS_L1_4);
    } else {
        set(2, PARTS_L1_4);
        set(42, PARTS_NONE);
    }
    set(entry(obj, E9) ? 41 : 40, PARTS_L0);
    if (look(obj, OBJL_D) == 1) set(17, PARTS_L0_3);
    const uint8_t e = look(obj, OBJL_E);
    if (e == 1) set(47, PARTS_L0);
    if (e == 2) set(48, PARTS_L0);
    // The two bits are independent: a value of 3 shows both 27 and 28, unlike lookE and lookF,
    // where one value picks one part.
    const uint8_t e2 = entry(obj, E2);
    if (e2 & 1) set(27, PARTS_L01);
    if (e2 & 2) set(28, PARTS_L01);
    // Kept in a variable because twoStyle below needs it as well as the choice between parts 20
    // and 21.
    const bool c = look(obj, OBJL_C) != 0;
    set(c ? 21 : 20, PARTS_L0_3);
    set(look(obj, OBJL_G) ? 14 : 13, PARTS_L0_3);
    const uint8_t j = look(obj, OBJL_J);
    if (j & 1) set(8, PARTS_L0_3);
    if (j & 2) set(9, PARTS_L0_3);
    // This model id overrides lookA: type 1 takes part 5 and type 0 part 6.
    if (obj->params[OBJP_MODEL_ID] == kModelIdD) {
        set(obj->type == kOutfieldType ? 5 : 6, PARTS_L0_3);
    } else {
        const uint8_t a = look(obj, OBJL_A);
        // Values 0 to 2 pick parts 5 to 7; a larger one shows none of the three.
        if (a <= 2) set(5 + a, PARTS_L0_3);
    }
    set(look(obj, OBJL_K) & 1 ? 23 : 22, PARTS_L01);
    // Two stand-ins share a near piece's place: with lookC the far levels keep it.
    auto twoStyle = [&](uint8_t style, int single, int piece, int nearPiece) {
        if (style == 1) set(single, PARTS_L0_3);
        // Styles other than 1 and 2 show nothing. For byte E7 at 2, lookC gives part 29 at levels
        // 0 and 1 and part 16 at 2 and 3; without lookC part 16 covers levels 0 to 3.
        if (style != 2) return;
        if (c) {
            set(piece, PARTS_L23);
            set(nearPiece, PARTS_L01);
        } else {
            set(piece, PARTS_L0_3);
        }
    };
    twoStyle(entry(obj, E7), 15, 16, 29);
    set(entry(obj, E10) ? 19 : 18, PARTS_L0_3);
    // The replacement differs in reach: part 10 lasts to level 3, part 25 ends at level 1.
    if (entry(obj, E11))
        set(10, PARTS_L0_3);
    else
        set(25, PARTS_L01);
    twoStyle(entry(obj, E12), 11, 12, 26);
    const uint8_t e13 = entry(obj, E13);
    if (e13 & 1) set(43, PARTS_L0);
    if (e13 & 2) set(44, PARTS_L0);
    set(personKitPart(kitMarker(obj, 0)), PARTS_L0);
}

void personObjSelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    uint32_t words[PERSON_MESH_PARTS];
    personPartWords(obj, words);
    // Hidden parts are written too, so a second call after a look change clears what the earlier
    // look had shown.
    for (int p = 0; p < PERSON_MESH_PARTS; p++) objModelSetPartMask(m, p, words[p]);
    objAttachAccessoryMesh(obj);
}

void refereePartWords(const EngineObject* obj, uint32_t words[REFEREE_MESH_PARTS]) {
    for (int p = 0; p < REFEREE_MESH_PARTS; p++) words[p] = PARTS_NONE;
    if (!obj) return;
    words[0] = PARTS_L0_4;
    // Long sleeves take part 12 and short ones part 11, at all five levels.
    words[look(obj, OBJL_LONG_SLEEVES) ? 12 : 11] = PARTS_L0_4;
    words[8] = words[7] = PARTS_L1_4;
}

void refereeObjSelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    uint32_t words[REFEREE_MESH_PARTS];
    refereePartWords(obj, words);
    for (int p = 0; p < REFEREE_MESH_PARTS; p++) objModelSetPartMask(obj->model, p, words[p]);
}

void objType3SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    for (int p = 0; p <= 6; p++) objModelSetPartMask(m, p, PARTS_NONE);
    objModelSetPartMask(m, 0, PARTS_L0_4);
    // Picks one of parts 1 to 4: dress number 6 gives 6 % 4 + 1 = 3.
    objModelSetPartMask(m, paramWord(obj, OBJP_DRESS_NUMBER) % 4 + 1, PARTS_L0_4);
    // Side 3 always ends up with part 6, as a head word of 1 gives 1 % 2 + 5. The word is stored
    // in the parameters, not just used here, so later readers of it see 1 as well.
    if (obj->params[OBJP_SIDE] == 3) {
        obj->params[OBJP_HEAD] = 1;
        obj->params[OBJP_HEAD + 1] = 0;
    }
    objModelSetPartMask(m, paramWord(obj, OBJP_HEAD) % 2 + 5, PARTS_L0_4);
}

void objType8SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    for (int p = 0; p <= 11; p++) objModelSetPartMask(m, p, PARTS_NONE);
    objModelSetPartMask(m, 0, PARTS_L0);
    const int marker = kitMarker(obj, 0);
    objModelSetPartMask(m, objType8KitPart(marker), PARTS_L0);
    // Markers 12 to 14 add part 5, 3 to 6 add part 6, and 7 to 11 add neither. Markers 0 to 2 look
    // at a second layer byte instead.
    if (marker > 2) {
        if (marker >= 12) objModelSetPartMask(m, 5, PARTS_L0);
        if (marker <= 6) objModelSetPartMask(m, 6, PARTS_L0);
    } else if (const int second = kitMarker(obj, 7)) {
        // The second byte is itself the part number, with 0 meaning none; it does not go through
        // kKitPartTable8.
        objModelSetPartMask(m, second, PARTS_L0);
    }
    if (look(obj, OBJL_K) & 1) objModelSetPartMask(m, 7, PARTS_L0);
}

namespace {
// One part flags call per listed part.
void setParts(ObjModel* m, std::initializer_list<int> parts, uint32_t word) {
    for (int p : parts) objModelSetPartMask(m, p, word);
}
// The body track and the two shared person tracks, and the body mesh.
void showBodySlots(ObjModel* m) {
    // Slots the model lacks are passed over, and tracks beyond the third keep their flag.
    for (int i = 0; i < m->skinnedCount && i < 3; i++) m->skinned[i].shown = 1;
    if (m->meshCount > 0) m->meshes[0].shown = 1;
}
}  // namespace

void objType4SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    showBodySlots(m);
    setParts(m, {0, 28, 15, 16}, PARTS_L0_4);
    setParts(m, {27, 3, 29, 30, 5, 1}, PARTS_L0_3);
}

void objType9SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    objType4SelectParts(obj);
    // The accessory mesh as a player carries it, shown only with one.
    objAttachAccessoryMesh(obj);
}

void objType5SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    showBodySlots(m);
    // These six are hidden first because the routine has no general clearing pass; 15 and 16 are
    // among the parts type 4 shows.
    setParts(m, {11, 12, 13, 14, 15, 16}, PARTS_NONE);
    setParts(m, {0, 39, 19, 20}, PARTS_L0_4);
    setParts(m, {38, 3, 40, 41, 7, 1}, PARTS_L0_3);
}

void objType6SelectParts(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    for (int i = 0; i < m->meshCount && i < 2; i++) m->meshes[i].shown = 1;
}

// Runs in one pass that counts each character and stores those that fit, so a null out or a size
// of 0 just measures the text. A result of size or more means the text was cut. Part 24 with
// PARTS_L01 prints as "24:01".
uint32_t personPartsText(const EngineObject* obj, char* out, uint32_t size) {
    uint32_t words[PERSON_MESH_PARTS];
    int n = 0;
    if (obj && obj->type <= kOutfieldType) {
        personPartWords(obj, words);
        n = PERSON_MESH_PARTS;
    } else if (obj && obj->type == 2) {
        refereePartWords(obj, words);
        n = REFEREE_MESH_PARTS;
    }
    uint32_t at = 0;
    auto put = [&](char c) {
        // Holds back the last byte of the buffer for the terminator, while the count goes on past
        // it.
        if (out && at + 1 < size) out[at] = c;
        at++;
    };
    for (int p = 0; p < n; p++) {
        if (words[p] == PARTS_NONE) continue;
        if (at) put(' ');
        // Two digits are enough, since part numbers end at 53.
        if (p >= 10) put(char('0' + p / 10));
        put(char('0' + p % 10));
        put(':');
        for (int k = 0; k < 5; k++)
            if (words[p] >> (4 * k) & 1) put(char('0' + k));
    }
    // The terminator follows the last stored character, or takes the buffer's last byte when the
    // text was cut.
    if (out && size) out[at < size ? at : size - 1] = 0;
    return at;
}

// ---- per-frame updates

const uint8_t teamTintColours[TEAM_TINT_COLOURS][4] = {
    {67, 67, 67, 255},   {98, 149, 217, 255}, {204, 30, 43, 255},   {237, 178, 193, 255}, {178, 248, 110, 255},
    {124, 221, 255, 255}, {230, 228, 100, 255}, {255, 255, 255, 255}, {193, 193, 193, 255}, {131, 155, 187, 255},
    {182, 90, 99, 255},  {171, 108, 178, 255}, {35, 174, 60, 255},   {245, 255, 135, 255}, {255, 205, 28, 255},
};

namespace {

constexpr int kFaceNode = 101;
constexpr uint32_t kFaceBase = 1000, kFaceSet = 1001, kFaceSetAlt = 1005;
constexpr int kAppS4 = 4, kAppS6 = 6;
constexpr uint8_t kSceneBodyRange = 3;  // the scene persons' body palette range (1205 + 3)

// The material whose transform picks one cell of its atlas: an eighth of
// it across and down, at v 0.265625.
constexpr uint16_t kCellMaterial = 124;
constexpr float kCellScale[4] = {0.125f, 0.125f, 0.0f, 0.0f};
constexpr float kCellV = 0.265625f;
// Row 3, column 1 of a 4 x 4 matrix stored by rows: 3 x 4 + 1 = 13, the v offset.
constexpr int kRow3Col1 = 13;

constexpr int kTintRange = 32;  // palette entries per nibble

void scaleCellTransform(EngineObject* obj) {
    ObjModel* m = obj->model;
    // Works on part 0 alone, which needs both its file and its instance for the material lookup.
    if (m->partCount < 1 || !m->parts[0].file || !m->parts[0].inst) return;
    float* t = mdlMaterialUvTransform(m->parts[0].file, m->parts[0].inst, kCellMaterial);
    if (!t) return;
    // Scaled from the identity, not from last frame's result: in place the
    // cell would shrink by another eighth every frame.
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    grMatrixScaleRows(t, kIdentity, kCellScale);
    // Has to follow the scaling, which fills the matrix anew and would wipe the offset.
    t[kRow3Col1] = kCellV;
}

void setNodes(EngineObject* obj, const int* nodes, const uint32_t* values, int count) {
    for (int i = 0; i < count; i++) objSetNodeValueAB(obj, nodes[i], values[i]);
}

}  // namespace

// The face, hair and body palettes with their nodes, then the face node.
static void faceHairBody(EngineObject* obj) {
    objApplyFacePaletteTextures(obj);
    objApplyHairTextures(obj);
    objApplyBodyTextures(obj);
    objSetFaceNode(obj);
}

void objSetFaceNode(EngineObject* obj) {
    if (!obj || !obj->model) return;
    const uint32_t p1 = obj->params[OBJP_SIDE];
    objModelSetNodeValueA(obj->model, kFaceNode, kFaceBase);
    // Side 2 gives texture 1003, or 1007 when s6 is non-zero.
    objModelSetNodeValueB(obj->model, kFaceNode, (obj->appValues[kAppS6] ? kFaceSetAlt : kFaceSet) + p1);
}

EngineObject* personObjUpdate(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    objApplyFaceTextures(obj);
    objUpdateLettering(obj);
    objApplyNumberTextures(obj);
    objApplyNameTexture(obj);
    objApplyFacePaletteTextures(obj);
    objApplyHairTextures(obj);
    objApplyBodyTextures(obj);
    objApplyDecals(obj);
    objSetFaceNode(obj);
    objApplyKitTextures(obj);
    scaleCellTransform(obj);
    return obj;
}

EngineObject* refereeObjUpdate(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    faceHairBody(obj);
    return obj;
}

EngineObject* objType3Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    // Each object has a palette texture of its own, so persons with different faces do not
    // overwrite one another: index 4 uses 9154.
    const uint32_t own = PTEX_FACE_OWN + obj->index;
    objComposeFacePalette(obj, own);
    objModelSetNodeValueB(obj->model, 113, own);
    objModelSetNodeValueA(obj->model, 113, 1100);
    objSetFaceNode(obj);
    return obj;
}

EngineObject* objType4Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    // Must come before faceHairBody, whose body palette takes entries 215 to 255 from texture 1205
    // + s4, here 1208. It is set again on each update, so another value stored in s4 does not
    // last.
    obj->appValues[kAppS4] = kSceneBodyRange;
    faceHairBody(obj);
    objApplyDecals(obj);
    // Only the lowest bit of side counts, so the colour byte is always asked for side 0 or 1.
    objTeamTintPalette(uint8_t(dbGetSideColourByte(int(obj->side & 1))));
    return obj;
}

EngineObject* objType5Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    obj->appValues[kAppS4] = kSceneBodyRange;
    faceHairBody(obj);
    objSetNodeValueAB(obj, 104, 9902);
    return obj;
}

EngineObject* objType9Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    obj->appValues[kAppS4] = kSceneBodyRange;
    faceHairBody(obj);
    objSetNodeValueAB(obj, 104, 30000);
    return obj;
}

EngineObject* objType6Update(EngineObject* obj) {
    static constexpr int kNodes[4] = {104, 102, 100, 113};
    static constexpr uint32_t kValues[4] = {9904, 9905, 9906, 9907};
    setNodes(obj, kNodes, kValues, 4);
    return obj;
}

EngineObject* objType7Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    objApplyFaceTextures(obj);
    objApplyDecals(obj);
    objSetNodeValueAB(obj, 129, 9102);
    return obj;
}

EngineObject* objType8Update(EngineObject* obj) {
    if (!obj || !obj->model) return obj;
    objApplyFaceTextures(obj);
    objSetFaceNode(obj);
    objApplyKitTextures(obj);
    return obj;
}

// Colour 0x2F has low nibble 15, which leaves entries 0 to 31 alone, and high nibble 2, which
// tints entries 32 to 63 with 204, 30, 43. Nothing happens while the texture has no handle.
void objTeamTintPalette(uint8_t colour) {
    void* t = TexGetHandle(TEAM_TINT_TEXTURE);
    if (!t) return;
    // The order sets the range: element 0, the low nibble, goes with entries from 0 and element 1
    // with entries from 32.
    const uint32_t nibble[2] = {colour & 15u, uint32_t(colour) >> 4};
    for (uint32_t k = 0; k < 2; k++)
        if (nibble[k] < uint32_t(TEAM_TINT_COLOURS))
            texModulatePaletteRange(t, t, teamTintColours[nibble[k]], k * kTintRange, kTintRange);
}
