/*
 * Settles the command line around the making of the application object: answer goes through the
 * words not taken as Qt's, and refuseLeftovers looks at what remains once Qt has read the line.
 * Both give a status to exit with, or nullopt to go on. Refusals pass through refuse, which turns
 * a reason into a message on standard error and gives back UsageError. Since answer may shorten
 * argc, it has to run before Qt is handed the same argc and argv.
 */
#include "commandline.h"

#include <QString>
#include <string_view>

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

// The option itself, or as GNU programs take a long option: any beginning of it from "--h".
bool is(std::string_view argument, std::string_view shortName, std::string_view longName) {
    // The size test keeps a bare "--", a beginning of both long names, from matching. "--h" and
    // "--help" match "--help"; "--helpme" does not, being longer than the name.
    return argument == shortName ||
           (argument.size() > 2 && argument.starts_with("--") && longName.starts_with(argument));
}

enum class Refusal { UnknownOption, MissingValue, ExtraArgument };

int refuse(const char* argument, Refusal why) {
    const QString text = QString::fromLocal8Bit(argument);
    QString said;
    switch (why) {
        case Refusal::UnknownOption:
            said = QStringLiteral("неизвестный параметр «%1»").arg(text);
            break;
        case Refusal::MissingValue:
            said = QStringLiteral("параметру «%1» нужно значение").arg(text);
            break;
        case Refusal::ExtraArgument:
            said = QStringLiteral("лишний аргумент «%1»").arg(text);
            break;
    }
    Console::complain(said + QStringLiteral("\nСписок параметров: kalinora --help"));
    return CommandLine::UsageError;
}

bool isOption(std::string_view argument) {
    // A lone "-" counts as an ordinary word, so it is refused as an extra argument, not as an
    // unknown option.
    return argument.size() > 1 && argument.starts_with('-');
}

}  // namespace

std::optional<int> CommandLine::answer(int& argc, char* argv[]) {
    // The index of the first "--", or argc without one. For "kalinora -v -- x" argc is 4 and end
    // is 2, so x is never read as an option.
    int end = argc;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            end = i;
            break;
        }
    }
    std::optional<int> extra;
    for (const QtOptions::Leftover& left : QtOptions::leftovers(end, argv)) {
        const char* argument = argv[left.index];
        if (left.missingValue) {
            return refuse(argument, Refusal::MissingValue);
        }
        if (is(argument, "-h", "--help")) {
            Console::tell(Console::Stream::Output, helpText());
            return 0;
        }
        if (is(argument, "-v", "--version")) {
            Console::tell(Console::Stream::Output, versionText());
            return 0;
        }
        if (isOption(argument)) {
            return refuse(argument, Refusal::UnknownOption);
        }
        // Keeps the first such word and reads on, so that "kalinora foo --help" still prints the
        // help instead of refusing foo.
        extra = extra.value_or(left.index);
    }
    // With "kalinora -- x" end is 1 and argc 3, so x at index 2 is the extra word. Without a "--"
    // end equals argc and the test fails.
    if (!extra && end + 1 < argc) {
        extra = end + 1;
    }
    if (extra) {
        return refuse(argv[*extra], Refusal::ExtraArgument);
    }
    // The "--" closing the line is the reader's own; Qt would leave it to the program.
    argc = end;
    // Reached only when nothing follows the "--", so argc has dropped by one at most. The null
    // keeps argv ended as C programs expect, in the slot the "--" held.
    argv[argc] = nullptr;
    return std::nullopt;
}

std::optional<int> CommandLine::refuseLeftovers(int argc, char* argv[]) {
    // The program's own name is argv[0], so a count of one means that nothing is left.
    if (argc < 2) {
        return std::nullopt;
    }
    return refuse(argv[1], isOption(argv[1]) ? Refusal::UnknownOption : Refusal::ExtraArgument);
}
