#include "commandline.h"

#include <QString>
#include <cstdio>
#include <cstring>

#include "identity.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

QString helpText() {
    return QStringLiteral(
        "Использование: kalinora [ПАРАМЕТР]\n"
        "Сборник из трёх психологических тестов с ответами «Да» или «Нет».\n"
        "Без параметров открывает главное окно.\n"
        "\n"
        "  -h, --help     показать эту справку и выйти\n"
        "  -v, --version  показать версию и лицензию и выйти\n"
        "\n"
        "Принимаются и стандартные параметры Qt, например -platform wayland.\n"
        "Подробнее: man kalinora\n");
}

QString versionText() {
    return QStringLiteral("kalinora " PROJECT_VERSION "\n") + QStringLiteral("Copyright © ") +
           QString::fromUtf16(CopyrightYears) + QLatin1Char(' ') + QString::fromUtf16(AuthorName) +
           QLatin1Char('\n') +
           QStringLiteral(
               "Лицензия GPLv3+: GNU GPL версии 3 или любой более поздней версии "
               "<https://gnu.org/licenses/gpl.html>.\n"
               "Это свободная программа: вы можете изменять и распространять её.\n"
               "Нет НИКАКИХ ГАРАНТИЙ в той мере, в какой это допускает закон.\n");
}

bool is(const char* argument, const char* shortName, const char* longName) {
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

}  // namespace

std::optional<int> CommandLine::answer(int argc, char* argv[]) {
    // --help wins over anything else on the line, as it does in GNU programs.
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "-h", "--help")) {
            print(stdout, helpText());
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "-v", "--version")) {
            print(stdout, versionText());
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::refuseLeftovers(int argc, char* argv[]) {
    if (argc < 2) {
        return std::nullopt;
    }
    const QString argument = QString::fromLocal8Bit(argv[1]);
    const QString what = argument.startsWith(QLatin1Char('-'))
                             ? QStringLiteral("неизвестный параметр")
                             : QStringLiteral("лишний аргумент");
    print(stderr, QStringLiteral("kalinora: ") + what + QStringLiteral(" «") + argument +
                      QStringLiteral("»\nСписок параметров: kalinora --help\n"));
    return UsageError;
}
