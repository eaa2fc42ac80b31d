// Page changes load their picture anew every time: this measures one such load on the demo content.

#include "poster/page_pictures.h"

#include "ratio_reporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

static void loadPagePictures(benchmark::State& state)
{
    int page = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadPicture(pageBaseName(page)));
        page = page % PageCount + 1;
    }
}
BENCHMARK(loadPagePictures)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    // The page-change benchmarks repaint a widget.
    QApplication app(argc, argv);
    // Medians of interleaved repetitions unless the command line says otherwise: a shared machine's load then
    // falls on every benchmark alike.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaved, aggregates});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
