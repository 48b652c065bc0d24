#pragma once
// The window every questionnaire runs in. Its buttons step its QuizFlow, and render() shows
// the flow's state; nothing flows back. exec() starts the run afresh and says how the window
// was left, for whoever opened it to decide what follows. TForm3, TForm4 and TForm5 are this
// window given their questionnaire.

#include <QDateTime>
#include <QDialog>
#include <memory>

#include "quizflow.h"

class Help;
class QLabel;
class ResultKeeper;
namespace Ui {
class QuizWindow;
}

class QuizWindow : public QDialog {
    Q_OBJECT
public:
    // How the window was left: exec() returns one of these.
    enum Outcome { BackToMenu = QDialog::Rejected, EndProgram = QDialog::Accepted + 1 };

    QuizWindow(const Questionnaire& questionnaire, Help& help, QWidget* parent = nullptr);
    ~QuizWindow() override;

    const Questionnaire& questionnaire() const { return flow_.questionnaire(); }
    const QuizFlow& flow() const { return flow_; }
    // Prints the finished run's page, or saves it as a PDF: Ctrl+P, Ctrl+S and the text box's
    // context menu.
    ResultKeeper& keeper() const { return *keeper_; }

    // Every opening starts the run afresh.
    int exec() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void HelpButtonClick();

private:
    void build();
    void showRun();
    void render();
    // What screen readers hear of the answer just taken: «Ответ: Да. Очки: 5. », or nothing.
    QString answerTaken() const;
    void describeResult();
    void answer(Answer answer);
    // Opened by the keyboard, the menu starts at its first item, which a screen reader says.
    void showTextMenu(const QPoint& at, bool byKeyboard);

    QuizFlow flow_;
    Help& help_;
    std::unique_ptr<Ui::QuizWindow> ui_;
    QLabel* panels_[3];
    ResultKeeper* keeper_;
    QDateTime finishedAt_;
    bool menuByKeyboard_ = false;
    // Opened and not yet active: the first question is still to be heard.
    bool opening_ = false;
    QString question_;  // the question as the answer buttons describe it, empty when finished
    // Where the resizable window's text box and answer buttons stand at its designed size.
    QSize designedMemoSize_;
    int designedAnswerLeft_ = 0;
};
