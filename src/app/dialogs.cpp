/*
 * Wraps the program's message boxes and save dialog so they can be scripted. In scripted mode
 * nothing is shown: each call adds its text to a record, confirmations and file names come from
 * queues filled beforehand, and the last save request's parameters are kept. setScripted should
 * come before any enqueueing, because it also empties the queues, the record and the kept request.
 * takeShown hands over the recorded texts and empties the record. In normal mode the calls open
 * Qt's modal dialogs.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

bool Dialogs::scripted_ = false;
std::deque<bool> Dialogs::confirms_;
std::deque<QString> Dialogs::saveNames_;
QStringList Dialogs::shown_;
Dialogs::SaveRequest Dialogs::lastSaveRequest_;

bool Dialogs::confirmExit(QWidget* parent)
{
    const QString text = QStringLiteral("Подтвердите выход из программы");
    if (scripted_) {
        shown_ << text;
        // An empty queue counts as Cancel, so a script that queued too few answers gets false
        // instead of an error.
        bool ok = !confirms_.empty() && confirms_.front();
        if (!confirms_.empty())
            confirms_.pop_front();
        return ok;
    }
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel)
           == QMessageBox::Ok;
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
    QMessageBox::information(parent, QString(), text);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& folder, const QString& proposedName,
                              const QString& filter)
{
    if (scripted_) {
        // Folder and filter are kept only here; the proposed name also goes into the shown record.
        lastSaveRequest_ = {folder, proposedName, filter};
        shown_ << proposedName;
        QString name;
        // With no queued name, the empty result matches what a cancelled real dialog returns.
        if (!saveNames_.empty()) {
            name = saveNames_.front();
            saveNames_.pop_front();
        }
        return name;
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDirectory(folder);
    dialog.selectFile(proposedName);
    // Overwrites an existing file without Qt's own question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancel, or an accepted dialog with nothing selected, both give an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void Dialogs::enqueueConfirm(bool ok) { confirms_.push_back(ok); }
void Dialogs::enqueueSaveFileName(const QString& fileName) { saveNames_.push_back(fileName); }

void Dialogs::setScripted(bool scripted)
{
    scripted_ = scripted;
    confirms_.clear();
    saveNames_.clear();
    shown_.clear();
    lastSaveRequest_ = {};
}

QStringList Dialogs::takeShown()
{
    QStringList shown;
    // The swap returns the record and leaves it empty for the next check.
    shown.swap(shown_);
    return shown;
}
