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

enum class PrintParamsEncoding { Windows1251, Utf8, ByteOrderMark };

struct PrintParamsText {
    PrintParamsEncoding encoding;
    QString encodingName;   // as the content check names it
    QString text;
};

// How a print parameters file is read. A byte order mark names its encoding. Otherwise a file that is valid UTF-8
// and holds a byte above 127 is UTF-8, as a Linux editor saves it: Russian text in Windows-1251 is practically never
// valid UTF-8 by chance. Every other file is Windows-1251, as the file was always read.
PrintParamsText decodePrintParams(const QByteArray& file);

// The four keys, in the order they are read, from the bytes of a print parameters file. Characters that
// Windows-1251 cannot hold come out as "?", as the record would store them.
std::vector<PrintParam> readPrintParams(const QByteArray& file);

// Reads section RESULT_PRINT of the current folder's print parameters into the record's tester and
// organisation fields, each cut to its capacity; a key that is not there gives an empty field. Without the
// file it says so in a message box and leaves the fields as they are.
void loadPrintParams(QWidget* parent, TestRecord& record);

// The central journal a classroom shares: a PostgreSQL server named in section JOURNAL of the print parameters.
// The password is never part of it: libpq takes it from ~/.pgpass or the file PGPASSFILE names.
struct JournalServer {
    static constexpr int DefaultPort = 5432;
    QString host;       // a host name or address; starting with "/", the folder of the server's local socket
    int port = DefaultPort;
    QString database;   // empty: libpq's default, the user's name
    QString user;       // empty: libpq's default, the name of the user running the program
    bool operator==(const JournalServer&) const = default;
};

// Section JOURNAL (keys HOST, PORT, DATABASE, USER) read by the rules of section RESULT_PRINT; no server without
// a HOST. A PORT that is not a port number throws PosterError, since the journal would otherwise go elsewhere.
std::optional<JournalServer> readJournalServer(const QByteArray& file);

// The same from the current folder's print parameters; no server when there is no such file.
std::optional<JournalServer> loadJournalServer();
