/*
 * Shows the program's message, question and save-file boxes. In scripted mode it records each text
 * instead and answers from queues filled beforehand. A scripted question takes the front of its
 * queue; an empty queue gives false or an empty name and notes the text as unanswered. setScripted
 * switches modes and clears all queues and records, so answers are enqueued after it. takeShown
 * hands over the texts shown so far.
 */
#include "ui/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

bool Dialogs::scripted_ = false;
std::deque<bool> Dialogs::confirms_;
std::deque<bool> Dialogs::replaces_;
std::deque<QString> Dialogs::saveNames_;
QStringList Dialogs::shown_;
QStringList Dialogs::unanswered_;
Dialogs::SaveRequest Dialogs::lastSaveRequest_;

namespace {

// Answers are used in order. After enqueueing true then false, the first question gets yes, the
// second no, and a third gets false and is noted unanswered.
bool takeAnswer(std::deque<bool>& answers, QStringList& unanswered, const QString& question)
{
    if (answers.empty()) {
        unanswered << question;
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

// A question box whose buttons keep the given texts whatever translation is loaded; true when `yes` was chosen.
bool ask(QWidget* parent, const QString& caption, const QString& text, const QString& yes, const QString& no,
         bool yesIsDefault)
{
    // Ok and Cancel serve only as roles; their texts are replaced, so the result is read from the
    // role, not the text.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Ok)->setText(yes);
    box.button(QMessageBox::Cancel)->setText(no);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Ok : QMessageBox::Cancel);
    // Escape always answers no, whichever button is the default.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

bool Dialogs::confirmExit(QWidget* parent)
{
    const QString text = QStringLiteral("Подтвердите выход из программы");
    if (scripted_) {
        shown_ << text;
        return takeAnswer(confirms_, unanswered_, text);
    }
    // People leave with Esc, then Enter: OK is the default.
    return ask(parent, QStringLiteral("Confirm"), text, QStringLiteral("OK"), QStringLiteral("Cancel"), true);
}

bool Dialogs::confirmReplace(QWidget* parent, const QString& fileName)
{
    const QString text = QStringLiteral("Файл «%1» уже существует.\nЗаменить его?")
                             .arg(QFileInfo(fileName).fileName());
    if (scripted_) {
        shown_ << text;
        return takeAnswer(replaces_, unanswered_, text);
    }
    // The file is an earlier protocol: only a deliberate click replaces it.
    return ask(parent, QStringLiteral("Сохранение протокола"), text, QStringLiteral("Заменить"),
               QStringLiteral("Отмена"), false);
}

void Dialogs::showError(QWidget* parent, const QString& text)
{
    if (scripted_) {
        shown_ << text;
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Ошибка"), text);
}

void Dialogs::showMessage(QWidget* parent, const QString& text)
{
    if (scripted_) {
        shown_ << text;
        return;
    }
    // The box has an empty caption.
    QMessageBox::information(parent, QString(), text);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& folder, const QString& proposedName,
                              const QString& filter)
{
    if (scripted_) {
        // The request is kept even when no name is queued, so the folder, name and filter asked
        // for can be checked afterwards.
        lastSaveRequest_ = {folder, proposedName, filter};
        shown_ << proposedName;
        QString name;
        if (!saveNames_.empty()) {
            name = saveNames_.front();
            saveNames_.pop_front();
        } else {
            unanswered_ << proposedName;
        }
        return name;
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDirectory(folder);
    dialog.selectFile(proposedName);
    // The file dialog itself never asks about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling or selecting nothing gives an empty name, as an unanswered scripted request does.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void Dialogs::enqueueConfirm(bool ok) { confirms_.push_back(ok); }
void Dialogs::enqueueReplace(bool replace) { replaces_.push_back(replace); }
void Dialogs::enqueueSaveFileName(const QString& fileName) { saveNames_.push_back(fileName); }

// Clearing on every switch keeps answers queued for one scripted session from reaching the next.
void Dialogs::setScripted(bool scripted)
{
    scripted_ = scripted;
    confirms_.clear();
    replaces_.clear();
    saveNames_.clear();
    shown_.clear();
    unanswered_.clear();
    lastSaveRequest_ = {};
}

QStringList Dialogs::takeShown()
{
    QStringList shown;
    // Swapping leaves shown_ empty, so each call returns only the texts shown since the previous
    // call.
    shown.swap(shown_);
    return shown;
}
