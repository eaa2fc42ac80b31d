#pragma once
// Every modal box of the program goes through here, so that tests can answer them in advance
// and read what was shown instead of blocking on a real dialog.

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

class Dialogs {
public:
    // The exit confirmation; true means OK. Enter answers OK, Esc Cancel.
    static bool confirmExit(QWidget* parent);
    // Whether the existing file `fileName` may be replaced; Enter and Esc both keep it.
    static bool confirmReplace(QWidget* parent, const QString& fileName);
    // The general error box of every event handler.
    static void showError(QWidget* parent, const QString& text);
    // A plain message box with an OK button.
    static void showMessage(QWidget* parent, const QString& text);
    // A save dialog; returns the chosen file name, or an empty text when cancelled.
    static QString saveFileName(QWidget* parent, const QString& folder, const QString& proposedName,
                                const QString& filter);

    // Test hooks: queued answers are used instead of showing a dialog, and every box shown is recorded.
    static void enqueueConfirm(bool ok);
    // Answers of confirmReplace; with none queued a file is kept.
    static void enqueueReplace(bool replace);
    static void enqueueSaveFileName(const QString& fileName);
    // Switches the test hooks on or off; either way every queue, record and request is emptied.
    static void setScripted(bool scripted);
    static QStringList takeShown();
    // What a test left behind, read without taking it: the boxes shown and not yet taken, the answers queued and not
    // used, and the questions asked with no answer queued (answered as cancelled, or with the file kept).
    static QStringList shown() { return shown_; }
    static int pendingConfirms() { return int(confirms_.size()); }
    static int pendingReplaces() { return int(replaces_.size()); }
    static int pendingSaveFileNames() { return int(saveNames_.size()); }
    static QStringList unanswered() { return unanswered_; }
    // What the last save dialog was asked to show.
    struct SaveRequest {
        QString folder;
        QString proposedName;
        QString filter;
    };
    static SaveRequest lastSaveRequest() { return lastSaveRequest_; }

private:
    static bool scripted_;
    static std::deque<bool> confirms_;
    static std::deque<bool> replaces_;
    static std::deque<QString> saveNames_;
    static QStringList shown_;
    static QStringList unanswered_;
    static SaveRequest lastSaveRequest_;
};
