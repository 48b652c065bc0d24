#include "help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QUrl>
#include <QVBoxLayout>

#include "helpreader.h"
#include "helptext.h"
#include "links.h"
#include "look.h"

namespace {

// Pieces are given Qt for this long at a time; then the program answers what waits.
constexpr std::chrono::milliseconds Slice{15};
// As the viewer opens, the first pieces are read as one text, up to this many characters: a help
// of the program's own size, read as Qt reads any text, with nothing put together after.
constexpr qsizetype FirstCharacters = 24 * 1024;

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Справка: Калинора"));
    setWindowIcon(Look::programIcon());
    browser_ = new HelpText(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    // Read-only: nothing to undo, and nothing kept for it as a long file is shown.
    browser_->document()->setUndoRedoEnabled(false);
    nextPieces_.setSingleShot(true);
    connect(&nextPieces_, &QTimer::timeout, this, &HelpViewer::goOnLoading);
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
        stopLoading();
        loadedPath_.clear();
        showMessage(QStringLiteral("Не найден файл справки «%1».\n\nОн искался в папках:\n%2")
                        .arg(QString::fromLatin1(HelpFileName),
                             QDir::toNativeSeparators(Help::searchFolders().join(u'\n'))));
        return;
    }
    if (isLoading() && path == loadingPath_) {
        loadingAnchor_ = anchor;  // where it opens once shown
        return;
    }
    if (path != loadedPath_) {
        load(path, anchor);
        return;
    }
    browser_->goTo(anchor);
}

void HelpViewer::load(const QString& path, const QString& anchor) {
    stopLoading();
    loadedPath_.clear();
    loading_.start();
    QString why;
    pieces_ = readHelp(path, &why);
    if (pieces_.isEmpty()) {
        refuse(path, why);
        return;
    }
    // Links in the desktop's link colour, made readable where it is not (a dark desktop).
    const QColor link = browser_->palette().color(QPalette::Link);
    browser_->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }")
            .arg(Look::readable(link, browser_->palette().color(QPalette::Base)).name()));
    loadingPath_ = path;
    loadingAnchor_ = anchor;
    longestPiece_ = 0;
    QString first = pieces_.takeFirst();
    while (!pieces_.isEmpty() && first.size() + pieces_.first().size() <= FirstCharacters) {
        first += pieces_.takeFirst();
    }
    browser_->setHtml(first);
    goOnLoading();
}

// Qt's time over the pieces is bounded by the clock, not foretold: however the file is made,
// it is shown or refused by the deadline, and the program answers between pieces.
void HelpViewer::goOnLoading() {
    QElapsedTimer slice;
    slice.start();
    while (!pieces_.isEmpty()) {
        // Refused once the next piece would likely end past the deadline.
        if (loading_.elapsed() + longestPiece_ > deadline_.count()) {
            const QString path = loadingPath_;
            stopLoading();
            refuse(path, QStringLiteral("файл так велик или сложен, что его не показать за %1 с")
                             .arg(QLocale(QLocale::Russian)
                                      .toString(std::chrono::duration<double>(deadline_).count())));
            return;
        }
        if (slice.elapsed() >= Slice.count()) {
            note_->setText(QStringLiteral("Справка загружается…"));
            note_->show();
            nextPieces_.start(0);
            return;
        }
        QElapsedTimer piece;
        piece.start();
        append(pieces_.takeFirst());
        longestPiece_ = std::max(longestPiece_, piece.elapsed());
    }
    loadedPath_ = loadingPath_;
    loadingPath_.clear();
    note_->hide();
    browser_->goTo(loadingAnchor_);
}

// A piece read on its own, then put at the end, its first line keeping the look Qt gave it.
void HelpViewer::append(const QString& piece) {
    QTextDocument* document = browser_->document();
    QTextDocument read;
    read.setDefaultFont(document->defaultFont());
    read.setDefaultStyleSheet(document->defaultStyleSheet());
    read.setHtml(piece);
    const QTextBlock first = read.begin();
    QTextBlockFormat look = first.blockFormat();
    look.clearProperty(QTextFormat::ObjectIndex);  // the list it is in is the piece's own
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertBlock(look, first.charFormat());
    const int at = end.position();
    end.insertFragment(QTextDocumentFragment(&read));
    QTextCursor(document->findBlock(at)).setBlockFormat(look);
    if (const QTextList* list = first.textList()) {
        const QTextBlock merged = document->findBlock(at);
        QTextList* rest = merged.next().textList();
        if (rest && rest->format() == list->format()) {
            rest->add(merged);
        } else {
            QTextCursor(merged).createList(list->format());
        }
    }
}

void HelpViewer::stopLoading() {
    nextPieces_.stop();
    pieces_.clear();
    loadingPath_.clear();
    note_->hide();
}

void HelpViewer::refuse(const QString& path, const QString& why) {
    showMessage(QStringLiteral("Не удаётся показать файл справки «%1»: %2.")
                    .arg(QDir::toNativeSeparators(path), why));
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
    // A file still being shown when the viewer is closed is given up; the next opening reads it
    // again.
    if (isLoading() && !event->spontaneous()) {
        stopLoading();
        loadedPath_.clear();
    }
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
