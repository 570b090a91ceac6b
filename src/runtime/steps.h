// A named step of a fixed sequence (the boot, the shutdown chain), so tests can check the order.
#pragma once

struct SysStep {
    const char* name;
    void (*run)();
};

// Runs count steps in order, telling the observer (when set) each step's name first.
inline void sysRunSteps(const SysStep* steps, int count, void (*observer)(const char* name)) {
    for (int i = 0; i < count; i++) {
        if (observer) observer(steps[i].name);
        steps[i].run();
    }
}
