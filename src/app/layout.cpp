#include "app/layout.h"

int centred(int outer, int inner)
{
    const int difference = outer - inner;
    // Integer division truncates toward zero, so negatives need this. For difference -5 it gives
    // -((5+1)/2) = -3, the floor of -2.5.
    int half = difference >= 0 ? difference / 2 : -((-difference + 1) / 2);   // floor of the half
    // An odd difference is a tie: difference 5 gives 2 (2.5 to 2), 7 gives 3 then 4 (3.5 to 4),
    // and -5 gives -3 then -2 (-2.5 to -2).
    if (difference % 2 != 0 && half % 2 != 0)
        ++half;   // x.5 rounds to the even neighbour
    return half;
}

std::vector<LayoutEntry> startupLayout(QSize screen, int copyrightHeight)
{
    const int posterLeft = centred(screen.width(), PosterSize.width());
    const int posterTop = qMax(0, centred(screen.height() - copyrightHeight, PosterSize.height()));
    const QRect poster(QPoint(posterLeft, posterTop), PosterSize);
    const int W = PosterSize.width();
    const int H = PosterSize.height();

    // Centres within the poster frame, so these rectangles are relative to the poster, not the
    // screen.
    auto inFrame = [&](const char* name, QSize size) {
        return LayoutEntry{QLatin1String(name), QRect(QPoint(centred(W, size.width()), centred(H, size.height())), size)};
    };

    // The answer panel's left edge; the question-number label is placed 55 pixels to its right.
    const int answerLeft = centred(W, 997);
    return {
        {QStringLiteral("FPoster_Main"), QRect(QPoint(0, 0), screen)},
        {QStringLiteral("PDates_Down"), poster},
        {QStringLiteral("PTest_Down"), poster},
        {QStringLiteral("PTestProc_Down"), QRect(centred(W, 1010), 27, 1010, 720)},
        {QStringLiteral("PStart"), QRect(centred(W, 400), H - 97 - 25, 400, 97)},
        inFrame("POptions", {521, 337}),
        inFrame("PName", {531, 377}),
        inFrame("PResult_EducationDown", {553, 521}),
        inFrame("PResult_TestDown", {650, 521}),
        {QStringLiteral("P_TestShow_Down"), poster},
        {QStringLiteral("P_ShowTest_QstAnswerDown"), QRect(answerLeft, 107, 997, 590)},
        {QStringLiteral("P_ShowTest_Persent"), QRect(W - 400 - 100, 5, 400, 23)},
        {QStringLiteral("P_ShowTest_Time"), QRect(W - 400 - 100, 29, 400, 23)},
        {QStringLiteral("P_ShowTest_Result"), QRect(W - 400 - 100, 53, 400, 23)},
        {QStringLiteral("SB_TestShow_Exit"), QRect(W - 175 - 50, 4, 175, 30)},
        {QStringLiteral("P_TestShow_NumQst"), QRect(answerLeft + 55, 3, 430, 33)},
        {QStringLiteral("EFocus"), QRect(4, 8, 1, 1)},
        {QStringLiteral("P_AddInfo"), QRect(centred(W, 1000), 180, 1000, 500)},
    };
}
