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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTestAccessibility>
#include <QtTest>

#include "identity.h"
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
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    auto* memo = t.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(accessibleName(memo), QStringLiteral("Вопрос 1 из 10"));
    forgetEvents();

    auto* yes = t.findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(yes, Qt::LeftButton);
    QAccessibleEvent nameChanged(memo, QAccessible::NameChanged);
    QVERIFY(QTestAccessibility::containsEvent(&nameChanged));
    QCOMPARE(accessibleName(memo), QStringLiteral("Вопрос 2 из 10"));
    QCOMPARE(QAccessible::queryAccessibleInterface(memo)->text(QAccessible::Description),
             t.questionnaire().questions[1].text.toString());

    while (yes->isEnabled()) {
        QTest::mouseClick(yes, Qt::LeftButton);
    }
    QCOMPARE(accessibleName(memo), QStringLiteral("Результат теста"));
    QVERIFY(QAccessible::queryAccessibleInterface(memo)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("Поздравляю")));
    forgetEvents();
    QTestAccessibility::cleanup();
}

void TestAccess::qtTextsAreRussian() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
