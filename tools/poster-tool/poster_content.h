#pragma once
// The text of the demo poster as read from content/poster/pages.json: for every page its header, the labels
// of the buttons that lead to it, and its body as columns of blocks.

#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

enum class BlockType { Heading, Text, Bullets, Numbered, Table, Note, Steps, Diagram, Cover };

struct Block {
    BlockType type = BlockType::Text;
    QString text;              // Heading, Text, Note, Cover (title)
    QString detail;            // Cover: subtitle; Diagram: caption
    QStringList items;         // Bullets, Numbered, Steps
    std::vector<QStringList> rows;   // Table, the first row is the header
    std::vector<int> widths;   // Table: relative column widths, empty for equal ones
    QString diagram;           // Diagram: name, optionally "name:argument"
    int height = 0;            // Diagram, Steps: pixels; 0 lets a diagram take the height left in its column
};

struct Column {
    int width = 0;             // 0 shares the width left by the fixed columns
    std::vector<Block> blocks;
};

// How a page draws its own (non-navigation) buttons.
enum class ButtonStyle { Menu, Tile, Thumbnail, TitleStrip };

struct PageContent {
    int page = 0;
    QString header;            // the header band, shared by the pages of a group
    QString tab;               // label of the tabs that lead to this page
    QString button;            // label of the own buttons (menu, contents, thumbnails) that lead to it
    QString title;             // heading of the body; a page with a cover block may leave it empty
    QRect area;                // where the body goes when not on the whole card; null for the whole card
    ButtonStyle buttons = ButtonStyle::Menu;
    std::vector<Column> columns;
};

struct PosterContent {
    std::map<int, PageContent> pages;   // exactly the pages 1..PageCount
    QString closeLabel, testingLabel, addInfoLabel;   // own buttons without a target page

    // Throws PosterError for a page the sources lack.
    const PageContent& page(int number) const;
};

// Reads and checks the sources; throws PosterError naming the file and the fault.
PosterContent parsePosterContent(const QByteArray& json, const QString& fileName);
PosterContent loadPosterContent(const QString& path);
