#pragma once
// Banks for the tests: built question by question, or drawn from a seeded generator that covers what the base can
// carry; small pictures; a content folder of its own.

#include "bank/question_bank.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <ostream>
#include <random>

// Failures show texts as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline BankQuestion bankQuestion(const QString& text, const QList<BankAnswer>& answers,
                                 std::optional<QString> picture = std::nullopt)
{
    return BankQuestion{text, std::move(picture), answers};
}

inline BankAnswer right(const QString& text) { return {text, true}; }
inline BankAnswer wrong(const QString& text) { return {text, false}; }

inline QByteArray pictureBytes(QColor color, const char* format = "PNG", QSize size = {12, 8})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Questions drawn from a seed: 2 to 5 answers, one to all of them right, pictures now and then; texts with "@", "?",
// "!", GIFT's and HTML's special characters, runs of spaces and tabs inside, long lines. Every question is one the
// base of `form` can carry. With `exchange`, texts also have no space at either end (exchange formats drop it).
class BankGenerator {
public:
    explicit BankGenerator(quint32 seed) : random_(seed) {}

    QuestionBank bank(int count, const BankFileForm& form, bool exchange = false)
    {
        QuestionBank bank;
        bank.form = form;
        for (int i = 0; i < count; ++i)
            bank.questions << question(form, exchange);
        return bank;
    }

    // The picture each generated picture name stands for.
    QList<std::pair<QString, QByteArray>> pictures;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QString words(int count)
    {
        static const QStringList pool{
            QStringLiteral("ток"), QStringLiteral("напряжение"), QStringLiteral("«заземление»"),
            QStringLiteral("до 1000 В"), QStringLiteral("e-mail: a@b.ru"), QStringLiteral("что?"),
            QStringLiteral("стоп!"), QStringLiteral("{фигурные}"), QStringLiteral("a=b"), QStringLiteral("~тильда"),
            QStringLiteral("#решётка"), QStringLiteral("::двоеточия::"), QStringLiteral("\\обратная"),
            QStringLiteral("<b>не тег</b>"), QStringLiteral("&laquo;"), QStringLiteral("\"кавычки\""),
            QStringLiteral("два  пробела"), QStringLiteral("таб\tуляция"), QStringLiteral("[plain]"),
            QStringLiteral("$CATEGORY:"), QStringLiteral("// не комментарий"), QStringLiteral("%50%"),
            QStringLiteral("Ёлка №5"), QStringLiteral("x -> y")};
        QStringList chosen;
        for (int i = 0; i < count; ++i)
            chosen << pool[below(int(pool.size()))];
        return chosen.join(QLatin1Char(' '));
    }

    QString text(int count, const BankFileForm& form, bool exchange)
    {
        QString text = words(count);
        while (text.startsWith(u'?') || text.startsWith(u' '))
            text.remove(0, 1);
        if (text.isEmpty())
            text = QStringLiteral("текст");
        if (!exchange && form.scrambled && below(4) == 0)
            text.prepend(QStringLiteral("  "));
        if (!exchange && below(5) == 0)
            text += QLatin1Char(' ');
        return text;
    }

    BankQuestion question(const BankFileForm& form, bool exchange)
    {
        BankQuestion question;
        question.text = below(10) == 0 ? QString(5000 + below(3000), QChar(u'ж')) : text(1 + below(6), form, exchange);
        if (below(3) == 0) {
            const QString name = QStringLiteral("рис %1.%2").arg(pictures.size() + 1).arg(below(2) ? "png" : "jpg");
            question.picture = name;
            const QColor color = QColor::fromHsv(below(360), 200, 200);
            pictures.append({name, pictureBytes(color, name.endsWith(u"png") ? "PNG" : "JPEG")});
        }
        const int answers = 2 + below(4);
        const int rights = 1 + below(answers);
        for (int i = 0; i < answers; ++i) {
            QString answer = text(1 + below(3), form, exchange);
            if (!exchange && below(6) == 0)
                answer.prepend(u' ');
            question.answers << BankAnswer{answer, i < rights};
        }
        std::shuffle(question.answers.begin(), question.answers.end(), random_);
        // The first answer of a question without a picture is the one line that must not hold "@".
        if (!question.picture)
            question.answers.first().text.replace(u'@', u'*');
        return question;
    }

    std::mt19937 random_;
};
