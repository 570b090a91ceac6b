// The positioning runs and the slow run cycle move as the generated bank has
// them: their nominal speeds and movement tables, each motion 30 frames long.
// Installed into the bank a test fixture already set up.
#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "motiongen.h"
#include "runtime/motion.h"

struct BankRunMotions {
    static constexpr uint16_t kIds[] = {191, 277, 278, 279, 280, 281, 290, 291, 292, 293, 294};
    MotionHeader headers[std::size(kIds)]{};
    std::vector<uint8_t> tables[std::size(kIds)];
    void install() {
        for (size_t i = 0; i < std::size(kIds); ++i) {
            MotionPlan plan = motionBankPlan(kIds[i]);
            plan.frames = 30;  // the length every motion has here
            headers[i].speedWord = uint16_t(plan.speedWord);
            tables[i] = motionMoveTable(plan);
            sysMotionBankPtr->headers[kIds[i]] = &headers[i];
            sysMotionBankPtr->moveTable[kIds[i]] = tables[i].data();
        }
    }
};
