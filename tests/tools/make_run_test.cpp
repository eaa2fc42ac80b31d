/*
 * Runs make in the source folder as a child process and checks how its run, test, bench and
 * package goals behave. A helper gives each run a fresh environment with the graphical-session and
 * make-nesting variables removed and only the session variables a case names put back. It also
 * points make at a build folder inside a temporary directory. The second and third tests pass -n,
 * so make prints its commands without running them, and the tests look in stdout for the
 * dependency script, the CMake switches and each goal's last command. Every test ends by checking
 * that the build folder was never created.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exit code and both output streams of one make run, decoded as UTF-8.
struct MakeRun {
    int exitCode;
    QString out;
    QString err;
};

// Lets gtest print a whole run after a failing expectation, so the log shows what make said.
std::ostream& operator<<(std::ostream& stream, const MakeRun& run)
{
    return stream << "exit " << run.exitCode << "\nstdout:\n" << run.out.toStdString() << "stderr:\n"
                  << run.err.toStdString();
}

// make in the source folder with a build folder of its own and the given graphical-session variables only.
MakeRun make(const QStringList& args, const QString& build, const QStringList& session)
{
    // Starts from the test's own environment, then removes the display variables so the test's
    // session cannot leak into a case, and removes make's nesting variables so a test started from
    // inside make does not pass on its flags or level.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "MAKEFLAGS", "MFLAGS", "MAKELEVEL"})
        environment.remove(QLatin1String(name));
    // Each entry is NAME=VALUE, and everything after the first '=' is the value:
    // QT_QPA_PLATFORM=vnc gives the name QT_QPA_PLATFORM and the value vnc.
    for (const QString& variable : session)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The BUILD= assignment on make's command line points the Makefile at the temporary build
    // folder.
    process.start(QStringLiteral("make"), QStringList{QStringLiteral("--no-print-directory"), QStringLiteral("-C"),
                                                      QStringLiteral(POSTER_SOURCE_DIR)}
                                              + args + QStringList{QStringLiteral("BUILD=") + build});
    // A run longer than 30 seconds fails this expectation, but whatever output was read is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(MakeRun, WithoutAGraphicalSessionSaysSoInOneLineAndBuildsNothing)
{
    // The build path lies inside the temporary directory but is not created here, so whether it
    // exists afterwards shows whether make configured anything.
    QTemporaryDir scratch;
    const QString build = scratch.filePath(QStringLiteral("build"));
    const MakeRun run = make({QStringLiteral("run")}, build, {});
    EXPECT_NE(run.exitCode, 0) << run;
    EXPECT_TRUE(run.out.isEmpty()) << run;
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty piece after the trailing newline, so a single message line
    // counts as exactly one.
    ASSERT_EQ(lines.size(), 1) << run;
    EXPECT_TRUE(lines[0].contains(QStringLiteral("make run needs a graphical session"))) << run;
    EXPECT_FALSE(QDir(build).exists()) << "nothing configured or built";
}

TEST(MakeRun, GoesOnWithASessionAndMakeTestNeedsNone)
{
    QTemporaryDir scratch;
    const QString build = scratch.filePath(QStringLiteral("build"));
    // -n prints the commands without running them: the check let make come to its work.
    const struct {
        const char* what;
        QStringList args;
        QStringList session;
    } cases[] = {
        {"run with DISPLAY", {QStringLiteral("-n"), QStringLiteral("run")}, {QStringLiteral("DISPLAY=:0")}},
        {"run with WAYLAND_DISPLAY", {QStringLiteral("-n"), QStringLiteral("run")},
         {QStringLiteral("WAYLAND_DISPLAY=wayland-0")}},
        {"run on a platform the user chose", {QStringLiteral("-n"), QStringLiteral("run")},
         {QStringLiteral("QT_QPA_PLATFORM=vnc")}},
        {"test without a session", {QStringLiteral("-n"), QStringLiteral("test")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MakeRun run = make(c.args, build, c.session);
        EXPECT_EQ(run.exitCode, 0) << run;
        // The dependency script among the printed commands shows that make got past the session
        // check into the goal's recipe.
        EXPECT_TRUE(run.out.contains(QStringLiteral("scripts/install-deps.sh"))) << run;
        EXPECT_FALSE(run.err.contains(QStringLiteral("graphical session"))) << run;
    }
    // With -n nothing is executed, so the build folder is still absent after all four cases.
    EXPECT_FALSE(QDir(build).exists());
}

// Each goal installs the Debian packages of its own purpose and configures the one build folder as a Release build
// with only the parts it needs: tests for make test, benchmarks for make bench, neither for run and package.
TEST(MakeGoals, SetUpOnlyWhatTheirPurposeNeeds)
{
    QTemporaryDir scratch;
    const QString build = scratch.filePath(QStringLiteral("build"));
    // Per goal, the expected BUILD_TESTING and POSTER_BENCH values and a piece of the goal's last
    // command.
    const struct {
        const char* goal;
        const char* testing;
        const char* bench;
        const char* work;   // the goal's own last command
    } cases[] = {
        {"run", "OFF", "OFF", "../bin/poster"},
        {"test", "ON", "OFF", "ctest"},
        {"bench", "OFF", "ON", "../bin/poster-bench"},
        {"package", "OFF", "OFF", "cpack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal);
        // DISPLAY=:0 is set for every goal so that run passes its session check.
        const MakeRun run = make({QStringLiteral("-n"), QLatin1String(c.goal)}, build, {QStringLiteral("DISPLAY=:0")});
        ASSERT_EQ(run.exitCode, 0) << run;
        // The trailing newline requires the goal name to be the last argument on the script's
        // line.
        EXPECT_TRUE(run.out.contains(QStringLiteral("scripts/install-deps.sh %1\n").arg(QLatin1String(c.goal))))
            << run;
        EXPECT_TRUE(run.out.contains(QStringLiteral("-DCMAKE_BUILD_TYPE=Release"))) << run;
        EXPECT_TRUE(run.out.contains(QStringLiteral("-DBUILD_TESTING=%1").arg(QLatin1String(c.testing)))) << run;
        EXPECT_TRUE(run.out.contains(QStringLiteral("-DPOSTER_BENCH=%1").arg(QLatin1String(c.bench)))) << run;
        EXPECT_TRUE(run.out.contains(QLatin1String(c.work))) << run;
    }
    EXPECT_FALSE(QDir(build).exists());
}

} // namespace
