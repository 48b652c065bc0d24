#pragma once
// What several window tests share: catching the addresses the program opens, acting inside a
// modal window once it is up, and a data row per window of the program.

#include <QDesktopServices>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "windowset.h"

// Catches every address the program asks the desktop to open, and opens nothing.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const QString& scheme : schemes()) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override {
        for (const QString& scheme : schemes()) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    static QStringList schemes() { return {"http", "https", "mailto"}; }
};

// Runs step once the modal window opened next is up, and closes that window if the step left
// it open, so a failing step cannot hang the test.
template <class Step>
void whenOpen(QDialog& dialog, Step step) {
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        step();
        if (dialog.isVisible()) {
            dialog.close();
        }
    });
}

// A "window" column with a row for each of the five windows, in the order they are created.
inline void addWindowRows() {
    QTest::addColumn<int>("window");
    QTest::newRow("main window") << 0;
    QTest::newRow("about box") << 1;
    QTest::newRow("life test") << 2;
    QTest::newRow("self test") << 3;
    QTest::newRow("love test") << 4;
}

inline QWidget* windowOf(WindowSet& windows, int index) {
    QWidget* all[] = {&windows.form1, &windows.form2, &windows.form3, &windows.form4,
                      &windows.form5};
    return all[index];
}
