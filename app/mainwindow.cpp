#include "mainwindow.h"

#include <QCloseEvent>
#include <QMovie>
#include <QShortcut>

#include "help.h"
#include "links.h"
#include "look.h"
#include "testwindow.h"

namespace {

constexpr int MainHelpTopic = 100;

// The group box labels' hints; the first label's hint is its own caption.
const QString label3Hint =
    QStringLiteral("Насколько вы подвластны комплексу неудовлетворенности самим собой?");
const QString label4Hint =
    QStringLiteral("Попытайтесь разобраться в себе и в отношениях с окружающими.");

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    ui_.setupUi(this);
    setProperty(HelpFileProperty, QString::fromLatin1(HelpFileName));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(Look::baseFont());
    setCentralWidget(ui_.Client);

    ui_.GroupBox1->setFont(Look::tahoma(13));
    ui_.RxLabel1->setFont(Look::tahoma(12));
    ui_.RxLabel2->setFont(Look::timesNewRoman(21));
    ui_.Label1->setFont(Look::tahoma(13));
    ui_.RxLabel3->setFont(Look::tahoma(13));
    for (QLabel* link : {ui_.RxLabel4, ui_.RxLabel5, ui_.RxLabel6, ui_.RxLabel7, ui_.RxLabel9}) {
        link->setFont(Look::timesNewRoman(15));
    }
    ui_.RxLabel8->setFont(Look::tahoma(13));
    QFont maker = Look::timesNewRoman(21);
    maker.setBold(true);
    maker.setItalic(true);
    ui_.RxLabel10->setFont(maker);
    ui_.RxLabel10->setText(QString::fromUtf16(MakerName));
    ui_.RxLabel2->setText(Links::site());

    ui_.BitBtn1->setIcon(Look::helpIcon());
    ui_.BitBtn1->setIconSize(QSize(15, 16));
    ui_.N9->setIcon(Look::helpIcon());
    ui_.Web1->setIcon(Look::globeIcon());
    status_ = Look::addStatusPanel(ui_.StatusBar1, 0, 0);

    movie_ = new QMovie(QStringLiteral(":/animation.gif"), QByteArray(), this);
    ui_.RxGIFAnimator1->setMovie(movie_);
    movie_->start();

    for (QWidget* w : {static_cast<QWidget*>(ui_.GroupBox1), static_cast<QWidget*>(ui_.Label2),
                       static_cast<QWidget*>(ui_.Label3), static_cast<QWidget*>(ui_.Label4)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    HoverLink(ui_.RxLabel2, Links::site());
    const std::pair<RxLabel*, const char*> pages[] = {{ui_.RxLabel4, "tiborel.html"},
                                                      {ui_.RxLabel5, "veshnyana.html"},
                                                      {ui_.RxLabel6, "kurenda.html"},
                                                      {ui_.RxLabel7, "kalinora.html"},
                                                      {ui_.RxLabel9, "online2.html"}};
    for (const auto& [label, page] : pages) {
        HoverLink(label, Links::page(QString::fromLatin1(page)), status_);
    }

    connect(ui_.N5, &QAction::triggered, this, &TForm1::Label2Click);
    connect(ui_.N6, &QAction::triggered, this, &TForm1::Label3Click);
    connect(ui_.N7, &QAction::triggered, this, &TForm1::Label4Click);
    connect(ui_.N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(ui_.Button2, &QPushButton::clicked, this, &TForm1::N3Click);
    connect(ui_.N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(ui_.BitBtn1, &QPushButton::clicked, this, &TForm1::N9Click);
    connect(ui_.Web1, &QAction::triggered, this, &TForm1::Web1Click);
    connect(ui_.N15, &QAction::triggered, this, &TForm1::N15Click);
    connect(ui_.Button1, &QPushButton::clicked, this, &TForm1::N15Click);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [] { Help::HelpContext(MainHelpTopic); });

    Look::growToText(ui_.Client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    Look::centreOnScreen(this);
}

void TForm1::setWindows(QDialog* about, TestWindow* test1, TestWindow* test2, TestWindow* test3) {
    about_ = about;
    tests_[0] = test1;
    tests_[1] = test2;
    tests_[2] = test3;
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

void TForm1::openTest(TestWindow* test) {
    if (!test) {
        return;
    }
    hide();
    test->exec();
}

void TForm1::highlight(QLabel* label, const QString& statusText) {
    Look::setTextColor(label, Look::DarkRed);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    status_->setText(statusText);
}

void TForm1::GroupBox1MouseMove() {
    for (QLabel* label : {ui_.Label2, ui_.Label3, ui_.Label4}) {
        Look::setTextColor(label, Look::Black);
        QFont font = label->font();
        font.setUnderline(false);
        label->setFont(font);
    }
    status_->clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == ui_.GroupBox1) {
        if (type == QEvent::MouseMove) {
            GroupBox1MouseMove();
        }
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (watched == ui_.Label2) {
            highlight(ui_.Label2, ui_.Label2->text());
        } else if (watched == ui_.Label3) {
            highlight(ui_.Label3, label3Hint);
        } else if (watched == ui_.Label4) {
            highlight(ui_.Label4, label4Hint);
        }
        return true;  // the group box under the label must not clear what was just set
    }
    if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            if (watched == ui_.Label2) {
                Label2Click();
            } else if (watched == ui_.Label3) {
                Label3Click();
            } else {
                Label4Click();
            }
        }
        return true;
    }
    return false;
}

void TForm1::N9Click() {
    Help::HelpCommand();
}
void TForm1::Web1Click() {
    OpenLink(Links::site());
}

void TForm1::N15Click() {
    if (about_) {
        about_->exec();
    }
}

void TForm1::N3Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Whatever else is open (help, a hidden test window), closing this window ends the program.
    QCoreApplication::quit();
}
