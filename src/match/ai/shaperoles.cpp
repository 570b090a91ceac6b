// The defending adjusters of the midfield and forward lines: each pulls the
// shape point toward the own back line by its line's depth and the team's
// press, toward where the ball will be, and holds it a line's depth in front
// of the back four.
#include "match/ai/shaperoles.h"

#include <algorithm>
#include <cmath>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/shaperoles_kit.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"
#include "match/core/teamblock.h"
#include "match/setpiece/taker.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/teamai.h"

// The first keeps aiRoleDefForward from running standBlend and its last pull across; the second
// lifts aiRoleDefMid's least distance from the rear line.
uint8_t ShapeHoldFlag, ShapeDeepFlag;
uint8_t ShapeModeFlag;
uint16_t ShapeRunFrames;

using namespace shaperole;

// The pulls toward c.rear and c.predZ6 come first, then the least distances from the rear line,
// and the shift last. Later steps work on the point earlier ones left, so moving one changes the
// result.
void aiRoleDefMid(int person) {
    const Ctx c = ctxOf(person);
    const int role = actGetRole(person);
    const float fz = sideFocus[c.side][1];
    // The focus on the side away from the one this side's midfield favours.
    bool away = c.side == 0 ? fz > 0.0f : fz <= 0.0f;
    // Roles 6 and 7 use the opposite test, so for a given focus they are away exactly when roles 3
    // and 4 are not.
    if (role == 6 || role == 7) away = !away;
    int32_t cls = actRoleClass(person, 1);
    // Two classes more skip both pulls below and add 1536 to the distance handed to aheadOfLine:
    // class 0 goes from 1280 to 2816.
    if (away && (role == 3 || role == 4 || role == 6 || role == 7)) cls += 2;
    if (cls == 0) {
        aiPointZ = L100(aiPointZ, c.predZ6, 10);
        aiPointX = mtLerp10(aiPointX, c.rear, 2);
    } else if (cls == 1) {
        aiPointZ = L100(aiPointZ, c.predZ6, 5);
        aiPointX = mtLerp10(aiPointX, c.rear, 1);
    }
    standBlend(c);
    if (!ShapeDeepFlag && !oppPlayCase(c) && c.s * aiPointX < c.s * c.rear + float(256 * c.press + 1024))
        aiPointX = c.rear + float((c.press + 4) * 256) * c.s;
    switch (plGetFieldZone(c.p.index)) {
    // Halfway between the point and a mark two thirds toward the opponents' foreLine from the
    // ball: with foreLine at 3000, the ball at 0 and the point at 1000, it gives 1500.
    case 0: aiPointX = ((2.0f * TeamLines[c.side ^ 1].foreLine + mtBall->pos[0]) / 3.0f + aiPointX) / 2.0f; break;
    case 1: aiPointZ = mtLerp10(aiPointZ, c.predZ6, 1); break;
    case 2: case 3:
        aiPointZ = mtLerp10(aiPointZ, c.predZ6, 1);
        aiPointX = mtLerp10(aiPointX, c.rear, 1);
        break;
    case 4: case 5:
        aiPointX = mtLerp10(aiPointX, c.rear, 1);
        if (std::fabs(aiPointX) > 9241.0f) aiPointX = -9241.0f * c.s;
        aiPointZ = mtLerp10(aiPointZ, 0.0f, 2);
        break;
    default: break;
    }
    aheadOfLine(c, 768 * cls + 1280);
    // Runs after aheadOfLine, so the shift may bring the point closer to the rear line than that
    // step left it.
    if (ShapeShiftWord != 0) aiPointX = mtLerp10(aiPointX, c.rear, 2);
}

void aiRoleDefWideMid(int person) {
    const Ctx c = ctxOf(person);
    const int32_t cls = actRoleClass(person, 1);
    if (c.press == 0) aiPointZ = mtLerp10(aiPointZ, c.predZ6, 2);
    if (c.press == 1) aiPointZ = mtLerp10(aiPointZ, c.predZ6, 1);
    // The less press, the stronger the pull back: 35 at press 0, 7 at press 4.
    aiPointX = L100(aiPointX, c.rear, (5 - c.press) * 7);
    switch (plGetFieldZone(c.p.index)) {
    case 1: aiPointZ = L100(aiPointZ, c.predZ6, 10); break;
    case 2: aiPointZ = L100(aiPointZ, c.predZ6, 15); break;
    // The 5/6 scales the blended result, not the pull, so the point also moves in toward the
    // middle of the pitch.
    case 3: aiPointZ = L100(aiPointZ, c.predZ6, 15) * 5.0f / 6.0f; break;
    case 4: case 5: aiPointZ = mtLerp10(aiPointZ, 0.0f, 2); break;
    default: break;
    }
    standBlend(c);
    // The base distance grows line by line: 1280 in aiRoleDefMid, 2048 here and 2816 in
    // aiRoleDefLink, each with 768 more per class.
    aheadOfLine(c, 768 * cls + 2048);
    if (ShapeShiftWord != 0) {
        aiPointX = mtLerp10(aiPointX, c.rear, 3);
        aiPointZ = mtLerp10(aiPointZ, c.predZ6, 1);
    }
}

void aiRoleDefLink(int person) {
    const Ctx c = ctxOf(person);
    const int32_t cls = actRoleClass(person, 1);
    int32_t pct = 28 - 5 * c.press;
    if (recGetTeamScore(c.team, 0) < recGetTeamScore(c.team ^ 1, 0)) {
        // Behind: a player with the trait, and one who takes it on himself,
        // drops less deep.
        if (abilityBits(c.p, ABIL_F28_FLAG)) pct = 38 - 5 * c.press;
        int32_t q = int32_t(plRescalePercent(abilityBits(c.p, ABIL_G14), 60));
        if (c.p.squadSlot == mtTeamBlock[c.team].captain) q += 10;
        // The captain's 10 is already in q and can carry it over the threshold: 55 alone adds 5,
        // but 65 adds 8. The cap at 99 limits the addition to 12.
        pct += q < 60 ? q / 10 : std::min(q, int32_t(99)) / 8;
    }
    aiPointX = L100(aiPointX, c.rear, pct);
    if (c.press <= 1) aiPointZ = mtLerp10(aiPointZ, c.predZ6, 1);
    static constexpr int32_t kZPull[3] = {15, 10, 5};
    // The clamp keeps the index inside the three entries whatever class comes back; class 2 and
    // above share the weakest pull, 5.
    aiPointZ = L100(aiPointZ, c.predZ6, kZPull[std::clamp(cls, int32_t(0), int32_t(2))]);
    standBlend(c);
    aheadOfLine(c, 768 * cls + 2816);
}

void aiRoleDefForward(int person) {
    const Ctx c = ctxOf(person);
    aiPointX = L100(aiPointX, c.rear, 24 - 5 * c.press);
    const int role = actGetRole(person);
    if (role == 1 || role == 2 || role == 8) {
        aiPointZ = L100(aiPointZ, c.predZ6, 10);
        aiPointX = mtLerp10(aiPointX, c.rear, 1);
    } else if (role < 4 || role > 6) {
        aiPointZ = L100(aiPointZ, c.predZ6, 5);
    }
    // Onside of the opponents' line by 1024.
    const float line = TeamLines[c.side ^ 1].rearLine2;
    // For side 0 with the line at 5000, a point at 4500 is too close and becomes 3976; one at 3900
    // stays.
    if (c.s * line < c.s * aiPointX + 1024.0f) aiPointX = line - 1024.0f * c.s;
    if (!ShapeHoldFlag) {
        standBlend(c);
        aiPointZ = mtLerp10(aiPointZ, c.predZ6, 2);
    }
}

void aiShapeRunFramesStep() {
    // Stops at the top value because one more step would wrap the 16-bit count to 0, which would
    // look like a fresh kick-off to a test for the first frames.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && ShapeRunFrames < 0xFFFF) ShapeRunFrames++;
}
