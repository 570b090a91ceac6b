// Feeds arbitrary bytes to the save-folder layer as a stored save file, then
// runs a script of seeks, reads, writes, closes and listings taken from the
// rest of the input. Every count and offset comes from the input, so the
// buffer's bounds are what keeps the run inside its memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/host/files.h"
#include "platform/win32/savefolder.h"

namespace {

const char* const kPath = "/MIRVAL-WIN32QZ9U000/MIRVAL-WIN32QZ9U000";
uint8_t gScratch[kSaveFileBufferSize];  // the largest count any call can accept
SaveDirEntry gEntries[8];
char gHostPath[1200];

int32_t lastResult() {
    int32_t command, result;
    pcSaveSync(0, &command, &result);
    return result;
}

int32_t word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

int openSave() {
    pcSaveOpen(0, 0, kPath, SAVE_O_CREATE | SAVE_O_READ | SAVE_O_WRITE);
    return lastResult();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/c9fuzz.XXXXXX";
    if (char* dir = mkdtemp(tmpl)) setenv("XDG_DOCUMENTS_DIR", dir, 1);
    pcSaveInit();
    pcSaveMkdir(0, 0, "/MIRVAL-WIN32QZ9U000");
    pcSaveMapPath(0, 0, "/MIRVAL-WIN32QZ9U000", gHostPath, sizeof gHostPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First two bytes: how much of the input is the file on disk (the rest is the script).
    size_t fileLen = (size_t{data[0]} << 8 | data[1]) % (size - 1);
    const uint8_t* file = data + 2;
    const uint8_t* ops = file + fileLen;
    size_t opsLen = size - 2 - fileLen;

    pcSaveInit();
    hostFilesReset();
    hostFileReplace(gHostPath, file, fileLen);
    int fd = openSave();
    for (size_t i = 0; i + 5 <= opsLen && i < 64 * 5; i += 5) {
        uint8_t op = ops[i];
        int32_t arg = word(ops + i + 1);
        switch (op & 7) {
            case 0: pcSaveSeek(fd, arg, (op >> 3) & 3); break;
            case 1: pcSaveRead(fd, gScratch, arg); break;
            case 2: pcSaveWrite(fd, gScratch, arg); break;
            case 3:
                hostFileFaults.writeFailsAt = (op & 8) ? arg & 0xfffff : -1;
                pcSaveClose(fd);
                hostFilesReset();
                if (lastResult() == 0) fd = openSave();
                break;
            case 4: pcSaveGetDir(0, 0, (op & 8) ? kPath : "*", op & 16, 1 + (arg & 7), gEntries); break;
            case 5: pcSaveOpen(0, 0, "/MIRVAL-WIN32QZ9U000/icon.sys", static_cast<uint32_t>(arg)); break;
            case 6: pcSaveClose(arg); break;
            default: fd = arg & 15; break;  // any descriptor, open or not
        }
    }
    pcSaveShutdown();
    return 0;
}
