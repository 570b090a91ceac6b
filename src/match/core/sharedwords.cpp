#include "match/core/sharedwords.h"

#include <cstring>

#include "match/control/queries/sector.h"
#include "match/core/squad.h"

// The ball and its last touches: all clear at the start of a match.
uint8_t BallContactFlag = 0;
uint8_t BallHighFlag = 0;
float BallOutX, BallOutZ;
uint8_t LastTouchSide;
uint8_t TeamTouchFlag[2] = {0, 0};
uint8_t KickRecordTeamFlag[2];
uint8_t SideRestartByte[2];

// The settings a match starts with: no time wasting, no tie, no favoured side
// and injuries off, so that a match whose set-up does not ask for them has none.
uint8_t matchRuleSetting;
uint8_t TieFlag;
uint8_t InjurySetting;
uint8_t mtSpecialSide;
uint8_t MatchTimeOption;
uint8_t padAimOption = 0;
uint16_t gFrameModeWord;
uint8_t gRunLeadCount = 0;
uint8_t TeamThrowChance[2] = {50, 50};
uint8_t StrikeTendency[2] = {1, 1};

// The plain sector test ahead of the person.
bool mtForwardLaneFree(int person, uint32_t direction) {
    return plSectorClear(person, uint16_t(direction), 16, 2048u * 2048u) != 0;
}

// Person 1 stands for the toucher and the culprit until a restart records
// them; the restart bytes are 0 until one is set up.
uint8_t RestartTouchPerson = 1;
uint8_t OutCulprit = 1;
uint8_t RestartMinute;
uint8_t mtRestartDone;
uint8_t mtRefereeStateByte;
uint8_t mtSetPieceModeByte;
uint8_t mtSetPieceModeSource;
uint8_t mtKickOffCoreByte;
uint8_t mtKickMomentByte;
uint16_t BallRestartPlayKind;
int32_t BallRestartSpeed;
uint32_t mtClockStartFrame;

// Nothing blocks or skips a scene at the start.
uint8_t PeriodEndFlag;
uint32_t MatchResultSceneDone;
uint8_t MatchSceneBlocked;
uint8_t MatchSceneBusy;
uint8_t MatchSkipResult;
uint8_t MatchBallHidden;
uint8_t MatchShootoutFlag;
uint8_t MatchSkipByte;
uint8_t MatchCrowdByte;
uint8_t ModeFiveMatchFlag;
uint8_t MatchSceneSkipped;
uint8_t MatchInterruptWait;
uint16_t MatchStoppageTime;
uint8_t InjuryFollowUp;
uint32_t ReplayStart;
uint8_t FouledPerson;
uint8_t mtControlModeByte;

namespace {
// One entry per squad record, and a spare last one that takes records
// outside the squads.
uint8_t returnMinutes[2 * MT_SQUAD_SLOTS + 1];
SquadSubstitutionFields subFields[2 * MT_SQUAD_SLOTS + 1];
uint8_t treatment[2 * MT_SQUAD_SLOTS], sceneFlag[2 * MT_SQUAD_SLOTS];
uint8_t spare;

int indexOf(const SquadParamRecord* r) {
    const long i = r ? long(r - mtSquad) : -1;
    return i >= 0 && i < 2 * MT_SQUAD_SLOTS ? int(i) : -1;
}
}  // namespace

uint8_t* mtSquadReturnMinute(const SquadParamRecord* record) {
    if (!record || record < mtSquad || record >= mtSquad + 2 * MT_SQUAD_SLOTS) return &returnMinutes[2 * MT_SQUAD_SLOTS];
    return &returnMinutes[record - mtSquad];
}

SquadSubstitutionFields* mtSquadSubFields(const SquadParamRecord* record) {
    if (!record || record < mtSquad || record >= mtSquad + 2 * MT_SQUAD_SLOTS) {
        subFields[2 * MT_SQUAD_SLOTS] = {};
        return &subFields[2 * MT_SQUAD_SLOTS];
    }
    return &subFields[record - mtSquad];
}

int mtSquadStatusFirstBit(const SquadParamRecord* record) { return mtSquadSubFields(record)->statusBits & 1; }
uint32_t mtSquadForcedReason(const SquadParamRecord* record) { return mtSquadSubFields(record)->forcedReason; }
int mtSquadPositionCode(const SquadParamRecord* record) { return mtSquadSubFields(record)->positionCode & 15; }
int mtSquadMustLeaveInjured(const SquadParamRecord* r) { return (mtSquadSubFields(r)->statusBits >> 2) & 1; }
int mtSquadConditionValue(const SquadParamRecord* r) { return mtSquadSubFields(r)->condition & 3; }

uint8_t* mtSquadTreatmentFlag(const SquadParamRecord* r) {
    const int i = indexOf(r);
    return i < 0 ? &spare : &treatment[i];
}
void mtSquadTreatmentReset() {
    std::memset(treatment, 0, sizeof treatment);
    std::memset(sceneFlag, 0, sizeof sceneFlag);
}
uint8_t* mtSquadSceneFlag(const SquadParamRecord* r) {
    const int i = indexOf(r);
    return i < 0 ? &spare : &sceneFlag[i];
}
