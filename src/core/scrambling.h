#pragma once
// Pictures and question bases can be stored scrambled with a one-byte key, so that they cannot be opened and copied
// with ordinary programs. The same routine scrambles and unscrambles.

#include <QByteArray>
#include <QtGlobal>

// XOR of every byte with the key, in place.
void xorBytes(QByteArray& bytes, quint8 key);
