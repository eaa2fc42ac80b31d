#pragma once
// Reads a question base file back in the simplest way, to check what the content tool wrote: lines end in CR LF,
// non-empty lines are XOR-ed back when scrambled, then Windows-1251. Any other line break fails the test.

#include "core/win1251.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

struct DecodedBase {
    QStringList lines;
    QList<QByteArray> rawLines;     // as stored, without CR LF
};

inline DecodedBase decodeBaseFile(const QByteArray& file, bool scrambled, quint8 key)
{
    DecodedBase base;
    EXPECT_TRUE(file.isEmpty() || file.endsWith("\r\n"));
    QList<QByteArray> pieces = file.split('\n');
    pieces.removeLast();
    for (QByteArray line : pieces) {
        EXPECT_TRUE(line.endsWith('\r')) << "LF without CR";
        line.chop(1);
        EXPECT_FALSE(line.contains('\r')) << "CR without LF";
        base.rawLines << line;
        if (scrambled)
            for (char& b : line)
                b = char(uchar(b) ^ key);
        base.lines << fromWin1251(line);
    }
    return base;
}
