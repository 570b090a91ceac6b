// The person display object types: which of the person mesh's parts each
// detail level shows, chosen from the look bytes and the kit marker, for the
// players (types 0 and 1), the referee (type 2) and the small scene types 3
// and 8; the referee's level routines.
#pragma once
#include <cstdint>

#include "runtime/object.h"

constexpr int PERSON_MESH_PARTS = 54;  // parts 0..53 of the person mesh
constexpr int REFEREE_MESH_PARTS = 13;

// Part flags words: bit 4k shows the part at detail level k; bit 29 carries no level.
enum : uint32_t {
    PARTS_NONE = 0x20000000u,
    PARTS_L0 = 0x20000001u,
    PARTS_L1 = 0x20000010u,
    PARTS_L01 = 0x20000011u,
    PARTS_L23 = 0x20001100u,
    PARTS_L0_3 = 0x20001111u,
    PARTS_L1_4 = 0x20011110u,
    PARTS_L0_4 = 0x20011111u,
};

// The kit part by kit marker 0..14 ("111222233333444": parts 49 to 52); a
// marker past the table takes its first entry.
int personKitPart(int marker);
// The part flags word of each part of a player (type 0 or 1) from his look
// bytes, the bytes of his appearance record and his kit's marker.
void personPartWords(const EngineObject* obj, uint32_t words[PERSON_MESH_PARTS]);
// Sets every part's flags of a player (type 0 or 1) from his look bytes, the
// bytes of his appearance record and his kit's marker; the accessory mesh
// slot follows lookL.
void personObjSelectParts(EngineObject* obj);
// The shared accessory mesh mesh slot 1 holds: base + 3 x lookL + 4, or mesh 7 without one.
int personAccessoryMesh(const EngineObject* obj);
// The person tracks and accessory meshes the object layer keeps for every
// object. A track pair is the two shared track slots' data (1 and 2): the
// second pair is the keepers' (type 0 with lookB), the first everyone
// else's. Accessory meshes are numbered from 0: four shared ones, then three
// a head set (bases 0..3, lookL 1..3), so the highest is 3 + 3 x 3 + 4.
constexpr int OBJ_SHARED_TRACK_PAIRS = 2;
constexpr int OBJ_ACCESSORY_MESHES = 17;
struct ObjSharedPersonTracks {
    const MdlFile* pairs[OBJ_SHARED_TRACK_PAIRS][2];
    const MdlFile* accessories[OBJ_ACCESSORY_MESHES];
};
extern ObjSharedPersonTracks objSharedPersonTracks;
// Accessory mesh number n; null when the object layer keeps none of that number.
const MdlFile* objSharedAccessoryMesh(int n);
// Track slots 1 and 2 bound to shared pair `pair` (a pair member the layer
// does not keep leaves its slot as it is), and the tags 16, 17, 18 on track
// slots 0 to 2.
void objBindSharedPersonTracks(EngineObject* obj, int pair);
// Mesh slot 1: the person's accessory mesh (personAccessoryMesh) attached,
// tag 16, shown exactly when lookL is non-zero; a number the layer keeps no
// mesh for leaves the slot empty.
void objAttachAccessoryMesh(EngineObject* obj);
// The players' init binding: track slots 1 and 2 from the keepers' pair for
// type 0 with lookB, the first pair otherwise; mesh slots 2 and 0 tag 16.
void personObjBindSlots(EngineObject* obj);

// The base number of the person's accessory meshes: his head variant (0 for
// dress kind 0, 3 for kind 1, the variant table's byte by side and dress
// number for kind 2).
int objPersonMeshBase(const EngineObject* obj);

// The referee's parts: the body at every level, the shirt by his sleeves, two far pieces.
void refereePartWords(const EngineObject* obj, uint32_t words[REFEREE_MESH_PARTS]);
void refereeObjSelectParts(EngineObject* obj);
// His five level routines: the near mesh for levels 0 and 1, the middle one
// for 2, the far one for 3 and 4, his face textures by level.
extern const ObjMethod refereeLodRoutines[5];

// Scene object types 3 and 8: their parts.
void objType3SelectParts(EngineObject* obj);
// Part by kit marker 0..14 of type 8 (a marker past the table takes the first entry).
int objType8KitPart(int marker);
void objType8SelectParts(EngineObject* obj);
// Scene types 4, 5, 6 and 9 (one detail level): their parts, their body
// tracks and meshes shown; type 9 shows its accessory mesh with lookL, type 6
// its two scene meshes. Parts they do not name keep what the build gave them.
void objType4SelectParts(EngineObject* obj);
void objType5SelectParts(EngineObject* obj);
void objType6SelectParts(EngineObject* obj);
void objType9SelectParts(EngineObject* obj);

// The object's shown parts as text for traces: " part:levels" for each part a
// level shows ("0:01234 3:01234 ..."), written into out (always terminated);
// the characters it needed, without the terminator. Types past 2 list nothing.
uint32_t personPartsText(const EngineObject* obj, char* out, uint32_t size);

// Per-frame update routines of the type descriptors. The players' update
// re-applies their face, number, name, decal, face-node and kit textures,
// then shrinks material 124's texture transform of the nearest level to one
// eighth of its atlas at v 0.265625.
EngineObject* personObjUpdate(EngineObject* obj);
// Node 101: texture 1000, then the face set by p1 (1001 + p1, or 1005 + p1
// with appearance value s6).
void objSetFaceNode(EngineObject* obj);
// The referee: face, hair and body palettes and the face node. Scene types
// 4, 5 and 9 take body range 3 and the same four steps (type 4 its decals
// and the tint of its side's team colours, 5 and 9 their node 104); type 3
// its face palette on node 113.
EngineObject* refereeObjUpdate(EngineObject* obj);
EngineObject* objType3Update(EngineObject* obj);
EngineObject* objType4Update(EngineObject* obj);
EngineObject* objType5Update(EngineObject* obj);
EngineObject* objType9Update(EngineObject* obj);
EngineObject* objType6Update(EngineObject* obj);
EngineObject* objType7Update(EngineObject* obj);
EngineObject* objType8Update(EngineObject* obj);

// The team tint of texture 36020's palette from a team's colour byte:
// entries 0..31 by the low nibble's colour, 32..63 by the high nibble's.
// A nibble of 15 names no colour and leaves its range as it is.
constexpr int TEAM_TINT_COLOURS = 15;
extern const uint8_t teamTintColours[TEAM_TINT_COLOURS][4];
constexpr uint32_t TEAM_TINT_TEXTURE = 36020;
void objTeamTintPalette(uint8_t colour);
