/*
 * Plays one gesture in three steps, one per call: choose a role from speed and facing, blend into
 * its motion, then advance it until it ends and pass the person to state 224. The role in the
 * actor and actionStep in the person carry the progress between frames.
 */
#include "match/scenes/programs/restartgesture.h"
#include "match/core/actionstates.h"

#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "runtime/motion.h"

namespace {
// The gesture of each role: 0..2 standing, 3..5 moving.
constexpr uint16_t kRoleMotion[6] = {1010, 1011, 1012, 1008, 1007, 1009};

void setMirror(SceneContext* c, uint8_t m) {
    if (c->person->motion) c->person->motion->mirror = m;
}

}  // namespace

void scrRestartChooseReaction(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* k = scrGetContext(RestartTouchPerson)->person;
    const uint16_t f = p->facing;
    // Moving adds 3 to the role. Facing is a 16-bit full turn, so 0x4000 is a quarter, and low
    // tells the two sideways gaps apart.
    const bool moving = p->runSpeed >= 2048;  // walking backwards counts as standing
    const bool low = f < 0x5000;
    uint8_t role;
    if (k->side == 0) {
        // For side 0 a standing player facing 0x1000 gets role 0 and must turn to 32768; at 0x4000
        // he gets role 2, unmirrored.
        if (f <= 0x3000 || f >= 0xD000) {
            p->wantDir = 32768;
            role = moving ? 3 : 0;
        } else if (f >= 0x5000 && f <= 0xB000) {
            role = moving ? 4 : 1;
        } else {
            role = moving ? 5 : 2;
            setMirror(c, moving ? (low ? 1 : 0) : (low ? 0 : 1));
        }
    } else {
        // The first sector of this side reaches down to 0xC000 only.
        if (f <= 0x3000 || f >= 0xC000) {
            role = moving ? 4 : 1;
        } else if (f >= 0x5000 && f <= 0xB000) {
            p->wantDir = 0;
            role = moving ? 3 : 0;
        } else {
            role = moving ? 5 : 2;
            setMirror(c, moving ? (low ? 0 : 1) : (low ? 1 : 0));
        }
    }
    c->actor->role = role;
    if (role <= 5) p->actionStep = 1;
}

void scrRestartPlayReaction(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t role = c->actor->role;
    // Roles 2 and 5 already have their mirror. For the rest the unsigned difference gives the
    // turning side: 0xF000 towards 0x8000 is 0x7000, so mirror 1.
    if (p->facing != p->wantDir && role != 2 && role != 5)
        setMirror(c, uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0);
    if (role < 6 && p->motion) sysMotionBlendToPose(p->motion, kRoleMotion[role], 0.0f, 8);
    p->actionStep = 2;
}

void scrRestartReactionFinish(SceneContext* c) {
    PersonRecord* p = c->person;
    // Read before the advance so that speed changes by at most 512 per frame: from 3000 down to
    // 1000 is held at 2488.
    const int32_t before = p->runSpeed;
    scrMotionAdvance(c);
    if (p->runSpeed > before + 512) p->runSpeed = before + 512;
    if (p->runSpeed < before - 512) p->runSpeed = before - 512;
    MotionCtrl* m = p->motion;
    if (!m) return;
    const MotionHeader* h = m->header;
    // Each wait count repeats the section once, and 255 repeats it without counting down. An empty
    // section is not looped.
    if (p->waitCount != 0 && h && h->sectionEnd > h->sectionStart && sysMotionIsAtFrame(m, 2.0f * h->sectionEnd)) {
        m->frame = 2.0f * h->sectionStart;
        if (p->waitCount != 255) p->waitCount--;
    }
    if (sysMotionEnded(m)) {
        scrMotionFinishToStand(c);
        p->actionState = ACT_224_REFEREE;
        p->actionStep = 0;
    }
}

void scrRestartReactionProgram(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    switch (c->person->actionStep) {
    case 0: scrRestartChooseReaction(c); break;
    case 1: scrRestartPlayReaction(c); break;
    case 2: scrRestartReactionFinish(c); break;
    default: break;
    }
}
