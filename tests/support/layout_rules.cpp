/*
 * Layout checks over a widget tree. namedWidgets collects the root plus every descendant with an
 * object name of its own, leaving out Qt's "qt_" children. Each check returns one line per breach,
 * naming the widget and its geometry. The checks catch controls with no area or outside their
 * parent, siblings that overlap unless listed as meant, and captions wider or taller than their
 * room in the widget's own font.
 */
#include "support/layout_rules.h"

#include "ui/panel.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>

namespace {

bool isNamed(const QObject* object)
{
    // Unnamed widgets and Qt's internal "qt_" children are left out of every check.
    return !object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_"));
}

QString placeOf(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1 (%2,%3 %4×%5)").arg(widget->objectName()).arg(r.x()).arg(r.y()).arg(r.width())
        .arg(r.height());
}

// The room a caption has: a panel's inside its bevel, a radio button's beside its indicator.
QSize captionRoom(const QWidget* widget)
{
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        const QStyle* style = radio->style();
        const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio)
                              + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
        // The room is the width minus the indicator and its spacing: a 120-pixel radio with a
        // 13-pixel indicator and 4 of spacing leaves 103.
        return {radio->width() - indicator, radio->height()};
    }
    // Other widgets get their contents rectangle, inside the frame and margins.
    return widget->contentsRect().size();
}

QString captionOf(const QWidget* widget)
{
    if (const auto* panel = qobject_cast<const Panel*>(widget))
        return panel->caption();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    // A widget of no known kind has no caption, and captionsThatDoNotFit skips it.
    return {};
}

} // namespace

QList<QWidget*> namedWidgets(QWidget* root)
{
    // The root comes first and is kept even when unnamed; findChildren searches the whole subtree.
    QList<QWidget*> widgets{root};
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (isNamed(widget))
            widgets << widget;
    return widgets;
}

QStringList controlsOutsideTheirParents(QWidget* root)
{
    QStringList breaches;
    for (const QWidget* widget : namedWidgets(root)) {
        // The root is not checked against its own parent, which lies outside the tree.
        if (widget == root)
            continue;
        const QWidget* parent = widget->parentWidget();
        // Geometry is relative to the parent, so it must lie within the parent's rect(), which
        // starts at 0,0.
        if (widget->geometry().isEmpty())
            breaches << placeOf(widget) + QStringLiteral(" has no area");
        else if (!parent->rect().contains(widget->geometry()))
            breaches << QStringLiteral("%1 leaves %2 of %3×%4")
                            .arg(placeOf(widget), parent->objectName())
                            .arg(parent->width())
                            .arg(parent->height());
    }
    return breaches;
}

QStringList overlappingControls(QWidget* root, const QSet<QString>& meant)
{
    QStringList breaches;
    for (const QWidget* parent : namedWidgets(root)) {
        QList<const QWidget*> children;
        // Only direct named children are compared, each pair once (j > i).
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (isNamed(child))
                children << child;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QString a = children[i]->objectName();
                const QString b = children[j]->objectName();
                // "a|b" in either order allows one pair to overlap; "a|*" lets a overlap any
                // sibling.
                const bool allowed = meant.contains(a + QLatin1Char('|') + b) || meant.contains(b + QLatin1Char('|') + a)
                                     || meant.contains(a + QStringLiteral("|*")) || meant.contains(b + QStringLiteral("|*"));
                if (children[i]->geometry().intersects(children[j]->geometry()) && !allowed)
                    breaches << QStringLiteral("%1 and %2 overlap in %3")
                                    .arg(placeOf(children[i]), placeOf(children[j]), parent->objectName());
            }
    }
    return breaches;
}

QStringList captionsThatDoNotFit(QWidget* root)
{
    QStringList breaches;
    for (const QWidget* widget : namedWidgets(root)) {
        const QString caption = captionOf(widget);
        if (caption.trimmed().isEmpty())
            continue;
        // size() with no flags measures the trimmed caption line by line, so both the width and
        // the height can fall short.
        const QSize needed = QFontMetrics(widget->font()).size(0, caption.trimmed());
        const QSize room = captionRoom(widget);
        if (needed.width() > room.width() || needed.height() > room.height())
            breaches << QStringLiteral("«%1» needs %2×%3 in %4, which has %5×%6")
                            .arg(caption)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(placeOf(widget))
                            .arg(room.width())
                            .arg(room.height());
    }
    return breaches;
}
