// Qt's own command-line options, known before the application object exists: the argument the
// program refuses is the first one Qt itself would leave, or an option of Qt's without the value
// it needs (which Qt drops or leaves). Each row is checked against the program's reading; the
// rows for the platform the suite runs on also against Qt's, in a child process that makes the
// application object with the row's arguments.

#include <QProcess>
#include <QtTest>
#include <cstdio>

#include "qtoptions.h"

namespace {

// The variables Qt chooses its platform by; each row sets its own.
const char* const platformVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                         "XDG_SESSION_TYPE"};
const char* const childVariable = "KALINORA_QT_LEFTOVER";

// The first argument Qt would not take, marked " (no value)" when it is an option short of one.
QString firstLeftover(const QStringList& arguments) {
    QList<QByteArray> bytes{"kalinora"};
    for (const QString& argument : arguments) {
        bytes.append(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& b : bytes) {
        argv.push_back(b.data());
    }
    argv.push_back(nullptr);
    const auto left = QtOptions::leftovers(int(bytes.size()), argv.data());
    if (left.empty()) {
        return {};
    }
    return QString::fromLocal8Bit(argv[left.front().index]) +
           (left.front().missingValue ? QStringLiteral(" (no value)") : QString());
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void leftoversAreQts_data();
    void leftoversAreQts();

private:
    QByteArray platform_;
    QHash<QByteArray, QByteArray> saved_;
};

void TestCommandLine::initTestCase() {
    platform_ = qgetenv("QT_QPA_PLATFORM");
    for (const char* name : platformVariables) {
        if (qEnvironmentVariableIsSet(name)) {
            saved_.insert(name, qgetenv(name));
        }
    }
}

void TestCommandLine::cleanup() {
    for (const char* name : platformVariables) {
        if (saved_.contains(name)) {
            qputenv(name, saved_.value(name));
        } else {
            qunsetenv(name);
        }
    }
}

void TestCommandLine::leftoversAreQts_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("leftover");
    // Whether Qt can be asked too, where the suite runs on the row's platform, and what it
    // leaves where that is not the leftover.
    QTest::addColumn<bool>("askQt");
    QTest::addColumn<QString>("qtLeaves");

    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const QStringList xcb{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                          QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY", ":0")};
    auto row = [](const char* name, const QStringList& environment, const QString& line,
                  const QString& leftover, bool askQt = true, const QString& qtLeaves = {}) {
        QTest::newRow(name) << environment << line.split(u' ', Qt::SkipEmptyParts) << leftover
                            << askQt
                            << (qtLeaves.isNull() ? leftover.section(u' ', 0, 0) : qtLeaves);
    };
    row("nothing", offscreen, "", "");
    row("an unknown option", offscreen, "--bogus", "--bogus");
    row("a stray word", offscreen, "stray", "stray");
    row("after Qt's options", offscreen, "-platform offscreen -style Fusion --bogus", "--bogus");
    row("double dashes", offscreen, "--style Fusion --reverse --platformtheme none", "");
    row("joined values", offscreen, "-style=Fusion --stylesheet=none.qss --qmljsdebugger=port:1",
        "");
    row("values apart", offscreen, "-stylesheet none.qss -widgetcount -qmljsdebugger port:1", "");
    row("window options", offscreen, "-qwindowgeometry 10x10 -qwindowtitle t -qwindowicon i", "");
    row("plugins and sessions", offscreen, "-plugin none -session s -testability", "");
    row("obsolete ones", offscreen, "-qdevel -qdebug", "");
    row("a value Qt leaves without", offscreen, "-style", "-style (no value)");
    row("a value Qt drops without", offscreen, "-qwindowtitle", "-qwindowtitle (no value)", true,
        "");
    row("the platform short of its value", offscreen, "-platform", "-platform (no value)", true,
        "");
    row("the value of an earlier pass", offscreen, "-style -platform", "-style (no value)", true,
        "-style");
    row("in Qt's order", offscreen, "-session -platform offscreen", "-session (no value)");
    row("a value that looks like an option", offscreen, "-qmljsdebugger -style=x", "");
    row("joined where Qt wants it apart", offscreen, "-platform=offscreen", "-platform=offscreen");
    row("a lone double dash", offscreen, "-- -reverse", "--");
    row("a lone dash", offscreen, "-", "-");
    row("X11's names elsewhere", offscreen, "-title t", "-title");
    row("the xcb plugin's elsewhere", offscreen, "-nograb", "-nograb");
    row("X11's names after -platform xcb", offscreen, "-platform xcb -title t", "", false);
    row("X11's names before it", offscreen, "-title t -platform xcb", "-title", false);

    row("X11's names on xcb", xcb, "-geometry 10x10 -title t -icon i", "");
    row("the xcb plugin's", xcb, "--nograb -dograb -name n -display " + xcb.last().mid(8), "");
    row("the xcb plugin's value that must follow", xcb, "-nograb -name", "-name (no value)");
#ifdef Q_OS_LINUX
    // Qt's own choice: X11, or Wayland first in a Wayland session.
    row("no display", {}, "-title t -nograb --bogus", "--bogus", false);
    row("a Wayland session", {QStringLiteral("XDG_SESSION_TYPE=wayland")}, "-nograb -title t",
        "-title", false);
    row("a Wayland display", {QStringLiteral("WAYLAND_DISPLAY=wayland-0")}, "-title t", "-title",
        false);
#endif
}

void TestCommandLine::leftoversAreQts() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, leftover);
    QFETCH(bool, askQt);
    QFETCH(QString, qtLeaves);
    for (const char* name : platformVariables) {
        qunsetenv(name);
    }
    for (const QString& setting : environment) {
        qputenv(setting.section(u'=', 0, 0).toLatin1(), setting.section(u'=', 1).toLocal8Bit());
    }
    QCOMPARE(firstLeftover(arguments), leftover);

    if (!askQt || qgetenv("QT_QPA_PLATFORM") != platform_) {
        return;
    }
    QProcess child;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(childEnvironment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), qtLeaves);
}

// The child: Qt takes its options as it makes the application object, and the first argument
// left is printed.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(childVariable)) {
        QApplication app(argc, argv);
        std::fputs(argc > 1 ? argv[1] : "", stdout);
        return 0;
    }
    QApplication app(argc, argv);
    TestCommandLine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
