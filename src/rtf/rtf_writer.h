#pragma once
// Our own RTF writer: a plain RTF 1.x document of bold Courier New paragraphs in Windows-1251.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

struct RtfParagraph {
    QString text;
    int points = 12;

    bool operator==(const RtfParagraph&) const = default;
};

// What a document says about itself; word processors show it among the document's properties.
struct RtfInfo {
    QString title;
    QString comment;
};

// The whole document, one paragraph per entry, each in its own size, with an information block when `info` holds
// anything. The result is 7-bit ASCII.
QByteArray rtfDocument(const QList<RtfParagraph>& paragraphs, const RtfInfo& info = {});

// A text as RTF body text. Whatever the text holds, it stays text: "{", "}" and "\" are escaped, control
// characters are dropped, characters outside Windows-1251 become "?" and the rest are written as \'hh.
QByteArray rtfText(QStringView text);
