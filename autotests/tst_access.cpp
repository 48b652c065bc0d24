// Kalinora without a mouse: the keyboard reaches every action, screen readers get a name for
// every control and hear of each new question; Qt's own texts are Russian.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTestAccessibility>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "identity.h"
#include "screenreader.h"
#include "startup.h"
#include "testsupport.h"
#include "windowset.h"

namespace {

// The recorder keeps copies of the events it saw and never frees them itself.
void forgetEvents() {
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

QString accessibleName(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// What was announced for the object since the events were last forgotten.
QStringList announced(QObject* object) {
    QStringList messages;
    for (QAccessibleEvent* event : QTestAccessibility::events()) {
        if (event->type() == QAccessible::Announcement && event->object() == object) {
            messages << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        }
    }
    return messages;
}
#endif

}  // namespace

class TestAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void tabFollowsTheWindow();
    void keyboardOpensTestsAndLinks();
    void f10OpensTheMenu();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void linksAreLinks();
    void newQuestionIsAnnounced();
    void keysFinishAndReadATest();
    void enterPressesMainWindowButtons_data();
    void enterPressesMainWindowButtons();
    void returnOpensAndClosesTheAboutBox();
    void helpFromTheKeyboard();
    void helpGoesBackAndForward();
    void failedLinkNamesTheAddress();
    void qtTextsAreRussian();
};

void TestAccess::tabFollowsTheWindow() {
    WindowSet windows;
    TForm1& w = windows.form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QWidget*>(QStringLiteral("Label2"))->setFocus();
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited,
             QStringList({"Label2", "Label3", "Label4", "RxLabel2", "RxLabel4", "RxLabel5",
                          "RxLabel6", "RxLabel7", "RxLabel9", "BitBtn1", "Button1", "Button2"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label2"));
}

void TestAccess::keyboardOpensTestsAndLinks() {
    WindowSet windows;
    UrlCatcher urls;
    TForm1& w = windows.form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    auto* label3 = w.findChild<QLabel*>(QStringLiteral("Label3"));
    label3->setFocus();
    QCOMPARE(label3->palette().color(label3->foregroundRole()), Look::DarkRed);
    QVERIFY(!w.statusPanel()->text().isEmpty());
    bool opened = false;
    QTimer::singleShot(0, &windows.form4, [&] {
        opened = windows.form4.isVisible();
        windows.form4.close();
    });
    QTest::keyClick(label3, Qt::Key_Return);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    auto* link = w.findChild<QLabel*>(QStringLiteral("RxLabel6"));
    link->setFocus();
    const QString address = QString::fromUtf16(PagesBaseUrl) + QStringLiteral("kurenda.html");
    QCOMPARE(w.statusPanel()->text(), address);
    // The test label's keyboard highlight went with the focus.
    QCOMPARE(label3->palette().color(label3->foregroundRole()), Look::Black);
    QVERIFY(!label3->font().underline());
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(urls.opened, QStringList{address});
}

void TestAccess::f10OpensTheMenu() {
    WindowSet windows;
    windows.form1.show();
    QVERIFY(QTest::qWaitForWindowActive(&windows.form1));
    QTest::keyClick(&windows.form1, Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("N1"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

void TestAccess::everyControlIsNamed_data() {
    addWindowRows();
}

void TestAccess::everyControlIsNamed() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    QStringList unnamed;
    for (QWidget* control : w->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QGroupBox*>(control) ||
                               qobject_cast<QPlainTextEdit*>(control) ||
                               (qobject_cast<QLabel*>(control) &&
                                !control->objectName().startsWith(QLatin1String("Panel")));
        // Qt's own hidden helpers (the menu bar's overflow button) are not ours to name.
        if (isControl && !control->objectName().startsWith(QLatin1String("qt_")) &&
            accessibleName(control).isEmpty()) {
            unnamed << control->objectName();
        }
    }
    QCOMPARE(unnamed.join(QLatin1Char(32)), QString());
}

void TestAccess::linksAreLinks() {
    WindowSet windows;
    UrlCatcher urls;
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(windows.form1.findChild<QLabel*>("RxLabel2"));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QString::fromUtf16(SiteUrl));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(urls.opened, QStringList{QString::fromUtf16(SiteUrl)});

    QAccessibleInterface* plain =
        QAccessible::queryAccessibleInterface(windows.form1.findChild<QLabel*>("RxLabel10"));
    QCOMPARE(plain->role(), QAccessible::StaticText);
    QCOMPARE(plain->text(QAccessible::Name), QString::fromUtf16(MakerName));
    // The test labels are links that open their test.
    QAccessibleInterface* test =
        QAccessible::queryAccessibleInterface(windows.form1.findChild<QLabel*>("Label4"));
    QCOMPARE(test->role(), QAccessible::Link);
    QCOMPARE(test->text(QAccessible::Name), QStringLiteral("Любите ли вы себя?"));
    bool opened = false;
    whenOpen(windows.form5, [&] { opened = windows.form5.isVisible(); });
    test->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(opened);

    // The about box is read as sentences, each with one full stop.
    const QString about = windows.form2.accessibleDescription();
    QVERIFY2(about.contains(QStringLiteral("06.05.2000 г. Автор:")), qPrintable(about));
    QVERIFY2(!about.contains(QStringLiteral("..")), qPrintable(about));
    // The about box's product name only looks like a link.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(windows.form2.findChild<QLabel*>("RxLabel1"))->role(),
        QAccessible::StaticText);
}

void TestAccess::newQuestionIsAnnounced() {
    QTestAccessibility::initialize();
    // As when a screen reader is listening.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    WindowSet windows;
    QuizWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    auto* yes = child<QPushButton>(&t, "Button1");
    const auto question = [&t](int n) {
        return QStringLiteral("Вопрос %1 из 10. ").arg(n) +
               t.questionnaire().questions[std::size_t(n - 1)].text.toString();
    };
    // The focused answer button carries the question, and says when it changes.
    QCOMPARE(QApplication::focusWidget(), yes);
    QCOMPARE(yes->accessibleDescription(), question(1));
    forgetEvents();
    QTest::keyClick(yes, Qt::Key_Space);
    QAccessibleEvent described(yes, QAccessible::DescriptionChanged);
    QVERIFY(QTestAccessibility::containsEvent(&described));
    // It says which answer was taken and the points so far, then the next question; the other
    // button the question alone, as the answer is not its own.
    QCOMPARE(QAccessible::queryAccessibleInterface(yes)->text(QAccessible::Description),
             QStringLiteral("Ответ: Да. Очки: 5. ") + question(2));
    auto* no = child<QPushButton>(&t, "Button2");
    QCOMPARE(no->accessibleDescription(), question(2));
    // Once the focus has left it, neither says the answer.
    no->setFocus();
    QTRY_COMPARE(yes->accessibleDescription(), question(2));
    forgetEvents();
    QTest::keyClick(no, Qt::Key_Space);
    QCOMPARE(no->accessibleDescription(), QStringLiteral("Ответ: Нет. Очки: 10. ") + question(3));
    QCOMPARE(yes->accessibleDescription(), question(3));
    // That is said once: Qt 6.8 tells the new description itself, nothing is announced beside
    // it; with Qt 6.4 the program tells it (orca.sh hears it said on both).
    QVERIFY2(ScreenReader::canSpeak(), "this build cannot speak to screen readers");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleEvent noDescribed(no, QAccessible::DescriptionChanged);
    QVERIFY(QTestAccessibility::containsEvent(&noDescribed));
    QCOMPARE(announced(no), QStringList());
#endif
    yes->setFocus();

    // The result takes the focus, named as the result, its whole text readable.
    while (yes->isEnabled()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QCOMPARE(QApplication::focusWidget(), memo(&t));
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(memo(&t));
    QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Результат теста"));
    QVERIFY(result->textInterface());
    QVERIFY(result->textInterface()
                ->text(0, result->textInterface()->characterCount())
                .startsWith(QStringLiteral("Поздравляю")));
    // A screen reader reads the line at the caret, then the description: the answer taken and
    // the points, the rest of the result, so that each word is said once, and the keys that
    // print it or save it.
    int lineStart = 0;
    int lineEnd = 0;
    const QString line =
        result->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &lineStart, &lineEnd);
    QVERIFY(line.startsWith(QStringLiteral("Поздравляю")));
    QCOMPARE(result->text(QAccessible::Description),
             QStringLiteral("Ответ: Да. %1. ").arg(panel(&t, 2)->text()) +
                 memo(&t)->toPlainText().mid(lineEnd).trimmed() +
                 QStringLiteral(" Печать — Ctrl+P. Сохранить как PDF — Ctrl+S."));
    QVERIFY(yes->accessibleDescription().isEmpty());
    forgetEvents();
    QTestAccessibility::cleanup();
}

void TestAccess::keysFinishAndReadATest() {
    WindowSet windows;
    QuizWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // All «Нет»: the longest result, with its scroll bar. Space presses the focused button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button2"));
    while (!t.flow().finished()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    const QString result = memo(&t)->toPlainText();
    QVERIFY(result.startsWith(QStringLiteral("Поздравляю")));
    QCOMPARE(memo(&t)->textCursor().position(), 0);  // read from the top

    // One more Space, or Enter, does not lose the result.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Space}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QVERIFY(t.isVisible());
    QCOMPARE(memo(&t)->toPlainText(), result);

    // The keys scroll it, to the end and back.
    memo(&t)->resize(memo(&t)->width(), 40);  // short enough to scroll at any font size
    QScrollBar* bar = memo(&t)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QTest::keyClick(memo(&t), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo(&t)->textCursor().position(), memo(&t)->document()->characterCount() - 1);
    QTRY_VERIFY(memo(&t)->viewport()->rect().contains(memo(&t)->cursorRect()));
    const int atEnd = bar->value();
    QVERIFY(atEnd > 0);
    QTest::keyClick(memo(&t), Qt::Key_PageUp);
    QVERIFY(bar->value() < atEnd);
    QTest::keyClick(memo(&t), Qt::Key_Home, Qt::ControlModifier);
    QTRY_COMPARE(bar->value(), 0);
    QTest::keyClick(memo(&t), Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
}

void TestAccess::enterPressesMainWindowButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("help") << "BitBtn1";
    QTest::newRow("about") << "Button1";
    QTest::newRow("exit") << "Button2";
}

void TestAccess::enterPressesMainWindowButtons() {
    QFETCH(QString, button);
    WindowSet windows;
    TForm1& w = windows.form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* focused = w.findChild<QPushButton*>(button);
    focused->setFocus();
    bool aboutShown = false;
    whenOpen(windows.form2, [&] { aboutShown = windows.form2.isVisible(); });
    QTest::keyClick(focused, Qt::Key_Return);
    if (button == QLatin1String("BitBtn1")) {
        QVERIFY(windows.help.hasViewer() && windows.help.viewer()->isVisible());
        windows.help.viewer()->close();
    } else if (button == QLatin1String("Button1")) {
        QVERIFY(aboutShown);
    } else {
        QVERIFY(!w.isVisible());
    }
}

// Return opens the about box, and Return closes it, though the first Return's release went to a
// window no longer there: a key is held no longer once another window has the keyboard.
void TestAccess::returnOpensAndClosesTheAboutBox() {
    WindowSet windows;
    TForm1& w = windows.form1;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    bool closedByReturn = false;
    whenOpen(windows.form2, [&] {
        // The platform gives it the keyboard, then the keys.
        QTRY_COMPARE(QGuiApplication::focusWindow(), windows.form2.windowHandle());
        QTest::sendKeyEvent(QTest::Press, windows.form2.windowHandle(), Qt::Key_Return, '\r',
                            Qt::NoModifier);
        closedByReturn = !windows.form2.isVisible();
    });
    // The press alone, as the platform delivers it to the window: its release is never seen.
    QTest::sendKeyEvent(QTest::Press, w.windowHandle(), Qt::Key_Return, '\r', Qt::NoModifier);
    LEAVE_IF_FAILED();
    QVERIFY(closedByReturn);
}

void TestAccess::helpFromTheKeyboard() {
    WindowSet windows;
    QuizWindow& t = windows.form4;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpViewer* viewer = windows.help.viewer();
    QVERIFY(viewer->isVisible());
    QTRY_VERIFY(helpTopLine(windows.help).contains(QStringLiteral("Довольны ли вы собой?")));

    // Esc and Ctrl+W close the viewer; asked again, it shows the topic asked for.
    for (QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(viewer->browser(), key.key(), key.keyboardModifiers());
        QVERIFY(!viewer->isVisible());
        windows.help.showTopic(303);
        QVERIFY(viewer->isVisible());
        QTRY_VERIFY(helpTopLine(windows.help).contains(QStringLiteral("Любите ли вы себя?")));
    }
    viewer->close();
}

// A link followed from the keyboard can be gone back from and forward again, the caret where
// the reader was; nothing of a link stays on the text once the caret leaves it.
void TestAccess::helpGoesBackAndForward() {
    WindowSet windows;
    windows.help.showTopic(100);
    HelpViewer* viewer = windows.help.viewer();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    HelpText* text = viewer->browser();
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Tab);
    const QString link = text->textCursor().selectedText();
    QCOMPARE(link, QStringLiteral("«Насколько вы довольны жизнью?»"));
    QVERIFY(text->accessibleDescription().isEmpty());
    const auto caretLine = [text] { return text->textCursor().block().text(); };
    const QString heading = QStringLiteral("Тест «Насколько вы довольны жизнью?»");

    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(caretLine(), heading);
    QTRY_VERIFY(helpTopLine(windows.help).contains(heading));
    QTest::keyClick(text, Qt::Key_Down);
    const int read = text->textCursor().position();
    for (QKeyCombination back : {Qt::ALT | Qt::Key_Left, QKeyCombination(Qt::Key_Backspace)}) {
        QTest::keyClick(text, back.key(), back.keyboardModifiers());
        QCOMPARE(text->textCursor().selectedText(), link);
        QVERIFY(text->cursorRect().intersects(text->viewport()->rect()));
        QTest::keyClick(text, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(text->textCursor().position(), read);
    }
    // Nothing further either way: the keys do nothing else.
    QTest::keyClick(text, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(text->textCursor().position(), read);
    // A new opening starts with nothing to go back to.
    windows.help.showTopic(302);
    QTest::keyClick(text, Qt::Key_Left, Qt::AltModifier);
    QVERIFY(caretLine().contains(QStringLiteral("Довольны ли вы собой?")));
    QVERIFY(text->accessibleDescription().isEmpty());
    viewer->close();
}

void TestAccess::failedLinkNamesTheAddress() {
    // Offscreen, with no handler caught, the desktop has nothing to open an address with.
    WindowSet windows;
    TForm2& about = windows.form2;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(child(&about, "RxLabel3"), Qt::LeftButton, {}, QPoint(2, 2));
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = about.findChild<QMessageBox*>(QStringLiteral("LinkFailed"))));
    QVERIFY(box->isVisible());
    QVERIFY(box->text().contains(QString::fromUtf16(DownloadUrl)));
    // It opens on «OK»; Tab reaches the text, read with the address, and goes on to «OK».
    QTRY_VERIFY(box->isActiveWindow());
    auto* ok = box->button(QMessageBox::Ok);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    auto* text = qobject_cast<QLabel*>(QApplication::focusWidget());
    QVERIFY(text);
    QVERIFY(QAccessible::queryAccessibleInterface(text)
                ->text(QAccessible::Name)
                .contains(QString::fromUtf16(DownloadUrl)));
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    box->close();
}

void TestAccess::qtTextsAreRussian() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
