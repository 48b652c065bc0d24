#include "mainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMovie>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>

#include "help.h"
#include "keyboardmenu.h"
#include "linklabel.h"
#include "links.h"
#include "look.h"
#include "quizwindow.h"
#include "ui_mainwindow.h"

namespace {

constexpr int MainHelpTopic = 100;

}  // namespace

void dressMainForm(QMainWindow* window, Ui::TForm1& ui) {
    window->setFont(Look::baseFont());

    ui.GroupBox1->setFont(Look::tahoma(13));
    ui.RxLabel1->setFont(Look::tahoma(12));
    ui.RxLabel2->setFont(Look::timesNewRoman(21));
    ui.Label1->setFont(Look::tahoma(13));
    ui.RxLabel3->setFont(Look::tahoma(13));
    for (QLabel* link : {ui.RxLabel4, ui.RxLabel5, ui.RxLabel6, ui.RxLabel7, ui.RxLabel9}) {
        link->setFont(Look::timesNewRoman(15));
    }
    ui.RxLabel8->setFont(Look::tahoma(13));
    QFont maker = Look::timesNewRoman(21);
    maker.setBold(true);
    maker.setItalic(true);
    ui.RxLabel10->setFont(maker);
    ui.RxLabel10->setText(QString::fromUtf16(MakerName));
    ui.RxLabel2->setText(Links::site());
}

TForm1::TForm1(Help& help, QWidget* parent)
    : QMainWindow(parent), help_(help), ui_(new Ui::TForm1) {
    ui_->setupUi(this);
    // Designer writes a size for every main window it saves; this one takes the size its
    // contents ask for when first shown, whatever the fonts.
    setAttribute(Qt::WA_Resized, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setCentralWidget(ui_->Client);
    dressMainForm(this, *ui_);
    // Each window that has no owner carries the icon itself (the others take their owner's),
    // rather than the application: on X an application's icon is sent with every new window,
    // and then the window's own once more.
    setWindowIcon(Look::programIcon());

    ui_->BitBtn1->setIcon(Look::helpIcon());
    ui_->BitBtn1->setIconSize(QSize(15, 16));
    ui_->N9->setIcon(Look::helpIcon());
    ui_->Web1->setIcon(Look::globeIcon());
    status_ = Look::addStatusPanel(ui_->StatusBar1, 0, 0);

    movie_ = new QMovie(QStringLiteral(":/animation.gif"), QByteArray(), this);
    ui_->RxGIFAnimator1->setMovie(movie_);

    ui_->GroupBox1->setMouseTracking(true);
    ui_->GroupBox1->installEventFilter(this);
    testLabels_[0] = ui_->Label2;
    testLabels_[1] = ui_->Label3;
    testLabels_[2] = ui_->Label4;
    void (TForm1::*const clicks[])() = {&TForm1::Label2Click, &TForm1::Label3Click,
                                        &TForm1::Label4Click};
    for (int test = 0; test < 3; ++test) {
        LinkLabel* label = testLabels_[test];
        label->setFocusPolicy(Qt::TabFocus);
        connect(label, &LinkLabel::clicked, this, clicks[test]);
        // Under the pointer a test stays highlighted until the pointer crosses the group box;
        // reached from the keyboard it is highlighted alone, while it has the focus.
        connect(label, &LinkLabel::mouseMoved, this, [this, test] { highlight(test); });
        connect(label, &LinkLabel::focusEntered, this, [this, test] {
            GroupBox1MouseMove();
            highlight(test);
        });
        connect(label, &LinkLabel::focusLeft, this, &TForm1::GroupBox1MouseMove);
    }
    HoverLink(ui_->RxLabel2, Links::site());
    const std::pair<RxLabel*, const char*> pages[] = {{ui_->RxLabel4, "tiborel.html"},
                                                      {ui_->RxLabel5, "veshnyana.html"},
                                                      {ui_->RxLabel6, "kurenda.html"},
                                                      {ui_->RxLabel7, "kalinora.html"},
                                                      {ui_->RxLabel9, "online2.html"}};
    for (const auto& [label, page] : pages) {
        HoverLink(label, Links::page(QString::fromLatin1(page)), status_);
    }

    connect(ui_->N5, &QAction::triggered, this, &TForm1::Label2Click);
    connect(ui_->N6, &QAction::triggered, this, &TForm1::Label3Click);
    connect(ui_->N7, &QAction::triggered, this, &TForm1::Label4Click);
    connect(ui_->N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::N3Click);
    connect(ui_->N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::N9Click);
    connect(ui_->Web1, &QAction::triggered, this, &TForm1::Web1Click);
    connect(ui_->N15, &QAction::triggered, this, &TForm1::N15Click);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::N15Click);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this,
            [this] { help_.showTopic(MainHelpTopic, QString::fromLatin1(HelpFileName)); });
    Look::keepMenuTitlesReadable(ui_->MainMenu1);
    // F10 takes the keyboard to the menu bar, as on other desktops, whatever the style does.
    auto* f10 = new QShortcut(Qt::Key_F10, this);
    auto* menu = new KeyboardMenu(ui_->MainMenu1, ui_->N1);
    connect(f10, &QShortcut::activated, menu, &KeyboardMenu::open);

    // Tab walks the window as it reads: the tests, the site, the program pages, the buttons.
    const QWidget* order[] = {ui_->Label2,   ui_->Label3,   ui_->Label4,   ui_->RxLabel2,
                              ui_->RxLabel4, ui_->RxLabel5, ui_->RxLabel6, ui_->RxLabel7,
                              ui_->RxLabel9, ui_->BitBtn1,  ui_->Button1,  ui_->Button2};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
    // Enter presses the focused button, as Space does.
    for (QPushButton* button : {ui_->BitBtn1, ui_->Button1, ui_->Button2}) {
        button->setAutoDefault(true);
    }
    // The window opens with nothing highlighted; the first button has the focus, and shows it.
    ui_->BitBtn1->setFocus();
    setAttribute(Qt::WA_KeyboardFocusChange);
    ui_->BitBtn1->setAccessibleName(ui_->N9->text());
    ui_->RxGIFAnimator1->setAccessibleName(QStringLiteral("Эмблема ") + ui_->RxLabel10->text());

    Look::growToText(ui_->Client);
    Look::frameFocus(ui_->Client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Look::fixFrame(this);
    adjustSize();
}

TForm1::~TForm1() {
    // The labels lose the focus as the window goes, when this is no longer a TForm1.
    for (LinkLabel* label : testLabels_) {
        label->disconnect(this);
    }
}

void TForm1::setWindows(QDialog* about, QuizWindow* life, QuizWindow* self, QuizWindow* love) {
    about_ = about;
    tests_[0] = life;
    tests_[1] = self;
    tests_[2] = love;
}

void TForm1::Label2Click() {
    openTest(tests_[0]);
}
void TForm1::Label3Click() {
    openTest(tests_[1]);
}
void TForm1::Label4Click() {
    openTest(tests_[2]);
}

void TForm1::openTest(QuizWindow* test) {
    // A second click or key press queued behind the first (a double click, a key sent twice)
    // arrives while the test runs: it is open already.
    if (!test || testRunning_) {
        return;
    }
    testRunning_ = true;
    const QPointer<QWidget> opener = focusWidget();
    hide();
    const int outcome = test->exec();
    testRunning_ = false;
    if (outcome == QuizWindow::EndProgram) {
        close();
    } else {
        show();
        giveFocusBack(opener);
    }
}

// The control that opened a window has the focus again when that window is left, not
// whichever control follows it.
void TForm1::giveFocusBack(QWidget* opener) {
    if (opener && opener->isVisibleTo(this)) {
        opener->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::highlight(int test) {
    QLabel* label = testLabels_[test];
    // The first test's hint is its own caption; the others describe themselves.
    const QString hints[] = {
        ui_->Label2->text(),
        QStringLiteral("Насколько вы подвластны комплексу неудовлетворенности самим собой?"),
        QStringLiteral("Попытайтесь разобраться в себе и в отношениях с окружающими."),
    };
    Look::setTextColor(label, Look::DarkRed);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    status_->setText(hints[test]);
}

void TForm1::GroupBox1MouseMove() {
    for (QLabel* label : {ui_->Label2, ui_->Label3, ui_->Label4}) {
        Look::setTextColor(label, Look::Black);
        QFont font = label->font();
        font.setUnderline(false);
        label->setFont(font);
    }
    status_->clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->GroupBox1 && event->type() == QEvent::MouseMove) {
        GroupBox1MouseMove();
    }
    return false;
}

void TForm1::N9Click() {
    help_.showContents(QString::fromLatin1(HelpFileName));
}
void TForm1::Web1Click() {
    OpenLink(Links::site(), this);
}

void TForm1::N15Click() {
    if (about_ && !about_->isVisible()) {
        const QPointer<QWidget> opener = focusWidget();
        about_->exec();
        giveFocusBack(opener);
    }
}

void TForm1::N3Click() {
    close();
}

// The animation plays only while it can be seen, and goes on from where it stopped.
void TForm1::showEvent(QShowEvent* event) {
    // Centred when it first opens; afterwards it comes back where the user left it.
    if (!centred_ && !event->spontaneous()) {
        Look::centreOnScreen(this);
        centred_ = true;
    }
    QMainWindow::showEvent(event);
    playAnimation(!isMinimized());
}

void TForm1::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    playAnimation(false);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        playAnimation(isVisible() && !isMinimized());
    }
}

void TForm1::playAnimation(bool play) {
    if (movie_->state() == QMovie::NotRunning) {
        if (play) {
            movie_->start();
        }
    } else {
        movie_->setPaused(!play);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Whatever else is open (help, a hidden test window), closing this window ends the program.
    QCoreApplication::quit();
}
