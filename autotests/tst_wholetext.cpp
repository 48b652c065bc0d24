// No text is cut off in any window, whatever the scale factor the suite is run at (CTest runs
// it at 1, 1.5 and 2).

#include <QAbstractButton>
#include <QGroupBox>
#include <QtTest>

#include "testsupport.h"

namespace {

// Where a widget's text would be cut: by its own box, or by the parent it stands in.
QStringList cutTexts(const QWidget* window) {
    QStringList cut;
    auto check = [&](const QWidget* w, const QString& text, QSize need) {
        const QWidget* parent = w->parentWidget();
        const bool fits = need.width() <= w->width() && need.height() <= w->height();
        const bool inside = !parent || parent->rect().contains(w->geometry());
        if (!fits || !inside) {
            cut << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6%7")
                       .arg(w->objectName(), text)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(inside ? QString() : QStringLiteral(", outside its parent"));
        }
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty()) {
            const QSize text = label->fontMetrics().size(0, label->text());
            const int frame = 2 * label->frameWidth();
            check(label, label->text(), text + QSize(frame, frame));
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty()) {
            const int width = button->fontMetrics().horizontalAdvance(button->text()) + 6;
            check(button, button->text(), QSize(width, button->fontMetrics().height()));
        }
    }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
        const int width = box->fontMetrics().horizontalAdvance(box->title()) + 16;
        check(box, box->title(), QSize(width, box->fontMetrics().height()));
    }
    return cut;
}

}  // namespace

class TestWholeText : public QObject {
    Q_OBJECT
private slots:
    void everyWindow_data();
    void everyWindow();
    void opensOnScreen_data() { addWindowRows(); }
    void opensOnScreen();
    void resizableWindowsFit();
    void helpOpensAtItsTopic_data();
    void helpOpensAtItsTopic();
};

void TestWholeText::everyWindow_data() {
    addWindowRows();
}

void TestWholeText::everyWindow() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(cutTexts(w).join(QLatin1Char(10)), QString());

    // Every status text a test shows fits its panel, the result included.
    if (auto* test = qobject_cast<QuizWindow*>(w)) {
        auto* yes = test->findChild<QAbstractButton*>(QStringLiteral("Button1"));
        while (yes->isEnabled()) {
            QTest::mouseClick(yes, Qt::LeftButton);
            QCOMPARE(cutTexts(w).join(QLatin1Char(10)), QString());
        }
    }
    // And the main window's longest hint.
    if (auto* main = qobject_cast<TForm1*>(w)) {
        // The pointer's move is handed to the label itself: on a real platform the pointer
        // is shared with whatever else runs, and at large factors the window outgrows the screen.
        auto* label = main->findChild<QLabel*>(QStringLiteral("Label3"));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &move);
        QVERIFY(!main->statusPanel()->text().isEmpty());
        QCOMPARE(cutTexts(w).join(QLatin1Char(10)), QString());
    }
}

// A window that fits its screen's free area, with room for its frame, opens whole in the
// middle of it; a larger one at its top left, with its title bar and first controls on the
// screen. Either way Escape leaves a test or the about box.
void TestWholeText::opensOnScreen() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect room = w->screen()->availableGeometry();
    // Its frame, or where nothing frames it (offscreen), the allowance it was placed with.
    const QRect framed(w->frameGeometry().topLeft(), w->size() + Look::frameAllowance(w));
    const QString where = QStringLiteral("%1 x %2 at %3,%4 on a free area of %5 x %6")
                              .arg(framed.width())
                              .arg(framed.height())
                              .arg(framed.x())
                              .arg(framed.y())
                              .arg(room.width())
                              .arg(room.height());
    if (framed.width() <= room.width() && framed.height() <= room.height()) {
        QVERIFY2(room.contains(framed), qPrintable(where));
        QVERIFY2((framed.center() - room.center()).manhattanLength() <= 2, qPrintable(where));
    } else {
        // A scaled frame's edge may fall half a pixel off, which rounds to one.
        QVERIFY2((framed.topLeft() - room.topLeft()).manhattanLength() <= 1, qPrintable(where));
    }
    if (qobject_cast<QDialog*>(w)) {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
}

// The windows that can be made smaller open no larger than the screen's free area, whatever its
// size and scale.
void TestWholeText::resizableWindowsFit() {
    WindowSet windows;
    windows.help.showContents();
    QWidget* const fitting[] = {windows.help.viewer(), &windows.form5};
    for (QWidget* w : fitting) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect room = w->screen()->availableGeometry();
        QVERIFY2(room.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1 of %2x%3 on a screen of %4x%5")
                                .arg(w->objectName())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        w->close();
    }
}

void TestWholeText::helpOpensAtItsTopic_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("heading");
    QTest::newRow("main window") << 0 << "О программе";
    QTest::newRow("life test") << 2 << "Насколько вы довольны жизнью?";
    QTest::newRow("self test") << 3 << "Довольны ли вы собой?";
    QTest::newRow("love test") << 4 << "Любите ли вы себя?";
}

// F1 opens the help at the window's topic, its heading the first line of the view, the first
// time too: the viewer is fitted to the screen as it opens, and the text wraps anew.
void TestWholeText::helpOpensAtItsTopic() {
    QFETCH(int, window);
    QFETCH(QString, heading);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(windows.help.hasViewer());
    QVERIFY(QTest::qWaitForWindowExposed(windows.help.viewer()));
    QTRY_VERIFY2(helpTopLine(windows.help).contains(heading),
                 qPrintable(helpTopLine(windows.help)));
}

QTEST_MAIN(TestWholeText)
#include "tst_wholetext.moc"
