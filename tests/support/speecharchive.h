// The language's speech archive mounted from the data folder, as the match
// runner's --speech and the heard-match test mount it before the sound starts.
#pragma once
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/host/sector_stream.h"
#include "runtime/adxf.h"

constexpr int kC9SpeechPartition = 2;  // the language's sound archive: clip ids are its file ids
inline const char* const kC9SpeechArchive = "e_sound.afs";

// True once the archive's table is in; false when it would not load, or not
// within a minute.
inline bool c9MountSpeech() {
    static std::vector<uint8_t> info, table;
    info.assign(size_t(adxfInfoBytes(ADXF_USABLE_FILES)), 0);
    table.assign(size_t(ADXF_USABLE_FILES) * 8 + 2 * ADXF_SECTOR, 0);
    if (adxf_LoadPartition(kC9SpeechPartition, kC9SpeechArchive, 0, info.data(), uint32_t(info.size()), table.data(),
                           int32_t(table.size() / ADXF_SECTOR * ADXF_SECTOR)) != 0)
        return false;
    // The archive's table is read on the sector stream's thread: waited for by
    // the wall clock (the fake one stands still), not by a count of spins that
    // a fast build runs through before the table is in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (adxf_GetPtStat(kC9SpeechPartition) == ADXF_LOAD_LOADING && std::chrono::steady_clock::now() < until) {
        adxf_ServerStep();
        hostStmServer();
        if (adxf_GetPtStat(kC9SpeechPartition) == ADXF_LOAD_LOADING)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return adxf_GetPtStat(kC9SpeechPartition) == ADXF_LOAD_COMPLETE;
}
