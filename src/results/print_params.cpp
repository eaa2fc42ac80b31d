#include "results/print_params.h"

#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "testing/test_record.h"
#include "ui/dialogs.h"

#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <ini.h>

namespace {

const QString FileName = QStringLiteral("ResultPrintParams.ini");
constexpr char SectionName[] = "RESULT_PRINT";

struct PrintKey {
    const char* name;
    QString TestRecord::*field;
    qsizetype capacity;
};

const std::array<PrintKey, 4> Keys = {{
    {"SURNAME", &TestRecord::testerSurname, TestRecord::NameCapacity},
    {"NAME", &TestRecord::testerFirstName, TestRecord::NameCapacity},
    {"PATNAME", &TestRecord::testerPatronymic, TestRecord::NameCapacity},
    {"ORGANIZATION_NAME", &TestRecord::organization, TestRecord::OrganizationCapacity},
}};

// inih takes "name:value" for a pair and " ;" for the start of a comment, where print parameter files written
// for the program hold them as plain text; these bytes stand in for ':' and ';' while inih reads.
constexpr char ColonStandIn = '\x01';
constexpr char SemicolonStandIn = '\x02';

// The bytes inih reads: Windows-1251, the encoding a file without UTF-8 is read in. Values are cut to the record's
// capacities in characters, so reading a single-byte text keeps inih's line limit the same for every encoding.
QByteArray asWin1251(const QByteArray& file)
{
    const PrintParamsText decoded = decodePrintParams(file);
    return decoded.encoding == PrintParamsEncoding::Windows1251 ? file : toWin1251(decoded.text);
}

// Stand-in bytes already in the file are dropped, so that they never come out as ':' or ';'.
QByteArray withStandIns(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char byte : text) {
        if (byte == ColonStandIn || byte == SemicolonStandIn)
            continue;
        out += byte == ':' ? ColonStandIn : byte == ';' ? SemicolonStandIn : byte;
    }
    return out;
}

QByteArray withoutStandIns(QByteArray text)
{
    return text.replace(ColonStandIn, ':').replace(SemicolonStandIn, ';');
}

struct LineSource {
    QByteArray text;
    qsizetype position = 0;
};

// Gives inih one line at a time. A line longer than inih's buffer is cut and its rest dropped: inih would
// read the rest as a line of its own, which could look like another key.
char* nextLine(char* buffer, int size, void* stream)
{
    auto* source = static_cast<LineSource*>(stream);
    if (source->position >= source->text.size() || size < 1)
        return nullptr;
    const qsizetype newline = source->text.indexOf('\n', source->position);
    const qsizetype end = newline < 0 ? source->text.size() : newline + 1;
    const qsizetype kept = std::min<qsizetype>(end - source->position, size - 1);
    std::memcpy(buffer, source->text.constData() + source->position, size_t(kept));
    buffer[kept] = '\0';
    source->position = end;
    return buffer;
}

// The values of some keys of one section, each absent until the file gives it.
struct SectionValues {
    const char* section;
    std::vector<const char*> keys;
    std::vector<std::optional<QByteArray>> values;
};

// Names match without regard to letter case; the first value of a key counts, as in files the program always read.
int takeValue(void* user, const char* section, const char* name, const char* value)
{
    auto& wanted = *static_cast<SectionValues*>(user);
    if (qstricmp(QByteArray(section).trimmed().constData(), wanted.section) != 0)
        return 1;
    for (std::size_t i = 0; i < wanted.keys.size(); ++i) {
        if (qstricmp(name, wanted.keys[i]) == 0 && !wanted.values[i])
            wanted.values[i] = withoutStandIns(value);
    }
    return 1;
}

std::vector<std::optional<QByteArray>> readSection(const QByteArray& file, const char* section,
                                                   std::vector<const char*> keys)
{
    LineSource source{withStandIns(asWin1251(file))};
    SectionValues wanted{section, std::move(keys), {}};
    wanted.values.resize(wanted.keys.size());
    // inih reports the first malformed line and reads on; such lines are skipped, as Windows INI readers skip them.
    ini_parse_stream(nextLine, &source, takeValue, &wanted);
    return wanted.values;
}

std::vector<std::optional<QByteArray>> readPrintValues(const QByteArray& file)
{
    std::vector<const char*> names;
    for (const PrintKey& key : Keys)
        names.push_back(key.name);
    return readSection(file, SectionName, names);
}

} // namespace

PrintParamsText decodePrintParams(const QByteArray& file)
{
    if (const auto encoding = QStringConverter::encodingForData(file)) {
        QStringDecoder decoder(*encoding);
        return {PrintParamsEncoding::ByteOrderMark,
                QStringLiteral("%1 с меткой порядка байтов").arg(QLatin1String(QStringConverter::nameForEncoding(*encoding))),
                decoder.decode(file)};
    }
    const bool ascii = std::all_of(file.begin(), file.end(), [](char byte) { return uchar(byte) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(file);
        if (!utf8.hasError())
            return {PrintParamsEncoding::Utf8, QStringLiteral("UTF-8"), text};
    }
    return {PrintParamsEncoding::Windows1251,
            ascii ? QStringLiteral("Windows-1251 (только знаки ASCII, как и в UTF-8)") : QStringLiteral("Windows-1251"),
            fromWin1251(file)};
}

std::vector<PrintParam> readPrintParams(const QByteArray& file)
{
    const auto values = readPrintValues(file);
    std::vector<PrintParam> params;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        params.push_back({Keys[i].name, Keys[i].capacity,
                          values[i] ? std::optional<QString>(fromWin1251(*values[i])) : std::nullopt});
    return params;
}

void loadPrintParams(QWidget* parent, TestRecord& record)
{
    if (!contentFileExists(FileName)) {
        Dialogs::showMessage(parent, QStringLiteral("Не найден файл ResultPrintParams.ini"));
        return;
    }
    const std::vector<PrintParam> params = readPrintParams(readContentFile(FileName));
    for (std::size_t i = 0; i < Keys.size(); ++i)
        storeText(record.*Keys[i].field, params[i].value.value_or(QString()), Keys[i].capacity);
}

std::optional<JournalServer> readJournalServer(const QByteArray& file)
{
    const auto values = readSection(file, "JOURNAL", {"HOST", "PORT", "DATABASE", "USER"});
    const auto text = [&](std::size_t i) { return values[i] ? fromWin1251(*values[i]) : QString(); };
    JournalServer server{text(0), JournalServer::DefaultPort, text(2), text(3)};
    if (server.host.isEmpty())
        return std::nullopt;
    if (values[1] && !values[1]->isEmpty()) {
        bool number = false;
        const int port = text(1).toInt(&number);
        if (!number || port < 1 || port > 65535)
            throw PosterError::file(FileName, QStringLiteral("в разделе [JOURNAL] PORT=%1 — не номер порта (1…65535)")
                                                  .arg(text(1)));
        server.port = port;
    }
    return server;
}

std::optional<JournalServer> loadJournalServer()
{
    if (!contentFileExists(FileName))
        return std::nullopt;
    return readJournalServer(readContentFile(FileName));
}
