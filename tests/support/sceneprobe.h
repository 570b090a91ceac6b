// Installs a do-nothing routine behind the scene program of one action state
// for as long as the probe lives, so that code which hands persons to a scene
// state only when its scene is there can be tested both ways; the absence
// takes that state's word out of the hook table for its life.
#pragma once
#include "match/scenes/framework/registry.h"

class SceneStateProbe {
public:
    SceneStateProbe(int actionState, uint8_t routine)
        : word_(scrStateWord(actionState)), routine_(routine), savedHooks_(SceneHookTable),
          savedRoutine_(scrStateRoutines[routine]) {
        scrStateRoutines[routine] = [](int) {};
        if (word_ >= 0) SceneHookTable.actionState[word_] = routine;
    }
    ~SceneStateProbe() {
        SceneHookTable = savedHooks_;
        scrStateRoutines[routine_] = savedRoutine_;
    }
    SceneStateProbe(const SceneStateProbe&) = delete;
    SceneStateProbe& operator=(const SceneStateProbe&) = delete;

private:
    int word_;
    uint8_t routine_;
    SceneHookTableRecord savedHooks_;
    SceneStateFn savedRoutine_;
};

class SceneStateAbsence {
public:
    explicit SceneStateAbsence(int actionState) : savedHooks_(SceneHookTable) {
        const int word = scrStateWord(actionState);
        if (word >= 0) SceneHookTable.actionState[word] = SCR_STATE_NONE;
    }
    ~SceneStateAbsence() { SceneHookTable = savedHooks_; }
    SceneStateAbsence(const SceneStateAbsence&) = delete;
    SceneStateAbsence& operator=(const SceneStateAbsence&) = delete;

private:
    SceneHookTableRecord savedHooks_;
};
