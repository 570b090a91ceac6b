// Emblem and flag lookups the picture cache reads: the second emblem lookup,
// the emblem of a database id, and flag images over the image store.
#include "database/database.h"
#include "database/tables.h"
#include "database/team.h"

namespace {
constexpr uint32_t kNoDbId = 0xFFFF;          // no database id: the neutral emblem
constexpr uint32_t kNeutralEmblem = 108;
constexpr uint32_t kFirstTeamDbId = 111;      // database ids from here have no emblem picture
constexpr uint32_t kFlagFirst = IMG_LARGE_FIRST, kFlagLast = IMG_LAST;
constexpr uint32_t kEditFlagA = 434, kEditFlagB = 435;  // the two edit teams' flags
enum { kPartPalette = 1, kPartPixels = 2 };
}  // namespace

uint32_t dbGetTeamEmblemId2(uint32_t team) {
    // Clubs and edit teams keep a second emblem in their club record; the
    // others have one emblem only.
    if ((team >= 64 && team <= 201) || team == TEAM_EDIT_A || team == TEAM_EDIT_B) {
        const ClubNameRecord* c = dbGetClubRecord(team);
        return c ? c->emblemA : DB_IMAGE_NONE;
    }
    return dbGetTeamEmblemId(team);
}

uint32_t dbEmblemIdForDbId(uint32_t dbId) {
    if (dbId == kNoDbId) return kNeutralEmblem;
    if (dbId >= kFirstTeamDbId) return DB_IMAGE_NONE;
    return dbId;
}

int dbFlagExists(uint32_t id) {
    if (id == kEditFlagA || id == kEditFlagB) return dbImageFind(id, 0) != nullptr;
    if (id < kFlagFirst || id > kFlagLast) return 0;
    return dbImageExists(id);
}

const uint8_t* dbGetFlagPalette(uint32_t id) { return dbFlagExists(id) ? dbImageFind(id, kPartPalette) : nullptr; }
const uint8_t* dbGetFlagPixels(uint32_t id) { return dbFlagExists(id) ? dbImageFind(id, kPartPixels) : nullptr; }
