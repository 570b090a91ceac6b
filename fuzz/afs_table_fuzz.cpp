// The archive table parser and the file lookups over any archive bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/sector_stream.h"
#include "runtime/adxf.h"
#include "runtime/kit.h"

namespace {
// Empty only until the first input; after that the process keeps one directory and rewrites the
// same f.afs in it.
std::string gDir;
// Room for 4096 files: larger counts must be refused.
std::vector<uint32_t> gInfo((288 + 4 * 4096) / 4);
uint8_t gTable[ADXF_SECTOR];
// Holds the 16 sectors that the read of the last file asks for.
uint8_t gRead[16 * ADXF_SECTOR];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (gDir.empty()) {
        char tmpl[] = "/tmp/c9fuzz.XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        gDir = tmpl;
        hostStmBackendSelect(HOST_STM_STEPPED);
        hostStmSetRoot(gDir.c_str());
    }
    FILE* f = std::fopen((gDir + "/f.afs").c_str(), "wb");
    if (!f) std::abort();
    // An empty input skips the write, but "wb" has already truncated the file, so no bytes of the
    // previous input remain.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    // The table's capacity goes in as bytes: 4168 words give 16672, which is 288 plus 4 for each
    // of 4096 files.
    if (adxf_LoadPartition(0, "f.afs", 0, gInfo.data(), static_cast<uint32_t>(gInfo.size() * 4), gTable,
                           sizeof gTable) == 0) {
        int st = ADXF_LOAD_LOADING;
        for (int i = 0; i < 10000 && st == ADXF_LOAD_LOADING; i++) {
            sndKitServer();
            st = adxf_GetPtStat(0);
        }
        if (st == ADXF_LOAD_LOADING) std::abort();  // a load that never ends
        if (st == ADXF_LOAD_COMPLETE) {
            const AfsPartitionInfo* info = adxf_GetPtInfo(0);
            uint32_t n = info->fileCount;
            // With 4096 files, indices 0 to 63 are looked up here and 4095 is opened below.
            for (uint32_t i = 0; i < n && i < 64; i++) {
                int32_t start, count;
                adxf_GetFileRange(0, static_cast<int>(i), nullptr, nullptr, &start, &count);
            }
            if (n) {
                ADXF h = adxf_OpenByIndex(0, static_cast<int>(n - 1));
                if (h) {
                    adxf_ReadNw32(h, 16, gRead);
                    sndKitServer();
                    adxf_Close(h);
                }
            }
            // For an empty archive this asks for index 0.
            adxf_OpenByIndex(0, static_cast<int>(n));  // one past the end
        }
    }
    // Reached after refused and failed loads too, since the next input loads into partition 0 and
    // the same static buffers.
    adxf_Reset();
    return 0;
}
