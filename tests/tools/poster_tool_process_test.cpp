#include "support/content_fixture.h"
#include "testing/question_base_writer.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun runTool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(POSTER_BIN_DIR "/poster-tool"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(PosterToolProgram, PrintsItsFindingsAndExitsByThem)
{
    ContentFolder folder;
    QString text;
    for (int n = 1; n <= 10; ++n)
        text += QStringLiteral("?%1\nВопрос %1\n+Да\n-Нет\n\n").arg(n);
    folder.write(QStringLiteral("Dat/Раздел.txt"), encodeQuestionBase(text, false, 0));
    const QString base = folder.file(QStringLiteral("Dat/Раздел.txt"));

    const ProgramRun clean = runTool({QStringLiteral("check-questions"), base});
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString() << clean.err.toStdString();
    EXPECT_TRUE(clean.out.startsWith(QStringLiteral("Итого: вопросов 10, ответов 20"))) << clean.out.toStdString();

    folder.write(QStringLiteral("Dat/Раздел.txt"),
                 encodeQuestionBase(text + QStringLiteral("?11\nОдин ответ\n+Да\n"), false, 0));
    const ProgramRun faulty = runTool({QStringLiteral("check-questions"), base});
    EXPECT_EQ(faulty.exitCode, 1);
    EXPECT_TRUE(faulty.out.startsWith(base + QStringLiteral(":51: ошибка: у вопроса 11 один ответ")))
        << faulty.out.toStdString();

    const ProgramRun usage = runTool({QStringLiteral("check-questions")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("использование:"))) << usage.err.toStdString();
}

} // namespace
