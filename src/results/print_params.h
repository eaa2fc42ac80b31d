#pragma once
// The tester and the organisation printed on every protocol, from "ResultPrintParams.ini".

class QWidget;
struct TestRecord;

// Reads section RESULT_PRINT of the current folder's print parameters into the record's tester and
// organisation fields, each cut to its capacity; a key that is not there gives an empty field. Without the
// file it says so in a message box and leaves the fields as they are.
void LoadPrintParams(QWidget* parent, TestRecord& record);
