// The pool of 23 motion controllers of the match persons, and the fields of a
// controller the match core reaches.
#include "match/core/motionctl.h"

#include <cstring>

#include "match/core/pitch.h"
#include "runtime/motion.h"

namespace {
MotionCtrl gPool[MT_PERSONS];
}

MotionCtrl* mtMotionCtrl(int i) { return i >= 0 && i < MT_PERSONS ? &gPool[i] : nullptr; }
EngineObject* mtMotionCtrlObject(const MotionCtrl* c) { return c ? c->object : nullptr; }
void mtMotionCtrlSetObject(MotionCtrl* c, EngineObject* obj) {
    if (c) c->object = obj;
}
int mtMotionCtrlInPlay(const MotionCtrl* c) { return c && c->active; }
void mtMotionCtrlSetInPlay(MotionCtrl* c, uint8_t on) {
    if (c) c->active = on;
}
void mtMotionCtrlClearHeader(MotionCtrl* c) {
    if (c) c->header = nullptr;
}
const void* mtMotionCtrlHeader(const MotionCtrl* c) { return c ? c->header : nullptr; }
void mtMotionCtrlReset() { std::memset(gPool, 0, sizeof gPool); }
