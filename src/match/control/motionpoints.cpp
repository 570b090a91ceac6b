/*
 * Turns a motion id and frame into a pointer into the constant point tables, so callers must not
 * free it.
 */
#include "match/control/motionpoints.h"

#include "match/control/motionpoints_table.h"
#include "match/control/motionsets.h"
#include "runtime/motion.h"

const int16_t* motFramePoint(int motionId, int frame, uint8_t* kindBits) {
    const MotionHeader* h = sysMotionGetHeader(motionId);
    if (kindBits) *kindBits = h ? uint8_t((h->flags & MOTION_NODE_MASK) >> 1) : 0;
    MotPointTable t;
    if (motionId >= MOTION_EXTRA_FIRST) {
        const int kind = motKindOfExtraMotion(uint16_t(motionId));
        // A kind of MOT_KINDS or more yields the empty table, hence the default point.
        t = motPointTableOf(-1, kind < MOT_KINDS ? kind : MOT_KINDS);
    } else {
        t = motPointTableOf(motionId, -1);
    }
    if (t.form == MOT_POINTS_NONE) return MOT_POINT_DEFAULT;
    const int event = h ? h->eventFrame : 0;
    // Clamped before the cast: -1 would wrap to a huge frame and pick a per-frame table's last
    // entry.
    return t.points[motPointEntry(t, uint32_t(frame < 0 ? 0 : frame), event)];
}
