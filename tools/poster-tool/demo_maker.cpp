#include "demo_maker.h"

#include "demo_poster.h"
#include "demo_print_params.h"
#include "demo_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>

#include <algorithm>

namespace {

// Long enough for another make-demo to finish.
constexpr int LockWaitMs = 120 * 1000;

void report(const QString& text) { QTextStream(stderr) << text << "\n"; }

// A free name beside the target: "<target>.<what>-<n>".
QString freeName(const QString& target, const char* what)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1.%2-%3").arg(target, QLatin1String(what)).arg(n);
        if (!QFileInfo::exists(name))
            return name;
    }
}

// The folder the content is made in; removed with everything in it unless kept. Made with mkdir rather than as a
// temporary folder, so that it gets the permissions of any new folder and not those of a private one.
class BuildFolder {
public:
    explicit BuildFolder(const QString& target)
    {
        for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
            const QString name = freeName(target, "new");
            if (QDir().mkdir(name))
                path_ = name;
        }
    }
    ~BuildFolder()
    {
        if (!path_.isEmpty() && !kept_)
            QDir(path_).removeRecursively();
    }
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

// Folders "<target>.<what>-<n>" beside the target: what a make-demo killed on its way left there.
QStringList leftovers(const QString& target, const char* what)
{
    const QFileInfo info(target);
    const QString prefix = QStringLiteral("%1.%2-").arg(info.fileName(), QLatin1String(what));
    QStringList found;
    for (const QFileInfo& entry : info.dir().entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        const QStringView number = QStringView(name).mid(prefix.size());
        if (name.startsWith(prefix) && !number.isEmpty()
            && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            found << entry.absoluteFilePath();
    }
    return found;
}

void removeLeftovers(const QString& target, const char* what)
{
    for (const QString& folder : leftovers(target, what))
        if (!QDir(folder).removeRecursively())
            report(folder + QStringLiteral(": папку, оставленную прерванной сборкой, не удалось удалить"));
}

// Moves the finished folder into place; an existing target is replaced only once the new folder is there.
bool moveIntoPlace(const QString& made, const QString& target)
{
    if (!QFileInfo::exists(target)) {
        if (QDir().rename(made, target))
            return true;
        report(target + QStringLiteral(": не удалось переименовать в это имя собранную папку"));
        return false;
    }
    if (!QFileInfo(target).isDir()) {
        report(target + QStringLiteral(": это файл, а не папка; он оставлен как был"));
        return false;
    }
    const QString aside = freeName(target, "old");
    if (!QDir().rename(target, aside)) {
        report(target + QStringLiteral(": прежнюю папку не удалось убрать с дороги; она оставлена как была"));
        return false;
    }
    if (!QDir().rename(made, target)) {
        QDir().rename(aside, target);
        report(target + QStringLiteral(": не удалось переименовать в это имя собранную папку; прежняя оставлена"));
        return false;
    }
    if (!QDir(aside).removeRecursively())
        report(aside + QStringLiteral(": прежнюю папку не удалось удалить"));
    return true;
}

} // namespace

int makeDemo(const QString& sourceDir, const QString& outDir)
{
    // The base is checked before anything is made: a source the build cannot carry leaves no folder behind.
    const std::optional<DemoQuestions> questions = prepareDemoQuestions(sourceDir);
    if (!questions)
        return 1;

    const QString target = QDir::cleanPath(QFileInfo(outDir).absoluteFilePath());
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        report(targetInfo.absolutePath() + QStringLiteral(": не удалось создать папку"));
        return 1;
    }
    // One make-demo at a time assembles a folder, so that the folders of a killed one can be told from those of one
    // still at work: they are removed before the new one is made.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs)) {
        report(target + QStringLiteral(": эту папку уже собирает другой запуск make-demo"));
        return 1;
    }
    removeLeftovers(target, "new");
    // Built beside the target, on the same file system, so that the last step is a rename; a failure on the
    // way leaves only this folder, which goes with it.
    BuildFolder made(target);
    if (!made.isValid()) {
        report(target + QStringLiteral(": не удалось создать рядом временную папку"));
        return 1;
    }
    bool ok = writeDemoPoster(sourceDir, made.path());
    ok = ok && writeDemoQuestions(*questions, made.path());
    ok = ok && writeDemoPrintParams(made.path());
    if (!ok || !moveIntoPlace(made.path(), target))
        return 1;
    made.keep();
    // An earlier folder a killed run had moved aside; kept until now, when it may have been the only one.
    removeLeftovers(target, "old");
    return 0;
}
