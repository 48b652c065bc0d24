// Every window the program shows, saved as PNG files into a folder: the main window, its two
// menus open, the about box, each test window at its first question and at its result (all
// answers «Да»), and the help viewer. Start-up work is only cut where these stay the same, pixel
// for pixel: save them before and after a change and compare the two folders.
// Usage: bench_screens FOLDER

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <cstdio>

#include "startup.h"
#include "windowset.h"

namespace {

QString folder;

void save(QWidget* window, const char* name) {
    window->show();
    QCoreApplication::processEvents();
    const QString file = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!window->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

void saveTest(QuizWindow* test, const char* first, const char* result) {
    save(test, first);
    auto* yes = test->findChild<QPushButton*>(QStringLiteral("Button1"));
    while (yes->isEnabled()) {
        yes->click();
    }
    save(test, result);
    test->hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    setUpApplication();
    WindowSet windows;

    windows.form1.show();
    QCoreApplication::processEvents();
    // The animation at its first frame, whenever the picture is taken.
    for (QMovie* movie : windows.form1.findChildren<QMovie*>()) {
        movie->setPaused(true);
        movie->jumpToFrame(0);
    }
    save(&windows.form1, "main");
    for (const char* name : {"N1", "N8"}) {
        auto* menu = windows.form1.findChild<QMenu*>(QString::fromLatin1(name));
        menu->popup(windows.form1.pos());
        save(menu, name == QLatin1String("N1") ? "main-menu" : "main-menu-help");
        menu->hide();
    }
    save(&windows.form2, "about");
    windows.form2.hide();
    saveTest(&windows.form3, "test3-first", "test3-result");
    saveTest(&windows.form4, "test4-first", "test4-result");
    saveTest(&windows.form5, "test5-first", "test5-result");
    windows.help.showContents();
    save(windows.help.viewer(), "help");
    return 0;
}
