#pragma once
// Reads back the paragraphs of an RTF document, as far as the protocol needs: groups, \par, \fsN,
// \'hh, the escaped "{", "}", "\" and the skipped font table and information block. Enough to see what a word processor shows.

#include "rtf/rtf_writer.h"

#include <QByteArray>
#include <QList>

struct ReadBack {
    QList<RtfParagraph> paragraphs;
    bool balanced = false;         // every group closed, none closed too often, one outer group
    QByteArray trailingText;       // text after the last \par, which a writer should not leave
    QList<QByteArray> words;       // every control word met outside the font table, in order
};

ReadBack readBack(const QByteArray& rtf);
