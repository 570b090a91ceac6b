// The ball-carrier run watcher and its two phrases.
#include "commentary/run.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/services.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"

namespace {

// Follows one player on the ball and decides when his run is worth a phrase. The watcher node goes
// from cmtRunStart to cmtRunTrack, which updates the record and then ends the run, keeps tracking
// or queues a phrase node. Phrase nodes get a copy of the watcher's links, so both sides work on
// one CmtRunRecord. When cmtPhraseRun sets spoke in it, the watcher passes through cmtRunAfter to
// a fresh start. Forward is rising x, and z runs across the pitch.
constexpr float kRefRadiusZ = 1024.0f;
constexpr float kAheadZ = 3840.0f, kCloseZ = 2560.0f;  // team-mates level with the run's lane
constexpr float kMadeGround = 1536.0f;                  // for the support phrase
constexpr float kGround = 2560.0f;                      // forward progress or a cut back inside
constexpr float kExtremeX = 768.0f;
constexpr float kRunLimitX = 6169.0f;  // no run phrase nearer goal than this
constexpr int32_t kAfterDelay = 3;
constexpr uint32_t kNearOpponent2 = 2359296;  // squared 1536 units
constexpr int kNearMates = 3;                  // the runner's nearest team-mates looked at
constexpr int kStrongAbility = 90;
constexpr int kFreshStamina = 80, kTiredStamina = 20;  // percent used
constexpr int32_t kFastCarry = 7808;                   // a carry word of a sprint

CmtRunRecord* recOf(const CmtNode* n) { return static_cast<CmtRunRecord*>(n->args[0]); }
// The heading wraps at 65536, so straight ahead lies at both ends of the range; this accepts less
// than 45 degrees (0x2000) to either side.
bool forwardFacing(uint16_t h) { return h < 0x2000 || h > 0xE000; }


struct Bits {
    uint32_t words[2] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
};

}  // namespace

int cmtRunRecordClear(CmtRunRecord* r) {
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    return 1;
}

CmtNode* cmtCreateRunWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_RUN_WATCH, cmtRunStart, CMT_RUN_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtRunStart(CmtNode* node) {
    CmtRunRecord* r = recOf(node);
    const int h = cmtMvBallHolder();
    if (!r || h == 0 || cmtStateGet(4)) return 0;
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    r->runner = uint8_t(h);
    r->side = uint8_t(cmtMvSide(h));
    // All anchors begin at one point, so no distance carries over from an earlier run. The lanes
    // are not reset here and do carry over.
    r->startX = r->backX = r->refX = r->maxZX = r->minZX = x;
    r->startZ = r->backZ = r->refZ = r->maxZ = r->minZ = z;
    r->started = 1;
    r->valueA = r->valueB = r->spoke = 0;
    r->runPhrases = r->forwardClass = r->cutInside = 0;
    r->refRadiusZ = kRefRadiusZ;
    if (node->locals[0] == 0) std::memset(r->spokenSupport, 0, sizeof r->spokenSupport);
    cmtNodeSetNext(node, cmtRunTrack);
    return 1;
}

uint32_t cmtRunEnd(CmtNode* node) {
    node->locals[0] = 0;
    cmtNodeSetNext(node, cmtRunStart);
    return 1;
}

// Returns 1 when a run phrase may be tried. A cut inside needs more than 2560 units back from a z
// extreme while heading across: maxZ 3000, z 400 and heading 0x4000 qualify, with 2600 made. A
// forward heading returns 1 even when too little ground was made, and forwardClass then keeps its
// value.
int cmtRunTurnTest(CmtRunRecord* r, uint16_t h, float x, float z) {
    if (r->valueB) return 1;
    if ((r->maxZ - z > kGround && h >= 0x2800 && h <= 0x5800) || (z - r->minZ > kGround && h >= 0xA800 && h <= 0xD800)) {
        r->cutInside = 1;
        return 1;
    }
    if (h < 0x1801 || h >= 0xE800) {
        // refX is never behind backX, so the harder class is tested first. With backX 0, refX 1000
        // and x 2700 he is 1700 past the reference but 2700 past the back point, which gives class
        // 1.
        if (x - r->refX >= kGround) r->forwardClass = 2;
        else if (x - r->backX >= kGround) r->forwardClass = 1;
        return 1;
    }
    return 0;
}

uint32_t cmtRunTrack(CmtNode* node) {
    CmtRunRecord* r = recOf(node);
    if (!r) return 0;
    // The run is the runner's: it ends when he loses the ball, also to a man
    // who takes it straight off him (the holder never reads 0 between them).
    const int runner = r->runner;
    const int holder = cmtMvBallHolder();
    if (holder == 0 || cmtMvPerson(holder) != cmtMvPerson(runner) || cmtStateGet(3) || !cmtMvInPlay()) {
        cmtNodeSetNext(node, cmtRunEnd);
        return 0;
    }
    r->valueA = uint8_t(cmtMvDribbleValueA(runner));
    r->valueB = uint8_t(cmtMvDribbleValueB(runner));
    const float x = cmtMvPosX(runner), z = cmtMvPosZ(runner);
    uint32_t ahead = 0, close = 0, cls = 0;
    // Between counts both numbers stay 0, so without a run event cls stays 0 and the run phrase
    // gets its chance. A team-mate in front and 3000 across counts as ahead (under 3840) but not
    // as close (under 2560).
    if (node->tickCount % CMT_RUN_COUNT_EVERY == 0) {
        const int first = cmtMvSideFirst(runner);
        for (int p = first; p < first + 11; p++) {
            const float px = cmtMvPosX(p), pz = cmtMvPosZ(p);
            if (px > x && std::fabs(pz - z) < kAheadZ) {
                ahead++;
                if (std::fabs(pz - z) < kCloseZ) close++;
            }
        }
        if ((ahead || close) && x - r->refX >= kMadeGround) cls = 2;
    }
    CmtBallEvent e;
    if (cmtMvNthDistinctEvent(0, &e) && e.kind == CMT_EV_RUN && forwardFacing(cmtMvHeading(cmtMvBallHolder()))) {
        // The first matching flag wins: flags 2 and 8 together give 5. The result indexes
        // spokenSupport, so it must agree with the slots cmtRunSupportBits reads.
        const uint8_t f = e.flags2;
        cls = (f & 1) ? 1 : (f & 2) ? 5 : (f & 8) ? 4 : (f & 16) ? 3 : (f & 64) ? 6 : cls;
    }
    int band = 0;
    cmtPosLateralBand(&band, x, z);
    CmtRunLanes& lane = r->lanes[r->side & 1];
    // Shifting only on a change keeps repeats out of the history: bands 4, 4, 3 leave current 3
    // and previous 4.
    if (uint32_t(band) != lane.current) {
        lane.older = lane.previous;
        lane.previous = lane.current;
        lane.current = uint32_t(band);
    }
    // Drifting more than 1024 sideways without losing ground moves the reference point only;
    // falling behind it moves the back point too. This is what keeps refX level with or ahead of
    // backX.
    if (x >= r->refX && std::fabs(r->refZ - z) > r->refRadiusZ) {
        r->refX = x, r->refZ = z;
        r->refRadiusZ = kRefRadiusZ;
    } else if (x < r->refX) {
        r->refX = r->backX = x;
        r->refZ = r->backZ = z;
    }
    // An extreme is replaced once he is more than 768 along the pitch from it, even by a less wide
    // z. A cut inside therefore has to happen within 768 units of length, and a long diagonal run
    // does not count.
    if (z > r->maxZ || std::fabs(r->maxZX - x) > kExtremeX) r->maxZX = x, r->maxZ = z;
    if (z < r->minZ || std::fabs(r->minZX - x) > kExtremeX) r->minZX = x, r->minZ = z;
    if (!cmtMvPlayHeld() && !cmtIsSpeaking()) {
        if (cls == 0) {
            if (cmtRunTurnTest(r, cmtMvHeading(runner), x, z) && cmtPosCompareX(std::fabs(x), 5, kRunLimitX, z)) {
                if (!r->spoke) {
                    // The phrase is a node of its own, so the spot is stored for cmtPhraseRun and
                    // cmtRunBits to judge instead of wherever he is by then.
                    r->runX = x, r->runZ = z;
                    CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_RUN, cmtPhraseRun, CMT_RUN_PRIORITY);
                    cmtNodeCopyArgs(p, node);
                }
            } else if (std::fabs(x) > kRunLimitX) {
                return 0;
            }
        } else {
            // Tests a point 768 in front of him, so the support phrase already stops short of the
            // area.
            if (cmtPosInPenaltyArea(x + kExtremeX, z)) return 0;
            CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_RUN_SUPPORT, cmtPhraseRunSupport, CMT_RUN_PRIORITY);
            cmtNodeCopyArgs(p, node);
            cmtNodeSetLocal(p, 0, ahead);
            cmtNodeSetLocal(p, 1, close);
            cmtNodeSetLocal(p, 2, cls);
        }
    }
    // cmtPhraseRun sets this from its own node after an accepted request. A support phrase leaves
    // it alone, so tracking simply goes on after one.
    if (r->spoke) {
        cmtNodeDelay(node, kAfterDelay);
        r->spoke = 0;
        cmtNodeSetNext(node, cmtRunAfter);
    }
    return 1;
}

// While the ball is held, waits for the speech to end and then starts over with whoever holds it
// at that time.
uint32_t cmtRunAfter(CmtNode* node) {
    if (cmtMvBallHolder() != 0 && !cmtStateGet(3)) {
        if (cmtIsSpeaking()) return 0;
        cmtNodeSetNext(node, cmtRunStart);
        return 1;
    }
    cmtNodeSetNext(node, cmtRunEnd);
    return 1;
}

int cmtTeammateOnFarWing(float x, float z, int runner, int* out) {
    *out = 0;
    if (cmtPosOnWing(x, z)) return 0;
    const int first = cmtMvSideFirst(runner);
    for (int p = first; p < first + 11; p++) {
        const float px = cmtMvPosX(p), pz = cmtMvPosZ(p);
        // Opposite signs of z mean opposite sides of the pitch, so a runner at z 0 matches nobody.
        // The first match in player order is taken, not the nearest.
        if (px > x && cmtPosOnWing(px, pz) && pz * z < 0) {
            *out = p;
            return 1;
        }
    }
    return 0;
}

int cmtTeammateLevelCentral(float x, float z, int runner, int* out) {
    *out = 0;
    if (cmtPosOnWing(x, z)) return 0;
    const int first = cmtMvSideFirst(runner);
    for (int p = first; p < first + 11; p++) {
        const float px = cmtMvPosX(p), pz = cmtMvPosZ(p);
        if (!cmtPosOnWing(px, pz) && std::fabs(px - x) < kCloseZ) {
            *out = p;
            return 1;
        }
    }
    return 0;
}

void cmtRunBits(const CmtRunRecord* r, CmtVariantSet* set) {
    const CmtRunLanes& l = r->lanes[r->side & 1];
    const bool f2 = r->forwardClass == 2;
    const bool c3 = f2 && l.current == 3, c4 = f2 && l.current == 4, c7 = f2 && l.current == 7;
    int a = 0, b = 0;
    const bool foundA = cmtTeammateOnFarWing(r->runX, r->runZ, r->runner, &a) != 0;
    const bool foundB = cmtTeammateLevelCentral(r->runX, r->runZ, r->runner, &b) != 0;
    // Same preference as in cmtPhraseRun, so the bits describe the person it put into
    // phrasePerson. Change both together.
    const bool useB = foundB, useA = !foundB && foundA;
    const bool nb = r->valueB == 0;
    const int prev = cmtMvLastToucher(1);
    const bool prevWing = prev != 255 && cmtPosOnWing(cmtMvPosX(prev), cmtMvPosZ(prev));
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(set, bit, v ? 1 : 0); };
    put(0, prevWing && cmtPosOnWing(r->runX, r->runZ) && cmtMvPosZ(prev) * r->runZ < 0);
    for (uint32_t bit : {1u, 16u, 19u}) put(bit, c3);
    for (uint32_t bit : {2u, 17u, 20u}) put(bit, c4);
    put(3, nb && useA);
    put(7, nb && useA);
    put(4, nb && useB);
    put(8, nb && useB);
    put(6, nb && c4);
    put(10, nb && c7);
    const int stamina = cmtMvStaminaPercent(r->runner);
    put(11, nb && stamina > kFreshStamina && cmtMvCarryWord(r->runner) >= kFastCarry);
    put(13, !nb);
    // Marks a switch between lanes 3 and 4 within the remembered history: current 3 with previous
    // or older 4, or the reverse.
    put(15, r->runPhrases == 0 && (((l.previous == 4 || l.older == 4) && c3) || ((l.previous == 3 || l.older == 3) && c4)));
    put(21, c7);
    put(22, cmtMvAbility14(r->runner) > kStrongAbility && foundB);
    put(24, r->forwardClass > 0 && r->runPhrases > 0);
    put(25, stamina < kTiredStamina);
    put(27, r->cutInside);
    put(28, !cmtAnyNearBelow(r->runner, kNearMates, kNearOpponent2));
}

uint32_t cmtPhraseRun(CmtNode* node) {
    CmtRunRecord* r = recOf(node);
    if (!r) return cmtNodeFinish(node);
    int a = 0, b = 0;
    if (cmtTeammateLevelCentral(r->runX, r->runZ, r->runner, &b)) cmtBank.phrasePerson = uint8_t(b);
    else if (cmtTeammateOnFarWing(r->runX, r->runZ, r->runner, &a)) cmtBank.phrasePerson = uint8_t(a);
    Bits bits(CMT_BITS_RUN);
    cmtRunBits(r, &bits.set);
    // Only an accepted request uses up the progress; after a refusal cutInside and forwardClass
    // stay set for another attempt.
    if (cmtRequestGroup(CMT_GROUP_RUN, &bits.set)) {
        r->runPhrases++;
        r->spoke = 1;
        r->cutInside = 0;
        r->forwardClass = 0;
    }
    return cmtNodeFinish(node);
}

void cmtRunSupportBits(const CmtNode* node, const CmtBallEvent* e, CmtVariantSet* set) {
    const CmtRunRecord* r = recOf(node);
    const float x = cmtMvPosX(e->person), z = cmtMvPosZ(e->person);
    const uint32_t ahead = node->locals[0], close = node->locals[1], cls = node->locals[2];
    const uint8_t f = e->flags2;
    const uint8_t* s = r->spokenSupport;
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(set, bit, v ? 1 : 0); };
    put(1, (f & 1) && !s[1]);
    put(4, (f & 64) && !s[6]);
    put(7, (f & 8) || (f & 16));
    // Once class 3 has been spoken this bit stays off, while bit 7 still follows the flag.
    put(8, (f & 16) && !s[3]);
    put(9, (f & 8) && !s[4]);
    put(10, cmtPosInAttackMid(x, z) && !s[2] && cls == 2);
    put(11, ahead != 0);
    put(12, ahead == 1);
    put(13, ahead == 2 || close == 2);
    put(14, close == 2);
    put(16, ahead == 3);
    put(17, true);
    // ahead is also 0 when an event queued the phrase between two counts, so this bit covers "not
    // counted" as well as "nobody".
    put(18, ahead == 0);
    put(19, (f & 2) && !s[5] && x > -6732.5f);
    put(20, !cmtPosInPenaltyArea(x, z) && cmtPosCompareX(x, 4, 6912.0f, z));
}

uint32_t cmtPhraseRunSupport(CmtNode* node) {
    CmtRunRecord* r = recOf(node);
    CmtBallEvent e;
    if (!r || !cmtMvNthDistinctEvent(0, &e)) return cmtNodeFinish(node);
    Bits b(CMT_BITS_RUN_SUPPORT);
    // The event is read anew in this step, while cls and the counts were fixed when the node was
    // queued.
    cmtRunSupportBits(node, &e, &b.set);
    const uint32_t cls = node->locals[2];
    if (cmtRequestGroup(CMT_GROUP_RUN_SUPPORT, &b.set) && cls < 7) r->spokenSupport[cls] = 1;
    return cmtNodeFinish(node);
}
