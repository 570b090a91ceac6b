/*
 * Keeps the pad control records consistent and derives from them who steers which player.
 * plRefreshControllerSlots is the full pass: it clears free records, binds persons, then rebuilds
 * each team's ring of switching records and its head, both of which depend on the team and mode
 * bytes settled earlier in the pass. The control bytes are a separate step, taken from the records
 * as they stand. The remaining functions read the same records or the person and ball state to
 * answer questions for the switching and the kick-off.
 */
#include "match/teamai/controllers.h"

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {
constexpr uint8_t kNone = 255;
constexpr float kGoalLineX = 13465.0f;
constexpr uint32_t kOnBallAngle = 48;              // 1/256 turns
constexpr uint32_t kOnBallDistSq = 1024u * 1024u;  // a receiver within 1024 of the ball

bool switching(const PadControlRecord& r) { return r.controlMode != PAD_MODE_LOCKED; }
bool realPad(uint8_t slot) { return slot < PAD_SLOT_COMPUTER; }
bool isPlayer(int n) { return n >= 1 && n <= 22; }

// A receiver is on the ball once it comes at him along his aim or towards
// the goal he attacks.
bool receivesOnBall(const PersonRecord* p) {
    // Odd sides attack towards -x, so the goal line's x is mirrored for them.
    const float s = (p->side & 1) ? -1.0f : 1.0f;
    const uint32_t toGoal = mtAngleTo(p->pos[0], p->pos[2], kGoalLineX * s, 0.0f);
    const bool along = mtAngleDiffAbs(mtBall->dir, toGoal) < kOnBallAngle ||
                       mtAngleDiffAbs(mtBall->dir, p->refDir) < kOnBallAngle;
    return along && p->distSqToBall < kOnBallDistSq;
}
}  // namespace

// nextInChain and firstPerson are not copied; both are derived from the team and mode bytes.
void taiBackupPadRecords() {
    for (PadControlRecord& r : PadControlRecords) {
        r.bindPadSlot = r.padSlot;
        r.bindTeam = r.team;
        r.bindPerson = r.person;
        r.bindMode = r.controlMode;
    }
}

// Works in three passes: all players get 1, records overwrite the persons they hold, then the
// remaining 1s of a team with a pad are lowered or raised. With one switching pad on player 7, he
// gets 0 and his team-mates go from 1 to 0; with a locked pad the team-mates get 2.
void taiRefreshControlBytes() {
    for (int i = 1; i <= 22; i++) mtPersons[i].controlByte = 1;
    bool padTeam[2] = {false, false}, plainPadTeam[2] = {false, false};
    for (const PadControlRecord& r : PadControlRecords) {
        if (realPad(r.padSlot)) {
            if (isPlayer(r.person)) mtPersons[r.person].controlByte = 0;
            if (r.team < 2) {
                padTeam[r.team] = true;
                // One locked pad marks the whole team, even when another of its pads switches.
                if (!switching(r)) plainPadTeam[r.team] = true;
            }
        } else if (r.padSlot == PAD_SLOT_COMPUTER && isPlayer(r.person)) {
            mtPersons[r.person].controlByte = 2;
        }
    }
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        // Testing for 1 protects the bytes the records have just written.
        if (p.controlByte == 1 && p.team < 2 && padTeam[p.team]) p.controlByte = plainPadTeam[p.team] ? 2 : 0;
    }
}

void taiLinkPadRecords() {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        // A record without a team keeps its old link here; plRefreshControllerSlots has already
        // set it to 255.
        if (r.team == kNone) continue;
        if (!switching(r)) {
            r.nextInChain = kNone;
            continue;
        }
        r.nextInChain = uint8_t(k);  // its team's only switching record
        // With switching records 1, 4 and 6 in one team the links run 1 to 4, 4 to 6 and, through
        // the modulo, 6 back to 1. The search never reaches k itself, hence the preset above.
        for (int step = 1; step < PAD_CONTROL_RECORDS; step++) {
            const int j = (k + step) % PAD_CONTROL_RECORDS;
            const PadControlRecord& o = PadControlRecords[j];
            if (o.team == r.team && switching(o)) {
                r.nextInChain = uint8_t(j);
                break;
            }
        }
    }
}

void taiFindFirstPadRecords() {
    for (int team = 0; team < 2; team++) {
        ControllerChainHead[team] = kNone;
        for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
            if (PadControlRecords[k].team == team && switching(PadControlRecords[k])) {
                ControllerChainHead[team] = uint8_t(k);
                break;
            }
    }
}

void taiAssignPersonToPad(int index) {
    if (index < 0 || index >= MT_PERSONS) return;
    // A person already held is left alone; otherwise two records could end up steering the same
    // man.
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot <= PAD_SLOT_COMPUTER && r.team != kNone && r.person == index) return;
    const uint8_t team = mtPersons[index].team;
    // Remembers the first computer record but lets the scan go on, since a pad at a higher index
    // still takes precedence.
    int computer = -1;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        if (r.padSlot > PAD_SLOT_COMPUTER || r.team != team || !switching(r)) continue;
        if (realPad(r.padSlot)) {
            r.person = uint8_t(index);
            return;
        }
        if (computer < 0) computer = k;
    }
    if (computer >= 0) PadControlRecords[computer].person = uint8_t(index);
}

void plRefreshControllerSlots() {
    for (PadControlRecord& r : PadControlRecords) {
        if (r.padSlot == PAD_SLOT_FREE) {
            // Team 255 keeps a free record out of the ring and out of the head search below.
            r.person = r.team = r.nextInChain = r.firstPerson = kNone;
            r.switchRequest = r.holdCount = r.lockOut = 0;
            continue;
        }
        // Must come before the linking, which reads the mode to decide who is in the ring.
        if (r.padSlot == PAD_SLOT_COMPUTER) r.controlMode = PAD_MODE_NO_SETTING;
        r.firstPerson = uint8_t(taiTeamFirstPerson(r.team));
    }
    plPadSlotsBindPersons();
    taiLinkPadRecords();
    taiFindFirstPadRecords();
}

int taiIsOnBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // BallHolder 0 means nobody has the ball, so it must not match a person of index 0.
    if (BallHolder != 0 && p->index == BallHolder) return 1;
    switch (p->actionState) {
    case ACT_2_FIRST_TOUCH: case ACT_4_SHOT: case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS: case ACT_10_CLEAR: case ACT_11_PASS_RECEIVER: case ACT_14_RECEIVE: case ACT_64_DRIBBLE_MOVE: case ACT_65_CLEAR_OTHER_KIND: return 1;
    // Running and dribbling count at certain steps of the action only, unlike the states above,
    // which count throughout.
    case ACT_1_RUN: return p->actionStep == 16 || p->actionStep == 18 || p->actionStep == 19;
    case ACT_3_DRIBBLE: return p->actionStep == 2 || p->actionStep == 3;
    case ACT_27_RECEIVE_RUN: return receivesOnBall(p) ? 1 : 0;
    default: return 0;
    }
}

// A human side's pad starts the kick-off with its start button, pressed now
// or held from before; a match of computer sides starts at once.
int taiKickoffReady() {
    // In a network match the peers' readiness alone decides; the local pads are not read.
    if (netIsActive()) return netAllPeersReady() ? 1 : 0;
    constexpr uint32_t kStartButton = 0x8;
    bool human = false;
    for (const PadControlRecord& r : PadControlRecords) {
        if (!realPad(r.padSlot) || r.team > 1) continue;
        human = true;
        const PadInputSlot& in = MatchInputBlock[r.padSlot];
        // One pad of either team is enough.
        if ((in.pressed | in.held) & kStartButton) return 1;
    }
    return human ? 0 : 1;
}

int taiControllerKind(int person) {
    if (person < 1 || person > 22) return 0;
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot == PAD_SLOT_FREE || r.person != person) continue;
        return r.assistSetting ? 1 : 2;
    }
    return 0;
}
