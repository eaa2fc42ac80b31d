/*
 * Runs CMake as a child process against the project source to check how the project configures.
 * run starts any program, waits for it and keeps its merged output; configure wraps run with -S
 * and -B and then reads the CMakeCache.txt it produced; cacheValue pulls one entry out of that
 * cache text. The first test hides GoogleTest and Google Benchmark and expects only the test and
 * benchmark switches to fail. The second configures with an awkward section name, then builds a
 * separate probe project against the generated header folder and compares what the probe prints.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The outcome of one child process; run leaves cache empty and only configure fills it.
struct Configure {
    int exitCode;
    QString output;
    QString cache;
};

// Lets GoogleTest print a whole run after a failed expectation: the exit code, then the merged
// output.
std::ostream& operator<<(std::ostream& stream, const Configure& run)
{
    return stream << "exit " << run.exitCode << "\n" << run.output.toStdString();
}

// Runs a program to its end, its output and errors together.
Configure run(const QString& program, const QStringList& args, const QString& folder = {})
{
    QProcess process;
    // Merging stderr into stdout lets the output checks find a package name whichever channel
    // CMake wrote it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder);
    process.start(program, args);
    // The wait is 180000 ms, three minutes; on a timeout the expectation fails but the exit code
    // and output are still read and returned.
    EXPECT_TRUE(process.waitForFinished(180000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAll()), QString()};
}

// Configures the project in `build` (a scratch folder when not given); nothing is built.
Configure configure(const QStringList& args, const QString& build = {})
{
    // The scratch folder is made even when build is given, and it is deleted on return, so only
    // the cache text copied below survives it.
    QTemporaryDir scratch;
    const QString folder = build.isEmpty() ? scratch.path() : build;
    Configure result = run(QStringLiteral("cmake"), QStringList{QStringLiteral("-S"), QStringLiteral(POSTER_SOURCE_DIR),
                                                                QStringLiteral("-B"), folder}
                                                        + args);
    QFile cache(folder + QStringLiteral("/CMakeCache.txt"));
    // If CMake stopped before writing a cache, the open fails and cache stays empty, so every
    // cacheValue on it returns an empty string.
    result.cache = cache.open(QIODevice::ReadOnly) ? QString::fromUtf8(cache.readAll()) : QString();
    return result;
}

QString cacheValue(const Configure& run, const QString& name)
{
    // Cache lines have the form NAME:TYPE=value, so "CMAKE_BUILD_TYPE:STRING=Release" yields
    // "Release"; MultilineOption lets ^ and $ match at each line, and a name with no line yields
    // an empty capture.
    const QRegularExpression line(QStringLiteral("^%1:[A-Z]+=(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(run.cache).captured(1);
}

// GoogleTest and Google Benchmark are needed by the tests and the benchmarks only: the program, poster-tool and the
// package configure without them, as a Release build when no type is given.
TEST(BuildSetup, OnlyTestsAndBenchmarksNeedTheirLibraries)
{
    // CMAKE_DISABLE_FIND_PACKAGE_<name> makes find_package act as if the package were absent, so
    // the test does not depend on what the machine has installed.
    const QStringList withoutThem{QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"),
                                  QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")};
    // No CMAKE_BUILD_TYPE is passed here, so the cached value shows the project's own default.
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
    // Each case turns on exactly one of the two switches and expects configuration to fail with
    // the missing package named in the output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Configure run = configure(withoutThem + c.switches);
        EXPECT_NE(run.exitCode, 0) << run;
        EXPECT_TRUE(run.output.contains(QLatin1String(c.missing))) << run;
    }
}

// A section name is any text of its author's: quotes and backslashes in it build, and the program gets it as it
// was given, in the section name and in the owner's notice made from it. A small program compiled against the
// settings the configuration generated prints both.
TEST(BuildSetup, ASectionNameWithQuotesAndBackslashesBuildsAsGiven)
{
    // The name holds quotes, a backslash before a letter, a backslash followed by n (two
    // characters, not a newline) and a trailing backslash.
    const QString section = QStringLiteral("Раздел \"А\\Б\" \\n конец\\");
    QTemporaryDir build;
    const Configure configured = configure({QStringLiteral("-DPOSTER_SECTION_NAME=") + section,
                                            QStringLiteral("-DBUILD_TESTING=OFF"), QStringLiteral("-DPOSTER_BENCH=OFF")},
                                           build.path());
    ASSERT_EQ(configured.exitCode, 0) << configured;
    // The cache must hold the value exactly as passed on the command line.
    EXPECT_EQ(cacheValue(configured, QStringLiteral("POSTER_SECTION_NAME")), section);

    QTemporaryDir probe;
    QFile project(probe.filePath(QStringLiteral("CMakeLists.txt")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    // The probe adds the configured build's generated folder to its include path, so
    // core/built_in_settings.h is the header this configuration wrote.
    project.write("cmake_minimum_required(VERSION 3.25)\n"
                  "project(SettingsProbe LANGUAGES CXX)\n"
                  "set(CMAKE_CXX_STANDARD 20)\n"
                  "find_package(Qt6 REQUIRED COMPONENTS Core Gui)\n"
                  "add_executable(probe probe.cpp)\n"
                  "target_include_directories(probe PRIVATE \"" + build.path().toUtf8() + "/generated\")\n"
                  "target_link_libraries(probe PRIVATE Qt6::Core Qt6::Gui)\n");
    project.close();
    QFile source(probe.filePath(QStringLiteral("probe.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // Writes the raw UTF-8 bytes of SectionName, a bar, then OwnerNotice, so any escaping left in
    // the generated header would show up as extra characters.
    source.write("#include \"core/built_in_settings.h\"\n"
                 "#include <cstdio>\n"
                 "int main()\n"
                 "{\n"
                 "    const QByteArray text = (SectionName + QLatin1Char('|') + OwnerNotice).toUtf8();\n"
                 "    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);\n"
                 "}\n");
    source.close();

    const QString probeBuild = probe.filePath(QStringLiteral("build"));
    const Configure probeConfigured = run(QStringLiteral("cmake"), {QStringLiteral("-S"), probe.path(),
                                                                    QStringLiteral("-B"), probeBuild});
    ASSERT_EQ(probeConfigured.exitCode, 0) << probeConfigured;
    const Configure built = run(QStringLiteral("cmake"), {QStringLiteral("--build"), probeBuild});
    ASSERT_EQ(built.exitCode, 0) << built;
    // Expects the executable directly in the probe's build folder.
    const Configure printed = run(probeBuild + QStringLiteral("/probe"), {});
    EXPECT_EQ(printed.exitCode, 0) << printed;
    // The notice must carry the section name unchanged between guillemets, after the section and a
    // bar.
    EXPECT_EQ(printed.output,
              section + QStringLiteral("|Учебный центр. Интерактивный плакат «") + section + QStringLiteral("»"));
}

} // namespace
