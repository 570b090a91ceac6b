// The play case note of a pass or kick to a receiver.
#pragma once
#include <cstdint>

void plRefCaseNotePass(int person, uint8_t receiver, int32_t kind, int8_t stage);
// Test hook of the least body: the latest note.
struct CasePassNote {
    int person;
    uint8_t receiver;
    int32_t kind;
    uint32_t count;
};
extern CasePassNote plInterimLastPassNote;
