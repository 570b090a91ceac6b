// The persons of a match: numbering, groups and sides, movement, objects.
#include "match/core/person.h"

#include <cstring>

#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "runtime/object.h"

PersonRecord mtPersons[MT_PERSONS];

int mtIsValidPerson(int n) { return n >= 0 && n < MT_PERSONS; }
int mtGroupFirstPerson(int group) { return (group * 11) % MT_PERSONS + 1; }
// With the swap bit set, group 0 gives team 1 and group 1 gives team 0.
int mtTeamOfGroup(int group) { return (group ^ mtEndSwap) & 1; }

void mtPersonApplyVelocity(PersonRecord* p) {
    if (!p || !mtMotionCtrlInPlay(p->motion)) return;
    // A standing person's velocity is cleared too, so that vel does not keep the step of an
    // earlier frame.
    if (p->runSpeed == 0) {
        p->vel[0] = p->vel[1] = 0.0f;
        return;
    }
    // runSpeed / factor units a frame; before the rate is set the match runs at 60.
    const float scale = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
    // With a factor of 256, a runSpeed of 2560 along an axis moves him 10 units this frame.
    p->vel[0] = static_cast<float>(mtCosMul(p->moveDir, p->runSpeed)) / scale;
    p->vel[1] = static_cast<float>(mtNegSinMul(p->moveDir, p->runSpeed)) / scale;
    // vel[1] is the z step, so it goes into pos[2]; the height pos[1] is left alone.
    p->pos[0] += p->vel[0];
    p->pos[2] += p->vel[1];
}

// Only stores heading and speed; the position changes when mtPersonApplyVelocity next runs for
// him.
void mtPersonSetMove(PersonRecord* p, int32_t speed) {
    if (!p) return;
    p->moveDir = p->facing;
    p->runSpeed = speed;
}

uint8_t mtGetSideSelected(int group) { return taiSideActivePair[group & 1][0]; }

// The team is worked out from mtEndSwap at the time of the call, so a later change of that bit
// reaches the records only through another call.
void mtAssignPersonSides() {
    for (int i = 0; i < MT_PERSONS; ++i) {
        PersonRecord& p = mtPersons[i];
        p.index = static_cast<uint8_t>(i);
        if (i == 0) continue;  // the referee belongs to no group
        p.side = i >= 12 ? 1 : 0;
        p.team = static_cast<uint8_t>(mtTeamOfGroup(p.side));
        p.refDir = p.side ? MT_ANGLE_HALF : 0;
    }
}

void mtBindPersonObjects() {
    for (int i = 0; i < MT_PERSONS; ++i) {
        PersonRecord& p = mtPersons[i];
        p.index = static_cast<uint8_t>(i);
        p.motion = mtMotionCtrl(i);
        EngineObject* obj = objCreate(i);
        // The controller is given the object before the null test, so a failed creation hands it
        // null and the rest of the binding still runs.
        mtMotionCtrlSetObject(p.motion, obj);
        if (obj) {
            obj->position = p.pos;
            obj->keep = 1;  // person objects survive every mode change
        }
        mtMotionCtrlClearHeader(p.motion);
        p.spareWord = 0;
    }
}

// This also wipes the index and motion pointer, which mtBindPersonObjects fills in again.
void mtPersonsReset() { std::memset(static_cast<void*>(mtPersons), 0, sizeof mtPersons); }
