/*
 * Parses the tool's output lines into findings and splits them into faults and warnings for tests
 * to count and inspect; outputOf renders the whole output for assertion messages.
 */
#pragma once
// The findings of a poster-tool command read back from its output lines.

#include "tool_report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

struct ToolFinding {
    QString file;
    int line = 0;       // 0: the whole file
    bool fault = false;
    QString text;
};

inline std::vector<ToolFinding> findingsOf(const ToolResult& result)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+?)(?::(\\d+))?: (ошибка|предупреждение): (.*)$"));
    std::vector<ToolFinding> findings;
    for (const QString& line : result.lines) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            findings.push_back({match.captured(1), match.captured(2).toInt(), match.captured(3) == u"ошибка",
                                match.captured(4)});
    }
    return findings;
}

// Each call parses the whole output again, as does warningsOf.
inline std::vector<ToolFinding> faultsOf(const ToolResult& result)
{
    std::vector<ToolFinding> faults;
    for (const ToolFinding& finding : findingsOf(result))
        if (finding.fault)
            faults.push_back(finding);
    return faults;
}

inline std::vector<ToolFinding> warningsOf(const ToolResult& result)
{
    std::vector<ToolFinding> warnings;
    for (const ToolFinding& finding : findingsOf(result))
        if (!finding.fault)
            warnings.push_back(finding);
    return warnings;
}

// The whole output, for failure messages.
inline std::string outputOf(const ToolResult& result)
{
    return QStringLiteral("exit %1\n").arg(result.exitCode).toStdString()
           + result.lines.join(QLatin1Char('\n')).toStdString();
}
