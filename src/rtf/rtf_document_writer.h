#pragma once
// Puts what the RTF reader finds into a QTextDocument: text runs, paragraph ends, pictures and table cells.
// Rows of a table are gathered until the table ends and then inserted as one QTextTable.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>

#include <vector>

class QTextDocument;

class RtfDocumentWriter {
public:
    // Wider rows keep their extra cells in the last column; longer tables continue in a new table.
    static constexpr int MaxColumns = 64;
    static constexpr int MaxTableRows = 1000;

    explicit RtfDocumentWriter(QTextDocument& document);

    void text(const QString& text, const QTextCharFormat& format, bool inTable);
    // Ends the current paragraph, which gets the format.
    void paragraphEnd(const QTextBlockFormat& format, bool inTable);
    // Adds the image as a resource of the document and shows it at the size in pixels.
    void picture(const QImage& image, QSizeF size, bool inTable);
    // Ends a table cell; its last paragraph gets the format.
    void cellEnd(const QTextBlockFormat& format);
    void rowEnd();
    // Inserts a table still open and gives the last paragraph its format.
    void finish(const QTextBlockFormat& format);

private:
    struct Piece {
        enum class Kind { Text, ParagraphEnd, Picture };
        Kind kind;
        QString text;
        QTextFormat format;
    };

    // Writes pieces at a cursor; a paragraph end waits for what follows, so a final one adds no empty paragraph.
    struct Flow {
        QTextCursor cursor;
        bool paragraphPending = false;

        void put(const Piece& piece);
        void end(const QTextBlockFormat& format);
        void setBlockFormat(const QTextBlockFormat& format);
    };

    struct Cell {
        std::vector<Piece> pieces;
        QTextBlockFormat lastParagraph;
    };
    using Row = std::vector<Cell>;

    void add(Piece piece, bool inTable);
    void closeRow();
    void insertTable();

    QTextDocument& document_;
    Flow body_;
    bool tableOpen_ = false;
    std::vector<Row> rows_;
    Row row_;
    Cell cell_;
    int pictureCount_ = 0;
};
