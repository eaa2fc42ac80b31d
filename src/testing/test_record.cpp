/*
 * Stores a text into a fixed-capacity record field through recordText.
 */
#include "testing/test_record.h"

#include "core/win1251.h"

void storeText(QString& field, QStringView text, qsizetype capacity)
{
    field = recordText(text, capacity);
}
