#include "support/child_program.h"

ChildProgram::ChildProgram(const QStringList& arguments)
{
    // What it has to say it prints; Qt's own remarks about the platform would only bury the test's output.
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral(POSTER_BIN_DIR "/journal_child"), arguments);
}

ChildProgram::~ChildProgram()
{
    if (process_.state() != QProcess::NotRunning)
        kill();
}

QString ChildProgram::nextLine(int timeoutMs)
{
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(timeoutMs))
            return {};
    }
    return QString::fromLocal8Bit(process_.readLine()).trimmed();
}

void ChildProgram::writeLine(const QByteArray& line) { process_.write(line + '\n'); }

int ChildProgram::finish(int timeoutMs)
{
    if (!process_.waitForFinished(timeoutMs))
        return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void ChildProgram::kill()
{
    process_.kill();
    process_.waitForFinished(30000);
}
