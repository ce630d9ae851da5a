/* Host benchmarks: the decoder over a typing stream, and polling and reading the queue. */
#include <benchmark/benchmark.h>

#include <chrono>

#include "typing_stream.h"
#include "vexel.h"

namespace {

const size_t stream_size = sizeof typing_stream;

void install()
{
    vexel_remove();
    vexel_install(VEXEL_OPT_NO_ATEXIT);
}

/* One iteration per byte, so Time reads as nanoseconds per decoded byte.
   vexel_decode is the step the handler runs for each byte, here without the
   port accesses around it. */
void BM_DecodeTypingStream(benchmark::State &state)
{
    install();
    size_t i = 0;
    for (auto _ : state) {
        vexel_decode(typing_stream[i]);
        if (++i == stream_size)
            i = 0;
    }
    state.SetLabel("Time = ns per byte");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    vexel_remove();
}
BENCHMARK(BM_DecodeTypingStream);

/* What a key loop pays per pass while nothing has been typed. */
void BM_KbhitEmptyQueue(benchmark::State &state)
{
    install();
    for (auto _ : state)
        benchmark::DoNotOptimize(vexel_kbhit());
    state.SetLabel("Time = ns per poll");
    vexel_remove();
}
BENCHMARK(BM_KbhitEmptyQueue);

/* vexel_kbhit then vexel_getkey for each of 31 queued keys.  Filling the queue
   is not timed; each iteration reports the time of one key. */
void BM_KbhitGetkey(benchmark::State &state)
{
    const int keys = VEXEL_QUEUE_SLOTS - 1;
    install();
    for (auto _ : state) {
        for (int i = 0; i < keys; ++i)
            vexel_decode(0x1E);
        auto start = std::chrono::steady_clock::now();
        while (vexel_kbhit())
            benchmark::DoNotOptimize(vexel_getkey());
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / keys);
    }
    state.SetLabel("Time = ns per key read");
    vexel_remove();
}
BENCHMARK(BM_KbhitGetkey)->UseManualTime();

} /* namespace */

BENCHMARK_MAIN();
