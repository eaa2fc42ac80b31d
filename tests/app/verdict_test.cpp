// One verdict everywhere: at the edges of the level and of the time limit, the results panel, the review's header,
// the protocol and the journal's entry pass or fail the same test, and a failed one for the same reason. Each of
// them once had a rule of its own (the panel looked at the level alone, the review failed exactly 600 seconds).

#include "journal/journal_entry.h"
#include "results/protocol.h"
#include "results/results_panels.h"
#include "results/review_question.h"
#include "support/sample_record.h"
#include "testing/scoring.h"
#include "ui/panel.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct Edge {
    const char* name;
    float level;
    qint32 seconds;
    ProtocolVerdict verdict;
};

struct Texts {
    const char* panel;
    const char* review;
    const char* protocol;
};

Texts textsOf(ProtocolVerdict verdict)
{
    switch (verdict) {
    case ProtocolVerdict::Passed:
        return {"Тест пройден !", "Результат : тест пройден", "Тест успешно пройден"};
    case ProtocolVerdict::TooManyErrors:
        return {"Тест не пройден (превышен лимит ошибок) !", "Результат : тест не пройден",
                "Тест не пройден (превышен лимит ошибок)"};
    case ProtocolVerdict::TooSlow:
        break;
    }
    return {"Тест не пройден (превышен лимит времени) !", "Результат : тест не пройден",
            "Тест не пройден (превышен лимит времени)"};
}

class OneVerdict : public ::testing::TestWithParam<Edge> {};

TEST_P(OneVerdict, ThePanelTheReviewTheProtocolAndTheJournalAgree)
{
    const Edge& edge = GetParam();
    const Texts expected = textsOf(edge.verdict);
    TestRecord record = samplePassedTest();
    record.successPercent = edge.level;
    record.elapsedSeconds = edge.seconds;
    const QLocale russian(QLocale::Russian, QLocale::Russia);

    QWidget frame;
    TestResultsPanel panel(&frame);
    panel.showTestResults(record, QStringLiteral("Электробезопасность"),
                          {record.rightTotal, record.wrongTotal, record.partTotal, edge.seconds, edge.level});
    EXPECT_EQ(panel.findChild<Panel*>(QStringLiteral("PResult_Success"))->caption(),
              QString::fromUtf8(expected.panel));

    EXPECT_EQ(reviewHeader(record, russian).result, QString::fromUtf8(expected.review));

    QStringList protocol;
    for (const RtfParagraph& paragraph : buildProtocol(record, edge.seconds, russian))
        protocol << paragraph.text;
    EXPECT_EQ(protocol.filter(QStringLiteral("Тест ")), QStringList{QString::fromUtf8(expected.protocol)});

    const QDateTime finished = QDateTime::currentDateTimeUtc();
    const JournalEntry entry = makeJournalEntry(record, RunScore(), edge.seconds, finished.addSecs(-edge.seconds),
                                                finished, QStringLiteral("Электробезопасность"), russian);
    EXPECT_EQ(entry.verdict, edge.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    LevelAndTimeEdges, OneVerdict,
    ::testing::Values(Edge{"Level7496In599", 74.96f, 599, ProtocolVerdict::TooManyErrors},
                      Edge{"Level7496In600", 74.96f, 600, ProtocolVerdict::TooManyErrors},
                      Edge{"Level7496In601", 74.96f, 601, ProtocolVerdict::TooManyErrors},
                      Edge{"Level75In599", 75.0f, 599, ProtocolVerdict::Passed},
                      Edge{"Level75In600", 75.0f, 600, ProtocolVerdict::Passed},
                      Edge{"Level75In601", 75.0f, 601, ProtocolVerdict::TooSlow}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
