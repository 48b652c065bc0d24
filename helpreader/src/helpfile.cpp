#include "helpreader.h"

#include <QFile>
#include <QStringDecoder>

#include "helpmarkup.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <QFileInfo>
#endif

namespace {

#ifdef Q_OS_UNIX
QString openError(const QString& path, int error) {
    struct stat link;
    switch (error) {
        case ENOENT:
            return ::lstat(QFile::encodeName(path).constData(), &link) == 0
                       ? QStringLiteral("ссылка ведёт к файлу, которого нет")
                       : QStringLiteral("файла нет");
        case ELOOP:
            return QStringLiteral("символические ссылки на файл замкнуты в петлю");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на чтение файла");
        default:
            return qt_error_string(error);
    }
}

QString notRegular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("это папка, а не файл");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("это не обычный файл, а именованный канал");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("это не обычный файл, а устройство");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("это не обычный файл, а сокет");
    }
    return QStringLiteral("это не обычный файл");
}
#endif

QString tooLarge(qint64 size) {
    return QStringLiteral("файл слишком велик (%1 КиБ)").arg(size / 1024);
}

// Opens path for reading when it is a regular file: without waiting, so that a pipe or a device
// cannot hold the program, and checked once open, so that what is read is what was checked.
bool openRegular(const QString& path, QFile& file, QString* why) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = openError(path, errno);
        return false;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        *why = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = notRegular(status.st_mode);
        ::close(fd);
        return false;
    }
    if (status.st_size > MaxHelpSize) {
        *why = tooLarge(status.st_size);
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *why = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#else
    // No pipes or devices live among Windows' files.
    const QFileInfo info(path);
    if (info.isDir()) {
        *why = QStringLiteral("это папка, а не файл");
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    if (file.size() > MaxHelpSize) {
        *why = tooLarge(file.size());
        return false;
    }
    return true;
#endif
}

}  // namespace

QString readHelp(const QString& path, QString* why) {
    QFile file;
    if (!openRegular(path, file, why)) {
        return QString();
    }
    // The file may grow after the check; no more than the limit is read.
    const QByteArray data = file.read(MaxHelpSize + 1);
    if (data.size() > MaxHelpSize) {
        *why = tooLarge(data.size());
        return QString();
    }
    if (data.trimmed().isEmpty()) {
        *why = QStringLiteral("файл пуст");
        return QString();
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString html = utf8(data);
    if (utf8.hasError()) {
        *why = QStringLiteral("файл записан не в кодировке UTF-8");
        return QString();
    }
    HelpMarkup::Overflow overflow = HelpMarkup::Overflow::None;
    QString shown = simplifyHelpMarkup(html, &overflow);
    if (overflow == HelpMarkup::Overflow::Lines) {
        *why = QStringLiteral("в файле больше %1 абзацев и строк, столько не показать")
                   .arg(HelpMarkup::MaxLines);
    } else if (overflow == HelpMarkup::Overflow::Characters) {
        *why = QStringLiteral("в файле больше %1 знаков текста, столько не показать")
                   .arg(HelpMarkup::MaxCharacters);
    } else if (shown.trimmed().isEmpty()) {
        *why = QStringLiteral("в файле нет ничего, что можно показать");
    }
    return shown;
}
