// Keeping a finished run: the commands, the page they make and where it is written.

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <algorithm>
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <QPrinterInfo>
#endif

#include "keepresult.h"
#include "startup.h"
#include "systemdialogs.h"
#include "testsupport.h"

namespace {

// An empty home folder of its own while it lives, where the documents folder is looked for.
class HomeFolder {
public:
    HomeFolder() : old_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toUtf8()); }
    ~HomeFolder() { qputenv("HOME", old_); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

// Runs step on the file dialog the next command opens.
template <class Step>
void whenFileDialogOpens(Step step) {
    QTimer::singleShot(0, qApp, [step] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        step(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
}

// Writes are refused by a folder's or a file's permissions only where root obeys them too:
// root's override of them is given up, for the rest of this program.
void obeyPermissions() {
#ifdef Q_OS_LINUX
    if (geteuid() != 0) {
        return;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) == 0) {
        // Permitted too: access(), which QFileInfo asks, checks root against that set.
        const __u32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        caps[0].effective &= ~overrides;
        caps[0].permitted &= ~overrides;
        syscall(SYS_capset, &header, caps);
    }
#endif
}

// What the next command opens: the class of Qt's dialog, or Windows' class of dialog boxes
// (#32770) for a dialog of the system's.
QString expectedDialog(int key) {
#ifdef Q_OS_WIN
    if (key == Qt::Key_P || QGuiApplication::platformName() == u"windows") {
        return QStringLiteral("#32770");
    }
#endif
    return key == Qt::Key_P ? QStringLiteral("QPrintDialog") : QStringLiteral("QFileDialog");
}

}  // namespace

class TestKeepResult : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void commandsOnlyWithAResult();
    void contextMenuOffersThem_data();
    void contextMenuOffersThem();
    void pageListsThisRunOnly();
    void savedThroughTheDialog();
    void keyboardStaysAfterOverwrite();
    void menuLettersAsTyped_data();
    void menuLettersAsTyped();
    void dialogKeepsNothing_data();
    void dialogKeepsNothing();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void printToFileIsASave_data();
    void printToFileIsASave();
    void fullDiskLeavesNothing_data();
    void fullDiskLeavesNothing();
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void proposedName_data();
    void proposedName();
};

void TestKeepResult::commandsOnlyWithAResult() {
    WindowSet windows;
    QuizWindow& t = windows.form4;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    ResultKeeper& keeper = t.keeper();
    QCOMPARE(keeper.printAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(keeper.saveAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    answerAll(t, QList<bool>(t.questionnaire().questionCount() - 1, true));
    QVERIFY(!keeper.printAction()->isEnabled());
    QVERIFY(!keeper.saveAction()->isEnabled());
    answerAll(t, {true});
    QVERIFY(keeper.printAction()->isEnabled());
    QVERIFY(keeper.saveAction()->isEnabled());
    QVERIFY(memo(&t)->accessibleDescription().endsWith(
        QStringLiteral("Печать — Ctrl+P. Сохранить как PDF — Ctrl+S.")));
    QTest::mouseClick(child(&t, "Button4"), Qt::LeftButton);  // «Пройти заново»
    QVERIFY(!keeper.saveAction()->isEnabled());
}

// The right button, the Menu key and Shift+F10 open the text's menu, the commands after its
// own. The Menu key is turned into a request for the focused widget's menu by the platform
// (X11's and Windows'), which is sent here as it sends it.
void TestKeepResult::contextMenuOffersThem_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("right button") << "mouse";
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10") << "shift+f10";
}

void TestKeepResult::contextMenuOffersThem() {
    QFETCH(QString, way);
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), false));
    QPlainTextEdit* text = memo(&t);
    QTRY_VERIFY(text->hasFocus());
    const QPoint at = text->cursorRect().center();
    if (way == u"mouse") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, text->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(text->viewport(), &event);
    } else if (way == u"menu") {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, text->mapToGlobal(at));
        QCoreApplication::sendEvent(text, &event);
    } else {
        QTest::keyClick(t.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            items << action->text();
        }
    }
    QVERIFY(items.size() > 2);
    // Opened by the keyboard, it starts at an item, which a screen reader then says.
    QCOMPARE(menu->activeAction() != nullptr, way != u"mouse");
    QCOMPARE(items.mid(items.size() - 2),
             QStringList({QStringLiteral("&Печать…"), QStringLiteral("&Сохранить как PDF…")}));
    // Theirs are access letters no other item of the menu has.
    QSet<QChar> letters;
    for (const QString& item : std::as_const(items)) {
        const qsizetype amp = item.indexOf(u'&');
        if (amp >= 0 && amp + 1 < item.size()) {
            const QChar letter = item.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(item + QStringLiteral(" repeats an access letter")));
            letters.insert(letter);
        }
    }
    menu->close();
}

void TestKeepResult::pageListsThisRunOnly() {
    WindowSet windows;
    QuizWindow& t = windows.form5;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, {true, true, true});
    QTest::mouseClick(child(&t, "Button4"), Qt::LeftButton);
    QVERIFY(t.flow().answers().isEmpty());
    QList<bool> run(t.questionnaire().questionCount(), false);
    run[0] = true;
    answerAll(t, run);
    QCOMPARE(t.flow().answers().size(), run.size());
    QCOMPARE(t.flow().answers().first(), AnswerYes);
    QCOMPARE(t.flow().answers().last(), AnswerNo);
    t.close();
    QVERIFY(t.flow().answers().isEmpty());
}

// Ctrl+S, the dialog proposing the documents folder and the name, a PDF where it was told.
void TestKeepResult::savedThroughTheDialog() {
    const HomeFolder home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    const QString target = home.filePath(QStringLiteral("result.pdf"));
    QString proposed;
    whenFileDialogOpens([&](QFileDialog* dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->accept();  // as its «Сохранить» does
    });
    QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
    LEAVE_IF_FAILED();
    QCOMPARE(
        QFileInfo(proposed).fileName(),
        ResultKeeper::proposedFileName(t.questionnaire().title.toString(), QDate::currentDate()));
    QFile pdf(target);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() < 200 * 1024);
    // Nothing beside it: no temporary file left behind.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList({"result.pdf"}));
}

// Ctrl+S, an existing file's name, Return, «Да» to replace it: typed through the X server under
// a window manager (keepresult_openbox), ten times over. Each time the keys go back to the
// result, and the next Ctrl+S opens the dialog again.
void TestKeepResult::keyboardStaysAfterOverwrite() {
    if (QGuiApplication::platformName() != u"xcb") {
        QSKIP("Needs an X server, its window manager and their focus");
    }
    const auto xdotool = [](const QStringList& arguments) {
        return QProcess::execute(QStringLiteral("xdotool"), arguments);
    };
    const HomeFolder home;
    const QString path = home.filePath(QStringLiteral("result.pdf"));
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Acts on each dialog once it has the keyboard, as a user who waits for it to show.
    QStringList done;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &t || !modal->isActiveWindow() || !QApplication::focusWidget()) {
            return;
        }
        const QString kind = QString::fromLatin1(modal->metaObject()->className());
        if (!done.isEmpty() && done.last() == kind) {
            return;
        }
        done << kind;
        if (kind == u"QFileDialog") {
            xdotool({"key", "ctrl+a"});
            xdotool({"type", "--delay", "5", path});
            xdotool({"key", "Return"});
        } else if (kind == u"QMessageBox") {
            // From «Нет», which the question offers first, to «Да».
            xdotool({"key", "shift+Tab", "Return"});
        }
    });
    poll.start();
    for (int round = 1; round <= 10; ++round) {
        QFile::resize(path, 3);
        done.clear();
        QTRY_VERIFY2(t.isActiveWindow(), qPrintable(QString::number(round)));
        QCOMPARE(xdotool({"key", "ctrl+s"}), 0);
        // The test window is modal itself.
        QTRY_VERIFY2_WITH_TIMEOUT(
            QFileInfo(path).size() > 3 && QApplication::activeModalWidget() == &t,
            qPrintable(
                QStringLiteral("round %1: %2").arg(round).arg(done.join(QStringLiteral(", ")))),
            20000);
        QCOMPARE(done, QStringList({"QFileDialog", "QMessageBox"}));
        // The keyboard back on the result, for the server as for the program.
        QTRY_VERIFY2(t.isActiveWindow() && memo(&t)->hasFocus(),
                     qPrintable(QString::number(round)));
    }
}

// Shift+F10 opens the result's menu and a command's letter chooses it, typed on the X server's
// keyboard in its Russian layout: the keys marked «П» and «С».
void TestKeepResult::menuLettersAsTyped_data() {
    QTest::addColumn<QString>("code");  // the key's X key code
    QTest::addColumn<QString>("dialog");
    QTest::newRow("П, print") << "42"
                              << "QPrintDialog";
    QTest::newRow("С, save as PDF") << "54"
                                    << "QFileDialog";
}

void TestKeepResult::menuLettersAsTyped() {
    QFETCH(QString, code);
    QFETCH(QString, dialog);
    if (!keyboardAtHand()) {
        QSKIP("Needs an X server's keyboard to press the keys");
    }
    const HomeFolder home;
    QCOMPARE(xkeys({"layout", "ru"}), 0);
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    t.activateWindow();
    QTRY_VERIFY(t.isActiveWindow());
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    QTRY_VERIFY(memo(&t)->hasFocus());
    QString opened;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal != &t) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        }
    });
    poll.start();
    const QString shift = QStringLiteral("50");
    const QString f10 = QStringLiteral("76");
    QCOMPARE(xkeys({"down", shift}), 0);
    QCOMPARE(xkeys({"tap", f10}), 0);
    QCOMPARE(xkeys({"up", shift}), 0);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(xkeys({"tap", code}), 0);
    QTRY_COMPARE(opened, dialog);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(xkeys({"layout", "us"}), 0);
}

// Qt's file dialog keeps its folder and history in the settings every Qt program shares: saving,
// the program leaves them as it found them, there or not, another program's kept.
void TestKeepResult::dialogKeepsNothing_data() {
    QTest::addColumn<bool>("before");
    QTest::newRow("no settings") << false;
    QTest::newRow("another program's") << true;
}

void TestKeepResult::dialogKeepsNothing() {
    QFETCH(bool, before);
    const HomeFolder home;
    const QString config = home.filePath(QStringLiteral("config"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    // A file on Linux, here; the registry on Windows.
    const QString file = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
#ifndef Q_OS_WIN
    QVERIFY(file.startsWith(config));
#endif
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QString());
    const QVariantMap theirs{{QStringLiteral("FileDialog/lastVisited"), "file:///elsewhere"},
                             {QStringLiteral("FileDialog/history"), QStringList{"file:///a"}},
                             {QStringLiteral("Other/key"), 1}};
    if (before) {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    const QString target = home.filePath(QStringLiteral("result.pdf"));
    whenFileDialogOpens([&](QFileDialog* dialog) {
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
    LEAVE_IF_FAILED();
    QVERIFY(QFileInfo::exists(target));
#ifndef Q_OS_WIN
    QCOMPARE(QFileInfo::exists(file), before);
#endif
    QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).allKeys().isEmpty(),
             !before);
    if (before) {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        QVariantMap now;
        for (const QString& key : settings.allKeys()) {
            now.insert(key, settings.value(key));
        }
        QCOMPARE(now.keys(), theirs.keys());
        for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
            QCOMPARE(now.value(it.key()).toString(), it.value().toString());
        }
        QCOMPARE(now.value(QStringLiteral("FileDialog/history")).toStringList(),
                 QStringList{"file:///a"});
    }
}

// Ctrl+P and Ctrl+S open their dialogs; cancelled, the window is as it was and nothing written.
void TestKeepResult::cancelledDialogsChangeNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("print") << int(Qt::Key_P);
    QTest::newRow("save") << int(Qt::Key_S);
}

void TestKeepResult::cancelledDialogsChangeNothing() {
    QFETCH(int, key);
#ifdef Q_OS_WIN
    // Windows' print dialog opens only with a printer, over a window of Windows' own, which the
    // offscreen platform has not: tst_keepresult_windows gives it both, the printer a private
    // CUPS queue.
    const QString queue = qEnvironmentVariable("KALINORA_CUPS_QUEUE");
    if (key == Qt::Key_P &&
        (QGuiApplication::platformName() != u"windows" ||
         (queue.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty()))) {
        QSKIP("Windows' print dialog needs a printer and the windows platform");
    }
    if (key == Qt::Key_P && !queue.isEmpty()) {
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
    }
#endif
    const HomeFolder home;
    WindowSet windows;
    QuizWindow& t = windows.form4;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), false));
    const QString shown = memo(&t)->toPlainText();
    // Looks for the dialog until it is up, and cancels it. A dialog of Windows' runs its own
    // loop, where Qt's timers still fire; it is cancelled once it offers the printer or the
    // file name, or has had some seconds to.
    QString opened;
    QStringList said;
#ifdef Q_OS_WIN
    const QString offered = key == Qt::Key_P
                                ? QPrinterInfo::defaultPrinterName()
                                : ResultKeeper::proposedFileName(t.questionnaire().title.toString(),
                                                                 QDate::currentDate());
    int ticks = 0;
#endif
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
#ifdef Q_OS_WIN
        if (HWND dialog = systemDialog()) {
            said = textsOf(dialog);
            if (!said.contains(offered) && ++ticks < 250) {
                return;
            }
            poll.stop();
            opened = QStringLiteral("#32770");
            pressKey(dialog, VK_ESCAPE);
            return;
        }
#endif
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != &t) {
            poll.stop();
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    poll.start();
    QTest::keyClick(&t, Qt::Key(key), Qt::ControlModifier);
    poll.stop();
    QCOMPARE(opened, expectedDialog(key));
#ifdef Q_OS_WIN
    if (opened == u"#32770") {
        QVERIFY2(said.contains(offered), qPrintable(said.join(QStringLiteral(" | "))));
    }
#endif
    QVERIFY(t.isVisible());
    QVERIFY(t.flow().finished());
    QCOMPARE(memo(&t)->toPlainText(), shown);
    QCOMPARE(t.flow().answers().size(), t.questionnaire().questionCount());
    QVERIFY(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// The print dialog's output to a file offers the name and folder a save proposes, and writes as
// a save does: the same page whole, or nothing and the reason said.
void TestKeepResult::printToFileIsASave_data() {
    QTest::addColumn<bool>("writable");
    QTest::newRow("a writable folder") << true;
    QTest::newRow("a read-only folder") << false;
}

void TestKeepResult::printToFileIsASave() {
    QFETCH(bool, writable);
#ifdef Q_OS_WIN
    QSKIP("Windows' print dialog prints to a file through the printer");
#endif
    const HomeFolder home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const QString folder = home.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    if (!writable) {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        obeyPermissions();
        if (QFileInfo(folder).isWritable()) {
            QSKIP("permissions are not obeyed here");
        }
    }
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    const QString target = QDir(folder).filePath(QStringLiteral("printed.pdf"));
    QString offered;
    QString warned;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(printers && name);
        offered = name->text();
        printers->setCurrentIndex(printers->count() - 1);  // «Вывод в файл (PDF)»
        name->setText(target);
        QTimer::singleShot(0, qApp, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = box->text();
                box->accept();
            }
        });
        dialog->accept();
    });
    QTest::keyClick(&t, Qt::Key_P, Qt::ControlModifier);
    LEAVE_IF_FAILED();
    QCOMPARE(offered, QDir(ResultKeeper::proposedFolder())
                          .filePath(ResultKeeper::proposedFileName(
                              t.questionnaire().title.toString(), QDate::currentDate())));
    if (writable) {
        QVERIFY2(warned.isEmpty(), qPrintable(warned));
        QFile pdf(target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    } else {
        QVERIFY2(warned.startsWith(QStringLiteral("Не удалось сохранить файл")),
                 qPrintable(warned));
        QVERIFY2(warned.contains(QStringLiteral("нельзя записывать")), qPrintable(warned));
    }
    // Nothing else: no temporary file, and no partial one.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             writable ? QStringList{"printed.pdf"} : QStringList{});
}

// On a disk too small for the page (smalldisk.sh gives a tmpfs of 12 KB), a save and an output
// to a file say so, and leave nothing there.
void TestKeepResult::fullDiskLeavesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("save") << int(Qt::Key_S);
#ifndef Q_OS_WIN
    QTest::newRow("print to a file") << int(Qt::Key_P);
#endif
}

void TestKeepResult::fullDiskLeavesNothing() {
    QFETCH(int, key);
    const QString disk = qEnvironmentVariable("KALINORA_SMALL_DISK");
    if (disk.isEmpty()) {
        QSKIP("runs under smalldisk.sh");
    }
    const HomeFolder home;
    WindowSet windows;
    QuizWindow& t = windows.form3;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    const QString target = QDir(disk).filePath(QStringLiteral("result.pdf"));
    QString warned;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(target);
        } else {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(printers && name);
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(target);
        }
        QTimer::singleShot(0, qApp, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = box->text();
                box->accept();
            }
        });
        dialog->accept();
    });
    QTest::keyClick(&t, Qt::Key(key), Qt::ControlModifier);
    LEAVE_IF_FAILED();
    QVERIFY2(warned.contains(QStringLiteral("На диске не хватает места.")), qPrintable(warned));
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestKeepResult::failedSaveLeavesNothing_data() {
    QTest::addColumn<QString>("folderMode");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder") << "r-x" << false << "нельзя записывать";
    QTest::newRow("file in a read-only folder") << "r-x" << true << "нельзя записывать";
    QTest::newRow("protected file") << "rwx" << true << "Файл защищён от записи.";
    QTest::newRow("no such folder") << "none" << false << "нет.";
}

void TestKeepResult::failedSaveLeavesNothing() {
    QFETCH(QString, folderMode);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = folderMode == u"none" ? dir.filePath(QStringLiteral("missing"))
                                                 : dir.filePath(QStringLiteral("out"));
    const QString path = folder + QStringLiteral("/result.pdf");
    const QByteArray old = "the old file";
    if (folderMode != u"none") {
        QVERIFY(QDir().mkpath(folder));
    }
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        if (folderMode == u"rwx") {
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
        }
    }
    if (folderMode == u"r-x") {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    obeyPermissions();
    if (folderMode == u"r-x" && QFileInfo(folder).isWritable()) {
        QSKIP("permissions are not obeyed here");
    }

    WindowSet windows;
    QuizWindow& t = windows.form4;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    answerAll(t, QList<bool>(t.questionnaire().questionCount(), true));
    QString why;
    QVERIFY(!ResultKeeper::savePdf(path, ResultSheet(), &why));
    QVERIFY2(why.startsWith(QStringLiteral("Не удалось сохранить файл")), qPrintable(why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    // The old file as it was, and nothing else in the folder.
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    if (folderMode != u"none") {
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 existing ? QStringList({"result.pdf"}) : QStringList());
    }
}

void TestKeepResult::proposedName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("question mark") << "Насколько вы довольны жизнью?"
                                   << "Калинора — Насколько вы довольны жизнью — 2026-12-16.pdf";
    QTest::newRow("every forbidden character") << "a<b>c:d\"e/f\\g|h?i*j"
                                               << "Калинора — abcdefghij — 2026-12-16.pdf";
}

void TestKeepResult::proposedName() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(ResultKeeper::proposedFileName(title, QDate(2026, 12, 16)), name);
}

QTEST_MAIN(TestKeepResult)
#include "tst_keepresult.moc"
