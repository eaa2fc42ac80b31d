#pragma once
// Content names are relative to the current folder, as the program reads them from its working folder; a check
// of another folder makes it current for its length.

#include <QDir>
#include <QString>

class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath()), ok_(QDir::setCurrent(folder)) {}
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    bool ok() const { return ok_; }

private:
    QString previous_;
    bool ok_;
};
