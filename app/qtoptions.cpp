#include "qtoptions.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Takes {
    Nothing,
    Value,       // the next argument, whatever it is; at the end of the line Qt drops the option
    ValueIfAny,  // the next argument; at the end of the line Qt leaves the option
    Joined,      // its value after "=", in the same argument
};

struct Option {
    std::string_view name;
    Takes takes;
};

// Each of Qt's passes, in the order Qt makes them. First the platform's: the window options'
// X11 names count only while the platform asked for is xcb.
constexpr Option platformOptions[] = {
    {"-platformpluginpath", Takes::Value}, {"-platform", Takes::Value},
    {"-platformtheme", Takes::Value},      {"-qwindowgeometry", Takes::Value},
    {"-qwindowtitle", Takes::Value},       {"-qwindowicon", Takes::Value},
};
constexpr Option x11WindowOptions[] = {
    {"-geometry", Takes::Value},
    {"-title", Takes::Value},
    {"-icon", Takes::Value},
};
// The xcb platform plugin's, when it is loaded.
constexpr Option xcbOptions[] = {
    {"-display", Takes::ValueIfAny}, {"-name", Takes::ValueIfAny}, {"-visual", Takes::ValueIfAny},
    {"-nograb", Takes::Nothing},     {"-dograb", Takes::Nothing},
};
constexpr Option coreOptions[] = {
    {"-qmljsdebugger=", Takes::Joined},
    {"-qmljsdebugger", Takes::ValueIfAny},
};
constexpr Option guiOptions[] = {
    {"-plugin", Takes::Value},  {"-reverse", Takes::Nothing},  {"-testability", Takes::Nothing},
    {"-style=", Takes::Joined}, {"-style", Takes::ValueIfAny}, {"-session", Takes::ValueIfAny},
};
constexpr Option widgetsOptions[] = {
    {"-qdevel", Takes::Nothing},        {"-qdebug", Takes::Nothing},
    {"-stylesheet", Takes::ValueIfAny}, {"-stylesheet=", Takes::Joined},
    {"-widgetcount", Takes::Nothing},
};

struct Argument {
    int index;
    std::string_view text;
    bool missingValue = false;
};
using Arguments = std::vector<Argument>;

const Option* find(std::span<const Option> options, std::string_view argument) {
    for (const Option& option : options) {
        const bool matches = option.takes == Takes::Joined ? argument.starts_with(option.name)
                                                           : argument == option.name;
        if (matches) {
            return &option;
        }
    }
    return nullptr;
}

// One pass: what Qt takes leaves the list; an option Qt drops for want of a value goes to
// unvalued, one it leaves stays marked. When given, platform follows -platform as the platform's
// pass does, and lets the X11 window options count while it names xcb.
void take(Arguments& arguments, Arguments& unvalued, std::span<const Option> options,
          std::string* platform = nullptr) {
    Arguments left;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view text = arguments[i].text;
        if (!text.starts_with('-')) {
            left.push_back(arguments[i]);
            continue;
        }
        if (text.starts_with("--")) {
            text.remove_prefix(1);
        }
        const Option* option = find(options, text);
        if (!option && platform && platform->starts_with("xcb")) {
            option = find(x11WindowOptions, text);
        }
        if (!option) {
            left.push_back(arguments[i]);
            continue;
        }
        if (option->takes == Takes::Nothing || option->takes == Takes::Joined) {
            continue;
        }
        if (i + 1 == arguments.size()) {
            (option->takes == Takes::Value ? unvalued : left)
                .push_back({arguments[i].index, arguments[i].text, true});
            continue;
        }
        ++i;
        if (platform && option->name == "-platform") {
            *platform = arguments[i].text;
        }
    }
    arguments = std::move(left);
}

// The platforms Qt will try, in its order, as it composes them before reading its options.
std::string platformsAsked() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty()) {
        return chosen.toStdString();
    }
#if defined(Q_OS_WIN)
    return "windows";
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // X11 with a display; Wayland first in a Wayland session; X11 last anyway.
    const bool wayland =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
#else
    return {};
#endif
}

}  // namespace

std::vector<QtOptions::Leftover> QtOptions::leftovers(int argc, char* argv[]) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back({i, argv[i]});
    }
    Arguments unvalued;
    std::string platform = platformsAsked();
    take(arguments, unvalued, platformOptions, &platform);
    if (platform.find("xcb") != std::string::npos) {
        take(arguments, unvalued, xcbOptions);
    }
    take(arguments, unvalued, coreOptions);
    take(arguments, unvalued, guiOptions);
    take(arguments, unvalued, widgetsOptions);
    arguments.insert(arguments.end(), unvalued.begin(), unvalued.end());
    std::ranges::sort(arguments, {}, &Argument::index);
    std::vector<Leftover> left;
    for (const Argument& argument : arguments) {
        left.push_back({argument.index, argument.missingValue});
    }
    return left;
}
