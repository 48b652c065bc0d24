#pragma once
// Help for the whole program. Help is the one service the windows ask for a topic by number, or
// for the contents; a window that names a help file of its own (the main window, by bare name)
// passes it along, the others get the application's, found where the program is installed. It
// shows the topic in HelpViewer, a single window of its own that it creates on first use; no
// test window blocks it, so help can be read while a test runs.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

class HelpText;
class QLabel;
class QUrl;

inline constexpr char HelpFileName[] = "kalinora.hlp";

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the anchor ("contents" or a topic number) of the help file at path; an empty path
    // means the file was not found. A file that cannot be shown is explained instead. A file
    // that takes long is shown piece by piece while the program goes on, and refused if it is
    // not all shown within the deadline.
    void showAnchor(const QString& path, const QString& anchor);
    bool isLoading() const { return !pieces_.isEmpty(); }
    // From the asking: the time a user waits for a topic at most, the window's own opening
    // included.
    static constexpr std::chrono::milliseconds Deadline{1400};
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    HelpText* browser() const { return browser_; }
    // The control that asked for help, which has the focus again when the viewer is closed.
    void setOpener(QWidget* opener);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load(const QString& path, const QString& anchor);
    void goOnLoading();
    void append(const QString& piece);
    void stopLoading();
    void refuse(const QString& path, const QString& why);
    void showMessage(const QString& message);
    // Links within the help move within it; web and mail addresses go to the desktop; anything
    // else is refused with a line below the text.
    void follow(const QString& href);

    HelpText* browser_;
    QLabel* note_;
    QString loadedPath_;
    // The file being shown, while it is: what is left of it, and where it opens when done.
    QStringList pieces_;
    QString loadingPath_;
    QString loadingAnchor_;
    QElapsedTimer loading_;
    qint64 longestPiece_ = 0;  // milliseconds
    QTimer nextPieces_;
    std::chrono::milliseconds deadline_ = Deadline;
    QPointer<QWidget> opener_;
    bool fitted_ = false;
};

class Help {
public:
    Help();
    ~Help();
    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;

    // ownFile is the asking window's own help file, if it names one.
    void showTopic(int topic, const QString& ownFile = QString());
    void showContents(const QString& ownFile = QString());

    HelpViewer* viewer();
    bool hasViewer() const { return viewer_ != nullptr; }

    // The folders searched for a help file, in order: beside the executable, ../share/kalinora
    // relative to it, then the standard data folders.
    static QStringList searchFolders();
    // The full path of the named help file, or an empty string when it is nowhere to be found.
    // A regular file is taken first; failing one, whatever bears the name, for the viewer to
    // say what it is.
    static QString locate(const QString& fileName);

private:
    void show(const QString& anchor, const QString& ownFile);

    // The application-wide help file; empty when it is nowhere to be found.
    QString applicationFile_;
    std::unique_ptr<HelpViewer> viewer_;
};
