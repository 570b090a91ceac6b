#include "match/setpiece/restart.h"

#include <algorithm>

#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/substitution.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

uint8_t SetPieceBankByte = 160;

namespace {

constexpr float kThrowInMaxX = 13337.0f;  // a throw stays clear of the corner flags
constexpr float kThrowInZ = 9049.0f;      // the thrower stands off the touch line
constexpr float kCornerX = 13433.0f, kCornerZ = 8665.0f;
constexpr float kPenaltyX = 10649.0f;
constexpr float kGoalKickX = 12057.0f + 160.0f, kGoalKickZ = 2344.0f - 256.0f;
constexpr uint16_t kFreeKickBanks[8] = {95, 90, 91, 88, 89, 92, 93, 96};  // by kick style 1..8
constexpr uint16_t kFileTableSize = 160;

float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The taker stands beside the corner point on the side his kicking foot needs.
void cornerTakerSpot(const PersonRecord* p, float sx, float sz, float* x, float* z) {
    const float cx = sx * kCornerX, cz = sz * kCornerZ;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int foot = sq ? int(sq->ability[0] & 1u) : 0;
    const bool flip = (p->side & 1) != 0;
    const float dx = flip ? 96.0f : -96.0f;
    // Which foot stands off the goal line turns with the side's attack direction.
    const int inswingFoot = flip ? 1 : 0;
    const bool positiveZ = sz > 0.0f;
    bool offset;
    if (foot == inswingFoot) offset = positiveZ;
    else offset = !positiveZ;
    if (offset) {
        *x = cx + dx;
        *z = cz + (positiveZ ? -112.0f : 112.0f);
    } else {
        *x = cx;
        *z = cz + (positiveZ ? -208.0f : 208.0f);
    }
}

}  // namespace

void taiGetRestartSpot(float* x, float* z, int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float sx = signOf(RestartPoint[0]), sz = signOf(RestartPoint[2]);
    float rx = 0.0f, rz = 0.0f;
    switch (mtGetSeqState(1)) {
    case SIT_FREE_KICK:
    case SIT_PLACED_RESTART:
        rx = RestartPoint[0];
        rz = RestartPoint[2];
        break;
    case SIT_THROW_IN:
        rx = std::clamp(RestartPoint[0], -kThrowInMaxX, kThrowInMaxX);
        rz = kThrowInZ * sz;
        break;
    case SIT_CORNER:
    case SIT_CORNER_SCENE: cornerTakerSpot(p, sx, sz, &rx, &rz); break;
    case SIT_SHOOTOUT:
        rx = -kPenaltyX;
        rz = 0.0f;
        break;
    case SIT_GOAL_KICK:
        rx = sx * kGoalKickX;
        rz = sz * kGoalKickZ;
        break;
    case SIT_PENALTY:
        rx = (p->side & 1) ? -kPenaltyX : kPenaltyX;
        rz = 0.0f;
        break;
    default: return;
    }
    if (x) *x = rx;
    if (z) *z = rz;
}

int taiCheckParamFlags(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    return sq && sq->usable && sq->unavailable == 0;
}

uint16_t taiKickoffBankIndex() { return 99; }

uint16_t taiRestartBankIndex(int taker) {
    const PersonRecord* p = mtPerson(uint32_t(taker));
    const uint32_t style = p->setPieceStyle, variant = p->setPieceVariant;
    switch (mtGetSeqState(1)) {
    case SIT_KICKOFF: return taiKickoffBankIndex();
    case SIT_FREE_KICK: return style >= 1 && style <= 8 ? kFreeKickBanks[style - 1] : 87;
    case SIT_THROW_IN: return 105;
    case SIT_CORNER: return style == 4 ? 85 : 84;
    case SIT_SHOOTOUT:
    case SIT_PENALTY: return style >= 1 && style <= 4 ? uint16_t(100 + style) : 100;
    case SIT_GOAL_KICK: return variant == 1 ? 98 : 97;
    case SIT_PLACED_RESTART: return 86;
    default: return SP_BANK_NONE;
    }
}

uint32_t taiGetNeededSetPieceBank(int person) {
    const uint16_t index = taiRestartBankIndex(person);
    // A restart without a bank never reaches the file table.
    if (index >= kFileTableSize || index == SetPieceBankByte) return 0;
    return sysMotionBankFileId(index);
}

namespace {
// A bank the data folder does not hold (or that cannot fit) is refused at
// once: the restart then goes on with the motions already loaded instead of
// waiting for a load that never comes.
bool setPieceBankRefused;
}  // namespace

// A load that ended without data (the file could not be read) is done too.
int taiIsSetPieceBankLoaded() {
    return resIsLoaded(SP_BANK_SLOT) || setPieceBankRefused || resIsNotQueued(SP_BANK_SLOT) ? 1 : 0;
}

int taiIsGoalKickBankLoaded() {
    return mtGetSeqState(1) == SIT_GOAL_KICK && resIsLoaded(SP_BANK_SLOT) &&
           (SetPieceBankByte == 97 || SetPieceBankByte == 98);
}

void taiLoadSetPieceBank(uint32_t fileId) {
    resRelease(SP_BANK_SLOT);
    resSetFileId(SP_BANK_SLOT, FileId(fileId));
    setPieceBankRefused = resLoad(SP_BANK_SLOT) == 0;
    SetPieceBankByte = uint8_t(std::min(sysMotionBankFindFile(FileId(fileId)), int(kFileTableSize)));
}

int taiIsRestartSituation() {
    const uint8_t s = mtGetSeqState(1);
    return s == SIT_FREE_KICK || s == SIT_THROW_IN || s == SIT_CORNER || s == SIT_GOAL_KICK;
}

int taiCheckSubstitutionNeed() {
    if (mtGameModeWord == 5) return 0;
    const int need = tmSubstitutionNeedBoth();
    return need == 1 || need == 2 ? need : 0;
}
