// Shared start-up for the database tests.
#pragma once
#include <cstring>

#include "database/database.h"
#include "dbgen/dbgen.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/view.h"

inline const DbgenOutput& generatedDatabase() {
    static DbgenOutput out;
    static bool built = false;
    if (!built) {
        dbgenBuild(9, out);
        built = true;
    }
    return out;
}

// Runs the start-up step machine to its end; the packs, when given, are
// handed to the loader as their file requests would.
inline int startDatabase(const DbgenOutput* gen, int maxFrames = 60) {
    dbReset();
    sysSetLanguage(0, 0);
    sysSetLanguage(1, 0);
    int frames = 0;
    dbStartup();
    if (gen) {
        for (uint32_t f = 0; f < DB_FILE_COUNT; ++f)
            if (dbPackLoad(f, gen->file[f].data(), gen->file[f].size()) != DB_PACK_OK) return -1;
        if (dbNamePackSet(gen->namePack.data(), gen->namePack.size()) != 0) return -2;
    }
    // The database files are requested at the first step; with the game's
    // memory up the requests are queued and must be served (a file that is
    // not in the data folder arrives empty and the built-in defaults stand).
    while (++frames < maxFrames) {
        if (dbStartup() == 1) return frames;
        sndKitServer();
        fileQueueStep();
    }
    return 0;
}
