// Least bodies until the save service is built: the card is ready and the folders examined at once;
// no automatic save is due, a request is taken and done at once, its result word as a test sets it.
#include "save/save.h"

void svBootInit() {}
void mcStep() {}
int svBootCheckStep() { return 1; }

namespace {
int32_t gResult;
uint32_t gLastOperation;
}  // namespace

int svNeedAutoSave() { return 0; }
int svRequest(uint32_t operation, uint32_t) {
    gLastOperation = operation;
    return 1;
}
int svPoll() { return 1; }
int32_t svGetResult() { return gResult; }
void svInterimSetResult(int32_t result) { gResult = result; }
uint32_t svInterimLastOperation() { return gLastOperation; }
