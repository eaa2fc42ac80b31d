/*
 * XORs every byte in place with one key; a second pass undoes it.
 */
#include "core/scrambling.h"

void xorBytes(QByteArray& bytes, quint8 key)
{
    char* data = bytes.data();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(uchar(data[i]) ^ key);
}
