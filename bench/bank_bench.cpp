// Importing a large exchange file: a centre's whole Moodle question bank of 10,000 questions read in one go.

#include "bank/gift_reader.h"
#include "bank/moodle_xml_reader.h"
#include "bank/moodle_xml_writer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks build this many questions and count any run that reads back fewer as an error.
constexpr int LargeImport = 10000;

// Questions as Moodle writes them and authors type them: titles, comments, categories now and then, single- and
// multiple-answer ones with weights and feedback, HTML texts with references and paragraphs, escapes.
QByteArray largeGift()
{
    QString gift;
    for (int i = 1; i <= LargeImport; ++i) {
        // A category line opens every 500 questions: at i = 1, 501, …, 9501, so 20 sections,
        // numbered i / 500 + 1 (1 for i = 1, 2 for i = 501).
        if (i % 500 == 1)
            gift += QStringLiteral("$CATEGORY: $course$/top/Раздел %1\n\n").arg(i / 500 + 1);
        // Every tenth question is preceded by a comment line.
        if (i % 10 == 0)
            gift += QStringLiteral("// вопрос %1\n").arg(i);
        // The four shapes take turns, 2,500 of each: one right answer with an escaped equals sign
        // and feedback, weighted multiple answers, HTML with entities and general feedback, and
        // true-false.
        switch (i % 4) {
        case 0:
            gift += QStringLiteral("::Вопрос %1::Какое напряжение \\= %1 В считается безопасным в помещении без "
                                   "повышенной опасности?\n{\n\t=до 42 В#Верно\n\t~до 110 В\n\t~до 220 В\n\t~до 380 В\n}\n\n")
                        .arg(i);
            break;
        case 1:
            gift += QStringLiteral("::Группы %1::Какие группы по электробезопасности дают право работать в "
                                   "электроустановках до 1000 В? {~%50%III ~%50%IV ~%-50%I ~%-50%II}\n\n").arg(i);
            break;
        case 2:
            gift += QStringLiteral("::Схема %1::[html]<p>Что означает знак &laquo;Заземлено&raquo; на схеме "
                                   "№&nbsp;%1?</p><p>Выберите ответ.</p>{=<b>место наложения заземления</b> "
                                   "~опасное напряжение ~запрет включения ####Знак на переносном заземлении.}\n\n").arg(i);
            break;
        default:
            gift += QStringLiteral("Напряжение шага опасно при обрыве провода на землю (вопрос %1).{T}\n\n").arg(i);
        }
    }
    // Encoded as the file's bytes would be, so the Cyrillic text takes two bytes a letter and the
    // MB counter is the input's real size.
    return gift.toUtf8();
}

void importGift(benchmark::State& state)
{
    // Built once, outside the loop, so only the reading is timed.
    const QByteArray gift = largeGift();
    for (auto _ : state) {
        const ImportResult result = readGift(gift);
        if (result.questions.size() != LargeImport)
            state.SkipWithError("not every question came in");
    }
    state.counters["questions"] = LargeImport;
    state.counters["MB"] = double(gift.size()) / (1024 * 1024);
}
BENCHMARK(importGift)->Unit(benchmark::kMillisecond);

// The same number of questions written by the Moodle XML exporter and read back.
void importMoodleXml(benchmark::State& state)
{
    QuestionBank bank;
    // Odd-numbered questions get one right answer and even-numbered ones two, since the second
    // answer is right only when i % 2 == 0.
    for (int i = 1; i <= LargeImport; ++i)
        bank.questions << BankQuestion{QStringLiteral("Какое напряжение (вопрос %1) считается безопасным?").arg(i),
                                       std::nullopt,
                                       {{QStringLiteral("до 42 В"), true}, {QStringLiteral("до 110 В"), i % 2 == 0},
                                        {QStringLiteral("до 220 В"), false}, {QStringLiteral("до 380 В"), false}}};
    // The exporter's picture folders point at an empty temporary folder.
    QTemporaryDir noPictures;
    // Written once before the loop; each iteration only reads the same bytes back.
    const QByteArray xml = writeMoodleXml(bank, QuestionPictureFolders(noPictures.path()));
    for (auto _ : state) {
        const ImportResult result = readMoodleXml(xml);
        if (result.questions.size() != LargeImport)
            state.SkipWithError("not every question came in");
    }
    state.counters["questions"] = LargeImport;
    state.counters["MB"] = double(xml.size()) / (1024 * 1024);
}
BENCHMARK(importMoodleXml)->Unit(benchmark::kMillisecond);

} // namespace
