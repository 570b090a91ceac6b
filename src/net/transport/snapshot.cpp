/*
 * Packs persons into 16-bit snapshots and turns them back into person fields. Packing can fill a
 * wire buffer, the shared table and the person himself, each on request. The table can then stand
 * in for the live x and z for a while: netSetPositionsFromSnapshots saves and replaces them, and
 * netRestorePositions puts them back from the same buffer.
 */
#include "net/transport/snapshot.h"

#include <cstring>

#include "match/core/person.h"
#include "runtime/motion.h"

NetPersonSnapshot netPersonSnapshots[NET_SNAPSHOTS];

namespace {
// Each pair multiplies to 1, so only the truncation loses anything: x 100 packs to 39 and returns
// as 99.84.
constexpr float kPosOut = 0.390625f, kPosIn = 2.56f;
constexpr float kHeightOut = 1.5625f, kHeightIn = 0.64f;

int16_t quantise(float v, float scale) { return int16_t(int32_t(v * scale)); }
int16_t saturate(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }
}  // namespace

// A person outside 0 to 22 leaves out untouched.
void netPackPerson(uint8_t* out, int person, int store, int apply) {
    if (person < 0 || person >= NET_SNAPSHOTS) return;
    PersonRecord& p = mtPersons[person];
    NetPersonSnapshot s{};
    s.posX = quantise(p.pos[0], kPosOut);
    s.posZ = quantise(p.pos[2], kPosOut);
    s.targetX = quantise(p.targetX, kPosOut);
    s.targetZ = quantise(p.targetZ, kPosOut);
    s.height = quantise(p.pos[1], kHeightOut);
    s.facing = int16_t(p.facing);
    s.moveDir = int16_t(p.moveDir);
    s.wantDir = int16_t(p.wantDir);
    s.turnRate = int16_t(p.turnRate);
    if (p.motion) {
        s.motion = int16_t(p.motion->motionId);
        s.frame = int16_t(int32_t(p.motion->frame));
    }
    // Saturated instead of cut to 16 bits, so a very high speed can't change sign.
    s.runSpeed = saturate(p.runSpeed);
    s.storedAngle = int16_t(p.storedAngles[0]);
    s.state = uint8_t(p.facing >> 8);
    if (out) std::memcpy(out, &s, sizeof s);
    if (store) netPersonSnapshots[person] = s;
    // Writing back the rounded values gives this side the same numbers a reader gets from the
    // snapshot.
    if (apply) {
        p.pos[0] = float(s.posX) * kPosIn;
        p.pos[2] = float(s.posZ) * kPosIn;
        p.targetX = float(s.targetX) * kPosIn;
        p.targetZ = float(s.targetZ) * kPosIn;
        p.pos[1] = float(s.height) * kHeightIn;
    }
}

void netUnpackPerson(PersonRecord* p, const NetPersonSnapshot& s, int store) {
    if (!p) return;
    p->pos[0] = float(s.posX) * kPosIn;
    p->pos[2] = float(s.posZ) * kPosIn;
    p->targetX = float(s.targetX) * kPosIn;
    p->targetZ = float(s.targetZ) * kPosIn;
    p->pos[1] = float(s.height) * kHeightIn;
    p->facing = uint16_t(s.facing);
    p->moveDir = uint16_t(s.moveDir);
    p->wantDir = uint16_t(s.wantDir);
    p->turnRate = uint16_t(s.turnRate);
    p->runSpeed = s.runSpeed;
    p->storedAngles[0] = uint16_t(s.storedAngle);
    // The address check keeps a copy of a person, or a record outside mtPersons, from overwriting
    // a table entry.
    if (store && p->index < NET_SNAPSHOTS && &mtPersons[p->index] == p) netPersonSnapshots[p->index] = s;
}

// save needs room for 46 floats; the height is left alone.
void netSetPositionsFromSnapshots(float* save) {
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        PersonRecord& p = mtPersons[i];
        if (save) {
            save[2 * i] = p.pos[0];
            save[2 * i + 1] = p.pos[2];
        }
        p.pos[0] = float(netPersonSnapshots[i].posX) * kPosIn;
        p.pos[2] = float(netPersonSnapshots[i].posZ) * kPosIn;
    }
}

void netRestorePositions(const float* save) {
    if (!save) return;
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        mtPersons[i].pos[0] = save[2 * i];
        mtPersons[i].pos[2] = save[2 * i + 1];
    }
}

void netSnapshotReset() { std::memset(netPersonSnapshots, 0, sizeof netPersonSnapshots); }
