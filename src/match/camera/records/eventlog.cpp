// The match event log: the per-frame capture, the kind and class tables of
// an event, the ring and its readers.
#include "match/camera/records/eventlog.h"
#include "match/camera/records/records.h"
#include "match/camera/records/tracking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/queries.h"
#include "match/camera/replay/replay.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/walker.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/restartdist.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/teamai/goalline.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"

MatchRecordHeader recHeader;
MatchEventRing recRing;

namespace {

constexpr uint8_t kMinuteStopped = 128;
constexpr uint8_t kNoDetail = 255;
constexpr uint32_t kScorerPassCode = 11;  // the scorer's pass entry the assist stands before
constexpr int kHistory = int(sizeof(PlayCaseRecord::history) / sizeof(PlayCaseBlock));
constexpr uint8_t kNoMinute = 255;  // a player record's minute came on or left: none
constexpr uint8_t kRosterSlots = 32;
constexpr uint32_t kCautionCode = 0x4000000;  // the statistic of cautions a player was shown
// The last of the eight quarter slots the per-quarter tables hold: a period
// change after extra time, or a minute past 120, stays in it.
constexpr int kLastQuarter = 7;
constexpr int kGoalQuarters = 9;  // a player's goal and assist counts by quarter
constexpr float kAreaX = 9241.0f;  // the penalty area's front line in the attack direction
constexpr float kAreaZ = 5160.0f;
constexpr float kUnitsPerMetre = 256.0f;

// Raw codes the situation raises.
enum : uint8_t {
    RAW_THROW_IN = 1, RAW_GOAL_KICK = 2, RAW_CORNER = 3, RAW_RESTART = 4, RAW_GOAL = 5, RAW_OWN_GOAL = 6,
    RAW_SHOOTOUT_SCORED = 7, RAW_SHOOTOUT_MISSED = 8, RAW_FOUL = 9, RAW_FOUL_HELD = 10, RAW_OFFSIDE = 11,
    RAW_FOLLOW_UP = 39,
};

// Record code of a play situation (255 leaves the code as it is).
constexpr uint8_t kCodeOfSituation[25] = {9, 1, 10, 4, 5, 255, 7, 2, 11, 6, 3, 255, 8,
                                          255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 12};

// Raw code and whether it comes from the play case, by record code.
struct SituationRaw {
    uint8_t raw;
    uint8_t fromPlay;
};
constexpr SituationRaw kRawOfCode[16] = {
    {0, 1}, {0, 1}, {RAW_GOAL, 0}, {RAW_RESTART, 0}, {RAW_THROW_IN, 0}, {RAW_CORNER, 0}, {RAW_GOAL_KICK, 0},
    {RAW_FOUL, 0}, {RAW_OFFSIDE, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {RAW_FOUL_HELD, 0},
};

// In the penalty area a side attacks, x in its attack direction.
bool inAttackedArea(float x, float z) { return x >= kAreaX && std::fabs(std::trunc(z)) < kAreaZ; }
PersonRecord& personOf(uint8_t p) { return mtPersons[p == 255 || p >= MT_PERSONS ? 1 : p]; }
bool inList(int v, std::initializer_list<int> l) {
    for (int x : l)
        if (x == v) return true;
    return false;
}

// How the records read a committed play: its kick type is the ball's kick
// code taken at the commit (the kick motion's kind with its foot), its side
// bit the low-ball height flag, its sub-code the kind of a pass and the
// first argument of every other play, its flag byte the kick's flags (bit 0:
// flying at the goal).
constexpr int kArg0 = 0, kArg1 = 1, kFlagsA = 5;  // offsets into the play's arguments
uint8_t subCodeOf(const PlayCaseBlock& e) { return e.arg[e.code == 1 ? kArg1 : kArg0]; }
bool lowBall(const PlayCaseBlock& e) { return (e.heightFlags & 1) != 0; }
bool headedKick(uint8_t t) { return t == 11 || t == 16; }
// A pass kind 1..5, 7 or 8 (and a ball play of kind 2): a headed pass, or
// one along the ground or in the air.
uint8_t passRaw(const PlayCaseBlock& e) { return headedKick(e.spinCode) ? 21 : lowBall(e) ? 14 : 15; }


}  // namespace

uint8_t recEventDetail(int cls, int person, int kind, float x, const PlayCaseRecord* playCase) {
    const PersonRecord& p = personOf(uint8_t(person));
    if ((cls >= 3 && cls <= 6) || (cls >= 18 && cls <= 21)) {
        // The opposing goalkeeper: the first person of the other group.
        const int keeper = (p.side & 1) ? 1 : 12;
        return mtPersons[keeper].squadSlot;
    }
    if ((kind >= 19 && kind <= 22) || kind == 48) {
        const float d = std::trunc(std::fabs(mtRestartDistance) / 256.0f);
        return d >= 255.0f ? kNoDetail : uint8_t(d);
    }
    if (kind < 7) return kNoDetail;
    if (kind <= 11) {
        if (person == 255) return kNoDetail;
        // The band of the opposing shape: past the point halfway from its
        // midline to its offside line, past the one halfway to its foremost
        // line, or short of both; "past" toward the goal the person attacks.
        const TeamLinesRecord& o = TeamLines[(p.side & 1) ^ 1];
        const float s = mtSideBitSign(p);
        if (x * s > (o.midLine + o.rearLine2) * 0.5f * s) return 1;
        if (x * s > (o.midLine + o.foreLine) * 0.5f * s) return 2;
        return 3;
    }
    if (kind == 33 && GoalAssist != 255 && playCase) {
        // The assist stands in the plays before the scorer's pass entry.
        const PlayCaseBlock* h = playCase->history;
        for (int i = 0; i < kHistory; i++) {
            if (h[i].code != kScorerPassCode || h[i].person != person) continue;
            for (int j = i + 1; j < kHistory; j++)
                if (h[j].person == GoalAssist) return mtPersons[GoalAssist % MT_PERSONS].squadSlot;
            break;
        }
    }
    return kNoDetail;
}


int recShotClass(int kickType, int onTarget) {
    const bool f = onTarget != 0;
    switch (kickType) {
    case 2: case 4: case 12: return f ? 19 : 4;
    case 3: case 5: case 13: return f ? 18 : 3;
    case 11: case 16: return f ? 20 : 5;
    case 6: case 7: case 8: case 9: case 10: case 14: case 15: return kickType;
    default: return f ? 21 : 6;
    }
}

int recGoalKindOf(const PlayCaseRecord* playCase) {
    for (int k = 0; k < 3; k++) {
        const PlayCaseBlock& e = playCase->history[k];
        const uint8_t sub = subCodeOf(e);
        switch (e.code) {
        case 1: return sub >= 11 && sub <= 13 ? 32 : 33;
        case 3: return sub == 10 ? 32 : sub == 8 ? 31 : 33;
        case 6: case 8: case 9: case 10: case 11: continue;
        default: return 33;
        }
    }
    return 33;
}

int recRawFromPlayCase(const PlayCaseRecord* playCase, int situation) {
    const PlayCaseBlock& e = playCase->history[0];
    if ((situation == SIT_3_THROW_IN || situation == SIT_4_CORNER || situation == SIT_7_SCRIPTED_STOPPAGE || situation == SIT_9_GOAL_KICK) && e.code != 12) return 0;
    const uint8_t sub = subCodeOf(e);
    switch (e.code) {
    case 1:
        switch (sub) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 8: return passRaw(e);
        case 6: return 28;
        case 9: return 30;
        case 10: return lowBall(e) ? 20 : 19;
        case 11: return 31;
        case 12: case 13: return lowBall(e) ? 31 : 32;
        case 14: return 18;
        case 15: return 25;
        case 16: return 29;
        default: return 0;
        }
    case 2: return sub == 1 ? 22 : sub == 2 ? passRaw(e) : 0;
    case 3:
        if ((sub >= 1 && sub <= 7) || sub == 9) return 16;
        if (sub == 8) return mtGetMatchVariant() == 7 ? 36 : 17;
        return sub == 10 ? 33 : 0;
    case 4: {
        // One carry event per play before it: the stamp byte of the second entry.
        const uint8_t stamp = uint8_t(playCase->history[1].frameNo);
        if (stamp == recHeader.carryStampSeen) return 0;
        recHeader.carryStampSeen = stamp;
        return 12;
    }
    case 6: case 9: return 22;
    case 7: return sub == 1 ? 23 : (sub == 2 || sub == 3) ? 22 : 0;
    case 8: return 24;
    case 10: return (sub == 1 || sub == 2) ? 27 : sub == 3 ? 26 : 0;
    case 12: return 13;
    case 13: case 14: return headedKick(e.spinCode) ? 21 : lowBall(e) ? 15 : 14;
    // 11, a ball off the goal frame or out: the match keeps no case state
    // or reason that would tell the woodwork events apart.
    default: return 0;
    }
}

int recRawToKind(int raw, int detail, const RawKindInputs& in) {
    switch (raw) {
    case 1: return 19;
    case 2: return in.secondEntryCode == 3 ? 21 : 20;
    case 3: return 22;
    case 4: return 48;
    case 5: return in.goalKind ? in.goalKind : 33;
    case 6: return 34;
    case 7: return 30;
    case 8: return 47;
    case 9:
    case 10:
        switch (in.cardCode) {
        case 1: return 41;
        case 2: return 40;
        case 3: return in.hasCaution ? 38 : 39;
        case 4: return 37;
        default: return -1;
        }
    case 11: return 43;
    case 13: return 45;  // lastRawCode 0 or 4 is decided by the caller below
    case 17: return 29;
    case 18: return 18;
    case 19:
    case 20: return 28;
    case 28:
    case 29: return in.playForward ? 26 : 27;
    case 31:
    case 32:
    case 33: return detail == 1 ? 25 : 24;
    case 34:
    case 35: return 23;
    case 36: return 46;
    case 37: return 35;
    case 38: return 36;
    case 39: return 49;
    default: return -1;
    }
}

int recKindAfterTurnover(int raw, const RawKindInputs& in) {
    if (in.sameTeam) return in.inArea ? 1 : 0;
    switch (recHeader.lastClass) {
    case 1: return in.inArea ? 10 : 8;
    case 2: return in.inArea ? 11 : 9;
    case 3: case 4: case 5: case 6: case 18: case 19: case 20: case 21:
        return raw == 23 ? 15 : raw == 24 ? 12 : 6;
    case 13: return raw == 26 ? 5 : 4;
    case 14: return 7;
    default: return 6;
    }
}

int recEventKindOf(int raw, int detail, const RawKindInputs& in) {
    const int kind = recRawToKind(raw, detail, in);
    return kind >= 0 ? kind : recKindAfterTurnover(raw, in);
}

int recEventClassOf(int raw, const RawKindInputs& in) {
    switch (raw) {
    case 10: return 22;
    case 12: return 13;
    case 14: case 29: case 31: return 1;
    case 15: case 19: case 28: case 32: return 2;
    case 16: case 17: case 33: return recShotClass(in.kickType, in.onTarget);
    case 21: return 14;
    case 22: case 24: case 26: case 27: return 8;
    case 23: return in.laterPassEntry ? 11 : 10;
    case 25: return 15;
    case 30: return 16;
    case 37: case 38: return 17;
    default: return 0;
    }
}

void recSetEventHold(int value) { recHeader.eventHold = uint8_t(value); }

void recTrackSituation() {
    MatchRecordHeader& h = recHeader;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit == h.lastSituation) return;
    const uint8_t last = h.lastSituation;
    if (inList(last, {SIT_3_THROW_IN, SIT_4_CORNER, SIT_9_GOAL_KICK, SIT_12_FOUL_STOPPAGE}) &&
        !inList(sit, {SIT_1_OPEN_PLAY, SIT_2_FREE_KICK, SIT_10_SCRIPTED_RESTART, SIT_24_PENALTY}))
        return;
    h.lastSituation = sit;
    if (sit == SIT_6_FOUL_WHISTLE) {
        h.kickerPair[0] = SetPieceKicker;
        h.kickerPair[1] = SetPiecePartner;
        if (last != 11 && last != 12 && !h.eventHold) h.situationCode = 7;
        return;
    }
    const uint8_t code = sit < sizeof kCodeOfSituation ? kCodeOfSituation[sit] : 255;
    if (code != 255) h.situationCode = code;
}

void recTrackMinute() {
    MatchRecordHeader& h = recHeader;
    const int m = recGetMatchMinute();
    h.minuteByte = uint8_t(m);
    const int q = std::min(m / 15, kLastQuarter);
    const bool running = !mtRegularTimeOver && mtRemainingTicks != 0;
    if (running && m != 120) {
        if (h.quarterIndex < q) {
            recRequestFlushAll();
            h.quarterFlushPending = 1;
            h.quarterIndex = uint8_t(q);
        }
    } else {
        if (h.quarterIndex < q - 1) {
            recRequestFlushAll();
            h.quarterFlushPending = 1;
            h.quarterIndex = uint8_t(q - 1);
        }
        h.minuteByte |= kMinuteStopped;
    }
}

int recRawFromSituation(const PlayCaseRecord* pc) {
    MatchRecordHeader& h = recHeader;
    if (h.followUpPending) {
        h.followUpPending = 0;
        return RAW_FOLLOW_UP;
    }
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (rpShowing || (sit >= 28 && sit <= 30)) return 0;
    const PlayCaseBlock& e = pc->history[0];
    // The new-play byte: the latest play was committed in this frame.
    const bool newPlay = pc->current.sameFrame != 0;
    if (!h.captureArmed && !(newPlay && e.code == 12)) return 0;
    if (h.restartPending == 1 && mtShootoutResult != 255) {
        h.restartPending = 2;
        h.followUpPending = 1;
        return mtShootoutResult ? RAW_SHOOTOUT_SCORED : RAW_SHOOTOUT_MISSED;
    }
    const SituationRaw r = kRawOfCode[h.situationCode & 15];
    if (r.fromPlay) return newPlay ? uint8_t(recRawFromPlayCase(pc, sit)) : 0;
    h.followUpPending = 1;
    if (r.raw == RAW_GOAL && OwnGoalFlag) return RAW_OWN_GOAL;
    return r.raw;
}

int recCaptureRawEvent(RawEvent* raw, const PlayCaseRecord* playCase) {
    std::memset(raw, 0, sizeof *raw);
    const uint8_t code = uint8_t(recRawFromSituation(playCase));
    if (!code) return 1;
    raw->code = code;
    switch (code) {
    case RAW_GOAL: case RAW_OWN_GOAL: case RAW_SHOOTOUT_SCORED: case RAW_OFFSIDE: raw->person = SetPieceKicker; break;
    case RAW_FOUL:
    case RAW_FOUL_HELD:
        raw->person = recHeader.kickerPair[0];
        raw->detail = refFoul.cls;
        break;
    case 34:
    case 35:
        // A ball off the frame or out: the player of the play before it.
        raw->person = playCase->history[0].person;
        for (const PlayCaseBlock& e : playCase->history)
            if (e.code != 11) {
                raw->person = e.person;
                break;
            }
        break;
    default: raw->person = playCase->history[0].person; break;
    }
    return 0;
}

MatchEventRecord* recWriteEvent(const RawEvent* raw, const PlayCaseRecord* playCase) {
    if (!raw || !playCase || !raw->code) return nullptr;
    MatchRecordHeader& h = recHeader;
    MatchEventRecord& e = recRing.rec[h.writeIndex % REC_EVENTS];
    const PlayCaseBlock& first = playCase->history[0];
    const PersonRecord& p = personOf(raw->person);
    const int team = p.team & 1;
    e.stamp = first.frameNo;
    e.minute = h.minuteByte;
    RawKindInputs in{};
    in.secondEntryCode = uint8_t(playCase->history[1].code);
    in.cardCode = raw->detail;
    in.hasCaution = uint8_t(recCountByCode(team, p.squadSlot, kCautionCode, REC_PERIOD_MATCH) != 0);
    const float s = mtSideBitSign(p);
    in.inArea = inAttackedArea(first.x * s, first.z);
    in.sameTeam = team == h.lastTeam;
    in.playForward = first.x * s > 0.0f;
    in.laterPassEntry = playCase->history[1].code == 3 || playCase->history[2].code == 3;
    in.kickType = first.spinCode;
    in.onTarget = first.arg[kFlagsA] & 1;
    if (raw->code == RAW_GOAL) in.goalKind = uint8_t(recGoalKindOf(playCase));
    int kind = recEventKindOf(raw->code, raw->detail, in);
    if (raw->code == 13) kind = h.lastRawCode == 0 || h.lastRawCode == 4 ? 44 : 45;
    e.kind = uint8_t(kind);
    e.team = uint8_t(team);
    e.slot = uint8_t(p.squadSlot & 31);
    const int cls = recEventClassOf(raw->code, in);
    e.eventClass = uint8_t(cls);
    if (recIsShotClass(&e) && kind >= 7 && kind <= 11) e.kind = 6;
    const bool fromEntry = (kind >= 19 && kind <= 22) || (kind >= 30 && kind <= 34) || kind == 47 || kind == 48;
    e.x = (fromEntry ? first.x : mtBall->pos[0]) * s;
    e.z = (fromEntry ? first.z : mtBall->pos[2]) * s;
    e.travelState = h.travelState;
    const int rc = raw->code;
    if ((rc >= 1 && rc <= 9) || rc == 11 || (rc >= 13 && rc <= 34) || rc == 36) {
        h.travelState = 1;
        h.travelDistance = 0.0f;
        h.travelFramesAtEvent = h.travelFrames;
        h.travelFrames = 0;
    }
    e.detail = recEventDetail(cls, raw->person, e.kind, fromEntry ? first.x : mtBall->pos[0], playCase);
    h.lastRawCode = raw->code;
    h.lastTeam = uint8_t(team);
    h.lastClass = uint8_t(cls);
    recUpdateTeamCounters(&e);
    e.goals0 = uint8_t(recTeams[0].goals);
    e.goals1 = uint8_t(recTeams[1].goals);
    recWalkerOnEvent(h.writeIndex % REC_EVENTS);
    h.writeIndex = uint16_t((h.writeIndex + 1) % REC_EVENTS);
    return &e;
}

int recResolveGoalShot(int team, int slot, const PlayCaseRecord* playCase) {
    if (!playCase) return -1;
    const int newest = (recHeader.writeIndex + REC_EVENTS - 1) % REC_EVENTS;
    // The latest goal, then the scorer's latest event before it that is not
    // a ball off the frame: 100 records at most in all.
    int k = 0, at = newest;
    for (; k < REC_EVENTS && !recIsGoalOrOwnGoal(&recRing.rec[at]); k++) at = (at + REC_EVENTS - 1) % REC_EVENTS;
    if (k >= REC_EVENTS) return -1;
    MatchEventRecord* touch = nullptr;
    for (k++, at = (at + REC_EVENTS - 1) % REC_EVENTS; k < REC_EVENTS; k++, at = (at + REC_EVENTS - 1) % REC_EVENTS) {
        MatchEventRecord& r = recRing.rec[at];
        if ((r.team & 1) == (team & 1) && (r.slot & 31) == (slot & 31) && r.kind != 23) {
            touch = &r;
            break;
        }
    }
    if (!touch) return -1;
    if (recIsShotClass(touch)) return 2;
    const PlayCaseBlock* play = nullptr;
    for (const PlayCaseBlock& e : playCase->history) {
        if (e.person == 0) continue;
        const PersonRecord& p = personOf(e.person);
        if ((p.team & 1) == (team & 1) && (p.squadSlot & 31) == (slot & 31)) {
            play = &e;
            break;
        }
    }
    if (!play) return -2;
    int cls;
    switch (play->spinCode) {
    case 2: case 4: case 12: cls = 19; break;
    case 3: case 5: case 13: cls = 18; break;
    case 11: case 16: cls = 20; break;
    default: return 3;
    }
    touch->kind = inAttackedArea(touch->x, touch->z) ? 1 : 0;
    touch->eventClass = uint8_t(cls);
    touch->detail = recEventDetail(cls, play->person, touch->kind, touch->x * mtSideBitSign(personOf(play->person)), playCase);
    return 1;
}

namespace {

// Goal: the scorer's team (or, for an own goal, the other) is noted as the
// latest goal; the side that conceded becomes the latest event's team.
void goalBookkeeping() {
    MatchRecordHeader& h = recHeader;
    const PersonRecord& scorer = personOf(SetPieceKicker);
    const int team = scorer.team & 1;
    const int benefiting = OwnGoalFlag ? team ^ 1 : team;
    uint8_t assist = 255;
    if (!OwnGoalFlag && GoalAssist != 255 && GoalAssist != 0 && GoalAssist < MT_PERSONS)
        assist = mtPersons[GoalAssist].squadSlot;
    // The scorer's own goal, or his goal and the assist, in the quarter now
    // running; an uncounted player (no record) counts nothing.
    const int q = std::min<int>(h.quarterIndex, kGoalQuarters - 1);
    if (PlayerMatchRecord* r = recGetPlayerRecord(team, scorer.squadSlot)) {
        if (OwnGoalFlag) r->ownGoals = uint8_t(std::min(r->ownGoals + 1, 255));
        else r->goals[q] = uint8_t(std::min(r->goals[q] + 1, 255));
    }
    if (assist != 255)
        if (PlayerMatchRecord* r = recGetPlayerRecord(team, assist)) r->assists[q] = uint8_t(std::min(r->assists[q] + 1, 255));
    h.latestGoal[0] = uint8_t(benefiting);
    h.latestGoal[1] = scorer.squadSlot;
    h.latestGoal[2] = assist;
    h.latestGoal[3] = OwnGoalFlag ? 1 : 0;
    h.lastTeam = uint8_t(benefiting ^ 1);
}

// The ball's travel since the latest event, each frame of open play: the
// frames of carries and touches, and the metres from play to play once the
// travel has started.
void travelStep(const PlayCaseRecord* pc) {
    MatchRecordHeader& h = recHeader;
    const PlayCaseBlock& first = pc->history[0];
    const PlayCaseBlock& second = pc->history[1];
    if (first.code == 4 || first.code == 5) h.travelFrames++;
    if (!pc->current.sameFrame) return;
    if (h.travelState == 1) {
        h.travelState = 2;
    } else if (h.travelState == 2 || h.travelState == 3) {
        const float dx = first.x - second.x, dz = first.z - second.z;
        h.travelDistance += std::sqrt(dx * dx + dz * dz) / kUnitsPerMetre;
        if (h.travelState == 2 && first.code == 4) h.travelState = 3;
    }
}

void periodChange() {
    MatchRecordHeader& h = recHeader;
    recOnPeriodChange();
    // The period's last quarter has no minute change to flush it: its area
    // times go into its own territory here, not into the next quarter's.
    if (h.quarterIndex < kLastQuarter) {
        h.quarterIndex++;
        recFlushAreaTimes();
    }
    h.travelState = 0;
    h.travelDistance = 0.0f;
    h.travelFrames = h.travelFramesAtEvent = 0;
    h.rosterDirty = 1;
    // Once the match is decided, a substitute still on the pitch has played
    // to this minute (the starters keep no minute of leaving).
    if (mtMatchIsDecided())
        for (int team = 0; team < 2; team++)
            for (int k = 0; k < REC_PLAYER_RECORDS; k++) {
                PlayerMatchRecord& r = recGetTeamPlayers(team)[k];
                if (r.slot < kRosterSlots && r.minuteOn != 0 && r.minuteOn != kNoMinute && r.minuteLeft == kNoMinute)
                    r.minuteLeft = uint8_t(h.minuteByte & 127);
            }
    const uint8_t half = uint8_t((mtPeriod + 1) & 1);
    h.sideHalf[0] = half;
    h.sideHalf[1] = uint8_t(half ^ 1);
}

void codeStep() {
    MatchRecordHeader& h = recHeader;
    switch (h.situationCode) {
    case 1:
        // The open-play samples; the person step counts the frame.
        recTrackPerson();
        recTrackPlay();
        recTrackTravel();
        recTrackLines();
        break;
    case 2:
        goalBookkeeping();
        h.captureArmed = 0;
        h.situationCode = 0;
        break;
    case 3:
        periodChange();
        h.captureArmed = 0;
        h.situationCode = 0;
        break;
    case 4:
    case 6:
        h.captureArmed = 0;
        h.situationCode = 14;
        break;
    case 5:
        if (!h.eventHold && !h.captureArmed) {
            h.captureArmed = 1;
        } else {
            h.captureArmed = 0;
            h.situationCode = 14;
        }
        break;
    case 7:
    case 8:
        h.captureArmed = 0;
        h.situationCode = 0;
        break;
    case 9:
    case 12:
    case 15:
        h.captureArmed = 1;
        h.situationCode = 0;
        break;
    case 10:
        if (h.captureArmed) {
            h.captureArmed = 0;
            h.situationCode = 14;
        } else {
            h.captureArmed = 1;
        }
        break;
    case 11:
        if (mtShootout.endFlag) {
            h.situationCode = 3;
        } else if (h.restartPending == 0 && mtShootoutResult != h.shootoutKickSeen) {
            h.restartPending = 1;
            h.shootoutKickSeen = mtShootoutResult;
            h.captureArmed = 1;
        } else if (h.restartPending == 2) {
            h.shootoutKickSeen = mtShootoutResult;
            h.restartPending = 0;
            h.captureArmed = 0;
        }
        break;
    case 13:
        if (h.lastSituation == SIT_6_FOUL_WHISTLE) {
            h.captureArmed = 1;
            h.situationCode = 7;
        }
        break;
    case 14:
        h.captureArmed = 1;
        h.situationCode = refHeldRestartFlag ? 15 : 0;
        break;
    default: break;
    }
}

}  // namespace

void recTrackTravel() { travelStep(mtPlayCase); }

void recEventCaptureStep() {
    recTrackSituation();
    recTrackMinute();
    RawEvent raw;
    recCaptureRawEvent(&raw, mtPlayCase);
    const MatchEventRecord* e = recWriteEvent(&raw, mtPlayCase);
    if (recIsGoalKind(e)) recResolveGoalShot(e->team, e->slot, mtPlayCase);
    recWalkerStep();
    recRosterStep();
    codeStep();
}

MatchEventRecord* recGetEventRecord(int index) {
    return index >= 0 && index < REC_EVENTS ? &recRing.rec[index] : nullptr;
}
MatchEventRecord* recGetEventWriteSlot() { return &recRing.rec[recHeader.writeIndex % REC_EVENTS]; }
int recGetWriteIndex() { return recHeader.writeIndex; }

int recIsGoalKind(const MatchEventRecord* e) { return e && e->kind >= 31 && e->kind <= 33; }
int recIsGoalOrOwnGoal(const MatchEventRecord* e) { return e && e->kind >= 31 && e->kind <= 34; }
int recIsFoulKind(const MatchEventRecord* e) { return e && e->kind >= 37 && e->kind <= 43 && e->eventClass != 22; }
int recIsShotClass(const MatchEventRecord* e) {
    return e && ((e->eventClass >= 3 && e->eventClass <= 6) || (e->eventClass >= 18 && e->eventClass <= 21));
}
int recIsOnTargetClass(const MatchEventRecord* e) { return e && e->eventClass >= 18 && e->eventClass <= 21; }
int recIsPassClass(const MatchEventRecord* e) { return e && inList(e->eventClass, {1, 2, 14, 15}); }
int recEndsPlayChain(const MatchEventRecord* e) { return e && inList(e->kind, {18, 24, 25, 26, 27, 28, 29, 31, 32}); }
