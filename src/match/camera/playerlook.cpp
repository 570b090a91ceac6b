#include "match/camera/playerlook.h"

#include "match/core/officials.h"
#include "match/core/squad.h"
#include "runtime/object.h"

namespace {
uint32_t field(uint32_t w, int first, int width) { return (w >> first) & ((1u << width) - 1u); }
uint16_t get16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
}  // namespace

// The fields the dressing unpacks into the model's side, head, dress number,
// dress kind and mesh parts, taken from the same words and bits.
ObjLookRequest taiPlayerLookRequest(int mode, const uint32_t* w) {
    ObjLookRequest r{};
    r.mode = uint8_t(mode);
    r.side = uint8_t(field(w[0], 17, 2));
    r.flag = uint8_t(field(w[2], 14, 1));
    r.head = uint16_t(field(w[1], 0, 11));
    r.dressNumber = uint16_t(field(w[3], 3, 9));
    r.dressKind = uint8_t(field(w[4], 26, 2));
    r.parts[0] = uint8_t(field(w[7], 21, 5));
    r.parts[1] = uint8_t(field(w[6], 27, 5));
    r.parts[2] = uint8_t(field(w[8], 0, 3));
    r.parts[3] = uint8_t(field(w[7], 26, 3));
    r.parts[4] = uint8_t(field(w[8], 9, 5));
    r.parts[5] = uint8_t(field(w[8], 20, 3));
    return r;
}

void taiRequestPlayerLook(int mode, int team, int slot) {
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return;
    const SquadParamRecord* sq = mtSquadRecord(uint32_t(team), uint32_t(slot));
    if (!sq) return;
    objRequestLook(taiPlayerLookRequest(mode, sq->abilityTail));
}

// An official's appearance block is already his model's parameter record, so
// the same fields are read where the dressing put them; the undershirt flag
// is a player's own and stays clear.
void taiDressOfficial(const uint8_t* look) {
    if (!look) return;
    ObjLookRequest r{};
    r.mode = OBJ_LOOK_OFFICIAL;
    r.side = uint8_t(look[OBJP_SIDE] & 3);
    r.head = uint16_t(get16(look + OBJP_HEAD) & 0x7ff);
    r.dressNumber = uint16_t(get16(look + OBJP_DRESS_NUMBER) & 0x1ff);
    r.dressKind = uint8_t(look[OBJP_DRESS_KIND] & 3);
    for (int k = 0; k < 6; k++) r.parts[k] = look[OBJP_PARTS + k];
    objRequestLook(r);
}
