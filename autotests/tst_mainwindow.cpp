// The main window and the about box driven with the pointer: highlights, links, help, the
// animation, and every way the program ends.

#include <QDesktopServices>
#include <QImageReader>
#include <QMenuBar>
#include <QMovie>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "help.h"
#include "identity.h"
#include "linklabel.h"
#include "startup.h"
#include "testsupport.h"

namespace {

QAction* action(const QWidget* window, const char* name) {
    return child<QAction>(window, name);
}

// Reads the colour through the widget's own foreground role, so the highlight tests see what the
// palette gives the text without looking at pixels.
QColor colour(const QWidget* w) {
    return w->palette().color(w->foregroundRole());
}

// Each test builds its own set of windows, so a highlight, a question number or a status text left
// by one test or data row cannot reach the next. The constructor waits for exposure because
// pointer events need a window that is on the screen. A failure here is recorded, but the test
// body that made the object still runs on.
struct Shown {
    WindowSet windows;
    Shown() {
        windows.form1.show();
        if (!QTest::qWaitForWindowExposed(&windows.form1)) {
            QTest::qFail("main window not shown", __FILE__, __LINE__);
        }
    }
};

}  // namespace

// Qt Test runs these slots in the order declared, and a slot with a _data partner once for each
// row that partner adds. Most of them put the main window up through Shown, act on child widgets
// found by object name, and then compare colours, the status text, the opened addresses or window
// visibility.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void form();
    void testLabelHighlight_data();
    void testLabelHighlight();
    void links_data();
    void links();
    void menuAndLabelOpenTheSameTest_data();
    void menuAndLabelOpenTheSameTest();
    void help();
    void aboutBox();
    void animation();
    void rxLabelShadow();
    void programEnds_data();
    void programEnds();
    void f10ThenReturnOpensTheFirstTest();
};

void TestMainWindow::form() {
    Shown s;
    TForm1& w = s.windows.form1;
    QCOMPARE(w.windowTitle(), QStringLiteral("Сборник психологических тестов \"Калинора\"."));
    QCOMPARE(w.centralWidget()->size(), QSize(536, 312));
    QCOMPARE(child<QStatusBar>(&w, "StatusBar1")->height(), 19);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(child(&w, "GroupBox1")->pos(), QPoint(16, 8));
    QCOMPARE(child(&w, "RxLabel9")->pos(), QPoint(6, 168));
    QCOMPARE(child(&w, "BitBtn1")->geometry(), QRect(288, 264, 25, 25));
    QCOMPARE(child<QLabel>(&w, "RxLabel2")->text(), QString::fromUtf16(SiteUrl));
    QCOMPARE(child<QLabel>(&w, "RxLabel10")->text(), QString::fromUtf16(MakerName));
    QCOMPARE(child<QLabel>(&w, "Label1")->text(),
             QStringLiteral("Психологические тесты, \nхиромантия и прочее..."));

    const QList<QAction*> menus = w.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("Меню"));
    QCOMPARE(menus[1]->text(), QStringLiteral("&?"));
    QStringList items;
    // Both menus are flattened into one list with "-" for a separator, so a single comparison
    // covers the texts, their order and the places of the separators. The boundary between the two
    // menus leaves no mark in the list.
    for (QAction* menu : menus) {
        for (QAction* item : menu->menu()->actions()) {
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
    }
    QCOMPARE(items, QStringList({"Насколько вы довольны жизнью?", "Довольны ли вы собой?",
                                 "Любите ли вы себя?", "-", "Выход", "Справка по программе", "-",
                                 "Web-сайт", "-", "О программе..."}));
    QVERIFY(!action(&w, "N9")->icon().isNull());
    QVERIFY(!action(&w, "Web1")->icon().isNull());
}

void TestMainWindow::testLabelHighlight_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("status");
    QTest::newRow("Label2") << "Label2"
                            << "Насколько вы довольны жизнью?";
    QTest::newRow("Label3") << "Label3"
                            << "Насколько вы подвластны комплексу неудовлетворенности самим собой?";
    QTest::newRow("Label4") << "Label4"
                            << "Попытайтесь разобраться в себе и в отношениях с окружающими.";
}

void TestMainWindow::testLabelHighlight() {
    QFETCH(QString, label);
    QFETCH(QString, status);
    Shown s;
    TForm1& w = s.windows.form1;
    auto* l = w.findChild<QLabel*>(label);
    // Before the first hover the label has the application's text colour; after a highlight it
    // goes back to Look::Black instead, as checked at the end.
    QCOMPARE(colour(l), QApplication::palette().color(QPalette::WindowText));

    QTest::mouseMove(l, QPoint(5, 5));
    // The change of colour comes through the event loop, so it is polled for; the underline and
    // status text are then read at once and must have changed along with it.
    QTRY_COMPARE(colour(l), Look::DarkRed);
    QVERIFY(l->font().underline());
    QCOMPARE(w.statusPanel()->text(), status);

    // Leaving the group box altogether keeps the highlight...
    QTest::mouseMove(child(&w, "Panel3"), QPoint(5, 5));
    QTest::mouseMove(child(&w, "Panel1"), QPoint(5, 5));
    QCOMPARE(colour(l), Look::DarkRed);
    QCOMPARE(w.statusPanel()->text(), status);

    // ...until the pointer next crosses the group box itself.
    QTest::mouseMove(child(&w, "GroupBox1"), QPoint(210, 130));
    // Now that the pointer is over the box itself and not a label in it, colour, underline and
    // status text must all be reset together.
    QTRY_COMPARE(colour(l), Look::Black);
    QVERIFY(!l->font().underline());
    QVERIFY(w.statusPanel()->text().isEmpty());
}

void TestMainWindow::links_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("showsStatus");
    // The page names are appended with no separator added here, so the base address has to end
    // with its own.
    const QString pages = QString::fromUtf16(PagesBaseUrl);
    // The site link is the one row that must leave the status bar alone.
    QTest::newRow("site") << "RxLabel2" << QString::fromUtf16(SiteUrl) << false;
    QTest::newRow("Тиборель") << "RxLabel4" << pages + "tiborel.html" << true;
    QTest::newRow("Вешняна") << "RxLabel5" << pages + "veshnyana.html" << true;
    QTest::newRow("Куренда") << "RxLabel6" << pages + "kurenda.html" << true;
    QTest::newRow("Калинора") << "RxLabel7" << pages + "kalinora.html" << true;
    QTest::newRow("online test") << "RxLabel9" << pages + "online2.html" << true;
}

void TestMainWindow::links() {
    QFETCH(QString, label);
    QFETCH(QString, address);
    QFETCH(bool, showsStatus);
    Shown s;
    UrlCatcher urls;
    TForm1& w = s.windows.form1;
    auto* link = w.findChild<QLabel*>(label);
    // The marker tells a link that leaves the status bar alone from one that clears it. The "site"
    // row must still read "untouched" after both entering and leaving; the other rows must show
    // the address and then an empty text.
    w.statusPanel()->setText(QStringLiteral("untouched"));
    QCOMPARE(colour(link), Look::Navy);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseMove(link, QPoint(3, 3));
    QTRY_COMPARE(colour(link), Look::Blue);
    QCOMPARE(w.statusPanel()->text(), showsStatus ? address : QStringLiteral("untouched"));
    QTest::mouseMove(child(&w, "Panel1"), QPoint(2, 2));
    // Unlike the test labels, which stay highlighted over this same panel, a link drops its
    // highlight as soon as the pointer has left it.
    QTRY_COMPARE(colour(link), Look::Navy);
    QCOMPARE(w.statusPanel()->text(), showsStatus ? QString() : QStringLiteral("untouched"));

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
    // Comparing the whole list also catches an address opened twice, or a hover that opened
    // something.
    QCOMPARE(urls.opened, QStringList{address});
    if (label == QLatin1String("RxLabel2")) {
        // The menu item must add the same address a second time, hence the list of two.
        action(&w, "Web1")->trigger();
        QCOMPARE(urls.opened, QStringList({address, address}));
    }
}

void TestMainWindow::menuAndLabelOpenTheSameTest_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("test");
    QTest::newRow("life") << "Label2"
                          << "N5" << 1;
    QTest::newRow("self") << "Label3"
                          << "N6" << 2;
    QTest::newRow("love") << "Label4"
                          << "N7" << 3;
}

void TestMainWindow::menuAndLabelOpenTheSameTest() {
    QFETCH(QString, label);
    QFETCH(QString, item);
    QFETCH(int, test);
    Shown s;
    QuizWindow& t = quizWindow(s.windows, test);
    QStringList seen;
    // Each visit is noted as main window visible, test visible, question number: "0 1 1" means the
    // main window is hidden, the test is up and it stands at question 1. Pressing Button1 then
    // ends the visit, so the main window can return and the next opening can start.
    auto look = [&] {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(s.windows.form1.isVisible())
                    .arg(t.isVisible())
                    .arg(t.flow().currentQuestion());
        QTest::mouseClick(t.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    };
    // The visitor has to be in place before the click, since it acts while the test is open. It is
    // set again for the menu item because each opening needs its own.
    whenOpen(t, look);
    QTest::mouseClick(s.windows.form1.findChild<QLabel*>(label), Qt::LeftButton);
    whenOpen(t, look);
    s.windows.form1.findChild<QAction*>(item)->trigger();
    QCOMPARE(seen, QStringList({"0 1 1", "0 1 1"}));
    QVERIFY(s.windows.form1.isVisible());
}

void TestMainWindow::help() {
    Shown s;
    TForm1& w = s.windows.form1;
    QTest::mouseClick(child(&w, "BitBtn1"), Qt::LeftButton);
    QTRY_VERIFY(helpTopLine(s.windows.help).contains(QStringLiteral("Справка по программе")));

    // The help viewer may hold the activation after the click, and F1 has to be typed into the
    // active main window.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    QTRY_VERIFY(helpTopLine(s.windows.help).contains(QStringLiteral("О программе")));

    // F1 has left a different page in view, so finding the contents page again proves that the
    // menu item switched it.
    action(&w, "N9")->trigger();
    QTRY_VERIFY(helpTopLine(s.windows.help).contains(QStringLiteral("Справка по программе")));
    s.windows.help.viewer()->hide();
}

void TestMainWindow::aboutBox() {
    Shown s;
    UrlCatcher urls;
    TForm2& about = s.windows.form2;
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе..."));
    QCOMPARE(about.size(), QSize(231, 271));
    QCOMPARE(child<QLabel>(&about, "RxLabel1")->text(), QStringLiteral("\"Калинора\""));
    QCOMPARE(child<QLabel>(&about, "RxLabel2")->text(),
             QStringLiteral("Версия 1.0 | 06.05.2000 г."));
    QCOMPARE(child<QLabel>(&about, "RxLabel4")->text(), QString::fromUtf16(AuthorName));
    QVERIFY(QString::fromUtf16(DownloadUrl).endsWith(QLatin1String("kalinora.rar")));

    QStringList hovered;
    // The visitor works on the box while it is open, so it is set before the click on Button1 that
    // opens it. The order of the names matters: the addresses compared below follow it.
    whenOpen(about, [&] {
        QVERIFY(about.isModal());
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (const char* name : {"RxLabel1", "RxLabel5", "RxLabel6", "RxLabel3"}) {
            auto* link = child<QLabel>(&about, name);
            // Aimed at the box's own window: the main window lies under it.
            QTest::mouseMove(about.windowHandle(), link->mapTo(&about, QPoint(2, 2)));
            QTRY_COMPARE(colour(link), Look::Blue);
            QTest::mouseMove(about.windowHandle(), QPoint(1, 1));
            QTRY_COMPARE(colour(link), Look::Navy);
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
            hovered << QString::fromLatin1(name);
        }
        // This button has to close the box, or the click that opened it would not come back to the
        // checks below.
        QTest::mouseClick(child(&about, "RxSpeedButton1"), Qt::LeftButton);
    });
    QTest::mouseClick(child(&s.windows.form1, "Button1"), Qt::LeftButton);
    // A failed check inside the lambda returns from the lambda alone, so the outer function has to
    // ask here whether to go on.
    LEAVE_IF_FAILED();
    // Four names prove that the loop ran to its end; only three addresses follow, as RxLabel1 adds
    // none.
    QCOMPARE(hovered.size(), 4);
    QVERIFY(!about.isVisible());
    // The product name is highlighted like a link but opens nothing.
    QCOMPARE(urls.opened,
             QStringList({QStringLiteral("mailto:") + QString::fromUtf16(AuthorEmail),
                          QString::fromUtf16(SiteUrl), QString::fromUtf16(DownloadUrl)}));

    // Stays false unless the visitor really ran, so a menu item that opened nothing is caught.
    bool shown = false;
    whenOpen(about, [&] {
        shown = about.isVisible();
        about.close();  // the title-bar button
    });
    action(&s.windows.form1, "N15")->trigger();
    QVERIFY(shown);
    QVERIFY(!about.isVisible());
    QVERIFY(s.windows.form1.isVisible());
}

void TestMainWindow::animation() {
    Shown s;
    QMovie* movie = s.windows.form1.animation();
    // The frames are numbered 0 to 19, which the search for the wrap below relies on.
    QCOMPARE(movie->frameCount(), 20);
    // Each frame stands 100 ms, as the file says; the movie itself tells what is left of the
    // current one, less when the machine is busy.
    QImageReader file(movie->fileName());
    QCOMPARE(file.nextImageDelay(), 100);
    // For QMovie, -1 means looping forever.
    QCOMPARE(movie->loopCount(), -1);
    QCOMPARE(movie->state(), QMovie::Running);
    QCOMPARE(movie->frameRect().size(), QSize(25, 25));
    // It keeps going past the last frame, back to the first (watched ten times as fast).
    QSignalSpy frames(movie, &QMovie::frameChanged);
    // The speed is a percentage: at 1000 a 100 ms frame lasts 10 ms, and a round of 20 frames
    // about 200 ms instead of 2 s.
    movie->setSpeed(1000);
    // Looks for frame 19 directly followed by frame 0 among the recorded signals. Starting at 1
    // gives each entry a predecessor; with no signal or one, the loop does not run and the answer
    // is false.
    const auto wrapped = [&frames] {
        for (qsizetype i = 1; i < frames.size(); ++i) {
            if (frames.at(i - 1).constFirst().toInt() == 19 && frames.at(i).constFirst() == 0) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(wrapped());
    QCOMPARE(movie->state(), QMovie::Running);

    // Hidden or minimised, it rests, and then goes on from the same frame.
    TForm1& w = s.windows.form1;
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be deduced.
    for (const auto away : {+[](TForm1& w) { w.hide(); }, +[](TForm1& w) { w.showMinimized(); }}) {
        away(w);
        // Checked without waiting, so the pause has to happen while the window is being hidden or
        // minimised.
        QCOMPARE(movie->state(), QMovie::Paused);
        const int frame = movie->currentFrameNumber();
        // Cleared after the pause, so that frames recorded earlier do not count against the rest.
        frames.clear();
        QTest::qWait(50);  // ten frames' time at this speed: none may come
        QCOMPARE(frames.size(), 0);
        // Undoes both hiding and minimising, so one call serves both rounds.
        w.showNormal();
        QCOMPARE(movie->state(), QMovie::Running);
        // Compared before any waiting, while the resumed movie should still stand on the frame it
        // stopped at.
        QCOMPARE(movie->currentFrameNumber(), frame);
        QTRY_VERIFY(!frames.isEmpty());
    }
}

void TestMainWindow::rxLabelShadow() {
    RxLabel label;
    QFont font = Look::tahoma(20);
    // Smoothed edges would blend ink with background, and the exact colour match below could miss
    // the true first pixel of the letter.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setText(QStringLiteral("Ш"));
    label.adjustSize();
    QCOMPARE(label.size(), label.sizeHint());
    const QImage image = label.grab().toImage();
    const QColor ink = label.palette().color(label.foregroundRole());
    const QColor light = label.palette().color(QPalette::Light);
    // The first inked pixel, scanning from the top left, has the shadow up and to its left.
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == ink) {
                QCOMPARE(image.pixelColor(x - 1, y - 1), light);
                return;
            }
        }
    }
    QFAIL("no text drawn");
}

void TestMainWindow::programEnds_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Выход button") << "Button2";
    QTest::newRow("Выход menu item") << "N3";
    QTest::newRow("title-bar close") << "close";
    QTest::newRow("with the help viewer open") << "help";
}

void TestMainWindow::programEnds() {
    QFETCH(QString, way);
    Shown s;
    TForm1& w = s.windows.form1;
    // Queued now but run once exec() has started, because a request to quit made before the event
    // loop runs would be lost. Capturing locals by reference works since exec() keeps this
    // function from returning.
    QTimer::singleShot(0, &w, [&] {
        if (way == QLatin1String("Button2")) {
            QTest::mouseClick(child(&w, "Button2"), Qt::LeftButton);
        } else if (way == QLatin1String("N3")) {
            action(&w, "N3")->trigger();
        } else {
            // The "help" row closes the window in the same way as "close", but with the viewer
            // already up, so a second open window must not keep the program running.
            if (way == QLatin1String("help")) {
                s.windows.help.showContents();
            }
            w.close();
        }
    });
    Watchdog watchdog;
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!w.isVisible());
    QVERIFY(!s.windows.help.viewer()->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// F10 then Return, typed on the keyboard of the X server or of the Wayland compositor, opens the
// first test, not what had the focus in the main window (the help button), each time of many:
// typed after the Escape that leaves the test at a quick typist's pace, the program going on
// meanwhile, as a user who does not wait for the main window.
void TestMainWindow::f10ThenReturnOpensTheFirstTest() {
    if (!keyboardAtHand()) {
        QSKIP("Needs an X server's keyboard to press the keys");
    }
    // An unset, non-numeric, zero or negative variable gives 100 tries.
    const int tries = qEnvironmentVariableIntValue("KALINORA_TRIES") > 0
                          ? qEnvironmentVariableIntValue("KALINORA_TRIES")
                          : 100;
    QCOMPARE(xkeys({"layout", "us"}), 0);
    const QString f10 = QStringLiteral("76");
    const QString enter = QStringLiteral("36");
    const QString escape = QStringLiteral("9");
    WindowSet windows;
    TForm1& w = windows.form1;
    QuizWindow& first = windows.form3;
    QWidget* help = windows.help.viewer();
    QProcess keys;
    int opened = 0;
    // Set when an opening has been counted and cleared when the dialog finishes, so the ticks that
    // see the same test still open do not count it again.
    bool counted = false;
    QStringList wrong;
    // Each opening counted once: the test may close and open again between two looks.
    connect(&first, &QDialog::finished, [&counted] { counted = false; });
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        // While a run of keys is still going, its later keys are yet to come and the windows are
        // in between states, so nothing is judged and no second run is started.
        if (keys.state() != QProcess::NotRunning) {
            return;
        }
        if (first.isVisible() && first.isActiveWindow() && !counted) {
            counted = true;
            // Below the target, one run of keys closes this test and opens the next; at the
            // target, Escape alone leaves the test closed, as the wait below demands. With 100
            // tries, openings 1 to 99 send the long run and the 100th sends Escape.
            if (++opened < tries) {
                startXkeys(keys, {"tap", escape, "+100", f10, "+100", enter});
            } else {
                startXkeys(keys, {"tap", escape});
            }
        } else if (help->isVisible()) {
            // Noted under the number of the opening being tried: with 3 counted so far, it is "4".
            // Hiding the viewer and activating the main window lets a later tick try the same
            // opening again, so one mishap does not stop the run.
            wrong << QString::number(opened + 1);
            help->hide();
            w.activateWindow();
        } else if (!first.isVisible() && w.isActiveWindow() && opened < tries &&
                   !QApplication::activePopupWidget()) {
            // Nothing opened: the keys went where no window took them. Once more.
            startXkeys(keys, {"tap", "+300", f10, "+100", enter});
        }
    });
    w.show();
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    // No key has been typed yet. The first tick finds the main window active and no test open, and
    // its last branch types F10 and Return for the first opening.
    poll.start();
    QTRY_VERIFY2_WITH_TIMEOUT(
        opened == tries && !first.isVisible(),
        qPrintable(QStringLiteral("%1 opened, help at %2").arg(opened).arg(wrong.join(u", "))),
        tries * 3000);
    // Stopped first, so that no tick can start another run of keys while the last one is waited
    // for.
    poll.stop();
    keys.waitForFinished();
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("the help opened at tries ") + wrong.join(u", ")));
}
