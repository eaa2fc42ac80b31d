#pragma once
// A throw-away content folder made current for the length of a test.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& contentName) const;
    void write(const QString& contentName, const QByteArray& bytes) const;
    // Every folder and file of `folder` copied in. Tests that run the program on the demo content (DemoFolder) work
    // on a copy: what the program writes there (the results journal, protocols) must not reach the demo `make run`
    // shows.
    void copyFrom(const QString& folder) const;
    // Writes a picture under a base name in the form the program is built to read.
    void writePicture(const QString& baseName, const QImage& image) const;
    // Every page picture, the background, the mark pictures, the empty picture, the print parameters,
    // the Result folder and a question base of 12 questions.
    void writeMinimalContent() const;
    // The question base the built-in settings name, with `count` questions: question k reads "Вопрос k", has
    // 2 to 5 answers, and each answer text begins with "Верно" or "Неверно"; odd questions have one correct answer,
    // even ones two. Question `withoutSecondAnswer` has its first answer only: it cannot be read.
    void writeQuestionBase(int count, int withoutSecondAnswer = 0) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The demo content `make demo` makes; tests read it in place and run the program on a copy (copyFrom).
inline const QString DemoFolder = QStringLiteral(POSTER_DEMO_DIR);

// The text of the base writeQuestionBase writes, one line per "\n".
QString questionBaseText(int count, int withoutSecondAnswer = 0);

// Pictures of the minimal content are small: encoding 58 page-sized PNGs would dominate every window test.
inline constexpr QSize MinimalPictureSize{16, 16};

// The colour of page `page` in the minimal content.
QColor pageColor(int page);

// A page-sized picture filled with one colour, so tests can tell pictures apart.
QImage solidPicture(QColor color, QSize size = {1280, 748});
