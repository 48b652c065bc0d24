// Every text of every window reads on a dark desktop: each window is drawn under a dark palette,
// in each of the states that colour its texts, and the ink of every text is measured against
// what lies behind it; every selection and highlight reads, every focus indicator stands out
// from what it replaces, and every focus frame from what it encloses and what surrounds it. On a
// real display (xcb) the screen itself is measured. With KALINORA_DESKTOP_PALETTE=1 the
// desktop's own palette is used (the suite is then run under a real dark platform theme); with
// KALINORA_LIGHT=1 Fusion's light one; otherwise a dark one of our own.

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include "contrastsupport.h"
#include "focusframes.h"
#include "startup.h"

namespace {

// Shown, and holding the keyboard focus, as a window the user works in.
bool showActive(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        return false;
    }
    window->activateWindow();  // where no window manager does it
    return QTest::qWaitForWindowActive(window);
}

}  // namespace

// Every control of window w that the keyboard can give the focus to, with the test window's
// text, which takes the focus with the result.
static QList<QWidget*> focusableControls(QWidget* w) {
    QList<QWidget*> focusable;
    for (QWidget* widget : w->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(w) &&
            widget->isEnabled()) {
            focusable << widget;
        }
    }
    if (auto* quiz = qobject_cast<QuizWindow*>(w); quiz && !focusable.contains(memo(quiz))) {
        focusable << memo(quiz);
    }
    return focusable;
}

class TestDark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindow_data() { addWindowRows(); }
    void everyWindow();
    void helpViewer();
    void focusShows_data() { addWindowRows(); }
    void focusShows();
    void helpLinkSelected();
    void menuHighlights();
    void textBoxSelection();
    void focusFramesStandOut_data();
    void focusFramesStandOut();
};

void TestDark::initTestCase() {
    // As the program starts; the palettes set below then come on top, as a desktop's would.
    setUpApplication();
    if (qEnvironmentVariableIntValue("KALINORA_DESKTOP_PALETTE")) {
        // The style asked for, not one Qt fell back to.
        const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
        if (!style.isEmpty()) {
            // Under the program's own, which draws focus frames over it.
            const QStyle* used = QApplication::style();
            if (const auto* proxy = qobject_cast<const QProxyStyle*>(used)) {
                used = proxy->baseStyle();
            }
            QCOMPARE(used->name().toLower(), style.toLower());
        }
        const QColor window = QApplication::palette().color(QPalette::Window);
        if (window.lightnessF() > 0.5) {
            QSKIP("the desktop's palette is not dark here");
        }
    } else {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(qEnvironmentVariableIntValue("KALINORA_LIGHT")
                                     ? QApplication::style()->standardPalette()
                                     : darkPalette());
    }
}

void TestDark::everyWindow() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QStringList found = faint(w, QStringLiteral("at rest"));

    if (auto* quiz = qobject_cast<QuizWindow*>(w)) {
        auto* yes = child<QPushButton>(quiz, "Button1");
        while (yes->isEnabled()) {
            yes->click();
        }
        found << faint(w, QStringLiteral("result"));
    } else if (w == &windows.form1) {
        // A test label highlighted, a link under the pointer, and every highlight gone.
        hover(w, "Label3");
        hover(w, "RxLabel5");
        QTRY_VERIFY(!windows.form1.statusPanel()->text().isEmpty());
        found << faint(w, QStringLiteral("highlighted"));
        hover(w, "GroupBox1");
        found << faint(w, QStringLiteral("highlight gone"));
    } else {
        hover(w, "RxLabel6");
        found << faint(w, QStringLiteral("link under the pointer"));
    }
    QCOMPARE(found.join(QLatin1Char('\n')), QString());
}

void TestDark::helpViewer() {
    Help help;
    help.showTopic(303);
    QVERIFY(QTest::qWaitForWindowExposed(help.viewer()));
    QCOMPARE(faint(help.viewer(), QStringLiteral("help")).join(QLatin1Char('\n')), QString());
    // Its links, each on its own: the body text around them reads whatever they do.
    help.showTopic(100);
    const QList<QImage> links = linksInView(help.viewer()->browser());
    QVERIFY(!links.isEmpty());
    for (const QImage& link : links) {
        QVERIFY2(inkContrast(link) >= Look::MinContrast,
                 qPrintable(QString::number(inkContrast(link))));
    }
    help.viewer()->close();
}

// Every control that takes the focus shows it, by a change that stands out at least 3:1 along
// two of its sides at the least; its text still reads while it has the focus.
void TestDark::focusShows() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = windowOf(windows, window);
    QVERIFY(showActive(w));
    const QList<QWidget*> focusable = focusableControls(w);
    QVERIFY(focusable.size() >= 2);
    QStringList faintFocus;
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QWidget* widget = focusable[i];
        QWidget* elsewhere = focusable[(i + 1) % focusable.size()];
        const int shown = focusPixels(w, widget, elsewhere);
        if (shown < 2 * widget->height()) {
            faintFocus << QStringLiteral("%1: %2 pixels").arg(widget->objectName()).arg(shown);
        }
        faintFocus << faint(w, QStringLiteral("%1 focused").arg(widget->objectName()));
    }
    QCOMPARE(faintFocus.join(QLatin1Char('\n')), QString());
}

// Tab in the help selects a link: its words read on the selection.
void TestDark::helpLinkSelected() {
    Help help;
    help.showTopic(100);
    HelpText* text = help.viewer()->browser();
    QVERIFY(showActive(help.viewer()));
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text, Qt::Key_Tab);
    QTextCursor at = text->textCursor();
    QVERIFY(at.hasSelection());
    const int end = at.selectionEnd();
    at.setPosition(at.selectionStart());
    const QRect start = text->cursorRect(at);
    at.setPosition(end);
    const QRect link = start.united(text->cursorRect(at)).adjusted(1, 0, -1, 0);
    QCOMPARE(start.top(), link.top());  // one line
    QCOMPARE(faintSelection(QStringLiteral("link"), text->viewport(), link), QString());
}

// Every menu of the main window opened, each of its items reached with the arrow keys: the
// menu's title, open, and the item under the arrow read on their highlight.
void TestDark::menuHighlights() {
    WindowSet windows;
    QVERIFY(showActive(&windows.form1));
    auto* bar = child<QMenuBar>(&windows.form1, "MainMenu1");
    QStringList found;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        // A style may show it open by its text's colour alone (Adwaita), on the bar's own.
        const QRect place = bar->actionGeometry(title);
        const QImage closed = shot(bar, place);
        bar->setActiveAction(title);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage open = shot(bar, place);
        if (open == closed) {
            found << title->text() + QStringLiteral(": not shown open");
        } else if (inkContrast(open) < Look::MinContrast) {
            found << QStringLiteral("%1: %2").arg(title->text()).arg(inkContrast(open), 0, 'f', 2);
        }
        // The glyphs' column left out: a glyph is no text.
        const int glyphs = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 8;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(menu->activeAction(), item);
            const QRect rect = menu->actionGeometry(item).adjusted(glyphs, 1, -1, -1);
            found << faintSelection(item->text(), menu, rect);
        }
        menu->hide();
    }
    found.removeAll(QString());
    QCOMPARE(found.join(QLatin1Char('\n')), QString());
}

// The text of a test window selected from the keyboard reads on its highlight, the question as
// the result.
void TestDark::textBoxSelection() {
    WindowSet windows;
    QuizWindow& quiz = windows.form3;
    QVERIFY(showActive(&quiz));
    QPlainTextEdit* text = memo(&quiz);
    QStringList found;
    for (const QString& state : {QStringLiteral("question"), QStringLiteral("result")}) {
        if (state == QLatin1String("result")) {
            auto* yes = child<QPushButton>(&quiz, "Button1");
            while (yes->isEnabled()) {
                yes->click();
            }
        }
        text->setFocus(Qt::TabFocusReason);
        QTest::keySequence(text, QKeySequence::SelectAll);
        QVERIFY(text->textCursor().hasSelection());
        const QTextLine line = text->document()->firstBlock().layout()->lineAt(0);
        QTextCursor at(text->document());
        at.setPosition(line.textStart());
        const QRect start = text->cursorRect(at);
        at.setPosition(line.textStart() + line.textLength() - 1);
        const QRect words = start.united(text->cursorRect(at)).adjusted(1, 0, -1, 0);
        found << faintSelection(state, text->viewport(), words);
    }
    found.removeAll(QString());
    QCOMPARE(found.join(QLatin1Char('\n')), QString());
}

void TestDark::focusFramesStandOut_data() {
    addWindowRows();
    QTest::newRow("help viewer") << 5;
}

// Every focus frame stands out at least 3:1 from what it encloses (a button's face from its
// darkest to its lightest, a text box's ground, the ground of a link's words) and from what
// surrounds it, on every side.
void TestDark::focusFramesStandOut() {
    QFETCH(int, window);
    WindowSet windows;
    QWidget* w = nullptr;
    if (window < 5) {
        w = windowOf(windows, window);
    } else {
        windows.help.showTopic(100);
        w = windows.help.viewer();
    }
    QVERIFY(showActive(w));
    const QList<QWidget*> focusable = focusableControls(w);
    QVERIFY(!focusable.isEmpty());
    QStringList found;
    for (QWidget* widget : std::as_const(focusable)) {
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        const CaretHidden caret(widget);
        const QRect around =
            QRect(widget->mapTo(w, QPoint(-3, -3)), widget->size() + QSize(6, 6)) & w->rect();
        const QImage framed = shot(w, around);
        QImage bare;
        const bool frame = Look::framesFocus(widget);
        if (frame) {
            const Look::FocusFramesHidden hidden;
            bare = shot(w, around);
        } else {
            w->setFocus(Qt::OtherFocusReason);
            widget->clearFocus();
            QTRY_VERIFY(!widget->hasFocus());
            bare = shot(w, around);
        }
        const QImage ground = groundOf(w, widget, around);
        found << faintFrame(widget->objectName(), framed, bare, ground, !frame);
    }
    found.removeAll(QString());
    QCOMPARE(found.join(QLatin1Char('\n')), QString());
}

QTEST_MAIN(TestDark)
#include "tst_dark.moc"
