// Every text of every window reads on a dark desktop: each window is drawn under a dark palette,
// in each of the states that colour its texts, and the ink of every text is measured against
// what lies behind it; every focus indicator stands out from what it replaces. With
// KALINORA_DESKTOP_PALETTE=1 the desktop's own palette is used (the suite is then run under a
// real dark platform theme); with KALINORA_LIGHT=1 Fusion's light one; otherwise a dark one of
// our own.

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QtTest>

#include "testsupport.h"

namespace {

// Breeze Dark's colours: a dark desktop as KDE ships it.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(42, 46, 50));
    p.setColor(QPalette::WindowText, QColor(252, 252, 252));
    p.setColor(QPalette::Base, QColor(27, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(35, 38, 41));
    p.setColor(QPalette::Text, QColor(252, 252, 252));
    p.setColor(QPalette::Button, QColor(49, 54, 59));
    p.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    p.setColor(QPalette::Light, QColor(64, 70, 76));
    p.setColor(QPalette::Midlight, QColor(56, 62, 68));
    p.setColor(QPalette::Mid, QColor(37, 41, 44));
    p.setColor(QPalette::Dark, QColor(25, 27, 30));
    p.setColor(QPalette::Shadow, QColor(18, 20, 21));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    p.setColor(QPalette::Link, QColor(29, 153, 243));
    p.setColor(QPalette::LinkVisited, QColor(155, 89, 182));
    p.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    p.setColor(QPalette::ToolTipText, QColor(252, 252, 252));
    p.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
    return p;
}

// The contrast between the commonest colour of an image (what lies behind the text) and the
// colour that stands out from it most (the ink).
double inkContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, Look::contrast(QColor(it.key()), QColor(background)));
    }
    return best;
}

// Every text of a window that reads too faintly, with its contrast.
QStringList faint(const QWidget* window, const QString& state) {
    // Focus frames are no text, and on a button's gradient they would pass for its background.
    QList<QWidget*> frames;
    for (QWidget* frame : window->findChildren<QWidget*>(QStringLiteral("FocusFrame"))) {
        if (frame->isVisible()) {
            frames << frame;
            frame->hide();
        }
    }
    const auto restore = qScopeGuard([&frames] {
        for (QWidget* frame : std::as_const(frames)) {
            frame->show();
        }
    });
    QStringList found;
    auto check = [&](const QWidget* w, const QImage& image) {
        // A control that cannot be used is drawn faint on purpose, by the desktop's style.
        if (!w->isEnabled()) {
            return;
        }
        const double c = inkContrast(image);
        if (c < Look::MinContrast) {
            found << QStringLiteral("%1 %2: %3").arg(state, w->objectName()).arg(c, 0, 'f', 2);
        }
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty()) {
            check(label, label->grab().toImage());
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty()) {
            check(button, button->grab().toImage());
        }
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        check(box, box->grab(QRect(0, 0, box->width(), box->fontMetrics().height())).toImage());
    }
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
        // The text cursor is no text: it is left out.
        const int cursorWidth = edit->cursorWidth();
        edit->setCursorWidth(0);
        check(edit, edit->viewport()->grab().toImage());
        edit->setCursorWidth(cursorWidth);
    }
    for (QTextEdit* browser : window->findChildren<QTextEdit*>()) {
        check(browser, browser->viewport()->grab().toImage());
    }
    return found;
}

// How many pixels of the widget, and just round it, change by at least the contrast a focus
// indicator needs when it takes the focus.
int focusPixels(QWidget* window, QWidget* widget, QWidget* elsewhere) {
    const QRect around(widget->mapTo(window, QPoint(-2, -2)), widget->size() + QSize(4, 4));
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage before = window->grab(around).toImage();
    widget->setFocus(Qt::TabFocusReason);
    const QImage after = window->grab(around).toImage();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (Look::contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >=
                Look::MinFocusContrast) {
                ++changed;
            }
        }
    }
    return changed;
}

// The links of the help text in view, each drawn alone, to measure their ink.
QList<QImage> linksInView(HelpText* text) {
    QList<QImage> links;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().isEmpty()) {
                continue;
            }
            QTextCursor at(text->document());
            at.setPosition(fragment.position());
            const QRect start = text->cursorRect(at);
            at.setPosition(fragment.position() + fragment.length());
            const QRect end = text->cursorRect(at);
            if (start.top() == end.top() && text->viewport()->rect().contains(start.united(end))) {
                links << text->viewport()->grab(start.united(end).adjusted(1, 0, -1, 0)).toImage();
            }
        }
    }
    return links;
}

void hover(QWidget* window, const char* name) {
    QTest::mouseMove(window->windowHandle(), child(window, name)->mapTo(window, QPoint(3, 3)));
}

}  // namespace

class TestDark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindow_data() { addWindowRows(); }
    void everyWindow();
    void helpViewer();
    void focusShows_data() { addWindowRows(); }
    void focusShows();
};

void TestDark::initTestCase() {
    if (qEnvironmentVariableIntValue("KALINORA_DESKTOP_PALETTE")) {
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
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();  // where no window manager does it
    QVERIFY(QTest::qWaitForWindowActive(w));
    QList<QWidget*> focusable;
    for (QWidget* widget : w->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(w) &&
            widget->isEnabled()) {
            focusable << widget;
        }
    }
    if (auto* quiz = qobject_cast<QuizWindow*>(w); quiz && !focusable.contains(memo(quiz))) {
        focusable << memo(quiz);  // it takes the focus with the result
    }
    QVERIFY(focusable.size() >= 2);
    // Under the desktop's own theme on a display of its own only the texts are measured: there,
    // with no window manager, the windows do not reliably hold the input focus.
    const bool desktopPalette = qEnvironmentVariableIntValue("KALINORA_DESKTOP_PALETTE");
    QStringList faintFocus;
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QWidget* widget = focusable[i];
        QWidget* elsewhere = focusable[(i + 1) % focusable.size()];
        const int shown = focusPixels(w, widget, elsewhere);
        if (shown < 2 * widget->height() && !desktopPalette) {
            faintFocus << QStringLiteral("%1: %2 pixels").arg(widget->objectName()).arg(shown);
        }
        faintFocus << faint(w, QStringLiteral("%1 focused").arg(widget->objectName()));
    }
    QCOMPARE(faintFocus.join(QLatin1Char('\n')), QString());
}

QTEST_MAIN(TestDark)
#include "tst_dark.moc"
