#pragma once
// What a command of the content tool says: one line per finding, "FILE:LINE: ошибка: ..." or
// "FILE: предупреждение: ...", and the counts that decide the exit code.

#include <QString>
#include <QStringList>

struct ToolResult {
    int exitCode = 0;
    QStringList lines;
};

class Report {
public:
    // line 0: the finding concerns the whole file.
    void fault(const QString& file, int line, const QString& text);
    void warning(const QString& file, int line, const QString& text);
    void fault(const QString& file, const QString& text) { fault(file, 0, text); }
    void warning(const QString& file, const QString& text) { warning(file, 0, text); }
    void note(const QString& text) { lines_ << text; }

    int faults() const { return faults_; }
    int warnings() const { return warnings_; }
    const QStringList& lines() const { return lines_; }
    // Exit code 1 when there is a fault, else 0.
    ToolResult result() const { return {faults_ > 0 ? 1 : 0, lines_}; }

private:
    void add(const QString& file, int line, const QString& severity, const QString& text);

    QStringList lines_;
    int faults_ = 0;
    int warnings_ = 0;
};

// "ошибок 2, предупреждений 1".
QString countsText(int faults, int warnings);
