// The renderer's device notification lists: owners of default-pool objects
// release them before a Reset and make them again after it. Ordered
// {routine, context} lists of fixed size; a pair may be registered twice.
#include "render/renderer.h"

namespace {

constexpr int kEntries = 32;

template <typename Fn>
struct NotifyList {
    Fn routine[kEntries];
    void* context[kEntries];
    int count;

    void add(Fn fn, void* ctx) {
        if (!fn || count == kEntries) return;
        routine[count] = fn;
        context[count] = ctx;
        count++;
    }
    void remove(Fn fn, void* ctx) {
        for (int i = 0; i < count; i++) {
            if (routine[i] != fn || context[i] != ctx) continue;
            for (int j = i + 1; j < count; j++) {
                routine[j - 1] = routine[j];
                context[j - 1] = context[j];
            }
            count--;
            return;
        }
    }
};

NotifyList<GrDeviceNotify> gLost, gReset;
NotifyList<GrDisplayModeNotify> gMode;

}  // namespace

int grResetListsCreate() {
    gLost = {};
    gReset = {};
    gMode = {};
    return 0;
}
void grOnDeviceLostAdd(GrDeviceNotify routine, void* context) { gLost.add(routine, context); }
void grOnDeviceLostRemove(GrDeviceNotify routine, void* context) { gLost.remove(routine, context); }
void grOnDeviceResetAdd(GrDeviceNotify routine, void* context) { gReset.add(routine, context); }
void grOnDeviceResetRemove(GrDeviceNotify routine, void* context) { gReset.remove(routine, context); }
void grOnDisplayModeAdd(GrDisplayModeNotify routine, void* context) { gMode.add(routine, context); }

// Runs over a copy: a routine may remove itself.
void grOnDeviceLostRun() {
    NotifyList<GrDeviceNotify> l = gLost;
    for (int i = 0; i < l.count; i++) l.routine[i](l.context[i]);
}
void grOnDeviceResetRun() {
    NotifyList<GrDeviceNotify> l = gReset;
    for (int i = 0; i < l.count; i++) l.routine[i](l.context[i]);
}
void grOnDisplayModeRun(int windowed) {
    NotifyList<GrDisplayModeNotify> l = gMode;
    for (int i = 0; i < l.count; i++) l.routine[i](l.context[i], windowed);
}
