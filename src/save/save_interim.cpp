// Least bodies until the save service is built: the card is ready and the folders examined at once;
// no automatic save is due, the system data matches its saved copy unless a test says otherwise, a request is taken and done at once, its result word as a test sets it; the
// keep-guide request and the two operation flag words are only kept.
#include "save/save.h"

void svBootInit() {}
void mcStep() {}
int svBootCheckStep() { return 1; }

namespace {
int32_t gResult;
uint32_t gLastOperation;
uint32_t gLastArgument;
int gAutoSaveDue;
int gSystemDataChanged;
int gKeepGuide;
uint32_t gOpFlags[2];
}  // namespace

int svNeedAutoSave() { return gAutoSaveDue; }
int svCompareSystemData() { return gSystemDataChanged; }
void svInterimSetSystemDataChanged(int changed) { gSystemDataChanged = changed; }
int svRequest(uint32_t operation, uint32_t argument) {
    gLastOperation = operation;
    gLastArgument = argument;
    gKeepGuide = 0;  // the operation ends at once and takes the request with it
    return 1;
}
void svSetKeepButtonGuide(int keep) { gKeepGuide = keep; }
void svSetOpFlags(uint32_t a, uint32_t b) {
    gOpFlags[0] = a;
    gOpFlags[1] = b;
}
void svInterimSetAutoSaveDue(int due) { gAutoSaveDue = due; }
int svInterimKeepButtonGuide() { return gKeepGuide; }
void svInterimOpFlags(uint32_t out[2]) {
    out[0] = gOpFlags[0];
    out[1] = gOpFlags[1];
}
int svPoll() { return 1; }
int32_t svGetResult() { return gResult; }
void svInterimSetResult(int32_t result) { gResult = result; }
uint32_t svInterimLastOperation() { return gLastOperation; }
uint32_t svInterimLastArgument() { return gLastArgument; }
