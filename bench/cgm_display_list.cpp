// The cost of one primitive's display-list record and shared line record as a metafile grows:
// AddToArray over 10,000 to 1,000,000 appends, and HashIt over as many line records of which 1,
// 1,000 or all are distinct; each beside a peer doing the same work with the standard library
// (std::vector::push_back, std::unordered_map keyed by the same text), which meets the same
// memory effects. bench/cgm-display-list.sh builds and runs it and prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/messages.h"

namespace {

// Reports the time per primitive (ns) of n primitives an iteration.
void PerPrimitive(benchmark::State& state, int n)
{
    state.counters["ns_per_primitive"] = benchmark::Counter(static_cast<double>(n) * state.iterations() * 1e-9,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AddToArray(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    char message[cgm::kMessageSize];
    for (auto _ : state) {
        cgm::SetGpeBlock(1000);
        cgm::GPE* gpes = nullptr;
        if (cgm::GpeInit(&gpes, message)) state.SkipWithError(message);
        int count = 0;
        for (int i = 0; i < n; ++i) {
            cgm::GPE* gpe = cgm::AddToArray(&gpes, &count, message);
            gpe->kind = 1;
            gpe->offset = i;
        }
        benchmark::DoNotOptimize(gpes);
        state.PauseTiming();  // freeing walks every record: not the append's cost
        cgm::GpeFree(gpes, count);
        state.ResumeTiming();
    }
    PerPrimitive(state, n);
}

void HashIt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int distinct = state.range(1) ? static_cast<int>(state.range(1)) : n;
    char message[cgm::kMessageSize];
    cgm::HashTables hash;
    for (auto _ : state) {
        cgm::HashInit(&hash);
        for (int i = 0; i < n; ++i) {
            const cgm::LINE_ATTRIBUTES line{static_cast<float>(i % distinct) / 4, 1, 0, {0, 0, 0}, {255, 255, 255}};
            benchmark::DoNotOptimize(cgm::HashIt(&hash.line, &line, message));
        }
        cgm::HashFreeAll(&hash);
    }
    PerPrimitive(state, n);
}

void VectorPeer(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<cgm::GPE> gpes;
        for (int i = 0; i < n; ++i) {
            cgm::GPE& gpe = gpes.emplace_back();
            gpe.kind = 1;
            gpe.offset = i;
        }
        benchmark::DoNotOptimize(gpes.data());
    }
    PerPrimitive(state, n);
}

void UnorderedMapPeer(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int distinct = state.range(1) ? static_cast<int>(state.range(1)) : n;
    char key[128];
    for (auto _ : state) {
        std::unordered_map<std::string, cgm::LINE_ATTRIBUTES> map;
        for (int i = 0; i < n; ++i) {
            const cgm::LINE_ATTRIBUTES line{static_cast<float>(i % distinct) / 4, 1, 0, {0, 0, 0}, {255, 255, 255}};
            std::snprintf(key, sizeof key, "%d|%d|%d|%d|%d|%d|%d|%d|%f", line.type, 0, 0, 0, 0, 255, 255, 255,
                          static_cast<double>(line.width));
            benchmark::DoNotOptimize(&map.try_emplace(key, line).first->second);
        }
    }
    PerPrimitive(state, n);
}

}  // namespace

BENCHMARK(VectorPeer)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMapPeer)->ArgsProduct({{10000, 100000, 1000000}, {1, 1000, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(AddToArray)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Second argument: distinct records (0: one per primitive).
BENCHMARK(HashIt)->ArgsProduct({{10000, 100000, 1000000}, {1, 1000, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
