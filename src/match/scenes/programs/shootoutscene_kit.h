// Small helpers the shoot-out's and the conceding side's scene steps share:
// the playing motion, blends, angles, the loop repeats and the looped playback.
#pragma once
#include <cstddef>
#include <cstdint>

#include "match/core/angles.h"
#include "match/core/reads.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/waitreaction.h"  // scrFacingNearWant
#include "runtime/motion.h"

namespace sokit {

constexpr uint16_t kEndless = 255;  // waitCount: repeat the loop for ever

inline uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
inline bool atFrame(const PersonRecord* p, float f) { return p->motion && sysMotionIsAtFrame(p->motion, f); }
inline uint8_t mirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
inline void setMirror(PersonRecord* p, uint8_t m) {
    if (p->motion) p->motion->mirror = m;
}
inline void blend(PersonRecord* p, int id) {
    if (p->motion) sysMotionBlendToPose(p->motion, id, 0.0f, 8);
}
inline uint16_t angleTo(const PersonRecord* p, float x, float z) { return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z)); }
inline uint16_t diff(uint32_t a, uint32_t b) { return uint16_t(mtAngleDiff(a & 0xffffu, b & 0xffffu)); }
// The run speed a playback may change by per frame.
inline void clampSpeedChange(PersonRecord* p, int32_t before) {
    if (p->runSpeed > before + 512) p->runSpeed = before + 512;
    if (p->runSpeed < before - 512) p->runSpeed = before - 512;
}
// Repeats of the motion's loop section while waitCount lasts (255: for ever).
inline void loopRepeats(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (!m || p->waitCount == 0) return;
    const int last = sysMotionSectionEnd(m->motionId) - 1;
    if (last > 0 && atFrame(p, float(last))) {
        m->frame = float(sysMotionSectionStart(m->motionId));
        if (p->waitCount != kEndless) p->waitCount--;
    }
}
// The playback of a part with its speed clamp and loop repeats (the
// shoot-out's steps 28, 30 and 33, the conceding side's 118 and 121): true
// once the motion is over.
inline bool playLooped(SceneContext* c) {
    PersonRecord* p = c->person;
    const int32_t before = p->runSpeed;
    scrMotionAdvance(c);
    clampSpeedChange(p, before);
    loopRepeats(p);
    return mtMotionOver(p);
}
// The mirror flag that makes the coming turn from facing to wantDir.
inline void mirrorByWant(PersonRecord* p) {
    if (p->facing == p->wantDir) return;
    setMirror(p, uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0);
}

// A motion and its second part, in front of the wanted direction or not: the
// gestures that start from a stand (1039...) and from a turn (1047...).
struct SecondPart {
    uint16_t motion, front, back;
};
constexpr SecondPart kSecondFromStand[] = {{1039, 1041, 1040}, {1048, 1130, 1131}, {1054, 1058, 1057}, {1070, 1073, 1072}};
constexpr SecondPart kSecondFromTurn[] = {{1047, 1050, 1049}, {1081, 1084, 1083}, {1088, 1092, 1091}, {1095, 1097, 1096}};

// Blends into the second part of the motion he plays, when the table has it.
template <size_t N>
void startSecondPart(SceneContext* c, const SecondPart (&t)[N]) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    for (const SecondPart& s : t)
        if (s.motion == m) {
            blend(p, scrFacingNearWant(c) ? s.front : s.back);
            return;
        }
}

}  // namespace sokit
