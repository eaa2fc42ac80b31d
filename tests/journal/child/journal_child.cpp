// A second program beside a test, for what one process cannot show about another:
//
//   journal_child create FOLDER COUNT NAME
//       prints "ready" and waits for a line on its input; then opens the journal of FOLDER (creating it when
//       missing) and records COUNT finished tests of the surnames NAME1, NAME2, …; prints "recorded COUNT" and exits
//       0, or prints the failure and exits 1.
//   journal_child window FOLDER ANSWERS
//       starts the window on the content folder FOLDER, begins a test and confirms ANSWERS questions; prints
//       "answered ANSWERS" and waits to be killed.

#include "app/main_window.h"
#include "core/poster_error.h"
#include "journal/journal_fixture.h"
#include "journal/local_journal.h"
#include "support/testing_driver.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QTest>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

int create(const QStringList& args)
{
    const QString folder = args.value(0);
    const int count = args.value(1).toInt();
    const QString name = args.value(2);
    // Everything that takes its time is done before: the programs start on the journal together.
    QList<JournalEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries << sampleEntry(name + QString::number(i));
    QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));   // loads the driver
    say(QStringLiteral("ready"));
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    try {
        LocalJournal journal(folder);
        for (const JournalEntry& entry : entries)
            journal.record(entry);
    } catch (const PosterError& error) {
        say(error.text());
        return 1;
    }
    say(QStringLiteral("recorded %1").arg(count));
    return 0;
}

int window(const QStringList& args)
{
    if (!QDir::setCurrent(args.value(0))) {
        say(QStringLiteral("no folder ") + args.value(0));
        return 1;
    }
    const int answers = args.value(1).toInt();
    Dialogs::setScripted(true);
    MainWindow window(QSize(1280, 768));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        say(QStringLiteral("the window did not show"));
        return 1;
    }
    const TestingDriver driver(&window);
    driver.startRun(true);
    for (int k = 1; k <= answers; ++k)
        driver.answer(true);
    if (window.state().screenState != TestingScreen::Answering || !Dialogs::takeShown().isEmpty()) {
        say(QStringLiteral("the test did not go as planned"));
        return 1;
    }
    say(QStringLiteral("answered %1").arg(answers));
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    const QString mode = app.arguments().value(1);
    if (mode == QStringLiteral("create") && args.size() == 3)
        return create(args);
    if (mode == QStringLiteral("window") && args.size() == 2)
        return window(args);
    say(QStringLiteral("usage: journal_child create FOLDER COUNT NAME | window FOLDER ANSWERS"));
    return 2;
}
