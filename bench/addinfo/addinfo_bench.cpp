// Opening the additional-information document as the window does it, on generated documents of the sizes real ones
// reach: the whole open (reading the file, building the document in the panel's editor, the editor's layout, the
// first paint of the panel) with its parts as counters, and the reader's steps alone. Times are per open.
//
// Documents: 0 = 1 MB and 1 = 5 MB as word processors write them (text, a table, a PNG and a JPEG photograph),
// 2 = 66,000 short paragraphs (about 1 MB).

#include "core/content_path.h"
#include "core/screen_state.h"
#include "poster/poster_view.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_tokenizer.h"
#include "support/addinfo_documents.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <array>

namespace {

const QString AddInfoName = QStringLiteral("AddInfo\\AddInfo.rtf");

// Each made on first use, so that a run of one benchmark makes only its own.
const QByteArray& document(int which)
{
    static std::array<QByteArray, 3> documents;
    QByteArray& made = documents.at(which);
    if (made.isEmpty())
        made = which == 2 ? shortParagraphsDocument(66'000) : wordProcessorDocument(which == 0 ? 1'000'000 : 5'000'000);
    return made;
}

void writeDocument(int which)
{
    QDir().mkpath(QStringLiteral("AddInfo"));
    QFile file(toContentPath(AddInfoName));
    if (!file.open(QIODevice::WriteOnly) || file.write(document(which)) != document(which).size())
        qFatal("cannot write the document");
}

void label(benchmark::State& state)
{
    static const char* const names[] = {"word processor 1 MB", "word processor 5 MB", "66,000 paragraphs"};
    const int which = int(state.range(0));
    state.SetLabel(std::string(names[which]) + ", " + std::to_string(document(which).size()) + " bytes");
}

double milliseconds(QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Until no event is ready.
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
}

void whole(benchmark::State& state)
{
    const int which = int(state.range(0));
    writeDocument(which);
    label(state);
    AppState appState;
    PosterView view(nullptr, appState);
    view.show();
    settle();
    const auto* editor = view.findChild<QTextEdit*>(QStringLiteral("RichEdit_AddInfo"));
    double read = 0, load = 0, paint = 0, later = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.setAddInfoVisible(false);
        view.clearAddInfo();
        settle();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(readContentFile(AddInfoName));
        read += milliseconds(timer);
        timer.restart();
        view.loadAddInfo(AddInfoName);
        load += milliseconds(timer);
        timer.restart();
        view.setAddInfoVisible(true);
        view.repaint();
        paint += milliseconds(timer);

        // What the editor still lays out in the background once the panel shows: asking for the document's
        // size finishes it at once.
        state.PauseTiming();
        timer.restart();
        benchmark::DoNotOptimize(editor->document()->documentLayout()->documentSize());
        later += milliseconds(timer);
        settle();
        state.ResumeTiming();
    }
    const auto perOpen = benchmark::Counter::kAvgIterations;
    // The whole open reads the file twice here (once alone for its own figure); "open_ms" counts it once.
    state.counters["read_ms"] = benchmark::Counter(read, perOpen);
    state.counters["load_ms"] = benchmark::Counter(load, perOpen);
    state.counters["paint_ms"] = benchmark::Counter(paint, perOpen);
    state.counters["open_ms"] = benchmark::Counter(load + paint, perOpen);
    state.counters["later_ms"] = benchmark::Counter(later, perOpen);
}
BENCHMARK(whole)->Name("AddInfoOpen")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

void tokenize(benchmark::State& state)
{
    const QByteArray& bytes = document(int(state.range(0)));
    label(state);
    for (auto _ : state) {
        RtfTokenizer tokens(bytes);
        qsizetype count = 0;
        while (tokens.next().kind != RtfToken::Kind::End)
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(tokenize)->Name("AddInfoTokenize")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The reader into a document no editor shows: building without any layout.
void build(benchmark::State& state)
{
    const QByteArray& bytes = document(int(state.range(0)));
    label(state);
    for (auto _ : state) {
        QTextDocument built;
        readRtf(bytes, built, AddInfoName);
        benchmark::DoNotOptimize(built.blockCount());
    }
}
BENCHMARK(build)->Name("AddInfoBuild")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
