/*
 * Feeds a QTextDocument through one cursor inside a single edit block opened by the constructor
 * and closed by finish, so finish must be the last call. Content outside tables goes straight to
 * the body Flow; table content is buffered as pieces in cell_, cells in row_ and rows in rows_,
 * and the whole table is inserted when non-table content arrives, when the rows reach
 * MaxTableRows, or at finish.
 */
#include "rtf/rtf_document_writer.h"

#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// Every inserted table shares this look; no column widths are set.
QTextTableFormat tableFormat()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    return format;
}

} // namespace

RtfDocumentWriter::RtfDocumentWriter(QTextDocument& document) : document_(document), body_{QTextCursor(&document)}
{
    body_.cursor.beginEditBlock();
}

void RtfDocumentWriter::text(const QString& text, const QTextCharFormat& format, bool inTable)
{
    add({Piece::Kind::Text, text, format}, inTable);
}

void RtfDocumentWriter::paragraphEnd(const QTextBlockFormat& format, bool inTable)
{
    add({Piece::Kind::ParagraphEnd, {}, format}, inTable);
}

void RtfDocumentWriter::picture(const QImage& image, QSizeF size, bool inTable)
{
    // Counted per writer, so the first picture is rtf-picture-1 and names do not repeat among the
    // pictures this writer adds.
    const QString name = QStringLiteral("rtf-picture-%1").arg(++pictureCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    add({Piece::Kind::Picture, {}, format}, inTable);
}

void RtfDocumentWriter::cellEnd(const QTextBlockFormat& format)
{
    tableOpen_ = true;
    cell_.lastParagraph = format;
    // With MaxColumns at 64, cells 65 and 66 of a row each go into cell 64 after a tab, and their
    // own last paragraph format is dropped.
    if (int(row_.size()) < MaxColumns) {
        row_.push_back(std::move(cell_));
    } else {
        Cell& last = row_.back();
        last.pieces.push_back({Piece::Kind::Text, QStringLiteral("\t"), QTextCharFormat()});
        std::move(cell_.pieces.begin(), cell_.pieces.end(), std::back_inserter(last.pieces));
    }
    cell_ = {};
}

void RtfDocumentWriter::rowEnd()
{
    tableOpen_ = true;
    closeRow();
    // The thousandth row ends this table; the next table cell starts a new one below it.
    if (int(rows_.size()) >= MaxTableRows)
        insertTable();
}

void RtfDocumentWriter::finish(const QTextBlockFormat& format)
{
    if (tableOpen_)
        insertTable();
    body_.end(format);
    body_.cursor.endEditBlock();
}

void RtfDocumentWriter::add(Piece piece, bool inTable)
{
    if (inTable) {
        tableOpen_ = true;
        cell_.pieces.push_back(std::move(piece));
        return;
    }
    // Non-table content after table content inserts the table first, so the two keep their order.
    if (tableOpen_)
        insertTable();
    body_.put(piece);
}

// A row may end without its last "\cell"; what was written in it still counts as a cell.
void RtfDocumentWriter::closeRow()
{
    if (!cell_.pieces.empty())
        cellEnd(QTextBlockFormat());
    if (!row_.empty())
        rows_.push_back(std::move(row_));
    row_ = {};
}

void RtfDocumentWriter::insertTable()
{
    closeRow();
    tableOpen_ = false;
    // Empty rows were dropped by closeRow, so a table with no cells inserts nothing.
    if (rows_.empty())
        return;
    // The column count is that of the longest row; shorter rows leave their trailing cells empty.
    const auto widest = std::max_element(rows_.begin(), rows_.end(),
                                         [](const Row& a, const Row& b) { return a.size() < b.size(); });
    // The table's own frame separates it from the paragraph before it.
    body_.paragraphPending = false;
    QTextTable* table = body_.cursor.insertTable(int(rows_.size()), int(widest->size()), tableFormat());
    for (int r = 0; r < int(rows_.size()); ++r) {
        for (int c = 0; c < int(rows_[r].size()); ++c) {
            const Cell& cell = rows_[r][c];
            Flow flow{table->cellAt(r, c).firstCursorPosition()};
            for (const Piece& piece : cell.pieces)
                flow.put(piece);
            flow.end(cell.lastParagraph);
        }
    }
    rows_.clear();
    // Back to the document end, past the table, so later body text follows it.
    body_.cursor.movePosition(QTextCursor::End);
}

void RtfDocumentWriter::Flow::put(const Piece& piece)
{
    // The block for a paragraph end is inserted only when something follows; insertBlock copies
    // the current block format, which setBlockFormat then compares against.
    if (paragraphPending)
        cursor.insertBlock();
    paragraphPending = false;
    switch (piece.kind) {
    case Piece::Kind::Text:
        cursor.insertText(piece.text, piece.format.toCharFormat());
        break;
    case Piece::Kind::ParagraphEnd:
        setBlockFormat(piece.format.toBlockFormat());
        paragraphPending = true;
        break;
    case Piece::Kind::Picture:
        cursor.insertImage(piece.format.toImageFormat());
        break;
    }
}

void RtfDocumentWriter::Flow::end(const QTextBlockFormat& format)
{
    // A paragraph end just put has already set its format, so the final format goes only to an
    // unfinished last paragraph.
    if (!paragraphPending)
        setBlockFormat(format);
    paragraphPending = false;
}

// A new paragraph starts with the format of the one before, which most often is already the right one.
void RtfDocumentWriter::Flow::setBlockFormat(const QTextBlockFormat& format)
{
    if (cursor.blockFormat() != format)
        cursor.setBlockFormat(format);
}
