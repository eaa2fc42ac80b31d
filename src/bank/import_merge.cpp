/*
 * Removes from an import result the questions the bank already holds or that repeat an earlier
 * question of the same file, then appends the rest to the bank. Questions are matched through a
 * key of text and answers that ignores answer order. Bank questions are indexed by that key first.
 * Each imported question is then checked against the bank questions of its key, and after that
 * against the questions of the file already kept.
 */
#include "bank/import_merge.h"

#include "core/poster_error.h"

#include <QMultiHash>
#include <algorithm>

namespace {

// Text and answers in an order of their own, so that the same question in another answer order gives the same key.
QString questionKey(const BankQuestion& question)
{
    // Each answer is prefixed with its rightness before sorting, so answer and flag stay together:
    // B right and A wrong give "+B" and "-A" in either input order.
    QStringList answers;
    for (const BankAnswer& answer : question.answers)
        answers << QLatin1Char(answer.right ? '+' : '-') + answer.text;
    answers.sort();
    return question.text + QChar(0x1F) + answers.join(QChar(0x1E));
}

} // namespace

void dropKnownQuestions(ImportResult& result, const QuestionBank& bank, const QuestionPictureFolders& pictures)
{
    QMultiHash<QString, int> known;
    for (qsizetype i = 0; i < bank.questions.size(); ++i)
        known.insert(questionKey(bank.questions[i]), int(i));
    // A bank picture that fails to read gives nullopt, which never equals the imported bytes, so
    // that bank question counts as different and the imported one is kept.
    const auto bankPicture = [&](int index) -> std::optional<QByteArray> {
        try {
            return pictures.read(*bank.questions[index].picture);
        } catch (const PosterError&) {
            return std::nullopt;
        }
    };

    QMultiHash<QString, qsizetype> taken;
    QList<ImportedQuestion> kept;
    for (ImportedQuestion& imported : result.questions) {
        const QString key = questionKey(imported.question);
        QString repeats;
        for (const int index : known.values(key)) {
            const BankQuestion& there = bank.questions[index];
            if (there.picture.has_value() != imported.picture.has_value())
                continue;
            // Picture presence is equal here, so the bank question has a picture whenever the
            // imported one does; only bytes are compared, not names.
            if (!imported.picture || bankPicture(index) == imported.picture->bytes) {
                repeats = QStringLiteral("уже есть в базе (вопрос %1): не добавлен повторно").arg(index + 1);
                break;
            }
        }
        for (const qsizetype index : taken.values(key)) {
            if (!repeats.isEmpty())
                break;
            // Unlike the bank check, this compares whole ImportedPicture values, name included.
            if (kept[index].picture == imported.picture)
                repeats = QStringLiteral("повторяет вопрос %1 этого файла: не добавлен повторно").arg(kept[index].number);
        }
        if (!repeats.isEmpty()) {
            result.notes.append({ImportNoteKind::Notice, imported.number, imported.line, imported.title, {repeats}});
            continue;
        }
        taken.insert(key, kept.size());
        kept.append(std::move(imported));
    }
    result.questions = kept;
}

void addImportedQuestions(QuestionBank& bank, const QList<ImportedQuestion>& questions,
                          const QuestionPictureFolders& pictures)
{
    for (const ImportedQuestion& imported : questions) {
        BankQuestion question = imported.question;
        if (imported.picture)
            question.picture = pictures.place(*imported.picture);
        bank.questions.append(question);
    }
}
