#pragma once
// Texts of the record and of the content files are single-byte Windows-1251.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString fromWin1251(QByteArrayView bytes);

// Characters that Windows-1251 cannot hold become "?".
QByteArray toWin1251(QStringView text);

// A text as a fixed-capacity field of the record keeps it: representable in Windows-1251, cut to capacity characters.
QString recordText(QStringView text, qsizetype capacity);
