// Finding the help file, showing its topics, and what the viewer says when the file is missing.

#include <QImageReader>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "help.h"
#include "look.h"

namespace {

QString shownText() {
    return Help::viewer()->browser()->toPlainText();
}

}  // namespace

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
    QTemporaryDir empty;
    Help::setApplicationHelpFile(empty.filePath(QString::fromLatin1(HelpFileName)));
    // The copy beside the program would be found by name, so hide it for this test.
    const QString beside = Help::locate(QString::fromLatin1(HelpFileName));
    const QString aside = beside + QStringLiteral(".aside");
    QVERIFY(QFile::rename(beside, aside));
    Help::HelpContext(301);
    const QString text = shownText();
    QVERIFY(QFile::rename(aside, beside));

    QVERIFY(Help::viewer()->isVisible());
    QVERIFY(text.contains(QString::fromLatin1(HelpFileName)));
    QVERIFY(text.contains(QCoreApplication::applicationDirPath()));
    Help::viewer()->hide();
}

void TestHelp::bundledResourcesLoad() {
    QImageReader animation(QStringLiteral(":/animation.gif"));
    QCOMPARE(animation.imageCount(), 20);
    QCOMPARE(animation.size(), QSize(25, 25));
    QCOMPARE(QPixmap(QStringLiteral(":/icons/help.png")).size(), QSize(15, 16));
    QCOMPARE(QPixmap(QStringLiteral(":/icons/globe.png")).size(), QSize(16, 16));
    QVERIFY(Look::programIcon().availableSizes().contains(QSize(32, 32)));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
