// A contact-group motion of a hand-made header moves as the generated bank
// moves it: its movement table from the data builder for the fixture's
// length and event (the whole speed up to the event, then down to a stand).
// Other motions get nothing.
#pragma once
#include <map>
#include <vector>

#include "motiongen.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

struct ContactMoveTables {
    std::map<int, std::vector<uint8_t>> tables;
    // frames: the motion's length; eventFrame: in whole frames (header units).
    void install(int id, int frames, int eventFrame) {
        if (!taiIsMotionInGroupA(id) || id < 0 || id >= MOTION_DATA_IDS) return;
        MotionPlan plan = motionBankPlan(id);
        plan.frames = frames;
        plan.eventFrame = eventFrame;
        std::vector<uint8_t>& t = tables[id];
        t = motionMoveTable(plan);
        sysMotionBankPtr->moveTable[id] = t.empty() ? nullptr : t.data();
    }
};
