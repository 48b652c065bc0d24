#pragma once
// Help for the whole program. The windows ask for a topic by number, or for the contents; the
// active window decides which help file is meant (the main window names its own by bare name,
// the others use the application-wide one), the file is looked up where the program is
// installed, and HelpViewer, a single window of its own, shows the topic. No test window blocks
// it, so help can be read while a test runs.

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

inline constexpr char HelpFileName[] = "kalinora.hlp";
// The dynamic property by which a window names a help file of its own.
inline constexpr char HelpFileProperty[] = "helpFile";

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the anchor ("contents" or a topic number) of the help file at path; an empty path
    // means the file was not found.
    void showAnchor(const QString& path, const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    void showMessage(const QString& message);

    QTextBrowser* browser_;
    QString loadedPath_;
};

namespace Help {

// The folders searched for a help file, in order: beside the executable, ../share/kalinora
// relative to it, then the standard data folders.
QStringList searchFolders();
// The full path of the named help file, or an empty string when it is nowhere to be found.
QString locate(const QString& fileName);

void setApplicationHelpFile(const QString& path);
QString applicationHelpFile();

void HelpContext(int topic);
void HelpCommand();

// The one viewer window, created on first use.
HelpViewer* viewer();

}  // namespace Help
