// Finding the help file, showing its topics, and what the viewer says when the file is missing.

#include <QImageReader>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "help.h"
#include "look.h"

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void foundBesideTheProgram();
    void everyTopicIsThere_data();
    void everyTopicIsThere();
    void missingFileIsExplained();
    void bundledResourcesLoad();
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
    Help::setApplicationHelpFile(Help::locate(QString::fromLatin1(HelpFileName)));
    Help::HelpContext(topic);
    const QTextBrowser* browser = Help::viewer()->browser();
    QVERIFY(Help::viewer()->isVisible());
    QTRY_VERIFY(browser->cursorForPosition(QPoint(4, 4)).block().text().contains(heading));

    Help::HelpCommand();
    QTRY_VERIFY(browser->cursorForPosition(QPoint(4, 4))
                    .block()
                    .text()
                    .contains(QStringLiteral("Справка по программе")));
    Help::viewer()->hide();
}

void TestHelp::missingFileIsExplained() {
    HelpViewer viewer;
    viewer.showAnchor(QString(), QStringLiteral("301"));
    const QString missing = viewer.browser()->toPlainText();
    QVERIFY(missing.contains(QString::fromLatin1(HelpFileName)));
    QVERIFY(missing.contains(QCoreApplication::applicationDirPath()));

    QTemporaryDir dir;  // a folder where a file is expected: it cannot be read
    viewer.showAnchor(dir.path(), QStringLiteral("301"));
    QVERIFY(viewer.browser()->toPlainText().contains(QDir::toNativeSeparators(dir.path())));

    // A good file shown afterwards is shown whole again.
    viewer.showAnchor(Help::locate(QString::fromLatin1(HelpFileName)), QStringLiteral("301"));
    QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("Любите ли вы себя?")));
}

void TestHelp::bundledResourcesLoad() {
    QImageReader animation(QStringLiteral(":/animation.gif"));
    QCOMPARE(animation.imageCount(), 20);
    QCOMPARE(animation.size(), QSize(25, 25));
    QCOMPARE(QPixmap(QStringLiteral(":/icons/help.png")).size(), QSize(15, 16));
    QCOMPARE(QPixmap(QStringLiteral(":/icons/globe.png")).size(), QSize(16, 16));
    QVERIFY(Look::programIcon().availableSizes().contains(QSize(32, 32)));
    // Sharp on high-density screens: drawn anew at twice and three times the size.
    QCOMPARE(Look::helpIcon().pixmap(QSize(15, 16), 2.0).size(), QSize(30, 32));
    QCOMPARE(Look::globeIcon().pixmap(QSize(16, 16), 3.0).size(), QSize(48, 48));
    QCOMPARE(Look::programIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
