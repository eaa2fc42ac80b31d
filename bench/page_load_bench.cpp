// Page changes load their picture anew every time: this measures one such load on the demo content.

#include "poster/page_pictures.h"

#include <QApplication>
#include <benchmark/benchmark.h>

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
    QApplication app(argc, argv);   // widgets: the answering screen is measured too
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
