// Fuzz target: any bytes given to the pack loader for any database file and
// to the name pack; a rejected pack must leave every destination untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "database/database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t dest[DB_PART_COUNT][620000 / 8];
    if (size < 1) return 0;
    const uint32_t file = data[0] % DB_FILE_COUNT;
    for (uint32_t p = dbFileParts[file].first; p <= dbFileParts[file].last; ++p) {
        if (dbPartSize[p] == 0 || dbPartSize[p] > sizeof dest[p]) continue;
        std::memset(dest[p], 0xa5, sizeof dest[p]);
        dbSetFileDest(dest[p], p);
    }
    DbPackError e = dbPackLoad(file, data + 1, size - 1);
    if (e != DB_PACK_OK)
        for (uint32_t p = dbFileParts[file].first; p <= dbFileParts[file].last; ++p)
            for (uint8_t b : dest[p])
                if (dbPartSize[p] != 0 && dbPartSize[p] <= sizeof dest[p])
                    if (b != 0xa5) std::abort();
    dbNamePackSet(data + 1, size - 1);
    if (dbNamePackLoaded()) dbNamePackFind(static_cast<PlayerId>(size));
    for (uint32_t p = 0; p < DB_PART_COUNT; ++p) dbSetFileDest(nullptr, p);
    return 0;
}
