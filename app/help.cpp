/*
 * Finds the help file and shows a place in it in one viewer window that is kept and reused.
 * showTopic and showContents each turn their request into an anchor name for show, which settles
 * the path and passes both to showAnchor. The viewer remembers which file it has loaded, so moving
 * between topics only scrolls. A file not found or not readable is reported as text in the same
 * window.
 */
#include "help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "look.h"

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Справка: Калинора"));
    setWindowIcon(Look::programIcon());
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenLinks(true);
    // Links within the help are followed in the viewer; those leading outside are not handed to
    // the desktop.
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
    // Closed from the keyboard as other viewers are: Esc, and Ctrl+W (or the desktop's own).
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    // The desktop's list may hold Ctrl+W already. Two shortcuts on one key would be ambiguous, and
    // Qt would then activate neither.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    for (const QKeySequence& key : std::as_const(keys)) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void HelpViewer::showAnchor(const QString& path, const QString& anchor) {
    if (path.isEmpty()) {
        // The message is about to replace the help text. Were the old path kept, the next request
        // for that file would skip loading and scroll in the message.
        loadedPath_.clear();
        showMessage(QStringLiteral("Не найден файл справки «%1».\n\nОн искался в папках:\n%2")
                        .arg(QString::fromLatin1(HelpFileName),
                             Help::searchFolders().join(QLatin1Char('\n'))));
        return;
    }
    if (path != loadedPath_) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            loadedPath_.clear();
            showMessage(QStringLiteral("Не удаётся прочитать файл справки «%1»:\n%2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
        browser_->setHtml(QString::fromUtf8(file.readAll()));
        loadedPath_ = path;
    }
    browser_->scrollToAnchor(anchor);
}

void HelpViewer::showMessage(const QString& message) {
    browser_->setPlainText(message);
}

// May be empty when nothing is found; show then searches again by the default name, so a file
// installed later is still picked up.
Help::Help() : applicationFile_(locate(QString::fromLatin1(HelpFileName))) {}

Help::~Help() = default;

void Help::showTopic(int topic, const QString& ownFile) {
    show(QString::number(topic), ownFile);
}

void Help::showContents(const QString& ownFile) {
    show(QStringLiteral("contents"), ownFile);
}

HelpViewer* Help::viewer() {
    if (!viewer_) {
        // Made without a parent, so viewer_ alone owns it. Closing only hides it, and its loaded
        // text is there when it is shown again.
        viewer_ = std::make_unique<HelpViewer>();
    }
    return viewer_.get();
}

void Help::show(const QString& anchor, const QString& ownFile) {
    // A bare name, or a file that has gone since, is looked for again.
    const QFileInfo wanted(ownFile.isEmpty() ? applicationFile_ : ownFile);
    // An absolute path to an existing file is used as it is. Otherwise only the file name counts:
    // "/old/place/a.hlp", once gone, is searched for as "a.hlp", and an empty name becomes
    // HelpFileName.
    const QString path =
        wanted.isAbsolute() && wanted.isFile()
            ? wanted.filePath()
            : locate(wanted.fileName().isEmpty() ? QString::fromLatin1(HelpFileName)
                                                 : wanted.fileName());
    HelpViewer* v = viewer();
    v->showAnchor(path, anchor);
    v->show();
    // Showing a window that is already open does not bring it forward, so it is raised and
    // activated as well.
    v->raise();
    v->activateWindow();
}

QStringList Help::searchFolders() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    // From /usr/bin the second folder comes out as /usr/share/kalinora.
    QStringList folders{exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/kalinora"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders << QDir::cleanPath(data + QStringLiteral("/kalinora"));
    }
    // The standard data folders can name that same folder again. The first mention stays, so the
    // search order holds and the "not found" message lists it once.
    folders.removeDuplicates();
    return folders;
}

QString Help::locate(const QString& fileName) {
    for (const QString& folder : searchFolders()) {
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile()) {
            return candidate.absoluteFilePath();
        }
    }
    return QString();
}
