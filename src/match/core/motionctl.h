// The fields of a person's motion controller the match core reaches.
#pragma once
#include <cstdint>

struct MotionCtrl;
struct EngineObject;

MotionCtrl* mtMotionCtrl(int i);         // controller i of the pool of 23
EngineObject* mtMotionCtrlObject(const MotionCtrl* c);
void mtMotionCtrlSetObject(MotionCtrl* c, EngineObject* obj);
int mtMotionCtrlInPlay(const MotionCtrl* c);
void mtMotionCtrlSetInPlay(MotionCtrl* c, uint8_t on);
void mtMotionCtrlClearHeader(MotionCtrl* c);  // the controller's second word
const void* mtMotionCtrlHeader(const MotionCtrl* c);
void mtMotionCtrlReset();  // back to a fresh start (tests)
