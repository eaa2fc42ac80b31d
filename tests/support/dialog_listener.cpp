/*
 * Turns what the Dialogs seam still holds after a test into readable lines. These cover boxes
 * shown but never read, questions asked with no answer queued, and exit, replace and save-name
 * answers queued but never used. The listener puts the seam in scripted mode before each test, and
 * after each test it fails the test once per leftover and sets the seam up again.
 */
#include "support/dialog_listener.h"

#include "ui/dialogs.h"

namespace {

// Each text in «», joined by commas: «a», «b».
QString quoted(const QStringList& texts)
{
    QStringList lines;
    for (const QString& text : texts)
        lines << QStringLiteral("«%1»").arg(text);
    return lines.join(QStringLiteral(", "));
}

} // namespace

QStringList dialogLeftovers()
{
    QStringList leftovers;
    if (const QStringList shown = Dialogs::shown(); !shown.isEmpty())
        leftovers << QStringLiteral("%1 box(es) shown and never read: %2").arg(shown.size()).arg(quoted(shown));
    if (const QStringList asked = Dialogs::unanswered(); !asked.isEmpty())
        leftovers << QStringLiteral("asked with no answer queued: %1").arg(quoted(asked));
    if (const int n = Dialogs::pendingConfirms())
        leftovers << QStringLiteral("%1 queued exit answer(s) never used").arg(n);
    if (const int n = Dialogs::pendingReplaces())
        leftovers << QStringLiteral("%1 queued replace answer(s) never used").arg(n);
    if (const int n = Dialogs::pendingSaveFileNames())
        leftovers << QStringLiteral("%1 queued save file name(s) never used").arg(n);
    return leftovers;
}

void checkDialogLeftovers()
{
    for (const QString& leftover : dialogLeftovers())
        ADD_FAILURE() << "dialog seam: " << leftover.toStdString();
    // Runs after the leftovers are read, so they are reported before the seam is set up for the
    // next test.
    Dialogs::setScripted(true);
}

QStringList dismissShownBoxes() { return Dialogs::takeShown(); }

void DialogListener::OnTestStart(const ::testing::TestInfo&) { Dialogs::setScripted(true); }

void DialogListener::OnTestEnd(const ::testing::TestInfo&) { checkDialogLeftovers(); }
