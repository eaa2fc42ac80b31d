#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Configure {
    int exitCode;
    QString output;
    QString cache;
};

std::ostream& operator<<(std::ostream& stream, const Configure& run)
{
    return stream << "exit " << run.exitCode << "\n" << run.output.toStdString();
}

// Configures the project in a scratch folder; nothing is built.
Configure configure(const QStringList& args)
{
    QTemporaryDir scratch;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("cmake"), QStringList{QStringLiteral("-S"), QStringLiteral(POSTER_SOURCE_DIR),
                                                       QStringLiteral("-B"), scratch.path()}
                                               + args);
    EXPECT_TRUE(process.waitForFinished(180000));
    QFile cache(scratch.filePath(QStringLiteral("CMakeCache.txt")));
    const QString cacheText = cache.open(QIODevice::ReadOnly) ? QString::fromUtf8(cache.readAll()) : QString();
    return {process.exitCode(), QString::fromUtf8(process.readAll()), cacheText};
}

QString cacheValue(const Configure& run, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^%1:[A-Z]+=(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(run.cache).captured(1);
}

// GoogleTest and Google Benchmark are needed by the tests and the benchmarks only: the program, poster-tool and the
// package configure without them, as a Release build when no type is given.
TEST(BuildSetup, OnlyTestsAndBenchmarksNeedTheirLibraries)
{
    const QStringList withoutThem{QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"),
                                  QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")};
    const Configure lean = configure(
        withoutThem + QStringList{QStringLiteral("-DBUILD_TESTING=OFF"), QStringLiteral("-DPOSTER_BENCH=OFF")});
    EXPECT_EQ(lean.exitCode, 0) << lean;
    EXPECT_EQ(cacheValue(lean, QStringLiteral("CMAKE_BUILD_TYPE")), QStringLiteral("Release")) << lean;

    const struct {
        const char* what;
        QStringList switches;
        const char* missing;
    } cases[] = {
        {"tests", {QStringLiteral("-DBUILD_TESTING=ON"), QStringLiteral("-DPOSTER_BENCH=OFF")}, "GTest"},
        {"benchmarks", {QStringLiteral("-DBUILD_TESTING=OFF"), QStringLiteral("-DPOSTER_BENCH=ON")}, "benchmark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Configure run = configure(withoutThem + c.switches);
        EXPECT_NE(run.exitCode, 0) << run;
        EXPECT_TRUE(run.output.contains(QLatin1String(c.missing))) << run;
    }
}

} // namespace
