#pragma once
// Saving the protocol of the last test through the save dialog.

#include <QString>
#include <QStringView>

class QWidget;
struct AppState;
struct TestRecord;

// A name for a file inside a chosen folder: no path separators, "..", control characters or characters
// Windows forbids in file names, and no leading or trailing dots or spaces.
QString safeFileName(QStringView name);

// Surname followed by the first letters of the first name and the patronymic (ИвановИП), made safe.
QString proposedProtocolName(const TestRecord& record);

// Asks for a file name in the folder "Result" and writes the protocol of the record's test to that name
// followed by ".rtf", whole or not at all, so a failed write leaves any file of that name as it was.
// A file of that name is replaced only when the user agrees; a cancelled dialog or a refusal writes nothing.
// The start folder is current again afterwards in every case. Throws PosterError naming the file when it cannot
// be written.
void saveProtocol(QWidget* parent, const TestRecord& record, const AppState& state);
