/*
 * Reads the poster's JSON sources into PosterContent. parsePosterContent takes the shared button
 * labels, then every group's pages, each parsed by parsePage into columns of blocks by parseBlock,
 * and rejects duplicate or missing pages before checkLabels checks the labels of the page map's
 * buttons. Faults deep inside are thrown as SourceFault with only their text; parsePage prefixes
 * the page number and parsePosterContent turns the fault into PosterError::file with the file
 * name. loadPosterContent reads the file and hands its bytes to parsePosterContent.
 */
#include "poster_content.h"

#include "diagrams.h"

#include "core/poster_error.h"
#include "poster/page_map.h"
#include "poster/page_pictures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Faults of the sources, reported with the file name by the caller.
struct SourceFault {
    QString text;
};

// Marked noreturn, so callers can use it in paths that return a value without a return after it.
[[noreturn]] void fault(const QString& text) { throw SourceFault{text}; }

QString pageText(int page, const QString& text) { return QStringLiteral("страница %1: %2").arg(page).arg(text); }

// Rejects a non-array or any non-string element; an empty array gives an empty list, and each
// caller decides whether that is allowed.
QStringList strings(const QJsonValue& value, const QString& what)
{
    if (!value.isArray())
        fault(what + QStringLiteral(" должен быть списком строк"));
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            fault(what + QStringLiteral(" должен быть списком строк"));
        list << item.toString();
    }
    return list;
}

// A block names its kind by which of these keys it carries, and that key's value is its content,
// e.g. {"bullets": [...]}.
const std::map<QString, BlockType> BlockKeys = {
    {QStringLiteral("heading"), BlockType::Heading}, {QStringLiteral("text"), BlockType::Text},
    {QStringLiteral("bullets"), BlockType::Bullets}, {QStringLiteral("numbered"), BlockType::Numbered},
    {QStringLiteral("table"), BlockType::Table},     {QStringLiteral("note"), BlockType::Note},
    {QStringLiteral("steps"), BlockType::Steps},     {QStringLiteral("diagram"), BlockType::Diagram},
    {QStringLiteral("cover"), BlockType::Cover},
};
// The only other keys allowed in a block; they are accepted on any kind, and a kind that does not
// use one ignores it.
const QStringList ModifierKeys = {QStringLiteral("widths"), QStringLiteral("height"), QStringLiteral("caption"),
                                  QStringLiteral("subtitle")};

Block parseBlock(const QJsonObject& object)
{
    Block block;
    QString typeKey;
    // Exactly one kind key is allowed; a second kind key or any unknown key is a fault.
    for (const QString& key : object.keys()) {
        if (BlockKeys.count(key)) {
            if (!typeKey.isEmpty())
                fault(QStringLiteral("в одном блоке и \"%1\", и \"%2\"").arg(typeKey, key));
            typeKey = key;
        } else if (!ModifierKeys.contains(key)) {
            fault(QStringLiteral("неизвестный ключ блока \"%1\"").arg(key));
        }
    }
    if (typeKey.isEmpty())
        fault(QStringLiteral("блок без вида (text, bullets, table, diagram, ...)"));
    block.type = BlockKeys.at(typeKey);
    const QJsonValue value = object.value(typeKey);
    switch (block.type) {
    case BlockType::Bullets:
    case BlockType::Numbered:
    case BlockType::Steps:
        block.items = strings(value, typeKey);
        if (block.items.isEmpty())
            fault(typeKey + QStringLiteral(": пустой список"));
        break;
    case BlockType::Table:
        // A table needs a header row and at least one more, and every row must have as many cells
        // as the first.
        if (!value.isArray() || value.toArray().size() < 2)
            fault(QStringLiteral("table: нужны строка заголовка и хотя бы одна строка"));
        for (const QJsonValue& row : value.toArray()) {
            block.rows.push_back(strings(row, QStringLiteral("строка таблицы")));
            if (block.rows.back().size() != block.rows.front().size())
                fault(QStringLiteral("table: в строках разное число ячеек"));
        }
        // Widths are optional, and a non-number reads as 0; when any are given there must be one
        // per column.
        for (const QJsonValue& width : object.value(QStringLiteral("widths")).toArray())
            block.widths.push_back(width.toInt());
        if (!block.widths.empty() && block.widths.size() != size_t(block.rows.front().size()))
            fault(QStringLiteral("table: число ширин не равно числу столбцов"));
        break;
    case BlockType::Diagram:
        block.diagram = value.toString();
        if (!hasDiagram(block.diagram))
            fault(QStringLiteral("нет рисунка \"%1\"").arg(block.diagram));
        break;
    default:
        // Heading, text, note and cover carry a string that must not be blank.
        block.text = value.toString();
        if (block.text.trimmed().isEmpty())
            fault(typeKey + QStringLiteral(": пустой текст"));
        break;
    }
    // A missing height reads as 0, which the painter treats as automatic. Covers take their second
    // text from "subtitle" and every other kind from "caption".
    block.height = object.value(QStringLiteral("height")).toInt();
    block.detail = object.value(block.type == BlockType::Cover ? QStringLiteral("subtitle") : QStringLiteral("caption"))
                       .toString();
    return block;
}

std::vector<Block> parseBlocks(const QJsonValue& value)
{
    std::vector<Block> blocks;
    // A missing or non-array value gives no blocks; each element must be an object.
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isObject())
            fault(QStringLiteral("блок должен быть объектом"));
        blocks.push_back(parseBlock(item.toObject()));
    }
    return blocks;
}

ButtonStyle parseButtonStyle(const QString& name)
{
    static const std::map<QString, ButtonStyle> styles = {
        {QStringLiteral("menu"), ButtonStyle::Menu},
        {QStringLiteral("tile"), ButtonStyle::Tile},
        {QStringLiteral("thumbnail"), ButtonStyle::Thumbnail},
        {QStringLiteral("strip"), ButtonStyle::TitleStrip},
    };
    // A missing or empty style means menu buttons; an unknown name is a fault.
    if (name.isEmpty())
        return ButtonStyle::Menu;
    const auto found = styles.find(name);
    if (found == styles.end())
        fault(QStringLiteral("неизвестный вид кнопок \"%1\"").arg(name));
    return found->second;
}

PageContent parsePage(const QJsonObject& object, const QString& header)
{
    PageContent page;
    // Checked before the try, so the page-number prefix added below always carries a number in
    // range.
    page.page = object.value(QStringLiteral("page")).toInt();
    if (page.page < 1 || page.page > PageCount)
        fault(QStringLiteral("номер страницы вне 1..%1").arg(PageCount));
    try {
        // A page without its own header takes its group's header.
        page.header = object.value(QStringLiteral("header")).toString(header);
        page.tab = object.value(QStringLiteral("tab")).toString();
        page.button = object.value(QStringLiteral("button")).toString();
        page.title = object.value(QStringLiteral("title")).toString();
        page.buttons = parseButtonStyle(object.value(QStringLiteral("buttons")).toString());
        // An area needs four numbers, x, y, width, height; with none, the area stays null and the
        // painter uses its default.
        const QJsonArray area = object.value(QStringLiteral("area")).toArray();
        if (!area.isEmpty()) {
            if (area.size() != 4)
                fault(QStringLiteral("area: нужны x, y, ширина, высота"));
            page.area = QRect(area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt());
        }
        // "body" becomes a first column of shared width (0), placed before the columns listed
        // under "columns".
        if (object.contains(QStringLiteral("body")))
            page.columns.push_back({0, parseBlocks(object.value(QStringLiteral("body")))});
        for (const QJsonValue& column : object.value(QStringLiteral("columns")).toArray())
            page.columns.push_back({column[QStringLiteral("width")].toInt(), parseBlocks(column[QStringLiteral("blocks")])});
        // A page needs a title unless it has a cover, and at least one block that is not a
        // diagram.
        bool hasText = false, hasCover = false;
        for (const Column& column : page.columns)
            for (const Block& block : column.blocks) {
                hasText |= block.type != BlockType::Diagram;
                hasCover |= block.type == BlockType::Cover;
            }
        if (page.title.trimmed().isEmpty() && !hasCover)
            fault(QStringLiteral("нет заголовка"));
        if (!hasText)
            fault(QStringLiteral("нет текста"));
    } catch (const SourceFault& f) {
        // Faults are thrown again with "page N:" in front of their text.
        fault(pageText(page.page, f.text));
    }
    return page;
}

// Every button the page map draws must find its label in the sources.
void checkLabels(const PosterContent& content)
{
    // Tab buttons take their label from the target page's tab, and go-to-page own buttons from its
    // button text; other kinds get "-" and always pass.
    for (const auto& [number, page] : content.pages) {
        for (const Hotspot& hotspot : pageHotspots(number).clicks) {
            QString label = QStringLiteral("-");
            if (hotspot.kind == HotspotKind::Tab)
                label = content.page(hotspot.target).tab;
            else if (hotspot.kind == HotspotKind::Own && hotspot.action == HotspotAction::GoToPage)
                label = content.page(hotspot.target).button;
            if (label.trimmed().isEmpty())
                fault(pageText(number, QStringLiteral("нет подписи кнопки, ведущей на страницу %1").arg(hotspot.target)));
        }
    }
    // The close, testing and additional-info labels are shared by every page, so all three are
    // required.
    if (content.closeLabel.isEmpty() || content.testingLabel.isEmpty() || content.addInfoLabel.isEmpty())
        fault(QStringLiteral("buttons: нужны подписи close, testing и addInfo"));
}

} // namespace

const PageContent& PosterContent::page(int number) const
{
    // A missing page is a PosterError naming its number, not a SourceFault.
    const auto found = pages.find(number);
    if (found == pages.end())
        throw PosterError(QStringLiteral("В содержании плаката нет страницы %1").arg(number));
    return found->second;
}

PosterContent parsePosterContent(const QByteArray& json, const QString& fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A JSON syntax error reports the byte offset and the parser's message with the file name.
    if (document.isNull())
        throw PosterError::file(fileName, QStringLiteral("ошибка JSON в позиции %1: %2")
                                              .arg(error.offset).arg(error.errorString()));
    PosterContent content;
    try {
        // A root that is not an object reads as empty, so no pages are found and the first page
        // number is reported as not described.
        const QJsonObject root = document.object();
        const QJsonObject buttons = root.value(QStringLiteral("buttons")).toObject();
        content.closeLabel = buttons.value(QStringLiteral("close")).toString();
        content.testingLabel = buttons.value(QStringLiteral("testing")).toString();
        content.addInfoLabel = buttons.value(QStringLiteral("addInfo")).toString();
        for (const QJsonValue& group : root.value(QStringLiteral("groups")).toArray()) {
            const QString header = group[QStringLiteral("header")].toString();
            for (const QJsonValue& item : group[QStringLiteral("pages")].toArray()) {
                PageContent page = parsePage(item.toObject(), header);
                const int number = page.page;
                // The same number in two places, in one group or in different groups, is a fault.
                if (!content.pages.emplace(number, std::move(page)).second)
                    fault(pageText(number, QStringLiteral("описана дважды")));
            }
        }
        // Every page from 1 to PageCount must be described; the first missing number is reported.
        for (int number = 1; number <= PageCount; ++number)
            if (!content.pages.count(number))
                fault(pageText(number, QStringLiteral("не описана")));
        // Runs only after all pages are in, because labels are looked up on their target pages.
        checkLabels(content);
    } catch (const SourceFault& f) {
        throw PosterError::file(fileName, f.text);
    }
    return content;
}

PosterContent loadPosterContent(const QString& path)
{
    QFile file(path);
    // An open failure reports the system's error text with the path.
    if (!file.open(QIODevice::ReadOnly))
        throw PosterError::file(path, file.errorString());
    return parsePosterContent(file.readAll(), path);
}
