#pragma once
// Runs an event handler's body so that no exception crosses a Qt frame: a failure ends the body
// and is shown in the error box; whatever the body set before the failure stays.

#include "core/poster_error.h"
#include "ui/dialogs.h"

#include <exception>
#include <utility>

class QWidget;

template <class Body>
void guarded(QWidget* parent, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const PosterError& error) {
        Dialogs::showError(parent, error.text());
    } catch (const std::exception& error) {
        Dialogs::showError(parent, QString::fromLocal8Bit(error.what()));
    }
}
