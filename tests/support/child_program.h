#pragma once
// The tests' second program (tests/journal/child) started beside a test: what it says, line by line, and its end.

#include <QProcess>
#include <QString>
#include <QStringList>

class ChildProgram {
public:
    explicit ChildProgram(const QStringList& arguments);
    // Kills it if it still runs.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The next line it prints, empty when none comes within the time.
    QString nextLine(int timeoutMs = 30000);
    void writeLine(const QByteArray& line);
    // Waits for its end; its exit code, or -1 when it did not end within the time.
    int finish(int timeoutMs = 30000);
    // Ends it at once, as a power cut or "kill -9" would, with no chance to tidy up.
    void kill();

private:
    QProcess process_;
};
