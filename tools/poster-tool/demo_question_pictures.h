#pragma once
// The pictures of the demo question base, drawn rather than stored, and the screen's fixed pictures.

#include <QImage>
#include <span>

struct DemoQuestionPicture {
    const char* fileName;   // as the question base refers to it; the extension chooses the file format
    QImage (*draw)();
};

std::span<const DemoQuestionPicture> demoQuestionPictures();
// The drawing for a file name, or nullptr.
const DemoQuestionPicture* findDemoQuestionPicture(const QString& fileName);

// Shown in place of a question's picture when it has none: exactly the size of the picture box.
QImage emptyQuestionPicture();
// The 40 x 40 mark pictures of a marked and an unmarked answer.
QImage markedAnswerPicture();
QImage unmarkedAnswerPicture();
