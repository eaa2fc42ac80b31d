#pragma once
// The tester and the organisation printed on every protocol, from "ResultPrintParams.ini".

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QWidget;
struct TestRecord;

// One key of section RESULT_PRINT as a file holds it: absent, or its value as text.
struct PrintParam {
    const char* key;
    qsizetype capacity;                 // characters the record keeps
    std::optional<QString> value;
};

// The four keys, in the order they are read, from the bytes of a print parameters file.
std::vector<PrintParam> readPrintParams(const QByteArray& file);

// Reads section RESULT_PRINT of the current folder's print parameters into the record's tester and
// organisation fields, each cut to its capacity; a key that is not there gives an empty field. Without the
// file it says so in a message box and leaves the fields as they are.
void LoadPrintParams(QWidget* parent, TestRecord& record);
