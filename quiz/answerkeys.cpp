#include "answerkeys.h"

namespace {

struct PhysicalKey {
    quint32 xkb;
    quint32 pc;
};
// Where the keys marked «Д» (Latin L) and «Н» (Latin Y) lie on every Russian keyboard.
constexpr PhysicalKey KeyDa{46, 0x26};
constexpr PhysicalKey KeyNet{29, 0x15};

quint32 code(PhysicalKey key, KeyNumbering numbering) {
    return numbering == KeyNumbering::XkbKeycodes ? key.xkb : key.pc;
}

}  // namespace

KeyNumbering keyNumberingOf(QStringView platformName) {
    if (platformName == u"xcb" || platformName.startsWith(u"wayland")) {
        return KeyNumbering::XkbKeycodes;
    }
    if (platformName == u"windows") {
        return KeyNumbering::PcScanCodes;
    }
    return KeyNumbering::Unknown;
}

int answerForKey(const KeyPress& press, KeyNumbering numbering) {
    if (press.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return 0;
    }
    // A Cyrillic layout answers by its letters alone: a phonetic one types «л» and «ы» on the
    // keys marked «Д» and «Н», and «д» and «н» where the user then looks for them.
    const QString typed = press.text.toLower();
    if (typed == u"д") {
        return AnswerYes;
    }
    if (typed == u"н") {
        return AnswerNo;
    }
    if (typed.size() == 1 && typed.front().script() == QChar::Script_Cyrillic) {
        return 0;
    }
    // Any other layout answers by the keys marked; Latin letters alone never do, as their keys
    // carry other Cyrillic ones.
    const quint32 scanCode = press.nativeScanCode;
    if (numbering != KeyNumbering::Unknown && scanCode != 0) {
        if (scanCode == code(KeyDa, numbering)) {
            return AnswerYes;
        }
        if (scanCode == code(KeyNet, numbering)) {
            return AnswerNo;
        }
    }
    return 0;
}
