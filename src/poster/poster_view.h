#pragma once
// The poster area PDates_Down: the page picture Im_Pic and the additional-information panel P_AddInfo.

#include "ui/panel.h"

struct AppState;
class ImageBox;
class QTextEdit;

class PosterView : public Panel {
    Q_OBJECT
public:
    PosterView(QWidget* parent, AppState& state);

    // Shows the picture of the page ScreenState names; the caller sets ScreenState first.
    void loadPagePicture();
    // Replaces the text of RichEdit_AddInfo with the RTF document of a content file; throws PosterError naming
    // the file when it is missing or not readable as RTF.
    void loadAddInfo(const QString& contentName);

    ImageBox* picture() const { return Im_Pic; }
    Panel* addInfoPanel() const { return P_AddInfo; }
    QTextEdit* addInfoText() const { return RichEdit_AddInfo; }

private:
    AppState& state_;
    ImageBox* Im_Pic;
    Panel* P_AddInfo;
    QTextEdit* RichEdit_AddInfo;
};
