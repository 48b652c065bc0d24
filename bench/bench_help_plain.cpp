// The floor F1 is held to: a plain QTextBrowser, of the help viewer's size, given the same help
// file and scrolled to the same topic, in the same program otherwise.

#include <QFile>
#include <QTextBrowser>

#include "helpframe.h"

int main(int argc, char* argv[]) {
    return HelpFrame::count(argc, argv, [](QWidget*) -> QWidget* {
        QFile file(QStringLiteral(KALINORA_HELP_FILE));
        if (!file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        auto* browser = new QTextBrowser;
        browser->setHtml(QString::fromUtf8(file.readAll()));
        browser->resize(560, 480);
        // Taken by the viewer's text as its window opens; a window that is all text has to be
        // given it.
        browser->setFocus();
        browser->show();
        browser->scrollToAnchor(QStringLiteral("100"));
        browser->activateWindow();
        return browser;
    });
}
