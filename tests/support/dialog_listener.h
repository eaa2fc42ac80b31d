#pragma once
// Every test ends with the dialog seam as it started: each box it caused read, each answer it queued used, and no
// question asked that it had not answered in advance. Otherwise the test fails, naming what was left.

#include <QStringList>
#include <gtest/gtest.h>

// What the running test left in the dialog seam, one line each; empty when nothing.
QStringList dialogLeftovers();

// Fails the running test once for each leftover, then empties the seam so that nothing reaches the next test.
void checkDialogLeftovers();

// Reads and drops the boxes shown so far, for a test that is not about them (a box it is about is read and
// compared instead). Returns them for a message.
QStringList dismissShownBoxes();

// Resets the seam before each test and checks it after each one; test_main registers it.
class DialogListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};
