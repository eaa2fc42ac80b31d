#pragma once
// The one window of the program: full screen, borderless, composed of the poster area, the copyright strip,
// the testing module with the results panels, the hidden protocol box and the review screen; it wires them together.

#include "core/screen_state.h"
#include "poster/hotspot_engine.h"
#include "testing/test_record.h"
#include "testing/testing_session.h"

#include <QSize>
#include <QUuid>
#include <QWidget>

#include <memory>

class JournalRecorder;
class JournalSender;
struct JournalEntry;
enum class JournalState;
class Panel;
class PosterView;
class QTimer;
class QuestionScreen;
class ReviewScreen;
class SelfTrainingResultsPanel;
class TestingFlow;
class TestingFrame;
class TestResultsPanel;
class TestReview;

class MainWindow : public QWidget, private PosterFrontend {
    Q_OBJECT
public:
    // `questions` names the question base of the testing module and the review; the default is the built-in one.
    explicit MainWindow(QSize screen, const QuestionBaseSource& questions = {});
    ~MainWindow() override;

    // What tests look at and drive directly.
    AppState& state() { return state_; }
    TestRecord& testRecord() { return record_; }
    TestingSession& testingSession() { return session_; }
    TestingFlow* testingFlow() const { return testingFlow_; }
    PosterView* posterView() const { return posterView_; }
    TestReview* testReview() const { return review_; }
    // Sends to the central journal the print parameters name; null without one.
    JournalSender* journalSender() const { return journalSender_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onPictureMouseMoved(int x, int y);
    void onPictureMousePressed(Qt::MouseButton button, int x, int y);

private:
    // The start-up sequence: layout, question count, page 1, backgrounds, print parameters, start folder.
    void startUp(QSize screen);
    void applyLayout(QSize screen);
    void startJournalSender();
    // The results panels in the frame of the testing module, shown when a run ends, their buttons wired.
    void connectResults();
    // The testing module's test as the results journal keeps it: at its start, after each answer, at its end.
    void connectJournal();
    // Keeps the tests in the results journal of the content folder as they go.
    JournalRecorder* journalRecorder();
    JournalEntry journalEntry(JournalState state) const;
    // Keeps the test just finished in the results journal of the content folder; the reason when it could not.
    QString recordFinishedTest();

    void setPictureCursor(PictureCursor cursor) override;
    void loadPagePicture() override;
    void requestClose() override;
    void loadAddInfo(const QString& contentName) override;
    void setAddInfoVisible(bool visible) override;
    void showTestingStart() override;

    AppState state_;
    TestRecord record_;
    TestingSession session_;
    PosterView* posterView_;
    Panel* copyright_;
    TestingFrame* testingFrame_;
    SelfTrainingResultsPanel* selfTrainingResults_;
    TestResultsPanel* testResults_;
    // Hidden throughout: a protocol is written to a file, never shown in the window.
    Panel* protocolBox_;
    ReviewScreen* reviewScreen_;
    TestReview* review_;
    QTimer* focusTimer_;
    QTimer* clockTimer_;
    QuestionScreen* questionScreen_;
    TestingFlow* testingFlow_;
    JournalSender* journalSender_ = nullptr;
    bool askingExit_ = false;
    std::unique_ptr<JournalRecorder> journalRecorder_;   // made with the content folder known
    QUuid testId_;   // the record of the test in progress, from its start to its end
};
