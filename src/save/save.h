// Save-service calls made by the boot and the frame.
#pragma once
#include <cstdint>

void svBootInit();      // memory-card library start
void mcStep();          // memory-card command step, once per frame
int svBootCheckStep();  // 1 once the save folders have been examined
int svNeedAutoSave();   // 1 when an automatic save of the system data is due
int svCompareSystemData();  // non-zero when the working system data differs from its saved copy
// A save-service operation with its argument: 1 accepted, 0 refused; then
// polled until it answers 1, when its result word is read.
int svRequest(uint32_t operation, uint32_t argument);
int svPoll();
int32_t svGetResult();
void svSetKeepButtonGuide(int keep);  // the end of the next operation leaves the button guide up
void svSetOpFlags(uint32_t a, uint32_t b);
void svResetOperationWord();              // the save service's operation word back to 36
uint32_t svInterimOperationWord();        // tests: the operation word
void svInterimSetResult(int32_t result);  // tests: the result word the next polls give
void svInterimSetAutoSaveDue(int due);    // tests: what svNeedAutoSave answers
void svInterimSetSystemDataChanged(int changed);  // tests: what svCompareSystemData answers
int svInterimKeepButtonGuide();           // tests: the keep request, 0 none
void svInterimOpFlags(uint32_t out[2]);   // tests: the two operation flag words
uint32_t svInterimLastOperation();        // tests: the last operation asked, 0 none
uint32_t svInterimLastArgument();         // tests: its argument
void svInterimSystemDataReset();          // tests: no saved copy, the result word free again

#include <cstdint>

// The edit mode's (game mode 10) plain-kit setting: 1 asks for plain kits.
extern uint8_t svPlainKitSetting;
int svPlainKitsWanted();  // 1 in game mode 10 when its plain-kit setting is 1

// The yes/no question window on the text of that id: 0 while open, 1 no or back, 2 yes.
int svYesNoQuestion(uint32_t question);
void svYesNoReset();  // tests
