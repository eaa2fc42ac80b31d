#pragma once
// Additional-information documents in the form word processors write them, at any size: the benchmarks measure
// opening them, the tests compare what the reader makes of a small one.

#include <QByteArray>

// Justified paragraphs of Windows-1251 text in runs of plain, bold and italic words, a bordered table of three
// columns, and two photographs (one PNG, one JPEG) hex-coded with a metafile fallback, as Word stores them. About
// `bytes` long: the pictures take about half of it, the text and the table the rest. The same size gives the same
// bytes every time.
QByteArray wordProcessorDocument(qsizetype bytes);

// `count` short paragraphs of a line each ("№ 1", "№ 2", ...), about 16 bytes apiece.
QByteArray shortParagraphsDocument(int count);
