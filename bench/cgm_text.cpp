// The stroke text engine's time per character as a string grows from 299 to 32,767 characters,
// in the shipped simplex Roman face: scan_box (layout only) and place_string (layout and strokes
// through a callback that reads every point), beside a peer that hands the same figures, recorded
// beforehand, to the same callback: the cost of the points alone. bench/cgm-text.sh builds and
// runs it and prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cgm/fonts/ytxtutil.h"
#include "cgm/text/text.h"

namespace {

constexpr int kFont = 15021;
const double kOrigin[2] = {0, 0}, kBase[2] = {1, 0}, kUp[2] = {0, 1}, kNoFit[2] = {0, 0};

std::string Sample(int n)
{
    static const std::string kWords = "The quick brown fox jumps over the lazy dog, 0123456789. ";
    std::string text;
    while (int(text.size()) < n) text += kWords;
    return text.substr(0, std::size_t(n));
}

float sink = 0;
int Consume(float* points, int n, cgm::CGM*, void*)
{
    for (int i = 0; i < 2 * n; ++i) sink += points[i];
    return 0;
}

struct Recorded {
    std::vector<std::vector<float>> figures;
};
int Record(float* points, int n, cgm::CGM*, void* client)
{
    static_cast<Recorded*>(client)->figures.emplace_back(points, points + 2 * n);
    return 0;
}

void PerChar(benchmark::State& state, int n)
{
    state.counters["ns_per_char"] = benchmark::Counter(double(n) * double(state.iterations()) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int Place(const std::string& text, cgm::StrokeSlot line, void* client)
{
    int alignment[2] = {1, 4};
    char message[cgm::kTextMessageSize];
    return cgm::place_string(text.c_str(), 0, kFont, 10, alignment, kOrigin, 0, 1, kBase, kUp, 0, kNoFit, 0, 0, nullptr,
                             line, nullptr, nullptr, message, client);
}

void ScanBox(benchmark::State& state)
{
    const std::string text = Sample(int(state.range(0)));
    char message[cgm::kTextMessageSize];
    for (auto _ : state) {
        int alignment[2] = {1, 4};
        double position[2] = {0, 0}, corners[4][2];
        if (cgm::scan_box(text.c_str(), kFont, 10, alignment, position, 0, 1, kBase, kUp, 0, kNoFit, 0, 0, corners,
                          nullptr, nullptr, message))
            state.SkipWithError(message);
        benchmark::DoNotOptimize(corners);
    }
    PerChar(state, int(text.size()));
}

void PlaceString(benchmark::State& state)
{
    const std::string text = Sample(int(state.range(0)));
    for (auto _ : state)
        if (Place(text, Consume, nullptr)) state.SkipWithError("font");
    PerChar(state, int(text.size()));
}

void FiguresPeer(benchmark::State& state)
{
    const std::string text = Sample(int(state.range(0)));
    Recorded recorded;
    Place(text, Record, &recorded);
    for (auto _ : state)
        for (std::vector<float>& f : recorded.figures) Consume(f.data(), int(f.size() / 2), nullptr, nullptr);
    PerChar(state, int(text.size()));
}

}  // namespace

BENCHMARK(ScanBox)->Arg(299)->Arg(2000)->Arg(32767);
BENCHMARK(PlaceString)->Arg(299)->Arg(2000)->Arg(32767);
BENCHMARK(FiguresPeer)->Arg(299)->Arg(2000)->Arg(32767);

int main(int argc, char** argv)
{
    const char* fonts = std::getenv("YDN_FONT_DIR");
    cgm::set_fontlib((std::string(fonts ? fonts : ".") + "/").c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
