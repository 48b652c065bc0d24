// The text side of HelpWriter: characters, references, line breaks, anchors, and what they
// cost.

#include "helpwriter.h"

#include <algorithm>

using namespace HelpMarkup;

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

void appendEscaped(QString& out, QChar c) {
    switch (c.unicode()) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        default:
            out += c;
    }
}

void appendCode(QString& out, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        appendEscaped(out, QChar(char16_t(code)));
    }
}

// An attribute's value as written, its named references kept, quoted.
void appendValue(QString& out, QStringView value) {
    out += u'"';
    for (qsizetype i = 0; i < value.size();) {
        char32_t code = 0;
        const qsizetype length = value[i] == u'&' ? characterReference(value, i, &code) : 0;
        if (length > 0 && code == 0) {
            out += value.sliced(i, length);
        } else if (length > 0) {
            appendCode(out, code);
        } else {
            appendEscaped(out, value[i]);
        }
        i += std::max<qsizetype>(length, 1);
    }
    out += u'"';
}

}  // namespace

void HelpWriter::text(QChar c) {
    if (isSpace(c)) {
        marks_ = 0;
        const bool inTable =
            !stack_.empty() && stack_.back().shown &&
            (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row);
        if (!inTable) {
            out_ += c;
            word_ = 0;
        }
        return;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || tooManyMarks(c.unicode())) {
        return;  // control characters have nothing to show
    }
    inCell();
    appendEscaped(out_, c);
    if (c == QChar(BreakHere)) {
        word_ = 0;
    } else {
        wordCharacter();
    }
}

void HelpWriter::character(char32_t code) {
    if (!QChar::requiresSurrogates(code)) {
        text(QChar(char16_t(code)));
        return;
    }
    if (tooManyMarks(code)) {
        return;
    }
    inCell();
    appendCode(out_, code);
    wordCharacter();
}

// Qt takes long over every mark in a long run of combining marks; no letter needs more than
// a few. The characters' cost is counted here too.
bool HelpWriter::tooManyMarks(char32_t code) {
    // Where the script changes, Qt starts a run of text of its own, as for an element.
    const QChar::Script script = QChar::script(code);
    if (script > QChar::Script_Common && script != script_) {
        script_ = script;
        charactersLeft_ -= ElementCost;
    }
    marks_ = QChar::isMark(code) ? marks_ + 1 : 0;
    charactersLeft_ -= marks_ > 0 ? 1 : 0;
    return marks_ > MaxMarks;
}

void HelpWriter::namedReference(QStringView written) {
    marks_ = 0;
    inCell();
    out_ += written;
    wordCharacter();
}

void HelpWriter::newLine() {
    out_ += u"<br>";
    countLine();
    word_ = 0;
}

// Qt lays a table out more than once, its cells' lines with it.
void HelpWriter::countLine() {
    linesLeft_ -= tables_ > 0 ? 3 : 1;
}

void HelpWriter::wordCharacter() {
    charactersLeft_ -= tables_ > 0 ? 3 : 1;
    if (++word_ >= MaxWord) {
        out_ += BreakHere;
        word_ = 0;
    }
}

// A place to link to, where an element had a name; none within a link, which cannot hold one.
void HelpWriter::anchor(QStringView name) {
    if (name.isEmpty() || links_ > 0) {
        return;
    }
    if (!stack_.empty() && stack_.back().shown &&
        (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row)) {
        return;
    }
    out_ += u"<a name=";
    appendValue(out_, name);
    out_ += u"></a>";
    charactersLeft_ -= ElementCost;
}

void HelpWriter::appendAttribute(const char* name, QStringView value) {
    out_ += u' ';
    out_ += QLatin1String(name);
    out_ += u'=';
    appendValue(out_, value);
}
