// Pictures of the testing module (question pictures, marks, the empty picture), which the image boxes read by their
// extension and else by their content. The first input byte picks the extension the file is named with.
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "fuzz_target.h"

#include <array>

POSTER_FUZZ_TARGET(question_picture)
{
    static const std::array<QString, 6> names = {
        QStringLiteral("Images/q.bmp"), QStringLiteral("Images/q.jpg"), QStringLiteral("Images/q.png"),
        QStringLiteral("Images/q.gif"), QStringLiteral("Images/q.ico"), QStringLiteral("Images/q")};
    if (input.isEmpty())
        return;
    const QString& name = names[uchar(input[0]) % names.size()];
    try {
        const QImage image = decodeContentPicture(input.sliced(1).toByteArray(), name);
        fuzzCheck(!image.isNull(), "a picture read as an empty image");
    } catch (const PosterError&) {
    }
}
