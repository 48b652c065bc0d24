#pragma once
// The main window: the tests to choose from (group box labels and the menu), the maker's links,
// help, the about box and the way out. It hides while a test window runs; the test window
// brings it back. Closing it ends the program.

#include <QMainWindow>

#include "ui_mainwindow.h"

class QDialog;
class QLabel;
class QMovie;
class TestWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The windows it opens, created after it.
    void setWindows(QDialog* about, TestWindow* test1, TestWindow* test2, TestWindow* test3);

    QLabel* statusPanel() const { return status_; }
    QMovie* animation() const { return movie_; }

    void Label2Click();
    void Label3Click();
    void Label4Click();
    void GroupBox1MouseMove();
    void N9Click();
    void Web1Click();
    void N15Click();
    void N3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openTest(TestWindow* test);
    void highlight(QLabel* label, int test);

    Ui::TForm1 ui_;
    QLabel* status_;
    QMovie* movie_;
    QDialog* about_ = nullptr;
    TestWindow* tests_[3] = {};
};
