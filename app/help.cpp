#include "help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
}

void HelpViewer::showAnchor(const QString& path, const QString& anchor) {
    if (path.isEmpty()) {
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

namespace Help {

namespace {

QString& applicationFile() {
    static QString path;
    return path;
}

QPointer<HelpViewer>& viewerPointer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// The help file the active window means: its own if it names one, else the application's.
QString fileForActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    const QVariant own = active ? active->property(HelpFileProperty) : QVariant();
    const QString file = own.isValid() ? own.toString() : applicationHelpFile();
    const QFileInfo info(file);
    if (info.isAbsolute() && info.exists()) {
        return file;
    }
    return locate(info.fileName().isEmpty() ? QString::fromLatin1(HelpFileName) : info.fileName());
}

void show(const QString& anchor) {
    HelpViewer* v = viewer();
    v->showAnchor(fileForActiveWindow(), anchor);
    v->show();
    v->raise();
    v->activateWindow();
}

}  // namespace

QStringList searchFolders() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList folders{exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/kalinora"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders << QDir::cleanPath(data + QStringLiteral("/kalinora"));
    }
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString& fileName) {
    for (const QString& folder : searchFolders()) {
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile()) {
            return candidate.absoluteFilePath();
        }
    }
    return QString();
}

void setApplicationHelpFile(const QString& path) {
    applicationFile() = path;
}
QString applicationHelpFile() {
    return applicationFile();
}

void HelpContext(int topic) {
    show(QString::number(topic));
}
void HelpCommand() {
    show(QStringLiteral("contents"));
}

HelpViewer* viewer() {
    QPointer<HelpViewer>& v = viewerPointer();
    if (!v) {
        v = new HelpViewer;
        // The viewer belongs to no window; it goes when the application does.
        qAddPostRoutine([] { delete viewerPointer().data(); });
    }
    return v;
}

}  // namespace Help
