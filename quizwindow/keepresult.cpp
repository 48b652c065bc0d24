#include "keepresult.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "identity.h"
#include "resultpage.h"

#ifdef KALINORA_CUPS
#include <cups/cups.h>
#include <QLibrary>
#endif

namespace {

#ifdef KALINORA_CUPS
// CUPS's client library, loaded when a page is first printed: linked to the program, it and
// the libraries it needs would be loaded at every start. Qt's own printing loads the same one.
struct CupsLibrary {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool loaded() const {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString;
    }

    static const CupsLibrary& get() {
        static const CupsLibrary cups = [] {
            QLibrary library(QStringLiteral("cups"), 2);
            CupsLibrary found;
            found.getNamedDest =
                reinterpret_cast<decltype(&cupsGetNamedDest)>(library.resolve("cupsGetNamedDest"));
            found.getOption =
                reinterpret_cast<decltype(&cupsGetOption)>(library.resolve("cupsGetOption"));
            found.freeDests =
                reinterpret_cast<decltype(&cupsFreeDests)>(library.resolve("cupsFreeDests"));
            found.lastError =
                reinterpret_cast<decltype(&cupsLastError)>(library.resolve("cupsLastError"));
            found.lastErrorString = reinterpret_cast<decltype(&cupsLastErrorString)>(
                library.resolve("cupsLastErrorString"));
            return found;
        }();
        return cups;
    }
};
#endif

// With access letters, as the text's own menu items have theirs («&Копировать», «Выделить &всё»).
const QString PrintText = QStringLiteral("&Печать…");
const QString SaveText = QStringLiteral("&Сохранить как PDF…");

void warn(QWidget* window, const QString& title, const QString& text) {
    QMessageBox::warning(window, title, text);
}

// Why a save failed, in words for the user.
QString saveFailure(const QString& path, const QSaveFile& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    QString reason;
    if (!folder.isDir()) {
        reason = QStringLiteral("Папки «%1» нет.").arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (target.isDir()) {
        reason = QStringLiteral("Под этим именем уже есть папка.");
    } else if (!folder.isWritable()) {
        reason = QStringLiteral("В папку «%1» нельзя записывать.")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (target.exists() && !target.isWritable()) {
        reason = QStringLiteral("Файл защищён от записи.");
    } else if (file.error() == QFileDevice::ResourceError) {
        reason = QStringLiteral("На диске не хватает места.");
    } else {
        reason = QStringLiteral("Ошибка записи (%1).").arg(file.errorString());
    }
    return QStringLiteral("Не удалось сохранить файл «%1».\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Qt's dialogs remember their last folder and history in the user's Qt settings, shared by
// every Qt program (QtProject.conf, or the registry on Windows). This program keeps nothing:
// while one lives, what was there before is held, and then put back, or nothing is left.
class DialogMemory {
public:
    DialogMemory() {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        fileExisted_ = QFileInfo::exists(settings.fileName());
        groupExisted_ = settings.childGroups().contains(Group);
        settings.beginGroup(Group);
        for (const QString& key : settings.allKeys()) {
            held_.insert(key, settings.value(key));
        }
    }
    ~DialogMemory() {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        const QString file = settings.fileName();
        settings.remove(Group);
        if (groupExisted_) {
            settings.beginGroup(Group);
            for (auto it = held_.cbegin(); it != held_.cend(); ++it) {
                settings.setValue(it.key(), it.value());
            }
            settings.endGroup();
        }
        settings.sync();
        if (!fileExisted_ && settings.allKeys().isEmpty() && QFileInfo(file).isFile()) {
            QFile::remove(file);
        }
    }
    DialogMemory(const DialogMemory&) = delete;
    DialogMemory& operator=(const DialogMemory&) = delete;

private:
    static inline const QString Group = QStringLiteral("FileDialog");
    bool fileExisted_ = false;
    bool groupExisted_ = false;
    QVariantMap held_;
};

}  // namespace

ResultKeeper::ResultKeeper(QWidget* window, std::function<ResultSheet()> sheet)
    : QObject(window),
      window_(window),
      sheet_(std::move(sheet)),
      print_(new QAction(PrintText, window)),
      save_(new QAction(SaveText, window)) {
    print_->setShortcut(QKeySequence::Print);
    save_->setShortcut(QKeySequence::Save);
    for (QAction* action : {print_, save_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(print_, &QAction::triggered, this, &ResultKeeper::printResult);
    connect(save_, &QAction::triggered, this, &ResultKeeper::saveResultAsPdf);
    setResultShown(false);
}

std::shared_ptr<void> ResultKeeper::keyboardBack() const {
    // Two windows closing one after the other (a question over the file dialog) leave a window
    // manager to hand the focus on by itself, and openbox now and then hands it nowhere: the
    // window asks for it back once the dialogs are gone.
    return std::shared_ptr<void>(nullptr, [window = QPointer<QWidget>(window_)](void*) {
        if (window && window->isVisible()) {
            window->activateWindow();
        }
    });
}

void ResultKeeper::setResultShown(bool shown) {
    print_->setEnabled(shown);
    save_->setEnabled(shown);
}

void ResultKeeper::addTo(QMenu* menu) const {
    menu->addSeparator();
    menu->addAction(print_);
    menu->addAction(save_);
}

QString ResultKeeper::keysHint() const {
    QStringList said;
    for (const QAction* action : {print_, save_}) {
        QString name = action->text();
        name.remove(QChar(u'…'));
        name.remove(QLatin1Char('&'));
        said << name + QStringLiteral(" — ") +
                    action->shortcut().toString(QKeySequence::NativeText);
    }
    return said.join(QStringLiteral(". ")) + QLatin1Char('.');
}

QString ResultKeeper::proposedFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ResultKeeper::proposedFileName(const QString& title, QDate date) {
    QString name = QString::fromUtf16(ProgramName) + QStringLiteral(" — ") + title +
                   QStringLiteral(" — ") + date.toString(Qt::ISODate);
    // What Windows forbids in a name, and what either system takes for a folder.
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString clean;
    for (const QChar c : std::as_const(name)) {
        if (c.unicode() >= 0x20 && !forbidden.contains(c)) {
            clean += c;
        }
    }
    return clean.simplified() + QStringLiteral(".pdf");
}

bool ResultKeeper::savePdf(const QString& path, const ResultSheet& sheet, QString* why) {
    QSaveFile file(path);
    QString pdfWhy;
    if (!file.open(QIODevice::WriteOnly)) {
        *why = saveFailure(path, file);
        return false;
    }
    if (!writeResultPdf(&file, sheet, &pdfWhy) || !file.commit()) {
        file.cancelWriting();
        *why = saveFailure(path, file);
        return false;
    }
    return true;
}

void ResultKeeper::saveResultAsPdf() {
    if (!save_->isEnabled()) {
        return;
    }
    const auto back = keyboardBack();
    const ResultSheet sheet = sheet_();
    const DialogMemory memory;
    QFileDialog dialog(window_, QStringLiteral("Сохранить как PDF"), proposedFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Документы PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposedFileName(sheet.title, QDate::currentDate()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString why;
    if (!savePdf(dialog.selectedFiles().constFirst(), sheet, &why)) {
        warn(window_, QStringLiteral("Сохранить как PDF"), why);
    }
}

void ResultKeeper::printResult() {
    if (!print_->isEnabled()) {
        return;
    }
    const auto back = keyboardBack();
    const ResultSheet sheet = sheet_();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(sheet.program + QStringLiteral(" — ") + sheet.title);
    printer.setCreator(sheet.program);
#ifndef Q_OS_WIN
    // Qt's print dialog offers its output to a file under this name, the one a save proposes;
    // the printers stay first.
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(
        QDir(proposedFolder()).filePath(proposedFileName(sheet.title, QDate::currentDate())));
    printer.setOutputFormat(format);
#else
    // Windows' own print dialog takes the system's printers only: with none, it would not open.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        warn(window_, QStringLiteral("Печать"),
             QStringLiteral("Не найден ни один принтер. Результат можно сохранить как PDF: "
                            "Ctrl+S."));
        return;
    }
#endif
    {
        // Its «…» button opens a file dialog of Qt's.
        const DialogMemory memory;
        QPrintDialog dialog(&printer, window_);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
    }
    // Output to a file is a save: the same page, written whole or not at all, and a failure
    // said as a save's.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QString why;
        if (!savePdf(printer.outputFileName(), sheet, &why)) {
            warn(window_, QStringLiteral("Печать"), why);
        }
        return;
    }
    QString refusal = cupsRefusal(printer.printerName(), false);
    if (!refusal.isEmpty()) {
        refused(refusal);
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        refused(QStringLiteral("Не удалось начать печать на принтере «%1».")
                    .arg(printer.printerName()));
        return;
    }
    // The page's margins within what the printer can print; the painter starts at the corner
    // of that.
    const qreal margin = PageMargin * printer.resolution() / 72.0;
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const QRectF area = printer.paperRect(QPrinter::DevicePixel)
                            .adjusted(margin, margin, -margin, -margin)
                            .intersected(printable)
                            .translated(-printable.topLeft());
    paintResultPage(painter, area, sheet);
    if (!painter.end()) {
        refusal =
            QStringLiteral("Не удалось напечатать на принтере «%1».").arg(printer.printerName());
    } else {
        refusal = cupsRefusal(printer.printerName(), true);
    }
    if (!refusal.isEmpty()) {
        refused(refusal);
    }
}

QString ResultKeeper::cupsRefusal(const QString& printerName, bool jobSent) {
    if (!jobSent) {
        cupsAsked_ = false;
    }
#ifdef KALINORA_CUPS
    const CupsLibrary& cups = CupsLibrary::get();
    if (!cups.loaded()) {
        return {};  // printing goes on without knowing whether CUPS took the page
    }
    const QString queue = printerName.section(QLatin1Char('/'), 0, 0);
    const QString instance = printerName.section(QLatin1Char('/'), 1);
    if (!jobSent) {
        // Asking the queue leaves CUPS's last error its answer: an error afterwards is the
        // job's own.
        cups_dest_t* dest =
            cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(),
                              instance.isEmpty() ? nullptr : instance.toLocal8Bit().constData());
        cupsAsked_ = dest != nullptr;
        if (!dest) {
            return {};
        }
        const char* accepting =
            cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
        cups.freeDests(1, dest);
        return refuses ? QStringLiteral("Принтер «%1» сейчас не принимает задания.").arg(queue)
                       : QString();
    }
    // Qt hands the page to CUPS as its painter ends, and keeps to itself whether CUPS took it.
    if (!cupsAsked_) {
        return {};
    }
    const ipp_status_t status = cups.lastError();
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        return QStringLiteral("Принтер «%1» сейчас не принимает задания.").arg(queue);
    }
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return QStringLiteral("Принтер «%1» не принял задание: %2")
            .arg(queue, QString::fromUtf8(cups.lastErrorString()));
    }
#else
    Q_UNUSED(printerName);
    Q_UNUSED(jobSent);
#endif
    return {};
}

void ResultKeeper::refused(const QString& why) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Печать"),
                    why + QStringLiteral("\nРезультат можно сохранить как PDF."),
                    QMessageBox::NoButton, window_);
    QPushButton* save = box.addButton(SaveText, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Закрыть"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) {
        saveResultAsPdf();
    }
}
