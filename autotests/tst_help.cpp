// Finding the help file, showing its topics, and what the viewer says when the file is missing.

#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextTable>
#include <QtTest>
#include <functional>

#include "help.h"
#include "lifesatisfaction.h"
#include "look.h"
#include "selflove.h"
#include "selfsatisfaction.h"
#include "testsupport.h"

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void foundBesideTheProgram();
    void everyTopicIsThere_data();
    void everyTopicIsThere();
    void resultsAgreeWithTheProgram_data();
    void resultsAgreeWithTheProgram();
    void missingFileIsExplained();
    void whatIsNoFileIsNamed_data();
    void whatIsNoFileIsNamed();
    void hostileFilesAndLinks_data();
    void hostileFilesAndLinks();
    void lateFileIsRefusedAndLeftAlone();
    void onlyReachableAnchorsStay_data();
    void onlyReachableAnchorsStay();
    void relativeDataFoldersAreIgnored();
    void bundledResourcesLoad();
    void iconsDrawAsTheirPngs_data();
    void iconsDrawAsTheirPngs();
};

void TestHelp::foundBesideTheProgram() {
    const QString found = Help::locate(QString::fromLatin1(HelpFileName));
    QCOMPARE(found, QDir(QCoreApplication::applicationDirPath()).filePath(HelpFileName));
    QCOMPARE(Help::searchFolders().value(1),
             QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/kalinora"));
    QVERIFY(Help::locate(QStringLiteral("no-such-file.hlp")).isEmpty());
}

void TestHelp::everyTopicIsThere_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("heading");
    QTest::newRow("100") << 100 << "О программе";
    QTest::newRow("301") << 301 << "Насколько вы довольны жизнью?";
    QTest::newRow("302") << 302 << "Довольны ли вы собой?";
    QTest::newRow("303") << 303 << "Любите ли вы себя?";
}

void TestHelp::everyTopicIsThere() {
    QFETCH(int, topic);
    QFETCH(QString, heading);
    Help help;
    help.showTopic(topic);
    QVERIFY(help.viewer()->isVisible());
    QTRY_VERIFY(helpTopLine(help).contains(heading));

    // The main window's own file, named bare, is the same file.
    help.showContents(QString::fromLatin1(HelpFileName));
    QTRY_VERIFY(helpTopLine(help).contains(QStringLiteral("Справка по программе")));
}

void TestHelp::resultsAgreeWithTheProgram_data() {
    QTest::addColumn<int>("test");
    QTest::newRow("life") << 1;
    QTest::newRow("self") << 2;
    QTest::newRow("love") << 3;
}

// Each test's topic quotes how each of its results begins, in the order of the scores.
void TestHelp::resultsAgreeWithTheProgram() {
    QFETCH(int, test);
    const Questionnaire* all[] = {&lifeSatisfaction, &selfSatisfaction, &selfLove};
    const Questionnaire& q = *all[test - 1];
    QFile file(Help::locate(QString::fromLatin1(HelpFileName)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    const QString anchor = QStringLiteral("<a name=\"%1\">").arg(q.helpTopic);
    const qsizetype start = help.indexOf(anchor);
    QVERIFY(start >= 0);
    const QString topic = help.mid(start, help.indexOf(QStringLiteral("<hr>"), start) - start);
    QStringList quoted;
    static const QRegularExpression quote(QStringLiteral("<td>«([^«»]*)…»</td>"));
    for (const QRegularExpressionMatch& m : quote.globalMatch(topic)) {
        quoted << m.captured(1);
    }
    QCOMPARE(quoted.size(), qsizetype(q.bands.size()));
    for (std::size_t i = 0; i < q.bands.size(); ++i) {
        QVERIFY2(q.bands[i].text.startsWith(quoted[qsizetype(i)]),
                 qPrintable(quoted[qsizetype(i)]));
    }
}

void TestHelp::missingFileIsExplained() {
    HelpViewer viewer;
    viewer.showAnchor(QString(), QStringLiteral("301"));
    const QString missing = viewer.browser()->toPlainText();
    QVERIFY(missing.contains(QString::fromLatin1(HelpFileName)));
    // Every folder it was looked for in, written as the platform writes paths.
    for (const QString& folder : Help::searchFolders()) {
        QVERIFY2(missing.contains(QDir::toNativeSeparators(folder)), qPrintable(folder));
    }
#ifdef Q_OS_WIN
    QVERIFY2(!missing.contains(QLatin1Char('/')), qPrintable(missing));
#endif

    QTemporaryDir dir;  // a folder where a file is expected: it cannot be read
    viewer.showAnchor(dir.path(), QStringLiteral("301"));
    QVERIFY(viewer.browser()->toPlainText().contains(QDir::toNativeSeparators(dir.path())));

    // A good file shown afterwards is shown whole again.
    viewer.showAnchor(Help::locate(QString::fromLatin1(HelpFileName)), QStringLiteral("301"));
    QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("Любите ли вы себя?")));
}

void TestHelp::whatIsNoFileIsNamed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "папка";
#ifdef Q_OS_UNIX  // Windows has neither pipes among its files nor such links
    QTest::newRow("a link to itself") << "loop"
                                      << "петлю";
    QTest::newRow("a link to nothing") << "dangling"
                                       << "которого нет";
    QTest::newRow("a pipe") << "fifo"
                            << "именованный канал";
#endif
#ifdef Q_OS_LINUX  // the kernel's files, which say they are empty and are not
    QTest::newRow("a link into /proc") << "/proc/self/environ"
                                       << "сведения о системе";
    if (QFileInfo(QStringLiteral("/sys/kernel/uevent_seqnum")).isFile()) {
        QTest::newRow("a link into /sys") << "/sys/kernel/uevent_seqnum"
                                          << "сведения о системе";
    }
#endif
}

// A help file named by its full path that is no file is not "not found": the viewer names it
// and says what it is.
void TestHelp::whatIsNoFileIsNamed() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(HelpFileName));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    } else if (kind.startsWith(u'/')) {
        QVERIFY(QFile::link(kind, path));
    } else {
        QVERIFY(QFile::link(kind == QLatin1String("loop") ? path : dir.filePath("none"), path));
    }
    Help help;
    help.showTopic(100, path);
    const QString text = help.viewer()->browser()->toPlainText();
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Не найден")), qPrintable(text));
}

void TestHelp::hostileFilesAndLinks_data() {
    QTest::addColumn<QByteArray>("file");  // the help file
    QTest::addColumn<QString>("link");     // followed from the keyboard, when given
    QTest::addColumn<QString>("shown");    // a text the viewer must show
    QTest::addColumn<QString>("opened");   // what reached the desktop's opener

    const QByteArray good = "<a name=\"100\"></a><h2>О программе</h2><p>Текст.</p>";
    const auto linking = [&](const char* target) {
        return good + "<p><a href=\"" + target + "\">ссылка</a></p>";
    };
    const QString refused = QStringLiteral("за пределы справки");
    QTest::newRow("a local file") << linking("file:///etc/passwd") << "file:///etc/passwd"
                                  << refused << "";
    QTest::newRow("a bare path") << linking("/etc/passwd") << "/etc/passwd" << refused << "";
    QTest::newRow("a path out of the folder")
        << linking("../../../etc/hostname") << "../../../etc/hostname" << refused << "";
    QTest::newRow("a device") << linking("file:///dev/zero") << "file:///dev/zero" << refused << "";
    QTest::newRow("another scheme") << linking("kalinora:evil") << "kalinora:evil" << refused << "";
    // Shown as the file wrote it, never read as markup, even where Qt finds no address in it.
    QTest::newRow("an address with markup")
        << linking("kalinora:&lt;b&gt;X&lt;/b&gt;") << "kalinora:<b>X</b>"
        << "«kalinora:<b>X</b>» ведёт за пределы справки"
        << "";
    QTest::newRow("an invalid address") << linking("http://exa mple.org/") << "http://exa mple.org/"
                                        << "«http://exa mple.org/» ведёт за пределы справки"
                                        << "";
    QTest::newRow("a web page") << linking("https://example.org/x") << "https://example.org/x"
                                << "О программе"
                                << "https://example.org/x";
    QTest::newRow("a mail address") << linking("mailto:a@example.org") << "mailto:a@example.org"
                                    << "О программе"
                                    << "mailto:a@example.org";
    QTest::newRow("a picture of a device")
        << good + "<img src=\"/dev/zero\"><img src=\"file:///dev/urandom\">"
        << ""
        << "О программе"
        << "";
    QTest::newRow("too large") << QByteArray(1024 * 1024 + 1, 'x') << ""
                               << "слишком велик"
                               << "";
    QTest::newRow("empty") << QByteArray() << ""
                           << "пуст"
                           << "";
    QTest::newRow("not UTF-8") << QByteArray("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>") << ""
                               << "UTF-8"
                               << "";
    // Shapes Qt's reader and layout were once slow on, given as they are; each is shown, to its
    // end, with no picture, no nested table and no link out of the help.
    const auto shape = [&](const QByteArray& piece, int times) {
        return good + piece.repeated(times) + "<p>конец";
    };
    const auto addShape = [&](const char* name, const QByteArray& file) {
        QTest::newRow(name) << file << ""
                            << "конец"
                            << "";
    };
    addShape("nested without end", shape("<div>", 50000));
    addShape("stray closing tags around deep nesting", shape("<div></x>", 50000));
    addShape("twenty nested tables", shape("<table><tr><td>", 20));
    addShape("nested tables with stray closing tags", shape("<table><tr><td></x></tr>", 3000));
    addShape("a table too wide",
             good + "<table><tr>" + QByteArray("<td>x").repeated(50000) + "</table><p>конец");
    // Qt gives each row as many cells as the widest.
    addShape("a ragged table", good + "<table><tr>" + QByteArray("<td>x").repeated(8) +
                                   QByteArray("<tr><td>x").repeated(5000) + "</table><p>конец");
    addShape("one endless word", shape("w", 200000));
    addShape("many pictures", shape("<img src=\"a.png\">", 30000));
    addShape("'<' without '>'", shape("<", 250000));
    addShape("nested lists without end", shape("<ul><li>", 5000));
    addShape("paragraphs without end", shape("<p>абзац ", 8000));
    addShape("one long list",
             good + "<ul>" + QByteArray("<li>пункт").repeated(5000) + "</ul><p>конец");
    addShape("lists in lists", shape("<ul><li>x<ol><li>y", 3000));
    addShape("combining marks without end",
             good + "<p>a" + QByteArray("\xcc\x81").repeated(100000) + " конец");
    addShape("no-break spaces without end", shape("&nbsp;", 100000));
    addShape("a comment without end", good + "<p>конец<!--" + QByteArray(500000, 'x'));
    addShape("a tag without end", good + "<p>конец<a href=\"" + QByteArray(500000, 'x'));
    // Anchors by the thousand, most of which no link reaches.
    const auto numbered = [&](const char* pattern, int times) {
        QByteArray file = good;
        for (int n = 0; n < times; ++n) {
            file += QByteArray(pattern).replace("N", QByteArray::number(n));
        }
        return file + "<p>конец";
    };
    addShape("17,000 distinct anchors", numbered("<a name=\"aN\">x</a> ", 17000));
    addShape("9,000 distinct ids", numbered("<p id=\"iN\">абзац</p>", 9000));
    addShape("9,000 distinct ids in the text", numbered("<span id=\"iN\">x</span>", 9000));
    addShape("3,000 anchors, each reached by a link",
             numbered("<a name=\"tN\"></a><a href=\"#tN\">x</a> ", 3000));
    // A reference Qt does not know is shown as written, letter by letter, and broken as a word.
    const QByteArray unknown = "&abcdefghijklmnopqrstuvwxyzabcde;";
    const QByteArray row = "<tr>" + ("<td>" + unknown.repeated(40)).repeated(8);
    addShape("unknown references in a table",
             good + "<table>" + row.repeated(8) + "</table><p>конец");
    addShape("unknown references without end", shape(unknown, 3000));
    addShape("a megabyte of unknown references in tables",
             good + "<table>" + row.repeated(95) + "</table><p>конец");
    addShape("20,000 paragraphs", shape("<p>абзац ", 20000));
    addShape("80,000 words", shape("word ", 80000));
    // Characters Qt takes for the text's own structure: paragraphs, lines and frames.
    addShape("paragraph separators in a list",
             good + "<ol><li>" + QByteArray("x\xe2\x80\xa9").repeated(20000) + "</ol><p>конец");
    addShape("frame marks", shape("\xef\xb7\x90x\xef\xb7\x91", 20000));
    // Lines in lists, which Qt numbers anew as each is added.
    addShape("preformatted text in items",
             good + "<ol>" +
                 ("<li><pre>" + QByteArray("строка\n").repeated(180) + "</pre>").repeated(50) +
                 "</ol><p>конец");
}

void TestHelp::hostileFilesAndLinks() {
    QFETCH(QByteArray, file);
    QFETCH(QString, link);
    QFETCH(QString, shown);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir, file);
    LEAVE_IF_FAILED();
    UrlCatcher urls;
    HelpViewer viewer;
    viewer.show();
    // Whatever its shape, the file is shown in the subset: no pictures, no tables in tables.
    showWhole(viewer, path);
    LEAVE_IF_FAILED();
    const QTextDocument* document = viewer.browser()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QVERIFY(!it.fragment().charFormat().isImageFormat());
        }
    }
    const std::function<void(const QTextFrame*, bool)> noNestedTables = [&](const QTextFrame* frame,
                                                                            bool inTable) {
        for (const QTextFrame* child : frame->childFrames()) {
            const bool table = qobject_cast<const QTextTable*>(child) != nullptr;
            QVERIFY2(!(table && inTable), "a table in a table");
            noNestedTables(child, inTable || table);
        }
    };
    noNestedTables(document->rootFrame(), false);

    if (!link.isEmpty()) {
        viewer.browser()->setFocus();
        QTest::keyClick(viewer.browser(), Qt::Key_Tab);
        QCOMPARE(viewer.browser()->textCursor().charFormat().anchorHref(), link);
        QTest::keyClick(viewer.browser(), Qt::Key_Return);
    }
    const auto* note = viewer.findChild<QLabel*>(QStringLiteral("HelpNote"));
    QCOMPARE(note->textFormat(), Qt::PlainText);
    const QString text = viewer.browser()->toPlainText() + QLatin1Char('\n') + note->text();
    QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
    if (file.isEmpty() || !text.contains(QStringLiteral("О программе"))) {
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));  // a bad file is named
    }
    QCOMPARE(urls.opened.join(QLatin1Char(' ')), opened);

    // Whatever happened, the help is shown at the topic asked for.
    viewer.showAnchor(Help::locate(QString::fromLatin1(HelpFileName)), QStringLiteral("100"));
    QVERIFY(viewer.findChild<QLabel*>(QStringLiteral("HelpNote"))->isHidden());
    QTRY_VERIFY(viewer.browser()
                    ->cursorForPosition(QPoint(4, 4))
                    .block()
                    .text()
                    .contains(QStringLiteral("О программе")));
}

// A long file is shown piece by piece, the program answering between pieces; one not shown by
// the deadline is refused, and nothing more is done with it after, nor after the viewer is
// closed on it.
void TestHelp::lateFileIsRefusedAndLeftAlone() {
    QTemporaryDir dir;
    const QString path = writeHelpFile(
        dir, "<a name=\"100\"></a><h2>О программе</h2>" + QByteArray("<p>абзац ").repeated(60000));
    LEAVE_IF_FAILED();
    HelpViewer viewer;
    viewer.show();
    QTextDocument* document = viewer.browser()->document();
    const auto untouched = [document] {
        const QString text = document->toPlainText();
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
        }
        return document->toPlainText() == text;
    };

    viewer.setDeadline(std::chrono::minutes(5));
    viewer.showAnchor(path, QStringLiteral("100"));
    QVERIFY(viewer.isLoading());
    bool answered = false;
    QTimer::singleShot(0, &viewer, [&] { answered = viewer.isLoading(); });
    QTRY_VERIFY(answered);
    viewer.close();
    QVERIFY(!viewer.isLoading());
    QVERIFY(untouched());

    // No machine reads the file this quickly.
    viewer.show();
    viewer.setDeadline(std::chrono::milliseconds(1));
    viewer.showAnchor(path, QStringLiteral("100"));
    QTRY_VERIFY(!viewer.isLoading());
    const QString refusal = document->toPlainText();
    QVERIFY2(refusal.contains(QStringLiteral("не показать за 0,001 с")),
             qPrintable(refusal.left(300)));
    QVERIFY(refusal.contains(QDir::toNativeSeparators(path)));
    QVERIFY(untouched());

    // The program's own help is shown as ever.
    showWhole(viewer, Help::locate(QString::fromLatin1(HelpFileName)));
    QVERIFY(document->toPlainText().contains(QStringLiteral("О программе")));

    // Nothing is left to run once the window is gone, as when the program quits.
    auto* gone = new HelpViewer;
    gone->show();
    gone->setDeadline(std::chrono::minutes(5));
    gone->showAnchor(path, QStringLiteral("100"));
    QVERIFY(gone->isLoading());
    delete gone;
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents();
    }
}

void TestHelp::onlyReachableAnchorsStay_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("anchors");  // the names the text keeps, sorted
    QTest::addColumn<int>("count");            // or how many, where there are many

    QTest::newRow("topics, the contents and what links reach")
        << QByteArray(
               "<a name=\"contents\"></a><h1>С</h1><a name=\"100\"></a><h2>О</h2>"
               "<p id=\"unused\">текст</p><a name=\"howto\"></a><h3>Как</h3>"
               "<p><a name=\"nowhere\">x</a><a href=\"#howto\">как</a>")
        << QStringList{"100", "contents", "howto"} << 3;
    QTest::newRow("an id a link reaches from below")
        << QByteArray("<h2 id=\"later\">Позже</h2><p>текст<p><a href=\"#later\">назад</a>")
        << QStringList{"later"} << 1;
    QTest::newRow("a name written with references")
        << QByteArray("<a name=\"a&amp;b&#33;\"></a><p>x<p><a href=\"#a&amp;b!\">y</a>")
        << QStringList{"a&b!"} << 1;
    QTest::newRow("a link's own name")
        << QByteArray("<p><a href=\"#self\" name=\"self\">я</a>") << QStringList{"self"} << 1;
    QTest::newRow("a link to another file reaches none")
        << QByteArray("<a name=\"x\"></a><p>x<p><a href=\"other.hlp#x\">y</a>") << QStringList()
        << 0;
    QByteArray many;
    for (int n = 0; n < 1500; ++n) {
        many += "<a name=\"n" + QByteArray::number(n) + "\"></a><p><a href=\"#n" +
                QByteArray::number(n) + "\">x</a>";
    }
    QTest::newRow("1,500 anchors, each linked") << many << QStringList() << 1500;
}

// The text keeps the anchors the viewer can reach (a topic, the contents, where a link leads).
void TestHelp::onlyReachableAnchorsStay() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, anchors);
    QFETCH(int, count);
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir, file);
    LEAVE_IF_FAILED();
    HelpViewer viewer;
    showWhole(viewer, path);
    LEAVE_IF_FAILED();
    QSet<QString> names;
    const QTextDocument* document = viewer.browser()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (const QString& name : block.charFormat().anchorNames()) {
            names.insert(name);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                names.insert(name);
            }
        }
    }
    QCOMPARE(names.size(), count);
    if (!anchors.isEmpty()) {
        QStringList kept = names.values();
        kept.sort();
        QCOMPARE(kept, anchors);
    }
}

void TestHelp::relativeDataFoldersAreIgnored() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data/kalinora")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("XDG_DATA_HOME", "data");
    const QStringList folders = Help::searchFolders();
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(previous);
    for (const QString& folder : folders) {
        QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
        QVERIFY2(!folder.startsWith(dir.path()), qPrintable(folder));
    }
}

void TestHelp::bundledResourcesLoad() {
    QImageReader animation(QStringLiteral(":/animation.gif"));
    QCOMPARE(animation.imageCount(), 20);
    QCOMPARE(animation.size(), QSize(25, 25));
    QCOMPARE(Look::programIcon().availableSizes().size(), 7);
    // Sharp on high-density screens: drawn anew at twice and three times the size.
    QCOMPARE(Look::helpIcon().pixmap(QSize(15, 16), 2.0).size(), QSize(30, 32));
    QCOMPARE(Look::globeIcon().pixmap(QSize(16, 16), 3.0).size(), QSize(48, 48));
    QCOMPARE(Look::programIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

void TestHelp::iconsDrawAsTheirPngs_data() {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QIcon>("png");
    // The PNGs decoded, each at the density its name gives, as the stored pictures are added:
    // how Qt picks among files added by name differs between its versions.
    const auto png = [](const QString& name, qreal scale = 1) {
        QPixmap picture(QStringLiteral(":/png/%1.png").arg(name));
        picture.setDevicePixelRatio(scale);
        return picture;
    };
    QIcon help, globe, program;
    for (int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        help.addPixmap(png(QStringLiteral("help") + suffix, scale));
        globe.addPixmap(png(QStringLiteral("globe") + suffix, scale));
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        program.addPixmap(png(QStringLiteral("kalinora-%1").arg(size)));
    }
    QTest::newRow("help") << Look::helpIcon() << help;
    QTest::newRow("globe") << Look::globeIcon() << globe;
    QTest::newRow("program") << Look::programIcon() << program;
}

// The pictures are stored decoded; what they draw is what their PNG files drew, pixel for
// pixel, at any size, density and state, and X is sent the same window icon.
void TestHelp::iconsDrawAsTheirPngs() {
    QFETCH(QIcon, icon);
    QFETCH(QIcon, png);
    QCOMPARE(icon.availableSizes(), png.availableSizes());
    QList<QSize> sizes = png.availableSizes();  // what X is sent
    sizes << QSize(15, 15) << QSize(20, 20) << QSize(100, 100);
    for (const QSize size : sizes) {
        for (qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QString at =
                    QStringLiteral("%1 px at %2, mode %3").arg(size.width()).arg(scale).arg(mode);
                const QPixmap got = icon.pixmap(size, scale, mode);
                const QPixmap want = png.pixmap(size, scale, mode);
                QVERIFY2(got.devicePixelRatio() == want.devicePixelRatio(),
                         qPrintable(at + QStringLiteral(": %1x%2 at %3, not %4x%5 at %6")
                                             .arg(got.width())
                                             .arg(got.height())
                                             .arg(got.devicePixelRatio())
                                             .arg(want.width())
                                             .arg(want.height())
                                             .arg(want.devicePixelRatio())));
                QVERIFY2(got.toImage() == want.toImage(), qPrintable(at));
            }
        }
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
