#include "results/save_protocol.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "core/screen_state.h"
#include "results/protocol.h"
#include "results/whole_file.h"
#include "testing/test_record.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ProtocolFolder = QStringLiteral("Result");
const QString ProtocolFilter = QStringLiteral("*.rtf");
const QString ProtocolExtension = QStringLiteral(".rtf");

// The save dialog may change the current folder, and every data path of the program is relative to it.
class StartFolderRestorer {
public:
    StartFolderRestorer(QWidget* parent, const QString& startFolder) : parent_(parent), startFolder_(startFolder) {}
    StartFolderRestorer(const StartFolderRestorer&) = delete;
    StartFolderRestorer& operator=(const StartFolderRestorer&) = delete;

    ~StartFolderRestorer()
    {
        // No start folder is recorded when the start-up stopped early; then there is nothing to go back to.
        if (!startFolder_.isEmpty() && !QDir::setCurrent(startFolder_)) {
            Dialogs::showError(parent_,
                               PosterError::file(startFolder_, QStringLiteral("папка недоступна")).text());
        }
    }

private:
    QWidget* parent_;
    QString startFolder_;
};

bool forbiddenInFileName(QChar ch)
{
    return !ch.isPrint() || QStringView(u"/\\:*?\"<>|").contains(ch);
}

} // namespace

QString safeFileName(QStringView name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar ch : name) {
        if (!forbiddenInFileName(ch))
            safe += ch;
    }
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QString());
    const auto trimmable = [](QChar ch) { return ch == QLatin1Char('.') || ch.isSpace(); };
    qsizetype begin = 0;
    qsizetype end = safe.size();
    while (begin < end && trimmable(safe[begin]))
        ++begin;
    while (end > begin && trimmable(safe[end - 1]))
        --end;
    return safe.mid(begin, end - begin);
}

QString proposedProtocolName(const TestRecord& record)
{
    return safeFileName(record.surname + record.firstName.left(1) + record.patronymic.left(1));
}

void saveProtocol(QWidget* parent, const TestRecord& record, const AppState& state)
{
    const StartFolderRestorer restorer(parent, state.startFolder);
    const QString chosen = Dialogs::saveFileName(parent, QDir::current().absoluteFilePath(ProtocolFolder),
                                                 proposedProtocolName(record), ProtocolFilter);
    if (chosen.isEmpty())
        return;
    // Two people of the same surname and initials get the same proposed name: an earlier protocol goes only when
    // the user says so.
    const QString fileName = chosen + ProtocolExtension;
    if (QFileInfo::exists(fileName) && !Dialogs::confirmReplace(parent, fileName))
        return;
    writeFileWhole(fileName, protocolFile(record, state.testSeconds, ProgramVersion));
}
