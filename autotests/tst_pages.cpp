// The page of a finished run as it leaves the program: saved as a PDF through the real command
// and read back with poppler's and qpdf's tools, and printed through a real CUPS queue.

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "keepresult.h"
#include "startup.h"
#include "systemdialogs.h"
#include "testsupport.h"

namespace {

// What a tool prints, or a failed test and an empty string.
QString run(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        QTest::qFail(qPrintable(program + QStringLiteral(" did not run")), __FILE__, __LINE__);
        return {};
    }
    if (status) {
        *status = process.exitCode();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Words as the page reads, whatever the lines and spaces between them.
QString words(const QString& text) {
    QString flat = text;
    flat.replace(QChar(0x2007), QLatin1Char(' '));
    return flat.simplified();
}

// Where in text the pieces stand one after the other; a failure names the first missing.
// Printed, the pieces' words of letters alone: the print system's filters redraw some glyphs
// (the digits) as pictures, which read back as nothing.
void verifyInOrder(const QString& text, QStringList pieces, bool lettersOnly = false) {
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    if (lettersOnly) {
        for (QString& piece : pieces) {
            piece = piece.split(notLetters, Qt::SkipEmptyParts).join(QLatin1Char(' '));
        }
        pieces.removeAll(QString());
    }
    QString flat = words(text);
    if (lettersOnly) {
        flat = flat.split(notLetters, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    }
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        const qsizetype at = flat.indexOf(words(piece), from);
        if (at < 0) {
            QTest::qFail(qPrintable(QStringLiteral("not found in order: «%1»\nin: %2")
                                        .arg(piece, flat.mid(from, 400))),
                         __FILE__, __LINE__);
            return;
        }
        from = at + words(piece).size();
    }
}

// Everything the page of t's finished run says, in reading order.
QStringList expectedPage(const QuizWindow& t) {
    const Questionnaire& q = t.questionnaire();
    QStringList pieces{QStringLiteral("Калинора ") + QCoreApplication::applicationVersion(),
                       q.title.toString(), QStringLiteral("Тест пройден")};
    for (int n = 1; n <= q.questionCount(); ++n) {
        const Answer a = t.flow().answers()[n - 1];
        pieces << QStringLiteral("%1. %2 — %3 (очки: %4)")
                      .arg(n)
                      .arg(q.questions[std::size_t(n - 1)].text.toString(),
                           a == AnswerYes ? QStringLiteral("Да") : QStringLiteral("Нет"))
                      .arg(q.points(n, a));
    }
    pieces << QStringLiteral("Очки: %1 из %2").arg(t.flow().score()).arg(q.highestScore());
    const ResultSheet sheet = resultSheet(t.flow(), {}, {}, {}, {});
    for (const ResultSheet::Range& band : sheet.bands) {
        pieces << band.text();
    }
    pieces << QStringLiteral("Ваши очки: %1").arg(t.flow().score()) << t.flow().resultText();
    return pieces;
}

QStringList newFiles(const QString& folder, const QDateTime& since) {
    QStringList found;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        if (file.lastModified() >= since) {
            found << file.fileName();
        }
    }
    return found;
}

// Saves t's result to path by Ctrl+S and the file dialog.
void saveByKeys(QuizWindow& t, const QString& path) {
    // Its keys go to it; after a dialog the offscreen platform gives it back no activation of
    // its own, as a window manager would.
    t.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    QTimer::singleShot(0, qApp, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
}

// Opens t, answers it and saves its page to path by Ctrl+S.
void saveFinished(QuizWindow& t, const QList<bool>& answers, const QString& path) {
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, answers);
    QVERIFY(t.flow().finished());
    saveByKeys(t, path);
}

// What the document's information gives as its creator, and as its title.
QString creator() {
    return QStringLiteral("Калинора ") + QCoreApplication::applicationVersion();
}

QString documentTitle(const QuizWindow& t) {
    return creator() + QStringLiteral(" — ") + t.questionnaire().title.toString();
}

// What the page of t's finished run must read, for a reader elsewhere: the document's title and
// creator and the page's pieces in order, into path, a JSON file.
void describePage(const QuizWindow& t, const QString& name, const QString& path) {
    const QJsonObject expected{
        {QStringLiteral("row"), name},
        {QStringLiteral("title"), documentTitle(t)},
        {QStringLiteral("creator"), creator()},
        {QStringLiteral("pieces"), QJsonArray::fromStringList(expectedPage(t))}};
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QJsonDocument(expected).toJson()) > 0);
}

}  // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void pdfReadsBack_data();
    void pdfReadsBack();
    void savedForTheHost_data();
    void savedForTheHost();
    void darkDesktopSamePage();
    void printedThroughCups();
    void refusedPrintIsSaid();
    void printedForTheHost();
};

// Each test with every answer «Да», every answer «Нет», and the answers that reach the lowest
// and the highest score each band can be given.
void TestPages::pdfReadsBack_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<QList<bool>>("answers");
    WindowSet windows;
    for (int test = 1; test <= 3; ++test) {
        const Questionnaire& q = quizWindow(windows, test).questionnaire();
        const int n = q.questionCount();
        const QString name = q.title.toString();
        QTest::addRow("%s all Да", qUtf8Printable(name)) << test << QList<bool>(n, true);
        QTest::addRow("%s all Нет", qUtf8Printable(name)) << test << QList<bool>(n, false);
        const auto pattern = [n](unsigned mask) {
            QList<bool> yes;
            for (int i = 0; i < n; ++i) {
                yes << bool(mask & (1u << i));
            }
            return yes;
        };
        const auto score = [&](unsigned mask) {
            int sum = 0;
            for (int i = 1; i <= n; ++i) {
                sum += q.points(i, mask & (1u << (i - 1)) ? AnswerYes : AnswerNo);
            }
            return sum;
        };
        for (const ResultBand& band : q.bands) {
            unsigned lowest = 0;
            unsigned highest = 0;
            bool found = false;
            for (unsigned mask = 0; mask < (1u << n); ++mask) {
                const int s = score(mask);
                if (!band.holds(s)) {
                    continue;
                }
                if (!found || s < score(lowest)) {
                    lowest = mask;
                }
                if (!found || s > score(highest)) {
                    highest = mask;
                }
                found = true;
            }
            QVERIFY(found);
            QTest::addRow("%s lowest %d", qUtf8Printable(name), score(lowest))
                << test << pattern(lowest);
            QTest::addRow("%s highest %d", qUtf8Printable(name), score(highest))
                << test << pattern(highest);
        }
    }
}

void TestPages::pdfReadsBack() {
    QFETCH(int, test);
    QFETCH(QList<bool>, answers);
    WindowSet windows;
    QuizWindow& t = quizWindow(windows, test);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.pdf"));
    saveFinished(t, answers, path);
    LEAVE_IF_FAILED();
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY(QFileInfo(path).size() < 200 * 1024);

    verifyInOrder(run(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}),
                  expectedPage(t));
    int status = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &status);
    QVERIFY2(status == 0, qPrintable(check));
    QMap<QString, QString> info;
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'))) {
        info.insert(line.section(QLatin1Char(':'), 0, 0),
                    line.section(QLatin1Char(':'), 1).trimmed());
    }
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(info.value(QStringLiteral("Title")), documentTitle(t));
    QCOMPARE(info.value(QStringLiteral("Creator")), creator());
    QVERIFY(info.value(QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
    // Every font is embedded.
    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    for (const QString& font : fonts.mid(2)) {
        QVERIFY2(font.contains(QStringLiteral(" yes ")), qPrintable(font));
    }
}

// The same pages saved where poppler's and qpdf's tools do not run (under Wine): into the folder
// KALINORA_PAGES_OUT names, each with what it must read beside it, for windows/print-test.sh to
// read back on the host.
void TestPages::savedForTheHost_data() {
    if (qEnvironmentVariableIsEmpty("KALINORA_PAGES_OUT")) {
        QSKIP("runs under windows/print-test.sh");
    }
    pdfReadsBack_data();
}

void TestPages::savedForTheHost() {
    QFETCH(int, test);
    QFETCH(QList<bool>, answers);
    // Qt's file dialog, driven as everywhere, also on the windows platform, whose page is drawn
    // in Windows' fonts; Windows' own dialog is tried by tst_keepresult.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Numbered in the rows' order: a tag's characters would not all do in a file name.
    static int row = 0;
    const QString path =
        QDir(qEnvironmentVariable("KALINORA_PAGES_OUT"))
            .filePath(QStringLiteral("page%1").arg(++row, 2, 10, QLatin1Char('0')));
    WindowSet windows;
    QuizWindow& t = quizWindow(windows, test);
    saveFinished(t, answers, path + QStringLiteral(".pdf"));
    LEAVE_IF_FAILED();
    describePage(t, QString::fromUtf8(QTest::currentDataTag()), path + QStringLiteral(".json"));
}

// The page is black on white whatever the desktop's colours and scale.
void TestPages::darkDesktopSamePage() {
    WindowSet windows;
    QuizWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    QTemporaryDir dir;
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(30, 30, 30));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    QStringList pictures;
    for (const QPalette& palette : {light, dark}) {
        QApplication::setPalette(palette);
        const QString path = dir.filePath(QStringLiteral("page%1").arg(pictures.size()));
        saveByKeys(t, path + QStringLiteral(".pdf"));
        LEAVE_IF_FAILED();
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), path + QStringLiteral(".pdf"), path});
        pictures << path + QStringLiteral(".png");
    }
    QApplication::setPalette(light);
    const QImage first(pictures[0]);
    QVERIFY(!first.isNull());
    QCOMPARE(QImage(pictures[1]), first);
    // White paper: the corner and most of the page.
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::white));
}

// Printed through the system: a private CUPS server with a cups-pdf queue, its default
// (autotests/cups.sh), the print dialog accepted as it opens.
void TestPages::printedThroughCups() {
    const QString out = qEnvironmentVariable("KALINORA_CUPS_OUTDIR");
    if (out.isEmpty()) {
        QSKIP("runs under cups.sh");
    }
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), false));
    // Only what this print makes counts: the folder is the caller's, and a job's file may
    // take the name of an older one.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QString printer;
    QTimer::singleShot(0, qApp, [&printer] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        printer = dialog->printer()->printerName();
        dialog->accept();
    });
    QTest::keyClick(&t, Qt::Key_P, Qt::ControlModifier);
    LEAVE_IF_FAILED();
    QCOMPARE(printer, qEnvironmentVariable("KALINORA_CUPS_QUEUE"));
    // The job done, its PDF is whole.
    QStringList pdfs;
    QTRY_VERIFY_WITH_TIMEOUT(
        run(QStringLiteral("lpstat"),
            {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")})
                .trimmed()
                .isEmpty() &&
            (pdfs = newFiles(out, started)).size() > 0,
        60000);
    QCOMPARE(pdfs.size(), 1);
    const QString path = QDir(out).filePath(pdfs.first());
    // Read in the order it was drawn: with some digits gone to pictures, the lines' shapes (and
    // with them poppler's guess at columns) change with the date printed on the page.
    verifyInOrder(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")}),
        expectedPage(t), true);
    // The window as it was.
    QVERIFY(t.isVisible());
    QVERIFY(t.flow().finished());
}

// A queue refusing jobs (cupsreject): Ctrl+P and Return send nothing, the program says so and
// offers the PDF instead, whose button opens the save dialog.
void TestPages::refusedPrintIsSaid() {
    const QString out = qEnvironmentVariable("KALINORA_CUPS_OUTDIR");
    const QString queue = qEnvironmentVariable("KALINORA_CUPS_QUEUE");
    if (out.isEmpty() || queue.isEmpty()) {
        QSKIP("runs under cups.sh");
    }
#ifdef Q_OS_WIN
    QSKIP("CUPS's own tools and print dialog");
#endif
    int status = -1;
    run(QStringLiteral("cupsreject"), {queue}, &status);
    QCOMPARE(status, 0);
    const auto accept = qScopeGuard([&] { run(QStringLiteral("cupsaccept"), {queue}); });
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), false));
    const QStringList pagesBefore = QDir(out).entryList(QDir::Files);
    const auto jobs = [] {
        return run(QStringLiteral("lpstat"),
                   {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
    };
    const QString jobsBefore = jobs();
    QString said;
    QStringList dialogs;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (!dialogs.isEmpty() && dialogs.last() == modal->metaObject()->className())) {
            return;
        }
        dialogs << QString::fromLatin1(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said = box->text();
            // Its default button, as Return presses it.
            QTest::keyClick(box, Qt::Key_Return);
        } else if (dialogs.size() == 1) {
            static_cast<QDialog*>(modal)->accept();
        } else {
            static_cast<QDialog*>(modal)->reject();
        }
    });
    poll.start();
    QTest::keyClick(&t, Qt::Key_P, Qt::ControlModifier);
    poll.stop();
    QCOMPARE(dialogs, QStringList({"QPrintDialog", "QMessageBox", "QFileDialog"}));
    QCOMPARE(said, QStringLiteral("Принтер «%1» сейчас не принимает задания.\n"
                                  "Результат можно сохранить как PDF.")
                       .arg(queue));
    // No job, and no page.
    QCOMPARE(jobs(), jobsBefore);
    QCOMPARE(QDir(out).entryList(QDir::Files), pagesBefore);
    QVERIFY(t.isVisible());
}

// Printed on Windows, through its print dialog accepted with Enter and its print engine (GDI),
// under Wine to a printer that is a private CUPS queue (windows/print-test.sh, which reads the
// job's PDF back on the host, given what the page must read: printed.json in KALINORA_PAGES_OUT).
void TestPages::printedForTheHost() {
    const QString out = qEnvironmentVariable("KALINORA_PAGES_OUT");
    const QString queue = qEnvironmentVariable("KALINORA_CUPS_QUEUE");
    if (out.isEmpty() || queue.isEmpty()) {
        QSKIP("runs under windows/print-test.sh");
    }
#ifndef Q_OS_WIN
    QSKIP("Windows' print dialog");
#else
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
             qPrintable(QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), false));
    // The dialog is accepted once it offers the queue, or has had some seconds to; a warning
    // that printing failed is noted and closed.
    QStringList said;
    bool accepted = false;
    QString warning;
    int ticks = 0;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->reject();
            return;
        }
        HWND dialog = accepted ? nullptr : systemDialog();
        if (!dialog) {
            return;
        }
        said = textsOf(dialog);
        if (!said.contains(queue) && ++ticks < 250) {
            return;
        }
        accepted = true;
        pressKey(dialog, VK_RETURN);
    });
    poll.start();
    QTest::keyClick(&t, Qt::Key_P, Qt::ControlModifier);
    poll.stop();
    QVERIFY(accepted);
    QVERIFY2(said.contains(queue), qPrintable(said.join(QStringLiteral(" | "))));
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QVERIFY(t.isVisible());
    QVERIFY(t.flow().finished());
    describePage(t, QStringLiteral("printed"), QDir(out).filePath(QStringLiteral("printed.json")));
#endif
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
