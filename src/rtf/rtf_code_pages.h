#pragma once
// The single-byte code pages RTF text may be written in, with Windows-1251 as the fallback.

#include <QByteArrayView>
#include <QString>

inline constexpr int FallbackCodePage = 1251;

// The code page of an RTF font character set (\fcharsetN), or 0 for "the document's own" (ANSI, default, symbol).
int codePageOfCharset(int charset);

// The bytes as text in the code page; a code page this reader cannot decode is read as Windows-1251.
// Control bytes other than tab are dropped.
void appendDecoded(QString& text, QByteArrayView bytes, int codePage);
