// What the reader makes of whole documents, property by property: every block, fragment, table and picture with
// all of its formats, compared with a dump kept beside each fixture. A change in how the document is built (its
// speed, its order of steps) must leave these dumps as they are. POSTER_WRITE_DUMPS=1 writes them anew after a
// deliberate change in what the reader shows; review the difference before committing it.

#include "rtf/rtf_reader.h"

#include <QBrush>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

// Each fixture and its kept dump sit side by side in this directory. The dump's path is the
// fixture's path with ".dump" appended.
const QString FixturesDir = QStringLiteral(POSTER_FIXTURES_DIR "/rtf/");

// Renders one property value as short, stable text. A brush shows its colour as #AARRGGBB followed
// by its style number, so a solid red brush reads "brush(#ffff0000 1)". A string list is joined
// with '|'.
QString valueText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QBrush:
        return QStringLiteral("brush(%1 %2)").arg(value.value<QBrush>().color().name(QColor::HexArgb))
            .arg(int(value.value<QBrush>().style()));
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char('|'));
    default:
        break;
    }
    // Tab and length lists have no fixed id to switch on, so they are matched against their
    // registered meta types. Each entry prints as value/type number.
    if (value.metaType() == QMetaType::fromType<QList<QTextOption::Tab>>()) {
        QStringList tabs;
        for (const QTextOption::Tab& tab : value.value<QList<QTextOption::Tab>>())
            tabs << QStringLiteral("%1/%2").arg(tab.position).arg(int(tab.type));
        return QStringLiteral("tabs(%1)").arg(tabs.join(QLatin1Char(' ')));
    }
    if (value.metaType() == QMetaType::fromType<QList<QTextLength>>()) {
        QStringList lengths;
        for (const QTextLength& length : value.value<QList<QTextLength>>())
            lengths << QStringLiteral("%1/%2").arg(length.rawValue()).arg(int(length.type()));
        return QStringLiteral("lengths(%1)").arg(lengths.join(QLatin1Char(' ')));
    }
    // Any other value that converts to text goes through toString. A value that cannot convert
    // shows only its type name, so two such values are compared by type alone.
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(value.typeName());
}

// properties() is a map ordered by key, so one format always prints its properties in the same
// order. Each key is written in base 16.
QString formatText(const QTextFormat& format)
{
    QStringList properties;
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.begin(); it != all.end(); ++it)
        properties << QStringLiteral("%1=%2").arg(it.key(), 0, 16).arg(valueText(it.value()));
    return QStringLiteral("{%1}").arg(properties.join(QLatin1Char(' ')));
}

// Walks a document's frame tree in document order and writes one indented line per frame, table,
// cell, block, fragment and picture, all into one string.
class Dump {
public:
    // Keeps a reference so that pictures can be looked up among the document's resources; the
    // document must outlive the Dump.
    explicit Dump(const QTextDocument& document) : document_(document) {}

    // Recursive calls for nested frames append to the same out_, and their returned copy is
    // dropped. Only the outermost call's result matters, and a second call on the same Dump would
    // return the first text with the new one appended.
    QString of(QTextFrame* frame, int depth = 0)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                // qobject_cast gives null for a plain frame. That chooses between a "frame" line
                // followed by recursion and a "table RxC" line followed by its cells.
                auto* table = qobject_cast<QTextTable*>(child);
                line(depth, QStringLiteral("%1 %2").arg(table ? QStringLiteral("table %1x%2").arg(table->rows())
                                                                    .arg(table->columns())
                                                              : QStringLiteral("frame"),
                                                        formatText(child->frameFormat())));
                if (table)
                    cells(*table, depth + 1);
                else
                    of(child, depth + 1);
            } else {
                block(it.currentBlock(), depth);
            }
        }
        return out_;
    }

private:
    // Visits every grid position row by row. For a merged cell, cellAt returns the cell covering
    // that position, so its format and content are printed once per covered position.
    void cells(const QTextTable& table, int depth)
    {
        for (int r = 0; r < table.rows(); ++r) {
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                line(depth, QStringLiteral("cell %1,%2 %3").arg(r).arg(c).arg(formatText(cell.format())));
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    // A frame inside a cell appears only as a marker line; its contents are not
                    // walked.
                    if (it.currentFrame())
                        line(depth + 1, QStringLiteral("nested frame"));
                    else
                        block(it.currentBlock(), depth + 1);
                }
            }
        }
    }

    // Prints the block's block format and character format, then each fragment (a run of text
    // sharing one character format) one level deeper.
    void block(const QTextBlock& block, int depth)
    {
        line(depth, QStringLiteral("block %1 char %2").arg(formatText(block.blockFormat()))
                        .arg(formatText(block.charFormat())));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString shown = fragment.text();
            // Pictures sit in the text as U+FFFC, and writing them as "<object>" keeps the dump
            // readable in a diff.
            shown.replace(QChar::ObjectReplacementCharacter, QStringLiteral("<object>"));
            line(depth + 1, QStringLiteral("\"%1\" %2").arg(shown, formatText(fragment.charFormat())));
            if (fragment.charFormat().isImageFormat())
                picture(fragment.charFormat().toImageFormat(), depth + 2);
        }
    }

    // Prints a picture's pixel size and a 16-bit checksum of its pixels instead of the pixels
    // themselves.
    void picture(const QTextImageFormat& format, int depth)
    {
        const QImage image = document_.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        // Converting to one pixel format first makes the checksum depend on the pixels, not on the
        // format the decoder chose. A missing resource gives a null image, shown as 0x0.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        const quint16 sum = qChecksum(QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()),
                                                     pixels.sizeInBytes()));
        line(depth, QStringLiteral("image %1x%2 checksum %3").arg(image.width()).arg(image.height()).arg(sum));
    }

    // Indents two spaces per depth level, so a block in a cell of a top-level table (depth 2) is
    // indented four spaces.
    void line(int depth, const QString& text) { out_ += QString(depth * 2, QLatin1Char(' ')) + text + u'\n'; }

    const QTextDocument& document_;
    QString out_;
};

// Returns an empty array when the file cannot be opened. Callers treat empty as missing, so an
// empty file counts as missing too.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Fixture {
    const char* name;
};

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "generated-word.rtf" becomes "generated_word_rtf".
std::string testName(const ::testing::TestParamInfo<Fixture>& fixture)
{
    std::string name = fixture.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
    return name;
}

class DocumentDump : public ::testing::TestWithParam<Fixture> {};

TEST_P(DocumentDump, ReadsAsTheKeptDumpShowsIt)
{
    const QString name = QLatin1String(GetParam().name);
    const QByteArray rtf = fileBytes(FixturesDir + name);
    ASSERT_FALSE(rtf.isEmpty()) << "missing fixture " << name.toStdString();
    QTextDocument document;
    readRtf(rtf, document, name);
    const QString dump = Dump(document).of(document.rootFrame());

    const QString dumpPath = FixturesDir + name + QStringLiteral(".dump");
    // With the variable set to 1, the fresh dump overwrites the kept one and the case is skipped,
    // so a run that writes dumps checks nothing.
    if (qEnvironmentVariableIntValue("POSTER_WRITE_DUMPS") == 1) {
        QFile file(dumpPath);
        // write returns -1 on failure, so this one assertion covers both opening and writing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(dump.toUtf8()) >= 0);
        GTEST_SKIP() << "dump written: " << dumpPath.toStdString();
    }
    const QString kept = QString::fromUtf8(fileBytes(dumpPath));
    ASSERT_FALSE(kept.isEmpty()) << "missing dump " << dumpPath.toStdString();
    // Line by line, so a failure shows the first block that differs rather than two whole documents.
    const QStringList keptLines = kept.split(u'\n');
    const QStringList lines = dump.split(u'\n');
    // Lines are compared only up to the shorter list, and ASSERT_EQ stops at the first difference.
    // The line counts compared afterwards catch extra or missing trailing lines.
    for (qsizetype i = 0; i < std::min(keptLines.size(), lines.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), keptLines[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(lines.size(), keptLines.size());
}

// The three word processors' own documents, and generated ones in Word's form (text runs, a table, a PNG and a
// JPEG picture) and of short paragraphs, as the benchmarks open at full size.
INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentDump,
                         ::testing::Values(Fixture{"word.rtf"}, Fixture{"wordpad.rtf"}, Fixture{"libreoffice.rtf"},
                                           Fixture{"generated-word.rtf"}, Fixture{"generated-paragraphs.rtf"}),
                         testName);

} // namespace
