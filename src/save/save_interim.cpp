// Least bodies until the save service is built: the card is ready and the folders examined at once;
// no automatic save is due, the system data matches its saved copy unless a test says otherwise, a request is taken and done at once, its result word as a test sets it; the
// keep-guide request, the two operation flag words and the operation word are only kept. The
// system data's save (46) keeps a copy of the game options and its load (48)
// puts that copy back and answers 5, as a load does; without a saved copy
// the load changes nothing.
#include "save/save.h"

#include <cstring>

#include "database/database.h"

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
constexpr uint32_t kOperationWordReset = 36;
uint32_t gOperationWord;
int gResultFixed;  // a test gave the result: the operations leave it
constexpr uint32_t kOpSaveSystemData = 46, kOpLoadSystemData = 48;
constexpr int32_t kResultSaved = 1, kResultLoaded = 5;
constexpr size_t kOptionsBytes = 32;  ///< the game options the copy keeps
uint8_t gSavedOptions[kOptionsBytes];
int gHaveSavedOptions;

void systemDataOperation(uint32_t operation) {
    uint8_t* options = dbGetGameOptions();
    if (operation == kOpSaveSystemData) {
        if (options) {
            std::memcpy(gSavedOptions, options, kOptionsBytes);
            gHaveSavedOptions = 1;
        }
        if (!gResultFixed) gResult = kResultSaved;
    } else if (operation == kOpLoadSystemData) {
        if (options && gHaveSavedOptions) std::memcpy(options, gSavedOptions, kOptionsBytes);
        if (!gResultFixed) gResult = kResultLoaded;
    }
}
}  // namespace

int svNeedAutoSave() { return gAutoSaveDue; }
int svCompareSystemData() { return gSystemDataChanged; }
void svInterimSetSystemDataChanged(int changed) { gSystemDataChanged = changed; }
int svRequest(uint32_t operation, uint32_t argument) {
    gLastOperation = operation;
    gLastArgument = argument;
    gKeepGuide = 0;  // the operation ends at once and takes the request with it
    systemDataOperation(operation);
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
void svInterimSetResult(int32_t result) {
    gResult = result;
    gResultFixed = 1;
}
void svInterimSystemDataReset() {
    gResult = 0;
    gResultFixed = 0;
    gHaveSavedOptions = 0;
    gOperationWord = 0;
    std::memset(gSavedOptions, 0, sizeof gSavedOptions);
}
void svResetOperationWord() { gOperationWord = kOperationWordReset; }
uint32_t svInterimOperationWord() { return gOperationWord; }
uint32_t svInterimLastOperation() { return gLastOperation; }
uint32_t svInterimLastArgument() { return gLastArgument; }
