#pragma once
// The one window of the program: full screen, borderless, composed of the poster area, the copyright strip,
// the testing module, the hidden protocol box and the review screen.

#include "core/screen_state.h"
#include "poster/hotspot_engine.h"
#include "testing/test_record.h"
#include "testing/testing_session.h"

#include <QSize>
#include <QWidget>

class Panel;
class PosterView;
class QTextEdit;
class QTimer;
class QuestionScreen;
class ReviewScreen;
class SelfTrainingResultsPanel;
class TestResultsPanel;
class TestingFlow;
class TestingFrame;
class TestReview;

class TFPoster_Main : public QWidget, private PosterFrontend {
    Q_OBJECT
public:
    explicit TFPoster_Main(QSize screen);
    ~TFPoster_Main() override;

    AppState& state() { return state_; }
    TestRecord& testRecord() { return record_; }
    TestingSession& testingSession() { return session_; }
    TestingFlow* testingFlow() const { return testingFlow_; }
    PosterView* posterView() const { return PDates_Down; }
    TestingFrame* testingFrame() const { return PTest_Down; }
    ReviewScreen* reviewScreen() const { return P_TestShow_Down; }
    TestReview* testReview() const { return review_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startUp(QSize screen);
    void applyLayout(QSize screen);
    // The results panels in the frame of the testing module, shown when a run ends, their buttons wired.
    void connectResults();
    void Im_PicMouseMove(int x, int y);
    void Im_PicMouseDown(Qt::MouseButton button, int x, int y);

    void setPictureCursor(PictureCursor cursor) override;
    void loadPagePicture() override;
    void requestClose() override;
    void loadAddInfo(const QString& contentName) override;
    void setAddInfoVisible(bool visible) override;
    void showTestingStart() override;

    AppState state_;
    TestRecord record_;
    TestingSession session_;
    PosterView* PDates_Down;
    Panel* P_CopyRight;
    TestingFrame* PTest_Down;
    SelfTrainingResultsPanel* selfTrainingResults_;
    TestResultsPanel* testResults_;
    Panel* P_Test_RichEdit;
    QTextEdit* RichEdit_Test;
    ReviewScreen* P_TestShow_Down;
    TestReview* review_;
    QTimer* TimerTest_100;
    QTimer* TimerTest_1000;
    QuestionScreen* questionScreen_;
    TestingFlow* testingFlow_;
    bool askingExit_ = false;
};
