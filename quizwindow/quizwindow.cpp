#include "quizwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "help.h"
#include "identity.h"
#include "keepresult.h"
#include "keyanswers.h"
#include "look.h"
#include "screenreader.h"
#include "ui_quizwindow.h"

namespace {

constexpr QColor QuestionColor = Look::Black;
constexpr QColor ResultColor = Look::Navy;

enum Panel { TotalPanel, CounterPanel, ScorePanel };

// The resizable window's client area as designed, and the least it may have.
constexpr QSize DesignedResizableSize(536, 250);
// How much narrower its text box may get than designed, where the screen is narrower still.
constexpr int MaxMemoShrink = 160;

}  // namespace

QuizWindow::QuizWindow(const Questionnaire& questionnaire, Help& help, QWidget* parent)
    : QDialog(parent), flow_(questionnaire), help_(help) {
    setWindowTitle(questionnaire.caption.toString());
    setFont(Look::baseFont());
    setWindowIcon(Look::programIcon());  // it has no owner to take it from
    setWindowModality(Qt::WindowModal);
    if (questionnaire.window.resizable) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // Its frame, 544 x 277 outside, leaves this client area; it never gets smaller.
        setMinimumSize(DesignedResizableSize);
        resize(DesignedResizableSize);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(536, 248);
        Look::fixFrame(this);
    }
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &QuizWindow::HelpButtonClick);
    keeper_ = new ResultKeeper(this, [this] {
        return resultSheet(flow_,
                           QString::fromUtf16(ProgramName) + QLatin1Char(' ') +
                               QCoreApplication::applicationVersion(),
                           finishedAt_, ui_->Button1->text(), ui_->Button2->text());
    });
    FormCreate();
}

// The controls are made when the window is first shown, never for a test nobody opens. Until
// then the run lives in the flow alone.
void QuizWindow::setVisible(bool visible) {
    if (visible && !ui_) {
        build();
    }
    QDialog::setVisible(visible);
}

void QuizWindow::build() {
    ui_ = std::make_unique<Ui::QuizWindow>();
    ui_->setupUi(this);
    ui_->Memo1->setFont(Look::tahoma(12));
    // The text can be read from the keyboard, line by line, as screen readers do.
    ui_->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Its context menu, by the mouse, the Menu key or Shift+F10, offers the result's commands
    // after its own.
    ui_->Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    ui_->Memo1->installEventFilter(this);
    ui_->Button1->installEventFilter(this);
    ui_->Button2->installEventFilter(this);
    connect(ui_->Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showTextMenu(at, menuByKeyboard_); });
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), ui_->Memo1);
    menuKey->setContext(Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this,
            [this] { showTextMenu(ui_->Memo1->cursorRect().center(), true); });

    const WindowShape& shape = questionnaire().window;
    for (QPushButton* button : {ui_->Button3, ui_->Button4, ui_->Button5}) {
        button->move(button->x(), shape.buttonRowTop);
    }
    QPushButton* helpButton = ui_->HelpButton;
    helpButton->setObjectName(QString::fromLatin1(shape.helpButtonName));
    helpButton->setGeometry(376, shape.buttonRowTop, shape.helpButtonWidth, 25);
    helpButton->setIcon(Look::helpIcon());
    helpButton->setAccessibleName(helpButton->toolTip());

    panels_[TotalPanel] = Look::addStatusPanel(ui_->StatusBar1, TotalPanel, 150);
    panels_[CounterPanel] = Look::addStatusPanel(ui_->StatusBar1, CounterPanel, 250);
    panels_[ScorePanel] = Look::addStatusPanel(ui_->StatusBar1, ScorePanel, 0);
    panels_[TotalPanel]->setText(questionnaire().totalText.toString());
    ui_->StatusBar1->setSizeGripEnabled(shape.resizable);
    Look::growToText(ui_->Client);
    Look::frameFocus(ui_->Client);
    designedMemoSize_ = ui_->Memo1->size();
    designedAnswerLeft_ = ui_->Button1->x();

    connect(ui_->Button1, &QPushButton::clicked, this, &QuizWindow::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &QuizWindow::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &QuizWindow::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &QuizWindow::FormCreate);
    connect(ui_->Button5, &QPushButton::clicked, this, &QuizWindow::Button5Click);
    connect(helpButton, &QPushButton::clicked, this, &QuizWindow::HelpButtonClick);
    showRun();
}

QuizWindow::~QuizWindow() = default;

int QuizWindow::exec() {
    FormCreate();
    return QDialog::exec();
}

void QuizWindow::FormCreate() {
    flow_.reset();
    finishedAt_ = QDateTime();
    setAttribute(Qt::WA_KeyboardFocusChange);  // the focused button shows it from the start
    if (ui_) {
        showRun();
    }
}

// Renders a run that starts, with the focus on «Да».
void QuizWindow::showRun() {
    render();
    ui_->Button1->setFocus();
}

void QuizWindow::Button1Click() {
    answer(AnswerYes);
}

void QuizWindow::Button2Click() {
    answer(AnswerNo);
}

void QuizWindow::answer(Answer answer) {
    flow_.answer(answer);
    if (flow_.finished() && !finishedAt_.isValid()) {
        finishedAt_ = QDateTime::currentDateTime();
    }
    render();
}

void QuizWindow::showTextMenu(const QPoint& at, bool byKeyboard) {
    QMenu* menu = ui_->Memo1->createStandardContextMenu(at);
    keeper_->addTo(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ui_->Memo1->viewport()->mapToGlobal(at));
    // Once it is up, so that the item's focus reaches a screen reader.
    if (byKeyboard) {
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
}

void QuizWindow::Button3Click() {
    done(BackToMenu);
}

void QuizWindow::Button5Click() {
    done(EndProgram);
}

void QuizWindow::HelpButtonClick() {
    help_.showTopic(questionnaire().helpTopic);
}

// Everything the window shows of the run, from the flow's state alone.
void QuizWindow::render() {
    const bool finished = flow_.finished();
    const bool answeredOnText = ui_->Memo1->hasFocus();
    // The result box takes the focus before its text changes: told of the change first, Orca
    // finds the box focused already and never speaks it as the new focus.
    if (finished) {
        ui_->Memo1->setFocus();
    }
    // From the top, where the reading starts.
    ui_->Memo1->setPlainText(flow_.text());
    Look::setTextColor(ui_->Memo1, finished ? ResultColor : QuestionColor);
    // Without its scroll bar a text too long for the box can still be scrolled, whatever font
    // it is shown in.
    const Qt::ScrollBarPolicy scrollBar =
        finished && flow_.resultNeedsScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (ui_->Memo1->verticalScrollBarPolicy() != scrollBar) {  // setting it lays the box out
        ui_->Memo1->setVerticalScrollBarPolicy(scrollBar);
    }
    panels_[CounterPanel]->setText(flow_.counterText());
    panels_[ScorePanel]->setText(flow_.scoreText());

    // Screen readers hear each answer where the user gave it: the answer taken, the points and
    // the next question. The answer buttons carry the question as their description, read
    // again when one takes the focus; the one the answer was given on says the answer first
    // until the focus leaves it, the other never, as it is not its answer. The question text
    // says its place in its name and the question in its line, so it is told only once.
    const QString position = QStringLiteral("Вопрос %1 из %2")
                                 .arg(flow_.currentQuestion())
                                 .arg(questionnaire().questionCount());
    question_ = finished ? QString() : position + QStringLiteral(". ") + flow_.text();
    const QString taken = answerTaken();
    QWidget* focused = focusWidget();
    for (QPushButton* answer : {ui_->Button1, ui_->Button2}) {
        answer->setAccessibleDescription(answer == focused && !finished ? taken + question_
                                                                        : question_);
    }
    ui_->Memo1->setAccessibleName(finished ? QStringLiteral("Результат теста") : position);
    describeResult();
    // Qt 6.8 tells the focused button's new description itself.
    constexpr bool qtTellsDescriptions = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    const bool onAnswer = focused == ui_->Button1 || focused == ui_->Button2;
    if (!finished && focused && !(qtTellsDescriptions && onAnswer)) {
        // Answered by a key from the question text or another control, or with Qt 6.4: said
        // where the focus is.
        ScreenReader::say(focused, taken + question_);
    } else if (finished && answeredOnText) {
        // No new focus to announce the result. Qt 6.8 tells of the new name, which a screen
        // reader reads with the line at the caret, the result's first: the rest follows. Qt 6.4
        // does not, and the result is said whole.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        ScreenReader::say(ui_->Memo1, ui_->Memo1->accessibleDescription());
#else
        ScreenReader::say(ui_->Memo1, taken + flow_.text());
#endif
    }
    ui_->Button1->setEnabled(!finished);
    ui_->Button2->setEnabled(!finished);
    keeper_->setResultShown(finished);
}

QString QuizWindow::answerTaken() const {
    if (flow_.answerCounter() <= 1) {
        return QString();
    }
    const QPushButton* taken = flow_.lastAnswer() == AnswerYes ? ui_->Button1 : ui_->Button2;
    return QStringLiteral("Ответ: %1. %2. ").arg(taken->text(), flow_.scoreText());
}

// A screen reader reads the result box as it takes the focus: its name, the line at the caret
// (the first), then its description, which goes on from there with the answer taken and the
// points first, so that nothing is said twice.
void QuizWindow::describeResult() {
    QPlainTextEdit* box = ui_->Memo1;
    if (!flow_.finished()) {
        box->setAccessibleDescription(QString());
        return;
    }
    const QTextBlock first = box->document()->firstBlock();
    box->document()->documentLayout()->blockBoundingRect(first);  // lays it out
    const int firstLine =
        first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).textLength() : first.length();
    box->setAccessibleDescription(answerTaken() + flow_.text().mid(firstLine).trimmed() +
                                  QLatin1Char(' ') + keeper_->keysHint());
}

void QuizWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!ui_ || !questionnaire().window.resizable) {
        return;
    }
    // The text box takes the new room; the answer buttons keep to the right edge, the button
    // row to the bottom.
    // On a screen too small for it, the text box gives up the room it lacks.
    const QSize grown = (size() - DesignedResizableSize).expandedTo(QSize(-MaxMemoShrink, 0));
    ui_->Memo1->resize(designedMemoSize_ + grown);
    describeResult();  // its first line may hold more now, or less
    for (QPushButton* answer : {ui_->Button1, ui_->Button2}) {
        answer->move(designedAnswerLeft_ + grown.width(), answer->y());
    }
    const int row = questionnaire().window.buttonRowTop + grown.height();
    for (QPushButton* button : {ui_->Button3, ui_->Button4, ui_->Button5, ui_->HelpButton}) {
        button->move(button->x(), row);
    }
}

void QuizWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        opening_ = true;
        if (questionnaire().window.resizable) {
            Look::fitOnScreen(this);
        }
        Look::centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// Orca 48, with Qt 6.8 in Debian 13, reads a window that opens and its focused button without
// the button's description, where Orca 43 with Qt 6.4 read it: the first question is said once
// the window is active and its focus told.
void QuizWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && opening_) {
        opening_ = false;
        QTimer::singleShot(0, this, [this] {
            QWidget* focused = focusWidget();
            if (ui_ && (focused == ui_->Button1 || focused == ui_->Button2)) {
                ScreenReader::say(focused, focused->accessibleDescription());
            }
        });
    }
#endif
}

// The answers given are kept no longer than the window is open.
void QuizWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {  // closed, not minimized
        flow_.forgetAnswers();
    }
    QDialog::hideEvent(event);
}

// Notes how the text's menu was asked for, the request itself telling only where.
bool QuizWindow::eventFilter(QObject* watched, QEvent* event) {
    // Once the focus has gone on, and a screen reader with it, the answer the button was
    // given on leaves its description unheard.
    if (ui_ && (watched == ui_->Button1 || watched == ui_->Button2) &&
        event->type() == QEvent::FocusOut) {
        QTimer::singleShot(0, this, [this, button = static_cast<QPushButton*>(watched)] {
            if (!button->hasFocus()) {
                button->setAccessibleDescription(question_);
            }
        });
    }
    if (ui_ && watched == ui_->Memo1 && event->type() == QEvent::ContextMenu) {
        menuByKeyboard_ =
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    }
    return QDialog::eventFilter(watched, event);
}

void QuizWindow::keyPressEvent(QKeyEvent* event) {
    // A key held down answers once, not every question that follows.
    if (const int answer = answerForKey(*event, platformKeyNumbering())) {
        if (!event->isAutoRepeat()) {
            (answer == AnswerYes ? ui_->Button1 : ui_->Button2)->click();
        }
        return;
    }
    // Only a focused button is pressed by these; on the text box they would press the default
    // button, an answer the user never gave.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!qobject_cast<QPushButton*>(focusWidget())) {
                return;
            }
            break;
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}
