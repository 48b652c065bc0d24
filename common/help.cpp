#include "help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "helpreader.h"
#include "helptext.h"
#include "links.h"
#include "look.h"

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Справка: Калинора"));
    setWindowIcon(Look::programIcon());
    browser_ = new HelpText(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    // Links are followed here, so that the viewer never shows anything but the help.
    connect(browser_, &HelpText::anchorClicked, this, &HelpViewer::follow);
    Look::frameFocus(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("HelpNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setContentsMargins(6, 4, 6, 4);
    note_->hide();
    auto* layout = new QVBoxLayout(this);
    // The text's focus frame lies on the window's own colour, not on the window manager's
    // border, which may be any colour.
    const int border = 3;
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);
    layout->addWidget(browser_);
    layout->addWidget(note_);
    resize(560, 480);
    // Closed from the keyboard as other viewers are: Esc, and Ctrl+W (or the desktop's own).
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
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
    note_->hide();
    // Each opening starts where it is asked to, with nothing to go back to.
    browser_->clearHistory();
    if (path.isEmpty()) {
        loadedPath_.clear();
        showMessage(QStringLiteral("Не найден файл справки «%1».\n\nОн искался в папках:\n%2")
                        .arg(QString::fromLatin1(HelpFileName),
                             QDir::toNativeSeparators(Help::searchFolders().join(u'\n'))));
        return;
    }
    if (path != loadedPath_) {
        QString why;
        const QString html = readHelp(path, &why);
        if (html.isEmpty()) {
            loadedPath_.clear();
            showMessage(QStringLiteral("Не удаётся показать файл справки «%1»: %2.")
                            .arg(QDir::toNativeSeparators(path), why));
            return;
        }
        // Links in the desktop's link colour, made readable where it is not (a dark desktop).
        const QColor link = browser_->palette().color(QPalette::Link);
        browser_->document()->setDefaultStyleSheet(
            QStringLiteral("a { color: %1; }")
                .arg(Look::readable(link, browser_->palette().color(QPalette::Base)).name()));
        // Read and laid out here, at once: the text edit lays out again any document it is
        // handed (even one laid out at its width elsewhere), so the time is bounded by what the
        // reader lets through (helpreader.h), not by a deadline on another thread.
        browser_->setHtml(html);
        loadedPath_ = path;
    }
    browser_->goTo(anchor);
}

void HelpViewer::setOpener(QWidget* opener) {
    if (opener && opener->window() != this) {
        opener_ = opener;
    }
}

void HelpViewer::showEvent(QShowEvent* event) {
    // Its comfortable size, where the screen has room for it.
    if (!fitted_ && !event->spontaneous()) {
        Look::fitOnScreen(this);
        Look::centreOnScreen(this);
        fitted_ = true;
    }
    QWidget::showEvent(event);
}

void HelpViewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (opener_ && opener_->window()->isVisible() && !event->spontaneous()) {
        opener_->window()->activateWindow();
        opener_->setFocus(Qt::OtherFocusReason);
    }
}

void HelpViewer::follow(const QString& href) {
    note_->hide();
    QString anchor;
    if (isLinkWithinHelp(href, &anchor)) {
        browser_->follow(anchor);
        return;
    }
    const QUrl link(href);
    const QString scheme = link.scheme().toLower();
    if (link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto"))) {
        OpenLink(link.toString(), this);
        return;
    }
    note_->setText(
        QStringLiteral("Ссылка «%1» ведёт за пределы справки и не открывается.").arg(href));
    note_->show();
}

void HelpViewer::showMessage(const QString& message) {
    browser_->setPlainText(message);
}

Help::Help() : applicationFile_(locate(QString::fromLatin1(HelpFileName))) {}

Help::~Help() = default;

void Help::showTopic(int topic, const QString& ownFile) {
    show(QString::number(topic), ownFile);
}

void Help::showContents(const QString& ownFile) {
    show(QString::fromLatin1(ContentsAnchor), ownFile);
}

HelpViewer* Help::viewer() {
    if (!viewer_) {
        viewer_ = std::make_unique<HelpViewer>();
    }
    return viewer_.get();
}

void Help::show(const QString& anchor, const QString& ownFile) {
    // A bare name, or a file that has gone since, is looked for again.
    const QFileInfo wanted(ownFile.isEmpty() ? applicationFile_ : ownFile);
    const QString path =
        wanted.isAbsolute() && (wanted.exists() || wanted.isSymLink())
            ? wanted.filePath()
            : locate(wanted.fileName().isEmpty() ? QString::fromLatin1(HelpFileName)
                                                 : wanted.fileName());
    HelpViewer* v = viewer();
    v->setOpener(QApplication::focusWidget());
    v->showAnchor(path, anchor);
    v->show();
    v->raise();
    v->activateWindow();
}

QStringList Help::searchFolders() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList folders{exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/kalinora"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // Relative folders from the environment are to be ignored, not read from wherever the
        // program was started.
        if (QDir::isAbsolutePath(data)) {
            folders << QDir::cleanPath(data + QStringLiteral("/kalinora"));
        }
    }
    folders.removeDuplicates();
    return folders;
}

QString Help::locate(const QString& fileName) {
    const QStringList folders = searchFolders();
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile()) {
            return candidate.absoluteFilePath();
        }
    }
    // Something by that name that is no file (a folder, a pipe, a broken link) is named, so
    // that the viewer says what it is rather than that nothing is there.
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.exists() || candidate.isSymLink()) {
            return candidate.absoluteFilePath();
        }
    }
    return QString();
}
