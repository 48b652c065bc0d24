#pragma once
// The window every test runs in. It is the TestView of its TestFlow: the handlers below are the
// window's buttons, and each hands its step to the flow. TForm3, TForm4 and TForm5 are this
// window given their test's definition.

#include <QDialog>

#include "testflow.h"
#include "ui_testwindow.h"

class QLabel;

class TestWindow : public QDialog, private TestView {
    Q_OBJECT
public:
    TestWindow(const TestDefinition& definition, QWidget* mainWindow);

    const TestDefinition& definition() const { return def_; }
    const TestFlow& flow() const { return flow_; }

    // Every opening starts the test afresh.
    int exec() override;

    void FormCreate();
    void QControl(int n);
    void Analis(int n);
    void Finish(int score);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void HelpButtonClick();

protected:
    // However the window goes (its buttons, the title bar, Esc), the main window comes back.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setText(const QString& text) override;
    QString text() const override;
    void setTextColor(QColor color) override;
    void setVerticalScrollBar(bool on) override;
    void setAnswersEnabled(bool enabled) override;
    void setPanelText(Panel panel, const QString& text) override;

    const TestDefinition& def_;
    QWidget* mainWindow_;
    Ui::TestWindow ui_;
    QLabel* panels_[3];
    TestFlow flow_;
};
