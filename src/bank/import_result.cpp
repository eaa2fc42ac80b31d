/*
 * Judges an import result and words its report. Notes of kind Notice never spoil whole(), the
 * report gives one line per note followed by a closing count, and the exit code follows whole().
 */
#include "bank/import_result.h"

#include <QSet>
#include <algorithm>

bool ImportResult::whole() const
{
    return std::none_of(notes.begin(), notes.end(),
                        [](const ImportNote& note) { return note.kind != ImportNoteKind::Notice; });
}

namespace {

// Builds lines such as "Строка 5, вопрос 3, «title»: не принят: reason; reason". A zero line or
// question and an empty title are left out; with all three absent, the line starts with the kind,
// or with the reasons for a Notice.
QString noteText(const ImportNote& note)
{
    QStringList place;
    if (note.line > 0)
        place << QStringLiteral("строка %1").arg(note.line);
    if (note.question > 0)
        place << QStringLiteral("вопрос %1").arg(note.question);
    if (!note.title.isEmpty())
        place << QStringLiteral("«%1»").arg(note.title);
    QString what;
    switch (note.kind) {
    case ImportNoteKind::Changed: what = QStringLiteral("принят с изменениями: "); break;
    case ImportNoteKind::Dropped: what = QStringLiteral("не принят: "); break;
    case ImportNoteKind::Notice: break;
    }
    QString text = place.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return (text.isEmpty() ? QString() : text + QStringLiteral(": ")) + what + note.reasons.join(QStringLiteral("; "));
}

} // namespace

QStringList importReport(const ImportResult& result)
{
    QStringList lines;
    // The sets count each question once however many notes it has: for 10 read, 2 changed and 1
    // dropped, the summary gives 7 as they were.
    QSet<int> changed;
    QSet<int> dropped;
    for (const ImportNote& note : result.notes) {
        lines << noteText(note);
        if (note.kind == ImportNoteKind::Changed)
            changed.insert(note.question);
        else if (note.kind == ImportNoteKind::Dropped)
            dropped.insert(note.question);
    }
    lines << QStringLiteral("Вопросов в файле: %1; приняты как есть: %2, с изменениями: %3, не приняты: %4; "
                            "к добавлению в базу: %5.")
                 .arg(result.questionsRead)
                 .arg(result.questionsRead - changed.size() - dropped.size())
                 .arg(changed.size())
                 .arg(dropped.size())
                 .arg(result.questions.size());
    return lines;
}

int importExitCode(const ImportResult& result) { return result.whole() ? 0 : 1; }
