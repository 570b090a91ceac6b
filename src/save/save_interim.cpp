// Least bodies until the save service is built: the card is ready and the folders examined at once;
// no automatic save is due, the system data matches its saved copy unless a test says otherwise, a request is taken and done at once, its result word as a test sets it; the
// keep-guide request, the two operation flag words and the operation word are only kept. The
// system data's save (46) keeps a copy of the game options and its load (48)
// puts that copy back and answers 5, as a load does; without a saved copy
// the load changes nothing.
// The system settings block lives in one file of the user's game folder in
// place of the option file: the boot's check reads it back (and applies its
// volumes) and keeps a saved copy; an automatic save (44) is due when the
// working block differs from that copy with automatic saving on, and writes
// the file. Without a boot (the tests) there is no copy and no save is due.
#include "save/save.h"

#include <cstring>

#include "database/database.h"
#include "platform/host/files.h"
#include "platform/win32/settings.h"
#include "sound/request.h"

void svBootInit() {}
void mcStep() {}

namespace {
constexpr uint32_t kSystemBytes = 1028;  ///< system block 0
constexpr uint32_t kFileMagic = 0x53395643;  ///< "CV9S"
constexpr uint32_t kFileHead = 12;  ///< magic, size, byte sum
constexpr uint32_t kFileBytes = kFileHead + kSystemBytes;
constexpr uint32_t kSoundAt = 777, kVoice = 2, kStreamA = 3, kStreamB = 4;  ///< the sound options' bytes
constexpr uint32_t kMaxLevel = 15;
constexpr uint32_t kGameOptionsAt = 792, kAutoSaveOption = 20;
const char kFileName[] = "system_interim.dat";
uint8_t gSystemCopy[kSystemBytes];
int gHaveSystemCopy;

uint32_t rd32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void wr32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
uint32_t byteSum(const uint8_t* p, uint32_t n) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < n; i++) sum += p[i];
    return sum;
}
bool systemPath(char* out, size_t size) {
    const char* dir = pcGetUserDir();
    const size_t n = std::strlen(dir);
    if (n + sizeof kFileName > size) return false;
    std::memcpy(out, dir, n);
    std::memcpy(out + n, kFileName, sizeof kFileName);
    return true;
}
// The stored volumes heard at once: the driver starts at its own levels.
void applyVolumes(const uint8_t* block) {
    const uint8_t* o = block + kSoundAt;
    if (o[kVoice] <= kMaxLevel) sndSetVoiceVolume(o[kVoice]);
    if (o[kStreamA] <= kMaxLevel) sndSetStreamVolumeA(o[kStreamA]);
    if (o[kStreamB] <= kMaxLevel) sndSetStreamVolumeB(o[kStreamB]);
}
// A file of the wrong size, magic, block size or byte sum is left alone:
// the defaults stay.
void readSystemFile(uint8_t* block) {
    char path[PC_FOLDER_MAX + sizeof kFileName];
    uint8_t file[kFileBytes];
    if (!systemPath(path, sizeof path)) return;
    if (hostFileReadAll(path, file, sizeof file) != int64_t(kFileBytes)) return;
    if (rd32(file) != kFileMagic || rd32(file + 4) != kSystemBytes) return;
    if (rd32(file + 8) != byteSum(file + kFileHead, kSystemBytes)) return;
    std::memcpy(block, file + kFileHead, kSystemBytes);
    applyVolumes(block);
}
bool writeSystemFile(const uint8_t* block) {
    char path[PC_FOLDER_MAX + sizeof kFileName];
    uint8_t file[kFileBytes];
    if (!systemPath(path, sizeof path) || pcMakeDirs(path) != 0) return false;
    wr32(file, kFileMagic);
    wr32(file + 4, kSystemBytes);
    wr32(file + 8, byteSum(block, kSystemBytes));
    std::memcpy(file + kFileHead, block, kSystemBytes);
    return hostFileReplace(path, file, sizeof file);
}
bool systemChanged() {
    const uint8_t* block = dbGetSystemBlock0();
    return gHaveSystemCopy && block && std::memcmp(block, gSystemCopy, kSystemBytes) != 0;
}
}  // namespace

int svBootCheckStep() {
    if (uint8_t* block = dbGetSystemBlock0()) {
        readSystemFile(block);
        std::memcpy(gSystemCopy, block, kSystemBytes);
        gHaveSystemCopy = 1;
    }
    return 1;
}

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
constexpr uint32_t kOpAutoSave = 44, kOpSaveSystemData = 46, kOpLoadSystemData = 48;
constexpr int32_t kResultNothingSaved = 3;
constexpr int32_t kResultSaved = 1, kResultLoaded = 5;
constexpr size_t kOptionsBytes = 32;  ///< the game options the copy keeps
uint8_t gSavedOptions[kOptionsBytes];
int gHaveSavedOptions;

void systemDataOperation(uint32_t operation) {
    uint8_t* options = dbGetGameOptions();
    if (operation == kOpAutoSave) {
        // Without the boot's copy (the tests) the save only answers.
        if (!gHaveSystemCopy) return;
        const uint8_t* block = dbGetSystemBlock0();
        const bool saved = svNeedAutoSave() && block && writeSystemFile(block);
        if (saved) std::memcpy(gSystemCopy, block, kSystemBytes);
        if (!gResultFixed) gResult = saved ? kResultSaved : kResultNothingSaved;
    } else if (operation == kOpSaveSystemData) {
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

int svNeedAutoSave() {
    if (gAutoSaveDue) return 1;
    const uint8_t* block = dbGetSystemBlock0();
    return block && block[kGameOptionsAt + kAutoSaveOption] == 1 && systemChanged() ? 1 : 0;
}
// The online gate's question (op 47) has no least body to answer it yet: only a test sets this.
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
    gHaveSystemCopy = 0;
}
void svResetOperationWord() { gOperationWord = kOperationWordReset; }
uint32_t svInterimOperationWord() { return gOperationWord; }
uint32_t svInterimLastOperation() { return gLastOperation; }
uint32_t svInterimLastArgument() { return gLastArgument; }
