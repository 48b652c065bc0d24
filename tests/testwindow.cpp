/*
 * The dialog around a TestFlow: button clicks and letter keys become flow steps, and the flow
 * answers through the private TestView overrides, which update the memo, buttons and status
 * panels. Layout, texts and help topic come from the TestDefinition, which is held by reference
 * and must outlive the window. Closing by any route ends in done(), which brings the main window
 * back.
 */
#include "testwindow.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTextDocument>

#include "help.h"
#include "look.h"

namespace {

// The letters that answer from the keyboard, on Russian and Latin layouts alike.
bool isKey(const QKeyEvent* event, QChar russian, QChar latin) {
    // Compares the typed character rather than the key code, so the active layout decides the
    // letter; lower-casing makes Shift and Caps Lock irrelevant.
    const QString typed = event->text().toLower();
    return typed == russian || typed == latin;
}

}  // namespace

// flow_ receives *this before the widgets are set up. That works because its constructor only
// stores the references; the first view call comes from FormCreate() at the end of the body.
TestWindow::TestWindow(const TestDefinition& definition, QWidget* mainWindow)
    : def_(definition), mainWindow_(mainWindow), flow_(definition, *this) {
    ui_.setupUi(this);
    setWindowTitle(def_.caption.toString());
    setFont(Look::baseFont());
    ui_.Memo1->setFont(Look::tahoma(12));
    setWindowModality(Qt::WindowModal);

    const WindowShape& shape = def_.window;
    // Only the height varies between tests; each button keeps the x position given by the form.
    for (QPushButton* button : {ui_.Button3, ui_.Button4, ui_.Button5}) {
        button->move(button->x(), shape.buttonRowTop);
    }
    QPushButton* help = ui_.HelpButton;
    help->setObjectName(QString::fromLatin1(shape.helpButtonName));
    help->setGeometry(376, shape.buttonRowTop, shape.helpButtonWidth, 25);
    help->setIcon(Look::helpIcon());
    help->setAccessibleName(help->toolTip());

    // The panels are stored under their TestView::Panel values, which setPanelText() uses as
    // indexes.
    panels_[TotalPanel] = Look::addStatusPanel(ui_.StatusBar1, TotalPanel, 150);
    panels_[CounterPanel] = Look::addStatusPanel(ui_.StatusBar1, CounterPanel, 250);
    panels_[ScorePanel] = Look::addStatusPanel(ui_.StatusBar1, ScorePanel, 0);
    panels_[TotalPanel]->setText(def_.totalText.toString());
    ui_.StatusBar1->setSizeGripEnabled(shape.resizable);
    Look::growToText(ui_.Client);

    if (shape.resizable) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // The classic frame's outer 544 x 277 leaves this client area.
        resize(536, 250);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(536, 248);
    }

    connect(ui_.Button1, &QPushButton::clicked, this, &TestWindow::Button1Click);
    connect(ui_.Button2, &QPushButton::clicked, this, &TestWindow::Button2Click);
    connect(ui_.Button3, &QPushButton::clicked, this, &TestWindow::Button3Click);
    // Button4 restarts the run in place, through the same reset that construction and exec() use.
    connect(ui_.Button4, &QPushButton::clicked, this, &TestWindow::FormCreate);
    connect(ui_.Button5, &QPushButton::clicked, this, &TestWindow::Button5Click);
    connect(help, &QPushButton::clicked, this, &TestWindow::HelpButtonClick);

    // Must stay after the panels are created, since the reset writes to them and to the memo.
    FormCreate();
}

int TestWindow::exec() {
    FormCreate();
    return QDialog::exec();
}

void TestWindow::FormCreate() {
    flow_.reset();
}
void TestWindow::QControl(int n) {
    flow_.showQuestion(n);
}
void TestWindow::Analis(int n) {
    flow_.analyse(n);
}
void TestWindow::Finish(int score) {
    flow_.finish(score);
}

void TestWindow::Button1Click() {
    flow_.answer(AnswerYes);
}
void TestWindow::Button2Click() {
    flow_.answer(AnswerNo);
}
void TestWindow::Button3Click() {
    close();
}

void TestWindow::Button5Click() {
    // close() on the visible dialog reaches done(), which shows the main window. Closing the main
    // window has to come second, or it would reappear.
    close();
    if (mainWindow_) {
        mainWindow_->close();
    }
}

void TestWindow::HelpButtonClick() {
    Help::HelpContext(def_.helpTopic);
}

void TestWindow::done(int result) {
    // The base class hides the dialog and records the result first, so the main window is shown
    // only once this one has gone.
    QDialog::done(result);
    if (mainWindow_) {
        mainWindow_->show();
    }
}

void TestWindow::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; skipping them keeps the place the user moved it to.
    if (!event->spontaneous()) {
        Look::centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void TestWindow::keyPressEvent(QKeyEvent* event) {
    // Shortcuts such as Ctrl+Y must not count as answers, so combinations with these modifiers go
    // straight to the dialog.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QDialog::keyPressEvent(event);
    } else if (isKey(event, u'д', u'y')) {
        // click() does nothing on a disabled button, so the letters stop working together with the
        // buttons once the test is finished.
        ui_.Button1->click();
    } else if (isKey(event, u'н', u'n')) {
        ui_.Button2->click();
    } else {
        // Other keys keep their dialog meaning, such as Esc to close.
        QDialog::keyPressEvent(event);
    }
}

void TestWindow::setText(const QString& text) {
    QString shown = text;
    // TestFlow::finish() reads the text back and appends to it, so a call may mix the two line
    // endings; both the memo and the accessible description get plain "\n".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Straight to the document: the box has no cursor or selection of the user's to reset.
    ui_.Memo1->document()->setPlainText(shown);
    // The box never takes focus, so screen readers learn of a new question or the result
    // through its name and description changing.
    ui_.Memo1->setAccessibleName(flow_.asking() ? QStringLiteral("Вопрос %1 из %2")
                                                      .arg(flow_.currentQuestion())
                                                      .arg(def_.questionCount())
                                                : QStringLiteral("Результат теста"));
    ui_.Memo1->setAccessibleDescription(shown);
    // Changing the properties is not enough for assistive tools to notice, so each change is
    // announced with its own event.
    for (auto change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(ui_.Memo1, change);
        QAccessible::updateAccessibility(&event);
    }
}

QString TestWindow::text() const {
    return ui_.Memo1->toPlainText();
}
void TestWindow::setTextColor(QColor color) {
    Look::setTextColor(ui_.Memo1, color);
}

void TestWindow::setVerticalScrollBar(bool on) {
    // "Off" still lets a text too long for the box scroll, whatever font it is shown in.
    ui_.Memo1->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TestWindow::setAnswersEnabled(bool enabled) {
    ui_.Button1->setEnabled(enabled);
    ui_.Button2->setEnabled(enabled);
}

void TestWindow::setPanelText(Panel panel, const QString& text) {
    panels_[panel]->setText(text);
}
