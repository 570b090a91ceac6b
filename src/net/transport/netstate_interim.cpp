// Least bodies until the transport is built: the event block and local node
// as plain records, and the host's kick-off and restart states packed in the
// layout the client's state correction reads (persons x before z; the action
// states of the controlled persons and of all 23 persons where the client
// takes them).
#include "net/transport/netstate.h"

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "net/transport/peerpacket.h"
#include "platform/host/system.h"
#include "runtime/motion.h"


namespace {

// Static storage starts this as all zeros, so playerId is 0 until someone sets it through
// netGetLocalNode.
LocalNode gNode;

// Stores the low 16 bits, low byte first. Negative values come in cast to unsigned and keep their
// two's complement form: -2 goes out as FE FF.
void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}
uint32_t nowMs() { return uint32_t(hostTicksNs() / 1000000u); }

int active(int i) { return mtPersons[i].motion && mtPersons[i].motion->active; }
// Only a negative y gives a non-zero byte: -256 becomes 100, anything above zero becomes 0, and
// from about -655 on the byte stays at 255.
uint8_t vertical(float y) {
    const int32_t v = int32_t(y * -0.390625f);
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
// The step through int32_t matters, since converting a negative float straight to an unsigned byte
// is undefined. -64 becomes -100, stored as 156.
uint8_t planar(float v) { return uint8_t(int32_t(v * 1.5625f)); }
// Bit 15 carries the mirror flag and the low 15 bits the motion id: id 0x0123 mirrored gives
// 0x8123.
uint16_t motionWord(const MotionCtrl* c) { return uint16_t((c->motionId & 0x7fff) | (c->mirror ? 0x8000 : 0)); }
// A controlled-person byte names a person only when 0 < p < 23.
int names(uint8_t p) { return p > 0 && p < 23; }

}  // namespace

LocalNode* netGetLocalNode() { return &gNode; }

// put16 later keeps 16 bits of the result, so this scale covers about 20971 units either way and
// the coarse one about 83886. 100 goes out as 156 and reads back as 99.84.
int32_t netQuantiseFine(float v) { return int32_t(v * 1.5625f); }
int32_t netQuantiseCoarse(float v) { return int32_t(v * 0.390625f); }

// The scale drops to a quarter in situation 8, and the block has no field that tells which one was
// used.
void netPackBall(uint8_t* out, int full) {
    std::memset(out, 0, NET_BALL_BLOCK);
    const BallRecord* b = mtBall;
    const float scale = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT ? 0.390625f : 1.5625f;
    put32(out + 0, mtFrameCounter);
    put32(out + 8, uint32_t(b->speed));
    for (int a = 0; a < 3; a++) put16(out + 12 + 2 * a, uint32_t(int32_t(b->pos[a] * scale)));
    put16(out + 20, b->dir);
    // The short form has its position, speed and direction written already. The second time stamp,
    // spin, previous direction and state, and person stay zero from the memset, and 255 stands in
    // the state byte.
    if (!full && b->state == BALL_RELEASED) {
        out[25] = 255;  // nothing more while the ball decides its next state
        return;
    }
    put32(out + 4, mtFrameCounter);  // the ball's time stamp
    // Clamped because put16 would wrap: a spin of 40000 would go out as -25536.
    const int32_t spin = b->spin < -32768 ? -32768 : b->spin > 32767 ? 32767 : b->spin;
    put16(out + 18, uint32_t(spin));
    put16(out + 22, b->prevDir);
    out[24] = b->prevState;
    out[25] = b->state;
    out[30] = mtPlayCase->current.person;
}

// The block is laid out by field, not by person: four columns of 23 words at 0, 46, 92 and 138,
// then four of 23 bytes from 184 up to 276. Person 2 has his x at 96. Persons without an active
// motion keep zeros in every column.
void netPackPersons(uint8_t* out, NetQuantiser q) {
    std::memset(out, 0, NET_PERSON_BLOCK);
    for (int i = 0; i < 23; i++) {
        if (!active(i)) continue;
        const PersonRecord& p = mtPersons[i];
        put16(out + 2 * i, motionWord(p.motion));
        put16(out + 46 + 2 * i, uint32_t(int32_t(p.motion->frame)));
        put16(out + 92 + 2 * i, uint32_t(q(p.pos[0])));
        put16(out + 138 + 2 * i, uint32_t(q(p.pos[2])));
        out[184 + i] = vertical(p.pos[1]);
        out[207 + i] = planar(p.vel[0]);
        out[230 + i] = planar(p.vel[1]);
        out[253 + i] = uint8_t(p.facing >> 8);
    }
}

// Four motion words and four frames for the pad records come first, then the columns for all
// persons. Here z (16) stands before x (62), the reverse of netPackPersons, so the two layouts
// can't be swapped.
void netPackPersonExtras(uint8_t* out, NetQuantiser q) {
    std::memset(out, 0, NET_PERSON_EXTRAS);
    for (int k = 0; k < 4; k++) {
        const uint8_t p = PadControlRecords[k].person;
        // A skipped record leaves its slot zero instead of closing the gap, so slot k still
        // belongs to pad record k.
        if (!names(p) || !active(p)) continue;
        put16(out + 2 * k, motionWord(mtPersons[p].motion));
        put16(out + 8 + 2 * k, uint32_t(int32_t(mtPersons[p].motion->frame)));
    }
    for (int i = 0; i < 23; i++) {
        if (!active(i)) continue;
        const PersonRecord& p = mtPersons[i];
        put16(out + 16 + 2 * i, uint32_t(q(p.pos[2])));
        put16(out + 62 + 2 * i, uint32_t(q(p.pos[0])));
        out[108 + i] = vertical(p.pos[1]);
        out[131 + i] = planar(p.vel[0]);
        out[154 + i] = planar(p.vel[1]);
        out[177 + i] = uint8_t(p.facing >> 8);
    }
}

void netSendKickoffState() {
    uint8_t m[328] = {};
    put16(m, 14);
    put32(m + 4, nowMs());
    for (int k = 0; k < 4; k++) {
        const uint8_t p = PadControlRecords[k].person;
        m[8 + k] = p;
        // The person byte goes out as it is, but it may index mtPersons only once names accepts
        // it; otherwise the action state stays 0.
        if (names(p)) m[12 + k] = mtPersons[p].actionState;
    }
    m[16] = mtCameraStateByte;
    m[17] = CameraFollowState;
    m[18] = BallHolder;
    netPackBall(m + 20, 0);
    // The ball block fills 20 to 51, and the persons fill the remaining 276 bytes up to 328.
    netPackPersons(m + 52, netQuantiseFine);
    netSend(-1, 0x8, m, sizeof m);
}

void netSendRestartState() {
    uint8_t m[292] = {};
    put16(m, 15);
    put32(m + 4, nowMs());
    put16(m + 8, uint32_t(BallLandingPoint[0]));
    put16(m + 10, uint32_t(BallLandingPoint[1]));
    put16(m + 12, uint32_t(KickLandingPoint[0]));
    put16(m + 14, uint32_t(KickLandingPoint[1]));
    m[16] = BallHolder;
    m[17] = mtCameraStateByte;
    m[18] = CameraFollowState;
    for (int k = 0; k < 4; k++) m[19 + k] = PadControlRecords[k].person;
    // Action states go out for all 23 persons, with or without an active motion; they end at byte
    // 45, just before SideOutOfPossession.
    for (int i = 0; i < 23; i++) m[23 + i] = mtPersons[i].actionState;
    m[46] = SideOutOfPossession[0];
    m[47] = SideOutOfPossession[1];
    m[54] = SetPieceKicker;
    m[55] = SetPiecePartner;
    for (int t = 0; t < 3; t++) m[56 + t] = LastToucherHistory[t];
    netPackBall(m + 60, 0);
    netPackPersonExtras(m + 92, netQuantiseFine);
    netSend(-1, 0x8, m, sizeof m);
}

void netInitEventMasks(NetEventBlock* b) {
    if (!b) return;
    // Any id but 2 counts as player 1, including the 0 of an unset node, so playerId has to be set
    // before this call.
    const int own = gNode.playerId == 2 ? 1 : 0;
    b->enabled[own] = 0x1E03FFFF;  // bits 0 to 17 and 25 to 28
    b->enabled[1 - own] = 0x401A;  // bits 1, 3, 4 and 14
}

void netStateReset() {
        gNode = LocalNode{};
}
