// Emblem pictures: one shared, reference-counted cache of (picture id, size)
// textures, held by screens through emblem lists.
#pragma once
#include <cstdint>

struct SprRect;
struct EmblemList;
struct TexEntry;
struct PictureSet;

enum : int {
    EMB_SIZE_SMALL = 1,  // size kinds callers pass; 2 is the big picture
    EMB_SIZE_BIG = 2,
    EMB_PICTURES = 450,  // picture ids 0..449; 450 is none
};

// The texture number of a picture by its id and size flag (1 big); 0 for no picture.
uint32_t sprEmblemTextureNumber(uint32_t pictureId, int sizeFlag);

// A 64 x 64 emblem image (kind 1 4-bit, 2 8-bit; palette 16 or 256 RGBA,
// alpha on 0..255) as a registered 64 x 64 8-bit texture: rows 8..55 and the
// middle 60 columns, stretched to 64 columns, in rows 0..47 (the rest 0).
// 1 when made; 0 for a null argument, another kind or an id in use.
int sprEmblemTexture(const void* pixels, const uint8_t* palette, int kind, uint32_t textureId);

// A 64 x 64 emblem laid over the composite picture `code` of the atlas slot's
// table 2 drawn in two colours (RGBA, alpha on 0..255): a registered 64 x 64
// 16-bit texture, the emblem 48 x 48 in columns 8..55 of rows 0..47. 1 when
// made; 0 for a null argument, another kind, an id in use, or a slot that is
// not loaded or holds no 64 x 64 pictures.
int sprEmblemTextureMerged(const void* pixels, const uint8_t* palette, int kind, int slot, uint32_t code,
                           const uint8_t colours[2][4], uint32_t textureId);

EmblemList* sprEmblemListCreate(int n);  // null for n < 1 or no room
void sprEmblemListFree(EmblemList* list);
int sprEmblemListCount(const EmblemList* list);
// 1 when the picture was added (size kind 2 the big picture).
int sprEmblemListAdd(EmblemList* list, int sizeKind, uint32_t pictureId);
int sprEmblemListAddTeam(EmblemList* list, int sizeKind, uint32_t team);
// The cache record's remaining count after the release; 0 when not in the list.
int sprEmblemListRemove(EmblemList* list, int sizeKind, uint32_t pictureId);
int sprEmblemListRemoveTeam(EmblemList* list, int sizeKind, uint32_t team);
// The picture's texture number in the list, 0 when absent; the optional
// rectangle gets {0, 0, width, height}.
uint32_t sprEmblemListGetTexNumber(const EmblemList* list, uint32_t pictureId, int sizeFlag, SprRect* rect);
uint32_t sprEmblemListGetTeamTexNumber(const EmblemList* list, uint32_t team, int sizeFlag, SprRect* rect);

// Second names of create, free and count.
EmblemList* sprEmblemListNew(int n);
void sprEmblemListDelete(EmblemList* list);
int sprEmblemListUsed(const EmblemList* list);
// By size flag (1 big): the texture number added, 0 when nothing was.
uint32_t sprEmblemListAddPicture(EmblemList* list, uint32_t pictureId, int sizeFlag);
int sprEmblemListRemovePicture(EmblemList* list, uint32_t pictureId, int sizeFlag);
uint32_t sprEmblemListGetPictureTexNumber(const EmblemList* list, uint32_t pictureId, int sizeFlag, SprRect* rect);
// By database id (dbEmblemIdForDbId): 65535 the neutral emblem, team ids none.
int sprEmblemListAddByDbId(EmblemList* list, int sizeKind, uint32_t dbId);
int sprEmblemListRemoveByDbId(EmblemList* list, int sizeKind, uint32_t dbId);
uint32_t sprEmblemListGetByDbIdTexNumber(const EmblemList* list, uint32_t dbId, int sizeFlag, SprRect* rect);

// The setting the composite pictures 448 and 449 are made from: a base
// picture (450 none, the start), a variant 0..11 and two RGBA colours.
struct EmblemComposite {
    uint32_t baseId;
    int variant;
    uint8_t colours[2][4];
};
// 1 when stored; 0 (nothing changed) for a base past 449, a variant outside
// 0..11 or no colours.
int sprEmblemSetComposite(uint32_t baseId, int variant, const uint8_t colours[2][4]);
// The setting for a team: its emblem (the club table's for clubs and edit
// teams), with their own variant and colours, plain white for the others.
int sprEmblemSetTeamComposite(uint32_t team);
const EmblemComposite* sprEmblemGetComposite();
int sprEmblemCompositeReady();  // a composite can be made
void sprEmblemCompositeReset();

// The cache: made at start-up with the emblem picture set (invisible: the
// pictures are drawn by the screens' sprites); made again only when it went.
void sprEmblemCacheInit();
void sprEmblemCacheReinit();
const PictureSet* sprEmblemPictureSet();
// A cache record's reference count (0 when none), the records and lists alive.
int sprEmblemCacheRefs(uint32_t pictureId, int sizeFlag);
int sprEmblemCacheLiveCount();
int sprEmblemListLiveCount();
void sprEmblemReset();  // forgets every record and list (tests, after the heaps went)

// Team emblems by the list's source: 1 the second lookup, others the first.
int sprEmblemListSetSource(EmblemList* list, int mode);  // 0..2 kept; the mode
uint32_t sprEmblemListTeamPicture(const EmblemList* list, uint32_t team);
// 1 when the team has its extra emblem picture (the overlay shows it beside
// the team's emblem); a yes leaves the team's composite setting in place, so
// the composite added next is that team's picture.
int sprEmblemListTeamHasPicture(uint32_t team);
extern uint32_t sprEmblemInterimTeamWithPicture;  // the one team that has it (tests); 65535 none
// A copy of the list's picture with texture number `number` under `newNumber`
// in a new entry: newNumber, or 0.
uint32_t sprEmblemListAddCopy(EmblemList* list, uint32_t number, uint32_t newNumber);
int sprEmblemListRemoveByTexture(EmblemList* list, uint32_t number);
// By the texture number when it is not 0, else by the team's picture.
int sprEmblemListRemoveTeamOrTexture(EmblemList* list, int sizeKind, uint32_t team, uint32_t number);
void sprEmblemListClear(EmblemList* list);
// The picture's texture with its texture coordinates; the coordinate records
// are shared and the next getter overwrites them (callers copy at once).
// Corners top-left, top-right, bottom-left, bottom-right.
TexEntry* sprEmblemListGet(const EmblemList* list, uint32_t pictureId, int sizeFlag, const float (**uv)[3],
                           SprRect* rect);
TexEntry* sprEmblemListGetByTexture(const EmblemList* list, uint32_t number, const float (**uv)[3], SprRect* rect);
TexEntry* sprEmblemListGetTeam(const EmblemList* list, uint32_t team, int sizeFlag, const float (**uv)[3],
                               SprRect* rect);
TexEntry* sprEmblemListGetByDbId(const EmblemList* list, uint32_t dbId, int sizeFlag, const float (**uv)[3],
                                 SprRect* rect);
const uint16_t (*sprEmblemListGetCorners(const EmblemList* list, uint32_t pictureId, int sizeFlag, SprRect* rect))[2];
const uint16_t (*sprEmblemListGetCornersByTexture(const EmblemList* list, uint32_t number, SprRect* rect))[2];
// The picture-id forms under their second names.
TexEntry* sprEmblemListGetPicture(const EmblemList* list, uint32_t pictureId, int sizeFlag, const float (**uv)[3],
                                  SprRect* rect);
const uint16_t (*sprEmblemListGetPictureCorners(const EmblemList* list, uint32_t pictureId, int sizeFlag,
                                                SprRect* rect))[2];
const uint16_t (*sprEmblemListGetTeamCorners(const EmblemList* list, uint32_t team, int sizeFlag, SprRect* rect))[2];
