#pragma once
// The test protocol as a document: every line of it, in order, with its size.

#include "results/pass_rules.h"
#include "rtf/rtf_writer.h"

#include <QLocale>

struct TestRecord;

// The text followed by fill characters up to the width (at most 255); a longer text is never cut.
QString padRight(const QString& text, int width, QChar fill);

// The paragraphs of the protocol of the record's test; testSeconds is the test clock shown in the table.
QList<RtfParagraph> buildProtocol(const TestRecord& record, qint32 testSeconds, const QLocale& locale = QLocale());

// The protocol as the bytes of its file. Its information block names the program and the version that wrote it, so a
// protocol found later says which build made it.
QByteArray protocolFile(const TestRecord& record, qint32 testSeconds, const QString& programVersion,
                        const QLocale& locale = QLocale());
