/*
 * Checks readRtf, which replaces a QTextDocument's content with what it reads from RTF bytes and
 * reports unreadable input as a PosterError naming the file. Input comes either from fixture files
 * or from short snippets that rtf() wraps in a minimal header. Helpers such as paragraphsOf,
 * charFormatOf, tablesOf and imagesOf then read the text, formats, tables and pictures back out of
 * the document. Pictures are made at run time by testPicture and encoded, and hexOf lays their
 * bytes out in lines. The last tests feed absurd, broken and very large input and bound the
 * processor time each read may take.
 */
#include "core/poster_error.h"
#include "rtf/rtf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <ostream>

// googletest finds PrintTo by argument-dependent lookup, so the overload must live in the
// namespace that declares QString. These macros open and close Qt's namespace, which is empty
// unless Qt was built inside one.
QT_BEGIN_NAMESPACE
// Readable failures: texts as text, not as code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// This is only the name used in error messages; no bytes are ever read from this path.
const QString FileName = QStringLiteral("AddInfo/AddInfo.rtf");

// A missing fixture throws instead of returning empty bytes. googletest then reports the test as
// failed with this message, instead of running the checks against an empty document.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(POSTER_FIXTURES_DIR "/rtf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing fixture ") + name);
    return file.readAll();
}

// The document's text with paragraphs on lines; unlike toPlainText it keeps non-breaking spaces.
QString textOf(const QTextDocument& document)
{
    // toRawText leaves U+2028 line separators and U+FFFC object marks as they are. Only paragraph
    // separators become newlines, so "a\par b" reads "a\nb".
    return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QStringList paragraphsOf(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs;
}

// QTextDocument::find returns a null cursor when the text is absent. The failure is recorded but
// the test goes on, so callers must check isNull before using the cursor.
QTextCursor find(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << "not in the document: " << text.toStdString();
    return found;
}

// The character format of the first character of the text.
QTextCharFormat charFormatOf(const QTextDocument& document, const QString& text)
{
    QTextCursor cursor = find(document, text);
    if (cursor.isNull())
        return {};
    // A cursor's charFormat is the format of the character just before its position. Moving one
    // past the start of the match therefore reads the first matched character, not whatever
    // precedes the match.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

QTextBlockFormat blockFormatOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor cursor = find(document, text);
    return cursor.isNull() ? QTextBlockFormat() : cursor.blockFormat();
}

// One picture as the document holds it: the decoded resource, and the size the image format asks
// it to be shown at, which may differ from its pixel size.
struct ShownImage {
    QImage image;
    QSizeF size;
};

QList<ShownImage> imagesOf(const QTextDocument& document)
{
    QList<ShownImage> images;
    // QTextBlock::next walks every block in document order, table cells included, so pictures
    // inside cells are found too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // The image format's name is the key under which the picture was stored as a document
            // resource. width and height read 0 when the format sets none.
            images << ShownImage{document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>(),
                                 QSizeF(image.width(), image.height())};
        }
    }
    return images;
}

// Collects only tables directly under the root frame; a table inside another frame or inside a
// cell is not counted.
QList<QTextTable*> tablesOf(const QTextDocument& document)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    return tables;
}

QList<QStringList> cellTexts(const QTextTable& table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columns(); ++c) {
            // Selecting from a cell's first to its last position takes all of its paragraphs.
            // selectedText joins them with U+2029, which is turned into '\n', so a two-paragraph
            // cell compares as "one\ntwo".
            QTextCursor cursor = table.cellAt(r, c).firstCursorPosition();
            cursor.setPosition(table.cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
            row << cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        }
        rows << row;
    }
    return rows;
}

QByteArray hexOf(const QByteArray& bytes)
{
    QByteArray hex = bytes.toHex();
    // Breaks the hex after every 64 bytes (128 digits). Each insertion adds two characters, so the
    // stride is 130: a 300-digit string gets breaks before digits 128 and 258.
    for (qsizetype at = 128; at < hex.size(); at += 130)
        hex.insert(at, "\r\n"); // writers break picture data into lines
    return hex;
}

QImage testPicture()
{
    // A 7 by 5 picture of one colour except for a blue top-left pixel. The picture test samples
    // pixel (6,4), the opposite corner.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    image.setPixel(0, 0, qRgb(0, 0, 255));
    return image;
}

QByteArray encoded(const QImage& image, const char* format, const QByteArray& comment = {})
{
    QImage copy = image;
    // A non-empty comment is stored as a text entry in the saved image. The PNG test uses this to
    // put RTF syntax characters into the picture bytes.
    if (!comment.isEmpty())
        copy.setText(QStringLiteral("Comment"), QString::fromLatin1(comment));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving through a QBuffer fills bytes directly. If the format cannot be written, the array
    // stays empty.
    copy.save(&buffer, format);
    return bytes;
}

QByteArray rtf(const QByteArray& body)
{
    // Every snippet gets the same header: code page 1251 and one Arial font with charset 204. The
    // space after \pard ends that control word so it is not read as text.
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\pard " + body + "}";
}

TEST(ReadRtf, WordPadDocument)
{
    QTextDocument document;
    readRtf(fixture("wordpad.rtf"), document, FileName);

    // The trailing empty string is the last, empty paragraph after the signature.
    EXPECT_EQ(paragraphsOf(document),
              QStringList({QStringLiteral("Правила электробезопасности"),
                           QStringLiteral("Работы в электроустановках выполняются по наряду, распоряжению или в "
                                          "порядке текущей эксплуатации."),
                           QStringLiteral("Внимание! Не прикасайтесь к токоведущим частям."),
                           QStringLiteral("·\tПервый пункт"), QStringLiteral("·\tВторой пункт"),
                           QStringLiteral("Учебный центр"), QString()}));

    const QTextCharFormat heading = charFormatOf(document, QStringLiteral("Правила"));
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 14.0);
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList(QStringLiteral("Calibri")));
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("Правила")).alignment(), Qt::AlignHCenter);

    const QTextCharFormat plain = charFormatOf(document, QStringLiteral("выполняются"));
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 11.0);
    EXPECT_EQ(charFormatOf(document, QStringLiteral("по наряду")).fontWeight(), QFont::Bold);
    const QTextCharFormat italic = charFormatOf(document, QStringLiteral("распоряжению"));
    EXPECT_TRUE(italic.fontItalic());
    EXPECT_EQ(italic.fontWeight(), QFont::Normal);
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("выполняются")).alignment(), Qt::AlignJustify);
    // Margins in twips come out divided by 15, the number of twips per pixel at 96 dpi: 200
    // becomes 13.33 and 720 becomes 48.
    EXPECT_DOUBLE_EQ(blockFormatOf(document, QStringLiteral("выполняются")).bottomMargin(), 200 / 15.0);

    EXPECT_EQ(charFormatOf(document, QStringLiteral("Внимание")).foreground().color(), QColor(255, 0, 0));
    // The text after the red word carries no foreground brush at all, rather than an explicit
    // default colour.
    EXPECT_FALSE(charFormatOf(document, QStringLiteral("Не прикасайтесь")).hasProperty(QTextFormat::ForegroundBrush));

    const QTextBlockFormat item = blockFormatOf(document, QStringLiteral("Второй пункт"));
    EXPECT_DOUBLE_EQ(item.leftMargin(), 720 / 15.0);
    // A first-line indent of -360 twips gives -24, which pulls the bullet 24 pixels left of the
    // 48-pixel margin.
    EXPECT_DOUBLE_EQ(item.textIndent(), -360 / 15.0);

    const QTextCharFormat signature = charFormatOf(document, QStringLiteral("Учебный"));
    EXPECT_TRUE(signature.fontItalic());
    EXPECT_DOUBLE_EQ(signature.fontPointSize(), 10.0);
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("Учебный")).alignment(), Qt::AlignRight);
}

TEST(ReadRtf, WordDocument)
{
    QTextDocument document;
    readRtf(fixture("word.rtf"), document, FileName);
    const QString text = textOf(document);

    // None of these may appear in the text. They cover skipped destinations, field instructions,
    // style and font names, embedded data, and even a single question mark.
    for (const char* hidden : {"STYLESHEETTEXT", "INFOTEXT", "HEADERTEXT", "FOOTERTEXT", "HYPERLINK", "Normal",
                               "Times New Roman", "Иванов", "504b03", "Grammarly", "?"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;

    EXPECT_EQ(paragraphsOf(document).first(), QStringLiteral("Заземление"));
    const QTextCharFormat heading = charFormatOf(document, QStringLiteral("Заземление"));
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 16.0);
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList(QStringLiteral("Arial")));
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("Заземление")).alignment(), Qt::AlignHCenter);

    const QString body = QStringLiteral("Защитное заземление — преднамеренное соединение с землёй по “ПУЭ”, см. сайт.");
    EXPECT_TRUE(paragraphsOf(document).contains(body)) << text.toStdString();
    EXPECT_EQ(blockFormatOf(document, body).alignment(), Qt::AlignJustify);
    const QTextCharFormat link = charFormatOf(document, QStringLiteral("сайт"));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(5, 99, 193));
    EXPECT_TRUE(paragraphsOf(document).contains(QStringLiteral("·\tПроверка сопротивления")));

    const QList<QTextTable*> tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(cellTexts(*tables[0]), QList<QStringList>({{"Группа", "Напряжение", "Допуск"},
                                                         {"II", "до 1000 В", "инструктаж"}}));
    EXPECT_EQ(charFormatOf(document, QStringLiteral("Допуск")).fontWeight(), QFont::Bold);
    EXPECT_EQ(charFormatOf(document, QStringLiteral("до 1000")).fontWeight(), QFont::Normal);
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("инструктаж")).alignment(), Qt::AlignHCenter);

    // The paragraph after the table must lie outside it and must be the document's last paragraph.
    const QTextCursor after = find(document, QStringLiteral("Конец."));
    EXPECT_EQ(after.currentTable(), nullptr);
    EXPECT_EQ(paragraphsOf(document).last(), QStringLiteral("Конец."));
}

TEST(ReadRtf, LibreOfficeDocument)
{
    QTextDocument document;
    readRtf(fixture("libreoffice.rtf"), document, FileName);

    EXPECT_EQ(paragraphsOf(document),
              QStringList({QStringLiteral("Памятка"),
                           QStringLiteral("Снять напряжение и проверить отсутствие\u00A0тока…"),
                           QStringLiteral("— конец —")}));
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("Памятка")).alignment(), Qt::AlignRight);
    EXPECT_DOUBLE_EQ(charFormatOf(document, QStringLiteral("Памятка")).fontPointSize(), 14.0);
    const QTextCharFormat coloured = charFormatOf(document, QStringLiteral("напряжение"));
    EXPECT_EQ(coloured.foreground().color(), QColor(201, 33, 30));
    EXPECT_TRUE(coloured.fontItalic());
    EXPECT_EQ(charFormatOf(document, QStringLiteral("проверить")).background().color(), QColor(255, 255, 0));
    // The highlight ends with its word: the next word carries no background brush.
    EXPECT_FALSE(charFormatOf(document, QStringLiteral("отсутствие")).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_EQ(blockFormatOf(document, QStringLiteral("конец")).alignment(), Qt::AlignHCenter);
}

TEST(ReadRtf, BytesAreReadInTheCodePageOfDocumentOrFont)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    // The same byte 0xE8 is read under different code pages. With no \ansicpg, and under
    // \ansicpg932, it reads as under 1251. A font's \fcharset overrides the document's code page
    // (204 gives и, 238 gives č). \fcharset0 leaves the document's code page in force, and a
    // font's \cpg overrides its \fcharset.
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e8}", QStringLiteral("и")},
        {"{\\rtf1\\ansi\\ansicpg1251 \xe8}", QStringLiteral("и")},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'e8}", QStringLiteral("è")},
        {"{\\rtf1\\ansi \\'e8}", QStringLiteral("и")},
        {"{\\rtf1\\ansi\\ansicpg932 \\'e8}", QStringLiteral("и")},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'e8\\f1\\'e8\\f0\\'e8}",
         QStringLiteral("èиè")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\'e8}", QStringLiteral("č")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\'e8}", QStringLiteral("и")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204\\cpg1252 Arial;}}\\'e8}", QStringLiteral("è")},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        readRtf(c.rtf, document, FileName);
        EXPECT_EQ(textOf(document), c.text) << c.rtf.toStdString();
    }
}

TEST(ReadRtf, SpecialCharactersAndUnicode)
{
    struct Case {
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"a\\~b\\-c\\_d", QStringLiteral("a\u00A0b\u00ADc\u2011d")},
        {"\\{x\\}\\\\", QStringLiteral("{x}\\")},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote", QStringLiteral("—–•‘’“”")},
        {"a\\tab b\\line c", QStringLiteral("a\tb\u2028c")},
        {"a\\par b\\par\\par c\\par", QStringLiteral("a\nb\n\nc")},
        {"a\\\r\nb", QStringLiteral("a\nb")},
        {"a\r\nb\n", QStringLiteral("ab")},
        {"\\b bold\\b0  x", QStringLiteral("bold x")},
        {"\\u1055\\'cf x", QStringLiteral("П x")},
        {"\\uc0\\u1055\\u1080", QStringLiteral("Пи")},
        {"\\uc2\\u1055 ab c", QStringLiteral("П c")},
        {"\\uc2 \\u1055\\'cf\\'cf\\u1080\\'e8\\'e8", QStringLiteral("Пи")},
        {"{\\uc2\\u1055\\'cf}\\'cf", QStringLiteral("ПП")},
        {"\\u-3913 ?", QStringLiteral("\uF0B7")},
        {"\\u-10179?\\u-8704?", QStringLiteral("\U0001F600")},
        {"a{\\v hidden}b", QStringLiteral("ab")},
        {"{\\*\\unknownword x}{\\*\\bkmkstart m}{\\info{\\title t}}{\\header h}{\\nonshppict n}a", QStringLiteral("a")},
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}", QStringLiteral("link")},
        {"{\\listtext 1.\\tab}item", QStringLiteral("1.\titem")},
    };
    // Raw CR and LF bytes inside text are ignored, while a backslash before a line break ends a
    // paragraph like \par.
    for (const Case& c : cases) {
        QTextDocument document;
        readRtf(rtf(c.body), document, FileName);
        EXPECT_EQ(textOf(document), c.text) << c.body.toStdString();
    }
}

TEST(ReadRtf, PicturesAreShownAsImagesOfTheirSize)
{
    const QImage picture = testPicture();
    // The comment puts '{', '}' and '\' into the PNG bytes, which the binary case must pass
    // through without reading them as syntax. The assertion checks that they really are there.
    const QByteArray png = encoded(picture, "PNG", "{}\\ bytes RTF would read as syntax");
    ASSERT_TRUE(png.contains('}') && png.contains('\\'));
    struct Case {
        const char* name;
        QByteArray body;
        QSizeF shownSize; // empty: no picture shown
    };
    // The shown size is the goal size in twips divided by 15, times the scale percentage. 105 by
    // 75 gives 7 by 5. In the binary case, 210 by 150 gives 14 by 10, and scaling by 50% and 200%
    // gives 7 by 20. Without a goal, the pixel size is used. Metafile pictures show nothing even
    // though their data is a valid PNG, and a truncated PNG shows nothing either.
    const Case cases[] = {
        {"Word, PNG with a metafile fallback",
         "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}\\picscalex100\\picscaley100"
         "\\picw185\\pich132\\picwgoal105\\pichgoal75\\pngblip\\bliptag255{\\*\\blipuid 0123456789abcdef}"
             + hexOf(png)
             + "}}{\\nonshppict{\\pict\\picscalex100\\picscaley100\\picw185\\pich132\\picwgoal105\\pichgoal75"
               "\\wmetafile8\\bliptag255 010009000003}}",
         QSizeF(7, 5)},
        {"binary PNG, scaled", "{\\pict\\pngblip\\picwgoal210\\pichgoal150\\picscalex50\\picscaley200\\bin"
                                   + QByteArray::number(png.size()) + " " + png + "}",
         QSizeF(7, 20)},
        {"JPEG without a goal size", "{\\pict\\jpegblip " + hexOf(encoded(picture, "JPEG")) + "}", QSizeF(7, 5)},
        {"metafile only", "{\\pict\\wmetafile8\\picw185\\pich132 " + hexOf(png) + "}", QSizeF()},
        {"enhanced metafile only", "{\\pict\\emfblip " + hexOf(png) + "}", QSizeF()},
        {"truncated PNG", "{\\pict\\pngblip " + hexOf(png.left(png.size() / 2)) + "}", QSizeF()},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        readRtf(rtf("before" + c.body + "after"), document, FileName);
        // The picture's data must never turn into text: once the object mark is removed, only
        // "before" and "after" remain.
        EXPECT_EQ(paragraphsOf(document).join(QLatin1Char('|')).remove(QChar::ObjectReplacementCharacter),
                  QStringLiteral("beforeafter"))
            << c.name;
        const QList<ShownImage> images = imagesOf(document);
        if (c.shownSize.isEmpty()) {
            EXPECT_TRUE(images.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(images.size(), 1) << c.name;
        EXPECT_EQ(images[0].image.size(), picture.size()) << c.name;
        EXPECT_EQ(images[0].size, c.shownSize) << c.name;
        const QColor shown = images[0].image.pixelColor(6, 4);
        const QColor drawn = picture.pixelColor(6, 4);
        // The sampled pixel is compared with a tolerance: the summed channel difference must stay
        // under 30.
        EXPECT_LT(qAbs(shown.red() - drawn.red()) + qAbs(shown.green() - drawn.green())
                      + qAbs(shown.blue() - drawn.blue()),
                  30)
            << c.name; // JPEG is lossy
    }
}

TEST(ReadRtf, TableRowsBecomeATable)
{
    struct Case {
        const char* name;
        QByteArray body;
        QList<QStringList> cells;
    };
    // Rows without \trowd still form a table. A shorter row is padded with empty cells up to the
    // widest row, three columns here, and text before \row in an unclosed cell becomes that row's
    // last cell.
    const Case cases[] = {
        {"WordPad rows", "\\trowd\\trgaph108\\trleft5\\cellx4678\\cellx9356 \\pard\\intbl a\\cell b\\cell\\row "
                         "\\trowd\\trgaph108\\trleft5\\cellx4678\\cellx9356 \\pard\\intbl c\\cell d\\cell\\row ",
         {{"a", "b"}, {"c", "d"}}},
        {"paragraphs in a cell", "\\trowd\\cellx3000\\cellx6000\\pard\\intbl one\\par two\\cell three\\cell\\row ",
         {{"one\ntwo", "three"}}},
        {"rows of different widths, no row definition, last cell unclosed",
         "\\pard\\intbl a\\cell\\row\\pard\\intbl b\\cell c\\cell d\\row ",
         {{"a", "", ""}, {"b", "c", "d"}}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Paragraphs before and after the rows check that the table starts and ends exactly where
        // the rows do.
        readRtf(rtf("before\\par " + c.body + "\\pard after\\par"), document, FileName);
        const QList<QTextTable*> tables = tablesOf(document);
        ASSERT_EQ(tables.size(), 1) << c.name;
        EXPECT_EQ(cellTexts(*tables[0]), c.cells) << c.name;
        EXPECT_EQ(find(document, QStringLiteral("before")).currentTable(), nullptr) << c.name;
        EXPECT_EQ(find(document, QStringLiteral("after")).currentTable(), nullptr) << c.name;
    }
}

TEST(ReadRtf, ReplacesTheContentAndCannotBeUndone)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    readRtf(rtf("new text"), document, FileName);
    EXPECT_EQ(textOf(document), QStringLiteral("new text"));
    // Reading clears the undo stack but leaves undo and redo enabled for later edits.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

TEST(ReadRtf, UnreadableFileIsRefusedByNameAndLeavesTheDocumentAlone)
{
    // Empty data, plain text, a cut-off header and RTF behind a PNG signature must each be
    // refused. The error reads "name: reason" with a non-empty reason, and the document keeps its
    // old text.
    for (const QByteArray& data : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"),
                                   QByteArray("\x89PNG\r\n\x1a\n{\\rtf1 a}")}) {
        QTextDocument document;
        document.setPlainText(QStringLiteral("old text"));
        try {
            readRtf(data, document, FileName);
            ADD_FAILURE() << "read: " << data.toStdString();
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().startsWith(FileName + QStringLiteral(": "))) << error.text().toStdString();
            EXPECT_GT(error.text().size(), FileName.size() + 2);
        }
        EXPECT_EQ(textOf(document), QStringLiteral("old text"));
    }
    // A UTF-8 byte order mark or leading whitespace before the header is accepted.
    for (const QByteArray& data : {QByteArray("\xEF\xBB\xBF{\\rtf1 a}"), QByteArray(" \r\n\t{\\rtf1 a}")}) {
        QTextDocument document;
        readRtf(data, document, FileName);
        EXPECT_EQ(textOf(document), QStringLiteral("a"));
    }
}

TEST(ReadRtf, AbsurdParametersAreClamped)
{
    QTextDocument document;
    // Every number here lies far outside its range, and the read must still succeed. The expected
    // ending shows that \bin-5 reads no data and the text goes on, while \bin99999999999 swallows
    // the rest of the input, " ghi}" included.
    readRtf("{\\rtf1\\ansicpg99999999999999999999\\deff-99999999999{\\fonttbl{\\f99999999999999\\fcharset999999 X;}}"
            "{\\colortbl;\\red99999999\\green-5\\blue1;}{\\uc99999999999\\u99999999999 zz}"
            "\\fs99999999999999999999\\cf99999999\\highlight-7\\li-999999999999\\fi99999999999\\sa99999999999"
            " abc\\'e8\\bin-5 def\\bin99999999999 ghi}",
            document, FileName);
    EXPECT_TRUE(textOf(document).endsWith(QStringLiteral("abcиdef"))) << textOf(document).toStdString();
    const QTextCharFormat format = charFormatOf(document, QStringLiteral("abc"));
    // Whatever the control words asked for, the font size must stay between 1 and 1000 points and
    // each margin within 5000 of zero.
    EXPECT_GE(format.fontPointSize(), 1.0);
    EXPECT_LE(format.fontPointSize(), 1000.0);
    const QTextBlockFormat block = blockFormatOf(document, QStringLiteral("abc"));
    for (const qreal margin : {block.leftMargin(), block.textIndent(), block.bottomMargin()})
        EXPECT_LE(qAbs(margin), 5000.0);
}

// Appends unit until at least size bytes exist, so the result overshoots by less than one unit.
// unit must not be empty, since only growth ends the loop.
QByteArray repeated(const QByteArray& unit, qsizetype size)
{
    QByteArray out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    return out;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// What a long document holds: formatted paragraphs, now and then a table and a picture, and a large blob of
// data no reader shows, as Word stores its theme and data store.
QByteArray bigDocument(qsizetype size)
{
    const QByteArray paragraph = "\\pard\\sa200\\sl276\\slmult1\\qj\\f0\\fs22 \\'d0\\'e0\\'e1\\'ee\\'f2\\'fb "
                                 "\\'e2 \\'fd\\'eb\\'e5\\'ea\\'f2\\'f0\\'ee\\'f3\\'f1\\'f2\\'e0\\'ed\\'ee\\'e2\\'ea\\'e0\\'f5 "
                                 "{\\b\\u1074\\'e2 bold} and {\\i italic}\\cf1  red\\cf0  words{\\*\\bkmkstart x} in a line\\par\r\n";
    // repeated counts bytes, not rows: the 56-byte row unit, repeated to at least 150 bytes, gives
    // three rows.
    const QByteArray table = repeated("\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row ", 150)
                             + "\\pard\\par\r\n";
    const QByteArray picture = "{\\pict\\pngblip " + hexOf(encoded(testPicture(), "PNG")) + "}";
    // The blob takes about a fifth of size: 38-byte lines are added until size/5 is reached, which
    // is 10,000,000 for the 50 MB document.
    const QByteArray blob = "{\\*\\datastore " + repeated("0105000002000000180000004d73786d6c32\r\n", size / 5) + "}";
    // The rest is filled with blocks of 100,000 paragraphs, each followed by a table and a
    // picture. "end-marker" is the last text, so finding it shows the whole file was read.
    return "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}" + blob
           + repeated(repeated(paragraph, 100'000) + table + picture, size - blob.size()) + "end-marker}";
}

double cpuSecondsSince(std::clock_t start)
{
    // std::clock counts this process's processor time; dividing by CLOCKS_PER_SEC gives seconds.
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

TEST(ReadRtf, MalformedInputEndsInTimeWithWhatCouldBeRead)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> data;
        const char* expected; // text the document must hold; nullptr: the file is refused
        int seconds;
    };
    // nullptr demands that the data be refused. An expected "" passes as long as the data is read,
    // since every text contains the empty string. The garbage case turns every '}' into '{' so
    // that no brace closes the document early. The length 13 is given explicitly because the bytes
    // hold a '\0'. 700,000 bytes of the 7-byte "x\cell " unit make 100,000 cells, and 5,000,000
    // bytes of the 25-byte row unit make 200,000 rows.
    const Case cases[] = {
        {"empty", [] { return QByteArray(); }, nullptr, 1},
        {"binary garbage", [] { return randomBytes(1 << 20, 1); }, nullptr, 1},
        {"garbage after the header", [] { return "{\\rtf1 " + randomBytes(1 << 20, 2).replace('}', '{'); }, "", 5},
        {"missing closing braces", [] { return QByteArray("{\\rtf1{\\b bold{\\i both"); }, "boldboth", 1},
        {"extra closing braces", [] { return QByteArray("{\\rtf1 {a}}}}b}"); }, "a", 1},
        {"cut after a backslash", [] { return QByteArray("{\\rtf1 a\\"); }, "a", 1},
        {"cut in an escaped byte", [] { return QByteArray("{\\rtf1 a\\'4"); }, "a", 1},
        {"cut in a Unicode word", [] { return QByteArray("{\\rtf1 a\\u-"); }, "a", 1},
        {"cut in binary data", [] { return QByteArray("{\\rtf1 a\\bin50 xy"); }, "a", 1},
        {"binary data holding braces", [] { return QByteArray("{\\rtf1 a\\bin3 }}}b}"); }, "ab", 1},
        {"cut in a picture", [] { return QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a"); }, "a", 1},
        {"control bytes in text", [] { return QByteArray("{\\rtf1 a\0\x01\x02" "b}", 13); }, "ab", 1},
        {"nesting 10,000 deep",
         [] { return "{\\rtf1 " + QByteArray(10'000, '{') + "\\b deep" + QByteArray(10'000, '}') + " after}"; },
         "deep after", 2},
        {"a million groups never closed", [] { return "{\\rtf1 " + QByteArray(1'000'000, '{') + "x"; }, "x", 2},
        {"a row of 100,000 cells", [] { return "{\\rtf1\\intbl " + repeated("x\\cell ", 700'000) + "\\row}"; }, "x",
         5},
        {"200,000 table rows", [] { return "{\\rtf1 " + repeated("\\intbl a\\cell b\\cell\\row ", 5'000'000) + "}"; },
         "a", 5},
        {"50 MB document", [] { return bigDocument(50'000'000); }, "end-marker", 10},
    };
    for (const Case& c : cases) {
        // The data is built before the clock starts, so only reading is timed.
        const QByteArray data = c.data();
        // Processor time, so that a busy machine does not fail the test; a reader that loops shows either way.
        const std::clock_t start = std::clock();
        QTextDocument document;
        try {
            readRtf(data, document, FileName);
            // An ASSERT ends the whole test at the first case that is wrongly read, so the later
            // cases do not run.
            ASSERT_NE(c.expected, nullptr) << c.name << " was read";
            EXPECT_TRUE(textOf(document).contains(QString::fromUtf8(c.expected))) << c.name;
        } catch (const PosterError&) {
            EXPECT_EQ(c.expected, nullptr) << c.name << " was refused";
        }
        EXPECT_LT(cpuSecondsSince(start), c.seconds) << c.name;
    }
}

} // namespace
