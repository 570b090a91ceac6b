// The pass pitch with the pass choice's own state fresh: no pick lock, no
// follow-up queued, no instructions, and every person far off along the
// touch lines unless a test places him. The passer (person 6) stands at the
// centre spot facing the attacked goal with the ball at his feet.
#pragma once
#include <cmath>
#include <cstring>

#include "match/ai/passlane.h"
#include "match/ai/passopt.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/sharedwords.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"  // aiSetKickToward
#include "match/teamai/refcalls.h"
#include "match/setpiece/manager/tactics.h"
#include "support/passpitch.h"
#include "support/sidetactics.h"

class PassLanes : public PassPitch {
protected:
    static constexpr int kHolder = 6;
    void SetUp() override {
        PassPitch::SetUp();
        PassLockTimer[0] = PassLockTimer[1] = 0;
        PassLockWord[0] = PassLockWord[1] = 0;  // cleared, as after any pick
        PassHolderBySide[0] = PassHolderBySide[1] = 0;
        PreferredReceiver[0] = PreferredReceiver[1] = 0;
        KickRecordTeamFlag[0] = KickRecordTeamFlag[1] = 0;
        SideRestartByte[0] = SideRestartByte[1] = 0;
        aiOpenSpace = 0;
        aiWallPassReset();
        std::memset(taiBusyForced, 0, sizeof taiBusyForced);
        for (int team = 0; team < 2; team++)
            for (int e = 0; e < 3; e++) sidetactics::instruction(team, e, 0xFFFF, 0, 0);
        TeamLines[0].foreLine = TeamLines[1].foreLine = TeamLines[0].midLine = TeamLines[1].midLine = 0.0f;
        TeamLines[1].rearLine2 = 13000.0f;
        TeamLines[0].rearLine2 = -13000.0f;  // the side-0 line guards -x, side 1's guards +x
        for (uint8_t& t : ThreatMap) t = 0;
        plThreatMapForget();
        plSectorCacheReset();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].passRating = 0;
            mtPersons[i].laneClass = 0;
            mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : 20);
        }
        place(kHolder, 0.0f, 0.0f, 0);
        ball(0.0f, 0.0f);
        passer(100);
        refresh();
    }
    // A person r away from (ox, oz) along the pitch angle dir (0 along +x, 16384 along -z).
    static float alongX(uint32_t dir, float r) { return r * float(std::cos(double(dir) * 3.14159265358979 / 32768.0)); }
    static float alongZ(uint32_t dir, float r) { return -r * float(std::sin(double(dir) * 3.14159265358979 / 32768.0)); }
    static void placeAt(int person, uint32_t dir, float r, float ox = 0.0f, float oz = 0.0f) {
        place(person, ox + alongX(dir, r), oz + alongZ(dir, r), 0);
    }
    // The passer's passing ability (word D bits 0-6); 100 is never cautious.
    static void passer(uint32_t a) { ability(kHolder, 3, 0, a); }
    static void rate() {
        refresh();
        plSectorCacheReset();
        aiRatePassLanes(kHolder);
    }
    // The crowding the test set by hand taken as the passer's own map of this frame.
    static void passersMap() {
        ThreatMapKey = ThreatMapKeyRecord{mtFrameCounter, uint8_t(kHolder), uint8_t(aiHolderLevel >= 4), {0, 0}};
    }
    static uint8_t rating(int i) { return mtPersons[i].passRating; }
};
