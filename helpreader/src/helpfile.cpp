#include "helpreader.h"

#include <QFile>
#include <QStringDecoder>

#include "helpmarkup.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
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
#ifdef Q_OS_LINUX
    // What the kernel shows as files holds no help, and may tell what it should not.
    struct statfs system;
    if (::fstatfs(fd, &system) == 0 &&
        (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC)) {
        *why = QStringLiteral("это не файл справки, а сведения о системе");
        ::close(fd);
        return false;
    }
#endif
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
    return true;
#endif
}

}  // namespace

QStringList readHelp(const QString& path, QString* why) {
    QFile file;
    if (!openRegular(path, file, why)) {
        return {};
    }
    // Judged by what it holds, not by the size it claims: no more than the limit is read.
    const QByteArray data = file.read(MaxHelpSize + 1);
    if (data.size() > MaxHelpSize) {
        *why = QStringLiteral("файл слишком велик (больше %1 КиБ)").arg(MaxHelpSize / 1024);
        return {};
    }
    if (data.trimmed().isEmpty()) {
        *why = QStringLiteral("файл пуст");
        return {};
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString html = utf8(data);
    if (utf8.hasError()) {
        *why = QStringLiteral("файл записан не в кодировке UTF-8");
        return {};
    }
    QStringList pieces = simplifyHelpMarkup(html);
    if (pieces.isEmpty()) {
        *why = QStringLiteral("в файле нет ничего, что можно показать");
    }
    return pieces;
}
