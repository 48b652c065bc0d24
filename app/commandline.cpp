#include "commandline.h"

#include <QString>
#include <cstring>

#include "console.h"
#include "identity.h"
#include "qtoptions.h"

namespace {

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

int refuse(const char* argument) {
    const QString text = QString::fromLocal8Bit(argument);
    const QString what = text.startsWith(QLatin1Char('-')) ? QStringLiteral("неизвестный параметр")
                                                           : QStringLiteral("лишний аргумент");
    Console::complain(what + QStringLiteral(" «") + text +
                      QStringLiteral("»\nСписок параметров: kalinora --help"));
    return CommandLine::UsageError;
}

}  // namespace

std::optional<int> CommandLine::answer(int argc, char* argv[]) {
    // --help wins over anything else on the line, as it does in GNU programs.
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "-h", "--help")) {
            Console::tell(Console::Stream::Output, helpText());
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "-v", "--version")) {
            Console::tell(Console::Stream::Output, versionText());
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::refuseUnknown(int argc, char* argv[]) {
    if (const auto leftover = QtOptions::firstLeftover(argc, argv)) {
        return refuse(argv[*leftover]);
    }
    return std::nullopt;
}

std::optional<int> CommandLine::refuseLeftovers(int argc, char* argv[]) {
    if (argc < 2) {
        return std::nullopt;
    }
    return refuse(argv[1]);
}
