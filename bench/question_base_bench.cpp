// The question base is read line by line every time a question is shown (a test reopens it and counts headers up to
// the question), and one line of it can be as long as the file: these measure the reader on the demo base and on a
// base of 255 questions, and showing a long question line on the answering screen.

#include "testing/answering_area.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every question read the way a test reads it: positioned afresh on its header, then its body.
void readEveryQuestion(benchmark::State& state, const QuestionBaseSource& source)
{
    for (auto _ : state) {
        const int count = countQuestions(source);
        QuestionFile file(source);
        for (int number = 1; number <= count; ++number) {
            file.seekQuestion(number);
            benchmark::DoNotOptimize(readQuestionBody(file, number));
        }
        state.counters["questions"] = count;
    }
}

void readDemoBase(benchmark::State& state) { readEveryQuestion(state, QuestionBaseSource{}); }
BENCHMARK(readDemoBase)->Unit(benchmark::kMillisecond);

// 255 questions of demo-like length, written once into a folder of their own.
const QuestionBaseSource& largeBase()
{
    static QTemporaryDir dir;
    static const QuestionBaseSource source = [] {
        QString text;
        for (int number = 1; number <= 255; ++number)
            text += QStringLiteral("?%1\nКакой из приборов контролирует давление в системе под номером %1?\n"
                                   "+Манометр на входе\n-Термометр\n-Расходомер\n-Уровнемер\n\n")
                        .arg(number);
        QuestionBaseSource s{SectionName, true, QuestionKey, dir.filePath(QStringLiteral("large.cod"))};
        QFile file(s.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(encodeQuestionBase(text, true, QuestionKey)) < 0)
            qFatal("cannot write the 255-question base");
        return s;
    }();
    return source;
}

void readLargeBase(benchmark::State& state) { readEveryQuestion(state, largeBase()); }
BENCHMARK(readLargeBase)->Unit(benchmark::kMillisecond);

// What one run of a fuzz target does on a small base held in memory: the form, the count, every question found and
// read; items per second are such runs.
void readSmallBaseFromMemory(benchmark::State& state)
{
    QString text;
    for (int number = 1; number <= 12; ++number)
        text += QStringLiteral("?%1\nВопрос %1 о давлении\n+Да\n-Нет\n-Не знаю\n\n").arg(number);
    const QByteArray bytes = encodeQuestionBase(text, true, QuestionKey);
    const QuestionBaseSource source{SectionName, true, QuestionKey, {}, bytes};
    QuestionBody body;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inspectQuestionBase(bytes, true, QuestionKey));
        const int count = countQuestions(source);
        QuestionFile file(source);
        for (int number = 1; number <= count && file.findQuestion(number); ++number)
            readQuestionBodyInto(file, number, body);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(readSmallBaseFromMemory);

// A question whose text and first answer are `range(0)` characters without a space, read as a test reads it.
void readLongLineQuestion(benchmark::State& state)
{
    const QString line(state.range(0), QLatin1Char('x'));
    const QByteArray bytes = encodeQuestionBase(QStringLiteral("?1\n") + line + QStringLiteral("\n+") + line
                                                    + QStringLiteral("\n-b\n"),
                                                true, QuestionKey);
    const QuestionBaseSource source{SectionName, true, QuestionKey, {}, bytes};
    for (auto _ : state) {
        QuestionFile file(source);
        file.seekQuestion(countQuestions(source));
        benchmark::DoNotOptimize(readQuestionBody(file, 1));
    }
}
BENCHMARK(readLongLineQuestion)->Arg(100 * 1000)->Arg(10 * 1000 * 1000)->Unit(benchmark::kMillisecond);

// A question and its answers put on an answering screen of the real size and painted, once per iteration.
void showAndPaint(benchmark::State& state, const QString& question, const QStringList& answers)
{
    AnsweringArea area(nullptr);
    area.resize(1014, 720);
    area.show();
    for (auto _ : state) {
        area.showQuestion(question);
        area.showAnswers(answers);
        area.repaint();
        QApplication::processEvents();
    }
}

// A question line of `range(0)` characters without a space, with two short answers, painted once.
void showLongQuestionLine(benchmark::State& state)
{
    showAndPaint(state, QString(state.range(0), QLatin1Char('x')), {QStringLiteral("Да"), QStringLiteral("Нет")});
}
BENCHMARK(showLongQuestionLine)->Arg(1000)->Arg(100 * 1000)->Arg(10 * 1000 * 1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Five answer lines of `range(0)` characters each under a short question.
void showLongAnswerLines(benchmark::State& state)
{
    const QString line(state.range(0), QLatin1Char('x'));
    showAndPaint(state, QStringLiteral("Вопрос"), {line, line, line, line, line});
}
BENCHMARK(showLongAnswerLines)->Arg(1000)->Arg(100 * 1000)->Arg(10 * 1000 * 1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
