// A pitch for the positioning behaviours: side 0 has the ball (person 5
// touched it last) and attacks toward +x; every person stands out of play
// (no action state) until a case brings him in, so no count or keep-apart
// sees him; the lines and the set-piece roles are cleared.
#pragma once
#include "match/core/actionstates.h"
#include <cmath>
#include "match/setpiece/strategybits.h"

#include "match/core/openplay.h"
#include "match/ai/markpos.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/setpiece/refereetarget.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "teamfixture.h"

class BehPitch : public TeamPitch {
protected:

    void SetUp() override {
        TeamPitch::SetUp();
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].actionState = ACT_255_INACTIVE;
            mtPersons[i].behaviourSub = 0;
            mtPersons[i].targetX = mtPersons[i].targetZ = 99999.0f;  // "no move step"
        }
        LastToucherHistory[0] = 5;
        KickLandingPoint[0] = 32767;
        SetPiecePartner = 255;
        CornerPostDefenders[0] = CornerPostDefenders[1] = 0;
        SetPieceKicker = 255;
        aiBoxRunFlag = 0;
        for (auto& t : ActiveStrategyCodes) t[0] = t[1] = t[2] = t[3] = 0;
        refresh();
    }
    // Brings a person into play at (x, z) with a behaviour at its entry step.
    PersonRecord& put(int i, float x, float z, int behaviour, int step = 0) {
        stand(i, x, z);
        PersonRecord& p = mtPersons[i];
        p.actionState = ACT_1_RUN;
        p.behaviour = uint8_t(behaviour);
        p.behaviourSub = uint8_t(step);
        p.runSpeed = 0;
        // His target point is the one a move step replaces: "no move step" until one runs.
        p.targetX = p.targetZ = 99999.0f;
        refresh();
        return p;
    }
    // The side's lines as given. The predicted line is read off the players:
    // the side's keeper alone stands on it, out by the far touch line, so
    // the line ahead is where he stands and he is nobody's near opponent.
    void lines(int side, float offside, float mid, float front) {
        TeamLines[side].rearLine2 = offside;
        TeamLines[side].midLine = mid;
        TeamLines[side].foreLine = front;
        const int keeper = side ? 12 : 1;
        stand(keeper, offside, kLineKeeperZ);
        mtPersons[keeper].actionState = ACT_1_RUN;
        refresh();
    }
    static constexpr float kLineKeeperZ = 9400.0f;
    // The side that played the ball last has it.
    static void possession(int side) {
        LastToucherHistory[0] = side ? 16 : 5;
        SideOutOfPossession[mtTeamOfGroup(side)] = 0;
        SideOutOfPossession[mtTeamOfGroup(side ^ 1)] = 1;
    }
    static bool moved(const PersonRecord& p) { return p.targetX != 99999.0f; }
};
