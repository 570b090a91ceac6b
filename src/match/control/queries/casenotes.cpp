/*
 * Builds the pending play case in mtPlayCase->current as plays happen; plRefCaseCommit then
 * corrects it against the ball's motion and pushes it onto the front of the history. The note
 * functions fill in code, stage and arguments but not the person, and a case that still has none
 * is dropped when this machine does the correcting. Pass, dribble and touch notes first ask
 * plRefCaseNoteTackle, which compares the person with the newest history entry, so a ball won from
 * the other group outranks the play itself. Arguments share the bytes from offset 32 on, and the
 * meaning of a byte depends on the code.
 */
#include "match/control/queries/casenotes.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/camera/aireads/casecalls.h"
#include "match/control/control.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casepass.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/playcase.h"
#include "match/control/queries/pressure.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "net/transport/casecalls.h"
#include "net/transport/transport.h"

namespace {

constexpr float kGoalX = 13465.0f;
// Values for the low four bits of the CASE_DIST2A byte; the bits above them hold passLane's marks
// for a free receiver.
constexpr uint8_t LANE_OPEN = 1, LANE_FREE = 2, LANE_CLOSED = 3;

PlayCaseBlock& cur() { return mtPlayCase->current; }
const PlayCaseBlock& hist(int k) { return mtPlayCase->history[k]; }

// Squared ground distance with the positions cut to whole units, held at UINT32_MAX instead of
// wrapping so that a far pair cannot look close.
uint32_t dist2Between(const PersonRecord* a, const PersonRecord* b) {
    const int64_t dx = int64_t(a->pos[0]) - int64_t(b->pos[0]);
    const int64_t dz = int64_t(a->pos[2]) - int64_t(b->pos[2]);
    const int64_t d2 = dx * dx + dz * dz;  // far points pass 32 bits
    return d2 > UINT32_MAX ? UINT32_MAX : uint32_t(d2);
}

void setLane(PlayCaseBlock* b, uint8_t lane) {
    // The high four bits survive: 0x23 with lane 1 becomes 0x21.
    plCaseSetU8(b, CASE_DIST2A, uint8_t((plCaseU8(b, CASE_DIST2A) & 0xF0) | lane));
}

// The lane toward the receiver and the two bits of a receiver free in the
// attacked half (bit 4 wide of the middle, bit 5 near it).
void passLane(const PersonRecord* p, const PersonRecord* r, int32_t kind, PlayCaseBlock* b) {
    const uint32_t d2 = dist2Between(p, r);
    const uint16_t dir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], r->pos[0], r->pos[2]));
    // The wider the sector, the shorter the distance it must be clear for: 16 as far as the
    // receiver, 32 to 2048 units (4194304 is 2048 squared) and 48 to 1024. An opponent within 256
    // of the passer also rules out a free lane.
    if (plSectorClear(p->index, dir, 16, d2) && plSectorClear(p->index, dir, 32, 4194304u) &&
        plSectorClear(p->index, dir, 48, 1048576u) && !mtPersonOpponentWithin(p->index, 256))
        setLane(b, LANE_FREE);
    // A pass longer than 2304 units (5308416 squared) is searched for blockers only over its first
    // 2048; a shorter one as far as the receiver. This test comes after the free test, so a closed
    // lane overrides a free one.
    const uint32_t coneRange = d2 > 5308416u ? 4194304u : d2;
    if ((kind == 1 && !plSectorClear(p->index, dir, 8, d2)) ||
        mtCountPlayersInCone(p->index, dir, 8, coneRange, 2) != 0)
        setLane(b, LANE_CLOSED);

    const float s = mtSideSign(p);
    const float rAttack = s * r->pos[0];
    const float rz = std::fabs(r->pos[2]);
    // 6732.5 is half of the 13465 from the centre to the goal line, so the receiver must stand in
    // the last quarter of the pitch length, nearer the goal than the passer and with no opponent
    // within 2048.
    const bool freeAhead = rAttack > 6732.5f && r->oppGoalDist2 < p->oppGoalDist2 &&
                           !mtPersonOpponentWithin(r->index, 2048);
    if (!freeAhead) return;
    const float gap = kGoalX - s * p->pos[0];  // the passer's x distance to the attacked goal line
    // The passer's gap, not the receiver's, sets how far the receiver's cone reaches. A passer at
    // attack x 3465 has a gap of 10000, so the range is 100000000.
    const int64_t g2 = int64_t(gap) * int64_t(gap);
    const uint32_t range = g2 > UINT32_MAX ? UINT32_MAX : uint32_t(g2 < 0 ? 0 : g2);
    if (mtCountPlayersInCone(r->index, r->refDir, 32, range, 1) != 0) return;
    uint8_t v = plCaseU8(b, CASE_DIST2A);
    // The two tests leave out exactly 5160, where neither bit is set. The lane code in the low
    // bits is kept.
    if (rz > 5160.0f) v |= 0x10;
    if (rz < 5160.0f) v |= 0x20;
    plCaseSetU8(b, CASE_DIST2A, v);
}

}  // namespace

uint8_t plCaseU8(const PlayCaseBlock* b, int offset) { return reinterpret_cast<const uint8_t*>(b)[offset]; }
uint16_t plCaseU16(const PlayCaseBlock* b, int offset) {
    // Putting the value together byte by byte works at odd offsets too. The caller must keep
    // offset plus width inside the block.
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b) + offset;
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t plCaseU32(const PlayCaseBlock* b, int offset) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b) + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void plCaseSetU8(PlayCaseBlock* b, int offset, uint8_t v) { reinterpret_cast<uint8_t*>(b)[offset] = v; }
void plCaseSetU16(PlayCaseBlock* b, int offset, uint16_t v) {
    uint8_t* p = reinterpret_cast<uint8_t*>(b) + offset;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void plCaseSetU32(PlayCaseBlock* b, int offset, uint32_t v) {
    uint8_t* p = reinterpret_cast<uint8_t*>(b) + offset;
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

// The head fields are native; the wire is little-endian, which the host is.
static_assert(std::endian::native == std::endian::little, "the case block travels little-endian");
void plCaseBlockToBytes(const PlayCaseBlock* b, uint8_t out[52]) { std::memcpy(out, b, 52); }
void plCaseBlockFromBytes(PlayCaseBlock* b, const uint8_t in[52]) { std::memcpy(b, in, 52); }

// Works in pitch coordinates, not attack coordinates, so the sign names an end of the pitch and
// not a side's goal. The edges count as outside: z of 5160 or x of 9241 gives 0.
int plPenaltyAreaSide(float x, float z) {
    if (std::fabs(z) >= 5160.0f) return 0;
    if (x > 9241.0f) return 1;
    if (x < -9241.0f) return -1;
    return 0;
}

// A zero person and code mark an empty entry, so after this the history walks stop at once and the
// next committed person starts with a runCount of 1.
void plRefCaseClear() {
    std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
    std::memset(&mtPlayCase->current, 0, sizeof mtPlayCase->current);
    mtPlayCase->extraByte = 0;
}

// Walks back through the last holder's unbroken run of dribble cases, while the zone test is made
// on the person passed in. Gives 1 once an entry lies outside both penalty areas, 2 when all ten
// lie inside, and 0 when the run ends sooner: three entries inside followed by a pass give 0. The
// answer must fit two bits, as the tackle note packs it that way.
int plRefCaseDribbleFromArea(int person) {
    const uint8_t who = hist(0).person;
    if (who == 0) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plCaseZone(p->side, p->pos[0], p->pos[2]) != 2) return 0;
    int seen = 0;
    for (int k = 0; k < 10; k++) {
        const PlayCaseBlock& e = hist(k);
        if (e.person != who || e.code != 4) break;
        if (plPenaltyAreaSide(e.x, e.z) == 0) return 1;
        seen++;
    }
    return seen >= 10 ? 2 : 0;
}

int plRefCaseDribbleFlagged(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plFocusInOwnHalf(person)) return 0;
    // The zone query answers 1 beyond 7680 of the attacked half.
    if (plCaseZone(p->side, p->pos[0], p->pos[2]) != 1) return 0;
    for (int k = 0; k < 10; k++) {
        const PlayCaseBlock& e = hist(k);
        if (e.person != p->index || e.code != 4) break;
        // 0x06 covers the long-run and counter bits set by plRefCaseNoteDribble. The case being
        // noted is not in the history yet, so this looks at earlier cases of the same run only.
        if (plCaseU8(&e, CASE_FLAGSB) & 0x06) return 1;
    }
    return 0;
}

// Returns 1 after turning the pending case into code 10, when the newest history entry belongs to
// a player of another group. Callers then stop, since going on would overwrite the tackle.
int plRefCaseNoteTackle(int person, uint8_t flag) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlayCaseBlock& b = cur();
    const uint8_t last = hist(0).person;
    if (mtIsPlayerIndex(last) && !mtSameGroup(last, p->index)) {
        b.code = 10;
        b.stage = 0;
        plCaseSetU8(&b, CASE_ARG0, p->actionState == ACT_12_TACKLE ? 2 : p->actionState == ACT_13_STRIKE ? 3 : 1);
        // How free the winner is to go on: the threats ahead of him and toward goal.
        plBuildThreatMap(person);
        const int f = plDirThreat(p->facing);
        const int g = plDirThreat(p->oppGoalDir);
        // Both threats below 31 rate 3, at least one below 51 rates 2, anything else 1. Threats of
        // 20 and 90 give 2; 60 and 55 give 1.
        plCaseSetU8(&b, CASE_ARG1, (f < 31 && g < 31) ? 3 : (f < 51 || g < 51) ? 2 : 1);
        // Bits 0-1 hold the turned-away answer, bit 2 a stopped attack, bits 3-4 the
        // dribble-from-area result and bit 5 a tackling marker.
        uint8_t bits = uint8_t(plCaseTurnedAway() & 3);
        if (plCaseAttackStopped(person)) bits |= 4;
        bits |= uint8_t((plRefCaseDribbleFromArea(person) & 3) << 3);
        if (plMarkerTackling(person)) bits |= 0x20;
        plCaseSetU8(&b, CASE_ARG2, bits);
        (void)flag;  // the from-behind tackle (code 15) takes it
        return 1;
    }
    // Code 16 is a placeholder that the commit throws away unless the caller puts a real code over
    // it. A code already formed is left alone, which lets plRefCaseNotePass still recognise its
    // own waiting pass.
    if (b.code == 0) b.code = 16;
    return 0;
}

// A pass can come in two steps. Stage 1 opens the case and makes the commit wait; stage 2 releases
// it, changing at most the receiver and keeping the kind and lane from the first step. Other
// sequences write the case anew.
void plRefCaseNotePass(int person, uint8_t receiver, int32_t kind, int8_t stage) {
    if (plRefCaseNoteTackle(person, 1)) return;
    PlayCaseBlock& b = cur();
    if (receiver == 255 && kind == 1) {
        b.code = 13;
        b.stage = 0;
        return;
    }
    if (b.stage == 0) {
        if (stage == 1) {
            b.stage = 1;
            // Four commits each count this down and return, so without a stage 2 call the fifth
            // one lets the case through.
            b.stageMark = 4;
        } else {
            b.stage = 0;
        }
    } else if (b.stage == 1 && b.code == 1) {
        b.stage = uint8_t(stage);
        if (stage == 2) {
            if (plCaseU8(&b, CASE_ARG0) != receiver) plCaseSetU8(&b, CASE_ARG0, receiver);
            return;
        }
    } else {
        b.stage = 0;
    }
    b.code = 1;
    plCaseSetU8(&b, CASE_ARG0, receiver);
    plCaseSetU8(&b, CASE_ARG1, uint8_t(kind));
    plCaseSetU8(&b, CASE_ARG2, 0);
    plCaseSetU16(&b, CASE_ARG3, 0);
    // Open is the starting value that passLane may change. With no player as receiver it stays,
    // and the commit measures the length to a landing or aim point instead.
    setLane(&b, LANE_OPEN);
    if (!mtIsPlayerIndex(receiver)) return;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* r = mtPerson(receiver);
    plCaseSetU32(&b, CASE_FLAGSB, dist2Between(p, r));
    passLane(p, r, kind, &b);
}

void plRefCaseNoteDribble(int person) {
    if (plRefCaseNoteTackle(person, 0)) return;
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlayCaseBlock& b = cur();
    b.code = 4;
    b.stage = 0;
    plCaseSetU8(&b, CASE_ARG0, 1);
    plCaseSetU16(&b, CASE_ARG2, p->facing);
    uint8_t flags = 0;
    // The speed a run must exceed falls with tiredness: at 100 it is 6400 - 1200 = 5200.
    const int32_t top = 6400 - 12 * int32_t(p->tiredness);
    // Bit 0x20 marks a fast, straight run beyond 3008 with at most two players counted in the cone
    // toward goal. The cone's range, 181306224, is one less than 13465 squared, the distance from
    // the centre to the goal line.
    if (mtAngleDiff(p->facing, p->refDir) <= 4096 && p->runSpeed > top &&
        mtCountPlayersInCone(p->index, p->oppGoalDir, 32, 181306224u, 1) <= 2 && plFocusBeyond3008(person))
        flags |= 0x20;
    // The opponent the run goes at: the nearest one, or the first of the
    // pair that meets it when the run points at him.
    const int other = (p->side ^ 1) & 1;
    uint8_t opp = p->nearest[other][0];
    const uint8_t front = taiSideActivePair[other][0];
    if (mtIsPlayerIndex(front) && mtAngleDiff(p->refDir, p->angleTo[front]) <= 12288) opp = front;
    plCaseSetU8(&b, CASE_ARG1, opp);
    if (plCaseLongRun(person)) flags |= 0x02;
    if (plCaseDuelWon(person)) flags |= 0x01;
    if (plRefCaseCounterCheck(p->side)) flags |= 0x04;
    // Carries an earlier long-run or counter mark forward through the same unbroken dribble, even
    // when this step earns neither.
    if (plRefCaseDribbleFlagged(person)) flags |= 0x40;
    const int past = plCaseDribbleChallenge(person, opp);
    if (past == 1) flags |= 0x08;
    if (past == 2) flags |= 0x10;
    if (plMarkerTackling(person)) flags |= 0x80;
    plCaseSetU8(&b, CASE_FLAGSB, flags);
    if (mtIsPlayerIndex(opp)) {
        const PersonRecord* o = mtPerson(opp);
        // The opponent's position goes in as two signed 16-bit halves, so -3000 is stored as 62536
        // and must be read back through int16_t.
        plCaseSetU16(&b, CASE_ARG3, uint16_t(int16_t(o->pos[0])));
        plCaseSetU16(&b, CASE_ARG3 + 2, uint16_t(int16_t(o->pos[2])));
    }
    // 255 means no dribble move. The byte comes from the ball holder, who need not be the person
    // noted, and takes kick modes below 5 and mode 6.
    uint8_t move = 255;
    if (mtIsPlayerIndex(BallHolder)) {
        const PersonRecord* h = mtPerson(BallHolder);
        if (h->actionState == ACT_64_DRIBBLE_MOVE && (h->kickMode < 5 || h->kickMode == 6)) move = h->kickMode;
    }
    plCaseSetU8(&b, CASE_ARG6, move);
}

void plRefCaseNoteTouch(int person, int kind) {
    if (plRefCaseNoteTackle(person, 0)) return;
    PlayCaseBlock& b = cur();
    b.code = 5;
    b.stage = 0;
    plCaseSetU8(&b, CASE_ARG0, uint8_t(kind));
    const bool free = recLaneTest(person) && !mtPersonOpponentWithin(person, 1024);
    plCaseSetU8(&b, CASE_ARG1, free ? 2 : 1);
}

// Makes no tackle check and replaces whatever code is pending; the commit relies on that to turn a
// pass or a tackle into code 2.
void plRefCaseNoteCode2(int person, uint8_t kind) {
    PlayCaseBlock& b = cur();
    b.code = 2;
    b.stage = 0;
    plCaseSetU8(&b, CASE_ARG0, kind);
    const PersonRecord* p = mtPerson(uint32_t(person));
    plCaseSetU8(&b, CASE_FLAGSB, uint8_t(plCaseZone(p->side, p->pos[0], p->pos[2])));
}

void plRefCaseNoteCode11(uint8_t value) {
    PlayCaseBlock& b = cur();
    b.stage = 0;
    // A repeat of the newest entry with the same value, or a set play or reception flag, becomes
    // the placeholder 16, so the commit adds nothing to the history.
    if ((hist(0).code == 11 && plCaseU8(&hist(0), CASE_ARG0) == value) || PlayActiveFlag || ReceptionGuard) {
        b.code = 16;
        return;
    }
    b.code = 11;
    plCaseSetU8(&b, CASE_ARG0, value);
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    plCaseSetU8(&b, CASE_ARG1, (sit >= 5 && sit <= 8) ? 1 : 0);
}

void plCaseMarkSameFrame() {
    // The code test keeps an empty, zeroed history entry from matching when the frame counter is
    // 0.
    cur().sameFrame = (hist(0).frameNo == mtFrameCounter && hist(0).code != 0) ? 1 : 0;
}

namespace {

// The even prediction entry where the ball passes nearest the receiver; 255
// with no receiver (0). The byte may come from a peer's block: 255 reads as
// person 1, others modulo 23.
uint8_t nearestPathIndex(uint8_t receiver) {
    if (receiver == 0) return 255;
    const PersonRecord* r = mtPerson(receiver);
    int steps = taiFramesToSteps(224);
    // Keeps the loop inside the prediction table. Zero steps leave best at -1, which is returned
    // as 255.
    if (steps > BALL_PREDICT_STEPS) steps = BALL_PREDICT_STEPS;
    int best = -1;
    float bestD = 0.0f;
    for (int i = 0; i < steps; i += 2) {
        // The sum of the x and z gaps stands in for the true distance: 300 and 400 count as 700,
        // not 500. On a tie the earlier entry stays.
        const float d = std::fabs(mtBall->predX[i] - r->pos[0]) + std::fabs(mtBall->predZ[i] - r->pos[2]);
        if (best < 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return (best < 0 || best > 255) ? 255 : uint8_t(best);
}

uint32_t distToPoint(const PersonRecord* p, const int32_t pt[2]) {
    const int64_t d = mtDistSqInt(p->pos[0], p->pos[2], float(pt[0]), float(pt[1]));
    return d > UINT32_MAX ? UINT32_MAX : uint32_t(d < 0 ? 0 : d);
}

}  // namespace

// Returns 1 when a case went into the history and 0 when it was held, dropped or taken over by a
// received block. A network client skips the corrections and pushes the block as it stands.
int plRefCaseCommit() {
    PlayCaseBlock& b = cur();
    const bool net = netIsActive() != 0;
    if (net && netCaseBlockReceive(&b)) return 0;
    if (!(net && netIsClient())) {
        // Stamped before the wait below, so a held pass ends up with the frame and kick code of
        // the commit that lets it through, not those of its note.
        b.spinCode = mtBall->kickCode;
        b.frameNo = mtFrameCounter;
        if (b.stage == 1 && b.stageMark != 0) {
            b.stageMark--;
            return 0;
        }
        if (b.person == 0 || b.person == 255) {
            b.code = 0;
            return 0;
        }
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || sit == SIT_10_SCRIPTED_RESTART || sit == 20) {
            b.person = 0;
            b.code = 0;
            return 0;
        }
        // An index of 23 or more leaves p null; the case is still pushed, but the steps that need
        // a person are skipped.
        const bool present = b.person < 23;
        const PersonRecord* p = present ? mtPerson(b.person) : nullptr;
        const uint16_t ballDir = mtBall->dir;
        // The sum wraps at 16 bits: 40000 + 30000 gives 4464.
        const uint16_t along = uint16_t((p ? p->refDir : 0) + ballDir);
        switch (b.code) {
        case 0:
            b.person = 0;
            return 0;
        case 16:
            b.code = 0;
            b.person = 0;
            return 0;
        case 1:
            // Calls further down in this branch may change the code to 2, 10, 13 or a kick, which
            // is why the code is tested again before the lane and length are written.
            plCaseSetU16(&b, 38, along);
            plCaseSetU8(&b, 35, nearestPathIndex(plCaseU8(&b, CASE_ARG0)));
            if (p && plCaseU8(&b, CASE_ARG1) == 1) {
                // A pass that turned out a ball play, or a shot over the goal line.
                if (plCaseSameFrame())
                    plRefCaseNoteCode2(p->index, 1);
                else if (plBallOverGoalLineAhead(plCaseU8(&b, CASE_ARG0), p->index))
                    plRefCaseNoteKick(p->index, 1);
            } else if (p && (plCaseU8(&b, CASE_ARG1) == 5 || plCaseU8(&b, CASE_ARG1) == 7)) {
                const float a = mtSideSign(p) * p->pos[0];
                const float land = mtSideSign(p) * float(BallLandingPoint[0]);
                if (plCaseSameFrame()) {
                    plRefCaseNoteCode2(p->index, 2);
                } else if (a > 2048.0f && a < 7705.0f && std::fabs(p->pos[2]) > 5160.0f &&
                           BallLandingPoint[0] != 32767 && land > 9241.0f && std::abs(BallLandingPoint[1]) < 2344) {
                    plCaseSetU8(&b, CASE_ARG1, 8);  // a cross from the wing into the box
                }
            } else if (p && plCaseU8(&b, CASE_ARG1) == 4) {
                // How far the ball may stray from the passer's direction before a kind 4 pass is
                // judged again. It is 10240 in his own half and grows by half his x beyond it: x
                // 4000 allows 12240, and the cap of 14336 is reached at 8192.
                int32_t w = 10240;
                if (mtSideSign(p) * p->pos[0] > 0.0f) {
                    w = 10240 + int32_t(std::fabs(p->pos[0])) / 2;
                    if (w > 14336) w = 14336;
                }
                if (int32_t(mtAngleDiff(p->refDir, ballDir)) > w && !plRefCaseNoteTackle(p->index, 1)) {
                    const uint8_t r = plCaseU8(&b, CASE_ARG0);
                    if (r == 255) {
                        b.code = 13;
                    } else {
                        b.code = 1;
                        plCaseSetU8(&b, CASE_ARG1, 1);
                        // Writes the whole byte, not just the lane, so the free-receiver bits of
                        // the old kind are gone before passLane works them out again.
                        plCaseSetU8(&b, CASE_DIST2A, LANE_OPEN);
                        if (mtIsPlayerIndex(r)) passLane(p, mtPerson(r), 1, &b);
                    }
                }
            }
            // Checks the direction the ball really took, where passLane used the direction to the
            // receiver, and so can close a lane that was judged free.
            if (p && b.code == 1 &&
                (!plSectorClear(p->index, ballDir, 10, 4194304u) || !plSectorClear(p->index, ballDir, 16, 1048576u)))
                setLane(&b, LANE_CLOSED);
            break;
        case 2:
            // Code 2 stands only if the same-frame test holds. Otherwise kind 1 becomes code 13
            // and kind 2 a kind 5 pass without a receiver, unless the tackle check claims the case
            // first.
            if (p && !plCaseSameFrame()) {
                const uint8_t kind = plCaseU8(&b, CASE_ARG0);
                if (kind == 1 && !plRefCaseNoteTackle(p->index, 1)) {
                    b.code = 13;
                } else if (kind == 2 && !plRefCaseNoteTackle(p->index, 1)) {
                    b.code = 1;
                    plCaseSetU8(&b, CASE_ARG0, 255);
                    plCaseSetU8(&b, CASE_ARG1, 5);
                    setLane(&b, LANE_OPEN);
                }
            }
            break;
        case 3: {
            plCaseSetU16(&b, 42, along);
            // Bits 0 and 3 are cleared and worked out again from the ball's present flight; the
            // other flags stay as the note left them.
            uint8_t fl = plCaseU8(&b, CASE_FLAGSA) & uint8_t(~0x09);
            if (p && plBallFlyingAtGoal(p->index)) fl |= 1;
            if (ballHeadsIntoGoal()) fl |= 8;
            plCaseSetU8(&b, CASE_FLAGSA, fl);
            // Kick kind 6 holds only while the ball drops faster than 6016: a vertical speed of
            // -7000 keeps it, -5000 makes it kind 1.
            if (plCaseU32(&b, CASE_ARG0) == 6 && mtBall->vertSpeed >= -6016.0f) plCaseSetU32(&b, CASE_ARG0, 1);
            break;
        }
        case 10:
            if (p && plInAttackedPenaltyArea(p->index) && plCaseSameFrame()) plRefCaseNoteCode2(p->index, 1);
            break;
        case 7:
        case 9:
            plCaseSetU16(&b, 40, along);
            break;
        default:
            break;
        }
        // Runs after the switch because the code may have just changed, and measures the length
        // afresh from where the two players stand now.
        if (p && b.code == 1) {
            const uint8_t r = plCaseU8(&b, CASE_ARG0);
            if (mtIsPlayerIndex(r))
                plCaseSetU32(&b, CASE_FLAGSB, dist2Between(p, mtPerson(r)));
            else
                plCaseSetU32(&b, CASE_FLAGSB,
                             distToPoint(p, KickLandingPoint[0] == 32767 ? BallAimPoint : KickLandingPoint));
        } else if (p && b.code == 2) {
            // The ball's landing point comes first; the kick's is used when the ball has none
            // (32767).
            const bool useKick = BallLandingPoint[0] == 32767 && KickLandingPoint[0] != 32767;
            plCaseSetU32(&b, CASE_ARG3, distToPoint(p, useKick ? KickLandingPoint : BallLandingPoint));
        }
    }
    if (net) netCaseBlockSend(&b);
    PlayCaseRecord& rec = *mtPlayCase;
    // Must be read before the shift below, while history[0] is still the previous case. If its
    // person is the same and its count is 3, this one gets 4; another person starts at 1.
    b.runCount = (b.person == rec.history[0].person) ? rec.history[0].runCount + 1 : 1;
    // The ranges overlap, so memmove is needed. The oldest of the ten entries falls off the end.
    std::memmove(&rec.history[1], &rec.history[0], 9 * sizeof(PlayCaseBlock));
    rec.history[0] = b;
    if (net) netCaseBlockNotify();
    // The next note depends on this: plRefCaseNoteTackle tests for code 0 and plRefCaseNotePass
    // for stage 0.
    std::memset(&b, 0, sizeof b);
    rec.extraByte = 0;
    return 1;
}
