// Emblem list forms over the picture-id calls: second names, pictures by
// database id, and the composite setting the two composite
// pictures are made from.
#include <cstring>

#include "database/team.h"
#include "ui/emblem.h"

namespace {
constexpr int kVariants = 12;
// The single setting shared by both composite pictures. Base 450 means none, which keeps
// sprEmblemCompositeReady at 0 until a set succeeds.
EmblemComposite gComposite{EMB_PICTURES, 0, {{0}, {0}}};
// Teams whose composite emblem is their own: the clubs and the two edit teams.
constexpr uint32_t kFirstClub = 64, kLastClub = 201;
constexpr uint8_t kPlainColours[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};

}  // namespace

EmblemList* sprEmblemListNew(int n) { return sprEmblemListCreate(n); }
void sprEmblemListDelete(EmblemList* list) { sprEmblemListFree(list); }
int sprEmblemListUsed(const EmblemList* list) { return sprEmblemListCount(list); }

uint32_t sprEmblemListGetPictureTexNumber(const EmblemList* list, uint32_t pictureId, int sizeFlag, SprRect* rect) {
    return sprEmblemListGetTexNumber(list, pictureId, sizeFlag, rect);
}
TexEntry* sprEmblemListGetPicture(const EmblemList* list, uint32_t pictureId, int sizeFlag, const float (**uv)[3],
                                  SprRect* rect) {
    return sprEmblemListGet(list, pictureId, sizeFlag, uv, rect);
}
const uint16_t (*sprEmblemListGetPictureCorners(const EmblemList* list, uint32_t pictureId, int sizeFlag,
                                                SprRect* rect))[2] {
    return sprEmblemListGetCorners(list, pictureId, sizeFlag, rect);
}
uint32_t sprEmblemListGetByDbIdTexNumber(const EmblemList* list, uint32_t dbId, int sizeFlag, SprRect* rect) {
    // The database id is turned into a picture id first, so the entry is found however that
    // picture was added.
    return sprEmblemListGetTexNumber(list, dbEmblemIdForDbId(dbId), sizeFlag, rect);
}

int sprEmblemSetComposite(uint32_t baseId, int variant, const uint8_t colours[2][4]) {
    // All checks come before the first write, so a refused call leaves the previous setting whole.
    if (baseId >= EMB_PICTURES || variant < 0 || variant >= kVariants || !colours) return 0;
    gComposite.baseId = baseId;
    gComposite.variant = variant;
    // The size is taken from the destination because the parameter is only a pointer; it covers
    // both colours, 8 bytes.
    std::memcpy(gComposite.colours, colours, sizeof gComposite.colours);
    return 1;
}
// Returns 0 and keeps the old setting when the team's emblem id is 450 or more.
// sprEmblemListTeamHasPicture uses this result as its answer.
int sprEmblemSetTeamComposite(uint32_t team) {
    const uint32_t base = dbGetTeamEmblemId2(team);
    // Both ends count: teams 64 and 201 are clubs, while 63 and 202 get variant 0 and white unless
    // they are edit teams.
    const bool own = (team >= kFirstClub && team <= kLastClub) || team == TEAM_EDIT_A || team == TEAM_EDIT_B;
    if (!own) return sprEmblemSetComposite(base, 0, kPlainColours);
    return sprEmblemSetComposite(base, dbGetTeamEmblemVariant(team), dbGetTeamEmblemColour(team));
}
// Points at the live setting, so what the caller reads changes with the next set or reset.
const EmblemComposite* sprEmblemGetComposite() { return &gComposite; }
int sprEmblemCompositeReady() { return gComposite.baseId < EMB_PICTURES && gComposite.variant < kVariants; }
void sprEmblemCompositeReset() { gComposite = EmblemComposite{EMB_PICTURES, 0, {{0}, {0}}}; }
