// A pitch for the team routines: side 0 has the ball and attacks toward +x,
// side 1 defends; everybody stands far off unless a case places him, no
// active pairs, the team lines and tactics at their least values.
#pragma once
#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/kickflags.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/tacticlevel.h"
#include "support/passpitch.h"

class TeamPitch : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        SideOutOfPossession[mtTeamOfGroup(0)] = 0;
        SideOutOfPossession[mtTeamOfGroup(1)] = 1;
        for (int g = 0; g < 2; g++) TeamLines[g].foreLine = TeamLines[g].rearLine2 = TeamLines[g].midLine = 0.0f;
        SideTactics[0] = SideTactics[1] = SideTacticsRecord{};
        SideTacticLevel[0] = SideTacticLevel[1] = 0;
        mtTeamKickFlag[0] = mtTeamKickFlag[1] = 0;
        aiOpenSpace = aiCaseCountdown = 0;
        aiBehaviourReset();
        // Off the pitch behind their own goals, out of every cone and count.
        for (int i = 1; i <= 22; i++) {
            PersonRecord& p = mtPersons[i];
            pitch::place(i, i <= 11 ? -20000.0f : 20000.0f, 8000.0f - float(i % 11) * 1400.0f);
            p.behaviour = i <= 11 ? 8 : 36;
            p.targetX = p.pos[0];
            p.aiHomeZ = p.pos[2];
            p.formationPos = uint8_t(i <= 11 ? i + 8 : i - 11);
        }
        pitch::ballStill(0.0f, 0.0f);
    }
    // An attacker or defender standing at (x, z), heading and shape point there.
    void stand(int i, float x, float z) {
        pitch::place(i, x, z);
        mtPersons[i].targetX = x;
        mtPersons[i].targetZ = z;
        mtPersons[i].aiHomeZ = z;
        mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
    }
};
