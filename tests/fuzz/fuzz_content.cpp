#include "fuzz_target.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

std::vector<FuzzTarget>& fuzzTargets()
{
    static std::vector<FuzzTarget> targets;
    return targets;
}

FuzzTargetRegistration::FuzzTargetRegistration(const char* name, FuzzEntry entry)
{
    fuzzTargets().push_back({name, entry});
}

namespace {

// In memory where the system has it: the targets write a file on every run.
QString fuzzContentFolder()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/poster-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/poster-fuzz-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: cannot make a content folder: %s\n", qPrintable(folder.errorString()));
        std::abort();
    }
    return folder.path();
}

} // namespace

void writeFuzzContentFile(const QString& name, QByteArrayView bytes)
{
    const QString folder = fuzzContentFolder();
    if (QDir::currentPath() != folder)
        QDir::setCurrent(folder);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s: %s\n", qPrintable(name), qPrintable(file.errorString()));
        std::abort();
    }
}
