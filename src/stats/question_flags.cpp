#include "stats/question_flags.h"

#include "testing/answer_order.h"

#include <QStringList>

namespace {

FileAnswers answersWhere(const QuestionFigures& figures, bool right, bool positive)
{
    FileAnswers answers = 0;
    for (const AnswerFigures& answer : figures.answers) {
        if (answer.right != right || !answer.discrimination)
            continue;
        if (positive ? *answer.discrimination > 0 : *answer.discrimination < 0)
            answers |= fileAnswerBit(answer.fileAnswer);
    }
    return answers;
}

} // namespace

QList<RaisedFlag> raisedFlags(const QuestionFigures& figures)
{
    QList<RaisedFlag> flags;
    if (!figures.reliable)
        return flags;
    if (figures.facility >= TooEasyFacility)
        flags.append({QuestionFlag::TooEasy});
    if (figures.facility <= TooHardFacility)
        flags.append({QuestionFlag::TooHard});
    const std::optional<double> index = figures.discriminationIndex;
    if (index && *index < DiscriminatingIndex)
        flags.append({QuestionFlag::NotDiscriminating});
    if (figures.discriminativeEfficiency && *figures.discriminativeEfficiency < EfficientDiscrimination)
        flags.append({QuestionFlag::Dubious});
    const FileAnswers wrongChosenByStrong = answersWhere(figures, false, true);
    if (wrongChosenByStrong != 0 || (index && *index < 0))
        flags.append({QuestionFlag::KeyMayBeWrong, wrongChosenByStrong});
    const FileAnswers rightAvoidedByStrong = answersWhere(figures, true, false);
    if (rightAvoidedByStrong != 0)
        flags.append({QuestionFlag::RightAnswerAvoidedByStrong, rightAvoidedByStrong});
    return flags;
}

QString questionFlagReason(QuestionFlag flag)
{
    switch (flag) {
    case QuestionFlag::TooEasy: return QStringLiteral("слишком лёгкий");
    case QuestionFlag::TooHard: return QStringLiteral("слишком трудный или ошибка в вопросе");
    case QuestionFlag::NotDiscriminating: return QStringLiteral("не различает сильных и слабых");
    case QuestionFlag::Dubious: return QStringLiteral("сомнительный");
    case QuestionFlag::KeyMayBeWrong: return QStringLiteral("ключ может быть неверен");
    case QuestionFlag::RightAnswerAvoidedByStrong: return QStringLiteral("верный ответ редко выбирают сильные");
    }
    return {};
}

QString raisedFlagText(const RaisedFlag& flag)
{
    QStringList answers;
    for (int answer = 1; answer <= MaxAnswers; ++answer)
        if (flag.answers & fileAnswerBit(answer))
            answers.append(QString::number(answer));
    const QString reason = questionFlagReason(flag.flag);
    if (answers.isEmpty())
        return reason;
    const QString noun = answers.size() == 1 ? QStringLiteral("ответ") : QStringLiteral("ответы");
    return reason + QStringLiteral(" (") + noun + QLatin1Char(' ') + answers.join(QStringLiteral(", "))
           + QLatin1Char(')');
}
