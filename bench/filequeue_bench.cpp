// Reads every file of a 64 MiB archive through the request queue (worker
// thread back end), against reading the same bytes with plain reads in the
// same run. The "ratio" counter is plain time / queue time: 1.0 means the
// queue costs nothing, the aim is 0.8 or better.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/sector_stream.h"
#include "runtime/file.h"
#include "runtime/kit.h"

namespace {

constexpr size_t kArchiveBytes = 64u << 20;

// One archive per file size, each 64 MiB of files.
struct Fixture {
    size_t fileBytes = 0;
    int files = 0;
    std::string dir;
    std::vector<uint8_t> dest;
    uint32_t firstDataByte = 0;
    bool ready = false;
} gFx;

void removeArchive() {
    if (gFx.dir.empty()) return;
    std::remove((gFx.dir + "/0_sound.afs").c_str());
    std::remove(gFx.dir.c_str());
}

void setUp(size_t fileBytes) {
    if (gFx.ready && gFx.fileBytes == fileBytes) return;
    static bool cleanup = std::atexit(removeArchive) == 0;
    (void)cleanup;
    removeArchive();
    gFx = Fixture{};
    gFx.fileBytes = fileBytes;
    gFx.files = static_cast<int>(kArchiveBytes / fileBytes);
    char tmpl[] = "/tmp/c9bench.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    gFx.dir = tmpl;
    std::vector<PackBytes> files(gFx.files);
    for (int i = 0; i < gFx.files; i++) files[i].assign(fileBytes, static_cast<uint8_t>(i));
    PackBytes afs = packAfs(files);
    gFx.firstDataByte = static_cast<uint32_t>(afs[8] | afs[9] << 8 | afs[10] << 16 | afs[11] << 24);
    if (!packWriteFile(gFx.dir + "/0_sound.afs", afs)) std::abort();
    gFx.dest.assign(kArchiveBytes, 0);
    hostStmBackendSelect(HOST_STM_THREAD);
    hostStmSetRoot(gFx.dir.c_str());
    fileQueueInit(5);
    if (!fileMountLangArchive(0, 0, 0) || !fileMountWait()) std::abort();
    gFx.ready = true;
}

void done(FileDone*) {}

double queueRead() {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < gFx.files; i++) {
        FileRequestOpts o = {};
        o.flags = FILE_RAW;
        o.dataBuf = gFx.dest.data() + static_cast<size_t>(i) * gFx.fileBytes;
        if (!fileRequest(static_cast<FileId>(i), done, nullptr, 0, &o)) std::abort();
    }
    while (!fileQueuesIdle()) {
        sndKitServer();
        fileQueueStep();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double plainRead() {
    auto t0 = std::chrono::steady_clock::now();
    FILE* f = std::fopen((gFx.dir + "/0_sound.afs").c_str(), "rb");
    if (!f) std::abort();
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::fseek(f, static_cast<long>(gFx.firstDataByte), SEEK_SET);
    if (std::fread(gFx.dest.data(), 1, gFx.dest.size(), f) != gFx.dest.size()) std::abort();
    std::fclose(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_QueueAgainstPlainRead(benchmark::State& state) {
    setUp(static_cast<size_t>(state.range(0)) << 10);
    plainRead();  // warm the page cache
    double plain = 0, queue = 0;
    for (auto _ : state) {
        plain += plainRead();
        double q = queueRead();
        queue += q;
        state.SetIterationTime(q);
    }
    state.counters["ratio"] = queue > 0 ? plain / queue : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gFx.dest.size()));
}
// Argument: the size of each file in KiB.
BENCHMARK(BM_QueueAgainstPlainRead)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
