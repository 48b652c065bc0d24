#pragma once
// The main window: the tests to choose from (group box labels and the menu), the maker's links,
// help, the about box and the way out. It hides while a test window runs and, once that window
// is left, shows itself again or ends the program, as the test window's outcome says. Closing
// it ends the program.

#include <QMainWindow>
#include <memory>

class Help;
class LinkLabel;
class QDialog;
class QLabel;
class QMovie;
class QuizWindow;
namespace Ui {
class TForm1;
}

// The form's fonts and its two texts not in mainwindow.ui, as the window shows them (the
// benchmarks' static baseline dresses the bare form with them too).
void dressMainForm(QMainWindow* window, Ui::TForm1& ui);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Help& help, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows it opens, created after it.
    void setWindows(QDialog* about, QuizWindow* life, QuizWindow* self, QuizWindow* love);

    QLabel* statusPanel() const { return status_; }
    QMovie* animation() const { return movie_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void GroupBox1MouseMove();
    void N9Click();
    void Web1Click();
    void N15Click();
    void N3Click();

private:
    void openTest(QuizWindow* test);
    void giveFocusBack(QWidget* opener);
    void highlight(int test);
    void playAnimation(bool play);

    Help& help_;
    std::unique_ptr<Ui::TForm1> ui_;
    LinkLabel* testLabels_[3];
    QLabel* status_;
    QMovie* movie_;
    QDialog* about_ = nullptr;
    QuizWindow* tests_[3] = {};
    bool testRunning_ = false;
    bool centred_ = false;
};
