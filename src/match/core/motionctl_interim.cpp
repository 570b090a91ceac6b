// Least bodies until motion playback lands: a pool of 23 controllers with the
// fields the match core reaches, in the controller's own order.
#include "match/core/motionctl.h"

#include <cstring>

struct MotionCtrl {
    EngineObject* object;
    const void* header;
    uint32_t words[8];
    float speed;
    uint8_t inPlay;
};

namespace {
MotionCtrl gPool[23];
}

MotionCtrl* mtMotionCtrl(int i) { return i >= 0 && i < 23 ? &gPool[i] : nullptr; }
EngineObject* mtMotionCtrlObject(const MotionCtrl* c) { return c ? c->object : nullptr; }
void mtMotionCtrlSetObject(MotionCtrl* c, EngineObject* obj) {
    if (c) c->object = obj;
}
int mtMotionCtrlInPlay(const MotionCtrl* c) { return c && c->inPlay; }
void mtMotionCtrlSetInPlay(MotionCtrl* c, uint8_t on) {
    if (c) c->inPlay = on;
}
void mtMotionCtrlClearHeader(MotionCtrl* c) {
    if (c) c->header = nullptr;
}
const void* mtMotionCtrlHeader(const MotionCtrl* c) { return c ? c->header : nullptr; }
void mtMotionCtrlReset() { std::memset(gPool, 0, sizeof gPool); }
