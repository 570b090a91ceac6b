// Reads every file of a 64 MiB archive through the request queue (worker
// thread back end), against reading the same files with one pread each in
// the same run. The "ratio" counter is the best plain time over the best queue
// time: 1.0 means the queue costs nothing, the aim is 0.8 or better.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "pack.h"
#include "platform/host/sector_stream.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/memory.h"

namespace {

constexpr size_t kArchiveBytes = 64u << 20;

// One archive per file size, each 64 MiB of files. The archive is unlinked
// as soon as both readers hold it open, so no run leaves it behind, not even
// one that stops early.
struct Fixture {
    size_t fileBytes = 0;
    int files = 0;
    int plainFd = -1;
    std::vector<uint8_t> dest;
    uint32_t firstDataByte = 0;
    bool ready = false;
} gFx;

void done(FileDone*) {}

double queueRead() {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < gFx.files; i++) {
        FileRequestOpts o = {};
        o.flags = FILE_RAW;
        o.dataBuf = gFx.dest.data() + static_cast<size_t>(i) * gFx.fileBytes;
        if (!fileRequest(static_cast<FileId>(i), done, nullptr, 0, &o)) std::abort();
    }
    // The game steps the queue once a frame; here as often as it can, giving
    // the worker the processor between looks.
    while (!fileQueuesIdle()) {
        sndKitServer();
        fileQueueStep();
        std::this_thread::yield();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void setUp(size_t fileBytes) {
    if (gFx.ready && gFx.fileBytes == fileBytes) return;
    if (!memMainBlock.base) memInit();  // the queue's records and the mount's table come from the heap
    if (gFx.plainFd >= 0) close(gFx.plainFd);
    hostStmShutdown();  // lets go of the previous archive
    gFx = Fixture{};
    gFx.fileBytes = fileBytes;
    gFx.files = static_cast<int>(kArchiveBytes / fileBytes);
    char tmpl[] = "/tmp/c9bench.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    std::string dir = tmpl, path = dir + "/0_sound.afs";
    std::vector<PackBytes> files(static_cast<size_t>(gFx.files));
    for (int i = 0; i < gFx.files; i++) files[static_cast<size_t>(i)].assign(fileBytes, static_cast<uint8_t>(i));
    PackBytes afs = packAfs(files);
    gFx.firstDataByte = static_cast<uint32_t>(afs[8] | afs[9] << 8 | afs[10] << 16 | afs[11] << 24);
    bool written = packWriteFile(path, afs);
    gFx.dest.assign(kArchiveBytes, 0);
    hostStmBackendSelect(HOST_STM_THREAD);
    hostStmSetRoot(dir.c_str());
    fileQueueInit(5);
    bool mounted = written && fileMountLangArchive(0, 0, 0) && fileMountWait();
    gFx.plainFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (mounted) queueRead();  // the stream opens the archive and keeps it open
    std::remove(path.c_str());
    std::remove(dir.c_str());
    if (!mounted || gFx.plainFd < 0) {
        std::fprintf(stderr, "filequeue_bench: could not set up the %zu KiB archive in %s\n", fileBytes >> 10, tmpl);
        std::exit(1);
    }
    gFx.ready = true;
}

// The same files, each with one pread into its place.
double plainRead() {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < gFx.files; i++) {
        size_t at = static_cast<size_t>(i) * gFx.fileBytes, got = 0;
        off_t from = static_cast<off_t>(gFx.firstDataByte) + static_cast<off_t>(at);
        while (got < gFx.fileBytes) {
            ssize_t r = pread(gFx.plainFd, gFx.dest.data() + at + got, gFx.fileBytes - got, from + static_cast<off_t>(got));
            if (r <= 0) std::abort();
            got += static_cast<size_t>(r);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_QueueAgainstPlainRead(benchmark::State& state) {
    setUp(static_cast<size_t>(state.range(0)) << 10);
    plainRead();  // warm the page cache
    double plain = 0, queue = 0, bestPlain = 1e30, bestQueue = 1e30;
    for (auto _ : state) {
        double p = plainRead();
        plain += p;
        double q = queueRead();
        queue += q;
        bestPlain = std::min(bestPlain, p);
        bestQueue = std::min(bestQueue, q);
        state.SetIterationTime(q);
    }
    // The best run of each: a machine shared with other work slows single
    // runs of either reader, rarely both alike; the means are kept beside it.
    state.counters["ratio"] = bestPlain / bestQueue;
    state.counters["meanRatio"] = queue > 0 ? plain / queue : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gFx.dest.size()));
}
// Argument: the size of each file in KiB.
BENCHMARK(BM_QueueAgainstPlainRead)->Arg(256)->Arg(1024)->Arg(4096)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
