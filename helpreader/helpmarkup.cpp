#include "helpmarkup.h"

#include "helpwriter.h"

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Cuts the text into tags, text and references, once from start to end: every search it makes
// moves on past what it searched, or ends the reading.
class Reader {
public:
    explicit Reader(QStringView in) : in_(in), writer_(in.size() + in.size() / 8) {}
    QString run(HelpMarkup::Overflow* overflow);

private:
    bool markup();
    bool skipPast(QStringView end, qsizetype from);
    bool element(bool end);
    bool attribute(ParsedTag& tag);
    void reference();

    QStringView in_;
    qsizetype at_ = 0;
    HelpWriter writer_;
};

QString Reader::run(HelpMarkup::Overflow* overflow) {
    while (at_ < in_.size() && writer_.overflow() == HelpMarkup::Overflow::None) {
        const QChar c = in_[at_];
        if (c == u'<') {
            if (!markup()) {
                break;  // the file ends inside a tag or a comment: the rest is dropped
            }
        } else if (c == u'&') {
            reference();
        } else if (c.isHighSurrogate() && at_ + 1 < in_.size() && in_[at_ + 1].isLowSurrogate()) {
            writer_.character(QChar::surrogateToUcs4(c, in_[at_ + 1]));
            at_ += 2;
        } else {
            ++at_;
            writer_.text(c);
        }
    }
    *overflow = writer_.overflow();
    return *overflow == HelpMarkup::Overflow::None ? writer_.finish() : QString();
}

// At a '<': a tag, a comment, a declaration, or a '<' of the text. False when the input ends
// before the markup does.
bool Reader::markup() {
    const QStringView rest = in_.sliced(at_);
    const QChar next = rest.size() > 1 ? rest[1] : QChar();
    if (isAsciiLetter(next)) {
        at_ += 1;
        return element(false);
    }
    if (next == u'/') {
        if (rest.size() > 2 && isAsciiLetter(rest[2])) {
            at_ += 2;
            return element(true);
        }
        return skipPast(u">", at_ + 2);
    }
    if (next == u'!' && rest.sliced(2).startsWith(u"--")) {
        return skipPast(u"-->", at_ + 2);
    }
    if (next == u'!' || next == u'?') {
        return skipPast(u">", at_ + 2);
    }
    ++at_;
    writer_.text(u'<');
    return true;
}

bool Reader::skipPast(QStringView end, qsizetype from) {
    const qsizetype found = in_.indexOf(end, from);
    at_ = found < 0 ? in_.size() : found + end.size();
    return found >= 0;
}

// A tag from its name on: its name, its attributes, and what it does.
bool Reader::element(bool end) {
    ParsedTag tag;
    std::size_t length = 0;
    for (; at_ < in_.size() && !isSpace(in_[at_]) && in_[at_] != u'/' && in_[at_] != u'>'; ++at_) {
        if (length < sizeof tag.name - 1) {
            tag.name[length] = in_[at_].unicode() < 128 ? char(in_[at_].toLower().unicode()) : '?';
        }
        ++length;
    }
    if (length >= sizeof tag.name) {
        tag.name[0] = '\0';  // no tag we know has such a long name
    }
    for (;;) {
        while (at_ < in_.size() && (isSpace(in_[at_]) || in_[at_] == u'/')) {
            ++at_;
        }
        if (at_ >= in_.size()) {
            return false;
        }
        if (in_[at_] == u'>') {
            ++at_;
            break;
        }
        if (!attribute(tag)) {
            return false;
        }
    }
    const HelpTag* known = findHelpTag(tag.name);
    if (end) {
        writer_.end(known);
    } else if (known && known->kind == TagKind::Skipped) {
        // Scripts, styles, the title: what they hold is not text to show.
        const QString close = QStringLiteral("</") + QLatin1String(known->name);
        const qsizetype found = in_.indexOf(close, at_, Qt::CaseInsensitive);
        at_ = found < 0 ? in_.size() : found;
    } else {
        writer_.start(known, tag);
    }
    return true;
}

// One attribute, at its name; false when the input ends inside it.
bool Reader::attribute(ParsedTag& tag) {
    const qsizetype nameStart = at_++;  // the first character may be anything, even '='
    while (at_ < in_.size() && !isSpace(in_[at_]) && in_[at_] != u'/' && in_[at_] != u'>' &&
           in_[at_] != u'=') {
        ++at_;
    }
    const QStringView name = in_.sliced(nameStart, at_ - nameStart);
    while (at_ < in_.size() && isSpace(in_[at_])) {
        ++at_;
    }
    QStringView value;
    if (at_ < in_.size() && in_[at_] == u'=') {
        ++at_;
        while (at_ < in_.size() && isSpace(in_[at_])) {
            ++at_;
        }
        if (at_ < in_.size() && (in_[at_] == u'"' || in_[at_] == u'\'')) {
            const qsizetype close = in_.indexOf(in_[at_], at_ + 1);
            if (close < 0) {
                return false;
            }
            value = in_.sliced(at_ + 1, close - at_ - 1);
            at_ = close + 1;
        } else {
            const qsizetype valueStart = at_;
            while (at_ < in_.size() && !isSpace(in_[at_]) && in_[at_] != u'>') {
                ++at_;
            }
            value = in_.sliced(valueStart, at_ - valueStart);
        }
    }
    if (value.size() <= HelpMarkup::MaxValue) {
        tag.keep(name, value);
    }
    return true;
}

void Reader::reference() {
    char32_t code = 0;
    const qsizetype length = characterReference(in_, at_, &code);
    if (length == 0) {
        writer_.text(in_[at_++]);
    } else if (code != 0) {
        writer_.character(code);
    } else {
        writer_.namedReference(in_.sliced(at_, length));
    }
    at_ += length;
}

}  // namespace

QString simplifyHelpMarkup(QStringView html, HelpMarkup::Overflow* overflow) {
    return Reader(html).run(overflow);
}
